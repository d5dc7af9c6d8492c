/*
 * Keeps the running pulses in one table, keyed by object address, that all blinkers share. blink
 * replaces the object's entry and starts a timer; its ticks move the position by the clock, set
 * the alpha and, during a smooth stop, end the pulse once it is bright enough. Entries hold their
 * object weakly, so a pulse does not keep it alive, and a lookup drops an entry whose object is
 * gone.
 */
#include "toolkit/eblinker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "foundation/dmodules.h"

namespace tindora {
namespace {

struct Entry {
    std::weak_ptr<platform::DisplayObject> object;
    Blinker::Pulse pulse;
};

struct State {
    std::map<const platform::DisplayObject*, Entry> pulses;
};

std::map<const platform::DisplayObject*, Entry>& pulses() { return Modules::state<State>().pulses; }

Entry* entryOf(const platform::DisplayObject* object) {
    auto it = pulses().find(object);
    if (it == pulses().end()) return nullptr;
    if (it->second.object.expired()) {
        platform::cancelTimer(it->second.pulse.blinkAnimation);
        pulses().erase(it);
        return nullptr;
    }
    return &it->second;
}

void forget(const platform::DisplayObject* object) {
    if (auto it = pulses().find(object); it != pulses().end()) {
        platform::cancelTimer(it->second.pulse.blinkAnimation);
        pulses().erase(it);
    }
}

}  // namespace

// Shared with the ticks, so that one finishing a smooth stop can still store the alpha after the
// blinker itself is gone.
Blinker::Blinker() : lastAlpha_(std::make_shared<std::optional<double>>()) {}

double Blinker::alphaAt(double blinkTime, double T, double k) {
    // With k = 1 the position T / 2 gives 0.5^1.3 = 0.41 and an alpha of about 0.6.
    const double base = std::max(0.0, 1 - blinkTime / T);
    return std::clamp(std::abs(std::sin(k * std::pow(base, 1.3) * std::numbers::pi / 2)), 0.0, 1.0);
}

void Blinker::blink(const platform::DisplayObjectPtr& object, double T, double k, double low, double high) {
    if (!object) return;
    const platform::DisplayObject* key = object.get();
    forget(key);
    if (*lastAlpha_) object->alpha = **lastAlpha_;

    auto lastTick = std::make_shared<double>(platform::getTimer());
    std::weak_ptr<platform::DisplayObject> weak = object;
    auto lastAlpha = lastAlpha_;
    auto tick = [key, weak, lastTick, lastAlpha, T, k, low, high](const platform::TimerEvent& e) {
        auto object = weak.lock();
        Entry* entry = object && !object->removed() ? entryOf(key) : nullptr;
        // A tick whose timer is not the one in the entry belongs to a replaced pulse: it stops
        // itself and leaves the new entry alone.
        if (!entry || entry->pulse.blinkAnimation != e.source) {
            platform::cancelTimer(e.source);
            if (entry == nullptr) forget(key);
            return;
        }
        Pulse& p = entry->pulse;
        const double now = platform::getTimer();
        // With low 0.2 and high 0.7 a tick of 30 ms moves 15 ms, so the band of half a period
        // takes T ms.
        const double d = (now - *lastTick) * (high - low);
        *lastTick = now;
        if (p.blinkDirection > 0 && p.blinkTime + d > T * high) {
            p.blinkDirection = -1;
        } else if (p.blinkDirection < 0 && p.blinkTime - d < T * low) {
            p.blinkDirection = 1;
        }
        p.blinkTime += p.blinkDirection * d;
        const double alpha = alphaAt(p.blinkTime, T, k);
        object->alpha = alpha;
        if (p.endingAnimation && alpha > 0.9 * high) {
            *lastAlpha = alpha;
            // Erases the entry that p refers to, so p must not be used after this.
            forget(key);
        }
    };
    Entry entry{object, {}};
    entry.pulse.blinkAnimation = platform::performWithDelay(kTickMs, tick, 0);
    pulses()[key] = entry;
}

void Blinker::stopBlink(const platform::DisplayObjectPtr& object, bool smooth) {
    if (!object) return;
    Entry* entry = entryOf(object.get());
    if (!entry) return;
    if (smooth) {
        entry->pulse.endingAnimation = true;
        // With k up to 1 the alpha grows as the position falls, so the sweep is sent down and a
        // later tick ends the pulse.
        entry->pulse.blinkDirection = -1;
        return;
    }
    forget(object.get());
    object->alpha = 1;
}

std::optional<Blinker::Pulse> Blinker::pulseOf(const platform::DisplayObject* object) {
    if (const Entry* entry = entryOf(object)) return entry->pulse;
    return std::nullopt;
}

}  // namespace tindora
