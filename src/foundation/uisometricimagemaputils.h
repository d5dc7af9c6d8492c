// Measures an island map from its four corners: how many diagonals at each corner
// hold no island cell. Island pictures are aligned with their maps by these counts.
//
// A map is a list of columns indexed first by x (1 to the width), then by y (1 to
// the height); 0 marks an empty cell, anything else a cell of the island. Cells
// outside the map count as empty.
#pragma once
#include <optional>
#include <utility>
#include <vector>

namespace tindora::IsometricImageMapUtils {

using Map = std::vector<std::vector<int>>;  // map[x - 1][y - 1]
using PointSet = std::vector<std::pair<int, int>>;

// The island cells met along one diagonal, as {x, y} from 1.
PointSet getPointSetForTopLevel(const Map& map, int level);     // from (level + 1, 1), down-left
PointSet getPointSetForLeftLevel(const Map& map, int level);    // from (level, height), up-left
PointSet getPointSetForRightLevel(const Map& map, int level);   // from (width, level + 1), up-left
PointSet getPointSetForBottomLevel(const Map& map, int level);  // from (width, height - level), down-left

struct Offsets {
    int top, bottom, left, right;
};
// For each corner the first diagonal, counted from 0, that holds an island cell. The
// left corner's own diagonal is number 1 (number 0 is always empty), so its offset
// is one more than its empty diagonals. Nothing for a map without island cells.
std::optional<Offsets> getIsometricOffsetsForMap(const Map& map);

}  // namespace tindora::IsometricImageMapUtils
