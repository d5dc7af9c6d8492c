// Touch and tap events as display objects hear them. Dispatch and focus live with
// the input code; a display object only stores its listeners.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    std::string name = "touch";  // "touch" or "tap"
    TouchPhase phase = TouchPhase::Began;
    std::uint64_t id = 0;  // the finger
    double x = 0, y = 0;   // content coordinates
    double xStart = 0, yStart = 0;
    double time = 0;  // getTimer() when it happened
    int numTaps = 0;
    DisplayObject* target = nullptr;  // the object whose listener is being called
};

// A listener returns true when it handled the event, so that nothing below hears it.
using TouchListener = std::function<bool(TouchEvent&)>;
using ListenerId = std::uint64_t;

}  // namespace platform
