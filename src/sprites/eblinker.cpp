/*
 * Runs one timer for each blinking object and keeps the pulses in a table shared by all blinkers,
 * keyed by the object's address. A tick moves the pulse's time back and forth within its band and
 * turns it into an alpha. A hard stop removes the entry at once, while a soft one marks it and
 * leaves the removal to a later tick. The ticks use their blinker, so its destructor has to remove
 * the entries it owns.
 */
#include "sprites/eblinker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "foundation/dmodules.h"
#include "platform/timer.h"

namespace tindora {
namespace {

struct Blink {
    platform::TimerId blinkAnimation = 0;
    double blinkTime = 0;
    double blinkDirection = 1;
    bool endingAnimation = false;
    double lastTick = 0;
    double high = 1;
    const Blinker* owner = nullptr;
};

// The pulse of each blinking object, whichever blinker started it.
struct Blinks {
    std::map<const platform::DisplayObject*, Blink> byObject;
};

std::map<const platform::DisplayObject*, Blink>& blinks() { return Modules::state<Blinks>().byObject; }

// Cancels the timer along with the entry; any reference to that entry is dead afterwards.
void forget(const platform::DisplayObject* object) {
    auto it = blinks().find(object);
    if (it == blinks().end()) return;
    platform::cancelTimer(it->second.blinkAnimation);
    blinks().erase(it);
}

}  // namespace

void Blinker::blink(const platform::DisplayObjectPtr& object, double period, double factor, double low,
                    double high) {
    if (!object) return;
    // Ends an earlier pulse first, even another blinker's, so two timers never drive the same
    // object.
    forget(object.get());
    if (lastAlpha) object->alpha = *lastAlpha;
    Blink& b = blinks()[object.get()];
    b.high = high;
    b.owner = this;
    b.lastTick = platform::getTimer();
    // The timer must not keep the object alive, hence the weak pointer; the raw address serves
    // only as a key and is not dereferenced.
    std::weak_ptr<platform::DisplayObject> weak = object;
    const platform::DisplayObject* key = object.get();
    b.blinkAnimation = platform::performWithDelay(
        kTickMs,
        [this, weak, key, period, factor, low, high](const platform::TimerEvent&) {
            auto o = weak.lock();
            auto it = blinks().find(key);
            if (!o || o->removed() || it == blinks().end()) {
                forget(key);
                return;
            }
            Blink& s = it->second;
            const double now = platform::getTimer();
            // Scaling by the band's width makes a sweep between its ends last about one period:
            // from 0.25 to 0.75 of 1000 ms is 500 ms of pulse time, covered at half speed.
            const double d = (now - s.lastTick) * (high - low);
            s.lastTick = now;
            // The turn comes before the step. With a period of 1000 and high at 1, time 990 and d
            // = 30 would reach 1020, so the time goes back to 960 instead.
            if (s.blinkDirection > 0 && s.blinkTime + d > period * high)
                s.blinkDirection = -1;
            else if (s.blinkDirection < 0 && s.blinkTime - d < period * low)
                s.blinkDirection = 1;
            s.blinkTime += s.blinkDirection * d;
            const double a = alphaAt(s.blinkTime, period, factor);
            o->alpha = a;
            if (s.endingAnimation && a > 0.9 * high) {
                // Saved before the entry goes; s must not be touched after forget.
                lastAlpha = a;
                forget(key);
            }
        },
        0);
}

void Blinker::stopBlink(const platform::DisplayObjectPtr& object, bool soft) {
    if (!object) return;
    auto it = blinks().find(object.get());
    if (it == blinks().end()) return;
    if (soft) {
        it->second.endingAnimation = true;
        it->second.blinkDirection = -1;
        return;
    }
    forget(object.get());
    object->alpha = 1;
}

Blinker::~Blinker() {
    // Collected first, since forget erases from the map and would break a loop running over it.
    std::vector<const platform::DisplayObject*> mine;
    for (const auto& [object, b] : blinks())
        if (b.owner == this) mine.push_back(object);
    for (const auto* object : mine) forget(object);
}

bool Blinker::isBlinking(const platform::DisplayObject* object) { return blinks().count(object) > 0; }

std::optional<Blinker::Pulse> Blinker::pulseOf(const platform::DisplayObject* object) {
    auto it = blinks().find(object);
    if (it == blinks().end()) return std::nullopt;
    const Blink& b = it->second;
    return Pulse{b.blinkTime, b.blinkDirection > 0 ? 1 : -1, b.endingAnimation, b.blinkAnimation};
}

double Blinker::alphaAt(double blinkTime, double period, double factor) {
    // A long stall can carry the time past the period: keep the base of the power at 0.
    const double base = std::max(0.0, 1 - blinkTime / period);
    // With a factor of 1 the alpha is 1 at time 0, about 0.6 at half the period and 0 at its end.
    // A larger factor takes the sine through zero along the way, and the absolute value folds its
    // negative parts back up.
    return std::clamp(std::abs(std::sin(factor * std::pow(base, 1.3) * std::numbers::pi / 2)), 0.0, 1.0);
}

}  // namespace tindora
