#include "world/aactor.h"

#include <cmath>
#include <vector>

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

Frame pulledIntoMap(const PathfindingMap& map, Frame f) {
    while (!columnExists(map, f.x1) && f.x1 < map.columns()) ++f.x1;
    while (!columnExists(map, f.x2) && f.x2 > 0) --f.x2;
    while (!map.contains(f.x1, f.y1) && f.y1 < map.rows()) ++f.y1;
    while (!map.contains(f.x1, f.y2) && f.y2 > 0) --f.y2;
    return f;
}

std::optional<Path> toObject(const PathfindingMap& map, Cell from, const UsableObject& object) {
    const int x = static_cast<int>(object.x), y = static_cast<int>(object.y);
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
        if (path && (!best || path->length() < best->length())) best = std::move(path);
    }
    return best;
}

std::optional<Path> toClosestWalkable(const PathfindingMap& map, Cell from, int x, int y) {
    if (auto path = Pathfinding::findPath(map, from, {x, y})) return path;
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
    for (int r = 1; r < 10; ++r) {
        const Frame f = pulledIntoMap(map, {x - r, y - r, x + r, y + r});
        std::vector<Cell> ring;
        auto consider = [&](int cx, int cy) {
            if (standable(map, cx, cy)) ring.push_back({cx, cy});
        };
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
}  // namespace tindora
