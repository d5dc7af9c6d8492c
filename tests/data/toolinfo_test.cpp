/*
 * Checks how tools wear out, refuse use, cost energy and get repaired, against the state the
 * fixture loads for a player. A typical test calls loadPlayer, sets the remaining uses with
 * setToolStatuses and only then starts listening, so the log holds just the events of the calls
 * under test. Those calls are judged three ways: by return value, by the exact order of the events
 * they raise, and by what toolStates holds afterwards. Some tests also swap the tool file or
 * restart the player to separate stored state from memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/dconfig.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "platform/files.h"
#include "playerfixture.h"

using namespace tindora;

namespace {

using ToolInfo::Status;
using ToolTest = PlayerTest;

TEST_F(ToolTest, StatusBands) {
    struct Case {
        int total, left;
        Status want;
    };
    // The bounds lie at 80, 60 and 40 percent of the total, each belonging to the better band: 200
    // of 250 is still Perfect, 199 is Used. The second total of 50 shows that the bands scale,
    // since 40 of 50 is Perfect and 39 is Used. More uses left than the total, 80 of 50, also
    // counts as Perfect.
    const Case cases[] = {
        {250, 250, Status::Perfect},     {250, 200, Status::Perfect},    {250, 199, Status::Used},
        {250, 150, Status::Used},        {250, 149, Status::Damaged},    {250, 100, Status::Damaged},
        {250, 99, Status::AlmostBroken}, {250, 1, Status::AlmostBroken}, {250, 0, Status::Broken},
        {50, 50, Status::Perfect},       {50, 40, Status::Perfect},      {50, 39, Status::Used},
        {50, 30, Status::Used},          {50, 29, Status::Damaged},      {50, 20, Status::Damaged},
        {50, 19, Status::AlmostBroken},  {50, 1, Status::AlmostBroken},  {50, 0, Status::Broken},
        {50, 80, Status::Perfect},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "/" << c.total);
        EXPECT_EQ(ToolInfo::statusFor(c.left, c.total), c.want);
    }
    // Without a total there is no ratio to take, so even 0 uses left reads as Perfect.
    EXPECT_EQ(ToolInfo::statusFor(0, std::nullopt), Status::Perfect);
}

TEST_F(ToolTest, AUseThatCrossesABand) {
    loadPlayer();
    // 40 of 50 is the lowest count that is still Perfect, so a single use moves the shovel into
    // Used.
    ToolInfo::setToolStatuses({{"shovel", 40}});
    events.listen({"sound", "toolUsed", "toolStatus"});
    EXPECT_TRUE(ToolInfo::tryToUse("shovel"));
    // The use is reported before the band change, and the change brings its own sound. That sound
    // is S_TOOL_BROKEN for any such drop tested here, although the shovel is merely Used.
    ASSERT_EQ(events.log, (std::vector<std::string>{"sound", "toolUsed", "toolStatus", "sound"}));
    EXPECT_EQ(events.events[0].str("id"), "S_INSTRUMENT_SHOVEL");
    EXPECT_EQ(events.events[1].num("usesLeft"), 39);
    EXPECT_EQ(events.events[2].str("newStatus"), "Used");
    EXPECT_EQ(events.events[2].num("usesLeft"), 39);
    EXPECT_EQ(events.events[3].str("id"), "S_TOOL_BROKEN");

    events.clear();
    EXPECT_TRUE(ToolInfo::tryToUse("shovel"));  // within the band: no status change
    EXPECT_EQ(events.log, (std::vector<std::string>{"sound", "toolUsed"}));
}

TEST_F(ToolTest, ABrokenToolRefusesTheUse) {
    loadPlayer();
    ToolInfo::setToolStatuses({{"axe", 0}});
    events.listen({"sound", "toolUsed", "error"});
    EXPECT_FALSE(ToolInfo::tryToUse("axe"));
    // The instrument's sound comes before the refusal, so it is heard even when the use fails. No
    // toolUsed follows, and the counter stays at 0 instead of going negative.
    ASSERT_EQ(events.log, (std::vector<std::string>{"sound", "error"}));
    EXPECT_EQ(events.events[0].str("id"), "S_INSTRUMENT_AXE");
    EXPECT_EQ(events.events[1].str("errorType"), "instrumentIsBroken");
    EXPECT_EQ(events.events[1].json("errorData"), (Json{{"id", "axe"}}));
    EXPECT_EQ(ToolInfo::toolStates().at("axe"), 0);
}

TEST_F(ToolTest, InstrumentsWithoutWear) {
    loadPlayer();
    events.listen({"sound", "toolUsed", "toolStatus"});
    EXPECT_TRUE(ToolInfo::tryToUse(""));
    EXPECT_TRUE(ToolInfo::tryToUse("dynamite"));
    // Both calls succeed, yet together they raise one sound and neither toolUsed nor toolStatus,
    // because nothing is counted down. The use must not create a dynamite entry in the tool states
    // either.
    EXPECT_EQ(events.log, (std::vector<std::string>{"sound"}));
    EXPECT_EQ(events.events[0].str("id"), "S_INSTRUMENT_SEARCH");
    EXPECT_EQ(ToolInfo::toolStates().count("dynamite"), 0u);
}

TEST_F(ToolTest, EnergyCostRisesWithWear) {
    loadPlayer();
    const double pick = *ToolInfo::getBaseEnergyCost("pick");
    // The index is the position of the status, from 0 for Perfect to 4 for Broken, and each step
    // adds one energy to the base cost.
    for (int index = 0; index <= 4; ++index)
        EXPECT_EQ(ToolInfo::getEnergyCost("pick", index), static_cast<int>(pick) + index) << index;
    EXPECT_EQ(ToolInfo::getEnergyCost("dynamite"), std::nullopt);
    ToolInfo::setToolStatuses({{"pick", 0}});
    // Without an index the current status decides: 0 uses left is Broken, hence the base plus 4.
    EXPECT_EQ(ToolInfo::getEnergyCost("pick"), static_cast<int>(pick) + 4);
    EXPECT_EQ(ToolInfo::getTreasureProbFindModifier("dynamite"), config().consumableTreasureModifier);
}

TEST_F(ToolTest, ACheapToolNeverCostsLessThanOne) {
    const Json tools = {{"shovel",
                         {{"usesToBreak", {10, 14}},
                          {"repairCost", {1, 2, 3, 4}},
                          {"energyTotal", 0},
                          {"expReward", "2"},
                          {"coinEarned", "4.5"},
                          {"treasureModifier", 1}}},
                        {"knife",
                         {{"usesToBreak", {10}},
                          {"repairCost", {1, 2, 3, 4}},
                          {"energyTotal", -3},
                          {"expReward", 1},
                          {"coinEarned", 1},
                          {"treasureModifier", 1}}}};
    useResources({{"tools.json", tools}});
    loadPlayer();
    // The cost is base plus index, but at least 1. For the shovel with base 0 the sums 0, 1 and 2
    // give 1, 1 and 2; the knife's -3 + 4 gives 1 at its worst status.
    EXPECT_EQ(ToolInfo::getEnergyCost("shovel", 0), 1);
    EXPECT_EQ(ToolInfo::getEnergyCost("shovel", 1), 1);
    EXPECT_EQ(ToolInfo::getEnergyCost("shovel", 2), 2);
    EXPECT_EQ(ToolInfo::getEnergyCost("knife", 4), 1);
    EXPECT_EQ(ToolInfo::getBaseMoney("shovel"), 4.5);  // decimal text reads as a number
    EXPECT_EQ(ToolInfo::getBaseXp("shovel"), 2);
    EXPECT_EQ(ToolInfo::getBaseXp("tracingGame"), 10);

    // A perk level past the usesToBreak list keeps the last total.
    PersistanceManager::instance().saveRow("upgrades", Json{{"type", "shovel"}, {"level", 4}});
    // The row is written straight to the table, without a purchase. Level 4 lies past the two
    // entries, so the last one, 14, counts: 5 * 14 = 70.
    EXPECT_EQ(ToolInfo::getCurTotalUses("shovel"), 70);
}

TEST_F(ToolTest, RepairCostsCapsByStatus) {
    loadPlayer();
    ToolInfo::setToolStatuses({{"shovel", 10}});  // 10 of 50: AlmostBroken
    // Perfect has no price, so repairCost starts at Used and AlmostBroken is entry 2.
    const int price = ToolInfo::tools().at("shovel").repairCost[2];
    EXPECT_EQ(ToolInfo::getRepairCost("shovel"), price);

    // Short of caps: nothing changes.
    User::spendMoney(User::getMoney() - price + 1);
    events.listen({"toolStatus", "sound", "error"});
    ToolInfo::fix("shovel");
    // The balance is one cap below the price. Adding that cap makes it exactly the price, which is
    // enough and leaves 0.
    EXPECT_EQ(events.log, (std::vector<std::string>{"error"}));
    EXPECT_EQ(events.events[0].str("errorType"), "notEnoughMoney");
    EXPECT_EQ(ToolInfo::toolStates().at("shovel"), 10);

    events.clear();
    User::addMoney(1);
    ToolInfo::fix("shovel");
    EXPECT_EQ(User::getMoney(), 0);
    EXPECT_EQ(events.log, (std::vector<std::string>{"toolStatus", "sound"}));
    EXPECT_EQ(events.events[0].str("newStatus"), "Perfect");
    EXPECT_EQ(events.events[1].str("id"), "S_TOOL_REPAIRED");
    EXPECT_EQ(ToolInfo::toolStates().at("shovel"), 50);
    EXPECT_EQ(ToolInfo::getRepairCost("shovel"), 0);
}

TEST_F(ToolTest, SnapshotSurvivesARestart) {
    loadPlayer();
    EXPECT_EQ(ToolInfo::getToolsStatus(), ToolInfo::getDefaultToolStatuses());
    events.listen({"toolStatus"});
    CaptureOut ignored;
    ToolInfo::setToolStatuses({{"shovel", 10}, {"dynamite", 3}});
    ASSERT_EQ(events.count("toolStatus"), 1);  // an id outside the tool file is left out
    EXPECT_EQ(events.events[0].num("usesLeft"), 10);
    EXPECT_EQ(events.events[0].str("newStatus"), "AlmostBroken");

    restartPlayer();
    // The restart drops what was in memory, so the 10 must come from storage. The knife was not in
    // the map passed in and still has its full 50.
    EXPECT_EQ(ToolInfo::toolStates().at("shovel"), 10);
    EXPECT_EQ(ToolInfo::toolStates().count("dynamite"), 0u);
    EXPECT_EQ(ToolInfo::toolStates().at("knife"), 50);
}

TEST_F(ToolTest, ListsForTheInventory) {
    loadPlayer();
    ToolInfo::setToolStatuses({{"axe", 30}});
    std::vector<std::string> order;
    for (const auto& t : ToolInfo::getSortedTools()) order.push_back(t.id);
    EXPECT_EQ(order, (std::vector<std::string>{"shovel", "knife", "axe", "pick", "aqualung"}));
    const auto broken = ToolInfo::getBrokenTools();
    // Any tool below Perfect belongs to this list: 30 of 50 is exactly 60 percent, so the axe
    // appears as Used with the first damage picture.
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].id, "axe");
    EXPECT_EQ(broken[0].status, "Used");
    EXPECT_EQ(broken[0].statusPath, "zzResources/Interface/Inventory/Tools/DamageLevel1.png");
    EXPECT_EQ(broken[0].iconPath, "zzResources/Interface/Inventory/Tools/axe.png");
}

}  // namespace
