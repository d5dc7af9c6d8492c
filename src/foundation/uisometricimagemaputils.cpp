/*
 * Finds the diagonal nearest each corner of a map that holds an island cell. The four getPointSet
 * functions only choose a start, a direction and a stop condition for walk, which gathers the
 * cells; getIsometricOffsetsForMap raises the level from 0 until a set is not empty.
 */
#include "foundation/uisometricimagemaputils.h"

#include <functional>

namespace tindora::IsometricImageMapUtils {
namespace {

int width(const Map& map) { return static_cast<int>(map.size()); }
// Taken from the first column; isIsland checks each column's own length, so a shorter one is not
// overrun.
int height(const Map& map) { return map.empty() ? 0 : static_cast<int>(map.front().size()); }

// Walks may start or pass outside the map, so both bounds are tested before the shift to indexes
// from 0.
bool isIsland(const Map& map, int x, int y) {
    if (x < 1 || x > width(map)) return false;
    const auto& column = map[static_cast<std::size_t>(x - 1)];
    if (y < 1 || y > static_cast<int>(column.size())) return false;
    return column[static_cast<std::size_t>(y - 1)] != 0;
}

// Walks from (x, y) by (dx, dy) while `inside` holds, collecting island cells. The
// walk is bounded by the map's size, whatever `inside` says.
PointSet walk(const Map& map, int x, int y, int dx, int dy, const std::function<bool(int, int)>& inside) {
    PointSet found;
    // Enough for every level up to width + height: the longest walk, from x = level + 1 down to 1,
    // takes width + height + 1 steps.
    const int steps = width(map) + height(map) + 2;
    for (int i = 0; i < steps && inside(x, y); ++i, x += dx, y += dy) {
        if (isIsland(map, x, y)) found.emplace_back(x, y);
    }
    return found;
}

}  // namespace

// Level 2 visits (3, 1), (2, 2) and (1, 3).
PointSet getPointSetForTopLevel(const Map& map, int level) {
    return walk(map, level + 1, 1, -1, 1, [](int x, int) { return x > 0; });
}

PointSet getPointSetForLeftLevel(const Map& map, int level) {
    return walk(map, level, height(map), -1, -1, [](int x, int) { return x > 0; });
}

PointSet getPointSetForRightLevel(const Map& map, int level) {
    return walk(map, width(map), level + 1, -1, -1, [](int, int y) { return y > 0; });
}

// On a 4 by 4 map level 1 visits (4, 3) and (3, 4), then stops at x = 2.
PointSet getPointSetForBottomLevel(const Map& map, int level) {
    const int w = width(map);
    return walk(map, w, height(map) - level, -1, 1, [w, level](int x, int) { return x >= w - level; });
}

// A 3 by 3 map with only its centre set gives top 2, bottom 2, left 3 and right 2.
std::optional<Offsets> getIsometricOffsetsForMap(const Map& map) {
    // Every cell lies on one of the first width + height diagonals of each corner.
    const int last = width(map) + height(map);
    auto first = [last, &map](PointSet (*diagonal)(const Map&, int)) -> std::optional<int> {
        for (int level = 0; level <= last; ++level) {
            if (!diagonal(map, level).empty()) return level;
        }
        return std::nullopt;
    };
    auto top = first(getPointSetForTopLevel), bottom = first(getPointSetForBottomLevel);
    auto left = first(getPointSetForLeftLevel), right = first(getPointSetForRightLevel);
    if (!top || !bottom || !left || !right) return std::nullopt;
    return Offsets{*top, *bottom, *left, *right};
}

}  // namespace tindora::IsometricImageMapUtils
