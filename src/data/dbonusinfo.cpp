/*
 * Counts down named bonuses, each an entry of hours, minutes and seconds in one shared JSON object
 * with its own repeating timer. load() fills the entries from storage and starts timers for those
 * with time left, while activate() replaces an entry, restarts its timer and announces it. Each
 * tick writes the reduced time back and fires an event with it. Storing an activation is left to
 * the listeners of its event.
 */
#include "data/dbonusinfo.h"

#include <map>
#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "platform/timer.h"

namespace tindora {

namespace BonusInfo {
namespace {

// The period need not be exact, since tick() subtracts the measured time: a tick arriving 1005 ms
// after the last takes off 1.005 s.
constexpr double kTickMs = 990;

struct State {
    bool loaded = false;
    Json activeBonuses = Json::object();
    std::map<std::string, platform::TimerId> timers;

    void release() {
        for (const auto& [name, id] : timers) platform::cancelTimer(id);
    }
};

State& state() { return Modules::state<State>(); }

double part(const Json& time, const char* key) {
    return time.contains(key) && time[key].is_number() ? time[key].get<double>() : 0;
}

// Borrows as on a clock: 1 h 0 min 0 s after 990 ms gives -0.99 s, which becomes 59.01 s, and
// minutes fall below 0, leaving 0 h 59 min 59.01 s.
void tick(const std::string& name, double& previous, const platform::TimerEvent& e) {
    Json& time = state().activeBonuses[name];
    double hours = part(time, "hours"), minutes = part(time, "minutes");
    double seconds = part(time, "seconds") - (e.time - previous) / 1000.0;
    previous = e.time;
    if (seconds < 0) {
        if (hours <= 0 && minutes <= 0) {
            // Run out: the countdown ends at zero rather than below it.
            seconds = 0;
            platform::cancelTimer(e.source);
            // Only the timer goes. The entry stays at zero, so isActive() still returns an object
            // for it.
            state().timers.erase(name);
        } else {
            seconds += 60;
            // A tiny negative such as -1e-17 plus 60 rounds to exactly 60 in a double, which would
            // show as a full minute.
            if (seconds >= 60) seconds = 59.99;
            minutes -= 1;
            if (minutes < 0) {
                hours -= 1;
                minutes = 59;
            }
        }
    }
    time = {{"hours", hours}, {"minutes", minutes}, {"seconds", seconds}};
    Event update(events::bonusTime);
    update.set("name", name).set("time", Json(time));
    EventBus::fireEvent(update);
}

void startCountdown(const std::string& name) {
    // Two timers on one name would both subtract from the same entry.
    if (auto it = state().timers.find(name); it != state().timers.end()) platform::cancelTimer(it->second);
    // Held by pointer so that the time of the last tick outlives each call and is shared by copies
    // of the callback.
    auto previous = std::make_shared<double>(platform::getTimer());
    state().timers[name] = platform::performWithDelay(
        kTickMs, [name, previous](const platform::TimerEvent& e) { tick(name, *previous, e); }, 0);
}

std::string nameOf(const Json& description) {
    if (description.is_object() && description.contains("name") && description["name"].is_string())
        return description["name"].get<std::string>();
    return {};
}

}  // namespace

void load() {
    if (state().loaded) return;
    state().loaded = true;
    PersistanceManager::instance().loadBonuses(state().activeBonuses, kBonusDurationSeconds);
    for (const auto& [name, time] : state().activeBonuses.items())
        if (part(time, "hours") > 0 || part(time, "minutes") > 0 || part(time, "seconds") > 0)
            startCountdown(name);
}

void activate(const Json& description) { activate(description, nullptr); }

void activate(const Json& description, const Json& time) {
    load();
    const std::string name = nameOf(description);
    if (name.empty()) return;
    const Json left = time.is_object() ? time : Json{{"hours", 24}, {"minutes", 0}, {"seconds", 0}};
    // Replaces the time left rather than adding to it: with 5 hours remaining, a default
    // activation gives 24, not 29.
    state().activeBonuses[name] = left;
    startCountdown(name);
    Event e(events::bonusActivated);
    e.set("description", Json(description)).set("time", Json(left));
    EventBus::fireEvent(e);
}

Json isActive(const Json& description) {
    load();
    const std::string name = nameOf(description);
    if (!state().activeBonuses.contains(name)) return nullptr;
    return state().activeBonuses[name];
}

// A reference to the live object, which every tick changes; copy it to keep a snapshot.
const Json& getActiveBonuses() {
    load();
    return state().activeBonuses;
}

}  // namespace BonusInfo

}  // namespace tindora
