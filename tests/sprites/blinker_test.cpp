// The blinker on the virtual clock: the sweeps of the progress pie's pulse, its
// smooth stop and the alpha the next blink starts from, the stops that do nothing,
// and a stall of the clock far longer than a period.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/dmodules.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "sprites/eblinker.h"

using namespace tindora;
namespace display = platform::display;

namespace {

// The progress pie's pulse.
constexpr double kT = 1350, kK = 1, kLow = 0.2, kHigh = 1;

class BlinkerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::resetAll();
        display::reset();
        platform::clock::reset();
        piece = display::newRect(0, 0, 10, 10);
    }
    void TearDown() override {
        Modules::resetAll();
        display::reset();
        platform::clock::reset();
    }
    int direction() const { return Blinker::pulseOf(piece.get())->blinkDirection; }

    std::shared_ptr<platform::Rect> piece;
    Blinker blinker;
};

}  // namespace

// One sweep of the band lasts T; the first starts from 0 and lasts T * high / (high - low).
TEST_F(BlinkerTest, SweepsTakeOnePeriodEach) {
    blinker.blink(piece, kT, kK, kLow, kHigh);
    std::vector<double> turns;
    double least = 1, most = 0;
    int last = 1;
    const auto frame = platform::addFrameListener([&](double now) {
        const int d = direction();
        if (d != last) turns.push_back(now);
        last = d;
        least = std::min(least, piece->alpha);
        if (!turns.empty()) most = std::max(most, piece->alpha);  // past the first sweep from 0
    });
    platform::clock::advance(5000);
    platform::removeFrameListener(frame);
    ASSERT_EQ(turns.size(), 3u);
    // A turn takes its step back from short of the bound, so a sweep may end up to two
    // frames early.
    const double frameMs = platform::clock::kFrameMs;
    EXPECT_NEAR(turns[0], kT * kHigh / (kHigh - kLow), 2 * frameMs);
    EXPECT_NEAR(turns[1] - turns[0], kT, 2 * frameMs);
    EXPECT_NEAR(turns[2] - turns[1], kT, 2 * frameMs);
    EXPECT_LT(least, 0.05) << "dark at the end of the band";
    EXPECT_GT(most, 0.89) << "nearly 0.92 at the start of the band";
    EXPECT_LE(most, Blinker::alphaAt(kT * kLow, kT, kK));
    EXPECT_NEAR(Blinker::alphaAt(kT * kLow, kT, kK), 0.9225, 1e-3);
    EXPECT_DOUBLE_EQ(Blinker::alphaAt(0, kT, kK), 1);
}

// A smooth stop lets the alpha rise until it passes 0.9 and keeps it; the next blink,
// of any object, starts from there.
TEST_F(BlinkerTest, SmoothStopEndsNearlyOpaqueAndTheNextBlinkStartsThere) {
    blinker.blink(piece, kT, kK, kLow, kHigh);
    platform::clock::advance(1000);  // on the way down
    ASSERT_EQ(direction(), 1);
    blinker.stopBlink(piece, true);
    EXPECT_TRUE(Blinker::pulseOf(piece.get())->endingAnimation);
    platform::clock::advance(2000);
    EXPECT_FALSE(Blinker::pulseOf(piece.get())) << "the pulse has ended by itself";
    EXPECT_GT(piece->alpha, 0.9);
    EXPECT_LE(piece->alpha, 0.923);
    ASSERT_TRUE(blinker.lastAlpha);
    EXPECT_EQ(*blinker.lastAlpha, piece->alpha);
    const double kept = piece->alpha;
    platform::clock::advance(500);
    EXPECT_EQ(piece->alpha, kept);

    auto other = display::newRect(0, 0, 10, 10);
    blinker.blink(other, kT, kK, kLow, kHigh);
    EXPECT_EQ(other->alpha, kept);
    // The piece pulses again in full once blinked again.
    blinker.blink(piece, kT, kK, kLow, kHigh);
    double least = 1;
    const auto frame = platform::addFrameListener([&](double) { least = std::min(least, piece->alpha); });
    platform::clock::advance(2000);
    platform::removeFrameListener(frame);
    EXPECT_LT(least, 0.05);
}

TEST_F(BlinkerTest, StopsAndRestarts) {
    piece->alpha = 0.3;
    blinker.stopBlink(piece);
    blinker.stopBlink(piece, true);
    EXPECT_EQ(piece->alpha, 0.3) << "not blinking: nothing happens";
    EXPECT_FALSE(Blinker::pulseOf(piece.get()));

    blinker.blink(piece, kT, kK, kLow, kHigh);
    const auto first = Blinker::pulseOf(piece.get())->blinkAnimation;
    Blinker another;
    another.blink(piece, kT, kK, kLow, kHigh);
    const auto second = Blinker::pulseOf(piece.get())->blinkAnimation;
    EXPECT_NE(first, second);
    EXPECT_FALSE(platform::timerActive(first)) << "one timer per object";
    platform::clock::advance(700);
    blinker.stopBlink(piece);
    EXPECT_EQ(piece->alpha, 1);
    EXPECT_FALSE(Blinker::pulseOf(piece.get()));
    EXPECT_FALSE(platform::timerActive(second));

    // An object that goes away ends its pulse.
    blinker.blink(piece, kT, kK, kLow, kHigh);
    const auto third = Blinker::pulseOf(piece.get())->blinkAnimation;
    piece->removeSelf();
    platform::clock::advance(100);
    EXPECT_FALSE(platform::timerActive(third));
}

// A stall of 5 s, while the pulse brightens, throws its position far past the period:
// the alpha stays a number between 0 and 1, and the pulse finds its band again.
TEST_F(BlinkerTest, LongStallKeepsTheAlphaANumber) {
    blinker.blink(piece, kT, kK, kLow, kHigh);
    platform::clock::advance(2000);
    ASSERT_EQ(direction(), -1);
    platform::clock::runFrame(platform::getTimer() + 5000);
    EXPECT_GT(Blinker::pulseOf(piece.get())->blinkTime, kT) << "the stall overshot the period";
    EXPECT_FALSE(std::isnan(piece->alpha));
    EXPECT_EQ(piece->alpha, 0);
    bool allNumbers = true;
    double most = 0;
    const auto frame = platform::addFrameListener([&](double) {
        allNumbers = allNumbers && piece->alpha >= 0 && piece->alpha <= 1;
        most = std::max(most, piece->alpha);
    });
    platform::clock::advance(6000);
    platform::removeFrameListener(frame);
    EXPECT_TRUE(allNumbers);
    EXPECT_GT(most, 0.9) << "pulsing in full again";
    EXPECT_EQ(Blinker::alphaAt(3 * kT, kT, kK), 0);
}
