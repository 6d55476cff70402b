/*
 * Runs the message service through its own TMESSAGGIO form in a real modal loop and checks the
 * answer, the look of each message kind and the computed size. A test first queues an action on a
 * zero timer, then calls mostra_messaggio, which blocks while the action inspects the form and
 * closes it. The fixture builds new session values for each test and drops the form's registration
 * at the end, so nothing carries over. The cases are tables, and each row traces its kind through
 * SCOPED_TRACE.
 */
#include "QVMESSAGGIO.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModuloDiProva.h"
#include "mostra_messaggio.h"

namespace {

const QString kModerna = QStringLiteral("Windows 8 o superiore");

// The message service with its own form, in a session of the start values.
class Messaggi : public ::testing::Test {
protected:
    // Built with the fixture object, so it exists before SetUp writes to ARC, and it is destroyed
    // after TearDown has run.
    std::unique_ptr<vx_test::ModuloDiProva> prova = std::make_unique<vx_test::ModuloDiProva>();
    void SetUp() override
    {
        inizializza_QVMESSAGGIO();
        // At 100 % the heights are the unscaled ones; OwnFormLinesAndSize sets its own zoom for
        // each case.
        ARC->aspetto.percentuale_zoom = 100;
    }
    void TearDown() override { registra_messaggio_proprio(nullptr); }
    static void moderna() { ARC->programma.versione_windows = kModerna; }
};

// The own form in its real modal loop: `azione` runs on it once it shows.
void sulla_form_propria(vx_test::DialogDriver& driver, std::function<void(TMESSAGGIO*)> azione)
{
    driver.let_run(QStringLiteral("TMESSAGGIO"));
    // The zero timer fires once an event loop runs, here the modal loop of mostra_messaggio, so
    // this must be called before the message is shown. The action is copied into the timer because
    // this function returns before it runs.
    QTimer::singleShot(0, [azione] {
        auto* f = qobject_cast<TMESSAGGIO*>(QApplication::activeModalWidget());
        // A missing form is recorded as a failure and the action is skipped, so the action is not
        // handed a null pointer.
        EXPECT_NE(f, nullptr) << "the own form is not showing";
        if (f)
            azione(f);
    });
}

QString immagine_visibile(TMESSAGGIO* f)
{
    QStringList visibili;
    // isHidden reads the label's own flag and does not depend on the parent being on screen. Two
    // visible images would come out joined by a comma and fail the comparison.
    for (QLabel* l : {f->immagine_errore, f->immagine_warning, f->immagine_info, f->immagine_question})
        if (!l->isHidden())
            visibili << l->objectName();
    return visibili.join(u',');
}

} // namespace

TEST_F(Messaggi, OwnFormAnswersWithItsLeftButton)
{
    moderna();
    struct Caso {
        int tipo;
        bool sinistro; // press the left button, else the right one or the close box
        int atteso;
    };
    const Caso casi[] = {{100, true, 1}, {100, false, 0}, {0, true, 1},
                         {300, true, 1}, {300, false, 0}, {301, false, 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " left " << c.sinistro);
        vx_test::DialogDriver driver;
        // A QPointer turns null when its object is destroyed, which is how the check after the
        // call sees that the form is gone.
        QPointer<TMESSAGGIO> form;
        sulla_form_propria(driver, [&](TMESSAGGIO* f) {
            form = f;
            // Kind 100 has no right button, so its negative answer comes from closing the window;
            // kinds 300 and 301 click the right one. Both ways must give 0.
            if (c.sinistro)
                f->v_conferma->click();
            else if (!f->v_annulla->isHidden())
                f->v_annulla->click();
            else
                f->close();
        });
        EXPECT_EQ(mostra_messaggio(c.tipo, QStringLiteral("testo"), true), c.atteso);
        EXPECT_TRUE(form.isNull()) << "the form is freed";
    }
}

TEST_F(Messaggi, OwnFormLookOfEachKind)
{
    struct Caso {
        int tipo;
        QString titolo, conferma, annulla; // annulla empty: hidden
        QString immagine;
        QString fuoco;
    };
    const Caso casi[] = {
        {0, "MESSAGGIO   ERRORE", "Prosegui", "", "immagine_errore", ""},
        {1, "MESSAGGIO   ERRORE", "Prosegui", "", "immagine_errore", ""},
        {100, "MESSAGGIO   CONFERMA", "Prosegui", "", "immagine_info", ""},
        {200, "MESSAGGIO   AVVISO", "Prosegui", "", "immagine_warning", ""},
        {201, "MESSAGGIO   AVVISO", "Prosegui", "", "immagine_warning", ""},
        {300, "MESSAGGIO   RICHIESTA", "Si", "No", "immagine_question", "v_conferma"},
        {303, "MESSAGGIO   RICHIESTA", "Si", "No", "immagine_question", "v_conferma"},
        {301, "MESSAGGIO   RICHIESTA", "Si", "No", "immagine_question", "v_annulla"},
        {304, "MESSAGGIO   RICHIESTA", "Si", "No", "immagine_question", "v_annulla"},
    };
    ARC->programma.versione_windows = kModerna;
    // The call below leaves out the third argument that the other tests pass as true; with touch
    // mode on, the own form shows all the same.
    ARC->aspetto.modalita_touch = true;
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo);
        vx_test::DialogDriver driver;
        sulla_form_propria(driver, [&](TMESSAGGIO* f) {
            EXPECT_EQ(f->tipo, c.tipo);
            EXPECT_EQ(f->Caption(), c.titolo);
            EXPECT_EQ(f->v_conferma->text(), c.conferma);
            EXPECT_EQ(f->v_annulla->isHidden(), c.annulla.isEmpty());
            if (!c.annulla.isEmpty()) {
                EXPECT_EQ(f->v_annulla->text(), c.annulla);
            }
            EXPECT_EQ(immagine_visibile(f), c.immagine);
            // Focus is checked for the two-button kinds: 300 and 303 start on the left button, 301
            // and 304 on the right one.
            if (!c.fuoco.isEmpty()) {
                EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), c.fuoco);
            }
            f->close();
        });
        mostra_messaggio(c.tipo, QStringLiteral("testo"));
    }
}

TEST_F(Messaggi, OwnFormLinesAndSize)
{
    struct Caso {
        int tipo;
        QString testo;
        int zoom;
        QStringList righe;
        int larghezza, altezza;
    };
    // 40 characters at 14 pixels give the 560 of the 150 % case. The 33 characters of the longest
    // line in the wider 100 % cases give 462, while ten characters would need 140 and get 450.
    const QString lunga(40, u'x');
    const Caso casi[] = {
        // a leading empty line: two lines, trunc(2 x 30) + 125
        {100, "0123456789", 100, {"", "0123456789"}, 450, 185},
        {100, "0123456789", 0, {"", "0123456789"}, 450, 185}, // before the root form sets the scale
        // trunc(4 x 30 x 1.5) + trunc(125 x 1.5); 14 pixels a character, not scaled
        {200, "uno\r" + lunga + "\rtre", 150, {"", "uno", lunga, "tre"}, 560, 367},
        {2, "prezzo", 100, {"", "il valore utilizzato per il campo", "[prezzo]", "non è consentito"}, 462, 245},
        // each "\r\n" is one break
        {301, "A1", 100, {"", "conferma cancellazione del codice", "", "A1"}, 462, 245},
        {301, "", 100, {"", "conferma cancellazione del codice"}, 462, 185},
    };
    moderna();
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " zoom " << c.zoom);
        ARC->aspetto.percentuale_zoom = c.zoom;
        vx_test::DialogDriver driver;
        sulla_form_propria(driver, [&](TMESSAGGIO* f) {
            QStringList righe = f->v_descrizione->toPlainText().split(u'\n');
            // A text that ends in a line break splits into one extra empty piece. One such piece
            // is dropped, but a lone empty line is kept.
            if (righe.size() > 1 && righe.last().isEmpty())
                righe.removeLast();
            EXPECT_EQ(righe, c.righe);
            EXPECT_EQ(f->width(), c.larghezza);
            EXPECT_EQ(f->height(), c.altezza);
            f->close();
        });
        mostra_messaggio(c.tipo, c.testo, true);
    }
}
