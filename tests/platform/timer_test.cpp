// The clock: timers on the frame grid of the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/timer.h"

using namespace platform;

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { clock::reset(); }
    void TearDown() override { clock::reset(); }
};

TEST_F(TimerTest, RepeatCountAndCancelInsideCallback) {
    int fired = 0;
    performWithDelay(100, [&](const TimerEvent&) { ++fired; }, 3);
    std::vector<int> counts;
    performWithDelay(50, [&](const TimerEvent& e) {
        counts.push_back(e.count);
        if (e.count == 2) cancelTimer(e.source);
    }, 0);
    clock::advance(1000);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

TEST_F(TimerTest, ZeroDelayWaitsForNextFrameAndTiesKeepCreationOrder) {
    std::vector<int> order;
    performWithDelay(0, [&](const TimerEvent&) { order.push_back(1); });
    performWithDelay(0, [&](const TimerEvent&) { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    clock::advance(clock::kFrameMs);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
