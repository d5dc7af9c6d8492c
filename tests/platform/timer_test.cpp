// The clock: timers on the frame grid of the virtual clock.
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override { clock::reset(); }
    void TearDown() override { clock::reset(); }
};

TEST_F(TimerTest, RepeatCountAndCancelInsideCallback) {
    int fired = 0;
    performWithDelay(
        100, [&](const TimerEvent&) { ++fired; }, 3);
    std::vector<int> counts;
    performWithDelay(
        50,
        [&](const TimerEvent& e) {
            counts.push_back(e.count);
            if (e.count == 2) cancelTimer(e.source);
        },
        0);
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

TEST_F(TimerTest, SeveralDueInOneFrameFireInDueOrderAtMostOncePerFrame) {
    std::vector<std::string> order;
    auto note = [&](const char* name) {
        return [&order, name](const TimerEvent&) { order.push_back(name); };
    };
    performWithDelay(20, note("20 ms"));
    performWithDelay(10, [&](const TimerEvent& e) {
        order.push_back("10 ms");
        EXPECT_DOUBLE_EQ(e.time, clock::kFrameMs) << "the time of the frame that fires it";
        performWithDelay(0, note("made in a callback"));
    });
    performWithDelay(20, note("20 ms, made later"));
    int fast = 0;
    performWithDelay(
        5, [&](const TimerEvent&) { ++fast; }, 0);

    clock::advance(clock::kFrameMs);  // the frames at 0 and at 33 ms
    EXPECT_EQ(order, (std::vector<std::string>{"10 ms", "20 ms", "20 ms, made later"}));
    EXPECT_EQ(fast, 1) << "a timer fires at most once a frame";

    clock::advance(2 * clock::kFrameMs);
    EXPECT_EQ(order.back(), "made in a callback");
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(fast, 3);
}

// A pending timer's callback may hold the last reference to something whose end
// cancels a timer of its own (an island that takes its avatar with it): a reset of
// the clock lets go of it without touching the timers being dropped.
TEST_F(TimerTest, AResetSurvivesACallbackWhoseEndCancelsATimer) {
    struct CancelsOnEnd {
        std::vector<TimerId> own;
        ~CancelsOnEnd() {
            for (TimerId id : own) cancelTimer(id);
        }
    };
    for (int holders = 1; holders <= 8; ++holders) {
        SCOPED_TRACE(holders);
        auto holder = std::make_shared<CancelsOnEnd>();
        for (int i = 0; i < 8; ++i) {
            holder->own.push_back(performWithDelay(5000 + i, [](const TimerEvent&) {}));
            if (i < holders) performWithDelay(4000 + i, [holder](const TimerEvent&) {});
        }
        holder.reset();
        clock::reset();
        int fired = 0;
        performWithDelay(10, [&](const TimerEvent&) { ++fired; });
        clock::advance(clock::kFrameMs);
        EXPECT_EQ(fired, 1);
        clock::reset();
    }
}
