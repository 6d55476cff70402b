/*
 * Drives the dialog for a new password from inside its modal loop. Each test creates the form,
 * then mostra queues the test's action and a check that the dialog has closed, and shows it. The
 * results are read from the form afterwards: valore_passato holds the accepted password and
 * premuto_escape tells whether the dialog was left without one. Messages are answered by the
 * DialogDriver, which also keeps them for counting.
 */
#include "QVPASSWORD.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "FormKit.h"
#include "raizeedit_vx.h"

namespace {

// Shows the dialog modally and drives it from inside; a dialog the action
// left open fails the test and is closed.
void mostra(vx_test::DialogDriver& driver, TPASSWORD* f, std::function<void()> azione)
{
    driver.let_run(QStringLiteral("TPASSWORD"));
    // Both timers are queued before ShowModal blocks, the action ahead of the check, so the check
    // sees the state the action left. Passing f as context drops the timers if the form is
    // destroyed first.
    QTimer::singleShot(0, f, azione);
    QTimer::singleShot(0, f, [f] {
        if (f->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            f->Close();
        }
    });
    f->ShowModal();
}

void digita(TPASSWORD* f, const QString& password, const QString& controllo)
{
    f->v_password->setText(password);
    f->v_controllo_password->setText(controllo);
}

} // namespace

TEST(NuovaPassword, CortaEUgualeAvvisaEPassa)
{
    vx_test::DialogDriver driver;
    auto f = vcl::create_scoped_form<TPASSWORD>(nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("Assegnazione nuova password"));
    mostra(driver, f.get(), [&] {
        // The answer is prepared before the click, since the message opens while the click is
        // handled. Three characters are under eight, yet mrOk lets the password through.
        driver.answer_message(vcl::mrOk,
                              QStringLiteral("ricordiamo che per la legge sulla privacy la lunghezza\r"
                                             "della password deve essere di almeno otto caratteri"));
        digita(f.get(), QStringLiteral("abc"), QStringLiteral("abc"));
        f->v_conferma->click();
    });
    EXPECT_EQ(driver.messages().size(), 1);
    EXPECT_EQ(f->valore_passato, QVariant(QStringLiteral("abc")));
    EXPECT_FALSE(f->premuto_escape);
}

TEST(NuovaPassword, DiverseSoloPasswordErrata)
{
    vx_test::DialogDriver driver;
    auto f = vcl::create_scoped_form<TPASSWORD>(nullptr);
    mostra(driver, f.get(), [&] {
        driver.answer_message(vcl::mrOk, QStringLiteral("password errata"));
        // The two entries differ just in the case of the last letter, so the comparison must be
        // case-sensitive. Ten characters keep the length notice out, leaving a single message.
        digita(f.get(), QStringLiteral("abcdefghij"), QStringLiteral("abcdefghiJ"));
        // Focus starts on the second field, so finding it on the first one afterwards proves that
        // the error moved it.
        f->v_controllo_password->setFocus();
        f->v_conferma->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->focusWidget(), static_cast<QWidget*>(f->v_password));
        // The flag is already true while the dialog is open, and a refused confirmation must not
        // clear it.
        EXPECT_TRUE(f->premuto_escape);
        f->v_annulla->click();
    });
    EXPECT_EQ(driver.messages(), QStringList{QStringLiteral("password errata")});
    EXPECT_TRUE(f->premuto_escape);
    EXPECT_EQ(f->valore_passato, QVariant(QString()));
}

TEST(NuovaPassword, InvioPassaAlCampoSuccessivo)
{
    vx_test::DialogDriver driver; // Enter confirms nothing: no message
    auto f = vcl::create_scoped_form<TPASSWORD>(nullptr);
    mostra(driver, f.get(), [&] {
        f->v_password->setFocus();
        QTest::keyClick(f->v_password, Qt::Key_Return);
        EXPECT_EQ(f->focusWidget(), static_cast<QWidget*>(f->v_controllo_password));
        // The keypad Enter is a different key code from Return, so each is tried on one step of
        // the way to the confirm button.
        QTest::keyClick(f->v_controllo_password, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(f->focusWidget(), f->v_conferma);
        EXPECT_TRUE(f->isVisible());
        f->v_annulla->click();
    });
    EXPECT_TRUE(f->premuto_escape);
}
