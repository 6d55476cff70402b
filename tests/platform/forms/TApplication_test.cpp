#include "TApplication.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "Exception.h"
#include "TForm.h"
#include "TTaskDialog.h"

namespace {

// An edit whose key and mouse handlers do part of their work and then abort.
class AbortingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    QStringList done;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        QLineEdit::keyPressEvent(e);
        done << "key";
        vcl::Abort();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        done << "mouse";
        vcl::Abort();
    }
};

class TAbortingForm : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    QStringList done;
    void FormKeyDown(int& key, Qt::KeyboardModifiers) override
    {
        if (key != Qt::Key_F2)
            return;
        done << "form key";
        vcl::Abort();
    }
};

// The silent abort ends the handler, the loop goes on, no message appears
// (the driver would fail the test on one) and what was done stays.
TEST(ApplicationAbort, SwallowedFromEveryKindOfHandler)
{
    vx_test::DialogDriver driver;
    auto* form = vcl::create_form<TAbortingForm>(nullptr);
    form->set_KeyPreview(true);
    auto* edit = new AbortingEdit(form);
    form->Show();
    edit->setFocus();

    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_F2);

    QStringList timer_done;
    QTimer::singleShot(0, form, [&timer_done] {
        timer_done << "timer";
        vcl::Abort();
        timer_done << "after abort";
    });
    QTimer repeating;
    int ticks = 0;
    QObject::connect(&repeating, &QTimer::timeout, [&] {
        if (++ticks == 3)
            repeating.stop();
        vcl::Abort();
    });
    repeating.start(1);
    QTest::qWait(50);

    EXPECT_EQ(edit->done, (QStringList{"key", "mouse"}));
    EXPECT_EQ(form->done, QStringList{"form key"});
    EXPECT_EQ(timer_done, QStringList{"timer"});
    EXPECT_EQ(ticks, 3); // the timer kept firing after each abort
    EXPECT_TRUE(driver.messages().isEmpty());
    vcl::TForm::Free(form);
}

} // namespace

// The title names the program in its own dialogs only: were it Qt's display
// name, the window system would append it to every window's caption.
TEST(ApplicationTitle, LeavesEveryWindowCaptionAsTheProgramSetsIt)
{
    vcl::TApplication* app = vcl::Application();
    ASSERT_NE(app, nullptr);
    const QString display_name = QGuiApplication::applicationDisplayName();

    app->set_Title(QStringLiteral("Versione installata 12.01.00"));
    EXPECT_EQ(app->Title(), "Versione installata 12.01.00");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), display_name);
    vcl::TTaskDialog dialog;
    EXPECT_EQ(dialog.Caption(), "Versione installata 12.01.00");

    app->set_Title(QString());
    EXPECT_EQ(app->Title(), QCoreApplication::applicationName());
}
