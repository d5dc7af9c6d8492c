#include "foundation/deventbus.h"

#include <map>
#include <set>
#include <vector>

#include "foundation/dmodules.h"
#include "foundation/events.h"

namespace tindora {

ChangeListener makeListener(ListenerFunction fn) {
    return std::make_shared<const ListenerFunction>(std::move(fn));
}

namespace {

using ListenerList = std::vector<ChangeListener>;
using ListPtr = std::shared_ptr<ListenerList>;

// A name's list is shared with every dispatch walking it. Removal installs a new
// list, so a walk under way never sees an entry vanish; an append goes to the
// installed list, which a walk reaches when it is still the one it walks.
class Registry {
  public:
    void add(const std::string& name, ChangeListener listener) {
        auto& list = lists_[name];
        if (!list) list = std::make_shared<ListenerList>();
        list->push_back(std::move(listener));
    }

    // Every registration of the listener, or only the first.
    void remove(const std::string& name, const ChangeListener& listener, bool firstOnly = false) {
        auto it = lists_.find(name);
        if (it == lists_.end()) return;
        auto fresh = std::make_shared<ListenerList>();
        fresh->reserve(it->second->size());
        bool removed = false;
        for (const auto& entry : *it->second) {
            if (entry == listener && !(firstOnly && removed)) {
                removed = true;
                continue;
            }
            fresh->push_back(entry);
        }
        it->second = std::move(fresh);
    }

    void fire(Event& event, std::string_view channel) const {
        const unsigned generation = generation_;
        if (!event.type.empty()) walk(event.type, event, generation);
        if (!channel.empty() && generation == generation_) walk(channel, event, generation);
    }

    // Forgets every listener; a dispatch under way stops at once.
    void clear() {
        lists_.clear();
        ++generation_;
    }

  private:
    void walk(std::string_view name, Event& event, unsigned generation) const {
        auto it = lists_.find(name);
        if (it == lists_.end()) return;
        ListPtr list = it->second;  // keeps the walked list alive if a removal replaces it
        for (std::size_t i = 0; i < list->size() && generation == generation_; ++i) {
            // The pointee outlives the call: this list only grows while we hold it.
            const ListenerFunction* fn = (*list)[i].get();
            if (fn && *fn) (*fn)(event);
        }
    }

    std::map<std::string, ListPtr, std::less<>> lists_;
    unsigned generation_ = 0;
};

// One registry per bus tag, forgotten by Modules::resetAll().
template <typename Tag>
struct Bus {
    Registry listeners;
};

template <typename Tag>
Registry& registry() {
    return Modules::state<Bus<Tag>>().listeners;
}

Registry& globalBus() { return registry<struct GlobalBusTag>(); }
Registry& debugBus() { return registry<struct DebugBusTag>(); }

struct LevelBus {
    bool loaded = false;
    Registry listeners;
    std::set<platform::TimerId> timers;

    void release() {
        for (auto id : timers) platform::cancelTimer(id);
    }
};

LevelBus& levelBus() { return Modules::state<LevelBus>(); }

}  // namespace

namespace EventBus {
ChangeListener addChangeListener(const std::string& name, ChangeListener listener) {
    globalBus().add(name, listener);
    return listener;
}
ChangeListener addChangeListener(const std::string& name, ListenerFunction fn) {
    return addChangeListener(name, makeListener(std::move(fn)));
}
void removeChangeListener(const std::string& name, const ChangeListener& listener) {
    globalBus().remove(name, listener);
}
void fireEvent(Event& event, std::string_view channel) { globalBus().fire(event, channel); }
void fireEvent(Event&& event, std::string_view channel) { globalBus().fire(event, channel); }
}  // namespace EventBus

namespace EventBusForLevels {
void load() {
    auto& bus = levelBus();
    if (bus.loaded) return;
    bus.loaded = true;
    EventBus::addChangeListener(events::levelAboutToChange, [](Event&) { clearListeners(); });
}

ChangeListener addChangeListener(const std::string& type, ChangeListener listener) {
    load();
    levelBus().listeners.add(type, listener);
    return listener;
}
ChangeListener addChangeListener(const std::string& type, ListenerFunction fn) {
    return addChangeListener(type, makeListener(std::move(fn)));
}

void removeChangeListener(const std::string& type, const ChangeListener& listener) {
    levelBus().listeners.remove(type, listener, true);
}

// No channels on this bus.
void fireEvent(Event& event) { levelBus().listeners.fire(event, {}); }
void fireEvent(Event&& event) { fireEvent(event); }

platform::TimerId addTimeListener(double delayMs, platform::TimerCallback listener) {
    load();
    auto id = platform::performWithDelay(delayMs, std::move(listener), 0);
    levelBus().timers.insert(id);
    return id;
}

void removeTimeListener(platform::TimerId handle) {
    auto& timers = levelBus().timers;
    if (timers.erase(handle)) platform::cancelTimer(handle);
}

void clearListeners() {
    auto& bus = levelBus();
    bus.listeners.clear();
    for (auto id : bus.timers) platform::cancelTimer(id);
    bus.timers.clear();
}
}  // namespace EventBusForLevels

namespace DebugEventBus {
ChangeListener addListener(const std::string& name, ChangeListener listener) {
    debugBus().add(name, listener);
    return listener;
}
ChangeListener addListener(const std::string& name, ListenerFunction fn) {
    return addListener(name, makeListener(std::move(fn)));
}
void removeListener(const std::string& name, const ChangeListener& listener) {
    debugBus().remove(name, listener);
}
void fireEvent(Event& event, std::string_view channel) { debugBus().fire(event, channel); }
void fireEvent(Event&& event, std::string_view channel) { debugBus().fire(event, channel); }
}  // namespace DebugEventBus

}  // namespace tindora
