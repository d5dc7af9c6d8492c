// The starmoney store opened by its request, against the scripted in-app store and
// offer wall: the offer-wall mode the game ships with (one tab, the promo tile, the
// wall asked on a tap and on closing), purchases with the pending panel, the grants
// and their alerts, the refusals, the one automatic sync after a purchase, and the
// offer wall's credits; with a screenshot of the store and of the pending panel.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "data/errors.h"
#include "foundation/systemconstants.h"
#include "online/events.h"
#include "online/iiapmanager.h"
#include "online/isstarmoneystorescrollable.h"
#include "online/isuperrewardsmanager.h"
#include "platform/alert.h"
#include "platform/analytics.h"
#include "platform/store.h"
#include "platform/timer.h"
#include "support/probehost.h"
#include "support/windowedgame.h"

using namespace tindora;
using testing::ElementsAre;

namespace {

class StarmoneyStoreTest : public WindowedGameTest {
  protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        ASSERT_GT(probe_.port(), 0);
        online(true);
        for (const char* type :
             {events::starmoneyUpdate, events::showPromoCodeWindow, events::syncRequest, events::doAutoSync})
            listeners.push_back(EventBus::addChangeListener(type, [this](Event& e) { heard.push_back(e); }));
    }
    void online(bool on) { probe_.online(on); }

    // Purchases in the scripted store, outside offer-wall mode.
    void buyingMode() {
        SystemConstants::debugAndroid = false;
        platform::store::useScriptedProvider();
    }

    std::shared_ptr<StarmoneyStoreScrollable> openStore() {
        EventBus::fireEvent(Event(events::showStarmoneyStore));
        game.advance(650);
        return std::dynamic_pointer_cast<StarmoneyStoreScrollable>(WindowsCache::getCurMenu());
    }
    void closeStore(const std::shared_ptr<StarmoneyStoreScrollable>& store) {
        store->close();
        game.advance(500);
    }

    // A tap on item i of the list (0 is the promo tile on the starmoney tab), the list
    // scrolled so that it shows.
    void tapItem(const std::shared_ptr<StarmoneyStoreScrollable>& store, std::size_t i) {
        auto& list = *store->curItems;
        ASSERT_LT(i, list.contents.size());
        list.setPosition(list.contents.size() > 1 ? static_cast<double>(i) / (list.contents.size() - 1) : 0);
        tapOn(list.contents[i].group);
        game.advance(100);
    }

    std::vector<Event> heardOf(const std::string& type) const {
        std::vector<Event> list;
        for (const auto& e : heard)
            if (e.type == type) list.push_back(e);
        return list;
    }
    // The engine's alerts open now, bottom to top.
    static std::vector<platform::alert::OpenAlert> alerts() { return platform::alert::openAlerts(); }
    static std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (const auto& a : alerts()) titles.push_back(a.title);
        return titles;
    }
    // Taps the first button of each open alert, the topmost first, as the player would.
    void answerAlerts() {
        for (auto open = alerts(); !open.empty(); open = alerts()) {
            const auto at = platform::alert::buttonCentre(open.back().id, 1);
            ASSERT_TRUE(at);
            game.tap(at->x, at->y);
            game.advance(100);
            ASSERT_FALSE(platform::alert::isOpen(open.back().id)) << open.back().title;
        }
    }
    static bool pending(const std::shared_ptr<StarmoneyStoreScrollable>& store) {
        return store->transactionPending && store->transactionPending->group &&
               store->transactionPending->group->parent();
    }

    ProbeHost probe_;
};

}  // namespace

// As shipped: one tab, six tiles; the promo tile asks for the earn-starmoney pop-up,
// a starmoney tile for the offer wall (none on the desktop: one line), and closing
// asks the wall for credits.
TEST_F(StarmoneyStoreTest, InOfferWallModeTheStoreShowsOneTabAndItsTilesAskTheOfferWall) {
    ASSERT_TRUE(SystemConstants::debugAndroid);
    auto store = openStore();
    ASSERT_TRUE(store) << "the store is in front";
    EXPECT_EQ(store->frame().header->text(), "Starmoney store");
    const auto& tabs = store->tabPane->tabs->tabs;
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_FALSE(tabs[0]->disabled);
    EXPECT_TRUE(tabs[1]->disabled);
    EXPECT_FALSE(tabs[1]->active->isVisible || tabs[1]->inactive->isVisible);
    EXPECT_EQ(store->curItems->contents.size(), 6u);
    EXPECT_THAT(platform::analytics::loggedEvents(), testing::Contains("Starmoney Store Open"));
    ASSERT_EQ(heardOf(events::syncRequest).size(), 1u);
    EXPECT_TRUE(heardOf(events::syncRequest)[0].flag("needLogin"));
    game.advance(400);
    shoot("starmoney-store.png");

    tapItem(store, 0);
    EXPECT_EQ(heardOf(events::showPromoCodeWindow).size(), 1u);
    // The earn-starmoney pop-up came over the store: a tap on its dim cover closes it.
    game.advance(400);
    EXPECT_EQ(PersistanceManager::instance().loadValue("promoCodeClosedCount"), Json());
    game.tap(20, 310);
    game.advance(100);
    EXPECT_EQ(PersistanceManager::instance().loadValue("promoCodeClosedCount"), Json(1));

    tapItem(store, 3);
    EXPECT_EQ(platform::offerwall::offersShown(), 1);
    const int updatesBefore = platform::offerwall::updatesAsked();
    EXPECT_THAT(game.errors(), testing::HasSubstr("No offer wall on this device"));
    EXPECT_TRUE(platform::store::purchasesAsked().empty());
    EXPECT_FALSE(pending(store));

    closeStore(store);
    EXPECT_EQ(platform::offerwall::updatesAsked(), updatesBefore + 1);
    EXPECT_TRUE(heardOf(events::doAutoSync).empty());
    EXPECT_TRUE(alerts().empty()) << "no credits on the desktop, no alert";
}

TEST_F(StarmoneyStoreTest, WithoutNetworkTheStoreDoesNotOpenAndSaysSo) {
    online(false);
    EventBus::fireEvent(Event(events::showStarmoneyStore));
    game.advance(650);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].str("errorType"), errors::connectionError);
    EXPECT_TRUE(heardOf(events::syncRequest).empty());
}

// sm3: the pending panel until the report, a second tap meanwhile says "Please wait"
// 30 ms later, then 350 starmoney and its alert; the store syncs once on close.
TEST_F(StarmoneyStoreTest, BuyingStarmoneyShowsThePendingPanelUntilTheReportAndSyncsOnceOnClose) {
    buyingMode();
    const long long before = User::getStarmoney();
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->tabPane->tabs->tabs[1]->disabled);
    tapItem(store, 3);
    EXPECT_THAT(platform::store::purchasesAsked(), ElementsAre("com.velmarc.tindora.sm3"));
    ASSERT_TRUE(pending(store));
    shoot("starmoney-store-pending.png");

    // The panel swallows taps: a tap on the tile beneath starts nothing. The manager
    // refuses a second purchase while this one is in flight, and says so 30 ms later
    // (at the first frame after).
    tapOn(store->curItems->contents[3].group);
    game.advance(100);
    EXPECT_TRUE(alerts().empty());
    ASSERT_TRUE(IAPManager::instance());
    EXPECT_FALSE(IAPManager::instance()->tryToBuyStarmoney(2, {}));
    EXPECT_TRUE(alerts().empty());
    game.advance(IAPManager::kPleaseWaitDelayMs + platform::clock::kFrameMs);
    EXPECT_THAT(alertTitles(), ElementsAre("Please wait"));
    EXPECT_EQ(platform::store::purchasesAsked().size(), 1u);

    platform::store::queueOutcome("purchased");
    ASSERT_TRUE(platform::store::report());
    EXPECT_FALSE(pending(store));
    EXPECT_EQ(User::getStarmoney(), before + 350);
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_EQ(alerts()[1].title, "Starmoney granted");
    EXPECT_THAT(alerts()[1].message, testing::EndsWith("You receive 350 starmoney."));
    EXPECT_TRUE(platform::store::unfinished().empty());
    EXPECT_THAT(platform::analytics::loggedEvents(), testing::Contains("Purchased com.velmarc.tindora.sm3"));

    closeStore(store);
    EXPECT_EQ(heardOf(events::doAutoSync).size(), 1u);
    store = openStore();
    ASSERT_TRUE(store);
    closeStore(store);
    EXPECT_EQ(heardOf(events::doAutoSync).size(), 1u) << "one automatic sync per purchase";
}

TEST_F(StarmoneyStoreTest, BuyingCapsGrantsThemAndTellsTheCounters) {
    buyingMode();
    setCaps(1000);
    auto store = openStore();
    ASSERT_TRUE(store);
    store->tabPane->tabs->tabs[1]->select();
    ASSERT_EQ(store->curItems->contents.size(), 5u);
    tapItem(store, 2);
    EXPECT_THAT(platform::store::purchasesAsked(), ElementsAre("com.velmarc.tindora.coins3"));
    heard.clear();
    platform::store::queueOutcome("purchased");
    ASSERT_TRUE(platform::store::report());
    EXPECT_EQ(User::getMoney(), 1000 + 105000);
    bool told = false;
    for (const auto& e : heard)
        if (e.type == events::moneyUpdate && e.num("amount") == 105000) told = true;
    EXPECT_TRUE(told) << "moneyUpdate with the amount granted";
    EXPECT_THAT(alertTitles(), ElementsAre("Caps granted"));
    EXPECT_THAT(alerts()[0].message, testing::EndsWith("You receive 105000 caps."));

    store->tabPane->tabs->tabs[0]->select();
    EXPECT_EQ(store->curItems->contents.size(), 6u);
}

// Reports that grant nothing: each removes the panel; only a failure has an alert.
TEST_F(StarmoneyStoreTest, ReportsThatGrantNothingRemoveThePanel) {
    struct Case {
        const char* state;
        bool withoutId;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {{"cancelled", false, {}},
                          {"restored", false, {}},
                          {"failed", false, {"SKErrorPaymentInvalid"}},
                          {"purchased", true, {}}};
    buyingMode();
    const long long starmoney = User::getStarmoney();
    auto store = openStore();
    ASSERT_TRUE(store);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        tapItem(store, 1);
        ASSERT_TRUE(pending(store));
        platform::store::queueOutcome(c.state, "SKErrorPaymentInvalid", "The payment was refused");
        ASSERT_TRUE(platform::store::report(c.withoutId));
        EXPECT_FALSE(pending(store));
        EXPECT_EQ(User::getStarmoney(), starmoney);
        EXPECT_EQ(alertTitles(), c.alerts);
        EXPECT_TRUE(platform::store::unfinished().empty());
        answerAlerts();
    }
    EXPECT_THAT(platform::analytics::loggedEvents(), testing::Contains("Purchased Unknown"));
}

// Without product data the store asks for it again and does not open; a tile's
// purchase neither starts.
TEST_F(StarmoneyStoreTest, WithoutProductDataTheStoreAsksAgainAndReportsItUnavailable) {
    buyingMode();
    SystemConstants::debugAppStore = false;
    EventBus::fireEvent(Event(events::showStarmoneyStore));
    game.advance(650);
    ASSERT_TRUE(IAPManager::instance());
    EXPECT_FALSE(IAPManager::instance()->initialized);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].str("errorType"), errors::starmoneyStoreNotAvailable);
    EXPECT_EQ(platform::store::productLoadsAsked(), 2);
    EXPECT_EQ(platform::store::initsAsked(), 2);

    EXPECT_FALSE(IAPManager::instance()->tryToBuyStarmoney(1, {}));
    EXPECT_EQ(platform::store::productLoadsAsked(), 3);
    EXPECT_TRUE(platform::store::purchasesAsked().empty());

    platform::store::setScriptedProducts({{"com.velmarc.tindora.sm1", "Pouch", "30 starmoney", "1.99"}});
    IAPManager::instance()->reinit();
    ASSERT_TRUE(IAPManager::instance()->initialized);
    const ProductData* p = IAPManager::instance()->getStarmoneyItemData(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->price, "1.99");
    EXPECT_EQ(p->gives, 30);
}

// On the desktop there is no store: a purchase fails with its own alert.
TEST_F(StarmoneyStoreTest, WithoutAStoreOnTheDeviceAPurchaseFailsWithAClearAlert) {
    SystemConstants::debugAndroid = false;
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(IAPManager::instance()->getStarmoneyItemData(2)->price, "9.99");
    tapItem(store, 1);
    game.advance(50);
    EXPECT_FALSE(pending(store));
    EXPECT_THAT(alertTitles(), ElementsAre(platform::store::kNoStoreError));
    EXPECT_FALSE(IAPManager::instance()->handlingTransaction);
}

TEST_F(StarmoneyStoreTest, OfferWallCreditsBecomeStarmoney) {
    platform::offerwall::useScriptedProvider();
    auto& wall = SuperRewardsManager::create();  // asks for credits: none yet
    ASSERT_EQ(heardOf(events::starmoneyUpdate).size(), 1u);
    EXPECT_EQ(heardOf(events::starmoneyUpdate)[0].num("amount"), 0);
    EXPECT_TRUE(alerts().empty());

    const long long before = User::getStarmoney();
    platform::offerwall::earnCredits(50);
    wall.givePurchases();
    EXPECT_EQ(User::getStarmoney(), before + 50);
    ASSERT_THAT(alertTitles(), ElementsAre("Starmoney granted"));
    EXPECT_THAT(alerts()[0].message, testing::EndsWith("You receive 50 starmoney."));

    platform::offerwall::failNextUpdate();
    wall.givePurchases();
    EXPECT_EQ(User::getStarmoney(), before + 50);
    ASSERT_EQ(alerts().size(), 2u);
    EXPECT_EQ(alerts()[1].title, "Error");
    EXPECT_EQ(alerts()[1].message, "Could not complete the offer");
    EXPECT_THAT(alerts()[1].buttons, ElementsAre("Fine :("));
}
