// Equipment, food and the inventory snapshot against the real catalogue and a fresh
// database in a temporary documents directory.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/dchangetracker.h"
#include "data/dconfig.h"
#include "data/dequipmentinfo.h"
#include "data/dfoodinfo.h"
#include "data/dinventoryinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "data/playerfixture.h"
#include "foundation/deventbus.h"
#include "world/osceneobject.h"

using namespace tindora;

namespace {
// Records every event of the named types, in order.
struct EventLog {
    // Copies, so an event can still be examined after its firing has ended.
    std::vector<Event> events;
    // Removal needs both the type and the listener, so they are kept as pairs.
    std::vector<std::pair<std::string, ChangeListener>> listeners;
    // The listeners capture this, so the log has to stay where it was built and must not be copied
    // or moved. Events fired before it was built are not in it.
    explicit EventLog(std::initializer_list<const char*> types) {
        for (const char* type : types)
            listeners.emplace_back(
                type, EventBus::addChangeListener(type, [this](Event& e) { events.push_back(e); }));
    }
    // Without the removal, a later event would call a listener whose log no longer exists.
    ~EventLog() {
        for (auto& [type, listener] : listeners) EventBus::removeChangeListener(type, listener);
    }
    // Returns a new vector of copies. A reference into the result outlives the statement only if
    // the vector itself is kept in a variable.
    std::vector<Event> of(const std::string& type) const {
        std::vector<Event> found;
        for (const auto& e : events)
            if (e.type == type) found.push_back(e);
        return found;
    }
};

class InventoryTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        loadPlayer();
    }
};

const FoodRecord& foodById(int id) {
    for (const auto& food : InventoryInfo::getAllFoods())
        if (food.id == id) return food;
    // An id that is not in the catalogue ends the test with an exception instead of handing back
    // some other food.
    throw std::runtime_error("no food " + std::to_string(id));
}
}  // namespace

TEST_F(InventoryTest, EquipmentShortageReportsAndKeepsTheCount) {
    ChangeTracker::load();
    // Two in stock against three needed: the use is refused as a whole, and the two are not spent.
    EquipmentInfo::setEquipmentCounts({{"dynamite", 2}});
    UsableObject rubble;
    rubble.id = 200;
    EventLog log({"error", "equipment"});

    EXPECT_FALSE(EquipmentInfo::tryToUseEquipment("dynamite", 3, &rubble));
    ASSERT_EQ(log.of("error").size(), 1u);
    // The named vector keeps the event alive for the reference taken on the next line.
    const auto errors = log.of("error");
    const Event& error = errors[0];
    EXPECT_EQ(error.str("errorType"), "notEnoughEquipment");
    Json data = error.json("errorData");
    EXPECT_EQ(data["id"], "dynamite");
    EXPECT_EQ(data["available"], 2);
    EXPECT_EQ(data["needed"], 3);
    EXPECT_EQ(data["imagePath"], "zzResources/Interface/Inventory/Equipment/dynamite.png");
    // The event stores a pointer and the lookup returns a pointer to that, null if the field is
    // absent, hence the check before the double dereference.
    ASSERT_NE(error.object<UsableObject*>("objectBeingUsed"), nullptr);
    EXPECT_EQ(*error.object<UsableObject*>("objectBeingUsed"), &rubble);
    EXPECT_TRUE(log.of("equipment").empty());
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), 2);

    // Brings the stock to exactly three, the smallest amount that is enough for the same call to
    // succeed.
    EquipmentInfo::addEquipment("dynamite", 1);
    EXPECT_TRUE(EquipmentInfo::tryToUseEquipment("dynamite", 3, &rubble));
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), 0);
    // The event carries the count that remains, not the number spent.
    EXPECT_EQ(log.of("equipment").back().num("count"), 0);
    EXPECT_EQ(log.of("error").size(), 1u);
    // Forgets everything in memory, so the 0 can only come from the database; with nothing stored
    // the count would be the default 5.
    restart();
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), 0) << "the spending was stored";
}

TEST_F(InventoryTest, EquipmentCountsSetFromASnapshotSurviveARestart) {
    EventLog log({"equipment"});
    // A zero has to be stored like any other count: after the restart meat reads 0, while wrench,
    // which was not set, reads its default 5.
    EquipmentInfo::setEquipmentCounts({{"rum", 9}, {"meat", 0}});
    ASSERT_EQ(log.of("equipment").size(), 2u);
    restart();
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("rum"), 9);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("meat"), 0);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("wrench"), 5);

    std::vector<std::string> order;
    for (const auto& entry : EquipmentInfo::getSortedEquipment())
        order.push_back(entry.id + "=" + std::to_string(entry.amount));
    // The order does not follow the amounts: rum is last with 9, right after meat with 0.
    EXPECT_EQ(order, (std::vector<std::string>{"dynamite=5", "vegetables=5", "wrench=5", "meat=0", "rum=9"}));
}

TEST_F(InventoryTest, BoughtFoodAddsAShareOfTheMaximumAndLeavesTheCount) {
    ASSERT_EQ(User::getMaxEnergy(), 50);
    User::addStarmoney(5);
    const long long starmoney = User::getStarmoney();
    User::spendEnergy(User::getEnergy());  // from empty, so nothing is held back by the maximum
    FoodRecord basket = foodById(20);
    ASSERT_EQ(basket.refill_energy, 25);
    ASSERT_EQ(basket.starmoney_cost, 2);
    EventLog log({"sound", "foodQuantityChange"});

    EXPECT_TRUE(FoodInfo::tryToUseFood(basket));
    // The refill is a percentage of the maximum, rounded down: 25 percent of 50 is 12.5, which
    // gives 12.
    EXPECT_EQ(User::getEnergy(), 12);
    EXPECT_EQ(User::getStarmoney(), starmoney - 2);
    // Bought food is paid for in starmoney and has no stock to reduce, so no quantity event is
    // fired.
    EXPECT_TRUE(log.of("foodQuantityChange").empty());
    ASSERT_FALSE(log.of("sound").empty());
    EXPECT_EQ(log.of("sound").back().str("id"), "S_CONSUMED_FOOD");
}

TEST_F(InventoryTest, BoughtFoodWithoutStarmoneyReportsTheShortage) {
    // Emptying the balance and then adding 1 fixes it at one below the price of 2, whatever the
    // player started with.
    User::spendStarmoney(User::getStarmoney());
    User::addStarmoney(1);
    EventLog log({"error"});
    const int energy = User::getEnergy();
    EXPECT_FALSE(FoodInfo::tryToUseFood(foodById(20)));
    ASSERT_EQ(log.of("error").size(), 1u);
    EXPECT_EQ(log.of("error")[0].str("errorType"), "notEnoughStarmoney");
    EXPECT_EQ(log.of("error")[0].json("errorData"), (Json{{"available", 1}, {"needed", 2}}));
    EXPECT_EQ(User::getStarmoney(), 1);
    EXPECT_EQ(User::getEnergy(), energy);
}

TEST_F(InventoryTest, FreeFoodAtOneAndAtZero) {
    ChangeTracker::load();
    FoodInfo::setFoodCounts({{17, 1}, {5, 2}});
    // Makes room below the maximum, so that the gain of 5 is not cut off.
    User::spendEnergy(20);
    const int energy = User::getEnergy();
    EventLog log({"error", "foodQuantityChange"});

    EXPECT_TRUE(FoodInfo::tryToUseFood(foodById(17)));
    EXPECT_EQ(FoodInfo::getFoodCount(17), 0);
    ASSERT_EQ(log.of("foodQuantityChange").size(), 1u);
    EXPECT_EQ(log.of("foodQuantityChange")[0].num("id"), 17);
    EXPECT_EQ(log.of("foodQuantityChange")[0].num("newAmount"), 0);
    EXPECT_EQ(User::getEnergy(), energy + 5);

    // The only portion was eaten above, so this attempt reports an error and changes neither the
    // count nor the energy.
    EXPECT_FALSE(FoodInfo::tryToUseFood(foodById(17)));
    ASSERT_EQ(log.of("error").size(), 1u);
    EXPECT_EQ(log.of("error")[0].str("errorType"), "notEnoughFood");
    EXPECT_EQ(log.of("error")[0].json("errorData"), (Json{{"id", 17}}));
    EXPECT_EQ(FoodInfo::getFoodCount(17), 0);
    EXPECT_EQ(User::getEnergy(), energy + 5);
    EXPECT_TRUE(FoodInfo::tryToUseFood(foodById(5)));
    restart();
    EXPECT_EQ(FoodInfo::getFoodCount(17), 0);
    EXPECT_EQ(FoodInfo::getFoodCount(5), 1) << "the meal was stored";
}

TEST_F(InventoryTest, StarmoneyFoodsComeFirstEachGroupByRefill) {
    std::vector<std::pair<double, bool>> listed;  // refill, bought
    for (const auto& food : FoodInfo::getSortedFoods())
        listed.emplace_back(food.refill_energy, food.starmoney_cost > 0);
    // Each group rises by refill on its own, so the bought 100 stands before the free 5.
    EXPECT_EQ(listed, (std::vector<std::pair<double, bool>>{
                          {25, true}, {50, true}, {100, true}, {5, false}, {10, false}, {20, false}}));
    // The catalogue itself is listed from its last record to its first.
    std::vector<int> all;
    for (const auto& food : InventoryInfo::getAllFoods()) all.push_back(food.id);
    EXPECT_EQ(all, (std::vector<int>{17, 3, 5, 20, 21, 22}));
}

TEST_F(InventoryTest, FirstStartSnapshotHoldsOnlyTheTools) {
    Json snapshot = InventoryInfo::getInventory().toJson();
    // The snapshot lists stored counts only. Equipment still reads as its default 5 elsewhere, but
    // nothing has been written yet, so the object is empty.
    EXPECT_EQ(snapshot["food"], Json::object());
    EXPECT_EQ(snapshot["equipment"], Json::object());
    EXPECT_EQ(snapshot["tools"],
              (Json{{"shovel", 50}, {"knife", 50}, {"axe", 50}, {"pick", 50}, {"aqualung", 50}}));
}

TEST_F(InventoryTest, SavedSnapshotIsStoredWithNumericFoodIds) {
    // Three entries are usable: food 17, shovel and wrench. The others are dropped one by one
    // without rejecting the snapshot: "x" is no numeric id, 3000000000 exceeds a 32-bit int,
    // "lots" is text, 1e20 is too large and 2.5 is not whole.
    auto snapshot = InventorySnapshot::fromJson(Json::parse(
        R"({"food": {"17": 8, "x": 1}, "tools": {"shovel": 10, "axe": 3000000000},
            "equipment": {"wrench": 2, "rum": "lots", "meat": 1e20, "vegetables": 2.5}})"));
    ASSERT_TRUE(snapshot);
    EventLog log({"equipment", "toolStatus", "foodQuantityUpdate"});
    InventoryInfo::saveInventory(*snapshot);
    // One event for each usable entry, with equipment first, then tools, then food; the dropped
    // entries fire none.
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].type, "equipment");
    EXPECT_EQ(log.events[1].type, "toolStatus");
    EXPECT_EQ(log.events[2].type, "foodQuantityUpdate");
    EXPECT_EQ(log.events[2].num("id"), 17);

    restart();
    EXPECT_EQ(FoodInfo::getFoodCount(17), 8);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("wrench"), 2);
    // The dropped text left no stored count, so rum falls back to its default.
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("rum"), 5);
    Json stored = InventoryInfo::getInventory().toJson();
    EXPECT_EQ(stored["food"], (Json{{"17", 8}}));
    EXPECT_EQ(stored["equipment"], (Json{{"wrench", 2}}));
    EXPECT_EQ(stored["tools"]["shovel"], 10);
    EXPECT_EQ(stored["tools"]["axe"], 50) << "a count past the counters is left out";
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("meat"), 5);
}

TEST_F(InventoryTest, DefaultInventoryAppliedWritesEveryDefault) {
    // Saving the defaults turns them into stored counts, so food and equipment now appear in a
    // snapshot that would be empty for both on a first start.
    InventoryInfo::saveInventory(InventoryInfo::getDefaultInventory());
    Json stored = InventoryInfo::getInventory().toJson();
    EXPECT_EQ(stored["food"], (Json{{"3", 3}, {"5", 3}, {"17", 3}}));
    EXPECT_EQ(stored["equipment"],
              (Json{{"dynamite", 5}, {"vegetables", 5}, {"wrench", 5}, {"meat", 5}, {"rum", 5}}));
}

TEST_F(InventoryTest, ConsumedInstrumentsAndUseRewards) {
    struct Case {
        const char* instrument;
        bool consumed;
    };
    // An empty or unknown name counts as not consumed and raises no error.
    const Case kCases[] = {{"dynamite", true},     {"rum", true}, {"shovel", false}, {"aqualung", false},
                           {"tracingGame", false}, {"", false},   {"spoon", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.instrument);
        EXPECT_EQ(InventoryInfo::isConsumed(c.instrument), c.consumed);
    }
    EXPECT_EQ(InventoryInfo::getInstrumentUseCost(std::string("dynamite")), config().consumableEnergyUse);
    // No instrument at all costs the same energy as a consumable.
    EXPECT_EQ(InventoryInfo::getInstrumentUseCost(std::nullopt), config().consumableEnergyUse);
    EXPECT_EQ(InventoryInfo::getInstrumentUseCost(std::string("pick")),
              ToolInfo::tools().at("pick").energyTotal);
    EXPECT_EQ(InventoryInfo::getMoneyForUsageInstrument("axe"), ToolInfo::tools().at("axe").coinEarned);
    EXPECT_EQ(InventoryInfo::getMoneyForUsageInstrument("meat"), config().consumableCoinProfit);

    UsableObject bear;
    bear.id = 156;
    bear.instrument = "meat";
    bear.equipmentCost = 2;
    // Experience for a consumable grows with the number of items used, here twice the configured
    // amount for a cost of 2.
    EXPECT_EQ(InventoryInfo::getXpForObject(bear), config().consumableExp * 2);
    UsableObject wall = bear;
    // The copy keeps the equipment cost of 2, yet the tracing reward is flat and is not multiplied
    // by it.
    wall.instrument = "tracingGame";
    EXPECT_EQ(InventoryInfo::getXpForObject(wall), config().traceExpReward);
    UsableObject spot = bear;
    spot.id = -1;
    spot.instrument = "";
    EXPECT_EQ(InventoryInfo::getXpForObject(spot), 0);
}
