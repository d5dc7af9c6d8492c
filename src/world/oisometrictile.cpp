/*
 * Builds the diamond pieces drawn for island cells. A cell point and a half width are projected
 * into four corners, and these become a filled polygon, a closed line or the frame for sprites
 * from the terrain sheet. The factories that start from an object's subcell first convert it
 * through Islands. The group of a finished tile has no parent yet, so the caller must insert it
 * somewhere before it can show.
 */
#include "world/oisometrictile.h"

#include <cmath>

#include "data/dtileinfo.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "sprites/uspritegrabber.h"
#include "world/islands.h"
#include "world/isometry.h"

namespace tindora {
namespace {
struct Corners {
    Isometry::Point top, right, bottom, left;
    Isometry::Point middle() const { return {(left.x + right.x) / 2, (top.y + bottom.y) / 2}; }
};

// The point (dx, dy) is the top corner of the diamond; one more s along the first axis leads to
// the right corner, along the second to the left one, along both to the bottom.
Corners cornersOf(double dx, double dy, double s) {
    return {Isometry::getIsometricCoordinates(dx * s, dy * s),
            Isometry::getIsometricCoordinates(dx * s + s, dy * s),
            Isometry::getIsometricCoordinates(dx * s + s, dy * s + s),
            Isometry::getIsometricCoordinates(dx * s, dy * s + s)};
}

IsometricTile fillTile(double dx, double dy, double s, const platform::Color& color) {
    const Corners c = cornersOf(dx, dy, s);
    IsometricTile tile;
    tile.group = std::make_shared<platform::Group>();
    tile.fillGroup = platform::display::newGroup(tile.group.get());
    const Isometry::Point m = c.middle();
    // The middle and the vertices must come from the same corners, or the fill would sit beside
    // its cell.
    tile.fill = platform::display::newPolygon(
        m.x, m.y,
        {{c.top.x, c.top.y}, {c.right.x, c.right.y}, {c.bottom.x, c.bottom.y}, {c.left.x, c.left.y}},
        tile.fillGroup.get());
    tile.setFillColor(color);
    return tile;
}
// The terrain sheet, grabbed once.
struct TileSheetState {
    std::shared_ptr<GrabbedSheet> sheet;
};

// Grabs the sheet on first use. A failed grab leaves the state empty, so the next call tries
// again. The state keeps ownership.
GrabbedSheet* tileSheet() {
    auto& sheet = Modules::state<TileSheetState>().sheet;
    if (!sheet) sheet = grabSheet("spritesheet_tiles");
    return sheet.get();
}

// One picture of a cell and its filling, in a group at the picture's origin.
void placeTilePicture(platform::Group& into, const TileDescription& picture, double s) {
    auto holder = platform::display::newGroup(&into);
    if (picture.origin) {
        holder->x = picture.origin->first;
        holder->y = picture.origin->second;
    }
    GrabbedSheet* sheet = tileSheet();
    if (!sheet) return;
    // The filling goes in second so that it lies on top. An empty name or a missing sprite is
    // skipped without losing the other one.
    for (const std::string& name : {picture.name, picture.filling}) {
        if (name.empty()) continue;
        auto sprite = sheet->grabSprite(name, true);
        if (!sprite) continue;
        holder->insert(sprite);
        const double w = sprite->width(), h = sprite->height();
        sprite->x = std::ceil(w / 2);
        sprite->y = std::ceil(h / 2);
        if (w > 0 && h > 0) {
            // Stretches the sprite to 4s by 2s: with s = 20, a sprite 100 wide gets xScale 80 /
            // 100 = 0.8.
            sprite->xScale = 4 * s / w;
            sprite->yScale = 2 * s / h;
        }
    }
}
}  // namespace

IsometricTile IsometricTile::newImageTile(int cx, int cy, const Grid<int>& terrain, double s) {
    const Corners c = cornersOf(cx, cy, s);
    IsometricTile tile;
    tile.group = std::make_shared<platform::Group>();
    const TileImageProperties pictures = TileInfo::getTileImageProperties(terrain, cx, cy);
    // The padding has to go in first, since it lies beneath the cell's own picture.
    if (pictures.padding) placeTilePicture(*tile.group, *pictures.padding, s);
    placeTilePicture(*tile.group, pictures.tile, s);
    // The pictures are laid out from their group's origin, so the group goes to the upper left of
    // the diamond's bounding box.
    tile.group->x = c.left.x;
    tile.group->y = c.top.y;
    return tile;
}

IsometricTile IsometricTile::newFillTile(double dx, double dy, double s) {
    return fillTile(dx, dy, s, {0, 255, 0, 70});
}

IsometricTile IsometricTile::newTintTile(double ox, double oy, double s) {
    const Isometry::Cell cell = Islands::getCellObjectIsOn(ox, oy);
    return fillTile(cell.x, cell.y, s, {50, 50, 50, 70});
}

IsometricTile IsometricTile::newSelectionTile(double ox, double oy, double) {
    // Uses the cell point itself, which may be fractional, and a fixed cell size; the size
    // argument is ignored.
    const Isometry::Point at = Islands::objectCoordinatesToCellCoordinates(ox, oy);
    return fillTile(at.x, at.y, cellHalfWidth, {0, 0, 0, 90});
}

IsometricTile IsometricTile::newOutlineTile(double ox, double oy, double s) {
    const Isometry::Cell cell = Islands::getCellObjectIsOn(ox, oy);
    const Corners c = cornersOf(cell.x, cell.y, s);
    IsometricTile tile;
    tile.group = std::make_shared<platform::Group>();
    tile.outline = platform::display::newLine(c.top.x, c.top.y, c.right.x, c.right.y, tile.group.get());
    tile.outline->append(c.bottom.x, c.bottom.y);
    tile.outline->append(c.left.x, c.left.y);
    // Back to the first corner, which closes the line.
    tile.outline->append(c.top.x, c.top.y);
    tile.outline->setColor(0, 255, 0);
    tile.outline->strokeWidth = 2;
    return tile;
}

void IsometricTile::setFillColor(const platform::Color& color) {
    // Does nothing on image and outline tiles, which have no fill.
    if (fill) fill->fillColor = color;
}

}  // namespace tindora
