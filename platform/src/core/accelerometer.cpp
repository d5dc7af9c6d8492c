/*
 * Keeps a list of shake listeners and a sampling rate in one shared state, and calls the listeners
 * in the order they were added when a shake is injected. The rate is only stored and read back
 * here; it does not affect delivery.
 */
#include "platform/accelerometer.h"

#include <algorithm>
#include <vector>

#include "platform/timer.h"

namespace platform::accelerometer {
namespace {
constexpr double kDefaultRate = 10;

struct State {
    std::vector<std::pair<ListenerId, Listener>> listeners;
    ListenerId nextId = 1;
    double rate = kDefaultRate;
    bool hooked = false;
};
State& state() {
    static State s;
    return s;
}

// Engine hooks survive the clock's reset, so one registration is enough. The reset leaves nextId
// alone, so an id from before it never matches a later listener.
void hookClockReset() {
    State& s = state();
    if (s.hooked) return;
    s.hooked = true;
    clock::addEngineHooks({.reset = [] {
        state().listeners.clear();
        state().rate = kDefaultRate;
    }});
}
}  // namespace

ListenerId addListener(Listener listener) {
    hookClockReset();
    State& s = state();
    const ListenerId id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void removeListener(ListenerId id) {
    std::erase_if(state().listeners, [id](const auto& entry) { return entry.first == id; });
}

std::size_t listenerCount() { return state().listeners.size(); }

void setSamplingRate(double perSecond) {
    hookClockReset();
    state().rate = perSecond;
}

double samplingRate() { return state().rate; }

void injectShake() {
    AccelerometerEvent event;
    event.isShake = true;
    event.time = getTimer();
    // A snapshot: a listener may remove itself or others; a removed one is not called.
    const auto snapshot = state().listeners;
    for (const auto& [id, listener] : snapshot) {
        const auto& now = state().listeners;
        // Looked up afresh for each entry because the previous call may have changed the list. A
        // listener added during a shake first hears the next one.
        if (std::none_of(now.begin(), now.end(), [id](const auto& e) { return e.first == id; })) continue;
        listener(event);
    }
}

}  // namespace platform::accelerometer
