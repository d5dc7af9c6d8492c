#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/duser.h"
#include "playerfixture.h"

using namespace tindora;

namespace {

constexpr double P = 90000;  // the regeneration period without perks

class EnergyTest : public PlayerTest {
  protected:
    void listenToEnergy() {
        events.listen({"energyUpdate", "energyRegenTick", "regenerationStop", "regenerationTimestamp",
                       "error", User::ParametersEventKey});
    }
    // The entries of the log from the first one named `from` on.
    std::vector<std::string> logFrom(const std::string& from) const {
        auto it = std::find(events.log.begin(), events.log.end(), from);
        return {it, events.log.end()};
    }
    Json stamp() { return PersistanceManager::instance().loadValue("regenTime"); }
};

TEST_F(EnergyTest, RegenerationTimeline) {
    loadPlayer();
    // A catch-up with no stamp adds nothing and stores one.
    EXPECT_FALSE(stamp().is_null());
    EXPECT_EQ(User::getEnergy(), 50);
    EXPECT_FALSE(User::isRegenerating());
    listenToEnergy();

    // Filling a full bar is silent.
    User::fillEnergy();
    EXPECT_TRUE(events.log.empty());

    // Spending from full stores one stamp and starts the countdown at P.
    ASSERT_TRUE(User::tryToSpendEnergy(10));
    EXPECT_EQ(events.log,
              (std::vector<std::string>{"param:energy", "energyUpdate", "regenerationTimestamp"}));
    EXPECT_EQ(events.all("energyUpdate")[0]->num("amount"), -10);
    EXPECT_EQ(User::energyCountdown(), P);
    EXPECT_TRUE(User::isRegenerating());

    // Short of energy: an error, and nothing spent.
    events.clear();
    EXPECT_FALSE(User::tryToSpendEnergy(41));
    ASSERT_EQ(events.log, (std::vector<std::string>{"error"}));
    EXPECT_EQ(events.events[0].str("errorType"), "notEnoughEnergy");
    EXPECT_EQ(events.events[0].json("errorData"), (Json{{"available", 40}, {"needed", 41}}));

    // The countdown ticks in whole seconds.
    events.clear();
    passTime(1100);
    ASSERT_EQ(events.count("energyRegenTick"), 1);
    const int seconds = static_cast<int>(events.all("energyRegenTick")[0]->num("secondsRemaining"));
    EXPECT_TRUE(seconds == 88 || seconds == 89) << seconds;
    EXPECT_EQ(seconds, User::getEnergyCountdownSeconds());

    // One unit per period, the countdown starting again at P each time.
    passTime(P);
    EXPECT_EQ(User::getEnergy(), 41);
    EXPECT_GT(*User::energyCountdown(), P - 2200);
    passTime(P + 1100);
    EXPECT_EQ(User::getEnergy(), 42);

    // A tick 2.5 periods overdue adds 3 and drops the overrun.
    const double overdue = *User::energyCountdown() + 2.5 * P;
    platform::wallclock::advance(static_cast<std::time_t>(overdue / 1000));
    platform::clock::runFrame(platform::getTimer() + overdue);
    EXPECT_EQ(User::getEnergy(), 45);
    EXPECT_EQ(User::energyCountdown(), P);

    // The last unit: the addition stops, then the tick stops again and stamps.
    User::addEnergy(4);
    ASSERT_EQ(User::getEnergy(), 49);
    events.clear();
    passTime(P + 1100);
    EXPECT_EQ(logFrom("regenerationStop"),
              (std::vector<std::string>{"regenerationStop", "param:energy", "energyUpdate",
                                        "regenerationStop", "regenerationTimestamp"}));
    EXPECT_EQ(User::getEnergy(), 50);
    EXPECT_FALSE(User::isRegenerating());
    EXPECT_EQ(User::energyCountdown(), std::nullopt);
    EXPECT_EQ(User::getEnergyCountdownSeconds(), 0);

    // A resume at full: before a whole period nothing happens; after one, a new stamp.
    events.clear();
    platform::clock::suspend();
    platform::wallclock::advance(10);
    platform::clock::resume();
    EXPECT_TRUE(events.log.empty());
    platform::clock::suspend();
    platform::wallclock::advance(100);
    platform::clock::resume();
    EXPECT_EQ(events.log, (std::vector<std::string>{"regenerationTimestamp"}));
    EXPECT_FALSE(User::isRegenerating());
    EXPECT_EQ(User::getEnergy(), 50);

    // A server profile with full energy stops a running regeneration.
    User::spendEnergy(5);
    passTime(3000);
    ASSERT_TRUE(User::isRegenerating());
    events.clear();
    User::update(Json{{"energy", 50}});
    EXPECT_EQ(events.count("regenerationStop"), 1);
    EXPECT_FALSE(User::isRegenerating());
    User::spendEnergy(1);
    EXPECT_TRUE(User::isRegenerating());
}

TEST_F(EnergyTest, ResumeAfterASuspensionCountsEveryBoundary) {
    loadPlayer();
    User::spendEnergy(10);  // the stamp of the new period
    passTime(30000);        // 30 s into it, 60 s left
    ASSERT_NEAR(*User::energyCountdown(), 60000, 1100);
    platform::clock::suspend();
    platform::clock::advance(270000);  // the clock and the timers stand still
    EXPECT_EQ(User::getEnergy(), 40);
    platform::wallclock::advance(270);  // three boundaries since the stamp
    listenToEnergy();
    platform::clock::resume();
    EXPECT_EQ(User::getEnergy(), 43);
    ASSERT_EQ(events.count("energyUpdate"), 1);
    EXPECT_EQ(events.all("energyUpdate")[0]->num("amount"), 3);
    EXPECT_TRUE(events.all("energyUpdate")[0]->flag("skipNotification"));
    EXPECT_EQ(User::energyCountdown(), 60000);
    EXPECT_EQ(events.all("energyRegenTick").back()->num("secondsRemaining"), 60);
    EXPECT_TRUE(User::isRegenerating());
}

TEST_F(EnergyTest, TheClockSetBackRestartsWithinThePeriod) {
    loadPlayer();
    User::spendEnergy(10);
    passTime(20000);
    platform::clock::suspend();
    platform::wallclock::advance(-100);  // the stamp now lies 80 s in the future
    platform::clock::resume();
    EXPECT_EQ(User::getEnergy(), 40);
    EXPECT_EQ(User::energyCountdown(), 80000);
    EXPECT_TRUE(User::isRegenerating());
}

TEST_F(EnergyTest, RestartAfterSomePeriodsAddsTheirUnits) {
    loadPlayer();
    User::spendEnergy(10);
    const Json before = stamp();

    Modules::resetAll();
    platform::clock::reset();
    platform::wallclock::advance(3 * 90);
    loadPlayer();
    EXPECT_EQ(User::getEnergy(), 43);
    EXPECT_NE(stamp(), before);
    EXPECT_EQ(User::energyCountdown(), P);
    EXPECT_TRUE(User::isRegenerating());

    // Held at the maximum however long the game was closed.
    Modules::resetAll();
    platform::clock::reset();
    platform::wallclock::advance(20 * 90);
    loadPlayer();
    EXPECT_EQ(User::getEnergy(), 50);
    EXPECT_FALSE(User::isRegenerating());
}

TEST_F(EnergyTest, ThePeriodNeverDropsBelowOneSecond) {
    loadPlayer();
    // a restore perk larger than the period
    Override perk = User::regenerationTimeOperation.override([] { return -5000.0; });
    EXPECT_EQ(User::getRegenerationTime(), 1000);
    User::spendEnergy(3);
    passTime(3100);
    EXPECT_EQ(User::getEnergy(), 50);
    platform::wallclock::advance(-20);
    User::spendEnergy(2);
    User::catchUpEnergy(false);  // a negative elapsed time with the smallest period
    EXPECT_EQ(User::getEnergy(), 48);
    EXPECT_GT(*User::energyCountdown(), 0);
}

}  // namespace
