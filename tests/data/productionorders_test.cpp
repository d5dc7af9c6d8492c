// The home island's production orders: paid in caps or starmoney, stored with the
// home island only once paid, one supply order at a time, an equipment order
// replacing the earlier one; every window closes and the level hears of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dhomeislandinfo.h"
#include "data/dhomeislandproductioninfo.h"
#include "data/errors.h"
#include "data/events.h"
#include "playerfixture.h"

using namespace tindora;
using testing::ElementsAre;

namespace {
// Both tests start from exactly 1000 caps and 5 starmoney, so the balances they expect can be
// worked out from the prices of the orders alone.
class ProductionOrdersTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ChangeTracker::load();
        loadPlayer();
        // Adds the difference to the current balance, which is negative when the loaded player has
        // more, so the start does not depend on what loading gives.
        User::addMoney(1000 - User::getMoney());
        User::addStarmoney(5 - User::getStarmoney());
        // Counts reports of a starmoney shortage, which makes a refusal for lack of starmoney
        // distinguishable from other refusals.
        starmoneyReport =
            User::notEnoughStarmoneyOperation.override([this](const Json&) { ++starmoneyShort; });
        // Listening starts after loadPlayer(), so events sent during loading do not enter the
        // counts.
        events.listen({events::closeAllWindows, events::error});
        // Level events travel on a bus of their own, which the recorder above does not listen to;
        // hence the separate list.
        for (const char* type : {events::suppliesOrdered, events::equipmentOrdered})
            EventBusForLevels::addChangeListener(type, [this, type](Event&) { levelHeard.push_back(type); });
    }
    int starmoneyShort = 0;
    Override starmoneyReport;
    std::vector<std::string> levelHeard;
};
}  // namespace

TEST_F(ProductionOrdersTest, ASupplyOrderIsPaidStoredAndRefusedWhilePending) {
    // The arguments are amount, build time in seconds, price and whether the price is in
    // starmoney.
    EXPECT_FALSE(HomeIslandProductionInfo::orderSupplies(5, 55, 1500, false)) << "1000 caps are too few";
    // Asserted, not just expected, because the next line reads element 0 of the list.
    ASSERT_EQ(events.count(events::error), 1);
    EXPECT_EQ(events.all(events::error)[0]->str("errorType"), errors::notEnoughMoney);
    EXPECT_EQ(events.count(events::closeAllWindows), 0);
    EXPECT_TRUE(HomeIslandInfo::loadSuppliesState().is_null());

    EXPECT_TRUE(HomeIslandProductionInfo::orderSupplies(3, 35, 450, false));
    // 1000 - 450 = 550; the refused order before it took nothing.
    EXPECT_EQ(User::getMoney(), 550);
    EXPECT_EQ(events.count(events::closeAllWindows), 1);
    EXPECT_THAT(levelHeard, ElementsAre(events::suppliesOrdered));
    const Json order = HomeIslandInfo::loadSuppliesState();
    EXPECT_EQ(order.value("amount", 0), 3);
    EXPECT_EQ(order.value("buildTimeInSeconds", 0), 35);
    EXPECT_EQ(order.value("ready", true), false);
    // The clock is not moved between the order and this check, so the stamps can be compared for
    // equality.
    EXPECT_EQ(order["startTime"], DateStamp::now());
    // Reads the file itself, so an order held in memory alone would fail here.
    EXPECT_EQ(Json::parse(*platform::readFile(documents_ + "/homeIsland.pms"))["supplies"], order)
        << "kept in the home-island file";

    // The price of 5 equals the starmoney owned, so the refusal can come only from the pending
    // order; the counter staying at 0 confirms it.
    EXPECT_FALSE(HomeIslandProductionInfo::orderSupplies(5, 5, 5, true)) << "one order is pending";
    EXPECT_EQ(User::getStarmoney(), 5);
    EXPECT_EQ(starmoneyShort, 0);
    EXPECT_EQ(events.count(events::closeAllWindows), 1);
}

TEST_F(ProductionOrdersTest, AnEquipmentOrderReplacesTheEarlierOneAndPaysInItsCurrency) {
    // Leaves 4 starmoney, too little for the offer at index 4.
    User::spendStarmoney(1);
    const Json starmoneyOffer = HomeIslandProductionInfo::getOfferByIndex(4);
    EXPECT_FALSE(HomeIslandProductionInfo::orderEquipment("rum", starmoneyOffer));
    EXPECT_EQ(starmoneyShort, 1) << "the not-enough-starmoney message";
    EXPECT_EQ(User::getMoney(), 1000) << "never caps for a starmoney offer";
    EXPECT_TRUE(HomeIslandInfo::loadEquipmentOrderState().is_null());

    EXPECT_TRUE(
        HomeIslandProductionInfo::orderEquipment("meat", HomeIslandProductionInfo::getOfferByIndex(1)));
    EXPECT_TRUE(
        HomeIslandProductionInfo::orderEquipment("wrench", HomeIslandProductionInfo::getOfferByIndex(3)));
    // The two accepted orders together lower the caps from 1000 to 300.
    EXPECT_EQ(User::getMoney(), 300);
    const Json order = HomeIslandInfo::loadEquipmentOrderState();
    // The stored state is a single order, so "meat" is gone, while both orders were announced to
    // the level.
    EXPECT_EQ(order.value("equipmentId", ""), "wrench");
    EXPECT_EQ(order.value("amount", 0), 5);
    EXPECT_EQ(order.value("buildTimeInSeconds", 0), 1);
    EXPECT_THAT(levelHeard, ElementsAre(events::equipmentOrdered, events::equipmentOrdered));
    EXPECT_EQ(events.count(events::closeAllWindows), 2);
}
