#include "FormScaling.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QHeaderView>
#include <gtest/gtest.h>

#include "TForm.h"

namespace {

QWidget* child(QWidget* parent, QWidget* w, const QRect& g)
{
    w->setParent(parent);
    w->setGeometry(g);
    return w;
}

TEST(FormScaling, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(vcl::MulDiv(13, 125, 100), 16);   // 16.25
    EXPECT_EQ(vcl::MulDiv(114, 125, 100), 143); // 142.5
    EXPECT_EQ(vcl::MulDiv(-114, 125, 100), -143);
    EXPECT_EQ(vcl::MulDiv(8, 3, 4), 6);
    EXPECT_EQ(vcl::MulDiv(1, 1, 0), -1);
}

// A designed form with a fixed size, a panel holding an edit, labels with
// their own pixel and point fonts, one that inherits the form's font, and a
// grid with a set column width.
struct DesignedForm : ::testing::Test {
    vcl::TForm form;
    QWidget* panel = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* pixel_label = nullptr;
    QLabel* inherited = nullptr;
    QLabel* partial = nullptr;
    QTableWidget* grid = nullptr;

    void SetUp() override
    {
        form.setFixedSize(686, 444);
        QFont f(QStringLiteral("Microsoft Sans Serif"));
        f.setPointSize(8);
        form.setFont(f);
        panel = child(&form, new QWidget, QRect(13, 27, 101, 33));
        edit = static_cast<QLineEdit*>(child(panel, new QLineEdit, QRect(3, 3, 50, 21)));
        QFont edit_font = edit->font();
        edit_font.setPointSize(10);
        edit->setFont(edit_font);
        pixel_label = static_cast<QLabel*>(child(&form, new QLabel, QRect(8, 100, 200, 24)));
        QFont px = pixel_label->font();
        px.setPixelSize(19);
        pixel_label->setFont(px);
        inherited = static_cast<QLabel*>(child(&form, new QLabel, QRect(8, 130, 80, 13)));
        // Only the weight is its own: the size comes from the form.
        partial = static_cast<QLabel*>(child(&form, new QLabel, QRect(8, 150, 80, 13)));
        QFont bold;
        bold.setBold(true);
        partial->setFont(bold);
        grid = static_cast<QTableWidget*>(child(&form, new QTableWidget(3, 2), QRect(200, 200, 300, 150)));
        grid->setColumnWidth(0, 80);
    }
};

TEST_F(DesignedForm, ScaleBy125Of100ScalesSizesPositionsAndFonts)
{
    form.ScaleBy(125, 100);

    EXPECT_EQ(form.size(), QSize(858, 555)); // 857.5 and 555
    EXPECT_EQ(form.font().pointSize(), 10);
    EXPECT_EQ(panel->geometry(), QRect(16, 34, 143 - 16, 75 - 34));
    EXPECT_EQ(edit->geometry(), QRect(4, 4, 66 - 4, 30 - 4));
    EXPECT_EQ(edit->font().pointSize(), 13); // 12.5
    EXPECT_EQ(edit->font().family(), QStringLiteral("Microsoft Sans Serif"));
    EXPECT_EQ(pixel_label->font().pixelSize(), 24); // 23.75
    EXPECT_EQ(pixel_label->geometry(), QRect(10, 125, 260 - 10, 155 - 125));
    // Inherited and partly own fonts follow the form once, not twice.
    EXPECT_EQ(inherited->font().pointSize(), 10);
    EXPECT_EQ(partial->font().pointSize(), 10);
    EXPECT_TRUE(partial->font().bold());
    // A grid is a plain control: its box scales, its columns do not.
    EXPECT_EQ(grid->geometry(), QRect(250, 250, 625 - 250, 438 - 250));
    EXPECT_EQ(grid->columnWidth(0), 80);
}

TEST_F(DesignedForm, ScalingBackDownAndSameRatioLeaveTheDesign)
{
    form.ScaleBy(100, 100);
    EXPECT_EQ(form.size(), QSize(686, 444));
    EXPECT_EQ(edit->geometry(), QRect(3, 3, 50, 21));

    form.ScaleBy(200, 100);
    form.ScaleBy(100, 200);
    EXPECT_EQ(form.size(), QSize(686, 444));
    EXPECT_EQ(panel->geometry(), QRect(13, 27, 101, 33));
    EXPECT_EQ(edit->font().pointSize(), 10);
    EXPECT_EQ(pixel_label->font().pixelSize(), 19);
}

TEST(FormScalingWindows, ChildWindowsKeepTheirSize)
{
    vcl::TForm form;
    form.resize(100, 100);
    vcl::TForm inner(&form); // a dialog owned by the form
    inner.resize(50, 40);
    vcl::scale_by(&form, 150, 100);
    EXPECT_EQ(form.size(), QSize(150, 150));
    EXPECT_EQ(inner.size(), QSize(50, 40));
}

} // namespace
