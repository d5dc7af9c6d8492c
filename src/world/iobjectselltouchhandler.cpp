/*
 * Sells by two taps on the same object, with the mark kept as a weak pointer between them. A tap
 * elsewhere moves the mark or clears it.
 */
#include "world/iobjectselltouchhandler.h"

#include "foundation/deventbus.h"
#include "world/events.h"
#include "world/oisometriclevel.h"
#include "world/oobjectmanipulationutils.h"
#include "world/osceneobject.h"

namespace tindora {

void ObjectSellTouchHandler::clean(IsometricLevel*) { unmark(); }

void ObjectSellTouchHandler::handleTouch(IsometricLevel&, const SubcellTouch&) {}

void ObjectSellTouchHandler::handleTap(IsometricLevel& level, const SubcellTap& tap) {
    // A dig tile is never sold.
    auto* found = dynamic_cast<SceneObject*>(
        ObjectManipulationUtils::selectObjectForManipulation(level, tap.xSubcell, tap.ySubcell));
    auto marked = curObject_.lock();
    // The null test matters: with nothing marked and nothing found, the two pointers would compare
    // equal.
    if (marked && marked.get() == found) {
        curObject_.reset();
        Event e = objectEditEvent(events::objectSell, marked, level.w);
        // Fired before the removal, so listeners still find the object on the island; marked keeps
        // it alive throughout.
        EventBus::fireEvent(e);
        level.removeObject(*marked);
        level.updateGrid();
        return;
    }
    unmark();
    if (!found) return;
    found->group->alpha = kMarkedAlpha;
    curObject_ = std::static_pointer_cast<SceneObject>(found->shared_from_this());
}

void ObjectSellTouchHandler::unmark() {
    auto marked = curObject_.lock();
    curObject_.reset();
    if (marked && marked->group) marked->group->alpha = 1;
}

}  // namespace tindora
