// The inventory driven in the real game on the home island: its categories and
// strips, the opening on a category, repairs with and without the caps, the top
// upgrade level, eating free food down to none, and the food count after a pickup.
#include <nlohmann/json.hpp>

#include "data/dfoodinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dtoolinfo.h"
#include "data/dupgradesinfo.h"
#include "data/duser.h"
#include "foundation/dsubscription.h"
#include "itemscreensfixture.h"
#include "screens/inventory/iiinventoryview.h"
#include "screens/upgrades/iuupgradepopup.h"
#include "world/oisometriclevel.h"
#include "world/olootobject.h"

using namespace itemscreenstest;
using testing::Contains;
using testing::ElementsAre;

namespace {
constexpr int kFreeFood = 3;  // a new player holds three of it

// Each test starts on the home island with the fixture's `errors` already collecting the type of
// every error event, so a test can compare the whole list to show that nothing else was reported.
class InventoryTest : public ItemScreensTest {
  protected:
    // By the icon bar, or as a pop-up asks for a category.
    std::shared_ptr<InventoryView> openInventory(std::optional<int> tab = std::nullopt) {
        // Without a category the icon is tapped and no arguments are sent, so the view decides
        // what to show; with one, the request carries it as tabToOpen. Either way the result is
        // null when another class of screen is current, which is why callers assert it.
        if (!tab) {
            tapIcon(kInventoryIcon);
            return current<InventoryView>();
        }
        Event request(events::showMenu);
        request.set("menu", ScreenClass::InventoryView);
        request.set("args", Json(Json{{"tabToOpen", *tab}}));
        EventBus::fireEvent(request);
        game.advance(700);
        return current<InventoryView>();
    }
    void closeInventory() {
        // The pause lets the closing finish before a test opens the screen again or taps the
        // island beneath it.
        WindowsCache::closeCurWindow();
        game.advance(500);
    }
    // Wears a tool down to half its uses: "Damaged".
    static void damage(const std::string& tool) {
        // Integer halving: 25 total uses would leave 12. A tool without a total counts as 0 and
        // gets status 0.
        const int total = ToolInfo::getCurTotalUses(tool).value_or(0);
        ToolInfo::setToolStatuses({{tool, total / 2}});
    }
    // As a grant of caps is shown: "moneyUpdate" with the amount.
    static void setCaps(long long caps) {
        // Spending the whole balance first makes the result exactly `caps`, whatever the player
        // held before. The event is fired last, when the new balance is already stored.
        User::tryToSpendMoney(User::getMoney());
        User::addMoney(caps);
        EventBus::fireEvent(Event(events::moneyUpdate).set("amount", caps));
    }
    // True only when the caps strip is shown and the energy strip is hidden; seeing the caps strip
    // alone is not enough.
    bool stripShowsCaps(InventoryView& v) {
        return v.resourceOutput->group->isVisible && !v.energyOutput->group->isVisible;
    }
};
}  // namespace

TEST_F(InventoryTest, CategoriesSwapTheStripBuildOnceAndOpenOnTheAskedOne) {
    auto inventory = openInventory();
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->curTabIndex, InventoryView::Tools);
    EXPECT_TRUE(stripShowsCaps(*inventory));
    EXPECT_EQ(inventory->tools.size(), 5u);
    shoot("inventory-tools.png");

    struct Step {
        int tap;
        bool capsStrip;
        std::size_t items;
    };
    // Food comes first because Tools is already open, so every tap in the table really changes the
    // category. Food is the one row that expects the energy strip.
    const Step steps[] = {{InventoryView::Food, false, FoodInfo::getSortedFoods().size()},
                          {InventoryView::Equipment, true, 5},
                          {InventoryView::Tools, true, 5}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap);
        // Category numbers start at 1 and the vector at 0, so category n sits at tabs[n - 1].
        tapOn(*inventory->tabs[step.tap - 1]->group);
        game.advance(200);
        EXPECT_THAT(missingPictures(*inventory->group()), testing::IsEmpty());
        EXPECT_EQ(inventory->curTabIndex, step.tap);
        EXPECT_TRUE(inventory->tabs[step.tap - 1]->active());
        EXPECT_EQ(stripShowsCaps(*inventory), step.capsStrip);
        // The list of items and the scrolled contents are counted separately: an item built but
        // not placed, or an old one left behind, would make one of them differ.
        EXPECT_EQ(inventory->curItems.size(), step.items);
        EXPECT_EQ(inventory->contents->contents.size(), step.items);
        if (step.tap == InventoryView::Equipment) shoot("inventory-equipment.png");
    }

    // The tools of the latest build go with the next one; reselecting builds nothing.
    std::weak_ptr<ToolView> shovel = inventory->toolsById.at("shovel");
    tapOn(*inventory->tabs[InventoryView::Tools - 1]->group);
    game.advance(200);
    // The weak pointer keeps nothing alive, so this holds only while the same item is still in
    // use, and expired() can later tell whether the rebuild released it.
    EXPECT_EQ(inventory->toolsById.at("shovel"), shovel.lock());
    // Leaving for another category and coming back is what forces a new build of the tools.
    tapOn(*inventory->tabs[InventoryView::Equipment - 1]->group);
    game.advance(200);
    tapOn(*inventory->tabs[InventoryView::Tools - 1]->group);
    game.advance(200);
    EXPECT_TRUE(shovel.expired()) << "a rebuilt category lets its old items go, listeners and all";
    damage("shovel");  // heard by the new items only
    EXPECT_TRUE(inventory->toolsById.at("shovel")->needsRepair);

    // Kept: closed on Tools, it reopens on Food when asked to.
    closeInventory();
    EXPECT_EQ(openInventory(InventoryView::Food), inventory);
    EXPECT_EQ(inventory->curTabIndex, InventoryView::Food);
    EXPECT_FALSE(stripShowsCaps(*inventory));
    closeInventory();
    EXPECT_EQ(openInventory(), inventory);
    EXPECT_EQ(inventory->curTabIndex, InventoryView::Food) << "without arguments it keeps the last category";
    EXPECT_TRUE(errors.empty());
}

TEST_F(InventoryTest, AnOrderOpensTheMerchantsRouletteOnItsItem) {
    auto inventory = openInventory(InventoryView::Equipment);
    ASSERT_TRUE(inventory);
    std::vector<std::string> orders;
    // The lambda writes to `orders` by reference; `orders` is declared first and therefore
    // outlives `heard`.
    Subscription heard =
        EventBus::subscribe(events::openRoulette, [&](Event& e) { orders.push_back(e.str("order")); });
    tapOn(*inventory->equipmentById.at("dynamite")->orderButton);
    game.advance(700);
    EXPECT_THAT(orders, ElementsAre("dynamite"));
    EXPECT_TRUE(WindowsCache::getCurMenu());
    EXPECT_NE(WindowsCache::getCurMenu(), inventory) << "the roulette took the inventory's place";
}

TEST_F(InventoryTest, RepairWithEnoughCapsTurnsToUpgradeAndShortOfCapsStaysAndReports) {
    struct Case {
        long long capsShort;
        bool repaired;
    };
    // The first pass leaves the player one cap short, the second gives the exact price: with a
    // cost of 40 that is 39 caps, then 40. The axe is damaged anew in each pass, so neither
    // depends on the other's outcome.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.repaired ? "enough caps" : "one cap short");
        damage("axe");
        const int cost = ToolInfo::getRepairCost("axe");
        // A price of zero would make the short pass ask for a balance of -1 and prove nothing
        // about repairs.
        ASSERT_GT(cost, 0);
        setCaps(cost - c.capsShort);
        // Drops the notEnoughMoney left by the short pass, since the second pass expects an empty
        // list.
        errors.clear();
        auto inventory = openInventory(InventoryView::Tools);
        ASSERT_TRUE(inventory);
        auto axe = inventory->toolsById.at("axe");
        EXPECT_THAT(visibleTexts(*axe->action), ElementsAre("Repair for", std::to_string(cost)));
        // Read while the axe is still damaged, to be compared with the lower energy cost shown
        // after the repair.
        const int damagedEnergy = ToolInfo::getEnergyCost("axe").value_or(0);

        tapOn(*axe->action);
        // Short on purpose: the balance is already spent, but the displayed number must still be
        // found counting. The longer wait below lets it reach 0.
        game.advance(50);
        if (c.repaired) {
            EXPECT_FALSE(axe->needsRepair);
            EXPECT_EQ(User::getMoney(), 0);
            EXPECT_TRUE(inventory->resourceOutput->money->counting()) << "the caps count down";
            game.advance(700);
            EXPECT_EQ(std::get<double>(inventory->resourceOutput->money->getValue()), 0);
            EXPECT_THAT(visibleTexts(*axe->action),
                        ElementsAre("Upgrade for", upgradeCostText(ToolInfo::getUpgradeCost("axe"))));
            EXPECT_LT(std::get<double>(axe->energyCostDisplay->getValue()), damagedEnergy);
            EXPECT_TRUE(errors.empty());
            if (c.repaired) shoot("inventory-repaired.png");
        } else {
            EXPECT_TRUE(axe->needsRepair);
            EXPECT_EQ(User::getMoney(), cost - 1);
            EXPECT_THAT(errors, ElementsAre("notEnoughMoney"));
            EXPECT_THAT(visibleTexts(*axe->action), ElementsAre("Repair for", std::to_string(cost)));
            // The need-caps pop-up says so; the player taps it away by its dim area.
            game.advance(400);
            game.tap(6, 6);
            game.advance(100);
        }
        closeInventory();
    }
}

TEST_F(InventoryTest, ThePerfectToolAtItsTopLevelShowsNoPrice) {
    // Levels are stored from 0 and shown from 1: a table of 5 entries gives top = 4 and the label
    // "lvl.5".
    const int top = static_cast<int>(UpgradesInfo::getUpgradeTypeData("shovel").size()) - 1;
    PersistanceManager::instance().saveUpgrades(Json{{"shovel", top}});
    // A tool in need of repair would show "Repair for" on its button, hiding the upgrade text this
    // test reads. Both changes are made before the screen is opened.
    ToolInfo::fix("shovel", 0);
    auto inventory = openInventory();
    ASSERT_TRUE(inventory);
    auto shovel = inventory->toolsById.at("shovel");
    EXPECT_THAT(visibleTexts(*shovel->action), ElementsAre("Upgrade for", "--"));
    EXPECT_EQ(shovel->toolLevelDisplay->text(), "lvl." + std::to_string(top + 1));
    // The knife's level was not touched, so its price shows that "--" belongs to the top level and
    // not to every tool.
    auto knife = inventory->toolsById.at("knife");
    EXPECT_THAT(visibleTexts(*knife->action),
                ElementsAre("Upgrade for", upgradeCostText(UpgradesInfo::getUpgradeCost("knife"))));
}

TEST_F(InventoryTest, EatingTheLastFreeFoodShowsNoneThenReportsNotEnoughFood) {
    FoodInfo::setFoodCounts({{kFreeFood, 1}});
    // Makes room for the meal: the check below expects the full refill on top of the energy read
    // after this spending.
    User::tryToSpendEnergy(30);
    const int energy = User::getEnergy();
    auto inventory = openInventory(InventoryView::Food);
    ASSERT_TRUE(inventory);
    auto food = inventory->foodById.at(kFreeFood);
    EXPECT_EQ(food->counter->text(), "x1");
    shoot("inventory-food.png");
    // tapOn aims at where the object currently is, so the row must be scrolled into view before
    // its button is tapped.
    inventory->contents->setPosition(1);  // the free foods come last: scrolled to the end

    tapOn(*food->action);
    game.advance(700);
    EXPECT_EQ(food->counter->text(), "x0");
    EXPECT_EQ(User::getEnergy(), energy + static_cast<int>(food->food.refill_energy));
    EXPECT_DOUBLE_EQ(inventory->energyOutput->energy->getValue(), User::getEnergy()) << "the bar follows";
    EXPECT_TRUE(errors.empty());

    // With none left the tap must change nothing: the error is reported and the count stays at 0
    // instead of going to -1.
    tapOn(*food->action);
    game.advance(100);
    EXPECT_THAT(errors, ElementsAre("notEnoughFood"));
    EXPECT_EQ(food->counter->text(), "x0");
    EXPECT_EQ(FoodInfo::getFoodCount(kFreeFood), 0);
}

// A food pickup credits its food when it appears; its tap only announces it, so
// the count shown is the stored one, not that count plus the pickup again.
TEST_F(InventoryTest, APickedUpFoodIsCountedOnce) {
    // Opening the food category once builds its items before the pickup, so the last check reads a
    // counter that was updated while the screen was closed, not one freshly built.
    auto inventory = openInventory(InventoryView::Food);
    ASSERT_TRUE(inventory);
    closeInventory();
    const int before = FoodInfo::getFoodCount(kFreeFood);

    EventBus::fireEvent(Event(events::generateLoot)
                            .set("lootType", "food")
                            .set("params", Json(Json::array({{{"id", kFreeFood}, {"amount", 1}}}))));
    // The loot needs this time to appear on the level before it can be found and tapped.
    game.advance(2500);
    ASSERT_TRUE(level && level->lootGroup);
    ASSERT_GE(level->lootGroup->numChildren(), 1);
    // Children are numbered from 1, so the index numChildren() is the last one added.
    tapOn(*level->lootGroup->child(level->lootGroup->numChildren()));
    game.advance(1500);
    // Starting from 3, one pickup must give 4; crediting it again on the tap would give 5.
    EXPECT_EQ(FoodInfo::getFoodCount(kFreeFood), before + 1);
    EXPECT_EQ(inventory->foodById.at(kFreeFood)->counter->text(), "x" + std::to_string(before + 1));
}
