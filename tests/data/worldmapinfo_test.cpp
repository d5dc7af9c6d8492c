// The world map's unlocking and files, on the shipped data and on a small fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "data/dislandsinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dworldmapinfo.h"
#include "databasefixture.h"

using namespace tindora;

// Tests that call useArchipelagos see the small fixture; the others run on the shipped resources.
// The database from the base fixture holds the island progress.
class WorldMapInfoTest : public DatabaseFixture {
  protected:
    // A resource directory holding only the given archipelago list and one layout.
    void useArchipelagos(const Json& list) {
        const std::string dir = root_ + "/resources";
        std::filesystem::create_directories(dir);
        platform::writeFile(dir + "/archipelagoOrder.json", list.dump());
        platform::writeFile(dir + "/IWA1_data.json",
                            R"({"islands": [{"id": 0, "name": "home", "x": 1, "y": 2}], "objects": []})");
        // The switch comes after both files are written, so a lookup never meets a half-filled
        // directory. From here on other resources are missing too, such as the layout of the
        // second archipelago.
        platform::setResourceDirectory(dir);
    }
};

TEST_F(WorldMapInfoTest, UnlockingTable) {
    Json list = Json::array();
    // The last two records have low levels on purpose. If they counted, level 4 would unlock three
    // archipelagos and not one. The "5" checks that a level given as text is read as a number.
    const Json minLevels = {1, "5", 10, 15, 20, 25, 30, 35, 2, 3};  // ten records: only eight count
    for (std::size_t i = 0; i < minLevels.size(); ++i)
        list.push_back(
            {{"id", 100 + i}, {"minLevel", minLevels[i]}, {"name", i}, {"treasureModifier", 1 + 0.1 * i}});
    useArchipelagos(list);
    struct Case {
        int level, maxIndex;
    };
    // The result is the number of archipelagos unlocked, which is also the highest index, as they
    // count from 1. Level 0 unlocks none, and past 35 it stays at 8.
    const Case cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {7, 2}, {34, 7}, {35, 8}, {99, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(WorldMapInfo::getMaxArchipelagoIndex(c.level), c.maxIndex) << c.level;
    const Json at7 = WorldMapInfo::getOrderedArchipelagosForLevel(7);
    ASSERT_EQ(at7.size(), 2u);
    EXPECT_EQ(at7[0]["path"], "zzResources/Interface/WorldMap/Archipelagoes/1/");  // name 0 -> folder 1
    EXPECT_EQ(at7[0]["data"]["islands"][0]["name"], "home");                       // and IWA1_data.json
    EXPECT_EQ(at7[1]["path"], "zzResources/Interface/WorldMap/Archipelagoes/2/");
    EXPECT_TRUE(at7[1]["data"].is_null());  // no layout file in the fixture
    EXPECT_EQ(WorldMapInfo::getMinLevelForArchipelago(2), 5);
    // The ninth record says 2, but it is ignored, so the fallback of 1 comes back.
    EXPECT_EQ(WorldMapInfo::getMinLevelForArchipelago(9), 1);  // beyond the eight
    // Index 3 is the record with i = 2, so 1 + 0.1 * 2 = 1.2.
    EXPECT_DOUBLE_EQ(WorldMapInfo::getTreasureFindProbabilityModifier(3), 1.2);
    EXPECT_EQ(WorldMapInfo::getTotalArchipelagoes(), 8);
}

TEST_F(WorldMapInfoTest, LaterRecordWithTheSameMinLevelReplacesTheEarlier) {
    useArchipelagos({{{"id", 1}, {"minLevel", 1}, {"name", 0}},
                     {{"id", 2}, {"minLevel", 4}, {"name", 1}},
                     {{"id", 3}, {"minLevel", "4"}, {"name", 2}}});
    // Records are kept by minimum level, where 4 and "4" are the same key. The later record keeps
    // its own index, so level 4 leads to 3, not 2.
    EXPECT_EQ(WorldMapInfo::getMaxArchipelagoIndex(4), 3);
    EXPECT_EQ(WorldMapInfo::getMinLevelForArchipelago(2), 1);  // its entry was replaced
}

TEST_F(WorldMapInfoTest, ShippedArchipelagosHaveTheirLayouts) {
    for (int i = 1; i <= 8; ++i) {
        const Json data = WorldMapInfo::getDataForArchipelago(i);
        // The check stops the test here because the next line looks inside the object.
        ASSERT_TRUE(data.is_object()) << i;
        EXPECT_TRUE(data["data"].contains("islands")) << i;
    }
    EXPECT_EQ(WorldMapInfo::getMaxArchipelagoIndex(1000), 8);
}

TEST_F(WorldMapInfoTest, IslandProgressForTheMap) {
    const auto size = IslandsInfo::getTileInfo(11);
    // With a size of 0 an island would count as complete without a single tile, and status[0]
    // below would have no element to write to.
    ASSERT_GT(size.realSize, 0);
    // The grid is side * side cells, but only the first realSize are part of the island. The rest
    // stay 0 and must not count, or the island could never be complete.
    std::vector<int> status(static_cast<std::size_t>(size.side * size.side), 0);
    for (int i = 0; i < size.realSize; ++i) status[static_cast<std::size_t>(i)] = 1;
    PersistanceManager::instance().saveToMapTable("map_status", 11, Json::array({Json(status), 1, 0, 1}));
    // Island 12 gets the same grid with one tile missing, which is enough to make it incomplete.
    status[0] = 0;
    PersistanceManager::instance().saveToMapTable("map_status", 12, Json::array({Json(status), 1, 0, 1}));
    const Json s = WorldMapInfo::getIslandStatus(11);
    EXPECT_EQ(s["usedTiles"], size.realSize);
    EXPECT_EQ(s["totalTiles"], size.realSize);
    EXPECT_EQ(s["isComplete"], true);
    EXPECT_EQ(WorldMapInfo::getIslandStatus(12)["isComplete"], false);
    // Islands 11 and 12 both belong to the first archipelago, and only 11 is finished.
    EXPECT_EQ(WorldMapInfo::getCompleteIslandsInArchipelago(1), 1);  // the home island does not count
    EXPECT_EQ(WorldMapInfo::getCompleteIslandsInArchipelago(2), 0);
}
