// Touch dispatch, stage focus and taps, and the fingers that feed them.
#include "platform/touch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "core/lifelong.h"
#include "core/modal.h"
#include "platform/display.h"
#include "platform/timer.h"

namespace platform::input {
namespace {

struct FingerState {
    std::uint64_t id = 0;
    double xStart = 0, yStart = 0;
    double x = 0, y = 0;
    double farthest = 0;  // from the press
};

struct InputState {
    std::map<Finger, FingerState> fingers;
    std::map<std::uint64_t, std::weak_ptr<DisplayObject>> focusById;
    std::weak_ptr<DisplayObject> focusAll;
    bool hasFocusAll = false;
    bool multitouch = true;
    // The last tap, for numTaps.
    double lastTapTime = -1e18;
    double lastTapX = 0, lastTapY = 0;
    int lastTapCount = 0;
    bool hooked = false;
};

struct Observers {
    TouchObserverId next = 1;
    std::vector<std::pair<TouchObserverId, std::function<void(const TouchEvent&)>>> list;
};

Observers& observers() {
    static detail::Lifelong<Observers> o;
    return o.value;
}

void notifyObservers(const TouchEvent& event) {
    const auto snapshot = observers().list;
    for (const auto& [id, fn] : snapshot) {
        const auto& live = observers().list;
        if (std::any_of(live.begin(), live.end(), [id = id](const auto& o) { return o.first == id; }))
            fn(event);
    }
}

// Touch ids never repeat in a process, not even across resets: a stale id kept by
// a handler must never match a new press.
std::uint64_t nextTouchId = 1;

InputState& state() {
    static detail::Lifelong<InputState> s;
    return s.value;
}

void hookClock() {
    InputState& s = state();
    if (s.hooked) return;
    s.hooked = true;
    clock::addEngineHooks({.step = nullptr, .reset = reset, .suspend = nullptr, .resume = nullptr});
}

bool usable(const std::shared_ptr<DisplayObject>& o) { return o && !o->removed(); }

bool stillRegistered(const DisplayObject& o, const std::string& name, ListenerId id) {
    for (const auto& [lid, fn] : o.eventListeners(name)) {
        if (lid == id) return true;
    }
    return false;
}

// Calls the object's listeners of the event's name; true once one handled it.
bool callListeners(const std::shared_ptr<DisplayObject>& object, TouchEvent& event,
                   std::set<ListenerId>& called) {
    for (auto& [id, fn] : object->eventListeners(event.name)) {
        if (!usable(object)) return false;
        if (called.count(id) || !stillRegistered(*object, event.name, id)) continue;
        called.insert(id);
        event.target = object.get();
        if (fn(event)) return true;
    }
    return false;
}

std::shared_ptr<DisplayObject> focusedFor(std::uint64_t id) {
    InputState& s = state();
    if (s.hasFocusAll) {
        auto o = s.focusAll.lock();
        if (usable(o)) return o;
        s.focusAll.reset();
        s.hasFocusAll = false;
    }
    auto it = s.focusById.find(id);
    if (it == s.focusById.end()) return nullptr;
    auto o = it->second.lock();
    if (usable(o)) return o;
    s.focusById.erase(it);
    return nullptr;
}

void propagate(TouchEvent& event) {
    std::set<ListenerId> called;
    auto hits = display::hitTest(event.x, event.y);
    if (hits.empty()) hits.push_back(display::stage());
    for (const auto& leaf : hits) {
        // The chain is taken before any listener runs: a listener may move or remove groups.
        std::vector<std::shared_ptr<DisplayObject>> chain;
        for (DisplayObject* o = leaf.get(); o; o = o->parent()) chain.push_back(o->shared_from_this());
        for (const auto& o : chain) {
            if (usable(o) && callListeners(o, event, called)) return;
        }
    }
}

void tapAfter(const FingerState& f, double x, double y) {
    InputState& s = state();
    if (f.farthest > kTapDistance) return;
    const double now = getTimer();
    const bool follows =
        now - s.lastTapTime <= kMultiTapMs && std::hypot(x - s.lastTapX, y - s.lastTapY) <= kTapDistance;
    s.lastTapCount = follows ? s.lastTapCount + 1 : 1;
    s.lastTapTime = now;
    s.lastTapX = x;
    s.lastTapY = y;
    TouchEvent tap;
    tap.name = events::tap;
    tap.phase = TouchPhase::Ended;
    tap.id = f.id;
    tap.x = x;
    tap.y = y;
    tap.xStart = f.xStart;
    tap.yStart = f.yStart;
    tap.time = now;
    tap.numTaps = s.lastTapCount;
    dispatchTap(tap);
}

}  // namespace

void dispatchTouch(TouchEvent event) {
    hookClock();
    event.name = events::touch;
    if (detail::modalTakesTouch(event)) {
        // An open alert takes the touch; nothing beneath hears it.
    } else if (auto focused = focusedFor(event.id)) {
        std::set<ListenerId> called;
        callListeners(focused, event, called);
    } else {
        propagate(event);
    }
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled)
        state().focusById.erase(event.id);
    notifyObservers(event);
}

TouchObserverId addTouchObserver(std::function<void(const TouchEvent&)> observer) {
    Observers& o = observers();
    o.list.emplace_back(o.next, std::move(observer));
    return o.next++;
}

void removeTouchObserver(TouchObserverId id) {
    auto& list = observers().list;
    std::erase_if(list, [id](const auto& o) { return o.first == id; });
}

void dispatchTap(TouchEvent event) {
    hookClock();
    event.name = events::tap;
    if (detail::modalTakesTouch(event)) return;
    propagate(event);
}

void setFocus(const std::shared_ptr<DisplayObject>& object, std::uint64_t touchId) {
    hookClock();
    if (usable(object)) {
        state().focusById[touchId] = object;
    } else {
        state().focusById.erase(touchId);
    }
}

void setFocus(const std::shared_ptr<DisplayObject>& object) {
    hookClock();
    InputState& s = state();
    s.hasFocusAll = usable(object);
    s.focusAll = s.hasFocusAll ? object : nullptr;
}

std::shared_ptr<DisplayObject> focus(std::uint64_t touchId) { return focusedFor(touchId); }

void injectTouch(TouchPhase phase, Finger finger, double x, double y) {
    hookClock();
    InputState& s = state();
    auto it = s.fingers.find(finger);
    TouchEvent event;
    event.phase = phase;
    event.x = x;
    event.y = y;
    event.time = getTimer();
    if (phase == TouchPhase::Began) {
        if (it != s.fingers.end()) return;
        if (!s.multitouch && !s.fingers.empty()) return;
        FingerState f;
        f.id = nextTouchId++;
        f.xStart = f.x = x;
        f.yStart = f.y = y;
        s.fingers[finger] = f;
        event.id = f.id;
        event.xStart = x;
        event.yStart = y;
        dispatchTouch(event);
        return;
    }
    if (it == s.fingers.end()) return;
    FingerState& f = it->second;
    if (phase == TouchPhase::Moved && f.x == x && f.y == y) return;
    f.x = x;
    f.y = y;
    f.farthest = std::max(f.farthest, std::hypot(x - f.xStart, y - f.yStart));
    event.id = f.id;
    event.xStart = f.xStart;
    event.yStart = f.yStart;
    if (phase == TouchPhase::Moved) {
        dispatchTouch(event);
        return;
    }
    FingerState ended = f;
    s.fingers.erase(it);  // before the listeners run, so that a new press may start in them
    dispatchTouch(event);
    if (phase == TouchPhase::Ended) tapAfter(ended, x, y);
}

void injectMouseDown(double x, double y) { injectTouch(TouchPhase::Began, kMouse, x, y); }
void injectMouseMove(double x, double y) { injectTouch(TouchPhase::Moved, kMouse, x, y); }
void injectMouseUp(double x, double y) { injectTouch(TouchPhase::Ended, kMouse, x, y); }

std::uint64_t touchId(Finger finger) {
    auto it = state().fingers.find(finger);
    return it == state().fingers.end() ? 0 : it->second.id;
}

void setMultitouch(bool on) { state().multitouch = on; }

void reset() {
    InputState& s = state();
    s.fingers.clear();
    s.focusById.clear();
    s.focusAll.reset();
    s.hasFocusAll = false;
    s.multitouch = true;
    s.lastTapTime = -1e18;
    s.lastTapCount = 0;
}

}  // namespace platform::input
