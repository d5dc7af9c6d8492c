// The window's mouse and fingers, turned into the same finger phases that tests
// script. Holding Ctrl while pressing the left button adds a second finger on the
// opposite side of the content area's centre; it mirrors the mouse until release,
// so dragging away from or towards the centre pinches.
#include <SDL.h>

#include "core/backend.h"
#include "platform/display.h"
#include "platform/touch.h"

namespace platform::detail {
namespace {

bool mirroring = false;
Point lastMouse;

Point mirrored(Point p) { return {display::contentWidth - p.x, display::contentHeight - p.y}; }

Point fingerPoint(const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(f.windowID)) SDL_GetWindowSize(window, &w, &h);
    return windowToContent(f.x * w, f.y * h);
}

void mouse(TouchPhase phase, Point p) {
    lastMouse = p;
    input::injectTouch(phase, input::kMouse, p.x, p.y);
    if (mirroring) {
        Point m = mirrored(p);
        input::injectTouch(phase, input::kEmulatedFinger, m.x, m.y);
    }
}

void onSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mirroring = (SDL_GetModState() & KMOD_CTRL) != 0;
            mouse(TouchPhase::Began, windowToContent(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
            mouse(TouchPhase::Moved, windowToContent(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouse(TouchPhase::Ended, windowToContent(e.button.x, e.button.y));
            mirroring = false;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Point p = fingerPoint(e.tfinger);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // SDL numbers fingers from 0, so they never meet the mouse's negative numbers.
            input::injectTouch(phase, static_cast<input::Finger>(e.tfinger.fingerId & 0x7fffffffffffffffLL),
                               p.x, p.y);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A release outside the window never arrives: end the presses here.
                mouse(TouchPhase::Cancelled, lastMouse);
                mirroring = false;
            }
            break;
        default:
            break;
    }
}

}  // namespace

void installTouchInput() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    addSdlEventHook(onSdlEvent);
}

}  // namespace platform::detail
