// The older starmoney store, built directly (nothing opens it): its two rows of
// offers with their prices and amounts, the tabs, a tile without product data, and
// the refused openings; with a screenshot.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "data/errors.h"
#include "foundation/systemconstants.h"
#include "online/isstarmoneystore.h"
#include "platform/alert.h"
#include "platform/analytics.h"
#include "platform/store.h"
#include "support/probehost.h"
#include "support/windowedgame.h"

using namespace tindora;

namespace {

// Checks what the older store shows without going through the game's own way to it. The fixture
// puts a store on the hud unopened, and texts reads one label per tile from a row, in tile order,
// either the prices or the amounts. The tests cover the two rows and their tabs, the label rules
// on their own, and a store built with no product data.
std::vector<std::string> texts(const OfferingsPanel& panel, bool prices) {
    std::vector<std::string> out;
    for (const auto& t : panel.tiles) out.push_back(prices ? t.price->text() : t.amount->text());
    return out;
}

class OlderStoreTest : public WindowedGameTest {
  protected:
    // Inserted but not opened: the rows and tabs can be read at once, and a test that needs the
    // window opens it itself.
    std::shared_ptr<StarmoneyStore> build() {
        auto store = std::make_shared<StarmoneyStore>();
        hud->insert(store->group());
        return store;
    }
};

}  // namespace

TEST_F(OlderStoreTest, RowsShowPricesAndAmountsAndTheTabsSwitchThem) {
    auto store = build();
    EXPECT_THAT(texts(*store->starmoneyOfferings, false),
                testing::ElementsAre("30", "120", "350", "1000", "2.5K"));
    EXPECT_THAT(texts(*store->moneyOfferings, false),
                testing::ElementsAre("9K", "36K", "105K", "300K", "750K"));
    EXPECT_THAT(texts(*store->starmoneyOfferings, true),
                testing::ElementsAre("2.99$", "9.99$", "24.99$", "49.99$", "99.99$"));
    EXPECT_TRUE(store->starmoneyOfferings->group->isVisible);
    EXPECT_FALSE(store->moneyOfferings->group->isVisible);

    store->setTab("money");
    EXPECT_TRUE(store->moneyOfferings->group->isVisible);
    EXPECT_TRUE(store->moneyActive->isVisible);
    EXPECT_FALSE(store->starmoneyActive->isVisible);
    // A name that is no tab, here "anything", brings back the starmoney row.
    store->setTab("anything");
    EXPECT_TRUE(store->starmoneyOfferings->group->isVisible);
    tapOn(store->moneyTab);
    EXPECT_TRUE(store->moneyOfferings->group->isVisible);
    tapOn(store->starmoneyTab);
    EXPECT_TRUE(store->starmoneyOfferings->group->isVisible);

    // Opened with a network, as a player would see it.
    ProbeHost probe;
    // Comes before open, which is expected to raise neither an alert nor an error.
    probe.online(true);
    store->window().open(Event());
    game.advance(500);
    EXPECT_TRUE(platform::alert::openAlerts().empty());
    EXPECT_TRUE(errors().empty());
    shoot("old-store.png");
    // Counted over the whole test, so building the store and switching tabs must not log an
    // opening of their own.
    EXPECT_EQ(std::count(platform::analytics::loggedEvents().begin(),
                         platform::analytics::loggedEvents().end(), "Starmoney Store Open"),
              1);
}

TEST_F(OlderStoreTest, LabelRules) {
    struct Case {
        std::optional<long long> gives;
        std::string price, amountLabel, priceLabel;
    };
    // Amounts: 1000 stays whole, 1500 becomes "1.5K", and 2300 drops its 300 to give "2K". Prices
    // get two decimals and round up, so "1.234" gives "1.24$"; an empty or non-numeric price gives
    // "Unavailable". The two labels fail separately: a product with no amount shows "xx" beside
    // "1.00$".
    const Case cases[] = {{350, "2.99", "350", "2.99$"},      {1000, "0.5", "1000", "0.50$"},
                          {9000, "1.234", "9K", "1.24$"},     {1500, "10", "1.5K", "10.00$"},
                          {2500, "", "2.5K", "Unavailable"},  {2300, "3", "2K", "3.00$"},
                          {std::nullopt, "1", "xx", "1.00$"}, {750000, "abc", "750K", "Unavailable"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amountLabel);
        ProductData p{"id", "t", "d", c.price, c.gives};
        EXPECT_EQ(OfferingsPanel::amountLabel(&p), c.amountLabel);
        EXPECT_EQ(OfferingsPanel::priceLabel(&p), c.priceLabel);
    }
    EXPECT_EQ(OfferingsPanel::amountLabel(nullptr), "xx");
    EXPECT_EQ(OfferingsPanel::priceLabel(nullptr), "Unavailable");
}

// Before the product list arrives every tile is unavailable, and a release says so.
TEST_F(OlderStoreTest, WithoutProductsTheTilesAreUnavailable) {
    // Both settings come before build(), so the store is put together with no products at hand.
    SystemConstants::debugAppStore = false;
    platform::store::useScriptedProvider();
    auto store = build();
    EXPECT_THAT(texts(*store->starmoneyOfferings, true), testing::Each(std::string("Unavailable")));
    EXPECT_THAT(texts(*store->moneyOfferings, false), testing::Each(std::string("xx")));
    tapOn(store->starmoneyOfferings->tiles[0].group);
    game.advance(100);
    const auto alerts = platform::alert::openAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "App store not available");
    // The tap ends at the alert; no purchase is asked of the store.
    EXPECT_TRUE(platform::store::purchasesAsked().empty());
}
