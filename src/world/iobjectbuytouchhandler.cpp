/*
 * Turns a store choice into a preview and, once paid for, into an object of the island. The choice
 * event fills two records, a tap on the island uses the first to place the preview, and a tap on
 * the preview uses the second to charge for it. At most one preview is tracked, and forgetPreview
 * is the single place that lets go of it, whether it was bought, replaced or abandoned.
 */
#include "world/iobjectbuytouchhandler.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/dobjectinfo.h"
#include "data/duser.h"
#include "world/events.h"
#include "world/oisometriclevel.h"
#include "world/oobjectmanipulationutils.h"
#include "world/osceneobject.h"

namespace tindora {
namespace {
long long numberIn(const Json& record, const char* key) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_number()) return 0;
    return static_cast<long long>(record[key].get<double>());
}

// The side of the square the item covers, in subcells: the record gives its area.
int sideOf(const Json& item) {
    // The root is rounded, never below 1: an area of 4 gives side 2, and 8 gives 3 from 2.83.
    // Without a positive size in the record, the object table is asked by id.
    long long area = numberIn(item, "size");
    if (area < 1) area = ObjectInfo::getObjectSize(static_cast<int>(numberIn(item, "id")));
    return std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(area)))));
}
}  // namespace

ObjectBuyTouchHandler::ObjectBuyTouchHandler() {
    onStoreItem_ = EventBus::subscribe(events::storeItemSelected, [this](Event& e) {
        curItem_ = e.json("levelDescription");
        curItemValue_ = e.json("storeDescription");
    });
}

ObjectBuyTouchHandler::~ObjectBuyTouchHandler() {
    // The subscription and the preview's tap listener both capture this, so both must be gone
    // before the handler is.
    onStoreItem_.reset();
    forgetPreview();
}

void ObjectBuyTouchHandler::init(IsometricLevel* level) {
    if (level) level->showGrid();
}

void ObjectBuyTouchHandler::clean(IsometricLevel* level) {
    if (level) level->hideGrid();
    // A preview on another island went with that island's display: it is only forgotten.
    if (curLevel_.lock().get() != level) forgetPreview();
    dropPreview();
}

void ObjectBuyTouchHandler::handleTouch(IsometricLevel&, const SubcellTouch&) {}

void ObjectBuyTouchHandler::handleTap(IsometricLevel& level, const SubcellTap& tap) {
    if (!curItem_.get().is_object()) return;  // buy mode without a chosen item places nothing
    // Checked before the old preview is dropped, so a tap where the item cannot stand leaves that
    // preview in place.
    if (!ObjectManipulationUtils::canPlaceObject(level, nullptr, sideOf(curItem_), tap.xSubcell,
                                                 tap.ySubcell))
        return;
    dropPreview();

    auto preview = SceneObject::create(static_cast<int>(numberIn(curItem_, "id")),
                                       UsableObjectInfo::Status::Unused, tap.xSubcell, tap.ySubcell, false);
    preview->group->alpha = kPreviewAlpha;
    buyConfirmHandler_ = preview->group->addEventListener(platform::events::tap,
                                                          [this](platform::TouchEvent&) { return buy(); });
    curObject_ = preview;
    // Held weakly, so a waiting preview does not keep its island alive.
    curLevel_ = level.weak_from_this();
    level.addObject(preview);
    level.updateGrid();
    level.resortObjects();
}

bool ObjectBuyTouchHandler::buy() {
    auto level = curLevel_.lock();
    if (!curObject_ || !level) return false;
    // An item priced in starmoney costs nothing in caps: it is paid in starmoney.
    const long long starmoney = numberIn(curItemValue_, "starmoney_cost");
    // With starmoney_cost 5 and cost 100, the player pays 5 starmoney and no caps; a missing or
    // zero starmoney_cost falls back to cost.
    const bool paid = starmoney > 0 ? User::tryToSpendStarmoney(starmoney)
                                    : User::tryToSpendMoney(numberIn(curItemValue_, "cost"));
    if (!paid) return false;

    const long long exp = numberIn(curItemValue_, "exp");
    User::addXp(exp);
    EventBus::fireEvent(Event(events::experienceUpdate).set("amount", exp));

    // From here clean() has no preview to remove, so the bought object stays when the mode
    // changes.
    auto bought = forgetPreview();
    bought->group->alpha = 1;
    ObjectManipulationUtils::addObjectToPathfindingMap(*level, *bought);
    EventBus::fireEvent(objectEditEvent(events::objectBuy, bought, level->w));
    return true;
}

std::shared_ptr<SceneObject> ObjectBuyTouchHandler::forgetPreview() {
    auto preview = std::move(curObject_);
    curLevel_.reset();
    if (preview && preview->group) preview->group->removeEventListener(buyConfirmHandler_);
    buyConfirmHandler_ = 0;
    return preview;
}

void ObjectBuyTouchHandler::dropPreview() {
    // The island must be locked first, because forgetPreview clears curLevel_.
    auto level = curLevel_.lock();
    auto preview = forgetPreview();
    if (!preview || !level || level->hasBeenLeft()) return;
    level->removeObject(*preview);
    level->updateGrid();
}

}  // namespace tindora
