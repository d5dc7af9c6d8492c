// Tweens on display objects, stepped by the virtual clock.
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/timer.h"

using namespace platform;

// Each test gets a 10 by 10 rectangle and a fresh clock and display. Both are global, so they are
// reset before and after a test, or leftovers of one would reach the next. Tweens move when a test
// calls clock::advance, and their callbacks append to log_ in the order they run.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock::reset();
        display::reset();
        rect_ = display::newRect(0, 0, 10, 10);
        // Expected values below are computed from a start of 0, so the position is set outright
        // instead of relying on what newRect makes of its arguments.
        rect_->x = rect_->y = 0;
    }
    void TearDown() override {
        clock::reset();
        display::reset();
    }
    std::shared_ptr<Rect> rect_;
    std::vector<std::string> log_;
};

TEST_F(TweenTest, DelayedChainTakesStartValuesWhenEachStarts) {
    transition::to(rect_, {.time = 300, .x = 100});
    // onStart runs before the tween's first write, so it logs where the previous tween left x:
    // 100, its exact target.
    transition::to(rect_, {.time = 300, .delay = 300, .x = 200, .onStart = [&] {
                               log_.push_back("second " + std::to_string(int(rect_->x)));
                           }});
    transition::to(rect_, {.time = 300, .delay = 600, .x = 50, .onStart = [&] {
                               log_.push_back("third " + std::to_string(int(rect_->x)));
                           }});
    clock::advance(100);  // frames fall on every 100 ms
    EXPECT_NEAR(rect_->x, 100.0 / 3, 0.01) << "linear without an easing";
    // 100 + (200 - 100) * 100 / 300 = 133.33. A start value taken at creation, when x was 0, would
    // give 66.67.
    clock::advance(300);  // 400: a third into the second, which started at 100
    EXPECT_NEAR(rect_->x, 100 + 100.0 / 3, 0.01);
    clock::advance(1000);
    EXPECT_DOUBLE_EQ(rect_->x, 50);
    EXPECT_EQ(log_, (std::vector<std::string>{"second 100", "third 200"}));
    EXPECT_EQ(transition::count(), 0u);
}

TEST_F(TweenTest, ZeroLengthTweenStartsWritesAndCompletesInOneFrame) {
    transition::to(rect_,
                   {.time = 0,
                    .alpha = 0.25,
                    .onStart = [&] { log_.push_back("start " + std::to_string(rect_->alpha)); },
                    .onComplete = [&] { log_.push_back("complete " + std::to_string(rect_->alpha)); }});
    // Since no callback runs inside to(), a caller can store the returned id before onStart needs
    // it. The self-cancelling tween in the next test depends on this.
    EXPECT_TRUE(log_.empty()) << "nothing happens before the next frame";
    clock::advance(clock::kFrameMs);
    EXPECT_EQ(log_, (std::vector<std::string>{"start 1.000000", "complete 0.250000"}));
}

TEST_F(TweenTest, CancelSuppressesCompletionEverywhere) {
    int completions = 0;
    auto count = [&] { ++completions; };
    TweenId plain = transition::to(rect_, {.time = 200, .x = 100, .onComplete = count});
    // Declared ahead of the call because the lambda captures it by reference; the assignment fills
    // it in before the first frame runs onStart.
    TweenId selfCancelling = 0;
    selfCancelling = transition::to(
        rect_,
        {.time = 200, .y = 100, .onStart = [&] { transition::cancel(selfCancelling); }, .onComplete = count});
    auto other = display::newRect(0, 0, 5, 5);
    transition::to(other, {.time = 200, .alpha = 0, .onComplete = count});
    transition::to(other, {.time = 200, .xScale = 2, .onComplete = count});
    TweenId done = transition::to(other, {.time = 0, .rotation = 45, .onComplete = count});

    clock::advance(100);
    EXPECT_EQ(completions, 1) << "only the zero-length tween has ended";
    transition::cancel(plain);
    // Drops the alpha and xScale tweens of this object together. Values already written stay, as
    // the rotation of 45 shows below.
    transition::cancelAll(other.get());
    transition::cancel(done);  // already finished: nothing
    // An id that belongs to no tween is ignored, like that of a finished one.
    transition::cancel(12345);
    clock::advance(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(transition::running(plain));
    EXPECT_LT(rect_->x, 100);
    EXPECT_DOUBLE_EQ(rect_->y, 0) << "cancelled in its onStart before its first write";
    EXPECT_DOUBLE_EQ(other->rotation, 45);
}

TEST_F(TweenTest, LaterCreatedTweenWinsAProperty) {
    transition::to(rect_, {.time = 300, .x = 300});
    // Both tweens write x in the same frames, and the later one writes last. At 200 ms that leaves
    // -300 * 200 / 300 = -200, not 200.
    transition::to(rect_, {.time = 300, .x = -300});
    clock::advance(200);
    EXPECT_NEAR(rect_->x, -200, 0.01);
    clock::advance(300);
    EXPECT_DOUBLE_EQ(rect_->x, -300);
}

TEST_F(TweenTest, RemovedObjectStopsSilently) {
    bool completed = false;
    transition::to(rect_, {.time = 300, .x = 100, .onComplete = [&] { completed = true; }});
    int updates = 0;
    // A value tween writes no property itself; the object passed last ties its life to the
    // rectangle, so removal ends it too.
    transition::value(
        0, 10, [&](double) { ++updates; }, {.time = 300}, rect_);
    clock::advance(100);
    rect_->removeSelf();
    const int before = updates;
    clock::advance(1000);
    EXPECT_FALSE(completed);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(transition::count(), 0u);
}

TEST_F(TweenTest, FromAndValueTweens) {
    rect_->x = 100;
    // The current 100 becomes the target and 0 the start, applied when the delay ends. At 200 ms
    // outQuad(0.5) = 0.75 puts x at 75.
    transition::from(rect_, {.time = 200, .delay = 100, .x = 0, .easing = easing::outQuad});
    std::vector<double> values;
    transition::value(3, 10, [&](double v) { values.push_back(v); }, {.time = 100});
    clock::advance(50);
    EXPECT_DOUBLE_EQ(rect_->x, 100) << "the delay has not run out";
    clock::advance(150);  // 200: half into the from-tween
    EXPECT_NEAR(rect_->x, 100 * easing::outQuad(0.5), 0.01);
    clock::advance(500);
    EXPECT_DOUBLE_EQ(rect_->x, 100);
    ASSERT_FALSE(values.empty());
    EXPECT_DOUBLE_EQ(values.back(), 10);
    EXPECT_GE(values.front(), 3);
}

struct EasingCase {
    const char* name;
    easing::Function fn;
    double atHalf;
};
// In and out forms mirror each other, so their values at half add up to 1: -0.0876975 + 1.0876975,
// or 0.234375 + 0.765625. The inOut forms pass through 0.5.
const EasingCase kEasings[] = {
    {"linear", easing::linear, 0.5},           {"inQuad", easing::inQuad, 0.25},
    {"outQuad", easing::outQuad, 0.75},        {"inOutQuad", easing::inOutQuad, 0.5},
    {"inExpo", easing::inExpo, 1.0 / 32},      {"outExpo", easing::outExpo, 1 - 1.0 / 32},
    {"inOutExpo", easing::inOutExpo, 0.5},     {"inBack", easing::inBack, -0.0876975},
    {"outBack", easing::outBack, 1.0876975},   {"inOutBack", easing::inOutBack, 0.5},
    {"inBounce", easing::inBounce, 0.234375},  {"outBounce", easing::outBounce, 0.765625},
    {"inOutBounce", easing::inOutBounce, 0.5},
};

TEST_F(TweenTest, EasingsRunFromStartToExactTarget) {
    for (const auto& c : kEasings) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.fn(0), 0, 1e-9);
        EXPECT_NEAR(c.fn(1), 1, 1e-9);
        EXPECT_NEAR(c.fn(0.5), c.atHalf, 1e-6);

        auto r = display::newRect(0, 0, 10, 10);
        r->x = 10;
        transition::to(r, {.time = 400, .x = 110, .easing = c.fn});
        clock::advance(200);
        // The curve is not clamped: inBack gives 10 - 8.77 = 1.23, below the start.
        EXPECT_NEAR(r->x, 10 + 100 * c.fn(0.5), 1e-6);
        clock::advance(300);
        // Past its end the tween must sit on the target itself, though c.fn(1) is allowed an error
        // of 1e-9.
        EXPECT_DOUBLE_EQ(r->x, 110);
    }
}

TEST_F(TweenTest, WidthAndHeightResizeRectangles) {
    transition::to(rect_, {.time = 100, .width = 40, .height = 20});
    clock::advance(200);
    EXPECT_DOUBLE_EQ(rect_->width(), 40);
    EXPECT_DOUBLE_EQ(rect_->height(), 20);
}
