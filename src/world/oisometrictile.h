// The diamond overlays drawn on an island: the placement grid's subcell fills, the
// grey tint of a used cell, the selection diamond under a selected object and the
// outline of a cell. Every tile is built from a cell point (dx, dy) and a half
// width s: its diamond is 4s wide and 2s high, so with s = cellHalfWidth it covers
// cell (dx, dy), and with s = cellHalfWidth / 2 at (ox + 1, oy + 1) subcell (ox, oy).
#pragma once
#include <memory>

#include "foundation/grid.h"
#include "platform/display.h"

namespace tindora {

struct IsometricTile {
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> fillGroup;  // fill tiles: holds `fill`
    std::shared_ptr<platform::Polygon> fill;     // recoloured by the callers
    std::shared_ptr<platform::Line> outline;     // outline tiles

    // Green (0, 255, 0) at alpha 70.
    static IsometricTile newFillTile(double dx, double dy, double s);
    // The fill of the cell subcell (ox, oy) lies on, grey (50, 50, 50) at alpha 70.
    static IsometricTile newTintTile(double ox, double oy, double s);
    // A cell-sized fill at the cell point of subcell (ox, oy), black at alpha 90;
    // at (-0.5, -0.5) it is centred on the origin of the group it goes into.
    static IsometricTile newSelectionTile(double ox, double oy, double s);
    // A closed green line of width 2 round the cell subcell (ox, oy) lies on.
    static IsometricTile newOutlineTile(double ox, double oy, double s);
    // Land cell (cx, cy) of a terrain matrix drawn from the terrain sheet
    // "spritesheet_tiles": its picture (beneath it, for grass, the ground's), each
    // with its filling on top, stretched over the cell's diamond. The islands in play
    // are whole pictures; only the developer's island layout draws cells this way.
    static IsometricTile newImageTile(int cx, int cy, const Grid<int>& terrain, double s);

    void setFillColor(const platform::Color& color);
};

}  // namespace tindora
