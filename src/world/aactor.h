// A character on an island: the player's avatar or a visited friend's. It stands
// on a subcell, walks along the paths of the path search, goes next to an object to
// hand it to its avatar controller, and can put itself down on the nearest
// walkable subcell.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "platform/tween.h"
#include "world/avatar/awearablesstate.h"
#include "world/islands.h"
#include "world/oisometriclevel.h"
#include "world/osceneobject.h"
#include "world/pisometricpathfinding.h"
#include "world/ppath.h"

namespace tindora {

// The searches behind the character's walks, on an island's walkability map.
namespace ActorPaths {
using Isometry::Cell;

// The frame round a rectangle of subcells, moved in to the map where it sticks out.
struct Frame {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
Frame pulledIntoMap(const PathfindingMap& map, Frame frame);

// The path with the fewest points from `from` to a walkable subcell beside the
// object's footprint; of equally short ones, the first in the order top side, left
// side, right side, bottom side. Nothing when none can be reached.
std::optional<Path> toObject(const PathfindingMap& map, Cell from, const UsableObject& object);

// A path to (x, y), or else to the first subcell of the 3 x 3 block round it (by
// column, then row) that can be reached; the first in that order, not the nearest.
std::optional<Path> toClosestWalkable(const PathfindingMap& map, Cell from, int x, int y);

// (x, y) when it is walkable, else the walkable subcell nearest to it on the first
// of nine growing rings round it that has one (the first of equally near ones in
// the ring's order); nothing when all nine rings are blocked.
std::optional<Cell> closestSpotTo(const PathfindingMap& map, int x, int y);

}  // namespace ActorPaths

class JSONAvatarController;

class Actor : public LevelCharacter, public std::enable_shared_from_this<Actor> {
  public:
    // A new character in the given gender and clothes, by default the player's.
    // The player's (useParamNotifications) follows the player's gender changes.
    static std::shared_ptr<Actor> create(bool useParamNotifications, const std::string& gender = {},
                                         std::optional<WearablesState> clothes = std::nullopt);
    ~Actor() override;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // Stands on a subcell: the group moves to its scene point.
    void setObjectPosition(int x, int y);
    // Takes the subcell under the group's scene point; the group does not move.
    void updatePositionFromAvatarMovement() override;

    // Walks to the subcell or, when it cannot be reached, to the first reachable
    // subcell of the 3 x 3 block round it; nothing happens when none can be.
    void moveToClosestWalkableSubcell(IsometricLevel& level, int x, int y);
    // Walks to the subcell if a path leads there.
    void moveToSubcell(IsometricLevel& level, int x, int y);
    // Walks a path, standing at its end; nothing for no path.
    void followPath(const std::optional<Path>& path);
    // Walks next to the object and hands it to the controller: true when a path was
    // found; false, with the "error" event "areaUnreachable", when none was; nothing
    // at all while the character is busy.
    std::optional<bool> useObject(IsometricLevel& level, UsableObject& object);
    // Stands on the subcell or the nearest walkable one within nine rings round it;
    // stays on the subcell itself, with a line on standard error, when there is none.
    void placeAtClosestSpotTo(IsometricLevel& level, int x, int y) override;
    // Stands still where it is; a walk under way ends.
    void stop();

    void setClothes(const WearablesState& wearables);
    // Rebuilds the avatar for a gender (the player's by default) in the given
    // clothes (the player's by default), on the same subcell, standing. The same
    // gender as now changes nothing.
    void setGender(const std::string& gender = {}, std::optional<WearablesState> clothes = std::nullopt);
    // Multiplies the group's scales.
    void scale(double factor);
    // Shows a path as a line in the scene, replacing the one shown before.
    void showPath(const std::optional<Path>& path);
    // A text box at the avatar.
    void setMessage(const std::string& text);

    bool useParamNotifications = false;
    std::string gender;
    std::unique_ptr<JSONAvatarController> avatarController;
    int objectX = 0, objectY = 0;
    bool positioned = false;  // objectX and objectY have been set
    bool busy = false;        // a use is under way

    // The walk under way.
    ScenePath curTraversedIsometricPath;
    int curPathPoint = 0;  // where the current leg starts, counted from 1
    std::vector<platform::TweenId> previousTransitions;
    std::function<void()> transitionStartFunction;  // turns the avatar at each leg
    std::function<void()> movementStopper;          // stands it at the end of a walk
    std::shared_ptr<platform::Group> pathView;

  private:
    explicit Actor(bool useParamNotifications);
    void walk(const Path& path, std::function<void()> onComplete);
    void makeWalkCallbacks();
    Subscription onGender_;
};

// The path useObject walks: to the walkable subcell beside the object that the
// fewest points lead to from where the actor last stood; nothing when none can be
// reached.
std::optional<Path> tryToFindPathToObject(const Actor& actor, const IsometricLevel& level,
                                          const UsableObject& object);
// The level's character as an actor, if it is one.
Actor* controlledActor(IsometricLevel& level);

}  // namespace tindora
