// Islands built from their map files: where the dig tiles go, what a stored use
// shows, the placement rules, the terrain's place, the drawing order with the
// character, the maps that cannot make an island, and the screenshots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/dhomeislandinfo.h"
#include "data/dpersistancemanager.h"
#include "foundation/deventbus.h"
#include "support/capture.h"
#include "world/events.h"
#include "world/islandfixture.h"
#include "world/oisometrictile.h"
#include "world/oobjectmanipulationutils.h"
#include "world/oobjectutils.h"

using namespace tindora;

using tindora::DiggableTile;
using tindora::IsometricLevel;
using UsableObjectInfo::Status;
namespace Manip = tindora::ObjectManipulationUtils;

namespace {
// A character that stands where the test puts it.
class StandIn : public tindora::LevelCharacter {
  public:
    explicit StandIn(int x, int y) {
        group = std::make_shared<platform::Group>();
        standOn(x, y);
    }
    void standOn(int x, int y) {
        startingRow = endingRow = x;
        startingColumn = endingColumn = y;
    }
    void updatePositionFromAvatarMovement() override { ++updates; }
    void placeAtClosestSpotTo(IsometricLevel&, int x, int y) override { standOn(x, y); }
    int updates = 0;
};

Json squareMap(int side, int land, const Json& objects) {
    Json terrain = Json::array();
    for (int y = 1; y <= side; ++y)
        for (int x = 1; x <= side; ++x)
            terrain.push_back(x == 1 || y == 1 || x == side || y == side ? 0 : land);
    return {{"terrain", terrain}, {"objects", objects}};
}
}  // namespace

class IsometricLevelTest : public IslandTest {};

// Every land cell that holds nothing gets one dig tile at its first subcell; a cell
// with any subcell of an object, and water, get none.
TEST_F(IsometricLevelTest, DigTilesOnEveryFreeLandCellOnly) {
    auto lvl = enter("24");
    ASSERT_TRUE(lvl);
    EXPECT_EQ(level.get(), lvl.get());
    EXPECT_TRUE(lvl->boat && lvl->start == lvl->boat);
    EXPECT_DOUBLE_EQ(lvl->boat->group->alpha, 0.9);
    int tiles = 0;
    for (int x = 1; x <= lvl->w; ++x) {
        for (int y = 1; y <= lvl->h; ++y) {
            SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
            bool underObject = false;
            for (auto [ox, oy] :
                 {std::pair{2 * x - 1, 2 * y - 1}, {2 * x, 2 * y - 1}, {2 * x - 1, 2 * y}, {2 * x, 2 * y}}) {
                auto* there = lvl->objectMap.get(ox, oy);
                underObject |= there && there->type == UsableObjectInfo::Type::PlaceableObject;
                if (there && there->type == UsableObjectInfo::Type::Tile) {
                    EXPECT_TRUE(ox == 2 * x - 1 && oy == 2 * y - 1) << "a tile only at the first subcell";
                }
            }
            auto* first = lvl->objectMap.get(2 * x - 1, 2 * y - 1);
            const bool hasTile = first && first->type == UsableObjectInfo::Type::Tile;
            const bool water = lvl->map.at(x, y) == static_cast<int>(LandType::Water);
            EXPECT_EQ(hasTile, !water && !underObject);
            if (hasTile) {
                ++tiles;
                EXPECT_TRUE(Islands::isLandWalkable(lvl->pathfindingMap, 2 * x - 1, 2 * y - 1));
                EXPECT_EQ(lvl->getObjectAt(x, y), first);
            }
        }
    }
    EXPECT_EQ(tiles, static_cast<int>(lvl->digTiles.size()));
    EXPECT_GT(tiles, 50);
}

TEST_F(IsometricLevelTest, StoredUseGivesATintedUnusableTileAndAUsedObject) {
    auto first = enter("24");
    ASSERT_TRUE(first);
    auto* tile = dynamic_cast<DiggableTile*>(first->getObjectAt(3, 5));
    ASSERT_TRUE(tile) << "map 24 has free land at cell (3, 5)";
    SceneObject* rock = objectWithId(*first, 132);
    ASSERT_TRUE(rock);
    const int rx = rock->cellX, ry = rock->cellY;
    IslandsInfo::registerTileUse(*first, 3, 5);
    IslandsInfo::registerTileUse(*first, rx, ry);

    auto again = enter("24");
    auto* stored = dynamic_cast<DiggableTile*>(again->getObjectAt(3, 5));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->x, 5);
    EXPECT_EQ(stored->y, 9);
    EXPECT_FALSE(stored->isUsable());
    ASSERT_TRUE(stored->tint);
    EXPECT_EQ(stored->tint->group->parent(), again->objectNotifierGroup.get());
    EXPECT_EQ(stored->tint->fill->fillColor.a, 70);
    SceneObject* usedRock = objectWithId(*again, 132);
    EXPECT_EQ(usedRock->status, Status::Used);
    EXPECT_TRUE(usedRock->tint && usedRock->tint->group->isVisible);

    // Digging it again changes nothing.
    const auto status = again->mapStatus;
    stored->use();
    EXPECT_EQ(again->mapStatus, status);
}

TEST_F(IsometricLevelTest, DiggingTintsRecordsAndReleasesTheMarker) {
    auto lvl = enter("24");
    auto* tile = dynamic_cast<DiggableTile*>(lvl->getObjectAt(3, 5));
    ASSERT_TRUE(tile);
    tindora::ObjectUtils::showUseInfo(*lvl, *tile);
    EXPECT_EQ(tindora::ObjectUtils::markerParent(), tile->group.get());
    tile->use();
    EXPECT_FALSE(tile->isUsable());
    ASSERT_TRUE(tile->tint);
    // Over the grey, the turned earth, centred on the cell.
    ASSERT_EQ(tile->tint->group->numChildren(), 2);
    const auto earth = tile->tint->group->child(2)->contentBounds();
    const auto cell = tile->tint->fill->contentBounds();
    EXPECT_NEAR(earth.xMin + earth.xMax, cell.xMin + cell.xMax, 1);
    EXPECT_NEAR(earth.yMin + earth.yMax, cell.yMin + cell.yMax, 1);
    EXPECT_LT(earth.xMax - earth.xMin, cell.xMax - cell.xMin) << "inside its cell";
    EXPECT_FALSE(tile->infoView);
    EXPECT_NE(tindora::ObjectUtils::markerParent(), tile->group.get());
    EXPECT_TRUE(lvl->isCellUsed(3, 5));
    EXPECT_EQ(IslandsInfo::getUsedTileCount(24), 1);
}

// The placement rules of the home-island editing, on the player's home island.
TEST_F(IsometricLevelTest, PlacementCases) {
    auto lvl = enter("homeIsland");
    ASSERT_TRUE(lvl);
    const int side = 2 * lvl->w;                                    // subcells across
    auto statue = SceneObject::create(320, Status::Unused, 5, 11);  // a 1 x 1 decoration
    auto big = SceneObject::create(321, Status::Unused, 13, 13);
    ASSERT_EQ(big->size, 2) << "321 is a 2 x 2 decoration";
    lvl->addObject(big);
    lvl->resortObjects();
    struct Case {
        const char* what;
        const UsableObject* object;
        int size, x, y;
        bool allowed;
    };
    // Free land: (5, 11) is the first subcell of a dig tile, (5, 9) to (6, 10) are free.
    const Case kCases[] = {
        {"over a dig tile", statue.get(), 1, 5, 11, true},
        {"a store item over a dig tile", nullptr, 2, 5, 9, true},
        {"x 0", nullptr, 2, 0, 11, false},
        {"y 0", nullptr, 2, 11, 0, false},
        {"last column", nullptr, 2, side, 11, false},
        {"last row", nullptr, 2, 11, side, false},
        {"touching one water subcell", nullptr, 2, 8, 4, false},
        {"on another object", statue.get(), 1, 14, 14, false},
        {"onto its own old footprint", big.get(), 2, 14, 13, true},
    };
    ASSERT_EQ(lvl->pathfindingMap.at(8, 4), static_cast<int>(LandType::Water));
    for (auto [i, j] : {std::pair{9, 4}, {8, 5}, {9, 5}})
        ASSERT_TRUE(Manip::canPlaceObject(*lvl, nullptr, 1, i, j));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Manip::canPlaceObject(*lvl, c.object, c.size, c.x, c.y), c.allowed);
    }

    // Placing over a dig tile takes its entry; moving away clears it for good.
    auto* tile = lvl->objectMap.get(5, 11);
    ASSERT_EQ(tile->type, UsableObjectInfo::Type::Tile);
    lvl->addObject(statue);
    EXPECT_EQ(lvl->objectMap.get(5, 11), statue.get());
    Manip::moveObject(*lvl, *statue, 6, 12);
    EXPECT_EQ(lvl->objectMap.get(5, 11), nullptr);
    EXPECT_EQ(lvl->objectMap.get(6, 12), statue.get());
    EXPECT_EQ(lvl->pathfindingMap.at(5, 11), PathfindingMapCell::Walkable) << "freed subcells are walkable";
    EXPECT_FALSE(Islands::isLandWalkable(lvl->pathfindingMap, 6, 12));

    // What may be picked up: not the fixed four, any subcell of a movable footprint.
    EXPECT_EQ(Manip::selectObjectForManipulation(*lvl, 14, 14), big.get());
    SceneObject* boat = lvl->boat.get();
    EXPECT_EQ(Manip::selectObjectForManipulation(*lvl, static_cast<int>(boat->x), static_cast<int>(boat->y)),
              nullptr);
    for (int id : {154, 168, 174}) {
        SceneObject* fixed = objectWithId(*lvl, id);
        ASSERT_TRUE(fixed) << id;
        EXPECT_EQ(Manip::selectObjectForManipulation(*lvl, static_cast<int>(fixed->x) + 1,
                                                     static_cast<int>(fixed->y)),
                  nullptr)
            << id;
    }
}

// Where the terrain picture goes for a 20 x 20 map of the near group (map 12), of
// the far group (map 25) and a home island.
TEST_F(IsometricLevelTest, TerrainPlacementByKindOfMap) {
    const Json boat = Json::array({Json::array({84, 52, 0, 0})});
    useResources({{"M12.pms", squareMap(20, 1, boat)}, {"M25.pms", squareMap(20, 1, boat)}});
    HomeIslandInfo::saveHomeIsland(squareMap(20, 2, boat));
    CaptureErr quiet;  // the copied resources carry no pictures
    struct Case {
        const char* mapId;
        double x, y;  // y without half the picture's height
    };
    const Case kCases[] = {{"12", -626.4, 44.8}, {"25", -630.8, -212.6}, {"homeIsland", -630.8, -212.6}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mapId);
        auto lvl = enter(c.mapId);
        ASSERT_TRUE(lvl);
        EXPECT_NEAR(lvl->terrain->x, c.x, 1e-9);
        EXPECT_NEAR(lvl->terrain->y - lvl->terrain->height() / 2, c.y, 1e-9);
        EXPECT_NEAR(levelOffsetX, c.x, 1e-9);
        EXPECT_NEAR(levelOffsetY, c.y, 1e-9);
        level = lvl;
    }
}

TEST_F(IsometricLevelTest, ResortPlacesTheCharacterOnlyWhenAsked) {
    auto lvl = enter("24");
    auto hero = std::make_shared<StandIn>(lvl->boat->x + 2, lvl->boat->y);
    lvl->setControlledCharacter(hero);
    lvl->resortObjects();
    const int order = lvl->objects.getOrderOfItem(*hero);
    EXPECT_EQ(lvl->objectGroup->indexOf(hero->group.get()), order);
    EXPECT_EQ(lvl->objectGroup->numChildren(), lvl->objects.count() + 1);
    EXPECT_EQ(lvl->rootGroup->indexOf(lvl->objectGroup.get()),
              lvl->rootGroup->indexOf(lvl->hintGroup.get()) - 1);

    lvl->resortObjects(false);
    EXPECT_EQ(lvl->objectGroup->numChildren(), lvl->objects.count());
    EXPECT_EQ(lvl->objectGroup->indexOf(hero->group.get()), 0);
}

TEST_F(IsometricLevelTest, WalkingCharacterMovesInDepthEveryFourthFrameOnlyOnChange) {
    auto lvl = enter("24");
    auto hero = std::make_shared<StandIn>(1, 1);
    lvl->setControlledCharacter(hero);
    platform::clock::advance(4 * platform::clock::kFrameMs + 1);
    EXPECT_EQ(hero->updates, 1);
    EXPECT_EQ(lvl->objectGroup->indexOf(hero->group.get()), 1) << "in front of nothing at (1, 1)";

    hero->standOn(2 * lvl->w, 2 * lvl->h);
    platform::clock::advance(4 * platform::clock::kFrameMs);
    EXPECT_EQ(hero->updates, 2);
    EXPECT_EQ(lvl->objectGroup->indexOf(hero->group.get()), lvl->objects.count() + 1);
    lvl->cleanup();
    platform::clock::advance(20 * platform::clock::kFrameMs);
    EXPECT_EQ(hero->updates, 2) << "a left level's updater is gone";
}

// A character put back into the layer (a rebuilt avatar) goes on top of it; the next
// check puts it at its order even though that order has not changed.
TEST_F(IsometricLevelTest, CharacterPutBackIsPlacedInDepthAtTheNextCheck) {
    auto lvl = enter("24");
    auto hero = std::make_shared<StandIn>(1, 1);
    lvl->setControlledCharacter(hero);
    platform::clock::advance(4 * platform::clock::kFrameMs + 1);
    ASSERT_EQ(lvl->objectGroup->indexOf(hero->group.get()), 1);

    lvl->removeCharacter(hero.get());
    lvl->addCharacter(hero);
    EXPECT_EQ(lvl->objectGroup->indexOf(hero->group.get()), lvl->objectGroup->numChildren());
    platform::clock::advance(4 * platform::clock::kFrameMs);
    EXPECT_EQ(lvl->objectGroup->indexOf(hero->group.get()), 1) << "in front of nothing at (1, 1)";
}

TEST_F(IsometricLevelTest, GridMarksWalkableAndBlockedSubcells) {
    auto lvl = enter("homeIsland");
    lvl->showGrid();
    EXPECT_TRUE(IsometricLevel::gridVisible());
    int land = 0, blocked = 0;
    for (int x = 1; x <= 2 * lvl->w; ++x) {
        for (int y = 1; y <= 2 * lvl->h; ++y) {
            if (lvl->pathfindingMap.at(x, y) == static_cast<int>(LandType::Water)) continue;
            ++land;
            blocked += !Islands::isLandWalkable(lvl->pathfindingMap, x, y);
        }
    }
    ASSERT_EQ(lvl->grid->numChildren(), land);
    int red = 0;
    for (const auto& child : lvl->grid->children()) {
        auto* g = static_cast<platform::Group*>(child.get());
        auto* fill =
            static_cast<platform::Polygon*>(static_cast<platform::Group*>(g->child(1).get())->child(1).get());
        red += fill->fillColor.r == 255 && fill->fillColor.a == 100;
    }
    EXPECT_EQ(red, blocked);
    EXPECT_GT(blocked, 0);
    lvl->toggleGrid();
    EXPECT_FALSE(lvl->grid->isVisible);
    EXPECT_FALSE(IsometricLevel::gridVisible());
}

// A map that cannot make an island leaves the game on the island it is on.
TEST_F(IsometricLevelTest, MapWithoutFileOrBoatBuildsNothing) {
    auto current = enter("24");
    useResources({{"M25.pms", squareMap(6, 1, Json::array())}});
    for (const char* id : {"99", "25"}) {
        SCOPED_TRACE(id);
        CaptureErr err;
        EXPECT_FALSE(IsometricLevel::create(id));
        EXPECT_EQ(level.get(), current.get());
        const std::string text = err.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_THAT(text, testing::HasSubstr(std::string("Island ") + id));
    }
}

// The level, the island table and the database agree on which texts name island 24:
// only "24" itself. Look-alikes build no island (one line) and reach none of its rows.
TEST_F(IsometricLevelTest, TheLevelTheIslandTableAndTheDatabaseReadAMapIdAlike) {
    auto current = enter("24");
    ASSERT_TRUE(current);
    const auto tile = current->digTiles.front();
    IslandsInfo::registerTileUse(*current, tile->cellX(), tile->cellY());
    const auto countUsed = [&](const std::string& id) {
        const auto status = PersistanceManager::instance().getMapStatus(id, current->w).status;
        return std::count(status.begin(), status.end(), 1);
    };
    ASSERT_EQ(countUsed("24"), 1);
    ASSERT_GT(IslandsInfo::getArchipelagoIndex("24"), 0);
    for (const char* id : {"24.0", " 24", "+24", "2.4e1", "024x", "-24", ""}) {
        SCOPED_TRACE(std::string("\"") + id + "\"");
        CaptureErr err;
        EXPECT_FALSE(IsometricLevel::create(id));
        EXPECT_EQ(level.get(), current.get());
        const std::string text = err.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(IslandsInfo::getArchipelagoIndex(id), 0);
        EXPECT_EQ(countUsed(id), 0);
    }
}

// Things that keep an object of a level that has gone do not touch it.
TEST_F(IsometricLevelTest, ReferencesIntoALevelThatHasGoneDoNothing) {
    auto lvl = enter("24");
    auto* tile = dynamic_cast<DiggableTile*>(lvl->getObjectAt(3, 5));
    SceneObject* rock = objectWithId(*lvl, 132);
    ASSERT_TRUE(tile && rock);
    tindora::ObjectUtils::highlightSelected(*rock);
    lvl->cleanup();
    rock->highlightCell({255, 0, 0, 255});
    rock->setSelected(true);
    tile->highlightCell({255, 0, 0, 255});
    tindora::ObjectUtils::showUseInfo(*lvl, *tile);
    EXPECT_FALSE(tile->infoView);
    // The marker still works on the next island.
    auto next = enter("12");
    auto* other = dynamic_cast<DiggableTile*>(next->digTiles.front().get());
    tindora::ObjectUtils::highlightSelected(*other);
    EXPECT_EQ(tindora::ObjectUtils::markerParent(), other->group.get());
    EXPECT_EQ(other->group->numChildren(), 3);
    EventBus::fireEvent(Event(tindora::events::levelAboutToChange));
    EXPECT_NE(tindora::ObjectUtils::markerParent(), other->group.get());
}

namespace {
// Shows the whole island at a scale that fits the content area, grid on.
void frame(IsometricLevel& lvl, double scale) {
    scene->xScale = scene->yScale = scale;
    const double n = lvl.w;
    scene->x = 240;
    scene->y = 160 - scale * (22 * (n + 1) + 22);
}
}  // namespace

TEST_F(IsometricLevelTest, Screenshots) {
    {
        auto lvl = enter("24");
        // Some cells used before the visit: dig tiles and an obstacle.
        for (auto [x, y] : {std::pair{3, 5}, {4, 5}, {5, 9}, {9, 9}, {10, 9}})
            IslandsInfo::registerTileUse(*lvl, x, y);
        SceneObject* rock = objectWithId(*lvl, 132);
        IslandsInfo::registerTileUse(*lvl, rock->cellX, rock->cellY);
        lvl = enter("24");
        level = lvl;
        lvl->showGrid();
        frame(*lvl, 0.3);
        platform::clock::advance(100);
        ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / "island24.png").string()));
        // A closer look at the middle of the island, with the use panel over the monkey.
        tindora::ObjectUtils::showUseInfo(*lvl, *objectWithId(*lvl, 160));
        scene->xScale = scene->yScale = 0.75;
        scene->x = 240;
        scene->y = 160 - 0.75 * 22 * 18;
        ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / "island24_close.png").string()));
    }
    auto home = enter("homeIsland");
    level = home;
    home->showGrid();
    frame(*home, 0.42);
    platform::clock::advance(100);
    ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / "homeisland.png").string()));
}
