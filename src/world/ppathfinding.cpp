#include "world/ppathfinding.h"

#include <algorithm>
#include <cmath>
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

// The open set: the node of least FCost comes out first and, of equal ones, the
// one put in first. Nodes enter the search's node list in the order they are
// opened, so a node's index is its place in that order.
class OpenSet {
  public:
    explicit OpenSet(const std::vector<PathNode>& nodes) : nodes_(nodes) {}
    bool empty() const { return heap_.empty(); }
    void add(int node) {
        heap_.push_back(node);
        std::push_heap(heap_.begin(), heap_.end(), later());
    }
    int takeFirst() {
        std::pop_heap(heap_.begin(), heap_.end(), later());
        const int node = heap_.back();
        heap_.pop_back();
        return node;
    }

  private:
    // The heap's order: true when node a comes out after node b.
    struct Later {
        const std::vector<PathNode>* nodes;
        bool operator()(int a, int b) const {
            const double fa = (*nodes)[a].FCost, fb = (*nodes)[b].FCost;
            return fa != fb ? fa > fb : a > b;
        }
    };
    Later later() const { return Later{&nodes_}; }
    const std::vector<PathNode>& nodes_;
    std::vector<int> heap_;
};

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
    if (!map.contains(walker.x, walker.y) || !map.contains(target.x, target.y)) return std::nullopt;
    if (!walkableEntry(map.at(walker.x, walker.y)) || !walkableEntry(map.at(target.x, target.y))) {
        return std::nullopt;
    }

    // Which node, if any, each subcell has: every subcell is opened at most once
    // and never given another parent.
    const int rows = map.rows();
    std::vector<int> nodeAt(static_cast<size_t>(map.columns()) * rows, -1);
    auto slot = [&](int x, int y) -> int& { return nodeAt[static_cast<size_t>(x - 1) * rows + (y - 1)]; };

    std::vector<PathNode> nodes;
    nodes.reserve(64);
    OpenSet open(nodes);
    nodes.push_back(PathNode{.x = target.x, .y = target.y});
    slot(target.x, target.y) = 0;
    open.add(0);

    int last = -1;
    while (!open.empty()) {
        last = open.takeFirst();
        nodes[last].closed = true;
        if (nodes[last].isCurrentEndNode()) break;
        const int cx = nodes[last].x, cy = nodes[last].y;
        for (const auto& step : kSteps) {
            const int nx = cx + step.x, ny = cy + step.y;
            if (!map.contains(nx, ny) || !walkableEntry(map.at(nx, ny))) continue;
            int& at = slot(nx, ny);
            if (at >= 0) continue;  // closed, or open already: the open node keeps its parent
            PathNode node{.x = nx, .y = ny, .parent = last};
            node.calculateCosts(nodes[last]);
            at = static_cast<int>(nodes.size());
            nodes.push_back(node);
            open.add(at);
        }
    }
    if (last < 0 || !nodes[last].isCurrentEndNode()) return std::nullopt;

    Path path;
    for (int n = last; n >= 0; n = nodes[n].parent) path.addPoint(nodes[n].x, nodes[n].y);
    return path;
}

}  // namespace Pathfinding
}  // namespace tindora
