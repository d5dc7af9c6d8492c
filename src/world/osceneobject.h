// Everything that stands on an island and can be used, placed, moved or sold: the
// obstacles, the decorations of the home island, the boat, the merchant and the
// search spots of complete islands. A scene object knows its place in subcells,
// its size and state, draws its picture and its status notifiers (a grey tint on
// its cell once used, a yellow diamond while selected), performs its use, and
// reads and writes its stored form inside a map file.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/dmapinfo.h"
#include "data/dobjectinfo.h"
#include "foundation/devent.h"
#include "foundation/dreplaceable.h"
#include "foundation/json.h"
#include "platform/display.h"
#include "world/sceneobjectlist.h"

namespace tindora {

struct IsometricTile;

class SceneObject : public UsableObject, public SortMember {
  public:
    // A sixth argument of the stored form is accepted by fromArray and dropped.
    SceneObject(int id, UsableObjectInfo::Status status, int x, int y, bool flip = false);
    static std::shared_ptr<SceneObject> create(int id, UsableObjectInfo::Status status, int x, int y,
                                               bool flip = false);
    // A search spot: never tinted, never selected.
    static std::shared_ptr<SceneObject> newReusableObject(int x, int y);
    // The Unused object an ObjectArray [cell index, id, quadrant, flip(, ignored)] describes.
    static std::shared_ptr<SceneObject> fromArray(const Json& array, int side);

    // [cell index, id, quadrant, flip].
    Json asArray(int side, bool withMulticut = false) const;
    void setPosition(int x, int y);
    void updateImage();
    void setSortedNotifierGroup(const std::shared_ptr<platform::Group>& notifierGroup);
    void setSelected(bool selected);
    void showMetaInfo(const std::shared_ptr<platform::Group>& view);

    void use(double delayMs = 0) override;
    void initUsed(IsometricLevel* level = nullptr) override;
    void finishUse() override;
    void setSelectedForUsage(bool selected) override;
    void highlightCell(const platform::Color& color) override;
    void highlightObject(const platform::Color& color) override;
    void removeHighlight() override;
    void updateObjectStatusNotifier() override;

    Isometry::Cell firstSubcell() const override { return {static_cast<int>(x), static_cast<int>(y)}; }
    void destroyGroup() override;
    std::shared_ptr<platform::Group> displayGroup() const override { return group; }

    bool flip = false;
    bool selected = false;
    int cellX = 0;  // the cell of the first subcell
    int cellY = 0;
    bool isDestroyable = false;
    bool hasUsedImage = false;
    bool isObjectStatusShown = false;
    std::shared_ptr<ObjectView> image;
    std::shared_ptr<IsometricTile> tint;           // the used-cell tint, made on first need
    std::shared_ptr<IsometricTile> selectOutline;  // the selection diamond, made on first need
    std::shared_ptr<platform::Group> currentNotifier;
    std::shared_ptr<platform::Group> metaInfoView;
    // The merchant's release runs what this holds at the moment of the release, so
    // that a tutorial can wrap it for a while.
    Replaceable<void()> customBehaviourFunction;

  private:
    // Runs the loot and the record of a use on the level it started on.
    void settleUse(const std::shared_ptr<IsometricLevel>& level);
    bool showsNotifiers_ = true;  // false for the search spot
};

// An edit of the home island ("objectBuy", "objectMove", "objectSell") as the change
// tracker stores it: the object and its ObjectArray on an island of that side.
Event objectEditEvent(const std::string& type, const std::shared_ptr<SceneObject>& object, int side);

// A map as the island level builds it: the terrain and its scene objects, every
// object Unused.
struct ParsedMap {
    Grid<int> terrain;  // terrain[x][y], the LandType of cell (x, y)
    SceneObjectList objects;
    int side = 0;
};

// The map that MapInfo::readMap read, its object entries made scene objects.
ParsedMap buildMap(MapInfo::MapRecord record);
// readMap then buildMap; nothing when readMap refuses the map.
std::optional<ParsedMap> parseMap(const Json& mapData, const std::string& source = "map");

// The stored form's decoding is shared by the map loader and the home-island file.
namespace ObjectUtils {
// The first subcell of a stored position: a cell index counted from 0 and a quadrant.
Isometry::Cell getObjectCoordinates(int cellIndex, int quadrant, int side);
}  // namespace ObjectUtils

}  // namespace tindora
