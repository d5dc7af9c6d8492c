// Map files: the terrain grid and the scene objects read from an island map, and
// where a map id's map comes from.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "data/databasefixture.h"
#include "data/dchangetracker.h"
#include "data/dmapinfo.h"
#include "foundation/ufiles.h"
#include "world/osceneobject.h"

using namespace tindora;

namespace {
const SceneObject& objectAt(const ParsedMap& map, size_t i) {
    return static_cast<const SceneObject&>(*map.objects.objects().at(i));
}
}  // namespace

class MapInfoTest : public DatabaseFixture {};

TEST_F(MapInfoTest, TerrainGridIsIndexedByColumnFirst) {
    auto map = parseMap(Json{{"terrain", {0, 1, 2, 1}}, {"objects", Json::array()}});
    ASSERT_TRUE(map);
    EXPECT_EQ(map->side, 2);
    EXPECT_EQ(map->terrain.at(1, 1), 0);
    EXPECT_EQ(map->terrain.at(2, 1), 1);  // terrain[2]
    EXPECT_EQ(map->terrain.at(1, 2), 2);  // terrain[3]
    EXPECT_EQ(map->terrain.at(2, 2), 1);
    EXPECT_EQ(map->objects.count(), 0);
}

TEST_F(MapInfoTest, ObjectArraysBecomeUnusedSceneObjects) {
    Json terrain = Json::array();
    for (int i = 0; i < 36; ++i) terrain.push_back(1);
    auto map =
        parseMap(Json{{"terrain", terrain},
                      {"objects", {{13, 52, 0, 1}, {13, 52, 0, 1, 7}, {7, 131, 2, 0}, {11, 101, 1, 0}}}});
    ASSERT_TRUE(map);
    ASSERT_EQ(map->objects.count(), 4);
    for (size_t i : {0u, 1u}) {  // a fifth number is accepted and ignored
        SCOPED_TRACE(i);
        const SceneObject& boat = objectAt(*map, i);
        EXPECT_EQ(boat.id, 52);
        EXPECT_EQ(boat.cellX, 2);
        EXPECT_EQ(boat.cellY, 3);
        EXPECT_EQ(boat.x, 3);  // the Top quadrant: the cell's first subcell
        EXPECT_EQ(boat.y, 5);
        EXPECT_TRUE(boat.flip);
        EXPECT_EQ(boat.status, UsableObjectInfo::Status::Unused);
        EXPECT_EQ(boat.asArray(6), (Json{13, 52, 0, 1}));
    }
    // A 2 x 2 rock on its cell's last subcell spans four cells and keeps its quadrant.
    const SceneObject& rock = objectAt(*map, 2);
    EXPECT_EQ(rock.size, 2);
    EXPECT_EQ(rock.x, 4);
    EXPECT_EQ(rock.y, 4);
    EXPECT_EQ(rock.endingColumn, 5);
    EXPECT_EQ(rock.asArray(6), (Json{7, 131, 2, 0}));
    // A one-subcell mound on the Right quadrant of cell (6, 2).
    const SceneObject& mound = objectAt(*map, 3);
    EXPECT_EQ(mound.size, 1);
    EXPECT_EQ(mound.x, 12);
    EXPECT_EQ(mound.y, 3);
    EXPECT_EQ(mound.asArray(6, true), (Json{11, 101, 1, 0}));
}

TEST_F(MapInfoTest, BadMapsAreRefusedAndBadObjectsSkipped) {
    EXPECT_FALSE(parseMap(Json{{"terrain", {1, 1, 1, 1, 1}}}));          // not side x side
    EXPECT_FALSE(parseMap(Json{{"terrain", {1, 3, 1, 1}}}));             // not a land type
    EXPECT_FALSE(parseMap(Json{{"terrain", {1, 4294967297LL, 1, 1}}}));  // would wrap to Ground
    EXPECT_FALSE(parseMap(Json{{"terrain", {1, 1e300, 1, 1}}}));
    EXPECT_FALSE(parseMap(Json{{"objects", Json::array()}}));  // no terrain
    EXPECT_FALSE(parseMap(Json::array()));
    auto map = parseMap(Json{{"terrain", {1, 1, 1, 1}},
                             {"objects",
                              {{4, 52, 0, 0},
                               {-1, 52, 0, 0},
                               {0, 99999, 0, 0},
                               {0, 52, 4, 0},
                               {0, 52},
                               {"0", 52, 0, 0},
                               {4294967299LL, 52, 0, 0},  // would wrap to cell 3
                               {3, 52, 1e300, 0},
                               {3, 52, 0, 0}}}});
    ASSERT_TRUE(map);
    ASSERT_EQ(map->objects.count(), 1);  // only the last one stands on the map
    EXPECT_EQ(objectAt(*map, 0).cellX, 2);
    EXPECT_EQ(objectAt(*map, 0).cellY, 2);
}

TEST_F(MapInfoTest, WhereMapsComeFrom) {
    ChangeTracker::load();
    auto tutorial = MapInfo::loadMap(1);
    ASSERT_TRUE(tutorial);
    EXPECT_TRUE(parseMap(*tutorial));
    EXPECT_FALSE(MapInfo::loadMap(424242));

    auto home = MapInfo::loadMap("homeIsland");
    ASSERT_TRUE(home);
    EXPECT_TRUE((*home)["terrain"].is_array());
    auto demo = MapInfo::loadMap("homeIsland", Json(0));  // the built-in friend's island
    ASSERT_TRUE(demo);
    EXPECT_EQ(*demo, *loadInfo("Mjones.pms"));
}
