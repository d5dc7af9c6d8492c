// The tap meter: combo levels and their bonus caps, badges and fill, the window
// that ends a combo, and the pause.
#include <gtest/gtest.h>

#include <map>

#include "lootfixture.h"
#include "toolkit/inewtapmeter.h"

using namespace tindora;

TEST_F(LootTest, TapMeterPaysEachLevelReachedAndClimbsAgainAfterTheLast) {
    TapMeter& meter = LootObject::tapMeter();
    EXPECT_FALSE(meter.group->isVisible);
    struct Expect {
        int level;
        std::vector<int> bonus;  // the caps of each "generateLoot" entry; empty: none fired
        double bonusShown;
    };
    const std::map<int, Expect> table = {
        {1, {1, {}, 0}},
        {5, {1, {}, 0}},
        {6, {2, {10}, 10}},
        {16, {3, {10, 10}, 20}},
        {33, {4, {13, 13, 13}, 40}},
        {63, {5, {25, 25, 25, 25}, 100}},
        {64, {1, {}, 0}},
        {69, {2, {10}, 10}},
    };
    for (int tap = 1; tap <= 69; ++tap) {
        heard.clear();
        meter.tap();
        game.advance(100);
        auto bonus = heardOf(events::generateLoot);
        auto it = table.find(tap);
        SCOPED_TRACE(testing::Message() << "tap " << tap);
        EXPECT_TRUE(meter.group->isVisible);
        if (it == table.end()) {
            EXPECT_TRUE(bonus.empty());
            continue;
        }
        const Expect& want = it->second;
        for (int l = 1; l <= TapMeter::kLevels; ++l)
            EXPECT_EQ(meter.badges[static_cast<std::size_t>(l - 1)]->isVisible, l == want.level);
        EXPECT_EQ(std::get<double>(meter.rewardCounter->getValue()), want.bonusShown);
        if (want.bonus.empty()) {
            EXPECT_TRUE(bonus.empty());
            continue;
        }
        ASSERT_EQ(bonus.size(), 1u);
        EXPECT_EQ(bonus[0].event.str("lootType"), "money");
        const Json params = bonus[0].event.json("params");
        ASSERT_EQ(params.size(), want.bonus.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            EXPECT_EQ(params[i]["amount"], want.bonus[i]);
            EXPECT_GE(params[i]["delay"].get<int>(), 1);
            EXPECT_LE(params[i]["delay"].get<int>(), 200);
        }
        if (tap == 63) {
            EXPECT_NEAR(meter.meter->xScale, 0.01, 1e-9);  // the climb starts again
        }
    }
}

TEST_F(LootTest, TapMeterEndsTheComboWhenItsWindowRunsOutAndStandsStillWhilePaused) {
    TapMeter& meter = LootObject::tapMeter();
    meter.tap();
    game.advance(6400);
    EXPECT_TRUE(meter.group->isVisible);
    game.advance(200);
    EXPECT_FALSE(meter.group->isVisible);
    EXPECT_EQ(TapMeter::count(), 0);
    meter.tap();
    EXPECT_EQ(TapMeter::count(), 1);

    game.advance(3000);
    EventBus::fireEvent(Event(events::pauseTapMeter));
    game.advance(20000);
    EXPECT_TRUE(meter.group->isVisible);
    EXPECT_NEAR(meter.time, 3500, 40);
    EventBus::fireEvent(Event(events::resumeTapMeter));
    game.advance(3400);
    EXPECT_TRUE(meter.group->isVisible);
    game.advance(200);
    EXPECT_FALSE(meter.group->isVisible);
}

// A window and the windows cache may both resume the meter when one window
// closes; a resume of a running meter must not forget the time since its last step.
TEST_F(LootTest, TapMeterResumedTwiceCountsEveryRunningMillisecond) {
    TapMeter& meter = LootObject::tapMeter();
    // A step of the same rhythm as the meter's, made first, so that in a frame it
    // comes before the meter's own: there it resumes the meter once more.
    bool resumeAgain = false;
    platform::performWithDelay(
        TapMeter::kStepMs,
        [&](const platform::TimerEvent&) {
            if (resumeAgain) EventBus::fireEvent(Event(events::resumeTapMeter));
        },
        0);
    meter.tap();
    game.advance(100);
    EventBus::fireEvent(Event(events::pauseTapMeter));
    game.advance(1000);
    EventBus::fireEvent(Event(events::resumeTapMeter));
    game.advance(100);
    const double before = meter.time;
    resumeAgain = true;
    platform::clock::runFrame(platform::getTimer() + 400);
    EXPECT_FALSE(meter.paused);
    EXPECT_NEAR(meter.time, before - 400, 1e-6);
}
