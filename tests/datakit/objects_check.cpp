// The rules between the object catalogue, the inventory catalogue and the creature
// sheets, checked on the shipped resource directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/dequipmentinfo.h"
#include "data/dinventoryinfo.h"
#include "data/dobjectinfo.h"
#include "data/dobjectrecord.h"
#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "platform/files.h"

using namespace tindora;

namespace {
using Problems = std::vector<std::string>;

// Checks the object data by walking the loaded records and adding one sentence for each broken
// rule to a Problems list, so one run shows the breaches it finds together. The tests expect that
// list to be empty and print it through joined() when it is not. The fixture resets the modules
// and selects the shipped directory before each test. The last test then switches to a small
// catalogue of its own and runs the same checkCatalogue() on it, which proves that the check does
// report.
std::string describe(const ObjectRecord& r) { return "object " + std::to_string(r.id) + " (" + r.slug + ")"; }

Problems checkCatalogue() {
    Problems problems;
    for (const auto& r : ObjectInfo::records()) {
        // The root is rounded to the nearest whole number and squared again. Size 4 gives 2 and 2
        // * 2 = 4, which passes; size 3 gives 1.73, rounded to 2, and 4 differs from 3. Size 0
        // would pass this comparison, so the test for less than 1 stands beside it.
        const int root = static_cast<int>(std::lround(std::sqrt(r.size)));
        if (r.size < 1 || root * root != r.size)
            problems.push_back(describe(r) + ": size " + std::to_string(r.size) + " is no square");
        if (r.slug.empty()) problems.push_back(describe(r) + ": no slug");
        if (r.origin.empty() || r.origin.size() > 2)
            problems.push_back(describe(r) + ": needs one or two origins");
        // The instrument is optional: an object without one is skipped, while one that is named
        // must be known to the inventory catalogue.
        if (r.instrument && !InventoryInfo::hasInstrument(*r.instrument))
            problems.push_back(describe(r) + ": instrument \"" + *r.instrument +
                               "\" has no record in inventoryItems.json");
        // A record may leave multicut out. Only a key present in the raw JSON is held to the type
        // rule, so the text "2" is reported and an absent key is not.
        if (r.json.contains("multicut") && !r.multicut.is_number_integer())
            problems.push_back(describe(r) + ": multicut is no whole number");
    }
    return problems;
}

Problems checkPictures() {
    Problems problems;
    for (const auto& r : ObjectInfo::records()) {
        for (const char* look : {"_1.png", "_2.png"}) {
            const std::string file = "zzResources/Objects/" + r.slug + look;
            if (!platform::fileExists(platform::resourcePath(file)))
                problems.push_back(describe(r) + ": no picture " + file);
        }
    }
    return problems;
}

Problems checkCreatures() {
    Problems problems;
    for (int id : ObjectInfo::creatureIds()) {
        // The dereference relies on each id from creatureIds() having a sheet name. That name
        // leads to the picture, the frame list and the placement file.
        const std::string sheet = *ObjectInfo::getCreatureSheet(id);
        const std::string where = "creature " + std::to_string(id) + " (" + sheet + ")";
        if (!ObjectInfo::hasObject(id)) problems.push_back(where + ": not in asset_info.json");
        if (!platform::fileExists(platform::resourcePath(sheet + ".png")))
            problems.push_back(where + ": no " + sheet + ".png");
        // An empty frame list counts as missing. The loop moves on to the next creature here
        // because the frameRects check below needs the frame count.
        auto frames = loadInfo(sheet + ".frames.json");
        if (!frames || !frames->contains("frames") || !(*frames)["frames"].is_array() ||
            (*frames)["frames"].empty()) {
            problems.push_back(where + ": no frame list " + sheet + ".frames.json");
            continue;
        }
        auto placement = loadInfo("AO" + sheet + ".json");
        if (!placement || !placement->contains("x") || !placement->contains("y") ||
            !(*placement)["x"].is_number() || !(*placement)["y"].is_number()) {
            problems.push_back(where + ": no placement x, y in AO" + sheet + ".json");
            continue;
        }
        // Only sheets placed by frame rectangles need frameRects, with exactly one entry per
        // frame. An absent key reads as null, fails is_array() and is reported like a wrong count.
        if (ObjectInfo::placedByFrameRects(sheet)) {
            const Json& rects = placement->value("frameRects", Json());
            if (!rects.is_array() || rects.size() != (*frames)["frames"].size()) {
                problems.push_back(where + ": frameRects count differs from the " +
                                   std::to_string((*frames)["frames"].size()) + " frames");
                continue;
            }
            for (const auto& pair : rects)
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number())
                    problems.push_back(where + ": a frame rectangle is no pair of numbers");
        }
    }
    return problems;
}

// Every object that a map places or the store sells is in the catalogue.
Problems checkPlacedAndSoldObjects() {
    Problems problems;
    for (const auto& entry : std::filesystem::directory_iterator(platform::resourceDirectory())) {
        const std::string name = entry.path().filename().string();
        // The shortest name that can match is "M.pms" with five characters. The directory walk
        // does not descend into subdirectories, so only maps at the top level are read.
        if (name.size() < 5 || name[0] != 'M' || entry.path().extension() != ".pms") continue;
        auto map = loadInfo(name);
        if (!map || !map->is_object() || !(*map)["objects"].is_array()) {
            problems.push_back(name + ": no object list");
            continue;
        }
        // The object id is the second element of a placed entry. The conditions run left to right,
        // so get<int>() is reached only for a whole number.
        for (const auto& placed : (*map)["objects"])
            if (!placed.is_array() || placed.size() < 2 || !placed[1].is_number_integer() ||
                !ObjectInfo::hasObject(placed[1].get<int>()))
                problems.push_back(name + ": object " + placed.dump() + " is not in asset_info.json");
    }
    // The store file is optional: without it only the maps are checked.
    if (platform::fileExists(platform::resourcePath("shop_items.json"))) {
        auto shop = loadInfo("shop_items.json");
        if (!shop || !shop->is_object()) {
            problems.push_back("shop_items.json: no categories");
        } else {
            for (const auto& [category, items] : shop->items())
                for (const auto& item : items)
                    if (!item.is_object() || !item["id"].is_number_integer() ||
                        !ObjectInfo::hasObject(item["id"].get<int>()))
                        problems.push_back("shop_items.json: " + category + " item " + item.dump() +
                                           " is not in asset_info.json");
        }
    }
    return problems;
}

class ObjectsCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::resetAll();
        // Setting the directory for every test also undoes the switch to a temporary directory
        // made by the last test.
        platform::setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
    }
    void TearDown() override { Modules::resetAll(); }
};

std::string joined(const Problems& problems) {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
}
}  // namespace

TEST_F(ObjectsCheck, CatalogueRecordsAreWholeAndTheirInstrumentsKnown) {
    // An empty catalogue would pass checkCatalogue() without a single problem, so a minimum count
    // is asked for first.
    EXPECT_GE(ObjectInfo::records().size(), 60u);
    Problems problems = checkCatalogue();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(ObjectsCheck, EveryObjectHasBothLooksAndEveryItemItsPicture) {
    // The equipment and food problems join the same list, so one failure message covers all three
    // kinds of picture.
    Problems problems = checkPictures();
    for (const auto& id : EquipmentInfo::ids())
        if (!platform::fileExists(platform::resourcePath(EquipmentInfo::getImagePath(id))))
            problems.push_back("equipment " + id + ": no picture " + EquipmentInfo::getImagePath(id));
    for (const auto& food : InventoryInfo::getAllFoods()) {
        const std::string file = "zzResources/Dropables/food_" + std::to_string(food.id) + ".png";
        if (!platform::fileExists(platform::resourcePath(file)))
            problems.push_back("food " + std::to_string(food.id) + ": no picture " + file);
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(ObjectsCheck, EveryCreatureHasItsSheetAndPlacement) {
    Problems problems = checkCreatures();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(ObjectsCheck, MapsAndTheStoreNameOnlyCataloguedObjects) {
    Problems problems = checkPlacedAndSoldObjects();
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST_F(ObjectsCheck, TheFixedObjectsOfTheGameAreCatalogued) {
    for (int id : {52, 154, 168, 174}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(ObjectInfo::hasObject(id));
    }
    // The set folds repeated instruments into one entry. The count below is therefore 1 when at
    // least one object needs the instrument and 0 when none does.
    std::set<std::string> instruments;
    for (const auto& r : ObjectInfo::records())
        if (r.instrument) instruments.insert(*r.instrument);
    // Every tool and every equipment item clears something somewhere.
    for (const char* instrument : {"shovel", "knife", "axe", "pick", "aqualung", "dynamite", "vegetables",
                                   "wrench", "meat", "rum", "tracingGame"}) {
        SCOPED_TRACE(instrument);
        EXPECT_EQ(instruments.count(instrument), 1u);
    }
}

TEST_F(ObjectsCheck, ABrokenCatalogueIsReported) {
    // mkdtemp() writes the final name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/tindora-objects-check-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    // The first record keeps every rule and the second breaks three: size 3, an instrument the
    // inventory below does not hold, and a multicut given as text.
    ASSERT_TRUE(platform::writeFile(dir + "/asset_info.json", R"([
        {"id": 1, "slug": "good", "size": 4, "instrument": "dynamite", "multicut": 2, "origin": [[0, 0]]},
        {"id": 2, "slug": "odd", "size": 3, "instrument": "spoon", "multicut": "2", "origin": [[0, 0]]}
    ])"));
    ASSERT_TRUE(platform::writeFile(dir + "/inventoryItems.json",
                                    R"([{"type": "tool", "toolsType": "dynamite", "buy_once": 0}])"));
    platform::setResourceDirectory(dir);
    Problems problems = checkCatalogue();
    // The directory is removed before the assertions, because a failing ASSERT leaves the test at
    // once and would skip a later removal.
    std::filesystem::remove_all(dir);
    // Exactly three also proves that the good record is not reported. The indexes below follow the
    // order of the checks in checkCatalogue(): size, instrument, multicut.
    ASSERT_EQ(problems.size(), 3u) << joined(problems);
    EXPECT_NE(problems[0].find("size 3 is no square"), std::string::npos);
    EXPECT_NE(problems[1].find("\"spoon\" has no record"), std::string::npos);
    EXPECT_NE(problems[2].find("multicut"), std::string::npos);
}
