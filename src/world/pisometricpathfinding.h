// Paths on the screen: a path of subcells turned into scene points, a display
// object moved along them with one tween per segment, and a debug view of them.
// Nothing here knows what walks; anything with x and y can be moved.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/tween.h"
#include "world/isometry.h"
#include "world/ppath.h"

namespace tindora {

// The scene points of a path's subcells, in the path's order.
using ScenePath = std::vector<Isometry::Point>;

namespace IsometricPathfinding {

ScenePath getIsometricPath(const Path& path);
// Nothing for nothing.
std::optional<ScenePath> getIsometricPath(const std::optional<Path>& path);

struct PathMovement {
    std::vector<platform::TweenId> tweens;  // the approach first, then one per point
    int skipped = 0;                        // points passed over at the start: 0 or 1
};

// Moves the object to the path's first point (or straight to its second point when
// the object is already nearer the end than the first point is), then along every
// segment at `speed` scene pixels per millisecond (above 0). `onStart` runs as each
// segment begins, the first time when the object reaches its first point;
// `onComplete` when it reaches the last point. Nothing for an empty path.
std::optional<PathMovement> moveObjectAlongPath(const std::shared_ptr<platform::DisplayObject>& object,
                                                const ScenePath& points, double speed,
                                                std::function<void()> onStart = {},
                                                std::function<void()> onComplete = {});

void cancelTransitions(const std::vector<platform::TweenId>& tweens);

// A magenta line through the points and a blue ring round the last one, in a new
// group on the stage for the caller to put into the scene; nothing for fewer than
// two points.
std::shared_ptr<platform::Group> createIsometricPathView(const ScenePath& points);

// "Isometric path: { (x, y) (x, y)}".
std::string toString(const ScenePath& points);

}  // namespace IsometricPathfinding
}  // namespace tindora
