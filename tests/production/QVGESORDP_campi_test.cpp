// The production-order screen's fields while typing, on fixture orders
// driven by keys and focus moves: the date, the number through the order
// counter, the finished, component and prepared quantities, F9's per-piece
// quantity, the old values kept, and the stock and grid colours.
#include "QVGESORDP.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TColumn.h"
#include "TControlLook.h"
#include "TDBGridColumns.h"
#include "Exception.h"
#include "TDBGridModel.h"
#include "TField.h"
#include "TRzPageControl.h"
#include "convenzioni_griglia.h"
#include "OrdiniProduzione.h"
#include "gesordp_di_prova.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// Fixture whose row and header values serve as the limits the tests push against: 1 piece
// fulfilled on the header, and 2 with 0.5 used on row 1. Tests that need other data write it with
// SQL before calling mostra_ordine, or read the order again afterwards, because the screen works
// on what it has already loaded.
class DbCampiOrdine : public DbOrdineProduzione {
protected:
    // Order 1 of T1 (series "A", number 5) with rows A2 (2, 0.5 used) and LT.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // The fulfilled 1 is the floor of the finished quantity: 0.5 is refused later because it
        // is below it.
        ordine(1, QStringLiteral("T1"), QStringLiteral("serie_documento, numero_documento, quantita_evasa"),
               {QStringLiteral("A"), 5, 1});
        // Row 1's used 0.5 gives two limits: a component quantity of 0.4 is too low, and at most 2
        // - 0.5 = 1.5 can still be prepared.
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, quantita_evasa, "
                                    "tma_codice) values (1, 1, 'A2', 2, 0.5, 'DT'), (1, 2, 'LT', 1, 0, 'MP')"));
    }
    // Gives back null when the screen did not open, so callers assert the pointer before touching
    // any field.
    TGESORDP* mostra_ordine()
    {
        TGESORDP* f = apri();
        if (f)
            leggi(f, 1);
        return f;
    }
    // The header of the order shown put in edit.
    static void in_modifica(TGESORDP* f) { f->tabella->Edit(); }
    static bool ha_fuoco(QWidget* w) { return QApplication::focusWidget() == w; }
    // Reads the counter row stored for year 2024 and series A, so a test sees what reached the
    // database and not just what the form holds in progressivo_cnt.
    QString numero_contatore()
    {
        return valore_ditta(QStringLiteral("select progressivo from cnt where anno = '2024' and tipo = 'ORDINI "
                                           "PRODUZIONE' and sottotipo = 'A'"));
    }
};

// The two halves differ in how they end: an empty date shows a message and holds the focus, while
// a later date shows a message and lets the focus go with the value unchanged.
TEST_F(DbCampiOrdine, TheDateIsRequiredAndAFutureOneIsOnlyTold)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    in_modifica(f);
    // Another page is put in front first; otherwise the later check on tab_generale would pass
    // even if the refusal did not bring the date's page back.
    f->tab_control_testata->set_ActivePage(f->tab_commessa);
    f->tabella->FieldByName(QStringLiteral("data_documento"))->Clear();
    // The answer is queued before the key is sent, because the message opens while Tab is still
    // being handled.
    driver->answer_message(vcl::mrOk, QStringLiteral("data documento"));
    fuoco(f->v_data_documento);
    tasto(f->v_data_documento, Qt::Key_Tab);
    EXPECT_EQ(driver->messages().size(), 1);
    EXPECT_TRUE(ha_fuoco(f->v_data_documento)) << "stopped on the date";
    EXPECT_EQ(f->tab_control_testata->ActivePage(), f->tab_generale);

    // The warning is expected for 15 June 2024, so this half depends on the session's current date
    // being earlier than that.
    f->tabella->FieldByName(QStringLiteral("data_documento"))->set_AsDateTime(QDateTime(QDate(2024, 6, 15), {}));
    driver->answer_message(vcl::mrOk, QStringLiteral("data superiore a quella attuale"));
    tasto(f->v_data_documento, Qt::Key_Tab);
    // The driver's list keeps growing through the test: 2 is the earlier refusal plus this
    // warning.
    EXPECT_EQ(driver->messages().size(), 2);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("data_documento"))->AsDateTime().date(), QDate(2024, 6, 15))
        << "kept";
    EXPECT_FALSE(ha_fuoco(f->v_data_documento)) << "only told";
}

TEST_F(DbCampiOrdine, TheNumberComesFromTheCounterAndIsNeverZeroNorAnotherOrdersOne)
{
    impostazioni(QStringLiteral("top_codice = 'T1'"));
    // The screen opens on the last order; a new one starts from none.
    esegui_ditta(QStringLiteral("delete from opt"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    ASSERT_EQ(f->tabella->State(), dsInsert);
    // Inserted once the screen is already in insert, since a stored order would have been the one
    // opened by apri. It takes number 5 without passing through the counter.
    ordine(9, QStringLiteral("T1"), QStringLiteral("serie_documento, numero_documento"), {QStringLiteral("A"), 5});
    ASSERT_EQ(campo(f, "serie_documento"), QStringLiteral("A"));
    // Entered at 0: the counter's next number for the series and the year.
    fuoco(f->v_numero_documento, Qt::TabFocusReason);
    // The proposal is 1 although order 9 holds 5, so it comes from the counter and not from the
    // highest number stored.
    EXPECT_EQ(f->v_numero_documento->Value(), 1) << "proposed";

    // Typing over the proposal with 0 must be refused on leaving; moving to tab_commessa first
    // makes the return to tab_generale visible.
    f->v_numero_documento->set_Value(0);
    f->tab_control_testata->set_ActivePage(f->tab_commessa);
    driver->answer_message(vcl::mrOk, QStringLiteral("numero documento"));
    tasto(f->v_numero_documento, Qt::Key_Tab);
    EXPECT_EQ(driver->messages().size(), 1);
    EXPECT_TRUE(ha_fuoco(f->v_numero_documento));
    EXPECT_EQ(f->tab_control_testata->ActivePage(), f->tab_generale);

    // Order 9 has number 5 in the same year and series.
    f->v_numero_documento->set_Value(5);
    driver->answer_message(vcl::mrOk, QStringLiteral("è già stato utilizzato nell'anno"));
    tasto(f->v_numero_documento, Qt::Key_Tab);
    EXPECT_EQ(driver->messages().size(), 2);
    EXPECT_TRUE(ha_fuoco(f->v_numero_documento));

    // A number of its own goes through the counter and is kept for the
    // give-back.
    f->v_numero_documento->set_Value(1);
    // The count staying at 2 shows that the number was accepted silently. Leaving the field is
    // also the moment when the counter moves from 0 to 1.
    tasto(f->v_numero_documento, Qt::Key_Tab);
    EXPECT_EQ(driver->messages().size(), 2);
    EXPECT_EQ(f->progressivo_cnt, 1);
    EXPECT_EQ(numero_contatore(), QStringLiteral("1"));

    // The header abandoned unstored gives it back.
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    // Both sides have to go back together, the form's progressivo_cnt and the stored counter. If
    // the stored one stayed at 1, the next order of the series would get 2 and leave a gap.
    f->refresh();
    EXPECT_EQ(f->progressivo_cnt, 0);
    EXPECT_EQ(numero_contatore(), QStringLiteral("0"));
}

TEST_F(DbCampiOrdine, TheFinishedQuantityIsRoundedAndNeverBelowWhatWasFulfilledOrStarted)
{
    // The floor comes from the open phase F2 with 8 started. F1 has 9 but is completed and does
    // not count: 8.346 and 8.34 are accepted although both are below 9.
    esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, situazione, quantita_iniziata) "
                                "values (1, '10', 'F1', 'completata', 9), (1, '20', 'F2', 'iniziata', 8), (1, '30', "
                                "'F3', 'inserita', 0)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    in_modifica(f);
    // What the article's unit allows.
    f->cifre_decimali_quantita_finiti = 2;
    fuoco(f->v_quantita_finiti);
    // A refused quantity stays in the field as typed, so dopo repeats quantita there; only the
    // accepted 8.346 changes, to 8.35 with two decimals. The value 0.5 is below both the fulfilled
    // 1 and the started 8, and its single message names the fulfilled quantity, so that check
    // comes first. The two cases with 9 are above both floors, which leaves the order's state as
    // the sole reason to refuse.
    const struct {
        double quantita;
        const char* situazione;
        const char* avanzamento_fasi;
        const char* messaggio;
        double dopo;
    } casi[] = {
        {0, "inserito", "no", "quantità", 0},
        {8.346, "inserito", "no", nullptr, 8.35},
        {8.34, "inserito", "no", nullptr, 8.34},
        {9, "evaso", "no", "l'ordine è già stato movimentato", 9},
        {9, "inserito", "si", "l'ordine è già stato movimentato", 9},
        {0.5, "inserito", "no", "inferiore alla quantità evasa", 0.5},
        {7, "inserito", "no", "inferiore alla quantità iniziata della fase aperta", 7},
    };
    for (const auto& c : casi) {
        // Taken again for every case because the message list is cumulative.
        const qsizetype prima = driver->messages().size();
        f->tabella->FieldByName(QStringLiteral("situazione"))->set_AsString(QLatin1String(c.situazione));
        f->tabella->FieldByName(QStringLiteral("avanzamento_fasi"))->set_AsString(QLatin1String(c.avanzamento_fasi));
        if (c.messaggio)
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        // An accepted case has moved the focus away, so the field must be entered again or the
        // next Tab would not leave it.
        fuoco(f->v_quantita_finiti);
        f->tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(c.quantita);
        tasto(f->v_quantita_finiti, Qt::Key_Tab);
        EXPECT_EQ(driver->messages().size(), prima + (c.messaggio ? 1 : 0)) << c.quantita;
        // Every message in this table is a refusal, so a message and a held focus go together.
        EXPECT_EQ(ha_fuoco(f->v_quantita_finiti), c.messaggio != nullptr) << c.quantita;
        EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("quantita"))->AsFloat(), c.dopo) << c.quantita;
    }
}

// The component's unit gives the decimals: none, or one that names no unit
// record, is an unknown unit's 4; a unit without decimals rounds to whole
// units and tells that 2 for 10 pieces is no multiple.
TEST_F(DbCampiOrdine, AComponentWithoutAKnownUnitKeepsItsFractionalQuantity)
{
    // Two ways to have no usable unit: SU carries no unit code, while UI names ZZ, for which no
    // record is inserted. PZ is the contrast, with a real unit of 0 decimals.
    vx_test::OrdiniProduzione p(admin(), names().ditta);
    p.articolo_senza_unita(QStringLiteral("SU"));
    p.articolo_senza_unita(QStringLiteral("UI"), QStringLiteral("ZZ"));
    esegui_ditta(QStringLiteral("insert into tum (codice, decimali) values ('NR', 0)"));
    p.articolo(QStringLiteral("PZ"), {{QStringLiteral("tum_codice"), QStringLiteral("NR")}});
    // For 10 pieces, 2.4 is 0.24 a piece, which fits in four decimals and raises nothing. With PZ
    // it is first rounded to 2, and 0.2 a piece does not fit in a unit without decimals, hence the
    // message.
    const struct {
        const char* articolo;
        int decimali;
        double dopo;
        bool multiplo;
    } casi[] = {{"SU", 4, 2.4, true}, {"UI", 4, 2.4, true}, {"PZ", 0, 2, false}};
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    for (const auto& c : casi) {
        // The same open screen serves all three articles: the row is changed in the database and
        // read again. The used quantity is set to 0 so that its own check cannot answer in place
        // of the one tested.
        esegui_ditta(QStringLiteral("update opr set art_codice = :a, quantita_evasa = 0 where progressivo = 1 and "
                                    "riga = 1"),
                     {QLatin1String(c.articolo)});
        leggi(f, 1);
        f->tabella_righe->First();
        f->tabella_righe->Edit();
        // The exit handler is called directly, without the focus entering the field, so the test
        // fills variato_stringa itself.
        f->variato_stringa = QLatin1String(c.articolo);
        f->v_art_codice_materie_primeExit();
        // Leaving the article sets the decimals that leaving the quantity then rounds with, so the
        // two handlers must run in this order.
        EXPECT_EQ(f->cifre_decimali_quantita_materie_prime, c.decimali) << c.articolo;
        f->tabella_righe->FieldByName(QStringLiteral("quantita"))->set_AsFloat(2.4);
        if (!c.multiplo)
            driver->answer_message(vcl::mrOk, QStringLiteral("non è un multiplo della quantità dell'articolo"));
        const qsizetype prima = driver->messages().size();
        f->v_quantita_materie_primeExit();
        EXPECT_EQ(driver->messages().size(), prima + (c.multiplo ? 0 : 1)) << c.articolo;
        EXPECT_DOUBLE_EQ(f->tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat(), c.dopo) << c.articolo;
        // Drops the edit, so that the next case starts from the stored row and not from this one's
        // rounded quantity.
        f->tabella_righe->Cancel();
    }
}

// The read-only quantity fields of both panels check the component's
// quantity on leaving them too. A refusal sends the focus to the row's
// quantity, which can mend it, never back to the read-only field, where
// every way out would be refused again.
class DbCampiSolaLettura : public DbCampiOrdine {
protected:
    void SetUp() override
    {
        DbCampiOrdine::SetUp();
        // 0.4 is below the 0.5 already used, so the row is wrong from the moment it is shown and
        // the check fails without anything being typed.
        esegui_ditta(QStringLiteral("update opr set quantita = 0.4 where progressivo = 1 and riga = 1"));
    }
    // Left with Tab: one message, and the focus no longer on the field.
    void esci(QWidget* campo)
    {
        // An ASSERT that fails in this helper ends the helper but not the calling test, which goes
        // on to its own expectations.
        fuoco(campo, Qt::MouseFocusReason);
        ASSERT_TRUE(ha_fuoco(campo));
        driver->answer_message(vcl::mrOk, QStringLiteral("inferiore alla quantità utilizzata"));
        const qsizetype prima = driver->messages().size();
        tasto(campo, Qt::Key_Tab);
        // Lets posted events run first, so that the focus is judged where it finally settles.
        QApplication::processEvents();
        EXPECT_EQ(driver->messages().size(), prima + 1);
        EXPECT_FALSE(ha_fuoco(campo));
    }
};

TEST_F(DbCampiSolaLettura, TheRowsReadOnlyQuantitySendsTheFocusToTheRowsQuantity)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Row 1 is the one with 0.4 against 0.5 used; row LT has 1 against 0 and would raise no
    // message.
    f->tabella_righe->First();
    // Clicked from the grid, past the row's quantity.
    fuoco(f->v_griglia_righe);
    esci(f->v_quantita_evasa_materie_prime);
    EXPECT_TRUE(ha_fuoco(f->v_quantita_materie_prime));
}

TEST_F(DbCampiSolaLettura, TheHeadersReadOnlyQuantityChecksWithoutHoldingTheFocus)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The check still concerns the component row, the one current after reading, though the field
    // is the header's. Where the focus lands is left open; it just may not stay here.
    esci(f->v_quantita_evasa_finiti);
}

TEST_F(DbCampiOrdine, TheComponentAndPreparedQuantitiesAndF9sPerPieceQuantity)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // With no decimals a quantity passes the multiple check when it gives whole units a piece: 20
    // / 10 = 2 does, 15 / 10 = 1.5 does not.
    f->cifre_decimali_quantita_materie_prime = 0;
    f->tabella_righe->First();
    f->tabella_righe->Edit();
    // Looks the field up on the current row at each call, so it follows the dataset and needs it
    // to stay on row 1 in edit.
    const auto riga = [f](const char* nome) { return f->tabella_righe->FieldByName(QLatin1String(nome)); };
    // A risposta of 0 stands for a plain OK. The 0.4 case ends at 0 yet raises the message on the
    // used quantity and not the question on zero, so zero is tested on the value before rounding.
    // The multiple check tells without stopping, which is why ferma is false although a message is
    // expected.
    const struct {
        double quantita;
        int risposta;
        const char* messaggio;
        bool ferma;
        double dopo;
    } casi[] = {
        // Zero is asked, No by default.
        {0, vcl::mrNo, "la quantità della materia prima è zero", true, 0},
        {0.4, 0, "inferiore alla quantità utilizzata", true, 0},
        // 15 for 10 pieces: 1.5 a piece on a unit without decimals.
        {15, 0, "non è un multiplo della quantità dell'articolo da produrre", false, 15},
        {20, 0, nullptr, false, 20},
    };
    for (const auto& c : casi) {
        const qsizetype prima = driver->messages().size();
        riga("quantita")->set_AsFloat(c.quantita);
        if (c.messaggio)
            driver->answer_message(c.risposta ? c.risposta : int(vcl::mrOk), QString::fromUtf8(c.messaggio));
        // Called directly, the handler lets its EAbort out to the test; the exception is how it
        // keeps the user on the field.
        if (c.ferma)
            EXPECT_THROW(f->v_quantita_materie_primeExit(), vcl::EAbort) << c.quantita;
        else
            EXPECT_NO_THROW(f->v_quantita_materie_primeExit()) << c.quantita;
        EXPECT_EQ(driver->messages().size(), prima + (c.messaggio ? 1 : 0)) << c.quantita;
        EXPECT_DOUBLE_EQ(riga("quantita")->AsFloat(), c.dopo) << c.quantita;
    }
    // Zero answered Yes goes on.
    riga("quantita")->set_AsFloat(0);
    // With 0.5 still used, a zero quantity answered Yes would next be refused as below it.
    riga("quantita_evasa")->set_AsFloat(0);
    driver->answer_message(vcl::mrYes, QStringLiteral("la quantità della materia prima è zero"));
    EXPECT_NO_THROW(f->v_quantita_materie_primeExit());

    // Prepared above what is still to use (2 - 0.5).
    riga("quantita")->set_AsFloat(2);
    riga("quantita_evasa")->set_AsFloat(0.5);
    // Exactly 1.5 is accepted, so the limit itself is allowed; 1.6 is the first value tried beyond
    // it.
    riga("quantita_approntata")->set_AsFloat(1.5);
    EXPECT_NO_THROW(f->v_quantita_approntataExit());
    riga("quantita_approntata")->set_AsFloat(1.6);
    driver->answer_message(vcl::mrOk, QStringLiteral("quantità superiore al residuo da utilizzare per la produzione"));
    EXPECT_THROW(f->v_quantita_approntataExit(), vcl::EAbort);
}

TEST_F(DbCampiOrdine, F9TurnsAPerPieceQuantityIntoTheOrders)
{
    esegui_ditta(QStringLiteral("update opt set quantita = 12 where progressivo = 1"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Ctrl+Enter takes the focus to the rows grid, and Enter there opens the row's fields. The
    // test follows the keyboard path because F9 acts on the field that has the focus.
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(ha_fuoco(f->v_griglia_righe));
    tasto(f->v_griglia_righe, Qt::Key_Return);
    fuoco(f->v_quantita_materie_prime, Qt::TabFocusReason);
    ASSERT_TRUE(ha_fuoco(f->v_quantita_materie_prime));
    f->tabella_righe->FieldByName(QStringLiteral("quantita"))->set_AsFloat(0.25);
    tasto(f->v_quantita_materie_prime, Qt::Key_F9);
    // 0.25 a piece for the 12 pieces set above makes 3.
    EXPECT_DOUBLE_EQ(f->tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat(), 3);
}

TEST_F(DbCampiOrdine, TheStockDisplaysAndTheRowsGridAreColouredByValue)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Negative is red, zero yellow and positive lime. The last text uses the Italian format, a dot
    // for thousands and a comma for decimals, so the colour must come from 1250.5 read in that
    // format.
    const struct {
        const char* testo;
        QColor colore;
    } esistenze[] = {{"-1", Qt::red},
                     {"0", colori_griglia::giallo()},
                     {"3", colori_griglia::lime()},
                     {"1.250,5", colori_griglia::lime()}};
    for (trzedit_vx* e :
         {f->v_esistenza_deposito_finito, f->v_esistenza_totale_materia_prima, f->v_esistenza_principale_finito})
        for (const auto& c : esistenze) {
            e->set_Text(QLatin1String(c.testo));
            EXPECT_EQ(e->Color(), c.colore) << e->objectName().toStdString() << " " << c.testo;
        }

    // A column of the rule's own, whatever the grid's layout shows.
    vcl::TDBGridColumns colonne(nullptr);
    // Asks the rule directly, with the row counted from 0. The colours start fresh at each call,
    // so an untouched cell gives back an invalid colour and not the previous answer.
    const auto colore = [f, &colonne](int riga, const char* colonna) {
        vcl::TCellColors colori;
        f->colori_riga(riga, colonne.Add(QLatin1String(colonna)), colori);
        return colori.background;
    };
    esegui_ditta(QStringLiteral("update opr set art_codice_prelevato = 'X' where riga = 1"));
    // Row 2 semi-finished with its sub-order 2.
    esegui_ditta(QStringLiteral("update opr set quantita_prelevata = 1, semilavorato = 'si' where riga = 2"));
    ordine(2, QStringLiteral("T1"), QStringLiteral("art_codice, progressivo_semilavorato"), {QStringLiteral("LT"), 1});
    // The changes above went in by SQL behind the open dataset, which shows them once it is opened
    // again.
    f->tabella_righe->Close();
    f->tabella_righe->Open();
    EXPECT_EQ(colore(0, "art_codice"), QColor(Qt::red)) << "another article withdrawn";
    EXPECT_EQ(colore(1, "quantita_evasa"), QColor(Qt::red)) << "a withdrawn quantity";
    EXPECT_EQ(colore(1, "sequenza"), colori_griglia::acqua()) << "a sub-order";
    EXPECT_FALSE(colore(0, "sequenza").isValid());
    EXPECT_FALSE(colore(0, "quantita_evasa").isValid());
}

TEST_F(DbCampiOrdine, TheRowsDepositAndArticleCellsFollowTheirRules)
{
    esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values (1, 3, "
                                "'A2', 1, 'MP'), (1, 4, 'LT', 1, 'MP'), (1, 5, 'A2', 1, 'MP')"));
    // Row 2 is partly fulfilled and still gets its deposit colour, while row 4 is fully fulfilled
    // and gets none.
    esegui_ditta(QStringLiteral("update opr set situazione = case riga when 2 then 'evaso parziale' when 4 then "
                                "'evaso' else 'inserito' end, art_codice_prelevato = if(riga = 1, 'X', ''), "
                                "art_codice_standard = if(riga = 3, 'S', '') where progressivo = 1"));
    // The bill lists A2 alone, so both LT rows, 2 and 4, are outside it. Row 2 nevertheless shows
    // the non-conformity's colour, which therefore wins over the yellow of row 4.
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio) values ('A1', 'A2')"));
    // Row 4 has a supplier order just as row 1 does, so its plain deposit cell shows that being
    // fulfilled comes before that link.
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga) values "
                                "(80, 1, 'produzione', 1, 1), (80, 2, 'produzione', 1, 4)"));
    esegui_ditta(QStringLiteral("insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, "
                                "situazione, autorizzata) values (1, 'ordini produzione', 1, 2, 'inserito', 'no'), "
                                "(2, 'ordini produzione', 1, 3, 'inserito', 'si')"));
    esegui_ditta(QStringLiteral("insert into nct (progressivo, chiusa) values (1, 'no')"));
    esegui_ditta(QStringLiteral("insert into ncr (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                "doc_riga_origine) values (1, 1, 'produzione', 1, 2)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    vcl::TDBGridColumns colonne(nullptr);
    const auto colore = [f, &colonne](int riga, const char* colonna) {
        vcl::TCellColors colori;
        f->colori_riga(riga, colonne.Add(QLatin1String(colonna)), colori);
        return colori.background;
    };
    // A default QColor is invalid and equals a background the rule has not set.
    const QColor nessuno;
    // Entry i is for riga i + 1, matching the row index passed to the rule.
    const struct {
        const char* perche;
        QColor deposito;
        QColor articolo;
    } righe[] = {
        {"a supplier-order row; another article withdrawn", colori_griglia::acqua(), Qt::red},
        {"a pending request; an open non-conformity", colori_griglia::lime(), colori_griglia::acqua()},
        {"an authorised request; a standard article", Qt::magenta, Qt::magenta},
        {"fulfilled; not in the bill", nessuno, colori_griglia::giallo()},
        {"nothing", nessuno, nessuno},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(colore(i, "tma_codice"), righe[i].deposito) << righe[i].perche;
        EXPECT_EQ(colore(i, "art_codice"), righe[i].articolo) << righe[i].perche;
    }
    // Row 0 was aqua a moment ago, so an empty colour now comes from the insert state alone.
    f->tabella_righe->Append();
    EXPECT_EQ(colore(0, "tma_codice"), nessuno) << "plain while a row is inserted";
    f->tabella_righe->Cancel();
}

} // namespace
