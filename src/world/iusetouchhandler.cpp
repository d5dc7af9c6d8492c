/*
 * Turns one touch into a use of an object or a walk. The press remembers the object under it and
 * starts the panel's timer; a movement drops the panel and marks the touch as moved; a release
 * without movement drops the panel and then acts on the remembered object. Objects and islands are
 * held weakly, so one that is gone simply counts as absent.
 */
#include "world/iusetouchhandler.h"

#include "world/aactor.h"
#include "world/oisometriclevel.h"
#include "world/oobjectutils.h"

namespace tindora {
namespace {
// The cell a subcell lies in.
int cellOf(int subcell) { return (subcell + 1) / 2; }
}  // namespace

// The timer's callback captures a bare `this`, so it must not outlive the handler.
UseTouchHandler::~UseTouchHandler() { platform::cancelTimer(curTimer_); }

void UseTouchHandler::handleTouch(IsometricLevel& level, const SubcellTouch& touch) {
    switch (touch.phase) {
        case platform::TouchPhase::Began:
            began(level, touch);
            break;
        case platform::TouchPhase::Moved:
            dropInfo();
            touchMoved_ = true;
            break;
        case platform::TouchPhase::Ended:
            if (!touchMoved_) {
                dropInfo();
                ended(level, touch);
            }
            break;
        case platform::TouchPhase::Cancelled:
            break;
    }
}

void UseTouchHandler::dropInfo() {
    platform::cancelTimer(curTimer_);
    curTimer_ = 0;
    if (auto object = curObject_.lock()) ObjectUtils::hideUseInfo(*object);
}

void UseTouchHandler::began(IsometricLevel& level, const SubcellTouch& touch) {
    // Must come before the reset of curObject_, through which it finds the panel to hide.
    dropInfo();
    touchMoved_ = false;
    level_ = level.weak_from_this();
    curObject_.reset();
    UsableObject* found = level.getObjectAt(cellOf(touch.xSubcell), cellOf(touch.ySubcell));
    // The boat is where the avatar lands, not a thing to use.
    if (!found || found->id == IsometricLevel::kBoatId) return;
    // Remembered even when it is not usable; ended() checks again and then walks there.
    curObject_ = found->weak_from_this();
    if (!found->isUsable()) return;
    std::weak_ptr<UsableObject> pressed = curObject_;
    std::weak_ptr<IsometricLevel> island = level_;
    curTimer_ =
        platform::performWithDelay(kInfoDelayMs, [this, pressed, island](const platform::TimerEvent&) {
            // The timer has fired, so its id is forgotten before anything else.
            curTimer_ = 0;
            auto object = pressed.lock();
            auto l = island.lock();
            if (object && l && !l->hasBeenLeft()) ObjectUtils::showUseInfo(*l, *object);
        });
}

void UseTouchHandler::ended(IsometricLevel& level, const SubcellTouch& touch) {
    Actor* avatar = controlledActor(level);
    if (!avatar || avatar->busy) return;
    auto object = curObject_.lock();
    // Unmarked before the new use is tried, so pressing the same object again leaves it marked if
    // the use succeeds.
    if (auto earlier = currentlyUsedObject_.lock(); earlier && object) earlier->setSelectedForUsage(false);
    if (!object || !object->isUsable()) {
        avatar->moveToClosestWalkableSubcell(level, touch.xSubcell, touch.ySubcell);
        return;
    }
    if (avatar->useObject(level, *object).value_or(false)) {
        object->setSelectedForUsage(true);
        currentlyUsedObject_ = object;
    }
}

}  // namespace tindora
