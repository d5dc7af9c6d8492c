/*
 * Turns touch events into release calls through one listener, built in addReleaseHandler; the
 * other adders supply it with press and end callbacks that scale the object, move the focus or
 * both. A press puts the touch id into the shared set, a move past the tolerance or the end of the
 * touch takes it out, and only the end calls the release callback. The press and scaling states
 * live in the listener's closures.
 */
#include "toolkit/ulistenerutils.h"

#include <cmath>
#include <set>

#include "foundation/dmodules.h"
#include "platform/tween.h"

namespace tindora::ListenerUtils {
namespace {

struct CapturedTouches {
    std::set<std::uint64_t> ids;
};

std::set<std::uint64_t>& captured() {
    // A touch whose end never reached the handler that took it (the finger ended
    // over another object) would otherwise stay captured for ever: forget every
    // touch that ends or is cancelled, wherever that happens.
    static const bool observing = [] {
        // Registered once per program, while the lambda looks the set up at each event and so
        // works on the state then in force. Erasing an id that the handler has already given back
        // does nothing.
        platform::input::addTouchObserver([](const platform::TouchEvent& e) {
            if (e.phase == platform::TouchPhase::Ended || e.phase == platform::TouchPhase::Cancelled)
                Modules::state<CapturedTouches>().ids.erase(e.id);
        });
        return true;
    }();
    (void)observing;
    return Modules::state<CapturedTouches>().ids;
}

// One per registration, shared through the listener's closure; x and y are where the latest press
// began.
struct ReleaseState {
    bool pressed = false;
    double x = 0, y = 0;
};

// The shrink of a pressed object and its growing back.
struct Feedback {
    // Weak, because the listener on the object holds this struct: a strong pointer would let the
    // object keep itself alive.
    std::weak_ptr<platform::DisplayObject> object;
    double factor = kDefaultFactor;
    double restX = 1, restY = 1;
    platform::TweenId touchReactiveTransition = 0;

    void scaleTo(const std::shared_ptr<platform::DisplayObject>& o, double sx, double sy) {
        touchReactiveTransition = platform::transition::to(
            o, {.time = kFeedbackMs, .xScale = sx, .yScale = sy, .onComplete = [this] {
                    touchReactiveTransition = 0;
                }});
    }
    // A tween still running is dropped and its object put back to rest first, so
    // quick presses never shrink it below factor x rest.
    void settle(platform::DisplayObject& o) {
        if (!platform::transition::running(touchReactiveTransition)) return;
        platform::transition::cancel(touchReactiveTransition);
        touchReactiveTransition = 0;
        o.xScale = restX;
        o.yScale = restY;
    }
    void press() {
        auto o = object.lock();
        if (!o) return;
        // Must come before the rest scale is read: with factor 0.9, a press that caught the object
        // growing back at 0.95 would otherwise take 0.95 as rest and shrink it to 0.855.
        settle(*o);
        restX = o->xScale;
        restY = o->yScale;
        scaleTo(o, restX * factor, restY * factor);
    }
    void release() {
        auto o = object.lock();
        if (!o) return;
        // If the shrink is still running, this jumps to the rest scale, and the growth that
        // follows covers no distance.
        settle(*o);
        scaleTo(o, restX, restY);
    }
    // The tween's completion writes through a bare this pointer, so it must not outlive the
    // struct.
    ~Feedback() { platform::transition::cancel(touchReactiveTransition); }
};

PhaseCallback focusPress(const platform::DisplayObjectPtr& object, bool answer) {
    std::weak_ptr<platform::DisplayObject> weak = object;
    return [weak, answer](platform::TouchEvent& e) {
        if (auto o = weak.lock()) platform::input::setFocus(o, e.id);
        return answer;
    };
}

// Serves both the end of a touch and a drag past the tolerance, so the focus is given back in
// either case.
bool focusEnd(platform::TouchEvent& e) {
    platform::input::setFocus(nullptr, e.id);
    return false;
}

}  // namespace

platform::ListenerId addReleaseHandler(const platform::DisplayObjectPtr& object, ReleaseCallback onRelease,
                                       PhaseCallback onPress, PhaseCallback onEnd, double tolerance) {
    if (!onRelease || !object) return 0;
    // Called for its side effect: the observer is in place before the first press.
    captured();
    auto state = std::make_shared<ReleaseState>();
    return object->addEventListener(platform::events::touch,
                                    [state, onRelease = std::move(onRelease), onPress = std::move(onPress),
                                     onEnd = std::move(onEnd), tolerance](platform::TouchEvent& e) -> bool {
                                        auto& ids = captured();
                                        if (e.phase == platform::TouchPhase::Began) {
                                            // Already taken, for example by a handler above that
                                            // answered false and let the press travel on.
                                            if (ids.count(e.id)) return false;
                                            state->pressed = true;
                                            ids.insert(e.id);
                                            state->x = e.x;
                                            state->y = e.y;
                                            return onPress ? onPress(e) : true;
                                        }
                                        if (!state->pressed) return false;
                                        if (e.phase == platform::TouchPhase::Moved) {
                                            // From (100, 100) to (120, 115) is 25, which stays
                                            // pressed under a tolerance of 28; to (120, 121) is
                                            // 29, which cancels. Tolerance 0 cancels on the first
                                            // move event, even one of no distance.
                                            if (std::hypot(e.x - state->x, e.y - state->y) < tolerance)
                                                return true;
                                            state->pressed = false;
                                            ids.erase(e.id);
                                            return onEnd ? onEnd(e) : false;
                                        }
                                        if (e.phase == platform::TouchPhase::Ended) {
                                            state->pressed = false;
                                            // Freed before the callbacks, so isCaptured answers
                                            // false for this touch inside them. onEnd runs first,
                                            // so the focus is given back before the release action
                                            // starts.
                                            ids.erase(e.id);
                                            const bool answer = onEnd ? onEnd(e) : true;
                                            onRelease(e);
                                            return answer;
                                        }
                                        return false;  // a cancelled touch leaves the press as it was
                                    });
}

platform::ListenerId addTouchReactiveReleaseHandler(const platform::DisplayObjectPtr& object,
                                                    ReleaseCallback onRelease, double factor,
                                                    PhaseCallback onPress, PhaseCallback onEnd,
                                                    double tolerance) {
    if (!onRelease || !object) return 0;
    auto feedback = std::make_shared<Feedback>();
    feedback->object = object;
    feedback->factor = factor;
    // This wrapper is never empty, so addReleaseHandler's default of claiming the press does not
    // apply; without onPress the answer is false.
    auto press = [feedback, onPress = std::move(onPress)](platform::TouchEvent& e) {
        feedback->press();
        return onPress ? onPress(e) : false;
    };
    auto end = [feedback, onEnd = std::move(onEnd)](platform::TouchEvent& e) {
        feedback->release();
        return onEnd ? onEnd(e) : false;
    };
    return addReleaseHandler(object, std::move(onRelease), std::move(press), std::move(end), tolerance);
}

void addFocusedReleaseHandler(const platform::DisplayObjectPtr& object, ReleaseCallback onRelease) {
    addReleaseHandler(object, std::move(onRelease), focusPress(object, true), focusEnd);
}

void addFocusedTouchReactiveReleaseHandler(const platform::DisplayObjectPtr& object,
                                           ReleaseCallback onRelease, double factor) {
    addTouchReactiveReleaseHandler(object, std::move(onRelease), factor, focusPress(object, true), focusEnd);
}

platform::ListenerId addTouchTransparentFocusedTouchReactiveReleaseHandler(
    const platform::DisplayObjectPtr& object, ReleaseCallback onRelease, double factor) {
    return addTouchReactiveReleaseHandler(object, std::move(onRelease), factor, focusPress(object, false),
                                          focusEnd, 0);
}

// An id of 0, which the adders return when nothing was added, is ignored.
void removeReleaseHandler(const platform::DisplayObjectPtr& object, platform::ListenerId listener) {
    if (object && listener) object->removeEventListener(listener);
}

bool isCaptured(std::uint64_t touchId) { return captured().count(touchId) > 0; }

}  // namespace tindora::ListenerUtils
