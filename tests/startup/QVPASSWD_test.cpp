/*
 * Tests the credentials dialog TPASSWD without a server. esegui queues an action on the event loop
 * and then runs the dialog modally, so the action works on a window already shown. The form
 * outlives ShowModal: the tests read its fields afterwards and free it themselves. The local
 * administrator's password reaches the dialog through an environment variable.
 */
#include "QVPASSWD.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"

namespace {

// Runs the dialog's own modal loop and drives it from inside.
int esegui(TPASSWD* f, std::function<void()> azione)
{
    QTimer::singleShot(0, f, azione);
    return f->ShowModal();
}

} // namespace

TEST(Passwd, ValoriObbligatoriEFuocoSullUtente)
{
    qunsetenv("VX_PASSWORD_AMMINISTRATORE_LOCALE");
    vx_test::DialogDriver driver;
    driver.let_run(QStringLiteral("TPASSWD"));
    // One answer is enough: the first click finds the password empty and brings up the message,
    // the second finds both fields filled and closes the dialog.
    driver.answer_message(vcl::mrOk, QStringLiteral("valori obbligatori"));
    auto* f = vcl::create_form<TPASSWD>(nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("Accesso database"));
    esegui(f, [f] {
        f->v_utente->setText(QStringLiteral("mario"));
        f->v_password->setFocus();
        f->v_conferma->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->focusWidget(), f->v_utente);
        f->v_password->setText(QStringLiteral("segreta"));
        f->v_conferma->click();
    });
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->v_password->text(), QStringLiteral("segreta"));
    vcl::TForm::Free(f);
}

TEST(Passwd, CtrlF12AssegnaLAmministratoreLocaleEChiude)
{
    qputenv("VX_PASSWORD_AMMINISTRATORE_LOCALE", "dalla_impostazione");
    auto* f = vcl::create_form<TPASSWD>(nullptr);
    esegui(f, [f] { QTest::keyClick(f->v_utente, Qt::Key_F12, Qt::ControlModifier); });
    EXPECT_EQ(f->v_utente->text(), QStringLiteral("root"));
    EXPECT_EQ(f->v_password->text(), QStringLiteral("dalla_impostazione"));
    EXPECT_FALSE(f->isVisible());
    vcl::TForm::Free(f);
    qunsetenv("VX_PASSWORD_AMMINISTRATORE_LOCALE");
}

TEST(Passwd, F12ConAltriTastiNonFaNulla)
{
    auto* f = vcl::create_form<TPASSWD>(nullptr);
    f->Show();
    // The shortcut needs Ctrl and nothing else: with Shift added, or with no modifier, the fields
    // stay empty and the dialog open.
    QTest::keyClick(f->v_utente, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(f->v_utente, Qt::Key_F12);
    EXPECT_TRUE(f->v_utente->text().isEmpty());
    EXPECT_TRUE(f->isVisible());
    vcl::TForm::Free(f);
}
