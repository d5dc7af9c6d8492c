// The rules between the collections, the store, the world map and the island table,
// checked on the shipped resource directory.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/dobjectinfo.h"
#include "data/dobjectrecord.h"
#include "datacheck.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "platform/files.h"

using namespace tindora;

namespace {

// Checks that the shipped collections, shop, world map and pictures fit together. Each test reads
// the files it needs, walks their records and adds a line to the inherited problem list for each
// broken one, so the loops go on after a fault; the closing EXPECT fails if the list holds
// anything. ASSERT ends a test early where a loop would have no usable record or list to walk. The
// helper groups the island table by location, and two tests take archipelago numbers or island ids
// from it.
class CollectionsDataCheck : public DataCheck {
  protected:
    // Archipelago index -> the island ids of the island table on it.
    std::map<int, std::set<int>> islandsByArchipelago() {
        std::map<int, std::set<int>> out;
        const Json table = file("island_info.json");
        // The key is tested before it is read because `table` is const, and subscripting a const
        // JSON object with an absent key is undefined. On failure the result is empty, so the
        // callers' loops over it run zero times.
        if (!table.contains("map") || !table["map"].is_array()) {
            problems.push_back("island_info.json: no list `map`");
            return out;
        }
        // Rows without an id or a location are passed over silently here. A row with id 14 and
        // location 2 puts 14 into out[2]; the same id repeated at one location merges in the set.
        for (const auto& r : table["map"])
            if (r.contains("id") && r.contains("location"))
                out[r["location"].get<int>()].insert(r["id"].get<int>());
        return out;
    }
};

// A number as the game reads it (numbers may be written as decimal text); -1 when none.
double number(const Json& v) { return dataNumber(v).value_or(-1); }

TEST_F(CollectionsDataCheck, EveryTreasureArchipelagoHasCompleteCollections) {
    const Json collections = file("collections.json");
    ASSERT_TRUE(collections.is_object()) << "collections.json: must be a record of archipelagos";
    // One set serves all archipelagos, so an id must be unique across the whole file, not just
    // within its own list.
    std::set<int> ids;
    for (const auto& [index, list] : collections.items()) {
        if (!list.is_array()) {
            problems.push_back("collections.json archipelago " + index + ": not a list");
            continue;
        }
        for (const auto& c : list) {
            const std::string where =
                "collections.json archipelago " + index + " collection " + c.value("name", "?");
            for (const char* key : {"id", "experience", "coins", "numGems"})
                if (!c.contains(key) || !c[key].is_number())
                    problems.push_back(where + ": " + key + " must be a number");
            if (!c.contains("name") || !c["name"].is_string())
                problems.push_back(where + ": name must be a text");
            // insert().second is false when the id was already in the set. A missing or non-number
            // id is kept out of it, having been reported by the loop above.
            if (c.contains("id") && c["id"].is_number() && !ids.insert(c["id"].get<int>()).second)
                problems.push_back(where + ": id " + c["id"].dump() + " used twice");
        }
    }
    if (!ids.count(30)) problems.push_back("collections.json: no tutorial collection 30");
    for (const auto& [index, islands] : islandsByArchipelago()) {
        if (index < 1) continue;  // the tutorial island's treasure is the tutorial collection
        // The record's keys are text, so location 3 is looked up as "3".
        const std::string key = std::to_string(index);
        // An empty list counts as no collection. The check runs one way: a list for an archipelago
        // without islands in the table is accepted.
        if (!collections.contains(key) || collections[key].empty())
            problems.push_back("collections.json: archipelago " + key +
                               " yields treasure but has no collection");
    }
    EXPECT_TRUE(problems.empty()) << report();
}

TEST_F(CollectionsDataCheck, EveryShopItemIsInTheObjectCatalogue) {
    const Json shop = file("shop_items.json");
    ASSERT_TRUE(shop.is_object()) << "shop_items.json: must be a record of categories";
    // These three must exist, but the loop below walks whatever categories the file has, so an
    // additional one is held to the same rules.
    for (const char* category : {"tree", "plant", "decor"})
        if (!shop.contains(category))
            problems.push_back(std::string("shop_items.json: no category ") + category);
    for (const auto& [category, items] : shop.items()) {
        for (const auto& item : items) {
            const std::string where = "shop_items.json " + category + " item " + item.value("name", "?");
            // The order of the conditions matters: the id is converted once it is known to be a
            // number, and the else branch looks up an object that hasObject has confirmed.
            if (!item.contains("id") || !item["id"].is_number() ||
                !ObjectInfo::hasObject(item["id"].get<int>())) {
                problems.push_back(where + ": id not in asset_info.json");
            } else {
                // The store sells the object the catalogue describes, once it is unlocked.
                const ObjectRecord& object = ObjectInfo::getObjectInfoById(item["id"].get<int>());
                if (object.type != category)
                    problems.push_back(where + ": the object " + object.slug + " is of type " + object.type);
                // For an object of level 5, an item level of 4 is a problem while 5 or 6 passes. A
                // missing level is skipped here and reported by the loop below.
                if (item.contains("level") && item["level"].is_number() &&
                    item["level"].get<double>() < object.level)
                    problems.push_back(where + ": sold before level " + std::to_string(object.level) +
                                       ", where the object is unlocked");
            }
            // These must be real JSON numbers; decimal text, which number() would accept, is a
            // problem here.
            for (const char* key : {"cost", "starmoney_cost", "exp", "level"})
                if (!item.contains(key) || !item[key].is_number())
                    problems.push_back(where + ": " + key + " must be a number");
        }
    }
    EXPECT_TRUE(problems.empty()) << report();
}

TEST_F(CollectionsDataCheck, WorldMapArchipelagosAndTheirIslands) {
    const Json order = file("archipelagoOrder.json");
    ASSERT_TRUE(order.is_array()) << "archipelagoOrder.json: must be a list";
    // EXPECT instead of ASSERT, so a list that is too short fails the test and its entries are
    // still checked. The loop ends at the end of the list or after eight entries.
    EXPECT_GE(order.size(), 8u) << "archipelagoOrder.json: the world map has 8 archipelagos";
    std::set<double> minLevels;
    std::set<int> known;
    // All locations are merged, so the test proves that a pictured island exists in the table, not
    // that it stands in the right archipelago.
    for (const auto& [index, islands] : islandsByArchipelago()) known.insert(islands.begin(), islands.end());
    for (std::size_t i = 0; i < order.size() && i < 8; ++i) {
        const Json& a = order[i];
        const std::string where = "archipelagoOrder.json archipelago " + std::to_string(i + 1);
        const double minLevel = number(a.value("minLevel", Json()));
        // number() gives -1 for a value it cannot read, so a negative level gets the same report;
        // 0 is valid.
        if (minLevel < 0)
            problems.push_back(where + ": minLevel must be a number");
        else if (!minLevels.insert(minLevel).second)
            problems.push_back(where + ": minLevel used twice");
        if (!a.contains("treasureModifier") || !a["treasureModifier"].is_number())
            problems.push_back(where + ": treasureModifier must be a number");
        // The file number is one above the stored name: name 0 leads to IWA1_data.json. An
        // unreadable name gives -1 and so IWA0_data.json.
        const std::string layoutName =
            "IWA" + std::to_string(static_cast<int>(number(a.value("name", Json()))) + 1) + "_data.json";
        // Loaded directly rather than through file(), so a missing layout becomes one line in the
        // list that also names the archipelago.
        auto layout = loadInfo(layoutName);
        if (!layout || !layout->contains("islands") || !(*layout)["islands"].is_array()) {
            problems.push_back(where + ": " + layoutName + " has no list of islands");
            continue;
        }
        for (const auto& island : (*layout)["islands"]) {
            const int id = island.value("id", -1);
            // Id 0 is let through without a row in the table. An entry with no id at all is looked
            // up as -1.
            if (id != 0 && !known.count(id))
                problems.push_back(layoutName + ": island " + std::to_string(id) +
                                   " is not in island_info.json");
            for (const char* key : {"x", "y"})
                if (!island.contains(key) || !island[key].is_number())
                    problems.push_back(layoutName + ": " + key + " must be a number");
        }
    }
    EXPECT_TRUE(problems.empty()) << report();
}

TEST_F(CollectionsDataCheck, EveryPictureTheDataAsksForIsBuilt) {
    std::vector<std::string> needed = {"glow.png", "glow.frames.json"};
    const Json collections = file("collections.json");
    // Each collection needs five pictures: id 30 asks for col30_1.png to col30_5.png.
    for (const auto& [index, list] : collections.items())
        for (const auto& c : list)
            for (int t = 1; t <= 5; ++t)
                needed.push_back("zzResources/Treasure/col" + std::to_string(c.value("id", 0)) + "_" +
                                 std::to_string(t) + ".png");
    for (const char* n : {"Money1", "Money2", "Money3", "Xp1", "Xp2", "Xp3"})
        needed.push_back(std::string("zzResources/Dropables/") + n + ".png");
    needed.push_back("zzResources/Interface/Icons/MatcherIcon.png");
    needed.push_back("zzResources/Interface/Icons/Wood.png");
    const std::set<std::string> animated = {"lochness", "octopus", "shark", "whirlpool"};
    const Json order = file("archipelagoOrder.json");
    for (std::size_t i = 0; i < order.size() && i < 8; ++i) {
        const std::string n = std::to_string(static_cast<int>(number(order[i].value("name", Json()))) + 1);
        auto layout = loadInfo("IWA" + n + "_data.json");
        if (!layout) continue;  // reported by the layout check
        // The empty default makes a layout without the key add no pictures instead of throwing.
        for (const auto& island : (*layout).value("islands", Json::array()))
            needed.push_back("zzResources/Interface/WorldMap/Archipelagoes/" + n + "/" +
                             island.value("name", "?") + ".png");
        for (const auto& o : (*layout).value("objects", Json::array())) {
            const std::string name = o.value("name", "?");
            // A name in `animated` is sought at the top of the resource directory, so shark
            // becomes shark.png; other names go to the Decorations folder.
            needed.push_back(animated.count(name)
                                 ? name + ".png"
                                 : "zzResources/Interface/WorldMap/Decorations/" + name + ".png");
        }
    }
    // The list may hold a path more than once, for instance a decoration used on two pages, and a
    // missing picture is then reported each time.
    for (const auto& path : needed)
        if (!platform::fileExists(platform::resourcePath(path))) problems.push_back(path + ": not built");
    EXPECT_TRUE(problems.empty()) << report();
}

}  // namespace
