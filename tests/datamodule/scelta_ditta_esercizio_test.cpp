/*
 * Checks the choice of a company and its year against real databases. Confirming a choice opens
 * the company connection, fills the session values of the module and sets matching variables on
 * that connection. The fixture adds company TEST with two linked years and a year for NODB, which
 * has no database. Tests confirm a choice and compare the module with the variables read back,
 * also after a reconnect or a failure. The rest covers refused and held companies and the choice
 * made for all users.
 */
#include "scelta_ditta_esercizio.h"

#include "DMARC.h"
#include "DateEpoch.h"
#include "DialogDriver.h"
#include "EDatabaseError.h"
#include "ModuloDiProva.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "cartelle_ditta.h"
#include "query_vx.h"

#include <gtest/gtest.h>

namespace {

using vx_test::DialogDriver;

// Company TEST is the test company database arc_test.
class DbSceltaDitta : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<scelta_ditta_esercizio> scelta;

    void SetUp() override
    {
        vx_test::DbModuloCollegato::SetUp();
        // Runs after the base set-up, whose connection it uses.
        arc().arc->ExecSQL(QStringLiteral("insert into dit (codice, descrizione1) values ('TEST', 'ditta di prova')"));
        // The two years point at each other, 2023 forward and 2024 back, and each is missing the
        // other link. For TEST the balance date is one day before the end date, so a mix-up of the
        // two fields shows.
        arc().arc->ExecSQL(QStringLiteral(
            "insert into ese (dit_codice, codice, descrizione, data_inizio, data_fine, data_bilancio, "
            "esercizio_chiuso, "
            "esercizio_chiuso_magazzino, esercizio_precedente, esercizio_successivo) values "
            "('TEST', '2023', 'anno 2023', '2023-01-01', '2023-12-31', '2023-12-30', 'si', 'no', '', '2024'), "
            "('TEST', '2024', 'anno 2024', '2024-01-01', '2024-12-31', '2024-12-30', 'no', 'no', '2023', ''), "
            "('NODB', '2024', 'senza database', '2024-01-01', '2024-12-31', '2024-12-31', 'no', 'no', '', '')"));
        scelta = std::make_unique<scelta_ditta_esercizio>(arc());
    }
    void TearDown() override
    {
        // The object was built on the module, so it has to go before the base class takes the
        // module down.
        scelta.reset();
        vx_test::DbModuloCollegato::TearDown();
    }
    // The seven variables as the company connection sees them.
    QStringList variabili()
    {
        auto q = db::query(
            arc().arcdit,
            QStringLiteral("select @dit_codice, @ese_codice, @data_inizio, @data_bilancio, "
                           "@ese_codice_precedente, @data_inizio_precedente, @data_bilancio_precedente"));
        q->Open();
        QStringList r;
        // The bound matches the seven columns of the select. A variable that was never set reads
        // as NULL and is shown as such, which keeps it apart from one set to an empty string.
        for (int i = 0; i < 7; ++i)
            r << (q->Fields(i)->IsNull() ? QStringLiteral("NULL") : q->Fields(i)->AsString());
        return r;
    }
};

// Codes arrive with stray blanks in front or behind and must be trimmed before they are used. The
// third argument of conferma is the historical flag, the fourth applies the choice to all users.
TEST_F(DbSceltaDitta, ConfirmOpensTheCompanyAndSetsTheVariablesAlsoAfterAReconnect)
{
    EXPECT_TRUE(scelta->controlla_ditta(QStringLiteral("TEST ")));
    // A successful check leaves the company's row open in tabella_controllo_dit, where its
    // description can be read.
    EXPECT_EQ(scelta->tabella_controllo_dit->FieldByName(QStringLiteral("descrizione1"))->AsString(), "ditta di prova");
    scelta->conferma(QStringLiteral(" TEST"), QStringLiteral("2024 "), true, false);

    const TARC& m = arc();
    EXPECT_EQ(m.sessione.ditta_attiva, "TEST");
    EXPECT_EQ(m.esercizio.esercizio_attivo, "2024");
    EXPECT_TRUE(m.esercizio.esercizio_storico_attivo);
    EXPECT_EQ(m.esercizio.data_inizio_esercizio, QDate(2024, 1, 1));
    EXPECT_EQ(m.esercizio.data_fine_esercizio, QDate(2024, 12, 31));
    EXPECT_EQ(m.esercizio.data_bilancio_esercizio, QDate(2024, 12, 30));
    EXPECT_EQ(m.esercizio.esercizio_chiuso, "no");
    // The values of the previous year come from its own row, found through esercizio_precedente,
    // and not from date arithmetic.
    EXPECT_EQ(m.esercizio.esercizio_precedente, "2023");
    EXPECT_EQ(m.esercizio.data_inizio_esercizio_precedente, QDate(2023, 1, 1));
    EXPECT_EQ(m.esercizio.data_fine_esercizio_precedente, QDate(2023, 12, 31));
    EXPECT_EQ(m.esercizio.data_bilancio_esercizio_precedente, QDate(2023, 12, 30));
    EXPECT_EQ(m.esercizio.esercizio_chiuso_precedente, "si");
    EXPECT_EQ(m.esercizio.esercizio_chiuso_magazzino_precedente, "no");
    EXPECT_EQ(m.esercizio.esercizio_successivo, "");
    EXPECT_EQ(m.arcdit->Database(), names().ditta);

    const QStringList attese{"TEST", "2024", "2024-01-01", "2024-12-30", "2023", "2023-01-01", "2023-12-30"};
    EXPECT_EQ(variabili(), attese);
    // Variables of this sort belong to one server session and vanish with it, so the new
    // connection has to be given them again without another conferma.
    arc().arcdit->Disconnect();
    arc().arcdit->Connect();
    EXPECT_EQ(variabili(), attese);
}

// A stored print query reads the work table's rows of the logged-in user
// through @utn_codice, set with the company's variables: from the company
// choice on, also after a reconnect, without the program setting it.
TEST_F(DbSceltaDitta, AStoredQueryComparingTheUserWithTheSessionsUserReadsItsOwnRows)
{
    // Has to be set before conferma, which hands the user to the company connection.
    arc().sessione.utente_attivo = QStringLiteral("MARIO");
    // Written through arcsor but read through arcdit below, so the query has to name the database
    // of the table. The second user's row must stay out of the result.
    arc().arcsor->ExecSQL(QStringLiteral("insert into tabella (utn_codice, campo_alfa) values ('MARIO', 'mia'), "
                                         "('ANNA', 'altrui')"));
    scelta->conferma(QStringLiteral("TEST"), QStringLiteral("2024"), false, false);
    const auto righe = [this] {
        auto q = db::query(arc().arcdit,
                           QStringLiteral("select t.campo_alfa from arc_ordinamento.tabella t "
                                          "where t.utn_codice = @utn_codice order by 1"));
        q->Open();
        QStringList r;
        for (; !q->Eof(); q->Next())
            r << q->Fields(0)->AsString();
        return r;
    };
    EXPECT_EQ(righe(), QStringList{QStringLiteral("mia")});
    arc().arcdit->Disconnect();
    arc().arcdit->Connect();
    EXPECT_EQ(righe(), QStringList{QStringLiteral("mia")});
}

// Year 2023 has an empty esercizio_precedente. The previous dates then become the zero date,
// 1899-12-30, both in the module and in the variables, and not NULL.
TEST_F(DbSceltaDitta, AYearWithoutAPreviousYearGetsTheZeroDatesAndClosedFlags)
{
    scelta->conferma(QStringLiteral("TEST"), QStringLiteral("2023"), false, false);
    EXPECT_EQ(variabili(), (QStringList{"TEST", "2023", "2023-01-01", "2023-12-30", "", "1899-12-30", "1899-12-30"}));
    EXPECT_EQ(arc().esercizio.data_inizio_esercizio_precedente, vcl::zero_date());
    EXPECT_EQ(arc().esercizio.data_bilancio_esercizio_precedente, vcl::zero_date());
    // A previous year that does not exist counts as closed, for the stock too.
    EXPECT_EQ(arc().esercizio.esercizio_chiuso_precedente, "si");
    EXPECT_EQ(arc().esercizio.esercizio_chiuso_magazzino_precedente, "si");
    EXPECT_EQ(arc().esercizio.esercizio_successivo, "2024");
    EXPECT_FALSE(arc().esercizio.esercizio_storico_attivo);
}

TEST_F(DbSceltaDitta, TheChoiceSetsThePrintFoldersUnderTheDocumentsFolder)
{
    // The connection settings are shared with the other tests, so the old folder is kept here and
    // put back before the checks, where a failed one could no longer prevent it.
    const QString documenti = parametri_connessione.cartella_documenti;
    parametri_connessione.cartella_documenti = QStringLiteral("c:\\vx\\dati\\");
    scelta->conferma(QStringLiteral("TEST"), QStringLiteral("2024"), false, false);
    parametri_connessione.cartella_documenti = documenti;
    const TARC& m = arc();
    EXPECT_EQ(m.cartelle.cartella_base_01, "c:\\vx\\dati\\");
    // The second base folder follows the installation and does not change with the documents
    // folder.
    EXPECT_EQ(m.cartelle.cartella_base_02, cartella_installazione_sessione());
    EXPECT_TRUE(m.cartelle.cartella_base_02.endsWith(u'\\'));
    EXPECT_EQ(m.cartelle.cartella_documenti_ditta, "c:\\vx\\dati\\documenti_TEST\\");
    EXPECT_EQ(m.cartelle.cartella_allegati_email, "c:\\vx\\dati\\temp\\email\\");
    EXPECT_EQ(m.cartelle.cartella_impostazioni_report, "c:\\vx\\dati\\report\\");

    // Called directly with folders that lack a closing separator. The one added is a backslash
    // even after forward slashes, so "/srv/vx" leads to "/srv/vx\documenti_T2\".
    imposta_cartelle_ditta(arc(), QStringLiteral("T2"), QStringLiteral("/srv/vx"), QStringLiteral("/opt/vx"));
    EXPECT_EQ(m.cartelle.cartella_base_01, "/srv/vx\\") << "a folder without its closing separator gets one";
    EXPECT_EQ(m.cartelle.cartella_base_02, "/opt/vx\\");
    EXPECT_EQ(m.cartelle.cartella_documenti_ditta, "/srv/vx\\documenti_T2\\");
}

// A confirm either succeeds as a whole or leaves the session as it was. Two failures are tried
// from the same valid choice: the company cannot be opened, and the connection is lost before the
// variables are set.
TEST_F(DbSceltaDitta, AFailingConfirmChangesNoSessionValue)
{
    // Gives the session known values to fall back on; year 2023 and historical off differ from
    // what the failing calls ask for.
    scelta->conferma(QStringLiteral("TEST"), QStringLiteral("2023"), false, false);
    // A company without its database.
    EXPECT_THROW(scelta->conferma(QStringLiteral("NODB"), QStringLiteral("2024"), true, false), EDatabaseError);
    EXPECT_EQ(arc().sessione.ditta_attiva, "TEST");
    EXPECT_EQ(arc().esercizio.esercizio_attivo, "2023");
    EXPECT_FALSE(arc().esercizio.esercizio_storico_attivo);
    // The connection settings must return to the old company as well, or a later reconnect would
    // go to the wrong one.
    EXPECT_EQ(parametri_connessione.codice_ditta, "TEST");
    EXPECT_EQ(variabili().value(1), "2023");

    // The session is gone when the statement runs.
    auto id = db::query(arc().arcdit, QStringLiteral("select connection_id()"));
    id->Open();
    // The kill comes from a separate connection, so the company connection does not notice until
    // it sends its next statement.
    admin().exec(QStringLiteral("kill ") + id->Fields(0)->AsString());
    // The company is the same as before, so this failure does not come from a missing database as
    // the first one did.
    EXPECT_THROW(scelta->conferma(QStringLiteral("TEST"), QStringLiteral("2024"), true, false), EDatabaseError);
    EXPECT_EQ(arc().esercizio.esercizio_attivo, "2023");
    EXPECT_EQ(arc().esercizio.data_inizio_esercizio, QDate(2023, 1, 1));
    // Reconnected, the variables are those of the year still chosen.
    EXPECT_EQ(variabili().value(1), "2023");
}

// One confirm does two further jobs: it passes the price decimals to the company connection and
// reads the search orders from dit05. The numbered columns become list positions one lower, so
// ordine_ricerca_pca_02 is found at index 1.
TEST_F(DbSceltaDitta, TheChoiceGivesThePriceDecimalsToTheCompanySessionAndLoadsTheSearchOrders)
{
    arc().arc->ExecSQL(QStringLiteral("insert into dit05 (codice, ordine_ricerca_cls_01, ordine_ricerca_cls_11, "
                                      "ordine_ricerca_pca_02, ordine_ricerca_fls_10) values "
                                      "('TEST', 'cliente articolo', 'listino base', 'promozione', 'fornitore')"));
    // Different numbers for sales and purchases, so that swapped variables would show in "3/5".
    arc().formati.decimali_prezzo_ven = 3;
    arc().formati.decimali_prezzo_acq = 5;
    scelta->conferma(QStringLiteral("TEST"), QStringLiteral("2024"), false, false);
    const auto decimali = [&] {
        auto q = db::query(arc().arcdit, QStringLiteral("select @decimali_prezzo_ven, @decimali_prezzo_acq"));
        q->Open();
        return q->Fields(0)->AsString() + u'/' + q->Fields(1)->AsString();
    };
    EXPECT_EQ(decimali(), "3/5");
    arc().arcdit->Disconnect();
    arc().arcdit->Connect();
    EXPECT_EQ(decimali(), "3/5");

    // The sizes are checked first because first() and last() need a list that is not empty.
    ASSERT_EQ(arc().codici.ordine_ricerca_cls.size(), 11);
    ASSERT_EQ(arc().codici.ordine_ricerca_pca.size(), 11);
    ASSERT_EQ(arc().codici.ordine_ricerca_fls.size(), 10);
    EXPECT_EQ(arc().codici.ordine_ricerca_cls.first(), "cliente articolo");
    EXPECT_EQ(arc().codici.ordine_ricerca_cls.last(), "listino base");
    EXPECT_EQ(arc().codici.ordine_ricerca_pca.value(1), "promozione");
    EXPECT_EQ(arc().codici.ordine_ricerca_fls.last(), "fornitore");
    // A column left out of the insert gives an empty string and keeps its place, so the positions
    // after it do not shift.
    EXPECT_EQ(arc().codici.ordine_ricerca_fls.first(), "");

    // A company without settings sheet leaves no list of the one before.
    arc().arc->ExecSQL(QStringLiteral("delete from dit05"));
    scelta->conferma(QStringLiteral("TEST"), QStringLiteral("2024"), false, false);
    // Without a row the list still has its 11 places, all empty, so code that reads by position
    // keeps working.
    EXPECT_EQ(arc().codici.ordine_ricerca_cls, QStringList(11, QString()));
}

// A row in abd forbids a company to a user. The second row forbids T1 to somebody else and must
// not count for the session's user.
TEST_F(DbSceltaDitta, AForbiddenCompanyIsRefusedWithItsMessage)
{
    arc().arc->ExecSQL(
        QStringLiteral("insert into abd (utn_codice, dit_codice) values ('MARIO', 'TEST'), ('LUCA', 'T1')"));
    DialogDriver driver;
    // Only one answer is queued, since the company that is not forbidden must pass without a
    // message.
    driver.answer_message(vcl::mrOk, QStringLiteral("l'utente non può accedere alla ditta selezionata"));
    EXPECT_TRUE(scelta->ditta_vietata(QStringLiteral("TEST ")));
    EXPECT_FALSE(scelta->ditta_vietata(QStringLiteral("T1")));
}

// The arguments are written only when a value is held. With nothing held they keep what the caller
// had in them, here the placeholders XX and YY.
TEST_F(DbSceltaDitta, AHeldCompanyOrYearIsGivenAndAFreeOneIsNot)
{
    QString ditta = QStringLiteral("XX"), esercizio = QStringLiteral("YY");
    EXPECT_FALSE(scelta->ditta_tenuta(ditta));
    EXPECT_FALSE(scelta->esercizio_tenuto(esercizio));
    EXPECT_EQ(ditta, "XX");
    arc().sessione.ditta_imposta = QStringLiteral("TEST");
    arc().sessione.esercizio_imposto = QStringLiteral("2024");
    EXPECT_TRUE(scelta->ditta_tenuta(ditta));
    EXPECT_TRUE(scelta->esercizio_tenuto(esercizio));
    EXPECT_EQ(ditta, "TEST");
    EXPECT_EQ(esercizio, "2024");
}

// Either condition is enough: the maintainer column in the user's row or the supervisor flag of
// the session. The first check has neither.
TEST_F(DbSceltaDitta, OnlySupervisorsAndMaintainersMaySetTheChoiceForAll)
{
    EXPECT_FALSE(scelta->puo_variare_per_tutti());
    imposta(QStringLiteral("utn"), {QStringLiteral("manutentore")}, {QStringLiteral("si")});
    EXPECT_TRUE(scelta->puo_variare_per_tutti());
    // Taken back so that the last check rests on the supervisor flag alone.
    imposta(QStringLiteral("utn"), {QStringLiteral("manutentore")}, {QStringLiteral("no")});
    arc().sessione.utente_supervisore = true;
    EXPECT_TRUE(scelta->puo_variare_per_tutti());
}

// Of the four users only LUCA takes the new choice. The connected one is skipped with a message,
// the built-in VELM and the user making the choice without one.
TEST_F(DbSceltaDitta, SettingForAllSkipsAConnectedUserTheBuiltInUserAndOneself)
{
    // The test's own sessions are connected as root.
    arc().arc->ExecSQL(QStringLiteral("insert into utn (codice, dit_codice, ese_codice, storico) values "
                                      "('VELM', 'T1', '2020', 'no'), ('root', 'T1', '2020', 'no'), "
                                      "('LUCA', 'T1', '2020', 'no')"));
    DialogDriver driver;
    // One answer for one message: a second message, for another skipped user, would find nothing
    // queued.
    driver.answer_message(vcl::mrOk, QStringLiteral("l'utente root è collegato e non si può modificare"));
    scelta->conferma(QStringLiteral("TEST"), QStringLiteral("2024"), true, true);
    const auto riga = [&](const char* codice) {
        // concat_ws leaves out NULL arguments, so coalesce keeps each column in its place; a user
        // without company and year reads "//no". The query runs on the admin connection and sees
        // what was really stored.
        return admin().scalar(
            QStringLiteral("select concat_ws('/', coalesce(dit_codice, ''), coalesce(ese_codice, ''), "
                           "coalesce(storico, '')) from `%1`.utn where codice = '%2'")
                .arg(names().arc, QString::fromLatin1(codice)));
    };
    EXPECT_EQ(riga("LUCA"), "TEST/2024/si");
    EXPECT_EQ(riga("root"), "T1/2020/no");
    EXPECT_EQ(riga("VELM"), "T1/2020/no");
    EXPECT_EQ(riga("MARIO"), "//no");
}

} // namespace
