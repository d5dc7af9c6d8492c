// The shipped islands: the island table, every map file and the terrain tiles
// agree with each other and with the object catalogue, and every island can be
// completed. Each island is built the way the level builds it, and its usable
// cells are counted from what that build holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "data/dobjectinfo.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "platform/files.h"
#include "support/islandbuild.h"

using namespace tindora;

namespace {
// Checks the island table, the map files, the built islands, the terrain tile codes and the world
// map pages against one another. Before each test the fixture resets the modules, loads the object
// catalogue and copies the island table into a list, which most tests then walk. Two tests go
// further and build islands through buildIsland, reading dig tiles, obstacles, boats and
// reachability from the result. Faults are gathered as text, mostly with the file and island they
// belong to, and this function joins them, one to a line, for the final EXPECT.
std::string joined(const std::vector<std::string>& faults) {
    std::ostringstream out;
    for (const auto& f : faults) out << "\n  " << f;
    return out.str();
}

// Tells whether a later std::stod on the text is sure to succeed, which is why callers convert
// without a try of their own.
bool isNumberOrDecimalText(const Json& v) {
    if (v.is_number()) return true;
    if (!v.is_string()) return false;
    try {
        size_t used = 0;
        std::stod(v.get<std::string>(), &used);
        // stod stops at the first character it cannot use, so the count of used characters must
        // equal the length: "12" uses 2 of 2 and passes, "12px" uses 2 of 4 and fails. Exponent
        // forms such as "1e3" pass too.
        return used == v.get<std::string>().size();
    } catch (...) {
        // stod throws when no number can be read, as with "abc", and when the value is out of
        // range for a double; both mean that the text is no usable number.
        return false;
    }
}

// The id is kept beside the whole row because it names the map file; the other fields stay in the
// JSON so that a test can see whether they are present.
struct Island {
    int id = 0;
    Json record;
};
}  // namespace

// Holds the table rows for the tests. Each test gets a fresh fixture, so nothing a test changes
// here reaches the next one.
class IslandsCheck : public ::testing::Test {
  protected:
    // The resource directory is set before anything is read. A failed ASSERT in SetUp makes the
    // test body be skipped, so the tests may rely on a table that was read and is a list.
    void SetUp() override {
        Modules::resetAll();
        platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
        ObjectInfo::load();
        auto info = loadInfo("island_info.json");
        // The conditions run from left to right: the subscript needs an object. As `info` is not
        // const, an absent `map` becomes null, which fails is_array.
        ASSERT_TRUE(info && info->is_object() && (*info)["map"].is_array())
            << "island_info.json: missing, not JSON, or without a list `map`";
        // A row without an id enters as 0 and is not dropped, so the field check can report it.
        for (const Json& r : (*info)["map"]) islands_.push_back({r.value("id", 0), r});
    }
    void TearDown() override { Modules::resetAll(); }

    std::string name(const Island& i) const {
        return "M" + std::to_string(i.id) + ".pms (island " + std::to_string(i.id) + ")";
    }

    // In table order and with duplicates kept, since the record test looks for ids that stand
    // twice.
    std::vector<Island> islands_;
};

TEST_F(IslandsCheck, IslandTableRecords) {
    std::vector<std::string> faults;
    std::set<int> ids;
    std::map<int, int> perArchipelago;
    for (const auto& island : islands_) {
        const Json& r = island.record;
        // The raw id is dumped instead of island.id, so that a missing one shows as null and not
        // as 0.
        const std::string where = "island_info.json, island " + r.value("id", Json()).dump() + ": ";
        for (const char* field : {"id", "cells_count", "realSize", "expBonus", "coinBonus", "location"}) {
            if (!r.contains(field) || !r[field].is_number())
                faults.push_back(where + "`" + field + "` is not a number");
        }
        // Unlike the fields above, the level may also be written as text.
        if (!r.contains("minLevel") || !isNumberOrDecimalText(r["minLevel"]))
            faults.push_back(where + "`minLevel` is neither a number nor decimal text");
        if (!ids.insert(island.id).second) faults.push_back(where + "the id stands twice");
        const int cells = r.value("cells_count", 0);
        // Rounding the root and squaring it back finds non-squares: 144 gives 12 and 144 again,
        // while 150 also gives 12 and so fails. A missing count becomes 0, which passes here and
        // is reported by the field loop.
        const int side = static_cast<int>(std::lround(std::sqrt(cells)));
        if (side * side != cells) faults.push_back(where + "`cells_count` is not a square number");
        if (r.value("realSize", 0) <= 0) faults.push_back(where + "`realSize` must be above 0");
        const int location = r.value("location", -1);
        if (island.id < 11 && location != 0)
            faults.push_back(where + "a tutorial island (id below 11) has location 0");
        if (island.id >= 11 && (location < 1 || location > 8))
            faults.push_back(where + "`location` must name one of the 8 archipelagos");
        // An out-of-range location is counted as well, but the loop below reads just 1 to 8.
        if (island.id >= 11) ++perArchipelago[location];
    }
    EXPECT_TRUE(ids.count(1)) << "island_info.json: the tutorial island 1 is missing";
    for (int a = 1; a <= 8; ++a) {
        // Subscripting the map creates a 0 for an archipelago without islands, so it is reported
        // like one that has too few.
        if (perArchipelago[a] < 3)
            faults.push_back("island_info.json: archipelago " + std::to_string(a) +
                             " has fewer than 3 islands");
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(IslandsCheck, MapFilesMatchTheTableAndTheCatalogue) {
    std::vector<std::string> faults;
    for (const auto& island : islands_) {
        auto map = loadInfo("M" + std::to_string(island.id) + ".pms");
        if (!map) {
            faults.push_back(name(island) + ": missing or not JSON");
            continue;
        }
        const Json terrain = map->value("terrain", Json());
        const Json objects = map->value("objects", Json());
        const int cells = island.record.value("cells_count", 0);
        // The size must equal the table's count, because object cell indexes are later checked
        // against that same number.
        if (!terrain.is_array() || static_cast<int>(terrain.size()) != cells) {
            faults.push_back(name(island) + ": `terrain` must hold cells_count = " + std::to_string(cells) +
                             " values");
            continue;
        }
        for (size_t i = 0; i < terrain.size(); ++i) {
            if (!terrain[i].is_number_integer() || terrain[i].get<int>() < 0 || terrain[i].get<int>() > 2) {
                faults.push_back(name(island) + ": terrain value " + std::to_string(i + 1) +
                                 " is not 0, 1 or 2");
                // One bad terrain value is enough for a map; otherwise a broken file would flood
                // the report. The messages count positions from 1.
                break;
            }
        }
        if (!objects.is_array()) {
            faults.push_back(name(island) + ": `objects` is not a list");
            continue;
        }
        bool boat = false;
        for (size_t i = 0; i < objects.size(); ++i) {
            const Json& o = objects[i];
            const std::string where =
                name(island) + ", object " + std::to_string(i + 1) + " " + o.dump() + ": ";
            // The four integers are read without further tests below, so a malformed entry must be
            // skipped here. Entries with more than four elements are accepted.
            if (!o.is_array() || o.size() < 4 || !o[0].is_number_integer() || !o[1].is_number_integer() ||
                !o[2].is_number_integer() || !o[3].is_number_integer()) {
                faults.push_back(where + "is not [cell index, id, quadrant, flip]");
                continue;
            }
            if (o[1].get<int>() == kBoatId) boat = true;
            if (!ObjectInfo::hasObject(o[1].get<int>()))
                faults.push_back(where + "the id is not in asset_info.json");
            // Indexes run from 0 to cells - 1: on a map of 144 cells 143 is the last valid one.
            if (o[0].get<int>() < 0 || o[0].get<int>() >= cells)
                faults.push_back(where + "the cell index is outside the map");
            if (o[2].get<int>() < 0 || o[2].get<int>() > 3)
                faults.push_back(where + "the quadrant is not 0 to 3");
            if (o[3].get<int>() != 0 && o[3].get<int>() != 1) faults.push_back(where + "flip is not 0 or 1");
        }
        // Looked at after all objects, since the boat may stand anywhere in the list. The
        // reachability test takes the boat as its starting point.
        if (!boat) faults.push_back(name(island) + ": no boat (object 52)");
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(IslandsCheck, EveryIslandCanBeCompletedAsItIsBuilt) {
    std::vector<std::string> faults;
    for (const auto& island : islands_) {
        auto built = buildIsland(std::to_string(island.id));
        if (!built) {
            faults.push_back(name(island) + ": the map cannot be built");
            continue;
        }
        // Faults noted during the build are taken over with the island's name in front, and the
        // checks below still run.
        for (const auto& f : built->faults) faults.push_back(name(island) + ": " + f);
        // A tap finds the first thing on a cell, and a cleared obstacle stays in the
        // object map: a second object on the same cell could never be used.
        std::map<std::pair<int, int>, std::set<const SceneObject*>> onCell;
        // An obstacle covers a square of `size` tiles from x and y: x = 4 with size 2 gives 4 and
        // 5, and x = 4.5 gives 4, 5 and 6.
        for (const auto* o : built->obstacles) {
            for (int i = static_cast<int>(o->x); i < o->x + o->size; ++i)
                for (int j = static_cast<int>(o->y); j < o->y + o->size; ++j) {
                    const auto cell = Islands::getCellObjectIsOn(i, j);
                    // Several tiles of one obstacle may fall on the same cell. The set of pointers
                    // counts that obstacle once, so a size above 1 means that different objects
                    // share the cell.
                    onCell[{cell.x, cell.y}].insert(o);
                }
        }
        // A boat is entered with its single stored cell, so an obstacle on that cell shows up as a
        // clash.
        for (const auto* b : built->boats) onCell[{b->cellX, b->cellY}].insert(b);
        for (const auto& [cell, objects] : onCell) {
            if (objects.size() > 1)
                faults.push_back(name(island) + ": cell (" + std::to_string(cell.first) + ", " +
                                 std::to_string(cell.second) + ") holds parts of " +
                                 std::to_string(objects.size()) + " objects");
        }
        const int realSize = island.record.value("realSize", 0);
        // The two counts must be equal, not merely close. Adding or removing an obstacle or a dig
        // tile in a map can therefore require a new realSize in the table.
        if (built->usableCells() != realSize) {
            faults.push_back(name(island) + ": realSize is " + std::to_string(realSize) +
                             " in island_info.json, but the island has " +
                             std::to_string(built->usableCells()) + " usable cells (" +
                             std::to_string(built->digTiles.size()) + " dig tiles, " +
                             std::to_string(built->obstacles.size()) + " obstacles)");
        }
        for (const auto& c : built->unreachable()) {
            faults.push_back(name(island) + ": cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                             ") cannot be reached from the boat");
        }
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST_F(IslandsCheck, SearchSpotsRegenerate) {
    auto settings = loadInfo("Bconfig.json");
    ASSERT_TRUE(settings && settings->is_object()) << "Bconfig.json: missing or not JSON";
    const Json t = settings->value("searchRegenTime", Json());
    // This must be an ASSERT: the conversion below would throw on text that is no number.
    ASSERT_TRUE(isNumberOrDecimalText(t)) << "Bconfig.json: `searchRegenTime` is not a number";
    const double seconds = t.is_number() ? t.get<double>() : std::stod(t.get<std::string>());
    EXPECT_GT(seconds, 0)
        << "Bconfig.json: `searchRegenTime` must be above 0 (a search spot would never come back)";
}

TEST_F(IslandsCheck, EveryTileCodeHasAnOrigin) {
    auto origins = loadInfo("tileOrigins.json");
    ASSERT_TRUE(origins && origins->is_object()) << "tileOrigins.json: missing or not an object";
    std::vector<std::string> faults;
    for (const char* letter : {"e", "g"}) {
        // Counts through both forms of a code in one loop. Below 16 the four bits are the edge
        // digits; from 16 on the edges are all 1 and bits - 16 gives the corner digits. With "e",
        // 5 gives e0101 and 21 gives e1111_0101. Skipping 15 leaves 31 codes for each letter.
        for (int bits = 0; bits < 32; ++bits) {
            std::string code = letter;
            const int edges = bits < 16 ? bits : 15;
            if (bits == 15) continue;  // all edges: only with the corner digits
            // From the highest bit down, so the digits read like the binary number.
            for (int b = 3; b >= 0; --b) code += ((edges >> b) & 1) ? '1' : '0';
            if (bits >= 16) {
                code += '_';
                for (int b = 3; b >= 0; --b) code += (((bits - 16) >> b) & 1) ? '1' : '0';
            }
            // An absent code yields null, which fails the test for a list of two numbers.
            const Json v = origins->value(code, Json());
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                faults.push_back("tileOrigins.json: " + code + " has no [x, y]");
        }
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The dig tutorial points at a fixed plan of cells on island 1, one after another:
// each must be a dig tile the avatar can reach.
TEST_F(IslandsCheck, TheDigTutorialsCellsAreDigTilesOfIslandOne) {
    // A copy of the tutorial's plan, so a change to the plan there has to be made here too.
    const Isometry::Cell plan[] = {{3, 3}, {2, 3}, {2, 4}, {2, 2}, {3, 2}, {4, 2},
                                   {4, 1}, {3, 1}, {2, 1}, {1, 1}, {1, 2}};
    auto built = buildIsland("1");
    ASSERT_TRUE(built) << "M1.pms: the tutorial island cannot be built";
    const auto unreachable = built->unreachable();
    std::vector<std::string> faults;
    for (const auto& c : plan) {
        const std::string cell = "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
        // The two checks are independent: a cell can be reported both as no dig tile and as out of
        // reach.
        if (std::find(built->digTiles.begin(), built->digTiles.end(), c) == built->digTiles.end())
            faults.push_back("M1.pms: cell " + cell + " of the dig tutorial's plan is no dig tile");
        if (std::find(unreachable.begin(), unreachable.end(), c) != unreachable.end())
            faults.push_back("M1.pms: cell " + cell + " of the dig tutorial's plan cannot be reached");
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// An island the world map does not show can never be visited: every island of an
// archipelago stands in that archipelago's layout file.
TEST_F(IslandsCheck, EveryArchipelagoIslandIsOnTheWorldMap) {
    auto order = loadInfo("archipelagoOrder.json");
    ASSERT_TRUE(order && order->is_array()) << "archipelagoOrder.json: missing or not a list";
    std::vector<std::string> faults;
    for (const auto& island : islands_) {
        if (island.id < 11) continue;
        const int location = island.record.value("location", 0);
        if (location < 1 || location > static_cast<int>(order->size()))
            continue;  // reported by the table check
        // Locations count from 1 and the list from 0. Location 3 reads order[2]; if its name is 4,
        // the page is IWA5_data.json.
        const Json& archipelago = (*order)[static_cast<size_t>(location - 1)];
        const Json name = archipelago.value("name", Json());
        if (!isNumberOrDecimalText(name)) continue;
        const int n =
            static_cast<int>(name.is_number() ? name.get<double>() : std::stod(name.get<std::string>())) + 1;
        const std::string file = "IWA" + std::to_string(n) + "_data.json";
        auto layout = loadInfo(file);
        bool listed = false;
        if (layout && layout->is_object() && (*layout)["islands"].is_array()) {
            for (const Json& entry : (*layout)["islands"])
                listed = listed || entry.value("id", -1) == island.id;
        }
        // A layout that is missing or has no list leaves `listed` false, so its islands are
        // reported here as well.
        if (!listed)
            faults.push_back(file + ": island " + std::to_string(island.id) + " of archipelago " +
                             std::to_string(location) + " is not on its page");
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}
