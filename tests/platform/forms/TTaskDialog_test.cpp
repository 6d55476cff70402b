/*
 * Checks the task dialog and the message box call, both on their own and through the hooks that
 * answer them in tests. Some tests run the dialog's real modal loop and press keys from inside it,
 * others read its widgets without showing it, and one lets DialogDriver answer. The last test puts
 * its own interceptor in the global slot and looks at the request that message_dlg() builds.
 */
#include "TTaskDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "Exception.h"
#include "MessageBox.h"

namespace {

// Runs the dialog's own modal loop and drives it from inside.
int esegui(vcl::TTaskDialog& d, std::function<void()> azione)
{
    // The zero timer waits for an event loop, so the action runs once Execute() has started its
    // own. The action must end the dialog, or Execute() does not return.
    QTimer::singleShot(0, &d, azione);
    return d.Execute();
}

void domanda(vcl::TTaskDialog& d)
{
    d.set_Text(QStringLiteral("prima\r\nseconda"));
    d.set_CommonButtons(vcl::mbYes | vcl::mbNo);
    d.set_DefaultButton(vcl::mrNo);
}

} // namespace

TEST(TaskDialog, EnterPressesTheDefaultButtonAndEscCancels)
{
    vcl::TTaskDialog d;
    domanda(d);
    EXPECT_EQ(d.shown_buttons(), (QList<int>{vcl::mrYes, vcl::mrNo}));
    // The "\r\n" of the text reaches the label as a single "\n".
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("testo"))->text(), QStringLiteral("prima\nseconda"));
    EXPECT_EQ(esegui(d,
                     [&] {
                         // The default button has the focus when the dialog opens, so Return gives
                         // mrNo although Yes comes first.
                         EXPECT_EQ(d.focusWidget(), d.findChild<QPushButton*>(QStringLiteral("no")));
                         QTest::keyClick(&d, Qt::Key_Return);
                     }),
              vcl::mrNo);
    EXPECT_EQ(esegui(d, [&] { QTest::keyClick(&d, Qt::Key_Escape); }), vcl::mrCancel);
    EXPECT_EQ(d.ModalResult(), vcl::mrCancel);
}

TEST(TaskDialog, NotCancellableIgnoresEscAndTheCloseBox)
{
    vcl::TTaskDialog d;
    d.set_AllowCancel(false);
    d.set_CommonButtons(vcl::mbOK);
    EXPECT_EQ(esegui(d,
                     [&] {
                         QTest::keyClick(&d, Qt::Key_Escape);
                         // Neither Esc nor close() may end this dialog, and cancel() answers
                         // mrNone. The click on OK below is what ends the loop.
                         d.close();
                         EXPECT_EQ(d.cancel(), vcl::mrNone);
                         EXPECT_TRUE(d.isVisible());
                         d.click_button(vcl::mrOk);
                     }),
              vcl::mrOk);
}

TEST(TaskDialog, RadioOptionsFirstPreselectedUnlessSet)
{
    vcl::TTaskDialog d;
    // -1 stands for no options at all; adding the first one selects it.
    EXPECT_EQ(d.RadioButton(), -1);
    d.add_RadioButton(QStringLiteral("uno"));
    d.add_RadioButton(QStringLiteral("due"));
    EXPECT_EQ(d.RadioButton(), 0);
    d.set_DefaultRadioButton(1);
    EXPECT_EQ(d.RadioButton(), 1);
    // The index runs from 0 to the count less one, so with two options both 2 and -1 are refused.
    EXPECT_THROW(d.set_DefaultRadioButton(2), vcl::Exception);
    EXPECT_THROW(d.set_DefaultRadioButton(-1), vcl::Exception);
    d.select_radio(0);
    EXPECT_EQ(d.RadioButton(), 0);
    EXPECT_EQ(d.RadioButtons(), (QStringList{"uno", "due"}));
}

TEST(TaskDialog, ExpandButtonRevealsTheExpandedTextAndFooterShowsWhenSet)
{
    vcl::TTaskDialog d;
    auto* esteso = d.findChild<QLabel*>(QStringLiteral("testo_esteso"));
    auto* pie = d.findChild<QWidget*>(QStringLiteral("pie"));
    auto* espandi = d.findChild<QWidget*>(QStringLiteral("espandi"));
    // The dialog is never shown here, so isVisible() would be false for all its parts. isHidden()
    // tells whether a part itself is set to be hidden.
    EXPECT_TRUE(espandi->isHidden());
    EXPECT_TRUE(pie->isHidden());
    d.set_ExpandButtonCaption(QStringLiteral("altro"));
    d.set_ExpandedText(QStringLiteral("a\rb"));
    d.set_FooterIcon(vcl::tdiError);
    d.set_FooterText(QStringLiteral("piede"));
    EXPECT_FALSE(espandi->isHidden());
    EXPECT_FALSE(pie->isHidden());
    EXPECT_TRUE(esteso->isHidden());
    d.set_Expanded(true);
    EXPECT_FALSE(esteso->isHidden());
    // A lone "\r" counts as a line break too.
    EXPECT_EQ(esteso->text(), QStringLiteral("a\nb"));
}

TEST(TaskDialog, DialogDriverAnswersIt)
{
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TTaskDialog"), [](QWidget* w) {
        auto* d = qobject_cast<vcl::TTaskDialog*>(w);
        // The dialog offers Yes and No, so a click on OK finds no button and yields mrNone.
        EXPECT_EQ(d->click_button(vcl::mrOk), vcl::mrNone); // not shown
        return d->click_button(vcl::mrYes);
    });
    vcl::TTaskDialog d;
    domanda(d);
    EXPECT_EQ(d.Execute(), vcl::mrYes);
}

TEST(MessageDlg, CaptionNamesTheKindAndTheInterceptorSeesIt)
{
    // Keeps a copy of the request and answers No, so no window opens and the fields can be checked
    // after the call.
    struct Registra : vcl::ModalInterceptor {
        vcl::MessageRequest visto;
        int message_box(const vcl::MessageRequest& r) override
        {
            visto = r;
            return vcl::mrNo;
        }
        bool modal_form(QWidget*, int&) override { return false; }
    } registra;
    vcl::ModalInterceptor* prima = vcl::modal_interceptor();
    vcl::set_modal_interceptor(&registra);
    const int r = vcl::message_dlg(QStringLiteral("sicuro?"), vcl::mtConfirmation, vcl::mbYes | vcl::mbNo, vcl::mrNo);
    // The slot holds a bare pointer to a local object, so the earlier interceptor has to be back
    // before this test returns.
    vcl::set_modal_interceptor(prima);
    EXPECT_EQ(r, vcl::mrNo);
    EXPECT_EQ(registra.visto.caption, QStringLiteral("Conferma"));
    EXPECT_EQ(registra.visto.type, vcl::mtConfirmation);
    EXPECT_EQ(registra.visto.default_button, vcl::mrNo);
    EXPECT_EQ(registra.visto.buttons, vcl::mbYes | vcl::mbNo);
}
