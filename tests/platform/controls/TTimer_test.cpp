/*
 * Checks that a timer ticks only while it is enabled with an interval above zero, and that its own
 * handler can stop it.
 */
#include "TTimer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

TEST(Timer, FiresOnceWhenItsHandlerDisablesIt)
{
    TTimer timer;
    timer.set_Interval(20);
    int fired = 0;
    timer.OnTimer = [&](QObject* sender) {
        EXPECT_EQ(sender, &timer);
        timer.set_Enabled(false);
        ++fired;
    };
    // The wait runs the event loop and leaves room for about seven ticks of 20 ms, so a count of 1
    // shows the stop worked.
    QTest::qWait(150);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.Enabled());
}

TEST(Timer, RunsOnlyWhileEnabledWithAPositiveInterval)
{
    TTimer timer;
    int fired = 0;
    timer.OnTimer = [&](QObject*) { ++fired; };
    timer.set_Enabled(false);
    timer.set_Interval(10);
    QTest::qWait(60);
    EXPECT_EQ(fired, 0);
    timer.set_Interval(0);
    timer.set_Enabled(true);
    QTest::qWait(60);
    EXPECT_EQ(fired, 0);
    timer.set_Interval(10);
    QTest::qWait(80);
    EXPECT_GE(fired, 2);
}

} // namespace
