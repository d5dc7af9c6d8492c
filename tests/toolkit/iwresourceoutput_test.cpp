// The currency strips follow the player's change events, re-read on the notice
// after a server state, and stop following after cleanup.
#include "toolkit/iwresourceoutput.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/duser.h"
#include "data/playerfixture.h"
#include "foundation/global.h"
#include "toolkit/events.h"

using namespace tindora;

namespace {

// Fixture for strips that take their start values from the player and then follow events. The
// player's own amount and the event are set apart from each other, so a test can tell which of the
// two a strip used.
class ResourceOutputTest : public PlayerTest {
  protected:
    // The caps are set last because they belong to the loaded player; every test then starts from
    // 120.
    void SetUp() override {
        PlayerTest::SetUp();
        platform::display::reset();
        Global::load();
        loadPlayer();
        setMoney(120);
    }
    // The player's caps changed the way the game changes them, before it tells.
    static void setMoney(long long caps) { User::setParameter("money", caps, true); }
    // Reads the text on the screen. getValue() would give the target, which is there before the
    // counting ends.
    static double shown(const NumberWithIcon& c) { return std::stod(c.field->text()); }
    // Without an amount the field is left off the event altogether, which is not the same as an
    // amount of 0.
    static void fire(const char* type, std::optional<double> amount) {
        Event e(type);
        if (amount) e.set("amount", Event::Value(*amount));
        EventBus::fireEvent(e);
    }
};

TEST_F(ResourceOutputTest, CountsTheCapsAndJumpsSmallChanges) {
    ResourceOutput strip;
    EXPECT_EQ(shown(*strip.money), 120);
    setMoney(100);
    fire(events::moneyUpdate, -20);
    // Halfway through the count the text must lie strictly between 120 and 100; with the 350 ms
    // below, 600 ms have passed and it must be done.
    passTime(250);
    EXPECT_GT(shown(*strip.money), 100);
    EXPECT_LT(shown(*strip.money), 120);
    passTime(350);
    EXPECT_EQ(shown(*strip.money), 100) << "down to 100 within about 500 ms";

    const double crystals = shown(*strip.crystals);
    // The player's crystals are not touched here, so the 2 can only come from the event: the strip
    // adds the amount to what it already holds.
    fire(events::crystalsUpdate, 2);
    EXPECT_EQ(shown(*strip.crystals), crystals + 2) << "a difference below 4 at once";
    fire(events::starmoneyUpdate, -30);
    passTime(600);
    EXPECT_EQ(shown(*strip.starmoney), static_cast<double>(User::getStarmoney()) - 30);

    // The counters stand in a row over the background, shifted right.
    EXPECT_LT(strip.money->group->x, strip.starmoney->group->x);
    EXPECT_LT(strip.starmoney->group->x, strip.crystals->group->x);
}

TEST_F(ResourceOutputTest, MissingAmountAndServerStateReRead) {
    ResourceOutput strip;
    setMoney(500);
    fire(events::moneyUpdate, std::nullopt);
    passTime(600);
    EXPECT_EQ(shown(*strip.money), 500) << "no amount: counts to the player's caps";

    setMoney(777);
    EventBus::fireEvent(Event(), events::update_interface);
    EXPECT_EQ(shown(*strip.money), 777) << "at once, without counting";
    EXPECT_FALSE(strip.money->counting());
    // The player still has 777, so the target of 782 is the re-read value plus the event's 5.
    fire(events::moneyUpdate, 5);
    EXPECT_EQ(std::get<double>(strip.money->getValue()), 782) << "counts on from the re-read caps";
    passTime(600);
    EXPECT_EQ(shown(*strip.money), 782);
}

TEST_F(ResourceOutputTest, InertAfterCleanup) {
    ResourceOutput strip;
    // After this neither the text nor the target may change. Both are checked, since a count that
    // had only just begun would show in the target first.
    strip.cleanup();
    fire(events::moneyUpdate, 50);
    fire(events::crystalsUpdate, 1);
    EventBus::fireEvent(Event(), events::update_interface);
    passTime(600);
    EXPECT_EQ(shown(*strip.money), 120);
    EXPECT_EQ(std::get<double>(strip.money->getValue()), 120);
    { ResourceOutput gone; }
    // The strip in the braces had no cleanup() call of its own, so its destruction alone has to
    // end the listening.
    fire(events::moneyUpdate, 50);  // a strip that is gone hears nothing
}

TEST_F(ResourceOutputTest, EnergyStripFollowsEnergyAndItsMaximum) {
    const int energy = User::getEnergy(), maximum = User::getMaxEnergy();
    auto strip = std::make_unique<EnergyStarmoneyOutput>();
    EXPECT_EQ(strip->energy->getValue(), energy);
    EXPECT_EQ(strip->energy->maxValue, maximum);
    EXPECT_EQ(strip->energy->valueDisplay->text(), std::to_string(energy) + "/" + std::to_string(maximum));
    // The energy bar does not count: its value is right without any time passing.
    fire(events::energyUpdate, -3);
    EXPECT_EQ(strip->energy->getValue(), energy - 3);
    fire(events::starmoneyUpdate, 2);
    EXPECT_EQ(shown(*strip->starmoney), static_cast<double>(User::getStarmoney()) + 2);
    // The -3 and +2 came only from events and the player never changed, so re-reading takes the
    // strip back to the player's own numbers.
    EventBus::fireEvent(Event(), events::update_interface);
    EXPECT_EQ(strip->energy->getValue(), User::getEnergy());
    EXPECT_EQ(shown(*strip->starmoney), static_cast<double>(User::getStarmoney()));
    strip.reset();
    fire(events::energyUpdate, -3);
}

}  // namespace
