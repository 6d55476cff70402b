/*
 * Checks how buttons end a modal form and how Enter reaches the default button. In the modal tests
 * the driver is first told to let the form "conferma" run, and the click is queued on a timer
 * before ShowModal, because that call returns only when the form has closed.
 */
#include "TRzButton.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "TForm.h"
#include "TRzBitBtn.h"

using namespace vcl;

namespace {

TEST(ButtonModalResult, ClickClosesTheModalFormWithTheButtonsResult)
{
    // Each result gets its own driver and form. The count of one click shows that OnClick runs as
    // well as the closing.
    for (int result : {int(mrOk), int(mrCancel), int(mrYes)}) {
        vx_test::DialogDriver driver;
        driver.let_run("conferma");
        auto* form = create_form<TForm>(nullptr);
        form->setObjectName("conferma");
        auto* button = new TRzBitBtn(form);
        button->set_ModalResult(result);
        int clicks = 0;
        button->OnClick = [&](QObject* sender) {
            EXPECT_EQ(sender, button);
            ++clicks;
        };
        QTimer::singleShot(10, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        EXPECT_EQ(form->ShowModal(), result);
        EXPECT_EQ(clicks, 1);
        TForm::Free(form);
    }
}

TEST(ButtonModalResult, ButtonWithoutResultLeavesTheFormOpen)
{
    vx_test::DialogDriver driver;
    driver.let_run("conferma");
    auto* form = create_form<TForm>(nullptr);
    form->setObjectName("conferma");
    auto* button = new TRzButton(form);
    bool open_after_click = false;
    QTimer::singleShot(10, button, [&] {
        button->Click();
        // Read between the click and Close, inside the modal loop; after ShowModal returns the
        // form is closed in either case and the check would prove nothing.
        open_after_click = form->isVisible();
        form->Close();
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(open_after_click);
    TForm::Free(form);
}

TEST(ButtonDefault, EnterPressesTheDefaultButton)
{
    TForm form;
    auto* other = new TRzButton(&form);
    auto* ok = new TRzButton(&form);
    ok->set_Default(true);
    int clicks = 0;
    ok->OnClick = [&](QObject*) { ++clicks; };
    form.show();
    // The key goes to the form, not to a button. `other` was created first, so it is the Default
    // setting that picks `ok`, not the order of creation.
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(other->Default());
    EXPECT_TRUE(ok->property("Default").toBool());
}

} // namespace
