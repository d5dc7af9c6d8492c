// The rules between the player's data files: levels, balance settings, perks and
// tools, checked on the shipped resource directory.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/dconfig.h"
#include "data/dtoolinfo.h"
#include "data/duserinfo.h"
#include "datacheck.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "platform/files.h"

using namespace tindora;

namespace {

// Checks the player's JSON files one by one and against each other, with a fixture that adds
// nothing to DataCheck. Apart from the balance settings, which Config::check() judges, the tests
// assert the outer shape of a file, collect a line in problems for each broken rule and expect
// that list to be empty at the end. The tool records and the perk records are tied together
// through the tool names in kTools.
class PlayerDataCheck : public DataCheck {};

// Each name here must have a record in tools.json and a perk list in Bbonus.json, so a new entry
// widens two tests at once.
const char* const kTools[] = {"shovel", "knife", "axe", "pick", "aqualung"};

TEST_F(PlayerDataCheck, LevelsStartAtZeroAndRise) {
    const Json levels = file("Blevels.json");
    ASSERT_TRUE(levels.is_array() && !levels.empty()) << "Blevels.json: must be a non-empty list of levels";
    EXPECT_GE(levels.size(), 50u) << "Blevels.json: fewer than 50 levels";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Json& r = levels[i];
        const std::string where = "Blevels.json level " + std::to_string(i + 1) + ": ";
        for (const char* key : {"experience", "maxEnergy", "coinBonus"})
            if (!r.contains(key) || !r[key].is_number_integer())
                problems.push_back(where + key + " must be a whole number");
        // This asks only for a number, not a whole one: 10.5 is reported above and still takes
        // part in the order check. A level without a usable value is skipped.
        if (!r.contains("experience") || !r["experience"].is_number()) continue;
        if (i == 0 && r["experience"] != 0) problems.push_back(where + "experience must be 0");
        // Equal values are reported too, since each level must need more experience than the one
        // before. Levels count from 1, so i is the number of the previous level: at i = 3 the
        // record is level 4 and the message names level 3.
        if (i > 0 && levels[i - 1].contains("experience") && r["experience"] <= levels[i - 1]["experience"])
            problems.push_back(where + "experience must be above level " + std::to_string(i) + "'s");
    }
    EXPECT_TRUE(problems.empty()) << report();
}

TEST_F(PlayerDataCheck, BalanceSettingsAreComplete) {
    // An empty optional means that no problem was found; otherwise it holds the text that is
    // printed.
    const auto problem = Config::check(file("Bconfig.json"));
    EXPECT_EQ(problem, std::nullopt) << problem.value_or("");
    const Json settings = file("Bconfig.json");
    // The range is tested only when the setting is there and numeric, so get<double>() cannot meet
    // another type.
    if (settings.contains("searchRegenTime") && settings["searchRegenTime"].is_number()) {
        EXPECT_GT(settings["searchRegenTime"].get<double>(), 0)
            << "Bconfig.json searchRegenTime: must be above 0";
    }
}

TEST_F(PlayerDataCheck, EveryToolHasItsRepairCostsAndTotals) {
    const Json tools = file("tools.json");
    ASSERT_TRUE(tools.is_object()) << "tools.json: must be a record of tools";
    for (const char* id : kTools) {
        const std::string where = std::string("tools.json tool \"") + id + "\": ";
        if (!tools.contains(id)) {
            problems.push_back(where + "missing");
            continue;
        }
        const Json& t = tools[id];
        if (!t.contains("repairCost") || !t["repairCost"].is_array() || t["repairCost"].size() != 4)
            problems.push_back(where +
                               "repairCost must list four costs (Used, Damaged, AlmostBroken, Broken)");
        // The else below belongs to this condition, so the entries are walked only when the list
        // is an array with content. An entry of 0.5 is reported, an entry of 1 passes.
        if (!t.contains("usesToBreak") || !t["usesToBreak"].is_array() || t["usesToBreak"].empty())
            problems.push_back(where + "usesToBreak must list the uses of every perk level");
        else
            for (const auto& n : t["usesToBreak"])
                if (!n.is_number() || n.get<double>() < 1)
                    problems.push_back(where + "usesToBreak entries must be at least 1");
        if (!t.contains("energyTotal") || !t["energyTotal"].is_number())
            problems.push_back(where + "energyTotal must be a number");
    }
    // Every tool the player starts with wears, so it needs its record.
    Modules::resetAll();
    // The starting set comes from ToolInfo and not from kTools, so a starting tool that kTools
    // does not name is caught here as well.
    for (const auto& [id, left] : ToolInfo::getDefaultToolStatuses())
        if (!tools.contains(id))
            problems.push_back("tools.json: the starting tool \"" + id + "\" has no record");
    EXPECT_TRUE(problems.empty()) << report();
}

TEST_F(PlayerDataCheck, ToolPerksStayWithinTheirTools) {
    const Json perks = file("Bbonus.json");
    const Json tools = file("tools.json");
    ASSERT_TRUE(perks.is_object()) << "Bbonus.json: must be a record of perks";
    for (const char* id : kTools) {
        if (!perks.contains(id) || !perks[id].is_array()) {
            problems.push_back(std::string("Bbonus.json perk \"") + id + "\": missing");
            continue;
        }
        const std::size_t levels = perks[id].size();
        // Without a usable usesToBreak list the total is 0, so a perk with even one level is
        // reported. The conditions are ordered so that a key is read only after contains() has
        // confirmed it.
        const std::size_t totals =
            tools.contains(id) && tools[id].contains("usesToBreak") && tools[id]["usesToBreak"].is_array()
                ? tools[id]["usesToBreak"].size()
                : 0;
        // Every perk level needs its own usesToBreak entry: five levels against four entries are
        // reported, four against five pass. An empty perk list passes here and is reported by
        // PerkRecordsAreWellFormed.
        if (levels > totals)
            problems.push_back(std::string("Bbonus.json perk \"") + id + "\": " + std::to_string(levels) +
                               " levels, but tools.json gives usesToBreak for only " +
                               std::to_string(totals));
    }
    EXPECT_TRUE(problems.empty()) << report();
}

TEST_F(PlayerDataCheck, PerkRecordsAreWellFormed) {
    const Json perks = file("Bbonus.json");
    ASSERT_TRUE(perks.is_object());
    // The period is in milliseconds and the restore bonus in seconds, hence the factor 1000 below.
    // With a period of 60000, a bonus of 60 is reported and 59 passes.
    const double period = UserInfo::getRegenTime();
    for (const auto& [type, list] : perks.items()) {
        if (!list.is_array() || list.empty()) {
            problems.push_back("Bbonus.json perk \"" + type + "\": must list its level records");
            continue;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& r = list[i];
            const std::string where =
                "Bbonus.json perk \"" + type + "\" record " + std::to_string(i + 1) + ": ";
            for (const char* key : {"sort", "cost", "bonus"})
                if (!r.contains(key) || !r[key].is_number())
                    problems.push_back(where + key + " must be a number");
            for (const char* key : {"name", "description"})
                if (!r.contains(key) || !r[key].is_string())
                    problems.push_back(where + key + " must be a text");
            // A missing type reads as an empty text and so fails to match the key the list is
            // stored under.
            if (r.value("type", std::string()) != type)
                problems.push_back(where + "type must be \"" + type + "\"");
            // The restore bonus shortens the period; at the period itself regeneration would never wait.
            if (type == "restore" && r.contains("bonus") && r["bonus"].is_number() &&
                r["bonus"].get<double>() * 1000 >= period)
                problems.push_back(where + "the restore bonus must stay below the regeneration time of " +
                                   std::to_string(static_cast<int>(period / 1000)) + " s");
        }
    }
    // The loop above sees only perks that exist, so an absent "matchgame" has to be asked for by
    // name. More than four records are allowed.
    if (!perks.contains("matchgame") || !perks["matchgame"].is_array() || perks["matchgame"].size() < 4)
        problems.push_back(
            "Bbonus.json perk \"matchgame\": needs a record for each of the four difficulties");
    EXPECT_TRUE(problems.empty()) << report();
}

}  // namespace
