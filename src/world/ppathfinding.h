// The path search of the islands: a path of subcells between two subcells of a
// level's walkability map, stepping only along x or y.
//
// The search runs from the target back toward the walker and always takes next
// the open subcell nearest the walker (every step costs the same, so this is a
// greedy best-first search): its paths hug the straight line to the walker and
// are not always the shortest ones. Of equally near open subcells, the one that
// was opened first is taken. The paths the avatar walks are exactly these.
#pragma once
#include <optional>

#include "world/islands.h"
#include "world/ppath.h"

namespace tindora {

// One search node: a subcell, the node it was reached from, and its costs.
struct PathNode {
    int x = 0;
    int y = 0;
    int parent = -1;   // index of the parent in the search's node list; -1 for the start node
    double Gcost = 0;  // the distance from the parent: 1 for every reached node
    double HCost = 0;  // the distance to the end point
    double FCost = 0;  // Gcost + HCost
    bool closed = false;

    // The costs of a node that has a parent, against the current end point.
    void calculateCosts(const PathNode& parentNode);
    bool equals(const PathNode& other) const { return x == other.x && y == other.y; }

    static double distance(int x1, int y1, int x2, int y2);
    static double distanceHeuristic(int x1, int y1, int x2, int y2) { return distance(x1, y1, x2, y2); }

    // The end point every search sets first and compares its nodes with; one for
    // all searches (the game runs one search at a time).
    static void initEndPoint(int x, int y);
    static Isometry::Cell endPoint();
    bool isCurrentEndNode() const;
};

namespace Pathfinding {
// A path from the walker's subcell to the target subcell over walkable entries of
// the map, or nothing: when either subcell lies outside the map or is not
// walkable, or when the target is walled off from the walker.
std::optional<Path> findPath(const PathfindingMap& map, Isometry::Cell walker, Isometry::Cell target);
}  // namespace Pathfinding

}  // namespace tindora
