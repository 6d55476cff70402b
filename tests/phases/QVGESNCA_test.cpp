// The non-conformity screen driven as a user drives it: the header's
// defaults, checks and follow-ups, the closing, the action rows with their
// checks and amount, the origin a caller hands over, the closed document's
// rows, the arrival document and the origin programs, and the print.
#include "QVGESNCA.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVVISNCA.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzToolButton.h"
#include "nca_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_phases::DbNonConformita;
using prova_phases::programma_lanciato;

// The helpers split the steps a user takes. A new document goes through nuovo_documento, then
// nuova_riga and memorizza_riga; a stored one goes through apri_documento, then alle_righe. campo
// and campo_riga read the two datasets of the form, so they show values that may not be stored
// yet, while the select statements in the tests show what reached the database.
class DbGestioneNca : public DbNonConformita {
protected:
    // Reads the header's current record as text. An emptied text field compares equal to
    // QString(), and an emptied number reads as "0", which is how the tests tell a cleared origin.
    static QString campo(TGESNCA* f, const char* nome)
    {
        return f->tabella->FieldByName(QLatin1String(nome))->AsString();
    }
    // Reads the row on which the rows dataset stands, so the answer changes with each move in the
    // grid. Put the grid on the wanted row before calling it.
    static QString campo_riga(TGESNCA* f, const char* nome)
    {
        return f->tabella_righe->FieldByName(QLatin1String(nome))->AsString();
    }
    // Type D and article ART1 typed into a new document's header.
    static void compila_testata(TGESNCA* f)
    {
        digita(f->v_tnc_codice, QStringLiteral("D"));
        // ART1 also brings its supplier F1 into frn_codice, so a document made with this helper
        // has a supplier although none is typed.
        digita(f->v_art_codice, QStringLiteral("ART1"));
    }
    // A new document of type D and article ART1, stored; the focus in the rows.
    TGESNCA* nuovo_documento()
    {
        // The header is stored before the caller adds rows, so a test that uses this helper
        // already has one record in nct and can go straight on to nuova_riga.
        TGESNCA* f = apri();
        nuovo(f);
        compila_testata(f);
        memorizza_testata(f);
        return f;
    }
    // Insert in the rows grid: a new row, the focus in its fields.
    void nuova_riga(TGESNCA* f)
    {
        // Insert is sent to the grid, so the grid takes the focus first. Pending events are then
        // processed before the state is read, and a row not in insert state is reported without
        // ending the test.
        fuoco(f->v_griglia_righe);
        tasto(f->v_griglia_righe, Qt::Key_Insert);
        QApplication::processEvents();
        EXPECT_EQ(f->tabella_righe->State(), dsInsert);
    }
    // The action typed and the row stored with Ctrl+Enter.
    void memorizza_riga(TGESNCA* f, const QString& azione)
    {
        digita(f->v_tac_codice, azione);
        // The key goes to whichever widget holds the focus after the action is typed, so the
        // helper does not depend on where an accepted code moves the focus.
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    }
    // An existing document opened on its number, the focus in its header.
    TGESNCA* apri_documento(int progressivo)
    {
        TGESNCA* f = apri();
        leggi(f, progressivo);
        // The header panel must be the active part here, because alle_righe sends its Ctrl+Enter
        // from the focused header field. EXPECT is used since ASSERT cannot appear in a function
        // that returns a value.
        EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
        return f;
    }
    // The existing document's header left for its rows grid.
    void alle_righe(TGESNCA* f)
    {
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // steps after the call still run, with the focus in the wrong place.
        ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    }
};

// ---------------------------------------------------------------------------
// The header

TEST_F(DbGestioneNca, ANewDocumentProposesNowShowsItsTypeAndTakesTheArticlesSupplier)
{
    TGESNCA* f = apri();
    nuovo(f);
    // abilita_campo answers whether the user may edit the widget. The arrival document comes from
    // the picker button and the creation data from the program, so these five fields must answer
    // no even in a new document.
    for (QWidget* w :
         std::initializer_list<QWidget*>{f->v_documento_origine, f->v_doc_progressivo_origine, f->v_doc_riga_origine,
                                         f->v_utente_creazione, f->v_data_ora_creazione})
        EXPECT_FALSE(m->abilita_campo(w, true)) << "shown only";
    // The exact minute can be expected because the time the screen sees is fixed at 14 June 2024,
    // 10:30. The test on new rows counts on the same day.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("data_registrazione"))->AsDateTime(),
              QDateTime(QDate(2024, 6, 14), QTime(10, 30)));
    EXPECT_EQ(campo(f, "chiusa"), QStringLiteral("no"));
    digita(f->v_tnc_codice, QStringLiteral("D"));
    EXPECT_EQ(f->v_tnc_descrizione->Text(), QStringLiteral("Difetto --- Qualità"));
    digita(f->v_art_codice, QStringLiteral("ART1"));
    EXPECT_EQ(campo(f, "frn_codice"), QStringLiteral("F1")) << "the article's supplier";
    EXPECT_EQ(f->v_frn_descrizione->Text(), QStringLiteral("Viteria Lecco"));
    // The supplier is already F1 at this point, so this second article proves that a new article
    // replaces a supplier and does not merely fill an empty one.
    digita(f->v_art_codice, QStringLiteral("ART2"));
    EXPECT_EQ(campo(f, "frn_codice"), QStringLiteral("F2")) << "another article, its supplier";

    // An arrival document chosen, then the supplier changed by hand.
    f->tabella->FieldByName(QStringLiteral("documento_origine"))->set_AsString(QStringLiteral("ddt acq"));
    // The three origin fields are set straight in the dataset, without the picker, so that the
    // supplier typed next is the one thing that can empty them.
    f->tabella->FieldByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(40);
    f->tabella->FieldByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(3);
    // Typing F1 over F2 breaks the link with the arrival document, which was chosen under the
    // other supplier. The name must become empty, and the number 40 and row 3 must both go back to
    // 0.
    digita(f->v_frn_codice, QStringLiteral("F1"));
    EXPECT_EQ(campo(f, "documento_origine"), QString());
    EXPECT_EQ(campo(f, "doc_progressivo_origine"), QStringLiteral("0"));
    EXPECT_EQ(campo(f, "doc_riga_origine"), QStringLiteral("0"));

    // Moving to the notes leaves the supplier field before the header is stored, so its follow-ups
    // have already run.
    fuoco(f->v_note);
    memorizza_testata(f);
    // The stored supplier is F1 although ART2 proposes F2, so a supplier typed by hand survives
    // storing. The line ends with a bar because documento_origine, the last column, is empty.
    EXPECT_EQ(righe(QStringLiteral("select data_registrazione, tnc_codice, art_codice, frn_codice, chiusa, "
                                   "documento_origine from nct")),
              QStringList{QStringLiteral("14/06/2024 10:30:00|D|ART2|F1|no|")});
}

TEST_F(DbGestioneNca, AnEmptyRegistrationDateIsRefusedAndNothingIsStored)
{
    TGESNCA* f = apri();
    nuovo(f);
    compila_testata(f);
    // A new document proposes the current time, so the date has to be cleared in the dataset to
    // reach the check. The focus then goes to the notes, which lets the test see the refusal bring
    // it back to the date.
    f->tabella->FieldByName(QStringLiteral("data_registrazione"))->Clear();
    fuoco(f->v_note);
    // The answer is prepared before the key is sent, because the message appears while that key is
    // still being handled. The text given is the one the refusal must show.
    driver->answer_message(vcl::mrOk, QStringLiteral("data registrazione"));
    tasto(f->v_note, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(driver->messages().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->v_data_registrazione);
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from nct")), QStringLiteral("0"));
}

TEST_F(DbGestioneNca, AnUnknownCodeOpensItsLookupKeepsTheFocusAndIsNotStored)
{
    // Pointers to members let the same steps run on the type, the article and the supplier. The
    // second value is the name of the lookup that an unknown code in that field must open.
    const struct {
        trzdbedit_vx* TGESNCA::*campo;
        const char* lookup;
    } casi[] = {{&TGESNCA::v_tnc_codice, "TNC"}, {&TGESNCA::v_art_codice, "ART"}, {&TGESNCA::v_frn_codice, "FRN"}};
    for (const auto& c : casi) {
        TGESNCA* f = apri();
        nuovo(f);
        // The header starts out valid, so the code spoiled afterwards is the one reason for the
        // refusal.
        compila_testata(f);
        trzdbedit_vx* campo = f->*c.campo;
        QStringList aperti;
        // Two openings are expected from a single wrong code: the first when the field is left,
        // the second when Ctrl+Enter tries to store the document.
        attesi_lookup(aperti, 2);
        // The text typed is X, a quote, 9 and one backslash. Both signs have a meaning in SQL
        // strings, so the search for the code must also cope with them and simply find nothing.
        digita(campo, QStringLiteral("X'9\\"));
        EXPECT_EQ(QApplication::focusWidget(), campo) << c.lookup;
        tasto(campo, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(aperti, QStringList(2, QLatin1String(c.lookup))) << "on leaving the field and on storing";
        EXPECT_EQ(QApplication::focusWidget(), campo) << c.lookup << ": not stored";
        EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from nct")), QStringLiteral("0"));
        // The refused document is still being inserted, so the insert is cancelled before the form
        // is hidden and freed. The next case then opens a form of its own.
        f->tabella->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbGestioneNca, TheNumbersAndTheActionsLookupsAreTheirDefinitions)
{
    documento(1);
    riga(1, 1);
    TGESNCA* f = apri();
    QStringList aperti;
    // The list is shared by both halves of the test and grows with each lookup opened. That is why
    // the last check expects NCA followed by TAC, and why attesi_lookup is called again before the
    // second key.
    attesi_lookup(aperti);
    fuoco(f->v_progressivo);
    tasto(f->v_progressivo, Qt::Key_F2);
    EXPECT_EQ(aperti, QStringList{QStringLiteral("NCA")}) << "the archive of the number";
    leggi(f, 1);
    // The action code belongs to the rows, so the document is read and its header left before the
    // field is given the focus.
    alle_righe(f);
    fuoco(f->v_tac_codice);
    attesi_lookup(aperti);
    tasto(f->v_tac_codice, Qt::Key_F4);
    EXPECT_EQ(aperti, (QStringList{QStringLiteral("NCA"), QStringLiteral("TAC")}));
}

// ---------------------------------------------------------------------------
// Closing

TEST_F(DbGestioneNca, TickingChiusaOpensTheClosingDateAndUntickingItClearsItOnStoring)
{
    documento(1);
    riga(1, 1);
    TGESNCA* f = apri_documento(1);
    // While chiusa is not ticked the closing date is locked, and the tick itself stays available.
    // This is the starting point that the Space key changes below.
    EXPECT_FALSE(m->abilita_campo(f->v_data_chiusura, true)) << "an open document";
    EXPECT_TRUE(f->v_chiusa->isEnabled());
    fuoco(f->v_chiusa);
    EXPECT_EQ(QApplication::focusWidget(), f->v_chiusa);
    // Space toggles the tick as the keyboard does. The date must open at once, before anything is
    // stored.
    tasto(f->v_chiusa, Qt::Key_Space);
    EXPECT_TRUE(m->abilita_campo(f->v_data_chiusura, true));
    // The digits are typed without separators: 20062024 is 20 June 2024, shown as 20/06/2024 when
    // the record is read back.
    data(f->v_data_chiusura, QStringLiteral("20062024"));
    EXPECT_EQ(campo(f, "chiusa"), QStringLiteral("si"));
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(righe(QStringLiteral("select chiusa, data_chiusura from nct")),
              QStringList{QStringLiteral("si|20/06/2024")});

    // The document is read again from the database, so the open date now follows from the stored
    // "si" and not from the tick just made.
    leggi(f, 1);
    EXPECT_TRUE(m->abilita_campo(f->v_data_chiusura, true)) << "a closed document's date";
    fuoco(f->v_chiusa);
    tasto(f->v_chiusa, Qt::Key_Space);
    EXPECT_FALSE(m->abilita_campo(f->v_data_chiusura, true));
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // ifnull turns a null date into the word nessuna. The check therefore proves that storing an
    // unticked document writes null over 20/06/2024.
    EXPECT_EQ(righe(QStringLiteral("select chiusa, ifnull(data_chiusura, 'nessuna') from nct")),
              QStringList{QStringLiteral("no|nessuna")});
}

// ---------------------------------------------------------------------------
// The rows

TEST_F(DbGestioneNca, ANewRowProposesTodayAndNeedsADateAndAnActionOfTheType)
{
    TGESNCA* f = nuovo_documento();
    nuova_riga(f);
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("data_registrazione"))->AsDate(), QDate(2024, 6, 14));
    // The row number is proposed as soon as the insert starts, before the row is stored, and
    // counts from 1 in a document without rows.
    EXPECT_EQ(campo_riga(f, "riga"), QStringLiteral("1"));

    // A3 is not among the actions foreseen for type D. The refusal must come when the field is
    // left and again when the row is stored, so the same answer is prepared twice.
    driver->answer_message(vcl::mrOk, QStringLiteral("azione non prevista per la causale utilizzata"));
    digita(f->v_tac_codice, QStringLiteral("A3"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_tac_codice);
    driver->answer_message(vcl::mrOk, QStringLiteral("azione non prevista per la causale utilizzata"));
    tasto(f->v_tac_codice, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_tac_codice);
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ncr")), QStringLiteral("0"));

    digita(f->v_tac_codice, QStringLiteral("A2"));
    EXPECT_EQ(f->v_tac_descrizione->Text(), QStringLiteral("rilavorazione"));
    // With A2 accepted, an empty date is the one thing left to refuse. It is cleared in the
    // dataset because a new row already proposes the day.
    f->tabella_righe->FieldByName(QStringLiteral("data_registrazione"))->Clear();
    driver->answer_message(vcl::mrOk, QStringLiteral("data registrazione"));
    tasto(f->v_tac_codice, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_data_registrazione_righe);
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ncr")), QStringLiteral("0"));

    // The day typed is the 13th, not the proposed 14th, so the stored date can be recognised as
    // the typed one.
    data(f->v_data_registrazione_righe, QStringLiteral("13062024"));
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(righe(QStringLiteral("select riga, data_registrazione, tac_codice from ncr")),
              QStringList{QStringLiteral("1|13/06/2024|A2")});
    // Two messages for the action and one for the date: the final, valid attempt must add none.
    EXPECT_EQ(driver->messages().size(), 3);
}

TEST_F(DbGestioneNca, TheAmountIsPriceTimesQuantityRoundedWhenEitherIsLeftChanged)
{
    TGESNCA* f = nuovo_documento();
    nuova_riga(f);
    digita(f->v_tac_codice, QStringLiteral("A1"));
    digita(f->v_quantita, QStringLiteral("3"));
    digita(f->v_prezzo, QStringLiteral("1,335"));
    // 3 times 1.335 is 4.005, exactly half a cent, and must become 4.01. The price was typed last,
    // so this amount comes from leaving the price.
    EXPECT_DOUBLE_EQ(f->tabella_righe->FieldByName(QStringLiteral("importo"))->AsFloat(), 4.01);
    // The price is left alone, so the new amount must come from leaving the quantity: 2 times
    // 1.335 is 2.67, which needs no rounding.
    digita(f->v_quantita, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(f->tabella_righe->FieldByName(QStringLiteral("importo"))->AsFloat(), 2.67);
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(righe(QStringLiteral("select quantita, prezzo, importo from ncr")),
              QStringList{QStringLiteral("2|1,335|2,67")});
}

TEST_F(DbGestioneNca, AClosedYearRefusesRowChangesAndDeletionsAsTheBaseDoes)
{
    documento(1);
    riga(1, 1);
    TGESNCA* f = apri_documento(1);
    alle_righe(f);
    m->esercizio.esercizio_storico_attivo = true;
    // The flag is set to true beforehand, so finding it false afterwards proves that
    // controllo_edit_righe resets it even though it ends in an exception.
    f->controllo_cancella_edit = true;
    driver->answer_message(vcl::mrOk, QStringLiteral("non si possono effettuare modifiche nell'esercizio storico"));
    // The two checks are called directly and not through keys, so that the test can catch the
    // EAbort by which each of them stops the operation after its message.
    EXPECT_THROW(f->controllo_edit_righe(), vcl::EAbort);
    EXPECT_FALSE(f->controllo_cancella_edit);
    driver->answer_message(vcl::mrOk, QStringLiteral("non si possono effettuare cancellazioni nell'esercizio storico"));
    EXPECT_THROW(f->controllo_cancella_righe(), vcl::EAbort);
    m->esercizio.esercizio_storico_attivo = false;
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ncr")), QStringLiteral("1"));
}

// ---------------------------------------------------------------------------
// The origin a caller hands over

TEST_F(DbGestioneNca, TheFirstNewRowTakesTheOriginHandedOverAndTheNextNone)
{
    // Slots 1, 2 and 3 carry the name, number and row of the origin. They are filled before the
    // form opens, as a calling program would do.
    m->passaggio.parametri_tra_programmi[1] = QStringLiteral("movimenti magazzino");
    m->passaggio.parametri_tra_programmi[2] = 55;
    m->passaggio.parametri_tra_programmi[3] = 2;
    TGESNCA* f = nuovo_documento();
    nuova_riga(f);
    EXPECT_EQ(campo_riga(f, "documento_origine"), QStringLiteral("movimenti magazzino"));
    EXPECT_EQ(campo_riga(f, "doc_progressivo_origine"), QStringLiteral("55"));
    EXPECT_EQ(campo_riga(f, "doc_riga_origine"), QStringLiteral("2"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->v_documento_origine_righe, f->v_doc_progressivo_origine_righe,
                                                      f->v_doc_riga_origine_righe})
        EXPECT_FALSE(m->abilita_campo(w, true)) << "a row's origin is not typed";
    memorizza_riga(f, QStringLiteral("A1"));
    // The first row has used up the origin handed over. This second insert in the same form must
    // find nothing, or two rows would claim the same stock movement.
    nuova_riga(f);
    EXPECT_EQ(campo_riga(f, "documento_origine"), QString());
    memorizza_riga(f, QStringLiteral("A2"));
    // The second line, "2||0|0", is a row without origin: an empty name between two bars, then
    // zero for the number and for the row.
    EXPECT_EQ(righe(QStringLiteral("select riga, documento_origine, doc_progressivo_origine, doc_riga_origine from "
                                   "ncr order by riga")),
              (QStringList{QStringLiteral("1|movimenti magazzino|55|2"), QStringLiteral("2||0|0")}));
}

TEST_F(DbGestioneNca, WithoutSlotOneNoRowGetsAnOrigin)
{
    // Slot 1, the name, is what makes an origin. The 55 and the 2 left in the other slots must be
    // ignored without it, so the new row keeps a number of 0.
    m->passaggio.parametri_tra_programmi[2] = 55;
    m->passaggio.parametri_tra_programmi[3] = 2;
    TGESNCA* f = nuovo_documento();
    nuova_riga(f);
    EXPECT_EQ(campo_riga(f, "documento_origine"), QString());
    EXPECT_EQ(campo_riga(f, "doc_progressivo_origine"), QStringLiteral("0"));
}

TEST_F(DbGestioneNca, SlotTwentyNineOpensTheDocumentOnItsRow)
{
    documento(1);
    for (int r : {1, 2, 3})
        riga(1, r);
    // The slot is filled before the form opens. Row 2 of three is asked for, because landing on
    // the first or last row by default would not pass for success.
    m->passaggio.parametri_tra_programmi[29] = 2;
    TGESNCA* f = apri(1);
    EXPECT_EQ(int(f->v_progressivo->Value()), 1);
    EXPECT_EQ(campo_riga(f, "riga"), QStringLiteral("2"));
}

// ---------------------------------------------------------------------------
// A closed document's rows

TEST_F(DbGestioneNca, AClosedDocumentsRowChangeIsToldAndStored)
{
    documento(1, QStringLiteral("si"));
    riga(1, 1);
    TGESNCA* f = apri_documento(1);
    alle_righe(f);
    fuoco(f->v_note_righe);
    // End puts the cursor behind the existing text, so the keys typed next extend "riga 1" to
    // "riga 1 bis" whatever entering the field had selected.
    tasto(f->v_note_righe, Qt::Key_End);
    driver->answer_message(vcl::mrOk, QStringLiteral("la non conformità è chiusa"));
    QTest::keyClicks(f->v_note_righe, QStringLiteral(" bis"));
    QApplication::processEvents();
    // Four characters are typed but one message is expected: the warning belongs to the start of
    // the change, not to each key. It informs without refusing, so the row is stored afterwards.
    EXPECT_EQ(driver->messages().size(), 1);
    tasto(f->v_note_righe, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(valore_ditta(QStringLiteral("select note from ncr")), QStringLiteral("riga 1 bis"));
}

TEST_F(DbGestioneNca, AClosedDocumentsRowIsDeletedOnlyOnYes)
{
    documento(1, QStringLiteral("si"));
    riga(1, 1);
    TGESNCA* f = apri_documento(1);
    alle_righe(f);
    const QString domanda = QStringLiteral("la non conformità è chiusa\r\nconfermare la cancellazione");
    // The order of the answers matters because both passes work on the same row: No must leave it
    // there, and Yes then removes it.
    for (const auto& [risposta, restano] : {std::pair{vcl::mrNo, "1"}, std::pair{vcl::mrYes, "0"}}) {
        // Each pass leaves the fields for the grid and enters them again, so the delete button is
        // tried from the same position both times.
        fuoco(f->v_note_righe);
        fuoco(f->v_griglia_righe);
        fuoco(f->v_note_righe);
        ASSERT_TRUE(f->tool_f9->isEnabled());
        // The row's ordinary confirmation gets yes in both passes. The outcome therefore depends
        // on the second question alone, the one about the closed document.
        driver->answer_message(vcl::mrYes, QStringLiteral("riga: 1"));
        driver->answer_message(risposta, domanda);
        QTest::mouseClick(f->tool_f9, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ncr")), QLatin1String(restano));
    }
    const QStringList viste = driver->messages();
    EXPECT_EQ(viste.count(domanda), 2) << "asked once per delete";
}

// ---------------------------------------------------------------------------
// The arrival document

TEST_F(DbGestioneNca, AnArrivalDocumentOfAnotherSupplierReplacesItOneOfTheSameKeepsIt)
{
    // dato is the supplier the picker must receive, fornitore the one it gives back. The cases
    // depend on their order: the first turns F1 into F2, and the second starts from that F2 and
    // must keep it.
    const struct {
        const char* dato;
        const char* fornitore;
        const char* documento;
        int progressivo, riga;
    } casi[] = {{"F1", "F2", "ddt", 40, 3}, {"F2", "F2", "fattura", 41, 1}};
    TGESNCA* f = apri();
    nuovo(f);
    digita(f->v_art_codice, QStringLiteral("ART1"));
    for (const auto& c : casi) {
        QString visto_frn, visto_art;
        // The handler plays the user in the picker. It notes what the screen passed in, writes the
        // chosen document into the picker's fields and closes it with mrOk, after which the screen
        // reads those fields.
        driver->handle_form(QStringLiteral("VISNCA"), [&](QWidget* w) {
            auto* d = dynamic_cast<TVISNCA*>(w);
            visto_frn = d->frn_codice;
            visto_art = d->art_codice;
            d->frn_codice = QLatin1String(c.fornitore);
            d->documento_origine = QLatin1String(c.documento) + QStringLiteral(" acq");
            d->doc_progressivo_origine = c.progressivo;
            d->doc_riga_origine = c.riga;
            return int(vcl::mrOk);
        });
        ASSERT_TRUE(f->v_ricerca_documento->isEnabled());
        QTest::mouseClick(f->v_ricerca_documento, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(visto_art, QStringLiteral("ART1"));
        EXPECT_EQ(visto_frn, QLatin1String(c.dato)) << "the picker is given the document's supplier";
        EXPECT_EQ(campo(f, "frn_codice"), QLatin1String(c.fornitore));
        EXPECT_EQ(campo(f, "documento_origine"), QLatin1String(c.documento) + QStringLiteral(" acq"));
        EXPECT_EQ(campo(f, "doc_progressivo_origine"), QString::number(c.progressivo));
        EXPECT_EQ(campo(f, "doc_riga_origine"), QString::number(c.riga));
        // With an arrival document in the header, the button that opens it must be available at
        // once, without storing first.
        EXPECT_TRUE(f->v_gestione_documento->isEnabled());
    }
    // Nothing chosen: the document stays.
    driver->handle_form(QStringLiteral("VISNCA"), [](QWidget*) { return int(vcl::mrCancel); });
    // The picker is cancelled this time, so the header must still hold the second case's document
    // and not be emptied.
    QTest::mouseClick(f->v_ricerca_documento, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(campo(f, "documento_origine"), QStringLiteral("fattura acq"));
}

TEST_F(DbGestioneNca, GestioneDocumentoOpensTheArrivalDocumentsProgramOnItsRow)
{
    // A null programma marks an origin that opens nothing from the header: "produzione" is not an
    // arrival document here, although a row with that origin does open a program.
    const struct {
        const char* documento;
        const char* programma;
    } casi[] = {{"ddt acq", "GESDDTA"}, {"fattura acq", "GESFATA"}, {"produzione", nullptr}};
    documento(1);
    TGESNCA* f = apri_documento(1);
    for (const auto& c : casi) {
        m->programmi_recenti.clear();
        // The form shows a stored document, so its dataset must first be brought into editing
        // before the origin fields can be set in code.
        ASSERT_TRUE(m->dataset_in_modifica(f->tabella));
        f->tabella->FieldByName(QStringLiteral("documento_origine"))->set_AsString(QLatin1String(c.documento));
        f->tabella->FieldByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(40);
        f->tabella->FieldByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(3);
        // The origin was set in code and not through the screen, so abilitazioni is called to
        // bring the button's state in line with the new values.
        f->abilitazioni();
        programma_lanciato lanciato;
        // A launch is prepared just for the cases that name a program. For "produzione" the click
        // must leave the list of recent programs empty.
        if (c.programma)
            atteso_lancio(*driver, *m, lanciato);
        QTest::mouseClick(f->v_gestione_documento, Qt::LeftButton);
        QApplication::processEvents();
        if (!c.programma) {
            EXPECT_TRUE(m->programmi_recenti.isEmpty()) << c.documento;
            continue;
        }
        // The last entry of the list is compared. If nothing was launched, value returns an empty
        // string for the missing position and the comparison fails without a crash.
        EXPECT_EQ(m->programmi_recenti.value(m->programmi_recenti.size() - 1), QLatin1String(c.programma));
        EXPECT_TRUE(lanciato.modale);
        EXPECT_EQ(lanciato.parametro.toInt(), 40);
        EXPECT_EQ(lanciato.riga, QVariant(3));
    }
}

// ---------------------------------------------------------------------------
// A row's origin

TEST_F(DbGestioneNca, DocumentoOrigineOpensEachOriginsProgramOnItsNumberAndRow)
{
    // con_riga tells whether the program is also given a row. "rda" is the exception in this
    // table: it is opened on its number alone, and the row handed over must be null.
    const struct {
        const char* origine;
        const char* programma;
        bool con_riga;
    } casi[] = {
        {"ddt acq", "GESDDTA", true},
        {"fattura acq", "GESFATA", true},
        {"ddt clienti acq", "GESDDTC", true},
        {"preventivo acq", "GESPREA", true},
        {"ordine acq", "GESORDA", true},
        {"ddt fornitori ven", "GESDDTF", true},
        {"movimenti magazzino", "GESMOV", true},
        {"rda", "GESRDA", false},
        {"produzione", "GESORDP", true},
    };
    documento(1);
    int numero = 0;
    for (const auto& c : casi) {
        ++numero;
        // Number and row differ from case to case: the first origin gets 101 and 10, the ninth 109
        // and 90. A program opened with the values of another row would be noticed.
        riga(1, numero, QLatin1String(c.origine), 100 + numero, numero * 10);
    }
    // The tenth row has no origin. It lies just below the last origin row, where the Down key
    // later reaches it.
    riga(1, 10);
    TGESNCA* f = apri_documento(1);
    alle_righe(f);
    numero = 0;
    for (const auto& c : casi) {
        ++numero;
        ASSERT_TRUE(f->tabella_righe->Locate(QStringLiteral("riga"), numero));
        // Locate moves the dataset without any key, so the focus leaves the grid and comes back.
        // The button is meant for use from the grid and is checked after this return.
        fuoco(f->v_note_righe);
        fuoco(f->v_griglia_righe);
        ASSERT_TRUE(f->v_documento_origine_bottone->isEnabled()) << c.origine;
        m->programmi_recenti.clear();
        programma_lanciato lanciato;
        atteso_lancio(*driver, *m, lanciato);
        QTest::mouseClick(f->v_documento_origine_bottone, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(m->programmi_recenti.value(0), QLatin1String(c.programma)) << c.origine;
        EXPECT_TRUE(lanciato.modale) << c.origine;
        EXPECT_EQ(lanciato.parametro.toInt(), 100 + numero) << c.origine;
        if (c.con_riga)
            EXPECT_EQ(lanciato.riga, QVariant(numero * 10)) << c.origine;
        else
            EXPECT_TRUE(lanciato.riga.isNull()) << c.origine;
    }
    // On the last origin row, Down to the row without one.
    tasto(f->v_griglia_righe, Qt::Key_Down);
    EXPECT_EQ(campo_riga(f, "riga"), QStringLiteral("10"));
    EXPECT_FALSE(f->v_documento_origine_bottone->isEnabled()) << "a row without origin";
    // Going up again must enable the button once more, so its state follows each move between rows
    // and not just the entry into the grid.
    tasto(f->v_griglia_righe, Qt::Key_Up);
    EXPECT_TRUE(f->v_documento_origine_bottone->isEnabled());
    fuoco(f->v_note_righe);
    EXPECT_FALSE(f->v_documento_origine_bottone->isEnabled()) << "only from the grid";
}

// ---------------------------------------------------------------------------
// Through the launcher

TEST_F(DbGestioneNca, TheLauncherOpensGesncaThatStoresReopensAndDeletesADocumentWithTwoRows)
{
    // The program is asked for in lower case and without a document, and the launcher must still
    // find the screen's form.
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("gesnca"), QVariant(), false));
    TGESNCA* f = lanciata<TGESNCA>();
    ASSERT_NE(f, nullptr);
    mostra(f);
    nuovo(f);
    compila_testata(f);
    digita(f->v_quantita_lotto, QStringLiteral("100"));
    memorizza_testata(f);
    // The number is read after the header is stored and must not be 0, because reopening, the
    // query on the rows and the text of the delete question all use it.
    const int numero = int(f->v_progressivo->Value());
    ASSERT_NE(numero, 0);
    for (const char* azione : {"A1", "A2"}) {
        fuoco(f->v_griglia_righe);
        tasto(f->v_griglia_righe, Qt::Key_Insert);
        digita(f->v_tac_codice, QLatin1String(azione));
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    }
    // Escape leaves the rows for the document number, which leggi needs in order to read the same
    // document again.
    tasto(f->v_griglia_righe, Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->v_progressivo);

    leggi(f, numero);
    EXPECT_EQ(campo(f, "art_codice"), QStringLiteral("ART1"));
    EXPECT_EQ(campo(f, "quantita_lotto"), QStringLiteral("100"));
    EXPECT_EQ(f->tabella_righe->RecordCount(), 2);
    EXPECT_EQ(righe(QStringLiteral("select riga, tac_codice from ncr where progressivo = :p order by riga"), {numero}),
              (QStringList{QStringLiteral("1|A1"), QStringLiteral("2|A2")}));

    // The question must show the number between square brackets, so document 1 would appear as
    // [1].
    driver->answer_message(vcl::mrYes, QStringLiteral("[") + QString::number(numero) + u']');
    // The document has just been reopened and the focus is not in the rows, so the button deletes
    // the whole document. Both counts must reach 0, since rows without their header would be left
    // over otherwise.
    QTest::mouseClick(f->tool_f9, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from nct")), QStringLiteral("0"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from ncr")), QStringLiteral("0"));
}

// ---------------------------------------------------------------------------
// Printing

TEST_F(DbGestioneNca, ThePrintReceivesTheShownDocumentsNumber)
{
    registra_classe<prova_phases::TPROGRAMMALANCIATO>(QStringLiteral("TSTANCA"));
    documento(7);
    riga(7, 1);
    TGESNCA* f = apri_documento(7);
    // The focus goes to the document number before the print button is tried. Document 7 is used
    // so that the parameter cannot be mistaken for a first number or a row.
    fuoco(f->v_progressivo);
    ASSERT_TRUE(f->tool_ctrl_f1->isEnabled());
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    QTest::mouseClick(f->tool_ctrl_f1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("STANCA"));
    EXPECT_EQ(lanciato.parametro.toInt(), 7);
}

} // namespace
