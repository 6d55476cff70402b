// The data screens' commands on other windows: the popup of the open
// programs and the custom documentation of the focused field.
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "QVFORMBASE.h"
#include "QVGESHLP.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "schermate_di_prova.h"

namespace {

// Fixture around one TANAEQU screen, f, with altre holding the further top-level forms that a test
// opens next to it. Tests fill altre through forma, run the popup command on f and read the
// resulting items back with voci. What the command does depends on which forms exist at that
// moment, so each test builds its own set.
class DbOpenPrograms : public vx_test::DbSchermataDati {
protected:
    vcl::form_ptr<TANAEQU> f;
    std::vector<std::unique_ptr<vcl::TForm>> altre;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        // Forms that an earlier test released with deleteLater are destroyed here, before the
        // screen is created. Left pending, they would still exist and upset tests that depend on
        // the number of forms.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f = crea();
    }
    void TearDown() override
    {
        // A test may end with the popup still open, so it is closed before the forms its items
        // stand for and the screen that owns it go away.
        f->popup_programmi_in_esecuzione->menu()->hide();
        altre.clear();
        f.reset();
        DbSchermataDati::TearDown();
    }
    vcl::TForm* forma(const QString& nome, const QString& titolo = QString())
    {
        // altre owns the form. The returned pointer stays valid while the vector grows, because
        // only the unique_ptr moves, and ends with pop_back or TearDown.
        altre.push_back(std::make_unique<vcl::TForm>());
        altre.back()->setObjectName(nome);
        altre.back()->set_Caption(titolo);
        return altre.back().get();
    }
    QStringList voci() const
    {
        QStringList v;
        const vcl::TMenuItem* items = f->popup_programmi_in_esecuzione->Items();
        for (int i = 0; i < items->Count(); ++i)
            v << items->Items(i)->Name() + u'=' + items->Items(i)->Caption();
        return v;
    }
};

TEST_F(DbOpenPrograms, TwoFormsGiveTheMessageOneOrThreeNothing)
{
    // The screen itself counts: this call meets one form, the next two (with MENUQV) and the last
    // three (with LOGIN). Only the call with two gives the message, hence the single message at
    // the end.
    f->elenco_programmi_aperti();
    forma(QStringLiteral("MENUQV"));
    driver->answer_message(vcl::mrOk, QStringLiteral("non ci sono programmi in esecuzione"));
    f->elenco_programmi_aperti();
    forma(QStringLiteral("LOGIN"));
    f->elenco_programmi_aperti();
    EXPECT_TRUE(voci().isEmpty());
    EXPECT_EQ(driver->messages().size(), 1);
}

TEST_F(DbOpenPrograms, ThePopupListsTheOthersButNeverTheScreenItself)
{
    forma(QStringLiteral("MENUQV"), QStringLiteral("menu"));
    forma(QStringLiteral("LOGIN"), QStringLiteral("accesso"));
    forma(QStringLiteral("GESCLI"), QStringLiteral("Clienti"));
    // The same name as the screen's own in another case must be left out too. With MENUQV and
    // LOGIN also skipped, two of the five forms remain.
    forma(QStringLiteral("anaequ"), QStringLiteral("un'altra copia"));
    forma(QStringLiteral("GESART"), QStringLiteral("Articoli"));
    mostra(f.get(), f->v_codice);
    QTest::keyClick(f->v_codice, Qt::Key_Backslash, Qt::AltModifier);
    // The application keeps no order among its windows: the items are
    // numbered in the order met, each with its form's caption.
    QStringList v = voci();
    ASSERT_EQ(v.size(), 2);
    EXPECT_TRUE(v[0].startsWith(QStringLiteral("programma_in_esecuzione_00=")));
    EXPECT_TRUE(v[1].startsWith(QStringLiteral("programma_in_esecuzione_01=")));
    // Everything after the first equals sign is the caption, so
    // "programma_in_esecuzione_00=Articoli" gives "Articoli". Sorting makes the comparison
    // independent of the order in which the windows were met.
    QStringList titoli{v[0].section(u'=', 1), v[1].section(u'=', 1)};
    titoli.sort();
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Articoli"), QStringLiteral("Clienti")}));
    EXPECT_TRUE(f->popup_programmi_in_esecuzione->menu()->isVisible());
    EXPECT_EQ(f->programmi_in_esecuzione[1], f->popup_programmi_in_esecuzione->Items()->Items(1));

    // A second popup replaces the items of the first.
    f->elenco_programmi_aperti();
    EXPECT_EQ(voci().size(), 2);
    f->hide();
}

TEST_F(DbOpenPrograms, AFormClosedBeforeItsItemIsClickedIsNotInMemory)
{
    forma(QStringLiteral("MENUQV"));
    forma(QStringLiteral("LOGIN"));
    vcl::TForm* clienti = forma(QStringLiteral("GESCLI"), QStringLiteral("Clienti"));
    forma(QStringLiteral("GESART"), QStringLiteral("Articoli"));
    f->elenco_programmi_aperti();
    ASSERT_EQ(voci().size(), 2);

    vcl::TMenuItem* voci_popup = f->popup_programmi_in_esecuzione->Items();
    vcl::TMenuItem* articoli = voci_popup->Find(QStringLiteral("Articoli"));
    vcl::TMenuItem* voce_clienti = voci_popup->Find(QStringLiteral("Clienti"));
    ASSERT_TRUE(articoli && voce_clienti);
    // pop_back frees the form created last, so GESART has to stay the final forma call above. Its
    // menu item survives and is clicked without a form behind it.
    altre.pop_back(); // the articles' screen is freed meanwhile
    driver->answer_message(vcl::mrOk, QStringLiteral("programma non in memoria"));
    articoli->Click();

    voce_clienti->Click();
    EXPECT_TRUE(clienti->isVisible());
    clienti->hide();
}

TEST_F(DbOpenPrograms, CtrlF4OpensTheFieldsHelpOnlyForASupervisorWithTheHelpOn)
{
    mostra(f.get(), f->v_codice);
    m->comportamento.help_personalizzato_attivo = QStringLiteral("si");
    driver->handle_form(QStringLiteral("TGESHLP"), [](QWidget* w) {
        EXPECT_EQ(static_cast<TGESHLP*>(w)->codice.toList(),
                  (QVariantList{QStringLiteral("ANAEQU"), QStringLiteral("v_codice")}));
        return int(vcl::mrOk);
    });
    QTest::keyClick(f->v_codice, Qt::Key_F4, Qt::ControlModifier);

    // Each of the next two presses breaks one condition only: first the supervisor flag, then,
    // with that flag restored, the help setting.
    m->sessione.utente_supervisore = false;
    QTest::keyClick(f->v_codice, Qt::Key_F4, Qt::ControlModifier);
    m->sessione.utente_supervisore = true;
    m->comportamento.help_personalizzato_attivo = QStringLiteral("no");
    QTest::keyClick(f->v_codice, Qt::Key_F4, Qt::ControlModifier);
    f->hide();
}

} // namespace
