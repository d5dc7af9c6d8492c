/*
 * Checks buying perks with crystals and the effect each bought level has on digging, walking,
 * energy, the matching game and tools. The fixture writes its own perk file before it loads the
 * player, so costs and bonuses are known numbers while the other data stays as shipped. Each test
 * hands out crystals, calls upgrade and then reads the effect through UpgradesInfo, User or
 * ToolInfo. Where order matters, the event log shows that the level is stored before its effects
 * are announced.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/dtoolinfo.h"
#include "data/dupgradesinfo.h"
#include "data/duser.h"
#include "platform/files.h"
#include "playerfixture.h"

using namespace tindora;

namespace {

// A small perk file beside the shipped levels, settings and tools.
class UpgradesTest : public PlayerTest {
  protected:
    // The base SetUp runs first, then the perk file is put in place, and loadPlayer comes last so
    // that the player is loaded against these perks.
    void SetUp() override {
        PlayerTest::SetUp();
        // The position in the levels list is the level itself, and each pair holds the cost and
        // the bonus of reaching it. Names and descriptions carry the level number, so a test can
        // tell which record was read.
        auto perk = [](const std::string& type, int sort, std::vector<std::pair<int, double>> levels) {
            Json list = Json::array();
            for (std::size_t i = 0; i < levels.size(); ++i)
                list.push_back({{"type", type},
                                {"sort", sort},
                                {"cost", levels[i].first},
                                {"bonus", levels[i].second},
                                {"name", type + " " + std::to_string(i)},
                                {"description", "level " + std::to_string(i)}});
            return list;
        };
        // Record 0 stands for the perk not yet bought, with no cost and no bonus. A perk with
        // three records can therefore be bought twice.
        const Json perks = {
            {"digspeed", perk("digspeed", 3, {{0, 0}, {2, 100}, {3, 50}})},
            {"energy", perk("energy", 1, {{0, 0}, {4, 10}})},
            {"restore", perk("restore", 4, {{0, 0}, {1, 30}})},
            {"matchgame", perk("matchgame", 2, {{0, 0}, {1, 10}, {1, 20}, {1, 30}})},
            {"movespeed", perk("movespeed", 6, {{0, 0}, {1, 50}})},
            {"shovel", perk("shovel", 5, {{0, 0}, {2, 1}})},
        };
        useResources({{"Bbonus.json", perks}});
        loadPlayer();
    }
};

TEST_F(UpgradesTest, LevelsRunFromZeroToTheLastRecord) {
    EXPECT_EQ(UpgradesInfo::getUpgradeLevel("digspeed"), 0);
    // Cost and description belong to the next level, not to the current one: at level 0 they come
    // from record 1.
    EXPECT_EQ(UpgradesInfo::getUpgradeCost("digspeed"), 2);
    EXPECT_EQ(UpgradesInfo::getUpgradeDescriptionAndHeader("digspeed"),
              std::make_pair(std::string("level 1"), std::string("digspeed 1")));
    // Without crystals nothing is bought.
    events.listen({"error", "upgrade", "sound"});
    UpgradesInfo::upgrade("digspeed");
    EXPECT_EQ(events.log, (std::vector<std::string>{"error"}));
    EXPECT_EQ(events.events[0].str("errorType"), "notEnoughCrystals");
    EXPECT_EQ(UpgradesInfo::getUpgradeLevel("digspeed"), 0);

    User::addCrystals(10);
    UpgradesInfo::upgrade("digspeed");
    UpgradesInfo::upgrade("digspeed");
    EXPECT_EQ(UpgradesInfo::getUpgradeLevel("digspeed"), 2);
    // The two purchases cost 2 and 3, which leaves 5 of the 10 crystals.
    EXPECT_EQ(User::getCrystals(), 5);
    // At the top there is no next record, so the cost turns from a number into text. Callers have
    // to cope with both.
    EXPECT_EQ(UpgradesInfo::getUpgradeCost("digspeed"), "--");
    EXPECT_EQ(UpgradesInfo::getUpgradeDescriptionAndHeader("digspeed"),
              std::make_pair(std::string("Maximum upgrade level"), std::string("No more upgrades")));

    events.clear();
    UpgradesInfo::upgrade("digspeed");  // at the top: nothing at all
    EXPECT_TRUE(events.log.empty());
    EXPECT_EQ(User::getCrystals(), 5);
    EXPECT_EQ(UpgradesInfo::getCurUpgradeLevels().at("digspeed"), 2);

    // The level is in the database: it survives a restart.
    restartPlayer();
    EXPECT_EQ(UpgradesInfo::getUpgradeLevel("digspeed"), 2);
}

TEST_F(UpgradesTest, EffectsFollowTheBoughtLevel) {
    // Without the perk a use takes 10 percent longer than the time passed in. Walking goes through
    // the same function but is left unchanged, before and after the purchase.
    EXPECT_DOUBLE_EQ(UpgradesInfo::getModifiedUseTime(1000, "use"), 1100);
    EXPECT_DOUBLE_EQ(UpgradesInfo::getModifiedUseTime(1000, "walk"), 1000);
    EXPECT_DOUBLE_EQ(UpgradesInfo::getMovementSpeed(), 0.1);
    EXPECT_EQ(User::getRegenerationTime(), 90000);

    User::addCrystals(10);
    // One level of each is bought, for 2 + 1 + 1 crystals. The digspeed bonus is then 100, from
    // record 1, not the 50 of record 2.
    for (const char* perk : {"digspeed", "movespeed", "restore"}) UpgradesInfo::upgrade(perk);
    EXPECT_DOUBLE_EQ(UpgradesInfo::getModifiedUseTime(1000, "use"), 1);  // bonus 100: never below 1
    EXPECT_DOUBLE_EQ(UpgradesInfo::getModifiedUseTime(1000, "walk"), 1000);
    // The movespeed bonus is a percentage: 0.1 raised by 50 percent is 0.15. The restore bonus
    // counts in seconds instead: 90000 ms less 30 s is 60000 ms, where 30 percent would have given
    // 63000.
    EXPECT_DOUBLE_EQ(UpgradesInfo::getMovementSpeed(), 0.15);
    EXPECT_EQ(User::getRegenerationTime(), 60000);
}

TEST_F(UpgradesTest, MatcherReward) {
    struct Case {
        int wins, difficulty, want;
    };
    // The reward does not fall in exact proportion to the wins: 7 of 8 at difficulty 1 gives 15,
    // not 17.5. No win gives nothing.
    const Case cases[] = {{8, 1, 20}, {7, 1, 15}, {0, 1, 0}, {8, 2, 30}, {5, 4, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wins << " wins, difficulty " << c.difficulty);
        EXPECT_EQ(UpgradesInfo::getMatcherReward(c.wins, 3, 8, c.difficulty), c.want);
    }
    // The difficulty is passed in by the caller, so rewards for 2 and 4 come out although the perk
    // was never bought.
    EXPECT_EQ(UpgradesInfo::getMatcherLevel(), 0);
}

TEST_F(UpgradesTest, BuyingEnergyRaisesTheMaximumAndFills) {
    User::addCrystals(4);
    // The energy falls from 50 to 30, so the fill can be told apart from a mere rise of the
    // maximum.
    User::spendEnergy(20);
    events.listen({"upgrade", "sound", "maxEnergyUpdate", "energyUpdate"});
    int levelWhenHeard = -1;
    // The maximum is read inside the listener because a check after upgrade returns could not show
    // whether the level was in place when the event went out. The expected 60 is the starting 50
    // plus the bonus of 10.
    EventBus::addChangeListener("maxEnergyUpdate", [&](Event&) { levelWhenHeard = User::getMaxEnergy(); });
    UpgradesInfo::upgrade("energy");
    EXPECT_EQ(events.log, (std::vector<std::string>{"upgrade", "sound", "maxEnergyUpdate", "energyUpdate"}));
    EXPECT_EQ(events.events[0].num("level"), 1);
    EXPECT_EQ(events.events[0].str("id"), "energy");
    EXPECT_EQ(events.events[1].str("id"), "S_BOUGHT_PERK");
    EXPECT_EQ(levelWhenHeard, 60);  // stored before the effects read it
    EXPECT_EQ(User::getEnergy(), 60);
    EXPECT_FALSE(User::isRegenerating());
}

TEST_F(UpgradesTest, AToolPerkRepairsForFree) {
    ToolInfo::setToolStatuses({{"shovel", 3}});
    User::addCrystals(2);
    events.listen({"toolStatus", "moneyUpdate"});
    UpgradesInfo::upgrade("shovel");
    const int total = 5 * 14;  // the second entry of the shovel's usesToBreak
    // The repair uses the total of the new level. Filling up before the level counted would have
    // left 50 of 70.
    EXPECT_EQ(ToolInfo::getToolUsesInfo("shovel"), std::make_pair(total, std::optional<int>(total)));
    EXPECT_EQ(ToolInfo::getToolStatus("shovel").first, "Perfect");
    ASSERT_EQ(events.count("toolStatus"), 1);
    EXPECT_EQ(events.all("toolStatus")[0]->str("newStatus"), "Perfect");
    EXPECT_EQ(events.all("toolStatus")[0]->num("usesLeft"), total);
    // The perk is paid in crystals alone, so the caps stay at the starting 3000 and no change of
    // them is announced.
    EXPECT_EQ(events.count("moneyUpdate"), 0);
    EXPECT_EQ(User::getMoney(), 3000);
}

TEST_F(UpgradesTest, AFreeRepairDoesNotDependOnTheCaps) {
    User::spendMoney(5000);  // nothing keeps a direct spending from going below 0
    ToolInfo::setToolStatuses({{"shovel", 3}});
    User::addCrystals(2);
    UpgradesInfo::upgrade("shovel");
    EXPECT_EQ(ToolInfo::toolStates().at("shovel"), 70);
    // 3000 less 5000 is -2000. The repair neither refuses this balance nor changes it.
    EXPECT_EQ(User::getMoney(), -2000);
}

TEST_F(UpgradesTest, SortedForTheScreen) {
    std::vector<std::string> order;
    for (const auto& r : UpgradesInfo::getSortedUpgrades()) order.push_back(r.type);
    // The order follows the sort field, 1 to 6, and not the type names: movespeed comes last with
    // 6.
    EXPECT_EQ(order, (std::vector<std::string>{"energy", "matchgame", "digspeed", "restore", "shovel",
                                               "movespeed"}));
    EXPECT_EQ(UpgradesInfo::getIconLoc("energy"), "zzResources/Interface/Upgrades/Icons/energy.png");
}

}  // namespace
