/*
 * Moves a character about an island: searches on the walkability map pick a path of subcells, the
 * path becomes scene points, and transitions carry the avatar's group along them. The recorded
 * subcell (objectX, objectY) and the group's scene point are separate state. A walk moves the
 * group alone, so the moveTo methods read the subcell back before they search. Walks start in
 * walk(), which ends the previous one first, and the callbacks from makeWalkCallbacks() turn the
 * avatar between legs. Controller, group and callbacks belong together and are replaced together
 * in setGender().
 */
#include "world/aactor.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "data/dupgradesinfo.h"
#include "data/duser.h"
#include "data/errors.h"
#include "foundation/global.h"
#include "toolkit/utextwrapper.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/events.h"
#include "world/ppathfinding.h"

namespace tindora {
namespace ActorPaths {
namespace {
// An entry that exists and may be entered.
bool standable(const PathfindingMap& map, int x, int y) {
    return map.contains(x, y) && Islands::isLandWalkable(map, x, y);
}
bool columnExists(const PathfindingMap& map, int x) { return x >= 1 && x <= map.columns(); }
}  // namespace

// Columns are settled before rows because both row loops test at column f.x1. On a map of 40
// columns, x1 = 0 becomes 1 and x2 = 41 becomes 40. A frame wholly left of the map ends with x2 at
// 0 or below, which is why callers test that column again.
Frame pulledIntoMap(const PathfindingMap& map, Frame f) {
    while (!columnExists(map, f.x1) && f.x1 < map.columns()) ++f.x1;
    while (!columnExists(map, f.x2) && f.x2 > 0) --f.x2;
    while (!map.contains(f.x1, f.y1) && f.y1 < map.rows()) ++f.y1;
    while (!map.contains(f.x1, f.y2) && f.y2 > 0) --f.y2;
    return f;
}

std::optional<Path> toObject(const PathfindingMap& map, Cell from, const UsableObject& object) {
    const int x = static_cast<int>(object.x), y = static_cast<int>(object.y);
    // One subcell wider than the footprint on each side: an object at (5, 5) with width 2 and
    // height 1 gives the frame (4, 4)-(7, 6). Its sides without corners are (5, 4), (6, 4), then
    // (4, 5), then (7, 5), then (5, 6), (6, 6).
    const Frame f = pulledIntoMap(map, {x - 1, y - 1, x + object.width, y + object.height});

    // The frame's sides without its corners: beside the footprint, inside the map.
    std::vector<Cell> candidates;
    auto consider = [&](int cx, int cy) {
        if (standable(map, cx, cy)) candidates.push_back({cx, cy});
    };
    for (int i = f.x1 + 1; i <= f.x2 - 1; ++i) consider(i, f.y1);
    for (int j = f.y1 + 1; j <= f.y2 - 1; ++j) consider(f.x1, j);
    if (columnExists(map, f.x2)) {
        for (int j = f.y1 + 1; j <= f.y2 - 1; ++j) consider(f.x2, j);
    }
    for (int i = f.x1 + 1; i <= f.x2 - 1; ++i) consider(i, f.y2);

    std::optional<Path> best;
    for (const Cell& c : candidates) {
        auto path = Pathfinding::findPath(map, from, c);
        // The strict comparison keeps the earlier candidate on a tie, so the order of the four
        // loops above decides between equally short paths.
        if (path && (!best || path->length() < best->length())) best = std::move(path);
    }
    return best;
}

std::optional<Path> toClosestWalkable(const PathfindingMap& map, Cell from, int x, int y) {
    if (auto path = Pathfinding::findPath(map, from, {x, y})) return path;
    // The block is cut at the map's edge: with x = 1 on 40 columns it covers columns 1 to 2, with
    // x = 40 columns 39 to 40.
    const int xLow = x < 2 ? x : x - 1, xHigh = x > map.columns() - 1 ? x : x + 1;
    const int yLow = y < 2 ? y : y - 1, yHigh = y > map.rows() - 1 ? y : y + 1;
    for (int i = xLow; i <= xHigh; ++i) {
        for (int j = yLow; j <= yHigh; ++j) {
            if (i == x && j == y) continue;  // searched above
            if (auto path = Pathfinding::findPath(map, from, {i, j})) return path;
        }
    }
    return std::nullopt;
}

std::optional<Cell> closestSpotTo(const PathfindingMap& map, int x, int y) {
    if (standable(map, x, y)) return Cell{x, y};
    // The search stops at the first ring with a walkable subcell, so the result can be slightly
    // farther than one on the next ring: a corner of ring 3 is about 4.24 away, the middle of a
    // side of ring 4 exactly 4. Whether a path leads to the spot is not looked at.
    for (int r = 1; r < 10; ++r) {
        const Frame f = pulledIntoMap(map, {x - r, y - r, x + r, y + r});
        std::vector<Cell> ring;
        auto consider = [&](int cx, int cy) {
            if (standable(map, cx, cy)) ring.push_back({cx, cy});
        };
        // Here the corners count: the top row takes both upper ones and the two columns run down
        // to the lower ones, so the bottom row leaves its ends out.
        for (int i = f.x1; i <= f.x2; ++i) consider(i, f.y1);
        for (int j = f.y1 + 1; j <= f.y2; ++j) consider(f.x1, j);
        if (columnExists(map, f.x2)) {
            for (int j = f.y1 + 1; j <= f.y2; ++j) consider(f.x2, j);
        }
        for (int i = f.x1 + 1; i <= f.x2 - 1; ++i) consider(i, f.y2);
        if (ring.empty()) continue;
        const Cell* nearest = &ring.front();
        double nearestDistance = std::hypot(nearest->x - x, nearest->y - y);
        for (const Cell& c : ring) {
            const double d = std::hypot(c.x - x, c.y - y);
            if (d < nearestDistance) nearest = &c, nearestDistance = d;
        }
        return *nearest;
    }
    return std::nullopt;
}

}  // namespace ActorPaths

namespace {
// Gives -1, 0 or 1.
int sign(double v) { return (v > 0) - (v < 0); }
std::shared_ptr<IsometricLevel> currentLevel() { return level; }
}  // namespace

std::shared_ptr<Actor> Actor::create(bool useParamNotifications, const std::string& gender,
                                     std::optional<WearablesState> clothes) {
    // The gender is set after construction because setGender() may call shared_from_this(), which
    // needs a shared owner to exist already.
    std::shared_ptr<Actor> actor(new Actor(useParamNotifications));
    actor->setGender(gender, std::move(clothes));
    if (useParamNotifications) {
        // The actor owns this subscription, so a strong pointer in the handler would form a cycle
        // and keep the actor alive for good.
        std::weak_ptr<Actor> weak = actor;
        actor->onGender_ = EventBus::subscribe(events::gender, [weak](Event& e) {
            if (auto a = weak.lock()) a->setGender(e.str("value"));
        });
    }
    return actor;
}

Actor::Actor(bool useParamNotifications_) : useParamNotifications(useParamNotifications_) {}

Actor::~Actor() {
    onGender_.reset();
    // The walk callbacks hold a bare `this`, so the transitions that may call them have to end
    // before the actor does.
    IsometricPathfinding::cancelTransitions(previousTransitions);
    if (pathView) pathView->removeSelf();
}

// Works without a group too: the subcell is recorded, and setGender() uses it to place the group
// it builds. A walk under way is not ended here.
void Actor::setObjectPosition(int x, int y) {
    objectX = x, objectY = y;
    positioned = true;
    if (group) {
        const Isometry::Point p = Isometry::getIsometricPointFromObjectPoint(x, y);
        group->x = p.x, group->y = p.y;
    }
    startingRow = endingRow = x;
    startingColumn = endingColumn = y;
}

// The inverse of setObjectPosition(), needed because a walk changes the group's point but not
// objectX and objectY. Without it a new search would start from where the last walk began.
void Actor::updatePositionFromAvatarMovement() {
    if (!group) return;
    const Isometry::Cell c =
        Isometry::getObjectCoordinatesFromIsometricPoint(group->x, group->y, cellHalfWidth);
    objectX = c.x, objectY = c.y;
    positioned = true;
    startingRow = endingRow = c.x;
    startingColumn = endingColumn = c.y;
}

void Actor::walk(const Path& path, std::function<void()> onComplete) {
    // Ends the earlier walk first, so that two sets of transitions never pull the same group.
    stop();
    // Stored before the transitions are made, since the leg callback reads its points from this
    // member.
    curTraversedIsometricPath = IsometricPathfinding::getIsometricPath(path);
    const ScenePath& points = curTraversedIsometricPath;
    if (points.size() >= 2) {
        avatarController->setWalkAnimation(points[1].x - points[0].x, points[1].y - points[0].y);
    }
    auto movement = IsometricPathfinding::moveObjectAlongPath(group, points, UpgradesInfo::getMovementSpeed(),
                                                              transitionStartFunction, std::move(onComplete));
    if (!movement) return;
    previousTransitions = std::move(movement->tweens);
    // The callback counts on from here, so legs match the points even when the movement passed
    // over some at the start.
    curPathPoint = movement->skipped;
}

void Actor::makeWalkCallbacks() {
    // The signs of the last leg that turned the avatar; a new controller has none.
    auto kept = std::make_shared<std::pair<int, int>>(0, 0);
    // With curPathPoint at 0, the first call only raises it to 1. The second turns the avatar for
    // the leg from points[0] to points[1], the third for points[1] to points[2]. Copies of the
    // function share `kept` through its pointer, so they agree on the last direction.
    transitionStartFunction = [this, kept] {
        if (curPathPoint < 1) {
            ++curPathPoint;  // the arrival at the first point: no leg yet
            return;
        }
        const size_t from = static_cast<size_t>(curPathPoint);
        ++curPathPoint;
        if (from >= curTraversedIsometricPath.size()) return;
        const Isometry::Point& a = curTraversedIsometricPath[from - 1];
        const Isometry::Point& b = curTraversedIsometricPath[from];
        const std::pair<int, int> signs{sign(b.x - a.x), sign(b.y - a.y)};
        // Legs that keep the same signs leave the running animation alone, and a leg of no length
        // has no direction to turn to.
        if (signs == *kept || (signs.first == 0 && signs.second == 0)) return;
        *kept = signs;
        avatarController->setWalkAnimation(signs.first, signs.second);
    };
    movementStopper = [this] { avatarController->setStandAnimation(); };
}

// Without a path a walk already under way goes on, because stop() is called inside walk().
void Actor::followPath(const std::optional<Path>& path) {
    if (path) walk(*path, movementStopper);
}

void Actor::moveToSubcell(IsometricLevel& level, int x, int y) {
    updatePositionFromAvatarMovement();
    followPath(Pathfinding::findPath(level.pathfindingMap, {objectX, objectY}, {x, y}));
}

void Actor::moveToClosestWalkableSubcell(IsometricLevel& level, int x, int y) {
    updatePositionFromAvatarMovement();
    followPath(ActorPaths::toClosestWalkable(level.pathfindingMap, {objectX, objectY}, x, y));
}

std::optional<bool> Actor::useObject(IsometricLevel& level, UsableObject& object) {
    if (busy) return std::nullopt;
    // Searched before anything changes: when it fails, the current walk continues and just the
    // event is fired.
    const auto path = tryToFindPathToObject(*this, level, object);
    if (!path) {
        EventBus::fireEvent(Event(events::error).set("errorType", errors::areaUnreachable));
        return false;
    }
    // The level or the object may be gone by the time the walk ends (an island
    // switch stops the walk; this guards against anything else). An object that no
    // shared owner holds lives as long as its level.
    std::weak_ptr<IsometricLevel> weakLevel = level.weak_from_this();
    std::weak_ptr<UsableObject> owner = object.weak_from_this();
    // Noted now because an expired pointer at the end of the walk could not tell an object that
    // was destroyed from one that never had a shared owner.
    const bool owned = !owner.expired();
    UsableObject* target = &object;
    // Takes the place of movementStopper: on arrival the controller gets the object instead of the
    // standing animation. `held` keeps an owned object alive during the call.
    walk(*path, [this, weakLevel, owner, owned, target] {
        auto l = weakLevel.lock();
        if (!l || l->hasBeenLeft()) return;
        auto held = owner.lock();
        if (owned && !held) return;
        avatarController->useObject(*l, *this, *target);
    });
    return true;
}

void Actor::placeAtClosestSpotTo(IsometricLevel& level, int x, int y) {
    if (auto spot = ActorPaths::closestSpotTo(level.pathfindingMap, x, y)) {
        setObjectPosition(spot->x, spot->y);
        return;
    }
    std::cerr << "No walkable subcell within nine rings of (" << x << ", " << y
              << "): the character stays there" << std::endl;
    setObjectPosition(x, y);
}

// Leaves objectX and objectY as they were; updatePositionFromAvatarMovement() brings them up to
// where the group halted.
void Actor::stop() {
    if (avatarController) avatarController->stop();
    IsometricPathfinding::cancelTransitions(previousTransitions);
    previousTransitions.clear();
}

void Actor::setClothes(const WearablesState& wearables) {
    if (avatarController) avatarController->setClothes(wearables);
}

void Actor::setGender(const std::string& newGender, std::optional<WearablesState> clothes) {
    // The same gender returns before the clothes are looked at, so new clothes for an unchanged
    // avatar go through setClothes(). An empty name is not compared and always rebuilds.
    if (!newGender.empty() && newGender == gender && avatarController) return;
    gender = newGender.empty() ? User::getGender() : newGender;
    const WearablesState wearables = clothes ? std::move(*clothes) : User::getClothes();
    auto here = currentLevel();
    if (avatarController) {
        // The transitions move the old group, so they end before its controller is removed.
        IsometricPathfinding::cancelTransitions(previousTransitions);
        previousTransitions.clear();
        // A use under way completes before the old avatar goes.
        avatarController->remove();
        avatarController.reset();
    }
    avatarController = std::make_unique<JSONAvatarController>(gender, useParamNotifications);
    avatarController->setClothes(wearables);
    group = avatarController->group;
    // Made anew so that the remembered direction starts at (0, 0) and the first leg turns the new
    // avatar.
    makeWalkCallbacks();
    if (here) here->addCharacter(shared_from_this());
    // The new group knows nothing of the old one's place; a character not yet positioned is left
    // where its controller built it.
    if (positioned) setObjectPosition(objectX, objectY);
    stop();
}

// Calls add up: 0.5 twice leaves a quarter of the size.
void Actor::scale(double factor) {
    if (!group) return;
    group->xScale *= factor;
    group->yScale *= factor;
}

// The old line goes first, so passing no path simply clears it.
void Actor::showPath(const std::optional<Path>& path) {
    if (pathView) pathView->removeSelf();
    pathView.reset();
    if (!path) return;
    pathView = IsometricPathfinding::createIsometricPathView(IsometricPathfinding::getIsometricPath(*path));
    if (pathView && scene) scene->insert(pathView);
}

void Actor::setMessage(const std::string& text) {
    if (!group) return;
    // A child of the avatar's group, so the text moves along with it.
    auto box = platform::display::newGroup(group.get());
    auto back = platform::display::newRect(0, 0, 100, 50, box.get());
    back->setFillColor(255, 0, 0, 50);
    auto lines = wrappedText(text, {.charsPerLine = 30, .size = 14, .font = Font, .colour = {0, 0, 0}});
    // Every line starts at the box's left edge.
    for (const auto& line : lines->children()) {
        line->setReferencePoint(platform::ReferencePoint::CenterLeft);
        line->x = 0;
    }
    box->insert(lines);
}

// Starts from the recorded subcell, not from the group's current scene point.
std::optional<Path> tryToFindPathToObject(const Actor& actor, const IsometricLevel& level,
                                          const UsableObject& object) {
    return ActorPaths::toObject(level.pathfindingMap, {actor.objectX, actor.objectY}, object);
}

// Null when the level has no character or one of another type. The pointer does not own the actor,
// so it must not outlive the level's hold on it.
Actor* controlledActor(IsometricLevel& level) {
    return dynamic_cast<Actor*>(level.controlledCharacter.get());
}

}  // namespace tindora
