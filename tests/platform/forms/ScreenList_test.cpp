/*
 * Checks how a window rectangle is matched to a monitor and how a ScreenList object stands in for
 * the desktop's monitors. The first test passes its list straight to nearest(), so it needs no
 * object, while the second nests two objects and reads monitors() at each level.
 */
#include "ScreenList.h"

#include <gtest/gtest.h>

using vcl::Monitor;
using vcl::ScreenList;

namespace {

const QList<Monitor> kDue = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                             {QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 1024)}};

} // namespace

TEST(ScreenList, NearestMonitorOfAWindow)
{
    // At x 1800 the 800 wide window has 120 columns on the first monitor and 680 on the second; at
    // x 1500 it has 420 and 380.
    struct Case {
        const char* what;
        QRect window;
        int expected;
    } cases[] = {
        {"inside the first", QRect(100, 100, 800, 600), 0},
        {"inside the second", QRect(2000, 100, 800, 600), 1},
        {"mostly on the second", QRect(1800, 100, 800, 600), 1},
        {"mostly on the first", QRect(1500, 100, 800, 600), 0},
        {"off to the right: the closest", QRect(4000, 100, 200, 200), 1},
        {"off to the left", QRect(-900, 100, 200, 200), 0},
        {"below the second only", QRect(2500, 1500, 100, 100), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenList::nearest(kDue, c.window), c.expected) << c.what;
    EXPECT_EQ(ScreenList::nearest({}, QRect(0, 0, 10, 10)), -1);
}

TEST(ScreenList, AReplacementHoldsWhileItLives)
{
    const QList<Monitor> desktop = ScreenList::monitors();
    ASSERT_EQ(desktop.size(), 1) << "the offscreen platform has one screen";
    {
        ScreenList due(kDue);
        EXPECT_EQ(ScreenList::monitors().size(), 2);
        {
            ScreenList uno({kDue[1]});
            EXPECT_EQ(ScreenList::monitors().front().bounds, kDue[1].bounds);
        }
        // The end of the inner object brings back the outer list, not the desktop's.
        EXPECT_EQ(ScreenList::monitors().size(), 2);
    }
    EXPECT_EQ(ScreenList::monitors().front().bounds, desktop.front().bounds);
}
