/*
 * Checks that a trzlabel_vx keeps the colours set on it while an application style sheet recolours
 * an ordinary label, and that once disabled it takes the style's colours for disabled edits. The
 * fixture sets the sheet, puts one label of each kind on a form and shows it. Each case then
 * compares up to three views of the same state: a grabbed pixel, the palette and the colours the
 * hook reports. The last case runs with no sheet and expects the application's own edit palette.
 */
#include "QVCONTACTUS.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "TForm.h"

namespace {

// No component is repeated among the four colours, so text taken for background, or label for
// edit, fails a check. The values must match those in kFoglio.
const QColor kStileTesto(1, 2, 3);
const QColor kStileSfondo(4, 5, 6);
const QColor kEditDisabilitatoTesto(7, 8, 9);
const QColor kEditDisabilitatoSfondo(10, 11, 12);

// A screen style that names the colours of every label and of disabled edits.
const char* kFoglio = "QLabel { color: rgb(1,2,3); background-color: rgb(4,5,6); }\n"
                      "QLineEdit:disabled { color: rgb(7,8,9); background-color: rgb(10,11,12); }\n";

QColor background_on_screen(QWidget* w)
{
    // Pending style and paint events run first, or the grab could show the earlier colours. The
    // corner pixel stays clear of the letter.
    QCoreApplication::processEvents();
    return w->grab().toImage().pixelColor(1, 1);
}

void design(vcl::TRzLabel* l, int y)
{
    l->setText("M");
    l->setGeometry(0, y, 60, 20);
    l->set_Transparent(false);
    l->set_Color(Qt::yellow);
    l->set_FontColor(Qt::blue);
}

struct UnderAScreenStyle : ::testing::Test {
    vcl::TForm form;
    trzlabel_vx* hooked = nullptr;
    vcl::TRzLabel* plain = nullptr;

    void SetUp() override
    {
        inizializza_QVCONTACTUS();
        qApp->setStyleSheet(kFoglio);
        hooked = new trzlabel_vx(&form);
        plain = new vcl::TRzLabel(&form);
        design(hooked, 0);
        design(plain, 30);
        form.resize(100, 60);
        form.Show();
        QCoreApplication::processEvents();
    }
    // The sheet belongs to the application and outlives the fixture, so it must be cleared for the
    // tests that expect none.
    void TearDown() override { qApp->setStyleSheet(QString()); }

    TEditStyleHookColor* hook() const
    {
        // Null means either no hook or a hook of another type.
        return dynamic_cast<TEditStyleHookColor*>(vcl::TStyleManager::hook_of(hooked));
    }
};

TEST_F(UnderAScreenStyle, HookedLabelKeepsItsDesignedColoursAPlainOneDoesNot)
{
    ASSERT_NE(hook(), nullptr);
    EXPECT_EQ(vcl::TStyleManager::hook_of(plain), nullptr);

    EXPECT_EQ(background_on_screen(hooked), QColor(Qt::yellow));
    EXPECT_EQ(hooked->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(hook()->brush_color(), QColor(Qt::yellow));
    EXPECT_EQ(hook()->font_color(), QColor(Qt::blue));
    // The style wins over the label without the hook.
    EXPECT_EQ(background_on_screen(plain), kStileSfondo);
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), kStileTesto);
}

TEST_F(UnderAScreenStyle, DisabledItShowsTheStylesDisabledEditColours)
{
    hooked->setEnabled(false);
    EXPECT_EQ(background_on_screen(hooked), kEditDisabilitatoSfondo);
    EXPECT_EQ(hooked->palette().color(QPalette::Disabled, QPalette::WindowText), kEditDisabilitatoTesto);
    EXPECT_EQ(hook()->brush_color(), kEditDisabilitatoSfondo);
    EXPECT_EQ(hook()->font_color(), kEditDisabilitatoTesto);

    // Enabling must bring yellow and blue back, so the disabled colours may not overwrite the
    // designed ones.
    hooked->setEnabled(true);
    EXPECT_EQ(background_on_screen(hooked), QColor(Qt::yellow));
    EXPECT_EQ(hook()->font_color(), QColor(Qt::blue));
}

TEST_F(UnderAScreenStyle, ColoursSetLaterAndANewStyleStillShowAsDesigned)
{
    hooked->set_Color(Qt::green);
    hooked->set_FontColor(Qt::red);
    QCoreApplication::processEvents();
    EXPECT_EQ(background_on_screen(hooked), QColor(Qt::green));
    EXPECT_EQ(hooked->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));

    // The designed green and red must survive the new sheet, while the disabled pair must follow
    // it: 30,31,32 and no longer 10,11,12.
    qApp->setStyleSheet("QLabel { color: white; background-color: black; }\n"
                        "QLineEdit:disabled { color: rgb(20,21,22); background-color: rgb(30,31,32); }");
    QCoreApplication::processEvents();
    EXPECT_EQ(background_on_screen(hooked), QColor(Qt::green));
    EXPECT_EQ(hooked->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
    hooked->setEnabled(false);
    EXPECT_EQ(background_on_screen(hooked), QColor(30, 31, 32));
    EXPECT_EQ(hook()->font_color(), QColor(20, 21, 22));
}

TEST(StyleHookWithoutAStyle, DisabledTakesThePlainStylesDisabledEditColours)
{
    inizializza_QVCONTACTUS();
    vcl::TForm form;
    auto* l = new trzlabel_vx(&form);
    design(l, 0);
    form.Show();
    QCoreApplication::processEvents();
    auto* hook = dynamic_cast<TEditStyleHookColor*>(vcl::TStyleManager::hook_of(l));
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(background_on_screen(l), QColor(Qt::yellow));
    l->setEnabled(false);
    // The expected colours are read at run time because they depend on the platform's style.
    const QPalette edit = QApplication::palette("QLineEdit");
    EXPECT_EQ(hook->brush_color(), edit.color(QPalette::Disabled, QPalette::Base));
    EXPECT_EQ(hook->font_color(), edit.color(QPalette::Disabled, QPalette::Text));
}

} // namespace
