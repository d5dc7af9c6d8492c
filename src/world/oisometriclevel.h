// An island in play: its terrain picture, the matrices of its cells and subcells,
// its scene objects in drawing order, a dig tile on every free land cell, the
// object map and pathfinding map all island code consults, the display groups in
// which everything is drawn, the routing of touches on the scene to the current
// touch strategy, and the depth of the walking character. The global `level`
// holds the current one.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/devent.h"
#include "foundation/dreplaceable.h"
#include "foundation/grid.h"
#include "foundation/json.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "world/islands.h"
#include "world/odiggabletile.h"
#include "world/osceneobject.h"
#include "world/sceneobjectlist.h"

namespace tindora {

class IsometricLevel;

// What the level needs of a character that walks on it (the player's avatar): its
// sort extents, its group, and the two things only the character knows.
class LevelCharacter : public SortExtents {
  public:
    virtual ~LevelCharacter() = default;
    std::shared_ptr<platform::Group> group;
    // Recomputes its subcell and sort extents from its group's scene position.
    virtual void updatePositionFromAvatarMovement() = 0;
    // Stands on the walkable subcell nearest (x, y).
    virtual void placeAtClosestSpotTo(IsometricLevel& level, int x, int y) = 0;
};

class IsometricLevel : public std::enable_shared_from_this<IsometricLevel> {
  public:
    static constexpr int kBoatId = 52;

    // Builds the island of a map id (a number as text, or "homeIsland" with the
    // friend's id for a friend's) and makes it the global `level`. Nothing while a
    // friend's island is being fetched (`arrival` hears it come), and nothing, with
    // one line on standard error, for a map that cannot make an island (no map
    // file, no boat): the global `level` then stays as it was.
    static std::shared_ptr<IsometricLevel> create(const std::string& mapId);  // no owner
    static std::shared_ptr<IsometricLevel> create(const std::string& mapId, const Json& ownerId,
                                                  std::function<void(const Json& island)> arrival = {});
    ~IsometricLevel();
    IsometricLevel(const IsometricLevel&) = delete;
    IsometricLevel& operator=(const IsometricLevel&) = delete;

    // Puts a scene object on the island: the boat's alpha, the top of the object
    // layer, the maps, and its used state from the tile-use status.
    void placeObjectInScene(SceneObject& object);
    // Adds it to the drawing list, then places it; callers re-sort afterwards.
    void addObject(const std::shared_ptr<SceneObject>& object);
    void removeObject(SceneObject& object);
    // The scene object or dig tile on a cell, or nothing.
    UsableObject* getObjectAt(int cx, int cy) const;

    void placeCharacterAtStart();
    void setControlledCharacter(const std::shared_ptr<LevelCharacter>& actor);
    // The character whose depth is kept every 4th frame.
    void addCharacter(const std::shared_ptr<LevelCharacter>& actor);
    // The owner's group leaves the object layer and is destroyed; it gets a new empty one.
    void removeCharacter(LevelCharacter* owner);

    // Re-sorts the objects and rebuilds the object layer in that order, with the
    // controlled character at its depth unless told not to.
    void resortObjects(bool includeCharacter = true);

    // The placement grid of the home-island editing.
    void showGrid();
    void hideGrid();
    void toggleGrid();
    void updateGrid();
    static bool gridVisible();

    // The treasure-found message over a used object.
    void spawnTreasure(const UsableObject& usedObject);
    // Stops the level's listeners and destroys its groups; the loot layer is left
    // to the loot registry.
    void cleanup();
    // True once cleanup ran: a use that settles later does so on a level left behind.
    bool hasBeenLeft() const { return left_; }

    // Where the terrain picture of a map of w cells across has its origin in the
    // scene (before half the picture's height is added to y).
    static platform::Point terrainOffset(const std::string& mapId, int w);

    // Whether the tile-use status marks cell (x, y) used.
    bool isCellUsed(int x, int y) const;
    // The map id as the events carry it: a number, or "homeIsland".
    Json mapIdJson() const;

    // Where the scene's touches and taps go (the touch strategies install it).
    using TouchRoute = Replaceable<void(IsometricLevel& level, platform::TouchEvent& event)>;
    static TouchRoute& touchHandler();
    static TouchRoute& tapHandler();

    std::string mapId;
    JsonValue ownerId;  // null on the player's own islands
    int archipelagoIndex = 0;
    int w = 0, h = 0;
    Grid<int> map;               // terrain[x][y]
    std::vector<int> mapStatus;  // entry x + w (y - 1) is 1 when cell (x, y) was used
    PathfindingMap pathfindingMap;
    ObjectMap<UsableObject> objectMap;
    SceneObjectList objects;
    std::vector<std::shared_ptr<DiggableTile>> digTiles;
    std::shared_ptr<SceneObject> boat;
    std::shared_ptr<SceneObject> start;
    std::shared_ptr<LevelCharacter> controlledCharacter;
    std::shared_ptr<LevelCharacter> character;

    std::shared_ptr<platform::Group> rootGroup;
    std::shared_ptr<platform::Group> terrain;
    std::shared_ptr<platform::Group> gridGroup;
    std::shared_ptr<platform::Group> grid;
    std::shared_ptr<platform::Group> objectNotifierGroup;
    std::shared_ptr<platform::Group> objectGroup;
    std::shared_ptr<platform::Group> hintGroup;
    std::shared_ptr<platform::Group> lootGroup;  // the game manager puts it into the scene

  private:
    IsometricLevel() = default;
    void placeTerrain();
    void placeObjects();
    void layDigTiles();
    void onFrame();
    void stopListening();

    platform::ListenerId touchListener_ = 0, tapListener_ = 0;
    platform::FrameListenerId depthUpdater_ = 0;
    int frameCount_ = 0;
    int characterOrder_ = 0;  // 0: none found yet
    bool left_ = false;
};

}  // namespace tindora
