// The label program ETIART offscreen: the controls each mode enables, the
// columns and the start position, the manual grid's limits, and the
// program made by its registered name with a prepared list.
#include "QVETIART.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "TRzBitBtn.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "ModalResult.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "elaborazioni_di_prova.h"
#include "raizeedit_vx.h"
#include "etichette_di_prova.h"
#include "tprogramma_etichette.h"

namespace {

using namespace prova_etichette;

// One form goes through all the modes in turn, so each pass also proves that the state left by the
// mode before is undone. From "manuale" to "automatica" the grid must close and the article choice
// open; "giacenza deposito" must open the promotions again after three modes that kept them shut.
TEST_F(DbEtichette, EachModeEnablesItsControls)
{
    TETIART* f = apri();
    // The flags follow the order of the checks in the loop: the manual grid with its first article
    // code, the article choice, the deposit choice and the promotions tick. A new mode needs a row
    // here with all four.
    const struct {
        const char* modo;
        bool griglia, articoli, depositi, promozioni;
    } casi[] = {
        {"manuale", true, false, false, true},
        {"automatica", false, true, false, true},
        {"documenti di vendita", false, false, false, false},
        {"documenti di acquisto", false, false, false, false},
        {"movimenti magazzino", false, false, false, false},
        {"giacenza deposito", false, true, true, true},
        {"lettore", false, false, false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modo);
        scegli(f->v_selezione, QLatin1String(c.modo));
        // Asserted and not just expected: had the text not been taken, the checks below would
        // judge the mode chosen in the pass before.
        ASSERT_EQ(f->v_selezione->Text(), QLatin1String(c.modo));
        EXPECT_EQ(f->v_selezione_manuale->isEnabled(), c.griglia);
        EXPECT_EQ(f->v_art_codice[0]->isEnabled(), c.griglia);
        EXPECT_EQ(f->v_selart->isEnabled(), c.articoli);
        EXPECT_EQ(f->v_seltma->isEnabled(), c.depositi);
        EXPECT_EQ(f->v_promozioni->isEnabled(), c.promozioni);
    }
}

// The tick goes when the focus leaves the mode field, so the test needs the whole path: tick,
// enter the field, choose "lettore", then move to another control.
TEST_F(DbEtichette, LeavingTheReaderModeClearsPromotions)
{
    TETIART* f = apri();
    f->v_promozioni->set_Checked(true);
    // The focus must be in v_selezione first, or the later move to v_colonne would be no exit from
    // it and the tick would have no occasion to clear.
    fuoco(f->v_selezione);
    scegli(f->v_selezione, QStringLiteral("lettore"));
    fuoco(f->v_colonne);
    EXPECT_FALSE(f->v_promozioni->Checked());
}

// The number of columns drives two other controls. The sort is open with one column and closed
// with two or three, and the start column can't pass the number of columns. The stored setting
// gives the first value, 3; the typed values 1 and 2 then have to move both rules along.
TEST_F(DbEtichette, ColumnsRuleTheSortAndTheStartColumn)
{
    imposta(QStringLiteral("dit05"), {QStringLiteral("colonne_etichette")}, {3});
    TETIART* f = apri();
    EXPECT_EQ(f->colonne, 3);
    EXPECT_EQ(f->v_colonna_inizio->Max(), 3);
    EXPECT_FALSE(f->v_ordinamento->isEnabled());

    scrivi(f->v_colonne, QStringLiteral("1"), f->v_riga_inizio);
    EXPECT_TRUE(f->v_ordinamento->isEnabled());
    // A sort is chosen while one column allows it, so that the return to two columns has something
    // to empty. Disabling alone would leave "descrizione" in force behind a closed control.
    scegli(f->v_ordinamento, QStringLiteral("descrizione"));

    scrivi(f->v_colonne, QStringLiteral("2"), f->v_riga_inizio);
    EXPECT_FALSE(f->v_ordinamento->isEnabled());
    EXPECT_EQ(f->v_ordinamento->Text(), QString());
    EXPECT_EQ(f->colonne, 2);

    // 3 was a valid start while there were three columns. Now the limit is 2, and the value typed
    // is brought down to it instead of being kept or refused.
    scrivi(f->v_colonna_inizio, QStringLiteral("3"), f->v_riga_inizio);
    EXPECT_EQ(f->v_colonna_inizio->Value(), 2);
}

// Index 0 is row one, with a limit of 9999 labels; from index 1 on the limit is 99. The loop runs
// to righe_manuali, so rows added to the grid are checked too, and a failure prints its index.
TEST_F(DbEtichette, RowOneTakesManyLabelsTheOthersFewer)
{
    TETIART* f = apri();
    EXPECT_EQ(f->v_numero[0]->Max(), 9999);
    for (int i = 1; i < TETIART::righe_manuali; ++i)
        EXPECT_EQ(f->v_numero[i]->Max(), 99) << i;
}

// The program is registered as "ETIART" and launched as "etiart", so the launcher has to find it
// whatever the case of the letters. Opened this way, with no list prepared, the form starts in the
// manual mode with its grid enabled.
TEST_F(DbEtichette, TheLauncherOpensItByItsProgramCode)
{
    programma(QStringLiteral("ETIART"), QStringLiteral("Stampa etichette articoli"));
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("etiart"), QVariant(), false));
    // Objects waiting for a deferred delete are removed by hand, since no event loop runs here to
    // do it, before the launched form is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    aperta = lanciata<TETIART>();
    ASSERT_NE(aperta, nullptr);
    EXPECT_EQ(aperta->v_selezione->Text(), QStringLiteral("manuale"));
    EXPECT_TRUE(aperta->v_selezione_manuale->isEnabled());
}

// The calling program makes the form through its registration, hands it the ordering table and its
// origin, and then shows it. The origin decides the mode: "magazzino" must become "movimenti
// magazzino". The focus lands on v_conferma, so a prepared list can be confirmed at once.
TEST_F(DbEtichette, MadeByNameWithAPreparedListItOpensOnItsDocumentMode)
{
    ASSERT_TRUE(programma_etichette_disponibile());
    const struct {
        const char* origine;
        const char* modo;
    } casi[] = {{"magazzino", "movimenti magazzino"},
                {"vendite", "documenti di vendita"},
                {"acquisti", "documenti di acquisto"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.origine);
        // The holder `form` owns the window for one pass. `etichette` and `f` are two views of
        // that same object and must not be used after the pass ends.
        auto form = crea_programma_etichette(nullptr);
        tprogramma_etichette* etichette = programma_etichette(form.get());
        ASSERT_TRUE(etichette->esegui_programma_etichette());
        // Both values are set between making and showing the form, because the mode is read from
        // them by the time the form is on screen.
        etichette->tabella_ordinamento_gestioni = QStringLiteral("etiartmo");
        etichette->origine = QLatin1String(c.origine);
        auto* f = dynamic_cast<TETIART*>(form.get());
        mostra(f);
        EXPECT_EQ(f->v_selezione->Text(), QLatin1String(c.modo));
        EXPECT_EQ(QApplication::focusWidget(), f->v_conferma);
        // The caller frees the form it made, as the movement screen does.
        f->hide();
    }
}

// Row one is filled from the values another program left in the shared slots. The barcode kind
// arrives in the caller's spelling and must be matched to an entry of the form's own list: "ean
// 13" becomes "EAN-13", while "qr" has no entry and leaves the kind empty instead of carrying an
// unknown text on.
TEST_F(DbEtichetteRighe, ThePassedSlotsFillRowOne)
{
    const struct {
        const char* tipo;
        const char* atteso;
    } casi[] = {{"ean 13", "EAN-13"}, {"code 39", "Code 39"}, {"qr", ""}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        passa(QLatin1String(c.tipo));
        // The cost price starts at 7 so that the 0 expected below can only come from the opening
        // itself, not from a field that was zero already.
        TETIART* f = apri([](TETIART& e) { e.prezzo_costo = 7; });
        EXPECT_EQ(f->v_art_codice[0]->Text(), QStringLiteral("A1"));
        EXPECT_EQ(f->v_art_descrizione[0]->Text(), QStringLiteral("vite M4"));
        EXPECT_EQ(f->v_numero[0]->Value(), 25);
        EXPECT_EQ(f->v_note[0]->Text(), QStringLiteral("nota"));
        EXPECT_EQ(f->v_codice_barre[0]->Text(), QStringLiteral("123"));
        EXPECT_EQ(f->v_tipo_barcode[0]->Text(), QLatin1String(c.atteso));
        EXPECT_EQ(f->prezzo_costo, 0);
        EXPECT_EQ(f->cli_codice_passato, QStringLiteral("C1"));
        EXPECT_EQ(QApplication::focusWidget(), f->v_art_codice[0]);
        // The base's show clears the slots.
        EXPECT_TRUE(m->passaggio.parametri_tra_programmi[0].isNull());
        // The form is closed and its deferred delete carried out here, so that the next pass opens
        // a new form and reads the slots filled for its own case.
        aperta->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The kind depends on the barcode beside it. A barcode typed opens the kind and proposes the
// stored default, "code 128", in the list's spelling; a barcode taken away shuts and empties it,
// so no kind stays behind without a code.
TEST_F(DbEtichetteRighe, ClearingTheBarcodeDisablesAndEmptiesItsKind)
{
    imposta(QStringLiteral("dit05"), {QStringLiteral("codice_barre")}, {QStringLiteral("code 128")});
    TETIART* f = apri();
    EXPECT_FALSE(f->v_tipo_barcode[2]->isEnabled());
    f->v_codice_barre[2]->set_Text(QStringLiteral("8001"));
    EXPECT_TRUE(f->v_tipo_barcode[2]->isEnabled());
    EXPECT_EQ(f->v_tipo_barcode[2]->Text(), QStringLiteral("Code 128"));
    // Two spaces and not an empty text: a barcode of blanks must count as none.
    f->v_codice_barre[2]->set_Text(QStringLiteral("  "));
    EXPECT_FALSE(f->v_tipo_barcode[2]->isEnabled());
    EXPECT_EQ(f->v_tipo_barcode[2]->Text(), QString());
}

// The flag follows the list found: L1 ticks it, L2 takes the tick away. The return to L1 shows
// that the flag is set again by each list typed and not just by the one proposed at opening.
TEST_F(DbEtichetteRighe, TheProposedListSetsTheVatFlagAndAnotherListClearsIt)
{
    imposta(QStringLiteral("dit05"), {QStringLiteral("tlv_codice_etiart")}, {QStringLiteral("L1")});
    TETIART* f = apri();
    EXPECT_EQ(f->v_tlv_descrizione->Text(), QStringLiteral("pubblico"));
    EXPECT_TRUE(f->v_con_iva->Checked());
    scrivi(f->v_tlv_codice, QStringLiteral("L2"), f->v_colonne);
    EXPECT_EQ(f->v_tlv_descrizione->Text(), QStringLiteral("rivenditori"));
    EXPECT_FALSE(f->v_con_iva->Checked());
    scrivi(f->v_tlv_codice, QStringLiteral("L1"), f->v_colonne);
    EXPECT_TRUE(f->v_con_iva->Checked());
}

// The form ticks "con iva"; only a list found may change it.
TEST_F(DbEtichetteRighe, WithoutAProposedListTheVatFlagStaysTicked)
{
    // The setting is there but holds no code, so the opening has no list to look up.
    imposta(QStringLiteral("dit05"), {QStringLiteral("tlv_codice_etiart")}, {QString()});
    TETIART* f = apri();
    EXPECT_EQ(f->v_tlv_codice->Text(), QString());
    EXPECT_TRUE(f->v_con_iva->Checked());
}

// What is typed in the article field may be a barcode; the article and the quantity come from its
// row in `bar`. The code marked 'no' under codice_interno, 800111, gives A2 and 6 and leaves the
// barcode field empty. The one marked 'si', 200999, gives A2 and 4, stays as the barcode to print,
// and takes the default kind "Code 39".
TEST_F(DbEtichetteRighe, AScannedBarcodeGivesItsArticleAndItsQuantity)
{
    imposta(QStringLiteral("dit05"), {QStringLiteral("codice_barre")}, {QStringLiteral("code 39")});
    esegui_ditta(QStringLiteral("insert into bar (art_codice, codice_barre, quantita, codice_interno) values ('A2', "
                                "'800111', 6, 'no'), ('A2', '200999', 4, 'si')"));
    const struct {
        const char* letto;
        double numero;
        const char* codice_barre;
        const char* tipo;
    } casi[] = {{"800111", 6, "", ""}, {"200999", 4, "200999", "Code 39"}};
    TETIART* f = apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.letto);
        // Both cases use the same row, so it is emptied first; otherwise the 6 of the first
        // reading could be taken for a result of the second.
        f->v_codice_barre[2]->set_Text(QString());
        f->v_numero[2]->set_Value(0);
        scrivi(f->v_art_codice[2], QLatin1String(c.letto), f->v_art_codice[3]);
        EXPECT_EQ(f->v_art_codice[2]->Text(), QStringLiteral("A2"));
        EXPECT_EQ(f->v_numero[2]->Value(), c.numero);
        EXPECT_EQ(f->v_codice_barre[2]->Text(), QLatin1String(c.codice_barre));
        EXPECT_EQ(f->v_tipo_barcode[2]->Text(), QLatin1String(c.tipo));
    }
}

// A2 carries the single label mark and its number goes from 0 to 1 when the code is entered. A1
// without the mark stays at 0, which shows that the 1 is not given to any article typed.
TEST_F(DbEtichetteRighe, ASingleLabelArticleTypedWithNoneGetsOne)
{
    esegui_ditta(QStringLiteral("update art set etichetta_singola = 'si' where codice = 'A2'"));
    TETIART* f = apri();
    scrivi(f->v_art_codice[1], QStringLiteral("A2"), f->v_art_codice[2]);
    EXPECT_EQ(f->v_numero[1]->Value(), 1);
    scrivi(f->v_art_codice[2], QStringLiteral("A1"), f->v_art_codice[3]);
    EXPECT_EQ(f->v_numero[2]->Value(), 0);
}

// With fast entry on, leaving an article code puts 1 in the row's number and sends the focus to
// the next row's code. The last part checks index 9, from which the focus goes to v_conferma
// instead of another row.
TEST_F(DbEtichetteRighe, FastEntryGivesOneLabelAndMovesToTheNextRow)
{
    imposta(QStringLiteral("dit05"), {QStringLiteral("tlv_codice_etiart"), QStringLiteral("etiart_velocizzato")},
            {QStringLiteral("L1"), QStringLiteral("si")});
    TETIART* f = apri();
    ASSERT_TRUE(f->velocizzato);
    EXPECT_EQ(QApplication::focusWidget(), f->v_art_codice[0]);
    scrivi(f->v_art_codice[0], QStringLiteral("A1"), f->v_art_codice[0]);
    // The focus is put back in row one so that the handler, called by hand, has to move it to the
    // second row itself.
    fuoco(f->v_numero[0]);
    // The exit of the code moved the focus on by itself.
    f->v_art_codiceExit(0);
    EXPECT_EQ(f->v_numero[0]->Value(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->v_art_codice[1]);
    // To row 10 without the rows between moving the focus on.
    f->velocizzato = false;
    fuoco(f->v_art_codice[9]);
    f->velocizzato = true;
    f->v_art_codice[9]->set_Text(QStringLiteral("A2"));
    f->v_art_codiceExit(9);
    EXPECT_EQ(f->v_numero[9]->Value(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->v_conferma);
}

// The two ends of the grid, indexes 0 and 9, stand for the rows between. "No" is tried first
// because it must leave the values in place, and those same values then serve for the "Yes".
TEST_F(DbEtichetteRighe, ClearingTheArticlesEmptiesEveryRowOnYes)
{
    TETIART* f = apri();
    for (int i : {0, 9}) {
        f->v_art_codice[i]->set_Text(QStringLiteral("A1"));
        f->v_numero[i]->set_Value(3);
        f->v_note[i]->set_Text(QStringLiteral("n"));
        f->v_codice_barre[i]->set_Text(QStringLiteral("1"));
    }
    // The answer is prepared before the click, since the question comes up while the click is
    // still being handled.
    driver->answer_message(vcl::mrNo, QStringLiteral("azzera tutti gli articoli selezionati"));
    f->tool_pulisci->click();
    EXPECT_EQ(f->v_art_codice[9]->Text(), QStringLiteral("A1"));
    driver->answer_message(vcl::mrYes, QStringLiteral("azzera tutti gli articoli selezionati"));
    f->tool_pulisci->click();
    for (int i : {0, 9}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f->v_art_codice[i]->Text(), QString());
        EXPECT_EQ(f->v_numero[i]->Value(), 0);
        EXPECT_EQ(f->v_note[i]->Text(), QString());
        EXPECT_EQ(f->v_codice_barre[i]->Text(), QString());
        EXPECT_EQ(f->v_tipo_barcode[i]->Text(), QString());
    }
}

// An article's own template counts when it is the one article in the grid. With A2 in the second
// row the template name stays empty although A1 has one; with that row empty it becomes
// "SCAFFALE".
TEST_F(DbEtichetteRighe, ASingleArticleConfirmedPrintsOnItsOwnTemplate)
{
    esegui_ditta(QStringLiteral("update art set template_etichette = 'SCAFFALE' where codice = 'A1'"));
    const struct {
        const char* riga_02;
        const char* modello;
    } casi[] = {{"A2", ""}, {"", "SCAFFALE"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.riga_02);
        TETIARTPROVA* f = apri_prova();
        // Emptied so that the name checked below is the one set by the confirmation.
        f->nome_template.clear();
        f->v_art_codice[0]->set_Text(QStringLiteral("A1"));
        f->v_art_codice[1]->set_Text(QLatin1String(c.riga_02));
        // Three decimals must give three zeros after the point in both the positive and the
        // negative section of the display format; the third section is the one for zero.
        f->v_decimali->set_Value(3);
        f->v_confermaClick(f->v_conferma);
        EXPECT_EQ(f->nome_template, QLatin1String(c.modello));
        EXPECT_EQ(f->formato_display, QStringLiteral(",0.000;-,0.000;#"));
        aperta->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
