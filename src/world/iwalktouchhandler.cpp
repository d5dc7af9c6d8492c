/*
 * Sends the avatar walking when a touch is released without having moved; a single flag carries
 * this from press to release.
 */
#include "world/iwalktouchhandler.h"

#include "world/aactor.h"

namespace tindora {

void WalkTouchHandler::handleTouch(IsometricLevel& level, const SubcellTouch& touch) {
    switch (touch.phase) {
        case platform::TouchPhase::Began:
            began_ = true;
            break;
        case platform::TouchPhase::Moved:
            began_ = false;
            break;
        case platform::TouchPhase::Ended:
            if (began_) {
                if (Actor* avatar = controlledActor(level)) {
                    avatar->moveToClosestWalkableSubcell(level, touch.xSubcell, touch.ySubcell);
                }
            }
            // Cleared after the release, so that another release without a press of its own starts
            // no walk.
            began_ = false;
            break;
        case platform::TouchPhase::Cancelled:
            break;
    }
}

}  // namespace tindora
