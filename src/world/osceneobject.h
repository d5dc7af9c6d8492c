// Everything that stands on an island and can be used, placed, moved or sold: the
// obstacles, the decorations of the home island, the boat, the merchant and the
// search spots of complete islands. A scene object knows its place in subcells,
// its size and state, draws its picture and its status notifiers (a grey tint on
// its cell once used, a yellow diamond while selected), performs its use, and
// reads and writes its stored form inside a map file.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/dobjectinfo.h"
#include "foundation/devent.h"
#include "platform/display.h"
#include "world/sceneobjectlist.h"

namespace tindora {
class IsometricLevel;
class ObjectUseInfoView;
struct IsometricTile;
}  // namespace tindora

// Scene objects and usable objects keep the global names the data tables already
// know them by; the rest of the island world lives in the game's namespace.
using tindora::IsometricLevel;
using tindora::IsometricTile;
using tindora::ObjectUseInfoView;

// What the use strategy, the use panel and the avatar need of anything that can be
// used: a scene object or a dig tile.
struct UsableObject : std::enable_shared_from_this<UsableObject> {
    virtual ~UsableObject() = default;

    int id = 0;           // object id of the object table; -1 for a search spot, 0 for a dig tile
    double x = 0, y = 0;  // first (top-left) subcell, counted from 1
    int width = 1, height = 1, size = 1;  // extent in subcells
    UsableObjectInfo::Type type = UsableObjectInfo::Type::PlaceableObject;
    UsableObjectInfo::Status status = UsableObjectInfo::Status::Unused;
    std::string instrument;                              // the tool or equipment that uses the object
    int equipmentCost = 0;                               // units of equipment one use consumes
    double useCost = 0;                                  // the energy cost when the object was made
    std::shared_ptr<platform::Group> group;              // the display group
    std::shared_ptr<ObjectUseInfoView> infoView;         // the use panel while it is shown
    std::weak_ptr<platform::Group> statusNotifierGroup;  // the level's notifier layer

    virtual bool isUsable() const { return status == UsableObjectInfo::Status::Unused; }
    // A bare record (the data tables describe one this way) does nothing on these.
    // The effect of one use; `delayMs` defers the loot (scene objects only).
    virtual void use(double /*delayMs*/ = 0) {}
    // Marks the object used without loot; the level passes itself.
    virtual void initUsed(IsometricLevel* /*level*/ = nullptr) {}
    virtual void finishUse() {}
    virtual void setSelectedForUsage(bool /*selected*/) {}
    virtual void highlightCell(const platform::Color& /*color*/) {}
    virtual void highlightObject(const platform::Color& /*color*/) {}
    virtual void removeHighlight() {}
    virtual void updateObjectStatusNotifier() {}
};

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
    std::function<void()> customBehaviourFunction;

  private:
    // Runs the loot and the record of a use on the level it started on.
    void settleUse(const std::shared_ptr<IsometricLevel>& level);
    bool showsNotifiers_ = true;  // false for the search spot
};

// The stored form's decoding is shared by the map loader and the home-island file.
namespace ObjectUtils {
// The first subcell of a stored position: a cell index counted from 0 and a quadrant.
Isometry::Cell getObjectCoordinates(int cellIndex, int quadrant, int side);
}  // namespace ObjectUtils
