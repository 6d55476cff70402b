// The notes editor and the custom field help, as their users meet them.
#include "QVNOTE.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "QVGESHLP.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "modifica_testo_note.h"
#include "raizeedit_vx.h"
#include "schermate_di_prova.h"

namespace {

// Runs the notes editor without a database. The tests set the form's fields first, work in it
// while it is modal, and read `note` after it has closed.
class NotesEditor : public ::testing::Test {
protected:
    vx_test::ModuloDiProva prova;
    vx_test::DialogDriver driver;

    // The caller owns the form, so its `note` can still be read after the modal run. The start
    // text counts 18 characters: 8 + 2 for the CR LF + 8.
    vcl::form_ptr<TNOTE> editor(quint16 altezza, bool solo_lettura = false)
    {
        auto n = vcl::create_scoped_form<TNOTE>(nullptr);
        n->note = QStringLiteral("riga uno\r\nriga due");
        n->font = 12;
        n->altezza = altezza;
        n->solo_lettura = solo_lettura;
        return n;
    }
    void esegui(TNOTE* n, const std::function<void()>& azione) { vx_test::esegui_modale(driver, n, azione); }
};

TEST_F(NotesEditor, HeightZeroMaximisesAndNineThousandNineHundredNinetyNineKeepsTheDesign)
{
    // Three meanings of altezza: 0 maximises, 9999 leaves the designed height of 500, and another
    // value such as 300 becomes the height itself.
    auto massima = editor(0);
    esegui(massima.get(), [&] {
        EXPECT_TRUE(massima->isMaximized());
        massima->Close();
    });
    auto progettata = editor(9999);
    esegui(progettata.get(), [&] {
        EXPECT_FALSE(progettata->isMaximized());
        EXPECT_EQ(progettata->height(), 500);
        progettata->Close();
    });
    auto bassa = editor(300);
    esegui(bassa.get(), [&] {
        EXPECT_EQ(bassa->height(), 300);
        // The caption counts the line break as two characters, so two lines of eight give 18.
        EXPECT_EQ(bassa->Caption(), QStringLiteral("NOTE  Gestione testi  (18 caratteri)"));
        EXPECT_EQ(bassa->v_font->Text(), QStringLiteral("12"));
        EXPECT_EQ(bassa->v_note->font().pointSize(), 12);
        bassa->Close();
    });
}

TEST_F(NotesEditor, AReadOnlyViewerHasNoButtonsKeepsItsTextAndClosesOnEsc)
{
    auto n = editor(9999, true);
    esegui(n.get(), [&] {
        EXPECT_FALSE(n->pannello_bottoni->isVisible());
        EXPECT_FALSE(n->v_conferma->isVisible());
        EXPECT_FALSE(n->v_font->isVisible());
        // The keys go straight to the memo, so the unchanged text shows that the memo itself
        // refuses typing and deleting, not just that the buttons are hidden.
        QTest::keyClicks(n->v_note, QStringLiteral("xyz"));
        QTest::keyClick(n->v_note, Qt::Key_Delete);
        EXPECT_EQ(n->v_note->Text(), QStringLiteral("riga uno\r\nriga due"));
        QTest::keyClick(n->v_note, Qt::Key_Escape);
    });
    EXPECT_EQ(n->note, QStringLiteral("riga uno\r\nriga due"));
}

TEST_F(NotesEditor, ConfermaGivesTheTextBackEsciAndEscDoNot)
{
    auto n = editor(9999);
    esegui(n.get(), [&] {
        // Ctrl+End puts the cursor after the last character, so the typed mark is appended and the
        // live count in the caption goes from 18 to 19.
        QTest::keyClick(n->v_note, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(n->v_note, QStringLiteral("!"));
        EXPECT_EQ(n->Caption(), QStringLiteral("NOTE  Gestione testi  (19 caratteri)"));
        QTest::keyClick(n->v_note, Qt::Key_Escape);
    });
    EXPECT_EQ(n->note, QStringLiteral("riga uno\r\nriga due"));

    // A new form for each way out, because the previous one has already run and closed. Esci must
    // drop the replaced text just as Esc drops the typed one.
    auto e = editor(9999);
    esegui(e.get(), [&] {
        e->v_note->set_Text(QStringLiteral("nuovo"));
        QTest::mouseClick(e->v_esci, Qt::LeftButton);
    });
    EXPECT_EQ(e->note, QStringLiteral("riga uno\r\nriga due"));

    auto c = editor(9999);
    esegui(c.get(), [&] {
        c->v_note->set_Text(QStringLiteral("nuovo"));
        c->v_font->setCurrentIndex(4);
        // In Qt a combo box emits activated for a choice by the user, not for setCurrentIndex, so
        // the signal is sent by hand to make the editor apply the size. Index 4 is 14 points.
        emit c->v_font->activated(4);
        EXPECT_EQ(c->v_note->font().pointSize(), 14);
        QTest::mouseClick(c->v_conferma, Qt::LeftButton);
    });
    EXPECT_EQ(c->note, QStringLiteral("nuovo"));
}

TEST_F(NotesEditor, TheLongTextRoutineWritesTheTextOnlyWhenEditable)
{
    QString testo = QStringLiteral("prima");
    // The handler must be in place before modifica_testo_note is called, since the form opens
    // inside that call. It plays the user: it changes `note` and answers mrOk.
    driver.handle_form(QStringLiteral("TNOTE"), [](QWidget* w) {
        auto* n = static_cast<TNOTE*>(w);
        EXPECT_FALSE(n->v_note->ReadOnly());
        // The last argument of the call, 18, arrives as the editor's font size, and the editable
        // flag as a memo that is not read-only.
        EXPECT_EQ(n->font, 18);
        n->note = QStringLiteral("dopo");
        return int(vcl::mrOk);
    });
    modifica_testo_note(testo, QString(), nullptr, true, 18);
    EXPECT_EQ(testo, QStringLiteral("dopo"));

    // The same mrOk answer as above, yet "altro" must not reach testo: the editable flag decides
    // whether the text is written back, not the answer alone.
    driver.handle_form(QStringLiteral("TNOTE"), [](QWidget* w) {
        auto* n = static_cast<TNOTE*>(w);
        EXPECT_TRUE(n->v_note->ReadOnly());
        n->note = QStringLiteral("altro");
        return int(vcl::mrOk);
    });
    modifica_testo_note(testo, QString(), nullptr, false, 10);
    EXPECT_EQ(testo, QStringLiteral("dopo"));
}

class DbNotesEditor : public vx_test::DbSchermataDati {};

TEST_F(DbNotesEditor, ACodedTextChosenTwiceIsAppendedTwiceAfterCrLf)
{
    esegui_ditta(QStringLiteral("insert into tcd (codice, note) values ('SAL', 'cordiali saluti')"));
    // Starts once from no text and once from a filled one, because the separator differs: the
    // first append to an empty note gets no line break in front.
    for (const QString& iniziale : {QString(), QStringLiteral("gentile cliente")}) {
        auto n = vcl::create_scoped_form<TNOTE>(nullptr);
        n->note = iniziale;
        n->altezza = 9999;
        vx_test::esegui_modale(*driver, n.get(), [&] {
            for (int volta = 0; volta < 2; ++volta) {
                // The answer is set before each click, because the lookup is asked for while the
                // click is being handled.
                rispondi_lookup(QStringLiteral("SAL"));
                QTest::mouseClick(n->v_tcd, Qt::LeftButton);
            }
            QTest::mouseClick(n->v_conferma, Qt::LeftButton);
        });
        // From "gentile cliente" both appended texts are preceded by CR LF; from an empty note
        // just the second one is.
        const QString atteso = iniziale.isEmpty() ? QStringLiteral("cordiali saluti\r\ncordiali saluti")
                                                  : iniziale + QStringLiteral("\r\ncordiali saluti\r\ncordiali saluti");
        EXPECT_EQ(n->note, atteso);
        // The lookup has to run on the company connection, the one where the coded text was
        // inserted, and under the name TCD.
        EXPECT_EQ(lookup.connessione, m->arcdit);
        EXPECT_EQ(lookup.nome, QStringLiteral("TCD"));
    }
    // Nothing chosen: the text stays.
    auto n = vcl::create_scoped_form<TNOTE>(nullptr);
    n->note = QStringLiteral("x");
    vx_test::esegui_modale(*driver, n.get(), [&] {
        // An invalid variant stands for a lookup closed without a choice. Confirming afterwards
        // must give back "x" with no line break added.
        rispondi_lookup(QVariant());
        QTest::mouseClick(n->v_tcd, Qt::LeftButton);
        QTest::mouseClick(n->v_conferma, Qt::LeftButton);
    });
    EXPECT_EQ(n->note, QStringLiteral("x"));
}

// Exercises the custom help text of one field, stored in table hlp under program code and field
// name. The help form is opened through apri, while testo and documenta read and write the table
// directly, so the stored row is checked apart from what the form shows.
class DbFieldHelp : public vx_test::DbSchermataDati {
protected:
    // Opens the help of `campo` of GESART; `azione` works in it.
    void apri(const QString& campo, const std::function<void(TGESHLP*)>& azione, const QString& messaggio = QString())
    {
        auto h = vcl::create_scoped_form<TGESHLP>(nullptr);
        // The key is a list in the order program, field, matching prg_codice and nome_campo in the
        // queries below.
        h->codice = QVariantList{QStringLiteral("GESART"), campo};
        // `messaggio` is the message expected along with the form; calls that leave it out expect
        // none.
        vx_test::esegui_modale(
            *driver, h.get(), [&] { azione(h.get()); }, messaggio);
    }
    QString testo(const QString& campo)
    {
        return valore_arc(QStringLiteral("select descrizione from hlp where prg_codice = 'GESART' and nome_campo = :c"),
                          {campo});
    }
    // Replaces the whole text and presses the confirm button, so it needs a user for whom that
    // button is shown.
    void conferma(TGESHLP* h, const QString& nuovo)
    {
        h->v_descrizione->set_Text(nuovo);
        QTest::mouseClick(h->v_conferma, Qt::LeftButton);
    }
    void documenta(const QString& campo, const QString& descrizione)
    {
        esegui_arc(QStringLiteral("insert into hlp (prg_codice, nome_campo, descrizione) values ('GESART', :c, :d)"),
                   {campo, descrizione});
    }
};

TEST_F(DbFieldHelp, ANonSupervisorIsWarnedAndReadsInALowWindow)
{
    // Set before the form is opened: it decides whether the confirm button is shown and whether a
    // missing text brings the warning.
    m->sessione.utente_supervisore = false;
    // The screens' zoom: 120 %.
    imposta(QStringLiteral("utn"), {QStringLiteral("risoluzione_video")}, {QStringLiteral("120%")});
    apri(
        QStringLiteral("v_codice"),
        [](TGESHLP* h) {
            EXPECT_FALSE(h->v_conferma->isVisible());
            // 198 is the low window's height with the zoom of 120 % set above.
            EXPECT_EQ(h->height(), 198);
            EXPECT_FALSE(h->v_descrizione->isEnabled());
            EXPECT_TRUE(h->v_descrizione->Text().isEmpty());
            // Esc is sent to the form because the memo is disabled, and a disabled widget does not
            // take key events.
            QTest::keyClick(h, Qt::Key_Escape);
        },
        QStringLiteral("non esiste documentazione personalizzata per questo campo"));

    // With a text in the table the same user gets it without the warning, so this call to apri
    // passes no message.
    documenta(QStringLiteral("v_codice"), QStringLiteral("il codice"));
    apri(QStringLiteral("v_codice"), [](TGESHLP* h) {
        EXPECT_EQ(h->v_descrizione->Text(), QStringLiteral("il codice"));
        QTest::keyClick(h, Qt::Key_Escape);
    });
}

TEST_F(DbFieldHelp, ASupervisorInsertsTheFirstTextThenUpdatesIt)
{
    // The session is left at its start values, which count as a supervisor here: the confirm
    // button shows and the missing text brings no warning.
    apri(QStringLiteral("v_codice"), [this](TGESHLP* h) {
        EXPECT_TRUE(h->v_conferma->isVisible());
        EXPECT_TRUE(h->v_descrizione->Text().isEmpty());
        conferma(h, QStringLiteral("prima stesura"));
    });
    EXPECT_EQ(testo(QStringLiteral("v_codice")), QStringLiteral("prima stesura"));

    apri(QStringLiteral("v_codice"), [this](TGESHLP* h) {
        EXPECT_EQ(h->v_descrizione->Text(), QStringLiteral("prima stesura"));
        // Once a text exists the form opens with the focus on the confirm button.
        EXPECT_EQ(h->focusWidget(), h->v_conferma);
        conferma(h, QStringLiteral("seconda stesura"));
    });
    EXPECT_EQ(testo(QStringLiteral("v_codice")), QStringLiteral("seconda stesura"));
    // One row after two confirmations shows that the second one updated the first row and did not
    // insert another.
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from hlp")), QStringLiteral("1"));
}

TEST_F(DbFieldHelp, AnEmptiedTextWritesNothingAndEscClosesWithoutWriting)
{
    documenta(QStringLiteral("v_codice"), QStringLiteral("il codice"));
    // Confirming an emptied text neither blanks nor deletes the stored row.
    apri(QStringLiteral("v_codice"), [this](TGESHLP* h) { conferma(h, QString()); });
    EXPECT_EQ(testo(QStringLiteral("v_codice")), QStringLiteral("il codice"));

    // v_altro has no row yet, so this covers the insert side: the count stays at the one row of
    // v_codice.
    apri(QStringLiteral("v_altro"), [this](TGESHLP* h) { conferma(h, QString()); });
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from hlp")), QStringLiteral("1"));

    apri(QStringLiteral("v_codice"), [](TGESHLP* h) {
        h->v_descrizione->set_Text(QStringLiteral("cambiato"));
        QTest::keyClick(h->v_descrizione, Qt::Key_Escape);
    });
    EXPECT_EQ(testo(QStringLiteral("v_codice")), QStringLiteral("il codice"));
}

} // namespace
