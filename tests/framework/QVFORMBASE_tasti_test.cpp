// The data screens' keys: Enter as Tab, Esc, the window-size key and the
// switch that silences the map.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVFORMBASE.h"
#include "query_vx.h"
#include "schermate_di_prova.h"

namespace {

// Adds the one question these tests ask again and again: whether Enter moved the focus away from a
// field.
class DbDataScreenKeys : public vx_test::DbSchermataDati {
protected:
    // Enter in `campo`: true when the focus moved on as with Tab.
    bool invio_sposta(TANAEQU* f, QWidget* campo)
    {
        // Shown again on each call, so that a second try on the same screen starts from `campo`
        // and not from where the last one ended.
        mostra(f, campo);
        QTest::keyClick(campo, Qt::Key_Return);
        QApplication::processEvents();
        // Any other focus widget counts as a move, also none at all; a test that cares about the
        // destination has to check it itself.
        return QApplication::focusWidget() != campo;
    }
};

} // namespace

TEST_F(DbDataScreenKeys, EnterMovesOnAsTabOnlyWhenTheUserAsksIt)
{
    auto f = crea();
    EXPECT_TRUE(invio_sposta(f.get(), f->v_codice));
    EXPECT_EQ(QApplication::focusWidget(), f->v_cliente);

    // The setting is changed with the screen already open, and the same object obeys it at the
    // next key, so it is not fixed at creation.
    imposta(QStringLiteral("utn"), {QStringLiteral("return_tab")}, {QStringLiteral("no")});
    EXPECT_FALSE(invio_sposta(f.get(), f->v_codice));
    f->hide();
}

TEST_F(DbDataScreenKeys, EnterStaysInMemosGridsAndTheProgressiveNumber)
{
    auto f = crea();
    for (QWidget* campo : {static_cast<QWidget*>(f->v_note), static_cast<QWidget*>(f->v_griglia),
                           static_cast<QWidget*>(f->v_progressivo)}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        EXPECT_FALSE(invio_sposta(f.get(), campo));
    }
    // The number field is recognised by its object name: under another name the same control lets
    // Enter move on.
    f->v_progressivo->setObjectName(QStringLiteral("v_altro_numero"));
    EXPECT_TRUE(invio_sposta(f.get(), f->v_progressivo));
    // A control without a name keeps Enter too, even though v_codice moves on in the tests above.
    f->v_codice->setObjectName(QString());
    EXPECT_FALSE(invio_sposta(f.get(), f->v_codice));
    f->hide();
}

// Enter stays only when both conditions hold: the screen is TGESART and the article code is
// numeric. The second screen shows that "si" alone changes nothing elsewhere.
TEST_F(DbDataScreenKeys, TheArticleScreenKeepsEnterOnANumericCode)
{
    auto f = crea<TGESART>();
    m->codici.codice_articolo_numerico = QStringLiteral("si");
    EXPECT_FALSE(invio_sposta(f.get(), f->v_codice));
    m->codici.codice_articolo_numerico = QStringLiteral("no");
    EXPECT_TRUE(invio_sposta(f.get(), f->v_codice));
    auto altra = crea();
    m->codici.codice_articolo_numerico = QStringLiteral("si");
    EXPECT_TRUE(invio_sposta(altra.get(), altra->v_codice));
    f->hide();
    altra->hide();
}

TEST_F(DbDataScreenKeys, OneEnterIsSkippedAfterTheScreenAsksIt)
{
    auto f = crea();
    // The request is used up by a single Enter: the first one stays in the field, the second moves
    // on again.
    f->disabilita_invio();
    EXPECT_FALSE(invio_sposta(f.get(), f->v_codice));
    EXPECT_TRUE(invio_sposta(f.get(), f->v_codice));
    f->hide();
}

TEST_F(DbDataScreenKeys, EscClosesAPlainScreenButNotARecordScreen)
{
    // Ownership is released because the screen frees itself on closing; a form_ptr would delete it
    // a second time. The QPointer tells when it is gone.
    auto* semplice = crea().release();
    QPointer<TANAEQU> viva(semplice);
    mostra(semplice, semplice->v_codice);
    semplice->set_FreeOnClose(true);
    QTest::keyClick(semplice->v_codice, Qt::Key_Escape);
    EXPECT_TRUE(semplice->tasto_esc);
    // A deferred deletion waits for the event loop, so it is delivered here by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());

    // On a gesarc screen Esc still sets tasto_esc, but the window stays open.
    auto scheda = crea(QStringLiteral("gesarc"));
    mostra(scheda.get(), scheda->v_codice);
    QTest::keyClick(scheda->v_codice, Qt::Key_Escape);
    EXPECT_TRUE(scheda->isVisible());
    EXPECT_TRUE(scheda->tasto_esc);
    scheda->hide();
}

TEST_F(DbDataScreenKeys, TheWindowSizeKeyTogglesTheProgramsCustomisation)
{
    const auto premi = [](TANAEQU* f) {
        // FormKeyDown takes the key by reference and could change it, hence a variable that can be
        // checked afterwards.
        int key = Qt::Key_M;
        f->FormKeyDown(key, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(key, Qt::Key_M); // not consumed
    };
    auto documento = crea(QStringLiteral("gesdoc"));
    driver->answer_message(vcl::mrOk, QStringLiteral("massimizzazione della finestra a pieno video"));
    premi(documento.get());
    const QString sql = QStringLiteral("select dimensioni_normali from pgp where prg_codice = 'ANAEQU'");
    EXPECT_EQ(valore_arc(sql), QStringLiteral("si"));
    driver->answer_message(vcl::mrOk, QStringLiteral("finestra a dimensioni normali è stata attivata"));
    premi(documento.get());
    EXPECT_EQ(valore_arc(sql), QStringLiteral("no"));
    // The first press creates the row, and the second one changes it from si to no without adding
    // another.
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from pgp")), QStringLiteral("1"));

    // A plain screen only explains that the function is not active for it.
    auto semplice = crea();
    driver->answer_message(vcl::mrOk, QStringLiteral("la funzione di ridimensionamento della finestra non è attiva"));
    premi(semplice.get());
}

TEST_F(DbDataScreenKeys, TheWindowSizeKeyBindsAProgramCodeWithQuotes)
{
    auto documento = crea(QStringLiteral("gesdoc"));
    // A quote and a backslash would each upset a statement with the code pasted into it; the row
    // must be found under the exact code.
    for (const char* codice : {"DOC'1", "DOC\\2"}) {
        documento->programma = QString::fromLatin1(codice);
        driver->answer_message(vcl::mrOk);
        int key = Qt::Key_M;
        documento->FormKeyDown(key, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(valore_arc(QStringLiteral("select dimensioni_normali from pgp where prg_codice = :c"),
                             {documento->programma}),
                  QStringLiteral("si"));
    }
}

TEST_F(DbDataScreenKeys, TheSkipSwitchLeavesOnlyTheFieldNameKey)
{
    auto f = crea();
    mostra(f.get(), f->v_codice);
    // With the switch on, Esc neither closes the screen nor sets tasto_esc, and Enter does not
    // move.
    f->salta_keydown = true;
    QTest::keyClick(f->v_codice, Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->tasto_esc);
    QTest::keyClick(f->v_codice, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->v_codice);
    driver->answer_message(vcl::mrOk, QStringLiteral("v_codice"));
    // This combination still works and shows a message with the name of the focused field.
    QTest::keyClick(f->v_codice, Qt::Key_F2, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    f->hide();
}
