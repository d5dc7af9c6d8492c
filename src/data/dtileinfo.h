// Land types of the island cells, and the rule that picks from a cell's eight
// neighbours which picture of the tile sheet draws a land cell.
#pragma once
#include <optional>
#include <string>
#include <utility>

#include "foundation/grid.h"

namespace tindora {

enum class LandType : int { Water = 0, Ground = 1, Grass = 2 };

// One picture of the tile sheet "spritesheet_tiles".
struct TileDescription {
    std::string code;                           // e1011, g1111_0100
    std::string name;                           // the frame name: code + "_1"
    std::optional<std::pair<int, int>> origin;  // from "tileOrigins.json"; none when the code has no entry
    std::string filling;                        // the texture laid over it; empty for water
};

struct TileImageProperties {
    TileDescription tile;
    std::optional<TileDescription> padding;  // Grass cells: the same cell drawn as Ground beneath
};

namespace TileInfo {
// Reads "tileOrigins.json" once.
void load();
// The pictures of land cell (x, y) of a terrain matrix (the cell must not be water).
TileImageProperties getTileImageProperties(const Grid<int>& terrain, int x, int y);
// The code of the cell described as land type `as` (the rule without the pictures).
std::string tileCode(const Grid<int>& terrain, int x, int y, LandType as);
}  // namespace TileInfo

}  // namespace tindora
