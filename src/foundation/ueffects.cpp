/*
 * Pulses a group's alpha with two timers in turn: a single delay, then a repeating tick that keeps
 * its progress in a shared Pulse. Each timer's id is put in curTimer, so the target names the one
 * to cancel at either stage.
 */
#include "foundation/ueffects.h"

#include <cmath>
#include <numbers>

namespace tindora::Effects {

void acceleratedBlink(const std::shared_ptr<Target>& target, std::function<void(Target&)> onEnd) {
    struct Pulse {
        double previous = 0;
        double elapsed = 0;
        double frequency = 0;  // blinks per second, growing by 2 every 7 s
        double phase = std::numbers::pi / 2;
    };
    auto pulse = std::make_shared<Pulse>();
    // The clock is read at the call, so the first step also covers the start delay: about 2030 ms,
    // which counts towards kMinimumMs and lifts the frequency to 2 * 2030 / 7000 = 0.58 at once.
    pulse->previous = platform::getTimer();
    // The timers keep the target while it blinks.
    auto tick = [target, pulse, onEnd](const platform::TimerEvent& e) {
        Target* t = target.get();
        if (!t->group || t->group->removed()) {
            platform::cancelTimer(e.source);
            return;
        }
        const double now = platform::getTimer();
        const double step = now - pulse->previous;
        pulse->previous = now;
        pulse->elapsed += step;
        pulse->frequency += 2 * step / kMinimumMs;
        pulse->phase += 2 * std::numbers::pi * pulse->frequency * step / 1000;
        // The sine's size, 0 to 1, is mapped to an alpha of 0.5 to 1.
        t->group->alpha = std::abs(std::sin(pulse->phase)) / 2 + 0.5;
        // Waiting for an alpha of at least 0.9 avoids stopping on a half-faded group.
        if (pulse->elapsed > kMinimumMs && std::abs(t->group->alpha - 1) <= 0.1) {
            platform::cancelTimer(e.source);
            if (onEnd) onEnd(*t);
        }
    };
    target->curTimer = platform::performWithDelay(kStartDelayMs, [target, tick](const platform::TimerEvent&) {
        target->curTimer = platform::performWithDelay(kTickMs, tick, 0);
    });
}

}  // namespace tindora::Effects
