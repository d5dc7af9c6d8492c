// The catalogue of everything that can stand on an island ("asset_info.json"):
// obstacles, decorations, the boat and the search spot of complete islands. For an
// object id it tells the pictures and where they sit, the area covered, the
// instrument a use needs and what the use costs, and it builds the object's view.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json.h"
#include "platform/display.h"

namespace tindora {

class GrabbedSprite;

// The quarter of a cell in which a one-subcell object stands.
enum class TileQuadrant { Top = 0, Right = 1, Bottom = 2, Left = 3 };

namespace UsableObjectInfo {
enum class Status { Unused = 1, Used = 2 };
enum class Type { Tile = 1, PlaceableObject = 2 };
}  // namespace UsableObjectInfo

class IsometricLevel;
class ObjectUseInfoView;

// What the use strategy, the use panel and the avatar need of anything that can be
// used: a scene object or a dig tile. The tables read its fields; the island world
// gives the operations their effect.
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

// One entry of the table (data/dobjectrecord.h): only the files that read its
// fields need the JSON type whole.
struct ObjectRecord;

// The display object of a scene object: a still picture or an animated sprite.
class ObjectView : public platform::Group {
  public:
    std::shared_ptr<GrabbedSprite> sprite;   // a creature, the coin bag or the treasure message
    std::shared_ptr<platform::Image> image;  // a still picture
};

namespace ObjectInfo {
constexpr int kReusableObjectId = -1;

// Reads the catalogue, "OS_data.json" and the two shared sheets. Idempotent; every
// question loads what it needs.
void load();

// The catalogue indexed by id, as read from the file.
const std::vector<ObjectRecord>& records();
bool hasObject(int id);

const ObjectRecord& getObjectInfoById(int id);
std::string getObjectName(int id);
std::string getIconLoc(int id);
int getObjectSize(int id);
std::string getUsageInstrument(int id);
std::string getReuseTool();
// multicut as the file gives it; null for an id outside the catalogue.
Json getEquipmentUnitsSpentOn(int id);

struct UseCost {
    double energy = 0;
    int units = 0;
};
UseCost getUseCost(int id, const std::optional<std::string>& instrument = std::nullopt,
                   const UsableObject* object = nullptr);

bool isDestroyedAfterUse(int id);
bool changesAfterUse(int id);
bool isMinigameObject(const UsableObject& object);
// The offset of the picture's upper left corner for a status; 0, 0 for a creature;
// nothing when the record gives no origin for that status.
std::optional<std::pair<double, double>> getObjectOrigin(int id, UsableObjectInfo::Status status);
std::pair<double, double> getObjectOffset(const UsableObject& object);
double getObjectStoreValue(int id);
std::vector<ObjectRecord> getObjectsOfType(const std::string& type);
std::vector<ObjectRecord> getObjectsUnlockedAtLevel(double level);
int getReusableObjectId();
bool isReusable(const UsableObject& object);

// The animated creatures: the sheet of an object id, or nothing for a still object.
std::optional<std::string> getCreatureSheet(int id);
// Whether the creature sheet is placed by its per-frame rectangles.
bool placedByFrameRects(const std::string& sheet);
const std::vector<int>& creatureIds();

// ---- Views, built fresh at every call.
// A new image of the unused look, on the stage; nothing for an id outside the catalogue.
std::shared_ptr<platform::Image> getIcon(int id);
// The view of a scene object by its id and status: the search spot's coin bag, a
// creature's sprite placed by its placement file (none once used), or the picture of
// the status; nothing when the catalogue gives no look for the status.
std::shared_ptr<ObjectView> loadObjectView(const UsableObject& object);
std::shared_ptr<ObjectView> getReusableObjectGraphics();
// The treasure-found message; it removes itself 1000 ms after its clip has played.
std::shared_ptr<ObjectView> getTreasureFoundMessageGraphics();

// Origins of special objects by id, from "OS_data.json" (no object is declared special).
std::optional<std::pair<double, double>> getSpecialObjectOrigin(int id);
}  // namespace ObjectInfo

}  // namespace tindora
