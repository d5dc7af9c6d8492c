#include "world/iwalktouchhandler.h"

namespace tindora {

void WalkTouchHandler::handleTouch(IsometricLevel& level, const SubcellTouch& touch) {
    (void)level;
    switch (touch.phase) {
        case platform::TouchPhase::Began:
            began_ = true;
            break;
        case platform::TouchPhase::Moved:
            began_ = false;
            break;
        case platform::TouchPhase::Ended:
            if (began_) {
                // walking comes with the level's character
            }
            began_ = false;
            break;
        case platform::TouchPhase::Cancelled:
            break;
    }
}

}  // namespace tindora
