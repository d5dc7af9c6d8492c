// The home island's supplies and equipment windows, opened by their two requests:
// what they show, what a release on an offer orders and pays, the pending supply
// order that refuses another, the tabs of the equipment window and the item each
// tab orders; with a screenshot of each window.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "data/dhomeislandinfo.h"
#include "data/errors.h"
#include "foundation/tconstants.h"
#include "popups/ippopupmanager.h"
#include "screens/events.h"
#include "screens/ih/ihbuysuppliesview.h"
#include "screens/ih/ihmerchantview.h"
#include "support/windowedgame.h"

using namespace tindora;

namespace {
class HomeIslandWindowsTest : public WindowedGameTest {
  protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        ordered = EventBusForLevels::addChangeListener(events::suppliesOrdered,
                                                       [this](Event& e) { levelHeard.push_back(e.type); });
        equipmentOrdered = EventBusForLevels::addChangeListener(
            events::equipmentOrdered, [this](Event& e) { levelHeard.push_back(e.type); });
    }

    template <typename View>
    std::shared_ptr<View> request(const char* type) {
        EventBus::fireEvent(Event(type));
        game.advance(650);
        return std::dynamic_pointer_cast<View>(WindowsCache::getCurMenu());
    }

    ChangeListener ordered, equipmentOrdered;
    std::vector<std::string> levelHeard;
};
}  // namespace

TEST_F(HomeIslandWindowsTest, TheSuppliesWindowShowsFourPackagesWithTheirHints) {
    auto view = request<BuySuppliesView>(events::showSuppliesStoreWindow);
    ASSERT_TRUE(view) << "the supplies window is in front";
    EXPECT_EQ(view->frame().header->text(), Constants::HomeIsland::BuySuppliesHeader);
    ASSERT_EQ(view->tiles.size(), 4u);
    struct Shown {
        double supplies, time, cost;
    };
    const Shown want[] = {{1, 5, 200}, {3, 35, 450}, {5, 55, 500}, {5, 5, 5}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& v = *view->tiles[i]->view;
        EXPECT_EQ(std::get<double>(v.amount->getValue()), want[i].supplies);
        EXPECT_EQ(std::get<double>(v.time->getValue()), want[i].time);
        EXPECT_EQ(std::get<double>(v.cost->getValue()), want[i].cost);
        EXPECT_EQ(v.time->field->text(), std::to_string(static_cast<int>(want[i].time)) + " sec");
        if (i > 0) {
            EXPECT_LT(view->tiles[i - 1]->group->x, view->tiles[i]->group->x);
        }
    }
    game.advance(500);
    shoot("supplies-window.png");
}

// A release on a package pays it and stores the order; while it is pending another
// release orders nothing and the window stays; a shortfall orders nothing either.
TEST_F(HomeIslandWindowsTest, OrderingSuppliesPaysOnceAndRefusesWhilePending) {
    auto view = request<BuySuppliesView>(events::showSuppliesStoreWindow);
    ASSERT_TRUE(view);
    setCaps(300);
    tapOn(view->tiles[2]->group);  // 5 supplies for 500 caps: too few
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].str("errorType"), errors::notEnoughMoney);
    EXPECT_TRUE(HomeIslandInfo::loadSuppliesState().is_null());
    EXPECT_EQ(WindowsCache::getCurMenu(), view);
    // The need-caps pop-up says so; the player taps it away by its dim area.
    game.advance(400);
    game.tap(6, 6);
    game.advance(100);

    tapOn(view->tiles[0]->group);
    EXPECT_EQ(User::getMoney(), 100);
    const Json order = HomeIslandInfo::loadSuppliesState();
    EXPECT_EQ(order.value("amount", 0), 1);
    EXPECT_EQ(order.value("buildTimeInSeconds", 0), 5);
    EXPECT_EQ(order.value("ready", true), false);
    EXPECT_TRUE(order.contains("startTime"));
    EXPECT_THAT(levelHeard, testing::ElementsAre(events::suppliesOrdered));
    EXPECT_FALSE(WindowsCache::getCurMenu()) << "every window closed once paid";

    game.advance(600);
    EXPECT_EQ(request<BuySuppliesView>(events::showSuppliesStoreWindow), view) << "kept";
    User::addStarmoney(10);
    const long long starmoney = User::getStarmoney();
    for (const auto& tile : view->tiles) tapOn(tile->group);
    EXPECT_EQ(User::getMoney(), 100);
    EXPECT_EQ(User::getStarmoney(), starmoney);
    EXPECT_EQ(HomeIslandInfo::loadSuppliesState(), order);
    EXPECT_EQ(WindowsCache::getCurMenu(), view);
}

// The starmoney package pays starmoney, never caps; short of starmoney it orders nothing.
TEST_F(HomeIslandWindowsTest, TheStarmoneyPackagePaysStarmoneyOnly) {
    auto view = request<BuySuppliesView>(events::showSuppliesStoreWindow);
    ASSERT_TRUE(view);
    std::vector<Json> asked;
    PopupManager::registerPopup("NeedMoney", [&](const PopupManager::Argument& a) {
        asked.push_back(a.value);
        return std::shared_ptr<platform::Group>();
    });
    User::addStarmoney(4 - User::getStarmoney());
    tapOn(view->tiles[3]->group);
    EXPECT_THAT(asked,
                testing::ElementsAre(Json{{"moneyType", "Starmoney"}, {"available", 4}, {"needed", 5}}))
        << "the starmoney shortfall pop-up";
    EXPECT_TRUE(HomeIslandInfo::loadSuppliesState().is_null());
    EXPECT_EQ(WindowsCache::getCurMenu(), view);

    User::addStarmoney(1);
    tapOn(view->tiles[3]->group);
    EXPECT_EQ(User::getStarmoney(), 0);
    EXPECT_EQ(User::getMoney(), 1000);
    EXPECT_EQ(HomeIslandInfo::loadSuppliesState().value("amount", 0), 5);
}

// The equipment window opens on the dynamite tab; the third tab shows the four
// offers with the wrench, and ordering from it orders wrenches (the tab's item).
TEST_F(HomeIslandWindowsTest, TheEquipmentWindowOrdersTheItemOfTheChosenTab) {
    auto view = request<MerchantView>(events::showMerchantWindow);
    ASSERT_TRUE(view) << "the equipment window is in front";
    auto& pane = *view->storeContents;
    EXPECT_EQ(pane.curTabIndex, 1);
    EXPECT_EQ(view->frame().header->text(), "Order equipment");
    ASSERT_EQ(pane.tabContentsByIndex.size(), 5u);
    EXPECT_TRUE(pane.tabContentsByIndex.at(1)->isVisible);
    game.advance(500);
    shoot("merchant-window.png");

    tapOn(pane.tabs->tabsByIndex.at(3)->group);
    EXPECT_EQ(pane.curTabIndex, 3);
    EXPECT_TRUE(pane.tabs->tabsByIndex.at(3)->selected);
    EXPECT_FALSE(pane.tabs->tabsByIndex.at(1)->selected);
    EXPECT_EQ(pane.tabs->tabsByIndex.at(3)->group->parent(), pane.tabs->selectedGroup.get());
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(pane.tabContentsByIndex.at(t)->isVisible, t == 3) << t;
    ASSERT_EQ(pane.itemsByTabIndex.at(3).size(), 4u);
    EXPECT_EQ(MerchantView::equipmentIdOfTab(3), "wrench");

    tapOn(pane.itemsByTabIndex.at(3)[1].group);  // 3 for 450 caps
    EXPECT_EQ(User::getMoney(), 550);
    const Json order = HomeIslandInfo::loadEquipmentOrderState();
    EXPECT_EQ(order.value("equipmentId", ""), "wrench");
    EXPECT_EQ(order.value("amount", 0), 3);
    EXPECT_EQ(order.value("buildTimeInSeconds", 0), 1);
    EXPECT_THAT(levelHeard, testing::ElementsAre(events::equipmentOrdered));
    EXPECT_FALSE(WindowsCache::getCurMenu());

    // Shown again on the tab last chosen; the starmoney offer pays starmoney only.
    game.advance(600);
    EXPECT_EQ(request<MerchantView>(events::showMerchantWindow), view);
    EXPECT_EQ(pane.curTabIndex, 3);
    User::addStarmoney(5 - User::getStarmoney());
    tapOn(pane.tabs->tabsByIndex.at(5)->group);
    tapOn(pane.itemsByTabIndex.at(5)[3].group);
    EXPECT_EQ(User::getStarmoney(), 0);
    EXPECT_EQ(User::getMoney(), 550);
    EXPECT_EQ(HomeIslandInfo::loadEquipmentOrderState().value("equipmentId", ""), "rum")
        << "a new order replaces the earlier one";
}

// A drag that leaves the release tolerance neither orders nor switches a tab.
TEST_F(HomeIslandWindowsTest, ADragOffATileOrATabDoesNothing) {
    auto drag = [](const platform::DisplayObjectPtr& o) {
        const auto b = o->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        platform::input::injectMouseDown(x, y);
        platform::input::injectMouseMove(x + 15, y);
        platform::input::injectMouseMove(x + 40, y);
        platform::input::injectMouseUp(x + 40, y);
    };
    auto supplies = request<BuySuppliesView>(events::showSuppliesStoreWindow);
    ASSERT_TRUE(supplies);
    drag(supplies->tiles[0]->group);
    EXPECT_TRUE(HomeIslandInfo::loadSuppliesState().is_null());
    EXPECT_EQ(User::getMoney(), 1000);

    auto merchant = request<MerchantView>(events::showMerchantWindow);
    ASSERT_TRUE(merchant);
    drag(merchant->storeContents->tabs->tabsByIndex.at(2)->group);
    EXPECT_EQ(merchant->storeContents->curTabIndex, 1);
    drag(merchant->storeContents->itemsByTabIndex.at(1)[0].group);
    EXPECT_TRUE(HomeIslandInfo::loadEquipmentOrderState().is_null());
    EXPECT_EQ(User::getMoney(), 1000);
}
