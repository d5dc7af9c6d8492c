// Touch and tap events as display objects hear them, their dispatch, the stage's
// touch focus, and the fingers that feed them (scripted in tests, SDL's mouse and
// fingers in the window).
//
// Dispatch: the objects under the point are tried from the top one down; for
// each, its own "touch" listeners, then those of each group above it up to the
// stage. A listener hears an event at most once, and the first that returns true
// ends the dispatch; objects without listeners let everything through. A touch
// whose id has the focus (or any touch, while one object holds the focus of all)
// goes to that object's listeners only. Taking the focus inside a dispatch leaves
// the event under way to finish; removing the focused object frees the focus.
//
// A tap follows the end of a touch that never went further than kTapDistance
// from its press; it goes down the same way to "tap" listeners, with numTaps
// counting taps that follow each other within kMultiTapMs near one place.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/events.h"

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    std::string name = events::touch;  // events::touch or events::tap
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

namespace input {

// Content units; larger than a finger's tremble, smaller than the smallest drag
// the game reacts to (buttons cancel at 28).
constexpr double kTapDistance = 10;
constexpr double kMultiTapMs = 300;

// Fingers are numbered as the device does; the mouse is one more finger. Each
// press of a finger gets a fresh touch id, never used before; a move to the point
// the finger is already on is dropped; phases of a finger that is not down, and
// presses of a finger already down, are ignored.
using Finger = std::int64_t;
constexpr Finger kMouse = -1;
constexpr Finger kEmulatedFinger = -2;  // the window's second finger (see the README)

void injectTouch(TouchPhase phase, Finger finger, double x, double y);
void injectMouseDown(double x, double y);
void injectMouseMove(double x, double y);
void injectMouseUp(double x, double y);

// The touch id of the finger's press under way, 0 while it is up.
std::uint64_t touchId(Finger finger);

// Multitouch is on at first; with it off, only the first finger down is heard
// until it is up.
void setMultitouch(bool on);

// Delivers an event through the rules above (fingers do this; tests may too).
void dispatchTouch(TouchEvent event);
void dispatchTap(TouchEvent event);

// Observers hear every touch event once its dispatch is over, whoever handled it
// (bookkeeping that must see the end of a touch that ended over another object).
// They are kept across reset(); an observer may remove itself while it is called.
using TouchObserverId = std::uint64_t;
TouchObserverId addTouchObserver(std::function<void(const TouchEvent&)> observer);
void removeTouchObserver(TouchObserverId id);

// The stage's focus: of one touch, or of every touch; null frees it.
void setFocus(const std::shared_ptr<DisplayObject>& object, std::uint64_t touchId);
void setFocus(const std::shared_ptr<DisplayObject>& object);
std::shared_ptr<DisplayObject> focus(std::uint64_t touchId);

// Forgets the fingers, the focus and the taps (between tests; the clock's reset does it too).
void reset();

}  // namespace input
}  // namespace platform
