// Timed bonuses: the countdown on the virtual clock and the reload after a restart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dbonusinfo.h"
#include "data/dchangetracker.h"
#include "databasefixture.h"
#include "foundation/deventbus.h"

using namespace tindora;

class BonusInfoTest : public DatabaseFixture {
  protected:
    // The wall clock is fixed before the tracker loads, so stored start times are the same on
    // every run. The tracker has to be loaded for an activation to reach the database, where the
    // restart test reads it back.
    void SetUp() override {
        DatabaseFixture::SetUp();
        platform::wallclock::set(1'800'000'000);
        ChangeTracker::load();
        EventBus::addChangeListener("bonusTime", [this](Event&) { ++ticks; });
    }
    static Json hms(double h, double m, double s) { return {{"hours", h}, {"minutes", m}, {"seconds", s}}; }
    int ticks = 0;
};

TEST_F(BonusInfoTest, CountdownBorrowsAcrossMinutesAndHoursAndStopsAtZero) {
    const Json bonus = {{"name", "luck"}};
    BonusInfo::activate(bonus, hms(1, 0, 0.5));
    platform::clock::advance(1000);  // 0.5 - 1.0 < 0: borrow a minute, and an hour with it
    Json t = BonusInfo::isActive(bonus);
    EXPECT_EQ(t["hours"], 0);
    EXPECT_EQ(t["minutes"], 59);
    EXPECT_NEAR(t["seconds"].get<double>(), 59.5, 1e-6);
    EXPECT_EQ(ticks, 1);

    BonusInfo::activate({{"name", "short"}}, hms(0, 0, 2));
    // The two-second bonus reaches zero after two of these five seconds and stays there without
    // going negative, while "luck" runs on.
    platform::clock::advance(5000);
    t = BonusInfo::isActive({{"name", "short"}});
    EXPECT_EQ(t, hms(0, 0, 0));
    const int ticksAfterEnd = ticks;
    platform::clock::advance(3000);
    EXPECT_EQ(BonusInfo::isActive({{"name", "short"}}), hms(0, 0, 0));
    // Three seconds give three ticks; a finished bonus that went on ticking would make it six.
    EXPECT_EQ(ticks - ticksAfterEnd, 3);  // only "luck" still ticks
    EXPECT_TRUE(BonusInfo::isActive({{"name", "none"}}).is_null());
}

TEST_F(BonusInfoTest, ActivationIsStoredAndReloadedWithTheTimeLeft) {
    BonusInfo::activate({{"name", "doubleExp"}, {"price", 5}});
    // Without a duration of its own, an activation lasts 24 hours.
    EXPECT_EQ(BonusInfo::isActive({{"name", "doubleExp"}}), hms(24, 0, 0));
    restart();
    // 7230 seconds pass while the game is closed, so 24:00:00 becomes 21:59:30.
    platform::wallclock::advance(2 * 3600 + 30);
    ChangeTracker::load();
    EXPECT_EQ(BonusInfo::getActiveBonuses(), (Json{{"doubleExp", hms(21, 59, 30)}}));
    platform::clock::advance(1000);
    EXPECT_NEAR(BonusInfo::isActive({{"name", "doubleExp"}})["seconds"].get<double>(), 29.0, 1e-6);
    restart();
    // Together with the 7230 seconds before, this goes well past the 24 hours counted from the
    // activation.
    platform::wallclock::advance(24 * 3600);
    EXPECT_TRUE(BonusInfo::getActiveBonuses().empty());  // run out while the game was closed
}
