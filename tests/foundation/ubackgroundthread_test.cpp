// Chunked runs on the virtual clock: how many entries each tick handles and when
// each run's end handler comes.
#include "foundation/ubackgroundthread.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "foundation/dmodules.h"
#include "platform/timer.h"

using namespace tindora;

namespace {

class BackgroundThreadTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::clock::reset(); }
    void TearDown() override { platform::clock::reset(); }
};

// What each tick saw: the clock and how many entries had been handled so far.
struct Trace {
    std::vector<double> handledAt;  // clock of each handler call
    double endAt = -1;
    int endCalls = 0;
    int handledBeforeEnd = -1;
};

struct RunCase {
    int entries;
    int perTick;
    double delay;
    std::vector<int> perCall;  // entries handled at tick 1, 2, ...
    double endAt;
    std::optional<double> total{};  // the entries' number when not given
};

const RunCase kRuns[] = {
    {0, 10, 100, {}, 100},            // nothing to handle: the end after one delay
    {20, 10, 100, {10, 10}, 200},     // the end follows the 20th entry in the second call
    {25, 10, 100, {10, 10, 5}, 300},  // 10, 10 and 5
    {5, 2, 50, {2, 2, 1}, 150},
    // A given total ends the run at the first chunk's end that reaches it.
    {30, 10, 100, {10, 10}, 200, 15},
    {30, 10, 100, {10}, 100, 5},
    {20, 10, 100, {10, 10}, 300, 25},  // the entries run out at the third call
};

TEST_F(BackgroundThreadTest, RunChunksAndEndHandler) {
    for (const auto& c : kRuns) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.perTick << " per tick");
        platform::clock::reset();
        std::vector<int> items(static_cast<std::size_t>(c.entries), 7);
        Trace t;
        std::vector<std::size_t> keys;
        BackgroundThread::instance().run(
            [&](std::size_t key, int value) {
                EXPECT_EQ(value, 7);
                keys.push_back(key);
                t.handledAt.push_back(platform::getTimer());
            },
            items, c.total, c.perTick, c.delay,
            [&] {
                ++t.endCalls;
                t.endAt = platform::getTimer();
                t.handledBeforeEnd = static_cast<int>(keys.size());
            });
        platform::clock::advance(2000);

        std::vector<int> perCall;
        for (std::size_t i = 0; i < t.handledAt.size(); ++i) {
            if (i == 0 || t.handledAt[i] != t.handledAt[i - 1]) perCall.push_back(0);
            ++perCall.back();
        }
        EXPECT_EQ(perCall, c.perCall);
        EXPECT_EQ(t.endCalls, 1);
        EXPECT_NEAR(t.endAt, c.endAt, platform::clock::kFrameMs);
        const int handled = std::accumulate(c.perCall.begin(), c.perCall.end(), 0);
        EXPECT_EQ(t.handledBeforeEnd, handled);
        if (!keys.empty()) {
            EXPECT_EQ(keys.front(), 1u);
            EXPECT_EQ(keys.back(), static_cast<std::size_t>(handled));
        }
    }
}

TEST_F(BackgroundThreadTest, RunOverAMapPassesItsKeys) {
    std::map<std::string, int> items{{"a", 1}, {"b", 2}, {"c", 3}};
    std::map<std::string, int> seen;
    BackgroundThread::instance().run([&](const std::string& k, int v) { seen[k] = v; }, items, {}, 2, 30);
    platform::clock::advance(200);
    EXPECT_EQ(seen, items);
}

TEST_F(BackgroundThreadTest, RunNumerated) {
    struct Case {
        double from, to, step;
        int perTick;
        std::vector<double> want;
        int ticksToEnd;
    };
    const Case cases[] = {
        {1, 0, 1, 10, {}, 1},              // no number: the end at the first call
        {1, 5, 1, 2, {1, 2, 3, 4, 5}, 3},  // 2, 2, 1
        {1, 10, 3, 2, {1, 4, 7, 10}, 2},   // total 10/3: complete at the 4th number
        {1, 4, 1, 2, {1, 2, 3, 4}, 2},     // the count meets the total at a chunk's end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " step " << c.step);
        platform::clock::reset();
        std::vector<double> got;
        double endAt = -1;
        int ends = 0;
        BackgroundThread::instance().runNumerated([&](double n) { got.push_back(n); }, c.from, c.to, c.step,
                                                  c.perTick, 100,
                                                  [&] {
                                                      ++ends;
                                                      endAt = platform::getTimer();
                                                  });
        platform::clock::advance(3000);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(ends, 1);
        EXPECT_NEAR(endAt, 100.0 * c.ticksToEnd, platform::clock::kFrameMs);
    }
}

TEST_F(BackgroundThreadTest, OverlappingRunsEachEndWithTheirOwnHandler) {
    std::vector<std::string> ends;
    std::vector<int> first(35, 0), second(5, 0);  // first ends at its 4th tick
    BackgroundThread::instance().run([](std::size_t, int) {}, first, {}, 10, 100,
                                     [&] { ends.push_back("first"); });
    platform::clock::advance(150);
    BackgroundThread::instance().run([](std::size_t, int) {}, second, {}, 10, 100,
                                     [&] { ends.push_back("second"); });
    platform::clock::advance(150);
    EXPECT_EQ(ends, (std::vector<std::string>{"second"}));
    platform::clock::advance(1000);
    EXPECT_EQ(ends, (std::vector<std::string>{"second", "first"}));
}

}  // namespace

namespace {
// Two loads under way at once, as when a screen opens while another screen's list
// still builds: cancelling one stops its items and its end, the other runs on.
TEST_F(BackgroundThreadTest, CancellingOneRunLeavesTheOthers) {
    std::vector<int> items(30, 1);
    int firstItems = 0, secondItems = 0, firstEnds = 0, secondEnds = 0;
    BackgroundRun first = BackgroundThread::instance().run([&](std::size_t, int) { ++firstItems; }, items, {},
                                                           10, 30, [&] { ++firstEnds; });
    BackgroundRun second = BackgroundThread::instance().run([&](std::size_t, int) { ++secondItems; }, items,
                                                            {}, 10, 30, [&] { ++secondEnds; });
    platform::clock::advance(40);  // one tick: the frames step by a 30th of a second
    EXPECT_EQ(firstItems, 10);
    first.cancel();
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running());
    platform::clock::advance(300);
    EXPECT_EQ(firstItems, 10);
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(secondItems, 30);
    EXPECT_EQ(secondEnds, 1);
    EXPECT_FALSE(second.running());
    first.cancel();  // again, and after the end: nothing
    second.cancel();
    EXPECT_EQ(secondEnds, 1);
}
}  // namespace
