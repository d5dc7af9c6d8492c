/*
 * Spreads a loop over the ticks of a platform timer. Both kinds of run wrap their loop in a step
 * function and pass it to startRun, which stores it in a state held jointly by the timer's
 * callback and the returned handles. Each tick calls the step up to perTick times. The run ends
 * when a step answers false or when the count has reached the total at the end of a chunk.
 */
#include "foundation/ubackgroundthread.h"

#include <algorithm>
#include <cmath>

#include "platform/timer.h"

namespace tindora {

BackgroundThread& BackgroundThread::instance() {
    static BackgroundThread runner;
    return runner;
}

namespace background_detail {
struct RunState {
    std::function<bool()> next;
    double total = 0;
    int perTick = 10;
    long long count = 0;
    BackgroundThread::EndHandler endHandler;
    bool done = false;
    platform::TimerId timer{};
};
}  // namespace background_detail

using background_detail::RunState;

void BackgroundRun::cancel() {
    // An empty handle and a run that is over are both ignored, so a caller may cancel without
    // asking first.
    if (!run_ || run_->done) return;
    run_->done = true;
    platform::cancelTimer(run_->timer);
    // The items and the end handler may hold the window that cancels: let them go now.
    run_->next = nullptr;
    run_->endHandler = nullptr;
}

bool BackgroundRun::running() const { return run_ && !run_->done; }

namespace {

// The run is marked done before the handler is called, so running() already answers false inside
// it. Moving the handler out lets go of what it holds once it has run, even if a handle lives on.
void complete(RunState& run, platform::TimerId timer) {
    run.done = true;
    platform::cancelTimer(timer);
    if (run.endHandler) {
        auto end = std::move(run.endHandler);
        end();
    }
}

void tick(RunState& run, platform::TimerId timer) {
    if (run.done) return;
    while (true) {
        if (!run.next()) {
            complete(run, timer);
            return;
        }
        ++run.count;
        // The total is only compared when a chunk is full. With perTick 10, 20 entries end within
        // the second tick, while 25 end in the third, when the step after the last entry answers
        // false.
        if (run.count % run.perTick == 0) {
            if (static_cast<double>(run.count) >= run.total) complete(run, timer);
            return;
        }
    }
}
}  // namespace

BackgroundRun BackgroundThread::startRun(std::function<bool()> next, double total, int perTick,
                                         double delayMs, EndHandler endHandler, bool armedByTotal) {
    auto run = std::make_shared<RunState>();
    run->next = std::move(next);
    run->total = total;
    // A chunk of nothing would never end a tick.
    run->perTick = std::max(1, perTick);
    run->endHandler = std::move(endHandler);
    // One tick more than the full chunks is enough to reach the end: a total of 25 by 10 gives 2 +
    // 1 = 3 ticks. An unarmed run passes 0 and relies on complete or cancel to stop its timer.
    int calls = armedByTotal ? static_cast<int>(std::floor(total / run->perTick)) + 1 : 0;
    run->timer = platform::performWithDelay(
        delayMs, [run](const platform::TimerEvent& e) { tick(*run, e.source); },
        std::max(calls, armedByTotal ? 1 : 0));
    return BackgroundRun(run);
}

BackgroundRun BackgroundThread::runNumerated(std::function<void(double)> handler, double from, double to,
                                             double step, int perTick, double delayMs,
                                             EndHandler endHandler) {
    // For a positive step this never ends a run early: 0 to 10 by 2 gives 5.5 for six numbers, so
    // a chunk that ends on the fifth goes on.
    double total = (to - from + 1) / step;
    // The position sits behind a pointer because the lambda is not mutable; copies of it go on
    // from the same number.
    auto n = std::make_shared<double>(from);
    auto next = [n, to, step, handler = std::move(handler)]() {
        if (*n > to) return false;
        double value = *n;
        *n += step;
        handler(value);
        return true;
    };
    return startRun(std::move(next), total, perTick, delayMs, std::move(endHandler), false);
}

}  // namespace tindora
