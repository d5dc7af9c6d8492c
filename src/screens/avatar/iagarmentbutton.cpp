/*
 * Centres a garment picture in its frame at the largest scale that fits, and runs the handler on
 * release.
 */
#include "screens/avatar/iagarmentbutton.h"

#include <algorithm>

#include "screens/avatar/iagarmentcategoryicons.h"
#include "toolkit/iwscrolldrag.h"
#include "toolkit/ulistenerutils.h"

namespace tindora {

GarmentButton::GarmentButton(const std::string& picturePath, std::function<void()> handler) {
    group = platform::display::newGroup();
    frame = centredPicture(CustomizationResourcesLoc + "Item.png", *group);
    picture = centredPicture(picturePath, *group);
    // A 100 by 120 frame leaves 80, so a 160 by 40 picture gets min(0.5, 2) = 0.5. The floors of 1
    // keep the scale positive and the divisors off zero.
    const double room = std::max(1.0, std::min(frame->width(), frame->height()) - 2 * kMargin);
    const double scale =
        std::min(room / std::max(1.0, picture->width()), room / std::max(1.0, picture->height()));
    picture->xScale = picture->yScale = scale;
    // The group can outlive this object; the expired token then stops the handler.
    std::weak_ptr<char> alive = alive_;
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(
        group,
        [alive, handler = std::move(handler)](platform::TouchEvent&) {
            if (!alive.expired() && handler) handler();
        },
        kPressScale);
}

}  // namespace tindora
