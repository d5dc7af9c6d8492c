// The profile panel in the running game: the level-up rule (one level per event, at
// most; nothing at the top of the table), the counters' value rule, the energy
// clock, the counters' taps and the promo icon's bounce.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/duser.h"
#include "data/duserinfo.h"
#include "hudfixture.h"
#include "platform/alert.h"
#include "screens/events.h"
#include "screens/ipprofileview.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/uservicelinks.h"

using namespace tindora;
using testing::ElementsAre;

namespace {

class ProfileTest : public HudTest {
  protected:
    void SetUp() override {
        enterGame();
        view = ProfileView::instance();
        ASSERT_TRUE(view);
        levelUps = record({events::levelUpdate, events::sound});
        levelUps->clear();
    }
    // Experience as the loot credits it: first to the player, then shown.
    void gainXp(long long n) {
        User::addXp(n);
        EventBus::fireEvent(Event(events::experienceUpdate).set("amount", n));
    }
    static double span(int level) {
        const auto [from, to] = UserInfo::getLevelUpXpRequirements(level);
        return static_cast<double>(to - from);
    }
    // Only the level-up's own sound counts here.
    std::vector<std::string> levelUpLog() const {
        std::vector<std::string> out;
        for (const auto& e : *levelUps)
            if (e.rfind("sound", 0) != 0 || e == "sound:S_LEVEL_UP") out.push_back(e);
        return out;
    }
    std::shared_ptr<ProfileView> view;
    std::shared_ptr<std::vector<std::string>> levelUps;
};

TEST_F(ProfileTest, ExperienceReachingTheSpanRaisesTheShownLevelOnce) {
    ASSERT_EQ(view->shownLevel(), 1);
    User::spendEnergy(10);
    gainXp(static_cast<long long>(span(1)));
    game.advance(100);
    EXPECT_EQ(view->shownLevel(), 2);
    EXPECT_EQ(view->levelBar->getValue(), 0);
    EXPECT_EQ(view->levelBar->maxValue, span(2));
    EXPECT_EQ(view->energyBar->maxValue, User::getMaxEnergy(2));
    EXPECT_TRUE(User::isFullEnergy());
    EXPECT_EQ(view->energyBar->getValue(), User::getMaxEnergy(2));
    EXPECT_THAT(levelUpLog(), ElementsAre("sound:S_LEVEL_UP", "levelUpdate:2"));
}

TEST_F(ProfileTest, TwoSpansInOneEventGainOneLevelAndTheNextEventTheOther) {
    const double both = span(1) + span(2);
    gainXp(static_cast<long long>(both));
    EXPECT_EQ(view->shownLevel(), 2);
    // The bar holds the rest, over-full, until the next experience arrives.
    EXPECT_EQ(view->levelBar->getValue(), span(2));
    EXPECT_THAT(levelUpLog(), ElementsAre("sound:S_LEVEL_UP", "levelUpdate:2"));
    gainXp(1);
    EXPECT_EQ(view->shownLevel(), 3);
    EXPECT_EQ(view->levelBar->getValue(), 1);
    EXPECT_THAT(levelUpLog(),
                ElementsAre("sound:S_LEVEL_UP", "levelUpdate:2", "sound:S_LEVEL_UP", "levelUpdate:3"));
}

// The level table answers -1 for the level above the last: a span reckoned from
// it would be negative and every event would raise the level.
TEST_F(ProfileTest, AtTheLastLevelExperienceOnlyFillsTheBar) {
    const int last = static_cast<int>(UserInfo::levels().size());
    view->userLevel->setText(std::to_string(last));
    const double before = view->levelBar->getValue();
    for (int i = 0; i < 3; ++i) EventBus::fireEvent(Event(events::experienceUpdate).set("amount", 500));
    EXPECT_EQ(view->shownLevel(), last);
    EXPECT_EQ(view->levelBar->getValue(), before + 1500);
    EXPECT_EQ(view->levelUpRule(1e9), 1e9);
    EXPECT_TRUE(levelUpLog().empty());
}

TEST_F(ProfileTest, CountersAddTheAmountOrReadThePlayer) {
    game.advance(1000);
    const double caps = std::get<double>(view->moneyCount->getValue());
    EventBus::fireEvent(Event(events::moneyUpdate).set("amount", 25));
    game.advance(1000);
    EXPECT_EQ(std::get<double>(view->moneyCount->getValue()), caps + 25);
    // Caps granted by a purchase come without an amount: the counter reads the player.
    User::addMoney(700);
    EventBus::fireEvent(Event(events::moneyUpdate));
    game.advance(1000);
    EXPECT_EQ(std::get<double>(view->moneyCount->getValue()), static_cast<double>(User::getMoney()));
    EXPECT_EQ(view->moneyCount->field->text(), std::to_string(User::getMoney()));
}

TEST_F(ProfileTest, TheClockShowsOnlyWhileEnergyIsBelowTheMaximum) {
    ASSERT_TRUE(User::isFullEnergy());
    EXPECT_FALSE(view->energyRegenOutput->group->isVisible);
    EventBus::fireEvent(Event(events::energyRegenTick).set("secondsRemaining", 40));
    EXPECT_FALSE(view->energyRegenOutput->group->isVisible);
    User::spendEnergy(5);
    EventBus::fireEvent(Event(events::energyRegenTick).set("secondsRemaining", 40));
    EXPECT_TRUE(view->energyRegenOutput->group->isVisible);
    EXPECT_EQ(view->energyRegenOutput->field->text(), "40");
    EventBus::fireEvent(Event(events::energyRegenTick));
    EXPECT_FALSE(view->energyRegenOutput->group->isVisible);
    EventBus::fireEvent(Event(events::energyRegenTick).set("secondsRemaining", 12));
    EventBus::fireEvent(Event(events::regenerationStop));
    EXPECT_FALSE(view->energyRegenOutput->group->isVisible);
}

TEST_F(ProfileTest, TheCountersOpenTheStoreOnTheirTab) {
    std::vector<std::string> tabs;
    EventBus::addChangeListener(events::showStarmoneyStore, [&](Event& e) { tabs.push_back(e.str("tab")); });
    tapOn(*view->starmoneyCount->icon);
    // The store that opens covers the panel, and offline it says it cannot open:
    // either is closed before the next tap.
    game.advance(700);
    WindowsCache::closeCurWindow();
    for (const auto& alert : platform::alert::openAlerts()) platform::alert::press(alert.id, 1);
    game.advance(700);
    tapOn(*view->moneyCount->icon);
    EXPECT_THAT(tabs, ElementsAre("starmoney", "money"));
}

// Offline the store stays shut and the engine draws its alert above the game; once
// answered, the panel takes taps again.
TEST_F(ProfileTest, OfflineTheStarmoneyCounterLeavesTheStoreShutAndSaysSo) {
    int asked = 0;
    EventBus::addChangeListener(events::showStarmoneyStore, [&](Event&) { ++asked; });
    tapOn(*view->starmoneyCount->icon);
    game.advance(700);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(WindowsCache::getCurMenu());
    const auto open = platform::alert::openAlerts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, "No internet connection");
    screenshot("starmoney-offline.png");
    tapOn(*view->moneyCount->icon);  // the alert takes it
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(game.answerAlert("OK"));
    game.advance(100);
    tapOn(*view->moneyCount->icon);
    EXPECT_EQ(asked, 2);
}

TEST_F(ProfileTest, ThePromoIconBouncesWhileThePromoIsOfferedAndGoesWithIt) {
    EXPECT_FALSE(view->promoCodeIcon);
    bool offered = true;
    ServiceLinks::links().canOfferPromoCode = [&] { return offered; };
    EventBus::fireEvent(Event(events::promoUpdate));
    auto icon = view->promoCodeIcon;
    ASSERT_TRUE(icon);
    const double restX = icon->x;
    game.advance(ProfileView::kBounceEveryMs + 250);
    EXPECT_LT(icon->rotation, 0);
    game.advance(1000);
    EXPECT_EQ(icon->rotation, 0);
    EXPECT_EQ(icon->x, restX);

    int campaign = 0;
    EventBus::addChangeListener(events::showPromoCampaignWindow, [&](Event&) { ++campaign; });
    tapOn(*icon);
    EXPECT_EQ(campaign, 1);

    offered = false;
    EventBus::fireEvent(Event(events::promoUpdate));
    EXPECT_FALSE(view->promoCodeIcon);
    EXPECT_TRUE(icon->removed());
    game.advance(2 * ProfileView::kBounceEveryMs);
    EXPECT_EQ(icon->rotation, 0);
}

}  // namespace
