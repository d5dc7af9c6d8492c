#include "world/osceneobject.h"

#include <cmath>

#include "world/islands.h"

namespace tindora {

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
    setPosition(x0, y0);
}

std::shared_ptr<SceneObject> SceneObject::fromArray(const Json& array, int side) {
    const Isometry::Cell at =
        ObjectUtils::getObjectCoordinates(array[0].get<int>(), array[2].get<int>(), side);
    return std::make_shared<SceneObject>(array[1].get<int>(), UsableObjectInfo::Status::Unused, at.x, at.y,
                                         array[3].get<int>() == 1);
}

Json SceneObject::asArray(int side, bool withMulticut) const {
    const Isometry::Cell cell = Islands::getCellObjectIsOn(x, y);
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
    return Json::array({(cell.y - 1) * side + (cell.x - 1), id, static_cast<int>(q), flip ? 1 : 0});
}

void SceneObject::setPosition(int x0, int y0) {
    x = x0;
    y = y0;
    startingRow = x0;
    endingRow = x0 + width - 1;
    startingColumn = y0;
    endingColumn = y0 + height - 1;
    const Isometry::Cell cell = Islands::getCellObjectIsOn(x0, y0);
    cellX = cell.x;
    cellY = cell.y;
    // A cleared obstacle that is gone is drawn behind everything.
    if (status == UsableObjectInfo::Status::Used && isDestroyable) {
        startingRow = endingRow = startingColumn = endingColumn = 0;
    }
}

namespace MapInfo {
std::optional<ParsedMap> parseMap(const Json& mapData, const std::string& source) {
    auto record = readMap(mapData, source);
    if (!record) return std::nullopt;
    ParsedMap map;
    map.terrain = std::move(record->terrain);
    map.side = record->side;
    for (const Json& entry : record->objects) map.objects.add(SceneObject::fromArray(entry, map.side));
    return map;
}
}  // namespace MapInfo

namespace ObjectUtils {
Isometry::Cell getObjectCoordinates(int cellIndex, int quadrant, int side) {
    const auto [x, y] = MapInfo::getObjectCoordinates(cellIndex, quadrant, side);
    return {x, y};
}
}  // namespace ObjectUtils

}  // namespace tindora
