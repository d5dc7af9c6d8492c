/*
 * Builds an island from its map, puts it on the scene and keeps it in order while the player moves
 * about. The static create does everything that can fail before it makes the level, then adds
 * terrain, objects and dig tiles in that order, as each step relies on the ones before. Cells
 * count from 1 and split into two by two subcells; objects and pathfinding use subcells, the
 * stored status uses cells. While a character is present, a frame listener keeps its group at the
 * right depth among the objects. The touch strategies and the grid flag live in module state,
 * apart from any single island.
 */
#include "world/oisometriclevel.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "data/dislandsinfo.h"
#include "data/dmapinfo.h"
#include "data/dobjectinfo.h"
#include "foundation/dmapid.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ufiles.h"
#include "platform/files.h"
#include "world/iactiontouchhandler.h"
#include "world/isometry.h"
#include "world/obitmapisland.h"
#include "world/ocustomsceneobjects.h"
#include "world/oisometrictile.h"
#include "world/oobjectmanipulationutils.h"
#include "world/oobjectutils.h"

namespace tindora {
namespace {
constexpr int kDepthFrames = 4;  // the walking character's depth is checked every 4th frame
constexpr const char* kHomeIsland = "homeIsland";

struct State {
    std::shared_ptr<platform::Group> parking;  // holds the character's group while it moves in depth
    bool gridVisible = false;
    IsometricLevel::TouchRoute touch, tap;
};
State& state() { return Modules::state<State>(); }

// Made on first use and kept invisible, so the character's group is not drawn from here while it
// changes places.
platform::Group& parking() {
    auto& p = state().parking;
    if (!p) {
        p = std::make_shared<platform::Group>();
        p->isVisible = false;
    }
    return *p;
}

// Gives nothing both for an id that does not parse and for one without a number; callers treat the
// two alike.
std::optional<int> numericId(const std::string& mapId) {
    const auto id = MapId::parse(mapId);
    return id ? id->number() : std::nullopt;
}

// Every island lands the player at its boat; a map without one cannot be played.
bool holdsBoat(const SceneObjectList& objects) {
    for (const auto& member : objects.objects()) {
        auto* object = dynamic_cast<const SceneObject*>(member.get());
        if (object && object->id == IsometricLevel::kBoatId) return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<IsometricLevel> IsometricLevel::create(const std::string& mapId) {
    return create(mapId, nullptr);
}

std::shared_ptr<IsometricLevel> IsometricLevel::create(const std::string& mapId, const Json& ownerId,
                                                       std::function<void(const Json& island)> arrival) {
    ObjectUtils::load();
    IslandsInfo::load();
    if (!MapId::parse(mapId)) {
        std::cerr << "Island: \"" << mapId << "\" is not a map id; no island built\n";
        return nullptr;
    }
    const std::string mapFile = "M" + mapId + ".pms";
    // The home island is exempt, since its map does not have to come from a file of this name.
    if (mapId != kHomeIsland && !platform::fileExists(platform::resourcePath(mapFile))) {
        std::cerr << "Island " << mapId << ": no map file " << mapFile << "; no island built\n";
        return nullptr;
    }
    auto data = MapInfo::loadMap(mapId, ownerId, std::move(arrival));
    if (!data) return nullptr;  // a friend's island still on its way, or a file already reported
    auto parsed = parseMap(*data, mapId == kHomeIsland ? std::string(kHomeIsland) : mapFile);
    if (!parsed) return nullptr;
    if (!holdsBoat(parsed->objects)) {
        std::cerr << "Island " << mapId << ": the map holds no boat to land at; no island built\n";
        return nullptr;
    }

    ActionTouchHandler::instance();  // the touch strategies, ready for the scene's touches
    // The level must already belong to a shared_ptr when placeTerrain runs: weak_from_this would
    // be empty inside the constructor, and the listeners would never find the island.
    std::shared_ptr<IsometricLevel> lvl(new IsometricLevel());
    lvl->mapId = mapId;
    lvl->ownerId = ownerId;
    lvl->archipelagoIndex = IslandsInfo::getArchipelagoIndex(mapId);
    lvl->w = parsed->terrain.columns();
    lvl->h = parsed->terrain.rows();
    const auto number = numericId(mapId);
    // A map without a number gets a status of zeros, so no cell counts as used: a width of 20
    // gives 400 of them.
    lvl->mapStatus = number ? IslandsInfo::getMapStatus(*number, lvl->w)
                            : std::vector<int>(static_cast<size_t>(lvl->w) * lvl->w, 0);
    lvl->map = std::move(parsed->terrain);
    // Covers the terrain alone; each object adds itself when it is placed, so this has to come
    // before placeObjects.
    lvl->pathfindingMap = Islands::getPathfindingMatrix(lvl->map);
    lvl->objects = std::move(parsed->objects);

    lvl->rootGroup = std::make_shared<platform::Group>();
    lvl->placeTerrain();
    lvl->gridGroup = std::make_shared<platform::Group>();
    lvl->lootGroup = std::make_shared<platform::Group>();
    lvl->hintGroup = std::make_shared<platform::Group>();
    lvl->placeObjects();
    // Comes after the objects, because it fills only the cells they left free.
    lvl->layDigTiles();
    // The order of insertion is the drawing order: terrain at the bottom, hints on top.
    for (const auto& g :
         {lvl->terrain, lvl->gridGroup, lvl->objectNotifierGroup, lvl->objectGroup, lvl->hintGroup})
        lvl->rootGroup->insert(g);

    // The global changes only here, so a map refused above leaves it as it was.
    level = lvl;
    lvl->start = lvl->boat;
    return lvl;
}

IsometricLevel::~IsometricLevel() { stopListening(); }

// The offset depends on the width and on which of two groups of maps the number falls in. At a
// width of 20, map 12 gets a = 6 - 20 - 0.1 = -14.1 and b = 1.9; map 30 gets a = -14.2 and b =
// -9.8. Maps without a number go with the second group.
platform::Point IsometricLevel::terrainOffset(const std::string& mapId, int w) {
    const auto number = numericId(mapId);
    double a = 6 - w, b = -9.5;
    if (number && (*number <= 19 || *number == 24 || *number == 34)) {
        a -= 0.1;
        b = 1.9;
    } else {
        a -= 0.2;
        b -= 0.3;
    }
    return {Isometry::getIsometricPointFromCellPoint(1, 0).x * a - 6,
            Isometry::getIsometricPointFromCellPoint(0, 1).y * b + 3};
}

void IsometricLevel::placeTerrain() {
    BitmapIsland picture(mapId);
    terrain = picture.group;
    const platform::Point offset = terrainOffset(mapId, w);
    terrain->x = offset.x;
    terrain->y = terrain->height() / 2 + offset.y;
    // The kept offset leaves out half the picture's height, so levelOffsetY is not the terrain's
    // y.
    levelOffsetX = offset.x;
    levelOffsetY = offset.y;

    // Listeners hold the island weakly; otherwise the scene would keep it alive and the destructor
    // that removes them would not run.
    std::weak_ptr<IsometricLevel> weak = weak_from_this();
    if (scene) {
        // The scene's touches all belong to the island's current strategy.
        touchListener_ = scene->addEventListener(platform::events::touch, [weak](platform::TouchEvent& e) {
            if (auto l = weak.lock(); l && state().touch) state().touch(*l, e);
            return true;
        });
        tapListener_ = scene->addEventListener(platform::events::tap, [weak](platform::TouchEvent& e) {
            if (auto l = weak.lock(); l && state().tap) state().tap(*l, e);
            return true;
        });
    }
}

void IsometricLevel::placeObjects() {
    objectGroup = std::make_shared<platform::Group>();
    objectNotifierGroup = std::make_shared<platform::Group>();
    objectMap = {};
    objects.sort();
    objects.reset();
    while (objects.hasNext()) {
        auto* object = dynamic_cast<SceneObject*>(objects.next().get());
        if (!object) continue;
        placeObjectInScene(*object);
        // Reads ownerId, which create has set by now, to leave a friend's objects without special
        // behaviour.
        CustomSceneObjects::initIfNecessary(*object, *this);
    }
    resortObjects(false);
}

void IsometricLevel::layDigTiles() {
    for (int x = 1; x <= w; ++x) {
        for (int y = 1; y <= h; ++y) {
            if (map.at(x, y) == static_cast<int>(LandType::Water)) continue;
            if (Islands::getObjectOnCell(objectMap, x, y)) continue;
            // Converts a cell to its first subcell: cell 3 covers subcells 5 and 6, so the tile
            // starts at 2 * 3 - 1 = 5.
            auto tile = DiggableTile::create(2 * x - 1, 2 * y - 1, UsableObjectInfo::Status::Unused,
                                             objectNotifierGroup);
            // The map is given a bare pointer; digTiles is what keeps the tile alive, so a tile
            // must not leave that list while the map still names it.
            objectMap.set(2 * x - 1, 2 * y - 1, tile.get());
            if (isCellUsed(x, y)) tile->initUsed();
            digTiles.push_back(std::move(tile));
        }
    }
}

void IsometricLevel::placeObjectInScene(SceneObject& object) {
    if (object.id == kBoatId) {
        boat = std::static_pointer_cast<SceneObject>(object.shared_from_this());
        object.group->alpha = 0.9;
    }
    objectGroup->insert(object.group);
    object.setSortedNotifierGroup(objectNotifierGroup);
    ObjectManipulationUtils::addObjectToPathfindingMap(*this, object);
    // Done last, when the object already has its layers. The island passes itself, because during
    // create the global `level` does not point to it yet. Reusable objects stay usable even on a
    // cell marked as used.
    if (isCellUsed(object.cellX, object.cellY) && !ObjectInfo::isReusable(object)) object.initUsed(this);
}

// The list is sorted at once, but the group goes on top of the object layer; resortObjects brings
// the drawing order into line.
void IsometricLevel::addObject(const std::shared_ptr<SceneObject>& object) {
    objects.addSorted(object);
    placeObjectInScene(*object);
}

void IsometricLevel::removeObject(SceneObject& object) {
    // The list holds the last reference: keep the object alive to the end of this call.
    auto keep = object.shared_from_this();
    objects.remove(&object);
    object.destroyGroup();
    ObjectManipulationUtils::removeObjectFromPathfindingMap(*this, object);
}

UsableObject* IsometricLevel::getObjectAt(int cx, int cy) const {
    return Islands::getObjectOnCell(objectMap, cx, cy);
}

// The start is the boat unless it has been changed since; without a character or a start nothing
// happens.
void IsometricLevel::placeCharacterAtStart() {
    if (!controlledCharacter || !start) return;
    controlledCharacter->placeAtClosestSpotTo(*this, static_cast<int>(start->x), static_cast<int>(start->y));
}

void IsometricLevel::setControlledCharacter(const std::shared_ptr<LevelCharacter>& actor) {
    controlledCharacter = actor;
    addCharacter(actor);
}

void IsometricLevel::addCharacter(const std::shared_ptr<LevelCharacter>& actor) {
    character = actor;
    if (actor && actor->group) objectGroup->insert(actor->group);
    characterOrder_ = 0;  // the group is on top now, wherever its order is
    // One listener serves the island for good, however often the character is changed.
    if (!depthUpdater_) {
        std::weak_ptr<IsometricLevel> weak = weak_from_this();
        depthUpdater_ = platform::addFrameListener([weak](double) {
            if (auto l = weak.lock()) l->onFrame();
        });
    }
}

void IsometricLevel::removeCharacter(LevelCharacter* owner) {
    character.reset();
    if (!owner || !owner->group) return;
    owner->group->removeSelf();
    // The owner gets a fresh, empty group, so it still has a valid one that no longer belongs to
    // this island.
    owner->group = std::make_shared<platform::Group>();
}

void IsometricLevel::onFrame() {
    if (!character) return;
    // Three frames out of four end here; the fourth resets the count and does the work.
    if (++frameCount_ < kDepthFrames) return;
    frameCount_ = 0;
    // The position must be refreshed first, or the order would be worked out from where the
    // character stood before.
    character->updatePositionFromAvatarMovement();
    const int order = objects.getOrderOfItem(*character);
    if (order == characterOrder_ || !character->group) return;
    // Parked first, so that the object layer's indices count only the members.
    parking().insert(character->group);
    objectGroup->insert(order, character->group);
    characterOrder_ = order;
}

// Builds a new layer from the sorted list and puts it in the old one's place. With
// includeCharacter false, the character's group is not carried over and leaves the scene with the
// old layer.
void IsometricLevel::resortObjects(bool includeCharacter) {
    objects.sort();
    objects.reset();
    auto layer = std::make_shared<platform::Group>();
    while (objects.hasNext()) {
        if (auto g = objects.next()->displayGroup()) layer->insert(g);
    }
    if (includeCharacter && controlledCharacter && controlledCharacter->group) {
        // Inserted after all the members, because its order is an index among them.
        layer->insert(objects.getOrderOfItem(*controlledCharacter), controlledCharacter->group);
    }
    const int at = objectGroup ? rootGroup->indexOf(objectGroup.get()) : 0;
    if (objectGroup) objectGroup->removeSelf();
    objectGroup = layer;
    // Keeps the layer between its neighbours in the root. During create the old layer is not in
    // the root yet, so this is skipped and create inserts the new one itself.
    if (at > 0) rootGroup->insert(at, objectGroup);
}

bool IsometricLevel::gridVisible() { return state().gridVisible; }

void IsometricLevel::updateGrid() {
    if (!grid) {
        grid = platform::display::newGroup(gridGroup.get());
        grid->isVisible = false;
    } else {
        // Runs from the last child to the first, as each removal would shift the indices of those
        // behind it.
        for (int i = grid->numChildren(); i >= 1; --i) grid->remove(i);
    }
    for (int x = 1; x <= w; ++x) {
        for (int y = 1; y <= h; ++y) {
            // The four subcells of a cell: cell (3, 2) gives (5, 3), (6, 3), (5, 4) and (6, 4).
            for (auto [ox, oy] : {std::pair{2 * x - 1, 2 * y - 1}, std::pair{2 * x, 2 * y - 1},
                                  std::pair{2 * x - 1, 2 * y}, std::pair{2 * x, 2 * y}}) {
                const int entry = pathfindingMap.at(ox, oy);
                if (entry == static_cast<int>(LandType::Water)) continue;
                // A subcell is half as wide as a cell, hence the halved half width. Land that
                // cannot be walked on is filled red; water gets no tile.
                IsometricTile tile = IsometricTile::newFillTile(ox + 1, oy + 1, cellHalfWidth / 2);
                if (!Islands::isLandWalkable(entry)) tile.setFillColor({255, 0, 0, 100});
                grid->insert(tile.group);
            }
        }
    }
}

void IsometricLevel::showGrid() {
    // Built only on the first showing; changes to the pathfinding map appear after another
    // updateGrid.
    if (!grid) updateGrid();
    grid->isVisible = true;
    state().gridVisible = true;
}

void IsometricLevel::hideGrid() {
    if (grid) grid->isVisible = false;
    state().gridVisible = false;
}

void IsometricLevel::toggleGrid() {
    if (state().gridVisible) {
        hideGrid();
    } else {
        showGrid();
    }
}

void IsometricLevel::spawnTreasure(const UsableObject& usedObject) {
    auto message = ObjectInfo::getTreasureFoundMessageGraphics();
    if (!message || !usedObject.group) return;
    hintGroup->insert(message);
    message->x = usedObject.group->x;
    message->y = usedObject.group->y;
}

// Clears the handles after use, so it can run twice, as it does when cleanup is followed by the
// destructor.
void IsometricLevel::stopListening() {
    if (depthUpdater_) platform::removeFrameListener(depthUpdater_);
    depthUpdater_ = 0;
    if (scene) {
        if (touchListener_) scene->removeEventListener(touchListener_);
        if (tapListener_) scene->removeEventListener(tapListener_);
    }
    touchListener_ = tapListener_ = 0;
}

void IsometricLevel::cleanup() {
    stopListening();
    if (rootGroup) rootGroup->removeSelf();
    left_ = true;
}

bool IsometricLevel::isCellUsed(int x, int y) const {
    if (x < 1 || y < 1 || x > w || y > w) return false;
    // The status is a w by w square stored row by row from index 0: at a width of 20, cell (3, 2)
    // is 3 + 20 * 1 - 1 = 22. Cells beyond a shorter list count as unused.
    const size_t index = static_cast<size_t>(x + w * (y - 1) - 1);
    return index < mapStatus.size() && mapStatus[index] == 1;
}

Json IsometricLevel::mapIdJson() const {
    if (auto id = MapId::parse(mapId)) return id->toJson();
    return mapId;
}

// Returns a reference, so the caller can assign a strategy; it then applies to every island, and
// an empty one makes the listener ignore touches.
IsometricLevel::TouchRoute& IsometricLevel::touchHandler() { return state().touch; }
IsometricLevel::TouchRoute& IsometricLevel::tapHandler() { return state().tap; }

}  // namespace tindora
