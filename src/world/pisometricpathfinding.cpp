/*
 * Turns grid paths into scene points and moves a display object along them. All tweens of a walk
 * are scheduled at once, each delayed by the total time of those before it, so no tween starts the
 * next. To stop a walk, the whole tween list of its PathMovement has to go to cancelTransitions().
 */
#include "world/pisometricpathfinding.h"

#include <cmath>

#include "foundation/tmessages.h"

namespace tindora::IsometricPathfinding {
namespace {
// Measured in scene units, because speed is in scene pixels; the choice of the first point below
// uses the isometric distance instead.
double sceneDistance(Isometry::Point a, Isometry::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

ScenePath getIsometricPath(const Path& path) {
    ScenePath points;
    points.reserve(path.pointCount());
    // Path counts its points from 1, and within this range getPoint() has a value to dereference.
    for (int i = 1; i <= path.pointCount(); ++i) {
        const Isometry::Cell c = *path.getPoint(i);
        points.push_back(Isometry::getIsometricPointFromObjectPoint(c.x, c.y));
    }
    return points;
}

std::optional<ScenePath> getIsometricPath(const std::optional<Path>& path) {
    if (!path) return std::nullopt;
    return getIsometricPath(*path);
}

std::optional<PathMovement> moveObjectAlongPath(const std::shared_ptr<platform::DisplayObject>& object,
                                                const ScenePath& points, double speed,
                                                std::function<void()> onStart,
                                                std::function<void()> onComplete) {
    if (!object || points.empty()) return std::nullopt;
    const size_t n = points.size();
    const Isometry::Point here{object->x, object->y};
    const Isometry::Point& first = points.front();
    const Isometry::Point& end = points.back();

    // An object already nearer the end than the first point (it was walking this
    // way when the new path was found) would turn back; it heads for the second.
    const double fromHere = Isometry::getIsometricDistance(here.x, here.y, end.x, end.y);
    const double fromFirst = Isometry::getIsometricDistance(first.x, first.y, end.x, end.y);
    // s counts from 1 and names the point to approach. A path of one point has no second to head
    // for, so it keeps s = 1.
    const size_t s = (n > 1 && fromHere < fromFirst) ? 2 : 1;

    PathMovement movement;
    movement.skipped = static_cast<int>(s) - 1;
    // The approach takes distance over speed: 100 pixels at 0.1 pixels per millisecond last 1000
    // ms, which is also the delay of the next tween.
    double t = sceneDistance(here, points[s - 1]) / speed;
    movement.tweens.push_back(
        platform::transition::to(object, {.time = t, .x = points[s - 1].x, .y = points[s - 1].y}));

    // The first segment has no length: it marks the arrival at point s for onStart.
    for (size_t i = s; i <= n; ++i) {
        // With three points and s = 1 the loop makes the tweens 1 to 1, 1 to 2 and 2 to 3; with s
        // = 2 it makes 2 to 2 and 2 to 3.
        const Isometry::Point& from = i == s ? points[s - 1] : points[i - 2];
        const Isometry::Point& to = points[i - 1];
        const double time = sceneDistance(from, to) / speed;
        // onStart is copied into every tween, since each segment has to call it.
        platform::TweenParams params{.time = time, .delay = t, .x = to.x, .y = to.y, .onStart = onStart};
        // For a path of one point the tween without length is also the last, so onComplete still
        // runs.
        if (i == n) params.onComplete = onComplete;
        movement.tweens.push_back(platform::transition::to(object, std::move(params)));
        t += time;
    }
    return movement;
}

void cancelTransitions(const std::vector<platform::TweenId>& tweens) {
    for (platform::TweenId id : tweens) platform::transition::cancel(id);
}

std::shared_ptr<platform::Group> createIsometricPathView(const ScenePath& points) {
    if (points.size() < 2) return nullptr;
    auto view = platform::display::newGroup();
    auto line = platform::display::newLine(points[0].x, points[0].y, points[1].x, points[1].y, view.get());
    for (size_t i = 2; i < points.size(); ++i) line->append(points[i].x, points[i].y);
    line->setColor(255, 0, 255);
    line->strokeWidth = 4;
    auto ring = platform::display::newCircle(points.back().x, points.back().y, 10, view.get());
    // The fill is fully transparent, so only the ring's stroke is seen.
    ring->setFillColor(0, 0, 0, 0);
    ring->setStrokeColor(0, 0, 255);
    ring->strokeWidth = 2;
    return view;
}

std::string toString(const ScenePath& points) {
    std::string text = "Isometric path: {";
    for (const auto& p : points) {
        text += " (" + Messages::formatNumber(p.x) + ", " + Messages::formatNumber(p.y) + ")";
    }
    return text + "}";
}

}  // namespace tindora::IsometricPathfinding
