/*
 * Carries one object from press to release. While it is held, the camera is off and the object is
 * out of the pathfinding map; putDown restores both if the island is still there, and only the
 * camera if it is not. The move event is fired at release, not during the drag, with the starting
 * cell beside the object.
 */
#include "world/iobjectmovetouchhandler.h"

#include "foundation/deventbus.h"
#include "world/events.h"
#include "world/iscenemovehandler.h"
#include "world/oisometriclevel.h"
#include "world/oobjectmanipulationutils.h"
#include "world/osceneobject.h"

namespace tindora {

void ObjectMoveTouchHandler::init(IsometricLevel* level) {
    if (level) level->showGrid();
}

void ObjectMoveTouchHandler::clean(IsometricLevel* level) {
    if (level) level->hideGrid();
}

void ObjectMoveTouchHandler::handleTouch(IsometricLevel& level, const SubcellTouch& touch) {
    switch (touch.phase) {
        case platform::TouchPhase::Began:
            // Only a second finger finds a hold under way.
            if (curObject_) putDown();
            pickUp(level, touch.xSubcell, touch.ySubcell);
            break;
        case platform::TouchPhase::Moved:
            if (curObject_) dragTo(level, touch.xSubcell, touch.ySubcell);
            break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled:
            if (curObject_) {
                putDown();
            } else {
                // A release with nothing held also enables the camera, and setEnabled clears its
                // record of the fingers.
                SceneMoveHandler::setEnabled(true);
            }
            break;
    }
}

void ObjectMoveTouchHandler::pickUp(IsometricLevel& level, int x, int y) {
    // Reset before the early return, so an earlier drag never counts for this press.
    moved_ = false;
    UsableObject* found = ObjectManipulationUtils::selectObjectForManipulation(level, x, y);
    auto* object = dynamic_cast<SceneObject*>(found);  // a dig tile is never picked up
    if (!object) return;
    curObject_ = std::static_pointer_cast<SceneObject>(object->shared_from_this());
    holdLevel_ = level.weak_from_this();
    object->setSelected(true);
    // Kept for the event's oldX and oldY, since dragging overwrites the object's own position.
    startX_ = static_cast<int>(object->x);
    startY_ = static_cast<int>(object->y);
    SceneMoveHandler::setEnabled(false);
    removedFromPFMap_ = true;
    ObjectManipulationUtils::removeObjectFromPathfindingMap(level, *object);
    level.updateGrid();
}

void ObjectMoveTouchHandler::dragTo(IsometricLevel& level, int x, int y) {
    moved_ = true;
    if (holdLevel_.lock().get() != &level) return;
    if (!ObjectManipulationUtils::canPlaceObject(level, *curObject_, x, y)) return;
    // The first successful move of a hold passes true, as pickUp has already taken the object out
    // of the map; later ones pass false.
    ObjectManipulationUtils::moveObject(level, *curObject_, x, y, removedFromPFMap_);
    removedFromPFMap_ = false;
    level.resortObjects();
}

void ObjectMoveTouchHandler::putDown() {
    // Taking the pointer out first ends the hold before the event fires, so held() is already null
    // for its listeners.
    auto object = std::move(curObject_);
    auto level = holdLevel_.lock();
    holdLevel_.reset();
    // Done before the island check, so the camera comes back even when the island is gone.
    SceneMoveHandler::setEnabled(true);
    // An island left during the hold took the object with it.
    if (!level || level->hasBeenLeft()) return;
    ObjectManipulationUtils::addObjectToPathfindingMap(*level, *object);
    object->setSelected(false);
    if (moved_) {
        Event e = objectEditEvent(events::objectMove, object, level->w);
        e.set("oldX", startX_).set("oldY", startY_);
        EventBus::fireEvent(e);
    }
    level->updateGrid();
}

}  // namespace tindora
