// A small release handler for the window frames' own buttons (close icons, OK,
// arrows): a press that ends close to where it began calls the action once.
// The focused variant keeps the touch while pressed and shrinks the object under
// the finger; the plain one swallows the press and needs no focus.
#pragma once
#include <cmath>
#include <functional>
#include <memory>

#include "platform/display.h"
#include "platform/touch.h"

namespace tindora::windowtouch {

struct ReleaseOptions {
    bool focused = true;    // hold the stage focus of the touch while pressed
    double shrink = 0.9;    // scale under the finger; 1 for none
    double tolerance = 28;  // a move this far cancels the press
};

inline void addReleaseHandler(const std::shared_ptr<platform::DisplayObject>& object,
                              std::function<void(platform::TouchEvent&)> onRelease,
                              ReleaseOptions options = {}) {
    struct Press {
        bool pressed = false;
        double x0 = 0, y0 = 0, restX = 1, restY = 1;
    };
    auto press = std::make_shared<Press>();
    std::weak_ptr<platform::DisplayObject> weak = object;
    auto release = [press, weak]() {
        press->pressed = false;
        if (auto o = weak.lock()) {
            o->xScale = press->restX;
            o->yScale = press->restY;
        }
    };
    object->addEventListener(
        "touch", [press, weak, options, release, onRelease = std::move(onRelease)](platform::TouchEvent& e) {
            auto o = weak.lock();
            if (!o) return false;
            switch (e.phase) {
                case platform::TouchPhase::Began:
                    press->pressed = true;
                    press->x0 = e.x;
                    press->y0 = e.y;
                    press->restX = o->xScale;
                    press->restY = o->yScale;
                    o->xScale *= options.shrink;
                    o->yScale *= options.shrink;
                    if (options.focused) platform::input::setFocus(o, e.id);
                    return true;
                case platform::TouchPhase::Moved:
                    if (!press->pressed) return false;
                    if (std::hypot(e.x - press->x0, e.y - press->y0) < options.tolerance) return true;
                    release();
                    if (options.focused) platform::input::setFocus(nullptr, e.id);
                    return false;
                case platform::TouchPhase::Ended:
                    if (!press->pressed) return false;
                    release();
                    if (options.focused) platform::input::setFocus(nullptr, e.id);
                    onRelease(e);
                    return true;
                case platform::TouchPhase::Cancelled:
                    return false;
            }
            return false;
        });
}

}  // namespace tindora::windowtouch
