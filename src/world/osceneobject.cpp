/*
 * Turns an object id, a status and a place into a drawn, usable object and carries it through its
 * use. The constructor reads the object table, then setPosition() derives the cell and the sort
 * range, and updateImage() loads and places the picture. use() changes the object's state at once
 * through initUsed() and finishUse(), while settleUse() brings the loot and the record, either
 * directly or after a delay. Selection and use both end in updateObjectStatusNotifier(), which
 * switches between the yellow diamond and the grey tint. fromArray() and asArray() translate
 * between an object and its four stored numbers.
 */
#include "world/osceneobject.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dislandsinfo.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "platform/timer.h"
#include "world/events.h"
#include "world/islands.h"
#include "world/isometry.h"
#include "world/oisometriclevel.h"
#include "world/oisometrictile.h"
#include "world/onewlootgenerator.h"
#include "world/oobjectmanipulationutils.h"
#include "world/oobjectutils.h"

namespace tindora {

namespace {
// Every scene object is drawn at this share of its picture's size.
constexpr double kObjectScale = 0.9;
const platform::Color kSelectedColor{255, 255, 0, 80};
const platform::Color kUsedColor{50, 50, 50, 70};

bool isUsed(const UsableObject& o) { return o.status == UsableObjectInfo::Status::Used; }
}  // namespace

SceneObject::SceneObject(int objectId, UsableObjectInfo::Status objectStatus, int x0, int y0, bool flipped) {
    type = UsableObjectInfo::Type::PlaceableObject;
    id = objectId;
    status = objectStatus;
    flip = flipped;
    // The table gives the area in subcells; objects are square.
    width = height = size =
        static_cast<int>(std::lround(std::sqrt(static_cast<double>(ObjectInfo::getObjectSize(objectId)))));
    isDestroyable = ObjectInfo::isDestroyedAfterUse(objectId);
    instrument = ObjectInfo::getUsageInstrument(objectId);
    hasUsedImage = ObjectInfo::changesAfterUse(objectId);
    const auto cost = ObjectInfo::getUseCost(objectId);
    useCost = cost.energy;
    equipmentCost = cost.units;
    // Comes after the fields above because it reads width, height, status and isDestroyable. It
    // also creates the group that the next line scales.
    setPosition(x0, y0);
    group->xScale = group->yScale = kObjectScale;
}

std::shared_ptr<SceneObject> SceneObject::create(int objectId, UsableObjectInfo::Status objectStatus, int x0,
                                                 int y0, bool flipped) {
    return std::make_shared<SceneObject>(objectId, objectStatus, x0, y0, flipped);
}

std::shared_ptr<SceneObject> SceneObject::newReusableObject(int x0, int y0) {
    auto spot = create(ObjectInfo::kReusableObjectId, UsableObjectInfo::Status::Unused, x0, y0);
    spot->showsNotifiers_ = false;
    return spot;
}

std::shared_ptr<SceneObject> SceneObject::fromArray(const Json& array, int side) {
    const Isometry::Cell at =
        ObjectUtils::getObjectCoordinates(array[0].get<int>(), array[2].get<int>(), side);
    return create(array[1].get<int>(), UsableObjectInfo::Status::Unused, at.x, at.y,
                  array[3].get<int>() == 1);
}

Json SceneObject::asArray(int side, bool withMulticut) const {
    const Isometry::Cell cell = Islands::getCellObjectIsOn(x, y);
    // A cell n begins at subcell 2n - 1, so both differences are 0 or 1. An object at (6, 3) is on
    // cell (3, 2), which gives dx = 6 - 5 = 1 and dy = 3 - 3 = 0, hence Right.
    const int dx = static_cast<int>(x) - (2 * cell.x - 1);
    const int dy = static_cast<int>(y) - (2 * cell.y - 1);
    TileQuadrant q = TileQuadrant::Top;
    if (dx > 0 && dy > 0) {
        q = TileQuadrant::Bottom;
    } else if (dx > 0) {
        q = TileQuadrant::Right;
    } else if (dy > 0) {
        q = TileQuadrant::Left;
    }
    // The flag would append the object's own multicut, which scene objects never
    // keep: the stored form has four numbers either way.
    (void)withMulticut;
    // Cells are numbered from 0, row by row: on an island of side 10, cell (3, 2) is stored as 1 *
    // 10 + 2 = 12.
    return Json::array({(cell.y - 1) * side + (cell.x - 1), id, static_cast<int>(q), flip ? 1 : 0});
}

Event objectEditEvent(const std::string& type, const std::shared_ptr<SceneObject>& object, int side) {
    Event e(type);
    e.setObject("object", object);
    e.set("objectArray", Json(object->asArray(side)));
    return e;
}

void SceneObject::setPosition(int x0, int y0) {
    x = x0;
    y = y0;
    startingRow = x0;
    // Both ends are inclusive: an object of width 2 placed at x = 5 covers rows 5 to 6.
    endingRow = x0 + width - 1;
    startingColumn = y0;
    endingColumn = y0 + height - 1;
    const Isometry::Cell cell = Islands::getCellObjectIsOn(x0, y0);
    cellX = cell.x;
    cellY = cell.y;
    // A cleared obstacle that is gone is drawn behind everything.
    if (isUsed(*this) && isDestroyable) {
        startingRow = endingRow = startingColumn = endingColumn = 0;
    }
    updateImage();
}

void SceneObject::updateImage() {
    if (!group) group = std::make_shared<platform::Group>();
    // A loaded picture is kept, so a move only shifts the group. To show another picture, image
    // has to be reset first, as initUsed() does.
    if (!image) {
        image = ObjectInfo::loadObjectView(*this);
        if (image) group->insert(image);
    }
    const auto [ox, oy] = ObjectInfo::getObjectOffset(*this);
    // The offset is added in subcells before the conversion to scene coordinates, so it runs along
    // the axes of the grid.
    const Isometry::Point at = Isometry::getIsometricPointFromObjectPoint(x + ox, y + oy);
    group->x = at.x;
    group->y = at.y;
}

void SceneObject::setSortedNotifierGroup(const std::shared_ptr<platform::Group>& notifierGroup) {
    // Held without ownership: highlightCell() has to lock it and may find the layer gone.
    statusNotifierGroup = notifierGroup;
}

void SceneObject::setSelected(bool flag) {
    selected = flag;
    updateObjectStatusNotifier();
}

void SceneObject::showMetaInfo(const std::shared_ptr<platform::Group>& view) {
    // The first view stays; later ones are ignored.
    if (metaInfoView || !view) return;
    metaInfoView = view;
    group->insert(view);
}

void SceneObject::initUsed(IsometricLevel* level) {
    // Set first, because updateObjectStatusNotifier() below tests the status and the picture
    // loader is handed this object.
    status = UsableObjectInfo::Status::Used;
    // With a used image the old picture makes way for the one updateImage() loads below. A
    // destroyable object without one is left with no picture, and an object that is neither keeps
    // its picture.
    if ((hasUsedImage || isDestroyable) && image) {
        image->removeSelf();
        image.reset();
    }
    if ((hasUsedImage && isDestroyable) || ObjectInfo::isReusable(*this)) {
        // The zeros sort the object behind everything, as in setPosition().
        startingRow = endingRow = startingColumn = endingColumn = 0;
    }
    // A cleared obstacle no longer blocks walking but is still found on its cell.
    if (isDestroyable && level)
        tindora::ObjectManipulationUtils::removeObjectFromPathfindingMap(*level, *this, true);
    // Moves the object to the first subcell of its cell, for example to x = 5 for cellX = 3. This
    // has to precede updateImage() and the tint, which both read x and y.
    if (instrument == "knife" && width == 1) {
        x = 2 * cellX - 1;
        y = 2 * cellY - 1;
    }
    if (hasUsedImage) updateImage();
    updateObjectStatusNotifier();
}

void SceneObject::use(double delayMs) {
    // initUsed() sets the status before any delay starts, so a second call during the delay ends
    // here and the loot comes out once.
    if (isUsed(*this)) return;
    // The loot belongs to the island the use started on, even when it comes out later.
    std::shared_ptr<IsometricLevel> useLevel = level;
    initUsed(useLevel.get());
    finishUse();
    // Without a level the object still becomes used, but there is no loot and no record.
    if (!useLevel) return;
    if (delayMs > 0) {
        // The timer's function owns both the object and the level, so they outlive the delay even
        // if the player leaves the island.
        auto self = std::static_pointer_cast<SceneObject>(shared_from_this());
        platform::performWithDelay(
            delayMs, [self, useLevel](const platform::TimerEvent&) { self->settleUse(useLevel); });
    } else {
        settleUse(useLevel);
    }
}

// The record of the use: its loot, and the used cell or search spot, stored in one
// transaction with what the use spent.
void SceneObject::settleUse(const std::shared_ptr<IsometricLevel>& useLevel) {
    ChangeTracker::storeUse(this, [&] {
        // With an empty generator the use gives no loot but is still recorded.
        if (auto& createLoot = tindora::LootGenerator::createLoot()) createLoot(*this, *useLevel);
        if (ObjectInfo::isReusable(*this)) {
            EventBus::fireEvent(Event(tindora::events::objectReuse)
                                    .set("mapId", useLevel->mapIdJson())
                                    .set("countDelta", -1));
            // A search spot only lowers the island's count by one; its cell is not registered as
            // used.
            return;
        }
        IslandsInfo::registerTileUse(*useLevel, cellX, cellY);
    });
}

void SceneObject::finishUse() {
    // Parks the marker even when no panel is open, a case in which hideUseInfo() returns early.
    removeHighlight();
    tindora::ObjectUtils::hideUseInfo(*this);
}

void SceneObject::setSelectedForUsage(bool flag) {
    if (flag) {
        tindora::ObjectUtils::highlightSelected(*this);
    } else {
        // There is one marker for all objects, so this parks it wherever it is.
        tindora::ObjectUtils::hideHighlight();
    }
}

void SceneObject::updateObjectStatusNotifier() {
    if (!showsNotifiers_) return;
    if (isObjectStatusShown) {
        // The old notifier is hidden and not destroyed, so it can be shown again later. It is
        // empty when highlightCell() found no layer to draw on.
        if (currentNotifier) currentNotifier->isVisible = false;
        currentNotifier.reset();
        isObjectStatusShown = false;
        setSelectedForUsage(false);
    }
    // Selection takes precedence over the used tint. Deselecting a used object hides the diamond
    // and falls through to the tint again.
    if (selected) {
        highlightObject(kSelectedColor);
        isObjectStatusShown = true;
    }
    if (isObjectStatusShown || !isUsed(*this)) return;
    highlightCell(kUsedColor);
    isObjectStatusShown = true;
}

void SceneObject::highlightCell(const platform::Color& color) {
    if (!tint) {
        auto layer = statusNotifierGroup.lock();
        // Without the level's layer (not placed, or its level has gone) there is nowhere to draw.
        if (!layer || layer->removed()) return;
        // Placed by the object's subcell in the level's layer, outside the object's own group, so
        // the group's scale does not touch it.
        tint = std::make_shared<IsometricTile>(IsometricTile::newTintTile(x, y, cellHalfWidth));
        layer->insert(1, tint->group);
    } else {
        tint->group->isVisible = true;
    }
    tint->setFillColor(color);
    currentNotifier = tint->group;
}

void SceneObject::highlightObject(const platform::Color& color) {
    if (!selectOutline) {
        // These coordinates are relative to the object's group, so the diamond moves with the
        // object.
        selectOutline =
            std::make_shared<IsometricTile>(IsometricTile::newSelectionTile(-0.5, -0.5, cellHalfWidth));
        group->insert(1, selectOutline->group);
    } else {
        selectOutline->group->isVisible = true;
    }
    selectOutline->setFillColor(color);
    currentNotifier = selectOutline->group;
}

void SceneObject::removeHighlight() {
    if (selectOutline) selectOutline->group->isVisible = false;
    setSelectedForUsage(false);
}

void SceneObject::destroyGroup() {
    if (group) group->removeSelf();
    // The tint is in the level's layer and needs its own removal, while the diamond goes with the
    // group.
    if (tint) tint->group->removeSelf();
}

ParsedMap buildMap(MapInfo::MapRecord record) {
    ParsedMap map;
    map.terrain = std::move(record.terrain);
    map.side = record.side;
    // The side is needed to split each stored cell index into its column and row.
    for (const Json& entry : record.objects) map.objects.add(SceneObject::fromArray(entry, map.side));
    return map;
}

std::optional<ParsedMap> parseMap(const Json& mapData, const std::string& source) {
    auto record = MapInfo::readMap(mapData, source);
    if (!record) return std::nullopt;
    return buildMap(std::move(*record));
}

namespace ObjectUtils {
Isometry::Cell getObjectCoordinates(int cellIndex, int quadrant, int side) {
    const auto [x, y] = MapInfo::getObjectCoordinates(cellIndex, quadrant, side);
    return {x, y};
}
}  // namespace ObjectUtils

}  // namespace tindora
