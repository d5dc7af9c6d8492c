// Timers and frames on one clock. Due timers are taken as a snapshot at the start
// of a frame, so a timer created inside a callback waits for the next frame.
#include "platform/timer.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/lifelong.h"

namespace platform {
namespace {

struct Timer {
    TimerId id;
    double delay;
    double due;
    int iterations;  // 0: for ever
    int count = 0;
    TimerCallback callback;
};

struct ClockState {
    double now = 0;
    long long frameIndex = 0;  // the next frame on the virtual grid
    bool suspended = false;
    TimerId nextTimerId = 1;
    std::map<TimerId, Timer> timers;  // ordered by id, i.e. creation
    std::uint64_t nextListenerId = 1;
    std::vector<std::pair<FrameListenerId, std::function<void(double)>>> frameListeners;
    std::vector<std::pair<SystemListenerId, std::function<void(SystemEvent)>>> systemListeners;
};

ClockState& state() {
    static detail::Lifelong<ClockState> s;
    return s.value;
}

std::vector<clock::EngineHooks>& engineHooks() {
    static detail::Lifelong<std::vector<clock::EngineHooks>> hooks;
    return hooks.value;
}

// A hook may add hooks (an engine part loaded on first use), which moves the list.
template <typename Member, typename... Args>
void runHooks(Member member, Args... args) {
    auto& hooks = engineHooks();
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        auto fn = hooks[i].*member;
        if (fn) fn(args...);
    }
}

template <typename List>
void removeById(List& list, std::uint64_t id) {
    for (auto& entry : list) {
        if (entry.first == id) entry.second = nullptr;  // compacted after dispatch
    }
}

template <typename List, typename... Args>
void dispatch(List& list, Args... args) {
    // Index-based walk over a list that may grow; removed entries are nulled.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto fn = list[i].second;
        if (fn) fn(args...);
    }
    std::erase_if(list, [](const auto& e) { return !e.second; });
}

}  // namespace

double getTimer() { return state().now; }

TimerId performWithDelay(double delayMs, TimerCallback callback, int iterations) {
    auto& s = state();
    TimerId id = s.nextTimerId++;
    double delay = std::max(0.0, delayMs);
    s.timers.emplace(id, Timer{id, delay, s.now + delay, std::max(0, iterations), 0, std::move(callback)});
    return id;
}

void cancelTimer(TimerId id) { state().timers.erase(id); }

bool timerActive(TimerId id) { return state().timers.count(id) > 0; }

FrameListenerId addFrameListener(std::function<void(double)> listener) {
    auto& s = state();
    FrameListenerId id = s.nextListenerId++;
    s.frameListeners.emplace_back(id, std::move(listener));
    return id;
}

void removeFrameListener(FrameListenerId id) { removeById(state().frameListeners, id); }

SystemListenerId addSystemListener(std::function<void(SystemEvent)> listener) {
    auto& s = state();
    SystemListenerId id = s.nextListenerId++;
    s.systemListeners.emplace_back(id, std::move(listener));
    return id;
}

void removeSystemListener(SystemListenerId id) { removeById(state().systemListeners, id); }

namespace clock {

void runFrame(double nowMs) {
    auto& s = state();
    if (s.suspended) return;
    s.now = std::max(s.now, nowMs);
    const double now = s.now;

    // A frame with a zero delay must wait for the next frame: a timer created
    // in this frame is never due in it, because the snapshot is taken first.
    std::vector<std::pair<double, TimerId>> due;
    for (auto& [id, t] : s.timers) {
        if (t.due <= now) due.emplace_back(t.due, id);
    }
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [when, id] : due) {
        auto it = s.timers.find(id);
        if (it == s.timers.end()) continue;  // cancelled by an earlier callback
        Timer& t = it->second;
        t.count += 1;
        TimerEvent ev{now, t.count, id};
        auto callback = t.callback;  // the timer may be cancelled inside
        bool last = t.iterations != 0 && t.count >= t.iterations;
        if (last) {
            s.timers.erase(it);
        } else {
            // The next firing keeps the rhythm, but never falls in this frame again.
            t.due = std::max(t.due + t.delay, now + (t.delay > 0 ? 0.0 : 1e-9));
            if (t.due <= now) t.due = now + 1e-9;
        }
        if (callback) callback(ev);
    }
    runHooks(&clock::EngineHooks::step, now);
    dispatch(s.frameListeners, now);
}

void advance(double ms) {
    auto& s = state();
    if (s.suspended) return;
    const double target = s.now + std::max(0.0, ms);
    while (true) {
        double frameTime = static_cast<double>(s.frameIndex) * kFrameMs;
        if (frameTime > target + 1e-9) break;
        s.frameIndex += 1;
        if (frameTime < s.now) continue;  // a frame already passed by a real-time run
        runFrame(frameTime);
    }
    s.now = target;
}

void suspend() {
    auto& s = state();
    if (s.suspended) return;
    dispatch(s.systemListeners, SystemEvent::Suspend);
    runHooks(&clock::EngineHooks::suspend);
    s.suspended = true;
}

void resume() {
    auto& s = state();
    if (!s.suspended) return;
    s.suspended = false;
    runHooks(&clock::EngineHooks::resume);
    dispatch(s.systemListeners, SystemEvent::Resume);
}

bool suspended() { return state().suspended; }

void reset() {
    // The old timers die after the new state is in place: a callback's captures may
    // end in a destructor that cancels a timer of its own.
    { ClockState old = std::exchange(state(), ClockState{}); }
    runHooks(&clock::EngineHooks::reset);
}

void addEngineHooks(EngineHooks hooks) { engineHooks().push_back(std::move(hooks)); }

}  // namespace clock
}  // namespace platform
