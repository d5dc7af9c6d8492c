// A walkability map drawn as rows of text, one row per y and one character per x:
// '.' ground, '~' water, '#' a subcell under an object.
#pragma once
#include <string>
#include <vector>

#include "world/islands.h"

namespace tindora {

inline PathfindingMap drawnMap(const std::vector<std::string>& rows) {
    PathfindingMap map(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 1; y <= map.rows(); ++y) {
        for (int x = 1; x <= map.columns(); ++x) {
            const char c = rows[y - 1][x - 1];
            map.at(x, y) = c == '~'   ? static_cast<int>(LandType::Water)
                           : c == '#' ? PathfindingMapCell::Unwalkable
                                      : static_cast<int>(LandType::Ground);
        }
    }
    return map;
}

}  // namespace tindora
