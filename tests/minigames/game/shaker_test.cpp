// The totem shaker, opened by name.
#include <gtest/gtest.h>

#include "foundation/urandom.h"
#include "minigames/game/minigamesfixture.h"
#include "minigames/shaker/imshakerview.h"
#include "platform/accelerometer.h"

using namespace tindora;

class ShakerTest : public MiniGameTest {
  protected:
    // Opens the totem on a target of (n + 60) / 100.
    std::shared_ptr<ShakerView> openTotem(int n) {
        Random::script({(n - 1 + 0.5) / 30});
        open("totem");
        auto view = current<ShakerView>();
        EXPECT_TRUE(view);
        if (view) view->addCloseHandler([this](ScreenWindow&) { ++closed; });
        return view;
    }
    void shake(int times) {
        for (int i = 0; i < times; ++i) platform::accelerometer::injectShake();
    }
    int closed = 0;
};

TEST_F(ShakerTest, TheSeventhShakeReachesALowTargetAndThreeSecondsInItsBandWin) {
    auto view = openTotem(1);
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->targetValue, 0.61);
    EXPECT_EQ(platform::accelerometer::samplingRate(), Shaker::kPlayingRate);
    shake(6);
    EXPECT_NEAR(view->shakeValue, 0.48, 1e-9);
    EXPECT_FALSE(view->countingDownToVictory);
    shake(1);
    EXPECT_NEAR(view->shakeValue, 0.56, 1e-9);
    EXPECT_TRUE(view->countingDownToVictory);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("shaker.png")));
    // The drain takes 0.005 every 160 ms: the band holds 0.56 down to 0.511 for
    // some 1.5 s, so a shake now and then keeps it in.
    game.advance(1400);
    shake(1);
    game.advance(1400);
    EXPECT_EQ(closed, 0);
    game.advance(400);
    EXPECT_EQ(closed, 1) << "won";
    EXPECT_FALSE(view->group()->isVisible);
    EXPECT_EQ(platform::accelerometer::samplingRate(), Shaker::kIdleRate);
    EXPECT_EQ(platform::accelerometer::listenerCount(), 0u);
}

TEST_F(ShakerTest, LeavingTheBandStopsTheCountAndShakingPastTheTopLoses) {
    auto view = openTotem(30);
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->targetValue, 0.90);
    shake(11);  // 0.88
    EXPECT_TRUE(view->countingDownToVictory);
    game.advance(2800);  // drains below 0.80 within 2.6 s, before the count could end
    EXPECT_FALSE(view->countingDownToVictory);
    EXPECT_EQ(closed, 0);
    shake(3);  // 1.06
    EXPECT_EQ(view->shakeValue, 1);
    EXPECT_EQ(closed, 1) << "lost at once";
}

TEST_F(ShakerTest, ThePushButtonHoldsTheGame) {
    auto view = openTotem(1);
    ASSERT_TRUE(view);
    shake(7);
    game.advance(1000);
    tapOn(*view->pauseButton->group);
    ASSERT_TRUE(view->pauseButton->isPushed);
    const double value = view->shakeValue, left = view->timeLeftToVictory;
    shake(2);
    game.advance(5000);
    EXPECT_EQ(view->shakeValue, value);
    EXPECT_EQ(view->timeLeftToVictory, left);
    EXPECT_EQ(closed, 0);
    tapOn(*view->pauseButton->group);
    EXPECT_FALSE(view->pauseButton->isPushed);
    shake(1);  // back to the target against the drain
    game.advance(left - 100);
    EXPECT_EQ(closed, 0);
    game.advance(200);
    EXPECT_EQ(closed, 1) << "the count went on from where it was held";
}

// Closed from outside (the cache closing every window), a game ends unjudged and
// hears nothing more.
TEST_F(ShakerTest, AClosedTotemStopsItsGame) {
    auto view = openTotem(1);
    ASSERT_TRUE(view);
    shake(7);
    ASSERT_TRUE(view->countingDownToVictory);
    WindowsCache::closeCurWindow();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view->group()->isVisible);
    EXPECT_EQ(platform::accelerometer::listenerCount(), 0u);
    EXPECT_EQ(platform::accelerometer::samplingRate(), Shaker::kIdleRate);
    const double value = view->shakeValue;
    shake(2);
    game.advance(4000);
    EXPECT_EQ(view->shakeValue, value);
    EXPECT_EQ(closed, 1) << "no victory after the close";
    EXPECT_FALSE(cache->minigameActive);
}
