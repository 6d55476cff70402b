// The rows of the document base driven as a user drives them: keys in the
// rows grid, the row fields, storing and deleting, the key panel entered
// again on a document without rows, the titles of the grid.
#include "QVGESDOC.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVCAMPPERS.h"
#include "Exception.h"
#include "ModalResult.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "convenzioni_griglia.h"
#include "numerazione_righe.h"
#include "numerazione_righe_casi.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "righe_di_prova.h"
#include "trzdbgrid_vx.h"

using namespace prova_righe;

namespace {

// The number of the row current in the screen's own dataset, which may not be stored yet;
// righe_memorizzate gives the stored side.
int riga_di(const TGESRDP* f) { return f->tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger(); }

// codice_righe as "progressivo/riga".
QString chiave_di(const QVariant& codice)
{
    // A variant that holds no list converts to an empty one, so a key not made of two parts is
    // printed between angle brackets and stays readable in a failed check.
    const QVariantList v = codice.toList();
    return v.size() == 2 ? v[0].toString() + u'/' + v[1].toString() : QStringLiteral("<") + codice.toString() + u'>';
}

// ---------------------------------------------------------------------------
// Row numbers through the screen's keys

class DbNumeroRigaSchermata : public DbRigheDocumento,
                              public ::testing::WithParamInterface<vx_test::caso_numero_riga> {};

// One body for the whole table of cases. Each case gives the stored rows, the increment, the
// current row, the key pressed and the number expected; atteso 0 means that the key must not start
// a row.
TEST_P(DbNumeroRigaSchermata, Caso)
{
    const vx_test::caso_numero_riga& c = GetParam();
    documento(7, c.memorizzate);
    TGESRDP* f = apri_documento(7, quint16(c.incremento));
    // A corrente of 0 leaves the grid on the row where it opened.
    if (c.corrente != 0) {
        ASSERT_TRUE(f->tabella_righe->Locate(QStringLiteral("riga"), c.corrente));
    }
    // Inserted after the screen has read its rows, so its dataset does not hold them, as when
    // somebody else stores rows meanwhile.
    for (int r : c.altro_utente)
        riga(7, r);
    // Both buttons depend on the increment alone, through the same rule that the numbering uses,
    // and not on the current row.
    EXPECT_EQ(f->tool_inserisce_righe->isEnabled(), inserimento_tra_righe(c.incremento));
    EXPECT_EQ(f->tool_inserisce_riga_precedente->isEnabled(), inserimento_tra_righe(c.incremento));
    // Queued before the key, since the message appears while the key is being handled.
    if (!c.messaggio.isEmpty())
        driver->answer_message(vcl::mrOk, c.messaggio);
    tasto(f->v_griglia_righe, c.tasto, c.modificatori);
    if (c.atteso == 0) {
        EXPECT_EQ(f->tabella_righe->State(), dsBrowse);
        EXPECT_EQ(f->parte_attiva, QStringLiteral("griglia_righe"));
        // The expected list is a plain concatenation: a refused case must give the other user's
        // rows so that they follow the stored ones in the order righe_memorizzate returns.
        EXPECT_EQ(righe_memorizzate(7), c.memorizzate + c.altro_utente);
        return;
    }
    ASSERT_EQ(f->tabella_righe->State(), dsInsert);
    EXPECT_EQ(riga_di(f), c.atteso);
    // The row has its number and its key already, but it does not count as existing until it is
    // stored.
    EXPECT_FALSE(f->esiste_righe);
    EXPECT_TRUE(f->tool_f8->isEnabled());
    EXPECT_EQ(chiave_di(f->codice_righe), QStringLiteral("7/") + QString::number(c.atteso));
    // Into the row fields, then back to the grid: the row is stored.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_descrizione_riga);
    scrivi(f->v_descrizione_riga, QStringLiteral("nuova"));
    // No store key is pressed: moving the focus from the row fields to the grid is what writes the
    // row.
    fuoco(f->v_griglia_righe);
    EXPECT_TRUE(righe_memorizzate(7).contains(c.atteso));
    EXPECT_EQ(chiave_di(f->codice_righe), QStringLiteral("7/") + QString::number(c.atteso));
    EXPECT_EQ(riga_di(f), c.atteso) << "the grid stays on the stored row";
}

INSTANTIATE_TEST_SUITE_P(DbCasiNumeroRiga, DbNumeroRigaSchermata, ::testing::ValuesIn(vx_test::casi_numero_riga()),
                         [](const ::testing::TestParamInfo<vx_test::caso_numero_riga>& i) {
                             std::string n;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique, so two cases may not differ in
                             // punctuation alone. The cast matters because isalnum is undefined
                             // for negative char values.
                             for (const char ch : std::string(i.param.nome))
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

// ---------------------------------------------------------------------------
// Two users appending to one document

class DbRigheDueUtenti : public DbRigheDocumento {};

// Both screens work out 20 + 10 = 30 before either stores. A stores first and keeps 30; B finds
// the number taken when it stores, moves on to 40 and is told so.
TEST_F(DbRigheDueUtenti, BothRowsAreStoredAndTheSecondIsToldItsNewNumber)
{
    documento(7, {10, 20});
    TGESRDP* a = apri_documento(7, 10);
    TGESRDP* b = apri_documento(7, 10);
    // Keys and focus go to the active window, so each change of user starts by activating that
    // user's screen.
    attiva(a);
    tasto(a->v_griglia_righe, Qt::Key_Insert);
    ASSERT_EQ(riga_di(a), 30);
    attiva(b);
    tasto(b->v_griglia_righe, Qt::Key_Insert);
    ASSERT_EQ(riga_di(b), 30);
    attiva(a);
    scrivi(a->v_descrizione_riga, QStringLiteral("di A"));
    fuoco(a->v_griglia_righe);
    EXPECT_EQ(righe_memorizzate(7), (QList<int>{10, 20, 30}));
    attiva(b);
    // Queued only now, after A has stored without any message: the warning belongs to B's storing.
    driver->answer_message(vcl::mrOk, avviso_numero_cambiato(30, 40));
    scrivi(b->v_descrizione_riga, QStringLiteral("di B"));
    fuoco(b->v_griglia_righe);
    EXPECT_EQ(righe_memorizzate(7), (QList<int>{10, 20, 30, 40}));
    // B's text is looked up under 40 to show that the new number reached the table together with
    // the data.
    EXPECT_EQ(valore_ditta(QStringLiteral("select descrizione from rdr where progressivo = 7 and riga = 40")),
              QStringLiteral("di B"));
    // The screen must follow the new number in its key as well as in its dataset; a key left at
    // 7/30 would point to A's row.
    EXPECT_EQ(chiave_di(b->codice_righe), QStringLiteral("7/40"));
    EXPECT_EQ(riga_di(b), 40);
}

// ---------------------------------------------------------------------------
// Row states

class DbStatiRighe : public DbRigheDocumento {};

// Insert, typing, edit and delete are refused with four different texts, so a check wired to the
// wrong message would show. Each refusal must leave the dataset in browse or abort.
TEST_F(DbStatiRighe, TheHistoricalYearRefusesEveryChangeOfTheRowsWithItsOwnText)
{
    documento(7, {10, 20});
    m->esercizio.esercizio_storico_attivo = true;
    TGESRDP* f = apri_documento(7, 10, true);

    driver->answer_message(vcl::mrOk, QStringLiteral("non si possono effettuare inserimenti nell'esercizio storico"));
    tasto(f->v_griglia_righe, Qt::Key_Insert);
    EXPECT_EQ(f->tabella_righe->State(), dsBrowse);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));

    // The refused insert left the key panel active, so the focus goes through header and grid to
    // reach the row fields.
    fuoco(f->v_descrizione);
    fuoco(f->v_griglia_righe);
    fuoco(f->v_descrizione_riga);
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_righe"));
    driver->answer_message(vcl::mrOk, QStringLiteral("non si possono effettuare variazioni nell'esercizio storico"));
    // One typed character is enough: the refusal comes at the first change, not when the row is
    // stored.
    QTest::keyClicks(f->v_descrizione_riga, QStringLiteral("x"));
    QApplication::processEvents();
    EXPECT_EQ(f->tabella_righe->State(), dsBrowse);

    driver->answer_message(vcl::mrOk, QStringLiteral("non si possono effettuare modifiche nell'esercizio storico"));
    // Called directly, without the keyboard: the caller is stopped by the EAbort exception, so
    // code after the check does not run.
    EXPECT_THROW(f->controllo_edit_righe(), vcl::EAbort);
    EXPECT_FALSE(f->controllo_cancella_edit);

    driver->answer_message(vcl::mrOk, QStringLiteral("non si possono effettuare cancellazioni nell'esercizio storico"));
    // The abort comes before the first row is touched, as the unchanged list below shows.
    EXPECT_THROW(f->cancella_righe(), vcl::EAbort);
    EXPECT_EQ(righe_memorizzate(7), (QList<int>{10, 20}));
}

TEST_F(DbStatiRighe, TheProgramRestrictionStartsTheRowAndDropsItAtOnce)
{
    documento(7, {10});
    programma(QStringLiteral("GESRDP"));
    // The restriction pairs a user code with the program code, and is put in before the screen
    // opens.
    m->arc->ExecSQL(QStringLiteral("insert into abr (utn_codice, prg_codice) values ('MARIO', 'GESRDP')"));
    TGESRDP* f = apri_documento(7, 10, true);
    // The states the rows query passes through, seen before the screen's handler.
    QList<TDataSetState> stati;
    // The screen's handler is kept and still called after the state is noted, so the screen
    // behaves as usual while being watched.
    auto gestore = f->tabella_righe_ds->OnStateChange;
    f->tabella_righe_ds->OnStateChange = [&stati, gestore, f](TDataSource* s) {
        stati << f->tabella_righe->State();
        gestore(s);
    };
    tasto(f->v_griglia_righe, Qt::Key_Insert);
    // Put back before the test ends, because the temporary handler refers to the local list stati.
    f->tabella_righe_ds->OnStateChange = gestore;
    // The final state alone would not tell a row started and dropped from a key that did nothing;
    // the first recorded state does.
    EXPECT_EQ(stati.value(0), dsInsert) << "the row was started";
    EXPECT_EQ(f->tabella_righe->State(), dsBrowse);
    EXPECT_EQ(f->tabella_righe->RecordCount(), 1);
    EXPECT_FALSE(f->tool_f8->isEnabled());
    EXPECT_FALSE(f->tool_f9->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    EXPECT_EQ(righe_memorizzate(7), QList<int>{10});
}

TEST_F(DbStatiRighe, TheHeaderIsStoredOnTheWayToTheRowsAndTheRowsOpenForIt)
{
    documento(7, {10});
    // Opened and read step by step, not with apri_documento, so that the test stops in the header
    // with the rows still to be entered.
    TGESRDP* f = apri<TGESRDP>();
    leggi(f, 7);
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    scrivi(f->v_descrizione, QStringLiteral("cambiata"));
    // Proves that the header has a change waiting; without one, the move to the grid would have
    // nothing to store.
    ASSERT_TRUE(f->tool_f8->isEnabled());
    fuoco(f->v_griglia_righe);
    // Read from the table, so the text must have been written when the focus reached the grid.
    EXPECT_EQ(valore_ditta(QStringLiteral("select descrizione from rdt where progressivo = 7")),
              QStringLiteral("cambiata"));
    EXPECT_TRUE(f->esiste);
    EXPECT_TRUE(f->pannello_griglia_righe->isEnabled());
    EXPECT_TRUE(f->pannello_righe->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
}

TEST_F(DbStatiRighe, ARowWithoutItsDocumentNumberIsNotStored)
{
    documento(7, {10});
    TGESRDP* f = apri_documento(7, 10);
    // The row is built directly on the dataset, bypassing the Insert key, which would have filled
    // in the document number.
    f->tabella_righe->Append();
    f->tabella_righe->FieldByName(QStringLiteral("riga"))->set_AsInteger(20);
    // Zero stands for a missing document number; the row number 20 is valid, so this alone causes
    // the refusal.
    f->tabella_righe->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(0);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("riga documento non memorizzata\r\n\r\n"
                                          "per assistenza riprodurre la sequenza delle operazioni "
                                          "effettuate"));
    f->scrivi_record_righe();
    // The row stays in insert, so what was entered is not lost, and the table is unchanged.
    EXPECT_EQ(f->tabella_righe->State(), dsInsert);
    EXPECT_EQ(righe_memorizzate(7), QList<int>{10});
}

// ---------------------------------------------------------------------------
// Deleting the rows

class DbCancellaRighe : public DbRigheDocumento {
protected:
    // F9 in the header, confirmed; then the messages `poi`.
    void cancella_documento(TGESRDP* f, const QStringList& poi = {})
    {
        // F9 acts on the part that has the focus: from the header it deletes the whole document,
        // from the row fields just one row.
        fuoco(f->v_descrizione);
        // The confirmation is matched on number 7, so this helper serves document 7 only.
        driver->answer_message(vcl::mrYes, QStringLiteral("[7]"));
        for (const QString& testo : poi)
            driver->answer_message(vcl::mrOk, testo);
        QTest::mouseClick(f->tool_f9, Qt::LeftButton);
        QApplication::processEvents();
    }
};

// Rows go in descending order, 40 down to 10, and the header goes too. Document 8 has a row 10 of
// its own, which shows that the delete is tied to the document number.
TEST_F(DbCancellaRighe, TheWholeDocumentGoesFromTheLastRowToTheFirst)
{
    documento(7, {10, 20, 30, 40});
    documento(8, {10});
    TGESRDP* f = apri_documento(7, 10);
    cancella_documento(f);
    EXPECT_EQ(f->cancellate, (QList<int>{40, 30, 20, 10}));
    EXPECT_TRUE(righe_memorizzate(7).isEmpty());
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from rdt where progressivo = 7")), QStringLiteral("0"));
    EXPECT_EQ(righe_memorizzate(8), QList<int>{10});
}

// 40 and 30 are deleted, then 20 is refused and the loop ends, so 10 is never tried. The rows
// already gone are not put back, but the header stays because rows remain.
TEST_F(DbCancellaRighe, TheFirstRowTheScreenRefusesStopsTheDeleteAndKeepsTheDocument)
{
    documento(7, {10, 20, 30, 40});
    TGESRDP* f = apri_documento(7, 10);
    f->righe_protette = {20, 10};
    cancella_documento(f, {QStringLiteral("record non cancellato")});
    EXPECT_EQ(f->cancellate, (QList<int>{40, 30}));
    EXPECT_EQ(righe_memorizzate(7), (QList<int>{10, 20}));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from rdt where progressivo = 7")), QStringLiteral("1"));
}

TEST_F(DbCancellaRighe, F9OnARowDeletesThatRowOnly)
{
    documento(7, {10, 20, 30});
    TGESRDP* f = apri_documento(7, 10);
    ASSERT_TRUE(f->tabella_righe->Locate(QStringLiteral("riga"), 20));
    // The moves end in the row fields, which makes F9 mean the current row; the confirmation then
    // names both document and row.
    fuoco(f->v_descrizione_riga);
    fuoco(f->v_griglia_righe);
    fuoco(f->v_descrizione_riga);
    ASSERT_TRUE(f->tool_f9->isEnabled());
    driver->answer_message(vcl::mrYes, QStringLiteral("progressivo: 7    riga: 20"));
    QTest::mouseClick(f->tool_f9, Qt::LeftButton);
    QApplication::processEvents();
    // The neighbours on both sides survive, so the delete hit the located row and not the first or
    // the last.
    EXPECT_EQ(righe_memorizzate(7), (QList<int>{10, 30}));
    EXPECT_EQ(f->cancellate, QList<int>{20});
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
}

TEST_F(DbCancellaRighe, ARowTheServerRefusesToDeleteIsSaidAndStops)
{
    documento(7, {10, 20, 30});
    // The trigger makes the server itself reject row 20, with SQLSTATE 45000, the general code for
    // user-raised errors; the other rows can be deleted.
    esegui_ditta(QStringLiteral("create trigger rdr_no_20 before delete on rdr for each row begin if old.riga = 20 "
                                "then signal sqlstate '45000' set message_text = 'riga bloccata'; end if; end"));
    TGESRDP* f = apri_documento(7, 10);
    cancella_documento(f, {QStringLiteral("record righe non cancellato"), QStringLiteral("riga bloccata")});
    // Here 20 is in the list, unlike a row the screen protects: the screen let it through and the
    // server turned it down afterwards.
    EXPECT_EQ(f->cancellate, (QList<int>{30, 20}));
    EXPECT_EQ(righe_memorizzate(7), (QList<int>{10, 20}));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from rdt where progressivo = 7")), QStringLiteral("1"));
    // With both flags false the header is not deleted, though row 30 is already gone.
    EXPECT_FALSE(f->ok_cancellazione_righe);
    EXPECT_FALSE(f->ok_cancellazione);
}

// ---------------------------------------------------------------------------
// A document left without rows

class DbDocumentoSenzaRighe : public DbRigheDocumento {
protected:
    // Read in the key panel, into the header, and back to the number.
    TGESRDP* torna_al_numero(int progressivo)
    {
        TGESRDP* f = apri<TGESRDP>();
        leggi(f, progressivo);
        EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
        // Going back to the number is the step that raises the question for a document without
        // rows, so callers queue their answer before calling this helper.
        fuoco(f->v_progressivo);
        return f;
    }
    QString testate() { return valore_ditta(QStringLiteral("select count(*) from rdt")); }
};

const QString domanda_senza_righe = QStringLiteral("il documento è senza righe\r\rlo si vuole cancellare?");

// The same document is read twice: answering no leaves it there, so the second round can ask again
// and delete it.
TEST_F(DbDocumentoSenzaRighe, YesDeletesTheDocumentAndNoKeepsIt)
{
    documento(7, {});
    driver->answer_message(vcl::mrNo, domanda_senza_righe);
    torna_al_numero(7);
    EXPECT_EQ(testate(), QStringLiteral("1"));
    driver->answer_message(vcl::mrYes, domanda_senza_righe);
    TGESRDP* f = torna_al_numero(7);
    EXPECT_EQ(testate(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo);
}

// No answer is queued, since neither screen may ask: document 7 has a row, and for document 8 the
// question is switched off. The count of 2 shows that both headers stay.
TEST_F(DbDocumentoSenzaRighe, NotAskedWithRowsOrWhenTheScreenSaysSo)
{
    documento(7, {10});
    documento(8, {});
    torna_al_numero(7);
    TGESRDP* f = apri<TGESRDP>();
    // Set before the document is read and left, because leaving the header is when the flag
    // counts.
    f->cancella_senza_righe = false;
    leggi(f, 8);
    fuoco(f->v_progressivo);
    EXPECT_EQ(testate(), QStringLiteral("2"));
}

TEST_F(DbDocumentoSenzaRighe, NotAskedWhileAnotherUserIsRegisteredOnTheDocument)
{
    // Turns on the registration of users on a document for the company, which the screen needs in
    // order to notice the other user.
    imposta(QStringLiteral("dit"), {QStringLiteral("avviso_documento_in_modifica")}, {QStringLiteral("si")});
    documento(7, {});
    documento(8, {});
    // Already there when the screen reads document 7, so the screen finds another user's name.
    // Document 8 has no such row and serves as the contrast.
    esegui_ditta(QStringLiteral("insert into dcm (tabella, progressivo, utente_modifica) values ('rdt', 7, 'LUCIA')"));
    driver->answer_message(vcl::mrOk, QStringLiteral("il documento è in gestione dall'utente: LUCIA"));
    torna_al_numero(7);
    EXPECT_EQ(testate(), QStringLiteral("2"));
    // Registered alone on the other one: asked.
    driver->answer_message(vcl::mrYes, domanda_senza_righe);
    torna_al_numero(8);
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from rdt where progressivo = 8")), QStringLiteral("0"));
}

// ---------------------------------------------------------------------------
// Sorting and drawing

class DbOrdinaRighe : public DbRigheDocumento {
protected:
    void click_titolo(TGESRDP* f, int colonna)
    {
        QHeaderView* titoli = f->v_griglia_righe->horizontalHeader();
        // The click falls 5 pixels inside the section, because a press on its border would resize
        // the column. The position is in viewport coordinates, hence the click on the viewport
        // below.
        const QPoint punto(titoli->sectionViewportPosition(colonna) + 5, titoli->height() / 2);
        QTest::mouseClick(titoli->viewport(), Qt::LeftButton, Qt::NoModifier, punto);
        QApplication::processEvents();
    }
    static QColor titolo(const TGESRDP* f, int colonna)
    {
        return f->v_griglia_righe->Columns()->Items(colonna)->Title()->Color();
    }
};

// The descriptions are c, a, b, a for rows 10 to 40, so sorting by description gives 20, 40, 30,
// 10. The two rows with "a" show that ties are settled by row number.
TEST_F(DbOrdinaRighe, ATitleClickSortsByItsColumnThenByRowAndColoursItsTitle)
{
    esegui_ditta(QStringLiteral("insert into rdt (progressivo) values (7)"));
    for (auto [r, d] : {std::pair{10, "c"}, std::pair{20, "a"}, std::pair{30, "b"}, std::pair{40, "a"}})
        esegui_ditta(QStringLiteral("insert into rdr (progressivo, riga, descrizione) values (7, :r, :d)"),
                     {r, QString::fromLatin1(d)});
    TGESRDP* f = apri_documento(7, 10);
    // Row 30 is neither first nor last after the sort, so finding it current again cannot come
    // from the grid going back to an end.
    ASSERT_TRUE(f->tabella_righe->Locate(QStringLiteral("riga"), 30));
    click_titolo(f, 1);
    EXPECT_TRUE(f->tabella_righe->SQL().Text().trimmed().endsWith(QStringLiteral("order by descrizione,riga")))
        << f->tabella_righe->SQL().Text().toStdString();
    // A new sort must replace the previous clause: two "order by" in one query would not be valid.
    EXPECT_EQ(f->tabella_righe->SQL().Text().count(QStringLiteral("order by")), 1);
    QList<int> ordine;
    // Reads by position without moving through the dataset, so the check on the current row below
    // still means something.
    for (int i = 0; i < f->tabella_righe->RecordCount(); ++i)
        ordine << f->tabella_righe->value_at(i, f->tabella_righe->FieldByName(QStringLiteral("riga"))->Index()).toInt();
    EXPECT_EQ(ordine, (QList<int>{20, 40, 30, 10}));
    EXPECT_EQ(riga_di(f), 30) << "the row that was current stays current";
    EXPECT_EQ(titolo(f, 1), colori_griglia::lime());
    EXPECT_EQ(titolo(f, 0), colori_griglia::giallo());
    click_titolo(f, 0);
    // The row number is appended even when it is the clicked column; the repeated key does not
    // change the order.
    EXPECT_TRUE(f->tabella_righe->SQL().Text().trimmed().endsWith(QStringLiteral("order by riga,riga")));
    EXPECT_EQ(titolo(f, 0), colori_griglia::lime());
    EXPECT_EQ(titolo(f, 1), colori_griglia::giallo());
}

TEST_F(DbOrdinaRighe, TheColumnNamedByTheProgramParameterAndANameThatIsNoIdentifierDoNotSort)
{
    documento(7, {10, 20});
    programma(QStringLiteral("GESRDP"));
    // The parameter is in capitals while the grid's field is in small letters, so the comparison
    // must ignore case.
    m->arc->ExecSQL(
        QStringLiteral("insert into pgp (prg_codice, query_righe_campo_01) values ('GESRDP', 'DESCRIZIONE')"));
    TGESRDP* f = apri_documento(7, 10);
    // Kept to show that a refused title leaves the query exactly as it was, not merely sorted in
    // the same way.
    const QString prima = f->tabella_righe->SQL().Text();
    driver->answer_message(vcl::mrOk, QStringLiteral("campo non utilizzabile per ordinamento e selezione"));
    click_titolo(f, 1);
    EXPECT_EQ(f->tabella_righe->SQL().Text(), prima);

    vcl::TColumn* strana = f->v_griglia_righe->Columns()->Add();
    // A field name becomes part of the SQL text in "order by" and cannot be passed as a parameter,
    // so anything but a plain identifier must be refused before the query is built.
    strana->set_FieldName(QStringLiteral("riga desc; drop table rdr"));
    driver->answer_message(vcl::mrOk, QStringLiteral("campo non utilizzabile per ordinamento e selezione"));
    // The handler is called directly with the added column, with no click on a title.
    f->v_griglia_righeTitleClick(strana);
    EXPECT_EQ(f->tabella_righe->SQL().Text(), prima);
    EXPECT_EQ(righe_memorizzate(7), (QList<int>{10, 20}));
}

// Colours are checked on the painted grid, one pixel per cell, so the drawing code is tested and
// not just a stored property.
class DbDisegnoRighe : public DbRigheDocumento {
protected:
    static QColor sfondo(TGESRDP* f, int riga, int colonna)
    {
        trzdbgrid_vx* g = f->v_griglia_righe;
        // riga is the zero-based position in the grid, not the row number: with rows 10 and 20,
        // row 20 is at 1.
        const QRect r = g->visualRect(g->model()->index(riga, colonna));
        const QImage immagine = g->viewport()->grab().toImage();
        // A corner of the cell: the text stays off it.
        return immagine.pixelColor(r.left() + 2, r.top() + 2);
    }
};

TEST_F(DbDisegnoRighe, ARowFromAnotherDocumentIsMoneyGreenAndTheNewRowLimeWhileTheGridHasNoFocus)
{
    // The last list marks row 20 as coming from another document; row 10 is the plain one to
    // compare with.
    documento(7, {10, 20}, {20});
    TGESRDP* f = apri_documento(7, 10);
    EXPECT_EQ(sfondo(f, 1, 1), colori_griglia::verde_soldi);
    EXPECT_NE(sfondo(f, 0, 1), colori_griglia::verde_soldi);
    EXPECT_NE(sfondo(f, 1, 0), colori_griglia::verde_soldi) << "only the second column";

    tasto(f->v_griglia_righe, Qt::Key_Insert);
    ASSERT_EQ(f->tabella_righe->State(), dsInsert);
    // The move of the focus to the row fields completes here; the lime colour is expected only
    // while the grid is without focus.
    QApplication::processEvents();
    ASSERT_FALSE(f->v_griglia_righe->hasFocus());
    // RecNo counts from 1 and the grid's model from 0: record 3 is painted at position 2.
    const int nuova = f->tabella_righe->RecNo() - 1;
    EXPECT_EQ(sfondo(f, nuova, f->v_griglia_righe->SelectedIndex()), colori_griglia::lime());
    EXPECT_NE(sfondo(f, 1, 1), colori_griglia::verde_soldi) << "not while a row is inserted";
}

// ---------------------------------------------------------------------------
// Custom fields of the rows: the button of the rows panel

class DbCampiPersonalizzatiRighe : public DbRigheDocumento {
protected:
    void SetUp() override
    {
        DbRigheDocumento::SetUp();
        m->arc->ExecSQL(QStringLiteral("insert into cpt (progressivo, prg_codice) values (1, 'GESRDP')"));
        // One definition for the rows and one for the header, so a window that mixed the two would
        // show two fields or write to the wrong table.
        m->arc->ExecSQL(QStringLiteral("insert into cpr (progressivo, riga, tabella, tipo_tabella) values "
                                       "(1, 1, 'rdr', 'righe'), (1, 2, 'rdt', 'testata')"));
        m->arc->ExecSQL(QStringLiteral("insert into cpd (progressivo, riga, sequenza, descrizione_campo, "
                                       "intestazione_campo) values (1, 1, 1, 'documento_origine', 'Origine'), "
                                       "(1, 2, 1, 'descrizione', 'Descrizione')"));
    }
    // The button clicked, the window's first field typed and confirmed.
    void scrivi_campo(TGESRDP* f, const QString& testo)
    {
        driver->let_run(QStringLiteral("TCAMPPERS"));
        // The click below does not return until the modal window closes, so the typing is
        // scheduled first and runs inside the window's own event loop.
        QTimer::singleShot(0, f, [testo] {
            auto* w = qobject_cast<TCAMPPERS*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // One field only: the rows definition without the header's.
            ASSERT_EQ(w->campo_alfa.size(), 1u);
            w->campo_alfa[0]->setFocus();
            // Selects what the field holds, so the typed text replaces it instead of being added
            // to it.
            QTest::keyClick(w->campo_alfa[0], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->campo_alfa[0], testo);
            w->v_conferma->click();
        });
        QTest::mouseClick(f->tool_esegui_campi_personalizzati, Qt::LeftButton);
        QApplication::processEvents();
    }
    QString origine(int riga)
    {
        return valore_ditta(QStringLiteral("select documento_origine from rdr where progressivo = 7 and riga = :r"),
                            {riga});
    }
};

TEST_F(DbCampiPersonalizzatiRighe, TheRowsPanelButtonWritesTheRowsFieldsOfTheCurrentRow)
{
    documento(7, {10, 20, 30});
    TGESRDP* f = apri_documento(7, 10);
    // The middle row is chosen so that a value written to the first or last row, or to all of
    // them, would be caught by the checks on 10 and 30.
    ASSERT_TRUE(f->tabella_righe->Locate(QStringLiteral("riga"), 20));
    fuoco(f->v_descrizione_riga);
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_righe"));
    ASSERT_TRUE(f->tool_esegui_campi_personalizzati->isEnabled());
    scrivi_campo(f, QStringLiteral("ordine 5"));
    EXPECT_EQ(origine(20), QStringLiteral("ordine 5"));
    EXPECT_EQ(origine(10), QString());
    EXPECT_EQ(origine(30), QString());
    EXPECT_EQ(valore_ditta(QStringLiteral("select descrizione from rdt where progressivo = 7")),
              QStringLiteral("documento 7"))
        << "the header's fields are not the rows'";
}

// The rows definition is given another type while the header's stays, so the button must look for
// the type and not just for some definition of the program.
TEST_F(DbCampiPersonalizzatiRighe, WithoutRowsDefinitionsTheButtonSaysSo)
{
    m->arc->ExecSQL(QStringLiteral("update cpr set tipo_tabella = 'iva' where riga = 1"));
    documento(7, {10});
    TGESRDP* f = apri_documento(7, 10);
    fuoco(f->v_descrizione_riga);
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_righe"));
    // The message takes the place of the window, so let_run is not called here.
    driver->answer_message(vcl::mrOk, QStringLiteral("non sono stati definiti campi personalizzati"));
    QTest::mouseClick(f->tool_esegui_campi_personalizzati, Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace
