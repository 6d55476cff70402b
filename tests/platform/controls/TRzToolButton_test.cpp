/*
 * Checks how grouped and ungrouped tool buttons on a toolbar keep or lose their down state,
 * through left clicks as well as set_Down, and that the down state agrees with isChecked.
 */
#include "TRzToolButton.h"

#include <QTest>
#include <gtest/gtest.h>

#include "TRzToolbar.h"

using namespace vcl;

namespace {

TEST(ToolButtonCheck, AGroupedButtonStaysDownAndComesUpOnlyWhenAllowed)
{
    TRzToolbar bar;
    auto* solo = new TRzToolButton(&bar);
    auto* libero = new TRzToolButton(&bar);
    solo->set_GroupIndex(1);
    libero->set_GroupIndex(2);
    // AllowAllUp lets a second click lift this button, while solo, which lacks it, has to stay
    // down after both of its clicks.
    libero->set_AllowAllUp(true);
    bar.show();
    int clic = 0;
    libero->OnClick = [&](QObject*) {
        // The count goes up before the check: click 1 gives 1 % 2 == 1 and expects down, click 2
        // gives 0 and expects up.
        ++clic;
        // The handler sees the new state.
        EXPECT_EQ(libero->Down(), clic % 2 == 1);
    };
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(solo, Qt::LeftButton);
        EXPECT_TRUE(solo->Down());
    }
    QTest::mouseClick(libero, Qt::LeftButton);
    EXPECT_TRUE(libero->Down());
    EXPECT_TRUE(libero->isChecked());
    QTest::mouseClick(libero, Qt::LeftButton);
    EXPECT_FALSE(libero->Down());
    EXPECT_FALSE(libero->isChecked());
    EXPECT_EQ(clic, 2);
    EXPECT_TRUE(solo->Down()) << "another group is left alone";
}

TEST(ToolButtonCheck, ADownButtonLiftsTheOthersOfItsGroupAndAPlainOneNeverStaysDown)
{
    TRzToolbar bar;
    auto* a = new TRzToolButton(&bar);
    auto* b = new TRzToolButton(&bar);
    auto* semplice = new TRzToolButton(&bar);
    a->set_GroupIndex(3);
    b->set_GroupIndex(3);
    a->set_Down(true);
    b->set_Down(true);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    // Without a GroupIndex neither code nor a click may leave the button down.
    semplice->set_Down(true);
    EXPECT_FALSE(semplice->Down());
    bar.show();
    QTest::mouseClick(semplice, Qt::LeftButton);
    EXPECT_FALSE(semplice->Down());
    EXPECT_FALSE(semplice->isChecked());
}

} // namespace
