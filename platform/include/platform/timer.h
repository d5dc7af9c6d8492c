// The one clock of the game: a millisecond clock, one-shot and repeating timers,
// and the per-frame event. In the window it follows real time (and stands still
// while the application is suspended); headless it only moves when told to.
#pragma once
#include <cstdint>
#include <functional>

namespace platform {

using TimerId = std::uint64_t;

struct TimerEvent {
    double time = 0;     // the clock when the timer fired, in ms
    int count = 0;       // how many times this timer has fired, this call included
    TimerId source = 0;  // the timer itself, so a callback can cancel it
};
using TimerCallback = std::function<void(const TimerEvent&)>;

// Milliseconds since the application started, as of the current frame.
double getTimer();

// Starts a timer that fires `iterations` times (0: for ever), every `delayMs`.
// Timers are checked once per frame and fire at most once per frame, in the
// order of their due time, ties in the order of creation. A delay of 0 fires at
// the next frame, never at once.
TimerId performWithDelay(double delayMs, TimerCallback callback, int iterations = 1);

// Stops a timer. A no-op for a finished or unknown timer, safe inside its own callback.
void cancelTimer(TimerId id);

// True while the timer has firings left.
bool timerActive(TimerId id);

using FrameListenerId = std::uint64_t;
// The per-frame event, 30 times a second; `time` is getTimer() of the frame.
// Adding and removing frame listeners while the frame event runs is safe.
FrameListenerId addFrameListener(std::function<void(double time)> listener);
void removeFrameListener(FrameListenerId id);

// Application suspend and resume ("applicationSuspend", "applicationResume").
enum class SystemEvent { Suspend, Resume };
using SystemListenerId = std::uint64_t;
SystemListenerId addSystemListener(std::function<void(SystemEvent)> listener);
void removeSystemListener(SystemListenerId id);

namespace clock {
constexpr double kFrameMs = 1000.0 / 30.0;

// Runs one frame at clock time `nowMs` (not before the current time): due
// timers, then the frame listeners. The backends call it; tests use advance().
void runFrame(double nowMs);

// Virtual clock: runs every frame whose time falls within the next `ms`
// milliseconds, in order, then leaves the clock `ms` later.
void advance(double ms);

// Suspends and resumes the application: timers stand still, the clock does
// not move while suspended, and the system listeners hear both events.
void suspend();
void resume();
bool suspended();

// Forgets every timer and listener and sets the clock back to 0 (between tests).
void reset();

// The engine's own parts that move with the clock (tweens, sprites, audio). They
// step in every frame after the timers and before the frame listeners, in the
// order they were added; unlike frame listeners they survive reset(), and they
// hear it, and suspend and resume, so that their state follows the clock's.
struct EngineHooks {
    std::function<void(double now)> step{};
    std::function<void()> reset{};
    std::function<void()> suspend{};
    std::function<void()> resume{};
};
void addEngineHooks(EngineHooks hooks);
}  // namespace clock

}  // namespace platform
