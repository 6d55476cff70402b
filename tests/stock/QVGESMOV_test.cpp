// The stock movement screen driven as a user drives it: new documents and
// their defaults, the header's checks and follow-ups, storing, the locks on
// existing documents and the header changes carried to the rows' movements.
#include "QVGESMOV.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "DMARC.h"
#include "ModalResult.h"
#include "TColumn.h"
#include "TRzBitBtn.h"
#include "TDBGridColumns.h"
#include "TRzPageControl.h"
#include "TField.h"
#include "TRzLabel.h"
#include "TRzToolButton.h"
#include "movimento_di_prova.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_stock::DbMovimento;

// Adds readers for the record the form is holding, by field name. They go to the form's own
// dataset, so a test can see a default or a follow-up before anything is stored, while colonna and
// righe show what reached the database.
class DbMovimentoTestata : public DbMovimento {
protected:
    static QString campo(TGESMOV* f, const char* nome)
    {
        return f->tabella->FieldByName(QLatin1String(nome))->AsString();
    }
    static QDate data_campo(TGESMOV* f, const char* nome)
    {
        return f->tabella->FieldByName(QLatin1String(nome))->AsDate();
    }
};

// ---------------------------------------------------------------------------
// New documents

TEST_F(DbMovimentoTestata, TheFirstNewDocumentProposesNothingButTheDayAndTheNextOneThePreviousCausalAndDate)
{
    // No document has been entered yet, so the causal is empty. The other defaults are the working
    // day, the euro at rate 1 and the year 2024. The weekday label follows the date: 14 June 2024
    // is a Friday, hence "ven".
    TGESMOV* f = apri();
    nuovo(f);
    EXPECT_EQ(campo(f, "tmo_codice"), QString());
    EXPECT_EQ(data_campo(f, "data_registrazione"), QDate(2024, 6, 14));
    EXPECT_EQ(campo(f, "tva_codice"), QStringLiteral("EUR"));
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1);
    EXPECT_EQ(campo(f, "ese_codice"), QStringLiteral("2024"));
    EXPECT_EQ(f->v_giorno->Caption(), QStringLiteral("ven"));

    // Typing alone is not enough: leaving the field with Tab runs the causal's follow-up, which
    // fills in the deposit and the kind of movement checked below.
    scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
    tasto(f->v_tmo_codice, Qt::Key_Tab);
    EXPECT_EQ(campo(f, "tma_codice"), QStringLiteral("M1")) << "the causal's deposit";
    EXPECT_EQ(campo(f, "tipo_movimento"), QStringLiteral("normale"));
    // Dates are typed as eight digits, day first: 10062024 is 10 June 2024. It differs from the
    // proposed 14 June on purpose, so the next document shows whether its date comes from this one
    // or from the working day.
    data(f->v_data_registrazione, QStringLiteral("10062024"));
    memorizza_testata(f);
    const int primo = int(f->v_progressivo->Value());
    // Joins six stored columns into one text, so a single comparison covers the whole header. The
    // rate comes back with the six decimals of its column, hence 1.000000.
    EXPECT_EQ(colonna(primo,
                      QStringLiteral("concat(tmo_codice, '|', tma_codice, '|', data_registrazione, '|', "
                                     "ese_codice, '|', tva_codice, '|', cambio)")),
              QStringLiteral("CAR|M1|2024-06-10|2024|EUR|1.000000"));

    // Escape in the empty rows grid raises a question, so its answer is registered before the key
    // is pressed. Answering no leads back to the document number with the header still stored, and
    // from there a new document can be started.
    driver->answer_message(vcl::mrNo, QStringLiteral("il documento è senza righe"));
    tasto(f->v_griglia_righe, Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->v_progressivo);
    nuovo(f);
    // The number must be a fresh one while causal, deposit and date are carried over. If the first
    // number were used again, the next store would concern the document just left.
    EXPECT_NE(f->progressivo_inserimento_record, primo);
    EXPECT_EQ(campo(f, "tmo_codice"), QStringLiteral("CAR"));
    EXPECT_EQ(campo(f, "tma_codice"), QStringLiteral("M1"));
    EXPECT_EQ(data_campo(f, "data_registrazione"), QDate(2024, 6, 10));
}

// Three sources compete for the deposit. An agent's own wins over everything and locks the field,
// then comes the causal's, then the user's. In the last case M3 is expected with both causals,
// although CAR names M1 and the user has M2.
TEST_F(DbMovimentoTestata, TheMainDepositIsTheCausalsElseTheUsersAndAnAgentsWhateverTheCausalSays)
{
    ditta(QStringLiteral("insert into tag (codice, descrizione, tma_codice) values ('AG', 'agente', 'M3')"));
    const struct {
        const char* nome;
        const char* deposito_utente;
        const char* agente;
        // Deposit expected with CAR, which has one of its own, and then with SCA, which has none.
        // An empty text means that the field must end up empty.
        const char* con_car;
        const char* con_sca;
        bool modificabile;
    } casi[] = {
        {"nobody's deposit", "", "", "M1", "", true},
        {"the user's deposit", "M2", "", "M1", "M2", true},
        {"an agent's deposit", "M2", "AG", "M3", "M3", false},
    };
    // The user's settings are written before the form is opened, and the form is freed at the end
    // of each turn, so each case starts with a form opened under its own settings.
    for (const auto& c : casi) {
        utente(QStringLiteral("tma_codice"), QLatin1String(c.deposito_utente));
        utente(QStringLiteral("tag_codice"), QLatin1String(c.agente));
        TGESMOV* f = apri();
        nuovo(f);
        scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
        tasto(f->v_tmo_codice, Qt::Key_Tab);
        EXPECT_EQ(campo(f, "tma_codice"), QLatin1String(c.con_car)) << c.nome;
        // The field still holds the deposit that came with CAR. In the first case the expected
        // result is empty, so M1 has to be cleared and not merely left where it was.
        scrivi(f->v_tmo_codice, QStringLiteral("SCA"));
        tasto(f->v_tmo_codice, Qt::Key_Tab);
        EXPECT_EQ(campo(f, "tma_codice"), QLatin1String(c.con_sca)) << c.nome << ": a causal without a deposit";
        EXPECT_EQ(m->abilita_campo(f->v_tma_codice, true), c.modificabile) << c.nome;
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbMovimentoTestata, AnAgentsFilterReachesOnlyTheMovementsOfItsDeposit)
{
    // Movements 1 and 4 stay in the fixture's deposit, M1, while 2 and 3 get other ones. With M1
    // as the agent's deposit, first and last are therefore 1 and 4, and 3 is out of reach.
    movimento(1);
    movimento(2, QStringLiteral("tma_codice"), {QStringLiteral("M2")});
    // The quote and the backslash would break or alter a filter that pasted the code into SQL text
    // as it is. Finding exactly movement 3 shows that the code gets through unchanged.
    movimento(3, QStringLiteral("tma_codice"), {QStringLiteral("a'b\\")});
    movimento(4);
    ditta(QStringLiteral("insert into tag (codice, tma_codice) values ('AG', :t)"), {QStringLiteral("a'b\\")});
    utente(QStringLiteral("tag_codice"), QStringLiteral("AG"));
    const struct {
        const char* filtro;
        const char* deposito;
        // Numbers reached by the first and last record commands, then one that must be refused.
        // Zero in the last field means that no refused reading is tried.
        int primo, ultimo, fuori;
    } casi[] = {
        {"si", "a'b\\", 3, 3, 4},
        {"si", "M1", 1, 4, 3},
        {"no", "a'b\\", 1, 4, 0},
    };
    for (const auto& c : casi) {
        utente(QStringLiteral("tag_filtro"), QLatin1String(c.filtro));
        // The agent's deposit changes from case to case, so it is updated before the form opens
        // and reads it into tma_codice_agente.
        ditta(QStringLiteral("update tag set tma_codice = :t"), {QString::fromUtf8(c.deposito)});
        TGESMOV* f = apri();
        EXPECT_EQ(f->tma_codice_agente, QString::fromUtf8(c.deposito));
        f->primo_record();
        EXPECT_EQ(int(f->v_progressivo->Value()), c.primo) << c.deposito;
        f->ultimo_record();
        EXPECT_EQ(int(f->v_progressivo->Value()), c.ultimo) << c.deposito;
        if (c.fuori != 0) {
            // Reading a number of another deposit gives a message and leaves the focus on the
            // number, so the user can type a different one.
            driver->answer_message(vcl::mrOk, QStringLiteral("valore non consentito"));
            leggi(f, c.fuori);
            EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo) << c.deposito << ": another deposit's movement";
        }
        fuoco(f->v_progressivo);
        // The lookup filter is expected in the third case too, where tag_filtro is "no": moving
        // through the records is then free from 1 to 4, but the lookup still receives the agent's
        // deposit.
        EXPECT_EQ(f->visarc_filtro_01, QVariant(QString::fromUtf8(c.deposito))) << "the number's lookup filter";
        f->hide();
        vcl::TForm::Free(f);
    }
}

// ---------------------------------------------------------------------------
// Currency and rate

TEST_F(DbMovimentoTestata, TheAccountCurrencyForcesRateOneAndAForeignRateOfZeroBecomesOne)
{
    TGESMOV* f = apri();
    nuovo(f);
    scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
    tasto(f->v_tmo_codice, Qt::Key_Tab);
    // The euro is the account currency, so its rate can only be 1 and the field is closed to
    // typing.
    EXPECT_FALSE(m->abilita_campo(f->v_cambio, true)) << "a new document in euro";
    // The rate opens as soon as USD is typed, before the currency field is left. The rate of the
    // day, 1.085, arrives only with the Tab that follows.
    scrivi(f->v_tva_codice, QStringLiteral("USD"));
    EXPECT_TRUE(m->abilita_campo(f->v_cambio, true)) << "a foreign currency's rate is typed";
    tasto(f->v_tva_codice, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1.085) << "the rate of the day";

    scrivi(f->v_cambio, QStringLiteral("0"));
    tasto(f->v_cambio, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1) << "leaving the rate";

    // Writing the field directly goes round the check made on leaving the rate editor, already
    // tried above. Only the store is left to turn the zero into 1, as the database value confirms.
    f->tabella->FieldByName(QStringLiteral("cambio"))->set_AsFloat(0);
    fuoco(f->v_descrizione);
    memorizza_testata(f);
    const int numero = int(f->v_progressivo->Value());
    EXPECT_EQ(colonna(numero, QStringLiteral("concat(tva_codice, ' ', cambio)")), QStringLiteral("USD 1.000000"))
        << "posting";

    driver->answer_message(vcl::mrNo, QStringLiteral("il documento è senza righe"));
    tasto(f->v_griglia_righe, Qt::Key_Escape);
    nuovo(f);
    // Goes to USD first so that the rate is no longer 1. Going back to EUR must then both lock the
    // field and replace 1.085, which a document in euro from the start would not show.
    scrivi(f->v_tva_codice, QStringLiteral("USD"));
    tasto(f->v_tva_codice, Qt::Key_Tab);
    scrivi(f->v_tva_codice, QStringLiteral("EUR"));
    EXPECT_FALSE(m->abilita_campo(f->v_cambio, true));
    tasto(f->v_tva_codice, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1);
}

TEST_F(DbMovimentoTestata, ACustomerTakesTheCurrencysSalesPriceDecimalsAnyOtherKindItsPurchaseOnes)
{
    const struct {
        const char* tipo;
        const char* codice;
        int decimali;
    } casi[] = {{"C", "C1", 3}, {"F", "F1", 2}, {"", "", 2}};
    // One form serves all three cases, so the value must also go back: 3 decimals for the
    // customer, then 2 for the supplier and 2 with no counterpart. The same member holds the
    // result for sales and purchases alike, whatever its name suggests.
    TGESMOV* f = apri();
    nuovo(f);
    for (const auto& c : casi) {
        // Kind and code are written straight into the record, so the follow-ups of their editors
        // do not run. The decimals come from leaving the currency field, which is typed again for
        // each case.
        f->tabella->FieldByName(QStringLiteral("cfg_tipo"))->set_AsString(QLatin1String(c.tipo));
        f->tabella->FieldByName(QStringLiteral("cfg_codice"))->set_AsString(QLatin1String(c.codice));
        scrivi(f->v_tva_codice, QStringLiteral("USD"));
        tasto(f->v_tva_codice, Qt::Key_Tab);
        EXPECT_EQ(f->cifre_decimali_prezzo_acq, c.decimali) << "kind \"" << c.tipo << '"';
    }
}

TEST_F(DbMovimentoTestata, ACounterpartGivesItsCurrencyAndASupplierItsGrossDiscount)
{
    TGESMOV* f = apri();
    nuovo(f);
    // Starts from the kind, then types the code and leaves it with Tab. One exit brings the
    // supplier's currency, the rate that goes with it, the gross discount setting and the
    // description.
    fuoco(f->v_cfg_tipo);
    f->tabella->FieldByName(QStringLiteral("cfg_tipo"))->set_AsString(QStringLiteral("F"));
    scrivi(f->v_cfg_codice, QStringLiteral("F1"));
    tasto(f->v_cfg_codice, Qt::Key_Tab);
    EXPECT_EQ(campo(f, "tva_codice"), QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("cambio"))->AsFloat(), 1.085);
    EXPECT_EQ(f->sconto_imponibile_lordo, QStringLiteral("si"));
    EXPECT_EQ(f->v_cfg_descrizione->Text(), QStringLiteral("fornitore"));

    fuoco(f->v_cfg_tipo);
    // With the kind emptied, entering the code field is enough to clear the old F1, and the F4
    // button is disabled there. A code without a kind would not say whose it is.
    f->tabella->FieldByName(QStringLiteral("cfg_tipo"))->set_AsString(QString());
    fuoco(f->v_cfg_codice);
    EXPECT_EQ(campo(f, "cfg_codice"), QString()) << "no kind, no code";
    EXPECT_FALSE(f->tool_f4->isEnabled());
}

// ---------------------------------------------------------------------------
// Dates

TEST_F(DbMovimentoTestata, DatesOutsideTheYearStopTheEntryAndLateOrPrintedOnesAreOnlyTold)
{
    // Two registers exist for 2024: the one without a series is printed up to 31 March, series B
    // up to 31 December. Since 1 April must pass without a message, series B must not be the one
    // consulted.
    ditta(QStringLiteral("insert into trf (anno, tipo_registro, serie_registro, ultima_data_stampa) values (2024, "
                         "'REGISTRO MAGAZZINO', '', '2024-03-31'), (2024, 'REGISTRO MAGAZZINO', 'B', '2024-12-31')"));
    // For each case, documento picks the date field to type in and fermo tells whether the focus
    // must stay there. A null message means that none may appear. The same warning can differ in
    // effect: outside the year, a registration date stops the entry, while a document date is only
    // reported.
    const struct {
        const char* nome;
        bool documento;
        const char* cifre;
        const char* messaggio;
        bool fermo;
    } casi[] = {
        {"before the year", false, "31122023", "data fuori dai limiti dell'esercizio fiscale", true},
        {"after the balance date", false, "01012025", "data fuori dai limiti dell'esercizio fiscale", true},
        {"after today", false, "20062024", "data superiore a quella attuale", false},
        {"on the register's last printed day", false, "31032024", "data già stampata sul registro di magazzino", false},
        {"after it", false, "01042024", nullptr, false},
        {"a document after the registration", true, "12062024",
         "la data documento non può essere maggiore della data di registrazione", true},
        {"a document of another year", true, "01122023", "data fuori dai limiti dell'esercizio fiscale", false},
        {"a document on the registration day", true, "10062024", nullptr, false},
    };
    TGESMOV* f = apri();
    nuovo(f);
    scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
    tasto(f->v_tmo_codice, Qt::Key_Tab);
    TField* registrazione = f->tabella->FieldByName(QStringLiteral("data_registrazione"));
    TField* documento = f->tabella->FieldByName(QStringLiteral("data_documento"));
    for (const auto& c : casi) {
        // Puts both dates back to a known state, because a case may leave a date that would affect
        // the next one. The document date is compared with this 10 June: the 12th is refused, the
        // 10th itself is accepted.
        registrazione->set_AsDate(QDate(2024, 6, 10));
        documento->Clear();
        QWidget* campo = c.documento ? static_cast<QWidget*>(f->v_data_documento) : f->v_data_registrazione;
        // The driver keeps the messages of the whole test, so each case compares with the count
        // taken just before it. This also catches a message that nobody expected.
        const qsizetype prima = driver->messages().size();
        if (c.messaggio)
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        data(campo, QLatin1String(c.cifre));
        EXPECT_EQ(driver->messages().size(), prima + (c.messaggio ? 1 : 0)) << c.nome;
        EXPECT_EQ(QApplication::focusWidget() == campo, c.fermo) << c.nome;
    }
    // An empty registration date is treated like one outside the year: same message, and the focus
    // does not move on.
    registrazione->Clear();
    driver->answer_message(vcl::mrOk, QStringLiteral("data fuori dai limiti dell'esercizio fiscale"));
    fuoco(f->v_data_registrazione);
    tasto(f->v_data_registrazione, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->v_data_registrazione) << "no date at all";
}

// ---------------------------------------------------------------------------
// Job and sub-job

TEST_F(DbMovimentoTestata, AChangedJobTakesItsFirstSubJobAndOffersTheSubJobsDepositBeforeTheJobs)
{
    TGESMOV* f = apri();
    nuovo(f);
    scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
    tasto(f->v_tmo_codice, Qt::Key_Tab);
    // The job fields are on this page, so it is made the active one before anything is typed in
    // them.
    f->tab_control->set_ActivePage(f->tab_pagina_commessa);
    const auto commessa = [&](const char* codice) {
        scrivi(f->v_cms_codice, QLatin1String(codice));
        tasto(f->v_cms_codice, Qt::Key_Tab);
    };
    // The text stops just before the noun. The noun tells whose deposit is offered, and "della
    // commessa" cannot be taken for "della sottocommessa".
    const QString domanda = QStringLiteral("aggiorna il deposito principale per adeguarlo a quello della ");

    // For J1 the question speaks of the job, so the deposit offered is the job's own and not one
    // of its sub-job S1. Refusing it leaves the causal's M1 in place.
    driver->answer_message(vcl::mrNo, domanda + QStringLiteral("commessa"));
    commessa("J1");
    EXPECT_EQ(campo(f, "tipologia"), QStringLiteral("S1")) << "the only sub-job of J1";
    EXPECT_EQ(campo(f, "tma_codice"), QStringLiteral("M1")) << "no keeps the deposit";

    // J2 has more than one sub-job and takes the lowest, T1. As T1 has a deposit, the question
    // names the sub-job and the job's deposit is not offered.
    driver->answer_message(vcl::mrYes, domanda + QStringLiteral("sottocommessa"));
    commessa("J2");
    EXPECT_EQ(campo(f, "tipologia"), QStringLiteral("T1")) << "the lowest sub-job of J2";
    EXPECT_EQ(campo(f, "tma_codice"), QStringLiteral("M3")) << "the sub-job's deposit, not the job's";
    EXPECT_EQ(f->v_tma_descrizione->Text(), QStringLiteral("magazzino esterno"));

    driver->answer_message(vcl::mrOk, QStringLiteral("la commessa è chiusa"));
    commessa("J3");
    EXPECT_EQ(campo(f, "cms_codice"), QStringLiteral("J3")) << "a closed job is only told";
    EXPECT_EQ(campo(f, "tipologia"), QStringLiteral("X"));

    // Goes back to J2, and so to T1, with no answer registered: the deposit is already M3, so
    // there is nothing to offer. It is then set to M1 by hand to make the next offer possible.
    commessa("J2");
    f->tabella->FieldByName(QStringLiteral("tma_codice"))->set_AsString(QStringLiteral("M1"));
    const auto sottocommessa = [&](const char* codice) {
        scrivi(f->v_tipologia, QLatin1String(codice));
        tasto(f->v_tipologia, Qt::Key_Tab);
    };
    // T2 is typed first because only a change of sub-job raises the offer, and T1 is the current
    // one. T2 itself asks nothing; going back to T1 offers M3 again.
    sottocommessa("T2");
    driver->answer_message(vcl::mrYes, domanda + QStringLiteral("sottocommessa"));
    sottocommessa("T1");
    EXPECT_EQ(campo(f, "tma_codice"), QStringLiteral("M3")) << "a changed sub-job offers its deposit";
    // Four messages in all: one each for J1, J2, the closed J3 and the return to T1. The second J2
    // and T2 have added none.
    EXPECT_EQ(driver->messages().size(), 4);
}

// ---------------------------------------------------------------------------
// An existing document's header changes

class DbMovimentoEsistente : public DbMovimentoTestata {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the rows below are added on top of what it prepares.
        DbMovimentoTestata::SetUp();
        movimento(10, QStringLiteral("cfg_tipo, cfg_codice, cms_codice, tipologia, descrizione"),
                  {QStringLiteral("C"), QStringLiteral("C1"), QStringLiteral("J1"), QStringLiteral("S1"),
                   QStringLiteral("vecchia")});
        // Movement 10 has job J1 in the header and in rows 1 and 3, while row 2 has J2. The rows
        // have no sub-job, unlike the header's S1. Movement 11 also uses J1 and serves as the
        // control that no change to 10 may touch.
        riga(10, 1, QStringLiteral("J1"));
        riga(10, 2, QStringLiteral("J2"));
        riga(10, 3, QStringLiteral("J1"));
        movimento(11);
        riga(11, 1, QStringLiteral("J1"));
    }
    // Date and counterpart of every satellite, by table, movement and row.
    QStringList satelliti()
    {
        // Turns the rows of three tables into sorted lines of text, so one list comparison covers
        // them all. Each line begins with table, movement and row. The cmm lines also carry the
        // document number and series, and the ubm lines have only the date.
        return righe(QStringLiteral(
            "select concat('cmm ', doc_progressivo_origine, '/', doc_riga_origine, ' ', data_registrazione, ' ', "
            "cfg_tipo, cfg_codice, ' ', numero_documento, serie_documento) from cmm union all select concat('ltm ', "
            "doc_progressivo_origine, '/', doc_riga_origine, ' ', data_registrazione, ' ', cfg_tipo, cfg_codice) "
            "from ltm where documento_origine = 'movimenti magazzino' union all select concat('ubm ', "
            "doc_progressivo_origine, '/', doc_riga_origine, ' ', data_registrazione) from ubm order by 1"));
    }
    QStringList commesse_righe(int progressivo)
    {
        // The slash is kept even with no sub-job, so a row with only a job reads "1 J1/".
        return righe(QStringLiteral("select concat(riga, ' ', cms_codice, '/', tipologia) from mmr where progressivo "
                                    "= :p order by riga"),
                     {progressivo});
    }
};

TEST_F(DbMovimentoEsistente, OnlyTheDescriptionChangedTouchesNoMovementOfTheRows)
{
    // The rows' movements start with a date and a counterpart of their own, different from the
    // header's. Even a rewrite with the header's unchanged values would therefore show up in the
    // comparison.
    const QStringList prima = satelliti();
    TGESMOV* f = apri();
    leggi(f, 10);
    EXPECT_EQ(f->v_numero_documento_alfa->Text(), QStringLiteral("0"));
    EXPECT_EQ(f->v_importo_totale_documento->Text(), QStringLiteral("60,00")) << "the rows' amounts, by the database";
    EXPECT_FALSE(m->abilita_campo(f->v_importo_totale_documento, true));
    scrivi(f->v_descrizione, QStringLiteral("nuova"));
    memorizza_testata(f);
    EXPECT_EQ(colonna(10, QStringLiteral("descrizione")), QStringLiteral("nuova"));
    EXPECT_EQ(satelliti(), prima);
    EXPECT_EQ(commesse_righe(10), (QStringList{"1 J1/", "2 J2/", "3 J1/"}));
    EXPECT_TRUE(driver->messages().isEmpty());
}

TEST_F(DbMovimentoEsistente, AChangedDateDocumentAndCounterpartReachEveryRowsLotJobAndLocationMovements)
{
    TGESMOV* f = apri();
    leggi(f, 10);
    // Changes date, number, series and counterpart in one edit, with a single store at the end
    // that has to carry them all to the rows.
    data(f->v_data_registrazione, QStringLiteral("03062024"));
    scrivi(f->v_numero_documento, QStringLiteral("55"));
    scrivi(f->v_serie_documento, QStringLiteral("B"));
    scrivi(f->v_cfg_codice, QStringLiteral("C2"));
    tasto(f->v_cfg_codice, Qt::Key_Tab);
    memorizza_testata(f);
    // Kind and code are joined without a space, so CC2 is kind C with code C2, and 55B is number
    // 55 with series B. Movement 11 keeps its old date, COLD and 7X, which shows that the update
    // is limited to the document's own rows.
    EXPECT_EQ(satelliti(),
              (QStringList{"cmm 10/1 2024-06-03 CC2 55B", "cmm 10/2 2024-06-03 CC2 55B", "cmm 10/3 2024-06-03 CC2 55B",
                           "cmm 11/1 2024-01-01 COLD 7X", "ltm 10/1 2024-06-03 CC2", "ltm 10/2 2024-06-03 CC2",
                           "ltm 10/3 2024-06-03 CC2", "ltm 11/1 2024-01-01 COLD", "ubm 10/1 2024-06-03",
                           "ubm 10/2 2024-06-03", "ubm 10/3 2024-06-03", "ubm 11/1 2024-01-01"}));
    EXPECT_EQ(f->v_numero_documento_alfa->Text(), QStringLiteral("55/B"));
}

TEST_F(DbMovimentoEsistente, AChangedJobIsToldAndGivenToTheRowsThatHadTheOldOne)
{
    TGESMOV* f = apri();
    leggi(f, 10);
    f->tab_control->set_ActivePage(f->tab_pagina_commessa);
    // J2 brings sub-job T1 and with it the offer of its deposit. Part of the text is enough to
    // match the question, and the no keeps the deposit out of this test.
    driver->answer_message(vcl::mrNo, QStringLiteral("sottocommessa"));
    scrivi(f->v_cms_codice, QStringLiteral("J2"));
    tasto(f->v_cms_codice, Qt::Key_Tab);
    // These two messages come with the store and not with the typing, the job's first and then the
    // sub-job's.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("essendo cambiato il codice commessa viene riassegnata\rla "
                                          "commessa a tutte le righe a cui era stata assegnata la "
                                          "commessa modificata"));
    driver->answer_message(vcl::mrOk, QStringLiteral("essendo cambiato il codice sottocommessa"));
    memorizza_testata(f);
    // Rows 1 and 3 had the old J1 and move to J2; row 2 had J2 already. The sub-jobs stay empty
    // although the header goes from S1 to T1, because no row had S1.
    EXPECT_EQ(commesse_righe(10), (QStringList{"1 J2/", "2 J2/", "3 J2/"}));
    EXPECT_EQ(commesse_righe(11), QStringList{"1 J1/"});
    EXPECT_EQ(colonna(10, QStringLiteral("concat(cms_codice, '/', tipologia)")), QStringLiteral("J2/T1"));

    // The values stored are the new old ones: a second store tells nothing.
    fuoco(f->v_descrizione);
    scrivi(f->v_descrizione, QStringLiteral("ancora"));
    memorizza_testata(f);
    // Still three: the deposit question and the two messages of the first store.
    EXPECT_EQ(driver->messages().size(), 3);
}

// ---------------------------------------------------------------------------
// Locks of an existing document

struct caso_blocco {
    // Also becomes the name of the generated test, so it has to be unique and made of letters,
    // digits and underscores only.
    const char* nome;
    // Columns of the movement and their values.
    const char* colonne;
    // One value for each name in colonne, in the same order.
    QVariantList valori;
    // The messages in order and the answer to each.
    std::vector<std::pair<const char*, int>> risposte;
    // True if the edit may start and the delete may go through. One flag serves both, as the locks
    // must treat them alike.
    bool consentito;
    // The two switches below default to false, so most cases can end at consentito.
    bool agente = false;
    bool esercizio_chiuso = false;
};

class DbMovimentoBloccato : public DbMovimentoTestata, public ::testing::WithParamInterface<caso_blocco> {};

const char* const anno_diverso = "documento non modificabile perché\rl'esercizio è diverso da quello attivo";
const char* const domanda_origine = "il documento deriva da un documento \rddt acq\r\rfare attenzione all'operazione "
                                    "oppure modificare il documento di origine\r\rprosegui con l'operazione?";
// The numbers 5 and 6 in these questions are the order numbers the cases below put in the
// movement, so texts and cases have to change together.
const char* const domanda_produzione = "il movimento ha evaso l'ordine di produzione  5\r\rprosegui con l'operazione?";
const char* const domanda_lavorazione = "il movimento ha evaso l'ordine di lavorazione  6\r\rprosegui con "
                                        "l'operazione?";

// The questions follow a fixed order: origin document, production order, processing order. The
// first no ends the sequence, so "origin_no" lists a single message, while "yes_to_all" goes
// through three before the edit is allowed. For an agent, a yes on the origin is still followed by
// a refusal.
const caso_blocco casi_blocco[] = {
    {"another_year", "ese_codice", {QStringLiteral("2023")}, {{anno_diverso, vcl::mrOk}}, false},
    {"closed_year",
     "",
     {},
     {{"documento non modificabile perché\rl'esercizio è stato dichiarato chiuso", vcl::mrOk}},
     false,
     false,
     true},
    {"printed_journal",
     "stampa_giornale",
     {QStringLiteral("si")},
     {{"documento non modificabile perché\rstampato il registro di magazzino", vcl::mrOk}},
     false},
    {"origin_no", "documento_origine", {QStringLiteral("ddt acq")}, {{domanda_origine, vcl::mrNo}}, false},
    {"production_order_no", "opt_progressivo", {5}, {{domanda_produzione, vcl::mrNo}}, false},
    {"processing_order_after_a_yes_no",
     "opt_progressivo, olt_progressivo",
     {5, 6},
     {{domanda_produzione, vcl::mrYes}, {domanda_lavorazione, vcl::mrNo}},
     false},
    {"yes_to_all",
     "documento_origine, opt_progressivo, olt_progressivo",
     {QStringLiteral("ddt acq"), 5, 6},
     {{domanda_origine, vcl::mrYes}, {domanda_produzione, vcl::mrYes}, {domanda_lavorazione, vcl::mrYes}},
     true},
    {"agent_on_an_origin",
     "documento_origine",
     {QStringLiteral("ddt acq")},
     {{domanda_origine, vcl::mrYes},
      {"documento non modificabile perché\rderiva da un documento collegato", vcl::mrOk}},
     false,
     true},
    {"none", "", {}, {}, true},
};

TEST_P(DbMovimentoBloccato, TheLocksRefuseOrAllowTheEditAndTheDeleteAlike)
{
    const caso_blocco& c = GetParam();
    movimento(20, QLatin1String(c.colonne), c.valori);
    riga(20, 1, QString(), false);
    if (c.agente) {
        ditta(QStringLiteral("insert into tag (codice, tma_codice) values ('AG', 'M1')"));
        utente(QStringLiteral("tag_codice"), QStringLiteral("AG"));
    }
    if (c.esercizio_chiuso)
        m->esercizio.esercizio_chiuso_magazzino = QStringLiteral("si");
    TGESMOV* f = apri();
    leggi(f, 20);
    // Registers the case's messages with their answers. It is called twice because the edit and
    // the delete each go through the same locks from the start.
    const auto risposte = [&] {
        for (const auto& [testo, risposta] : c.risposte)
            driver->answer_message(risposta, QString::fromUtf8(testo));
    };

    risposte();
    // Typing in a field is what starts the edit, so the locks answer here. Whether the dataset is
    // in edit afterwards tells if they let it through.
    scrivi(f->v_descrizione, QStringLiteral("x"));
    EXPECT_EQ(f->tabella->editing(), c.consentito) << "the edit";
    EXPECT_EQ(driver->messages().size(), qsizetype(c.risposte.size()));
    // Drops the edit where one was started, so that the delete begins from the document as it was
    // read.
    f->tabella->Cancel();

    // The delete has a confirmation of its own, with the number in brackets, registered ahead of
    // the lock messages.
    driver->answer_message(vcl::mrYes, QStringLiteral("[20]"));
    risposte();
    QTest::mouseClick(f->tool_f9, Qt::LeftButton);
    EXPECT_EQ(colonna(20, QStringLiteral("progressivo")),
              c.consentito ? QStringLiteral("<nessuna riga>") : QStringLiteral("20"))
        << "the delete";
    // The locks' messages twice, plus the one confirmation: 7 for "yes_to_all" with its three
    // questions, 1 for "none". A lock asking twice for one operation would raise the count.
    EXPECT_EQ(driver->messages().size(), qsizetype(2 * c.risposte.size() + 1)) << "asked once";
}

INSTANTIATE_TEST_SUITE_P(DbCasi, DbMovimentoBloccato, ::testing::ValuesIn(casi_blocco),
                         [](const ::testing::TestParamInfo<caso_blocco>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------------------
// Prices and amounts by the user's visibility

TEST_F(DbMovimentoTestata, HiddenValuesLeaveNoPriceOrAmountAndShownOnesCannotBeTyped)
{
    // Three levels: "nascondi" hides the values, "visualizza" shows them but keeps them from being
    // typed, and an empty setting allows both.
    const struct {
        const char* visibilita;
        bool visibili, modificabili;
    } casi[] = {{"nascondi", false, false}, {"visualizza", true, false}, {"", true, true}};
    for (const auto& c : casi) {
        utente(QStringLiteral("visibilita_importi"), QLatin1String(c.visibilita));
        TGESMOV* f = apri();
        for (QWidget* w : std::initializer_list<QWidget*>{f->v_prezzo, f->v_tsm_codice, f->v_tsm_codice_art,
                                                          f->v_importo_sconto, f->v_tipo_movimento, f->v_importo,
                                                          f->v_importo_spese, f->v_prezzo_label, f->v_importo_label}) {
            // Looks at the widget's own hidden state and not at isVisible, which is also false for
            // a widget whose parent is not on screen, such as one on a page that is not the active
            // one.
            EXPECT_EQ(!w->isHidden(), c.visibili) << c.visibilita << ' ' << w->objectName().toStdString();
            // Labels take no typing, and hidden fields have nothing to type in, so only shown
            // fields are asked whether they can be edited.
            if (c.visibili && !qobject_cast<vcl::TRzLabel*>(w)) {
                EXPECT_EQ(m->abilita_campo(w, true), c.modificabili)
                    << c.visibilita << ' ' << w->objectName().toStdString();
            }
        }
        for (QWidget* w : std::initializer_list<QWidget*>{f->v_commesse, f->v_spese_accessorie,
                                                          f->v_importo_totale_documento, f->v_importo_totale_spese})
            EXPECT_EQ(!w->isHidden(), c.visibili) << c.visibilita << ' ' << w->objectName().toStdString();
        // Gathers the grid's visible columns in lower case, so the comparison does not depend on
        // how the field names are written.
        QStringList colonne_visibili;
        for (int i = 0; i < f->v_griglia_righe->Columns()->Count(); ++i)
            if (f->v_griglia_righe->Columns()->Items(i)->Visible())
                colonne_visibili << f->v_griglia_righe->Columns()->Items(i)->FieldName().toLower();
        EXPECT_EQ(colonne_visibili.contains(QStringLiteral("importo")), c.visibili) << c.visibilita;
        EXPECT_EQ(colonne_visibili.contains(QStringLiteral("prezzo")), c.visibili) << c.visibilita;
        // The quantity must stay at each level: only the values are hidden, not the rows' other
        // data.
        EXPECT_TRUE(colonne_visibili.contains(QStringLiteral("quantita"))) << c.visibilita;
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbMovimentoTestata, TheCompanyMaySkipTheCurrencyAndOpenWithTheRowsGridEnlarged)
{
    // Checks the plain behaviour first, so the opposite results further down can only come from
    // the two company settings. The form is freed and opened again because the settings are
    // changed in between.
    TGESMOV* prima = apri();
    EXPECT_TRUE(prima->v_tva_codice->TabStop());
    EXPECT_TRUE(prima->v_cambio->TabStop());
    EXPECT_FALSE(prima->tool_altezza_righe->Down());
    prima->hide();
    vcl::TForm::Free(prima);

    ditta04(QStringLiteral("gestione_valuta"), QStringLiteral("no"));
    ditta04(QStringLiteral("magazzino_ridimensiona_griglia"), QStringLiteral("si"));
    TGESMOV* f = apri();
    EXPECT_FALSE(f->v_tva_codice->TabStop());
    EXPECT_FALSE(f->v_cambio->TabStop());
    EXPECT_TRUE(f->tool_altezza_righe->Down());
}

TEST_F(DbMovimentoTestata, TheOriginButtonOpensTheOriginOnItsRowOrTellsWhyNot)
{
    // Four origins in one test: 50 comes from purchase document 15, 51 from stock movement 50, 52
    // from a shop sale, and 53 from nothing. Only the first can be opened from the button.
    movimento(50, QStringLiteral("documento_origine, doc_progressivo_origine"), {QStringLiteral("ddt acq"), 15});
    riga(50, 1, QString(), false);
    // The origin row, 4, differs from the row's own number, 1, so the two cannot be confused.
    ditta(QStringLiteral("update mmr set doc_riga_origine = 4 where progressivo = 50"));
    movimento(51, QStringLiteral("documento_origine, doc_progressivo_origine"),
              {QStringLiteral("movimenti magazzino"), 50});
    movimento(52, QStringLiteral("documento_origine, doc_progressivo_origine"),
              {QStringLiteral("vendita negozio 003"), 9});
    movimento(53);
    for (int senza_righe : {51, 52, 53})
        riga(senza_righe, 1, QString(), false);
    TGESMOV* f = apri();

    leggi(f, 53);
    EXPECT_FALSE(f->v_gestione_collegato->isEnabled()) << "no origin";
    leggi(f, 51);
    ASSERT_TRUE(f->v_gestione_collegato->isEnabled());
    // An origin that is itself a stock movement is not opened: the message gives its number, 50,
    // and sends the user to this same screen.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il documento deriva dal movimento di magazzino: 50\rmoficarlo "
                                          "direttamente da questo programma"));
    QTest::mouseClick(f->v_gestione_collegato, Qt::LeftButton);
    leggi(f, 52);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il documento deriva da una vendita negozio e non è possibile "
                                          "eseguire la sua gestione diretta"));
    QTest::mouseClick(f->v_gestione_collegato, Qt::LeftButton);
    // Neither of the two refused origins has started a program.
    EXPECT_TRUE(m->programmi_recenti.isEmpty());

    leggi(f, 50);
    QTest::mouseClick(f->v_gestione_collegato, Qt::LeftButton);
    // value(0) gives an empty text if the list is empty, so a failed launch shows up as a failed
    // comparison and not as a crash.
    EXPECT_EQ(m->programmi_recenti.value(0).toUpper(), QStringLiteral("GESDDTA"));
    prova_stock::TPROGRAMMALANCIATO* origine = nullptr;
    // The launched form is looked for among the top-level windows, and only a visible one counts,
    // so a hidden form is not mistaken for it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<prova_stock::TPROGRAMMALANCIATO*>(w); p && p->isVisible())
            origine = p;
    ASSERT_NE(origine, nullptr) << "opened without a modal run";
    // 15 is the origin number stored in movement 50, passed on to the opened program as its code.
    EXPECT_EQ(origine->codice, QVariant(15));
    origine->hide();
    vcl::TForm::Free(origine);
}

// ---------------------------------------------------------------------------
// Through the launcher

TEST_F(DbMovimentoTestata, TheLauncherOpensAScreenThatStoresReopensAndDeletesAHeader)
{
    // Here the screen is opened by program name and not by the fixture, and then goes through a
    // whole life cycle: store, read again, delete.
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("GESMOV"), QVariant(), false));
    TGESMOV* f = lanciata();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("GESMOV"));
    nuovo(f);
    scrivi(f->v_tmo_codice, QStringLiteral("CAR"));
    tasto(f->v_tmo_codice, Qt::Key_Tab);
    scrivi(f->v_descrizione, QStringLiteral("dal menu"));
    memorizza_testata(f);
    const int numero = int(f->v_progressivo->Value());
    // The steps below read and delete by this number, so the test stops here if the store gave
    // none.
    ASSERT_GT(numero, 0);

    driver->answer_message(vcl::mrNo, QStringLiteral("il documento è senza righe"));
    tasto(f->v_griglia_righe, Qt::Key_Escape);
    // Reads the document back through the form. The causal's description shows that the linked
    // texts are loaded too, and the causal can no longer be changed as it could on a new document.
    leggi(f, numero);
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("dal menu"));
    EXPECT_EQ(f->v_tmo_descrizione->Text(), QStringLiteral("carico"));
    EXPECT_FALSE(m->abilita_campo(f->v_tmo_codice, true)) << "an existing document's causal is locked";

    driver->answer_message(vcl::mrYes, QStringLiteral("[") + QString::number(numero) + u']');
    QTest::mouseClick(f->tool_f9, Qt::LeftButton);
    EXPECT_EQ(colonna(numero, QStringLiteral("progressivo")), QStringLiteral("<nessuna riga>"));
}

TEST_F(DbMovimentoTestata, AHeaderWithAMissingCausalIsNotStored)
{
    TGESMOV* f = apri();
    nuovo(f);
    // ZZ is written straight into the record, so the causal's editor has no chance to refuse it
    // and the check is left to the attempt to store.
    f->tabella->FieldByName(QStringLiteral("tmo_codice"))->set_AsString(QStringLiteral("ZZ"));
    fuoco(f->v_descrizione);
    // Closes a VISPROVA form with cancel if one opens, so that no valid causal is picked in place
    // of ZZ.
    driver->handle_form(QStringLiteral("VISPROVA"), [](QWidget*) { return int(vcl::mrCancel); });
    // Through the job's page, then out of the header.
    for (int volta = 0; volta < 2; ++volta)
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // Lets the pending events run before the focus is read, since a move of the focus may still be
    // waiting in the queue.
    QApplication::processEvents();
    // The focus goes back to the field to be corrected, and the header table is still empty:
    // nothing was stored, not even in part.
    EXPECT_EQ(QApplication::focusWidget(), f->v_tmo_codice);
    EXPECT_EQ(righe(QStringLiteral("select count(*) from mmt")), QStringList{"0"});
}

} // namespace
