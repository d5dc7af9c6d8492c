/*
 * Implements a cell of ground that can be dug once, from its selection through the loot to the
 * grey tint that marks it. An island makes one for each free land cell and calls initUsed for
 * cells already dug; a player's dig comes in through use, which marks the tile first and stores
 * the result afterwards. Tint and highlight are drawn into the notifier layer, which the tile
 * shares with the island and reaches through a weak pointer.
 */
#include "world/odiggabletile.h"

#include "data/dchangetracker.h"
#include "data/dislandsinfo.h"
#include "data/dtoolinfo.h"
#include "foundation/global.h"
#include "world/isometry.h"
#include "world/oisometriclevel.h"
#include "world/oisometrictile.h"
#include "world/onewlootgenerator.h"
#include "world/oobjectutils.h"

namespace tindora {
namespace {
constexpr const char* kShovel = "shovel";
constexpr const char* kDugPicture = "zzResources/Other/DugGround.png";
}  // namespace

DiggableTile::DiggableTile(int x0, int y0, UsableObjectInfo::Status tileStatus,
                           const std::shared_ptr<platform::Group>& notifierGroup) {
    type = UsableObjectInfo::Type::Tile;
    id = 0;
    x = x0;
    y = y0;
    // Sizes count subcells, two to a cell side, so the tile covers exactly one cell.
    width = height = size = 2;
    status = tileStatus;
    instrument = kShovel;
    useCost = ToolInfo::getEnergyCost(kShovel).value_or(0);
    statusNotifierGroup = notifierGroup;
    group = std::make_shared<platform::Group>();
    const Isometry::Point at = Isometry::getIsometricPointFromObjectPoint(x + 0.25, y + 0.25);
    group->x = at.x;
    group->y = at.y;
    if (notifierGroup) notifierGroup->insert(group);
    // Draws the tint at once for a tile that is created as used; with another status it draws
    // nothing.
    updateObjectStatusNotifier();
}

std::shared_ptr<DiggableTile> DiggableTile::create(int x0, int y0, UsableObjectInfo::Status tileStatus,
                                                   const std::shared_ptr<platform::Group>& notifierGroup) {
    return std::make_shared<DiggableTile>(x0, y0, tileStatus, notifierGroup);
}

void DiggableTile::use(double) {
    if (status == UsableObjectInfo::Status::Used) return;
    finishUse();
    // The status changes before any loot is made, so a second call stops at the check above and
    // cannot pay out twice.
    initUsed();
    // This copy keeps the island alive to the end of the transaction, even if the global is
    // changed meanwhile.
    std::shared_ptr<IsometricLevel> current = level;
    if (!current) return;
    // The loot and the dug cell are stored in one transaction with what the dig spent.
    ChangeTracker::storeUse(this, [&] {
        if (auto& createLoot = LootGenerator::createLoot()) createLoot(*this, *current);
        // Subcells are turned back into cells here: a tile at x = 5 is recorded as cell (5 + 1) /
        // 2 = 3.
        IslandsInfo::registerTileUse(*current, cellX(), cellY());
    });
}

void DiggableTile::initUsed(IsometricLevel*) {
    status = UsableObjectInfo::Status::Used;
    updateObjectStatusNotifier();
}

void DiggableTile::finishUse() {
    setSelectedForUsage(false);
    ObjectUtils::hideUseInfo(*this);
}

void DiggableTile::setSelectedForUsage(bool flag) {
    if (flag) {
        ObjectUtils::highlightSelected(*this);
    } else {
        ObjectUtils::hideHighlight();
    }
}

void DiggableTile::updateObjectStatusNotifier() {
    // An existing tint shows that the work is done, so repeated calls do not stack fills. If the
    // layer is gone, tint stays empty and a later call can try again.
    if (tint || status != UsableObjectInfo::Status::Used) return;
    auto layer = statusNotifierGroup.lock();
    if (!layer || layer->removed()) return;
    tint = std::make_shared<IsometricTile>(IsometricTile::newTintTile(x, y, cellHalfWidth));
    layer->insert(1, tint->group);
    // The turned earth over the grey: on grass and sand alike the cell reads as dug.
    if (tint->fill) {
        auto dug = createIcon(kDugPicture);
        tint->group->insert(dug);
        dug->x = tint->fill->x;
        dug->y = tint->fill->y;
    }
}

void DiggableTile::highlightCell(const platform::Color& color) {
    // The fill is made once and afterwards only hidden, so a later highlight shows the same tile
    // again in the new colour.
    if (!highlight) {
        auto layer = statusNotifierGroup.lock();
        if (!layer || layer->removed()) return;
        highlight = std::make_shared<IsometricTile>(IsometricTile::newTintTile(x, y, cellHalfWidth));
        layer->insert(1, highlight->group);
    } else {
        highlight->group->isVisible = true;
    }
    highlight->setFillColor(color);
}

void DiggableTile::highlightObject(const platform::Color& color) { highlightCell(color); }

void DiggableTile::removeHighlight() {
    if (highlight) highlight->group->isVisible = false;
}

}  // namespace tindora
