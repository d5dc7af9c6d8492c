#include "world/ppathfinding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/dmodules.h"

namespace tindora {
namespace {

struct EndPointState {
    Isometry::Cell endPoint{};
};

bool walkableEntry(int entry) {
    return entry != PathfindingMapCell::Unwalkable && entry != static_cast<int>(LandType::Water);
}

// The steps to a node's neighbours, in the order they are tried. (0, 0) comes back
// to the node itself, which is closed by then, so it never adds anything.
constexpr Isometry::Cell kSteps[] = {{-1, 0}, {0, -1}, {0, 0}, {0, 1}, {1, 0}};

// A subcell's parent in the search: another subcell, or one of these.
constexpr int kUnopened = -2;
constexpr int kNoParent = -1;  // the search's start, the target

}  // namespace

double PathNode::distance(int x1, int y1, int x2, int y2) {
    return std::sqrt(static_cast<double>((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));
}

void PathNode::calculateCosts(const PathNode& parentNode) {
    Gcost = distance(x, y, parentNode.x, parentNode.y);
    const Isometry::Cell end = endPoint();
    HCost = distanceHeuristic(x, y, end.x, end.y);
    FCost = Gcost + HCost;
}

void PathNode::initEndPoint(int x, int y) { Modules::state<EndPointState>().endPoint = {x, y}; }

Isometry::Cell PathNode::endPoint() { return Modules::state<EndPointState>().endPoint; }

bool PathNode::isCurrentEndNode() const {
    const Isometry::Cell end = endPoint();
    return x == end.x && y == end.y;
}

namespace Pathfinding {

std::optional<Path> findPath(const PathfindingMap& map, Isometry::Cell walker, Isometry::Cell target) {
    PathNode::initEndPoint(walker.x, walker.y);
    const int* walkerEntry = map.find(walker.x, walker.y);
    const int* targetEntry = map.find(target.x, target.y);
    if (!walkerEntry || !targetEntry || !walkableEntry(*walkerEntry) || !walkableEntry(*targetEntry)) {
        return std::nullopt;
    }

    // Every step costs 1, so a node's FCost is 1 + its distance to the walker, and
    // the order of the open set is that of the squared distance: a whole number.
    // An open entry is that square above the node's opening number, so that one
    // integer comparison takes the nearest and, of equals, the one opened first.
    // Each subcell is opened at most once and never given another parent.
    const int rows = map.rows();
    const auto subcell = [rows](int x, int y) {
        return static_cast<std::uint32_t>((x - 1) * rows + (y - 1));
    };
    const size_t subcells = static_cast<size_t>(map.columns()) * rows;
    std::vector<int> parentOf(subcells, kUnopened);
    std::vector<std::uint32_t> opened;  // the subcell of each opening number
    opened.reserve(subcells);
    std::vector<std::uint64_t> open;
    open.reserve(subcells);
    const auto key = [&](int x, int y, std::uint32_t number) {
        const auto dx = static_cast<std::int64_t>(x - walker.x), dy = static_cast<std::int64_t>(y - walker.y);
        return (static_cast<std::uint64_t>(dx * dx + dy * dy) << 32) | number;
    };

    parentOf[subcell(target.x, target.y)] = kNoParent;
    opened.push_back(subcell(target.x, target.y));
    open.push_back(key(target.x, target.y, 0));
    const std::uint32_t end = subcell(walker.x, walker.y);
    bool reached = false;
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<>());
        const std::uint32_t current = opened[static_cast<std::uint32_t>(open.back())];
        open.pop_back();
        if (current == end) {
            reached = true;
            break;
        }
        const int cx = static_cast<int>(current) / rows + 1, cy = static_cast<int>(current) % rows + 1;
        for (const auto& step : kSteps) {
            const int nx = cx + step.x, ny = cy + step.y;
            const int* entry = map.find(nx, ny);
            if (!entry || !walkableEntry(*entry)) continue;
            int& parent = parentOf[subcell(nx, ny)];
            if (parent != kUnopened) continue;  // closed, or open already: the open node keeps its parent
            parent = static_cast<int>(current);
            open.push_back(key(nx, ny, static_cast<std::uint32_t>(opened.size())));
            opened.push_back(subcell(nx, ny));
            std::push_heap(open.begin(), open.end(), std::greater<>());
        }
    }
    if (!reached) return std::nullopt;

    Path path;
    for (int n = static_cast<int>(end); n != kNoParent; n = parentOf[static_cast<size_t>(n)]) {
        path.addPoint(n / rows + 1, n % rows + 1);
    }
    return path;
}

}  // namespace Pathfinding
}  // namespace tindora
