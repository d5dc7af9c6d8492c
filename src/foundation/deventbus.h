// The game's parts talk through events. Three buses:
// - EventBus: the global hub. Listeners of an event's type hear it first, then the
//   listeners of the channel it was fired to (a channel-only event has no type).
// - EventBusForLevels: listeners and repeating timers that belong to the current
//   island; all of them end at "levelAboutToChange".
// - DebugEventBus: the developer's bus for timing output.
//
// A listener is a handle: removal compares handles, so registering the same handle
// twice means two registrations of one function.
//
//   ChangeListener onEnergy = EventBus::addChangeListener(events::energyUpdate, [](Event& e) { ... });
//   EventBus::fireEvent(Event(events::energyUpdate).set("energy", 12));
//   EventBus::removeChangeListener(events::energyUpdate, onEnergy);
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/devent.h"
#include "platform/timer.h"

namespace tindora {

using ListenerFunction = std::function<void(Event&)>;
using ChangeListener = std::shared_ptr<const ListenerFunction>;

// Wraps a function into a listener handle.
ChangeListener makeListener(ListenerFunction fn);

namespace EventBus {
// Appends the listener to the list of `name` (a type or a channel); no duplicate check.
ChangeListener addChangeListener(const std::string& name, ChangeListener listener);
ChangeListener addChangeListener(const std::string& name, ListenerFunction fn);
// Installs a new list without any registration of `listener`; a list being walked
// by a dispatch is left as it was.
void removeChangeListener(const std::string& name, const ChangeListener& listener);
// Calls the listeners of event.type, then those of `channel` when one is given.
void fireEvent(Event& event, std::string_view channel = {});
void fireEvent(Event&& event, std::string_view channel = {});
}  // namespace EventBus

namespace EventBusForLevels {
// Registers the clearing of this bus at "levelAboutToChange"; idempotent, and done
// by every add below as well.
void load();
ChangeListener addChangeListener(const std::string& type, ChangeListener listener);
ChangeListener addChangeListener(const std::string& type, ListenerFunction fn);
// Removes the first registration of the listener only. As on EventBus, a dispatch
// under way still calls it; a level change stops a dispatch under way.
void removeChangeListener(const std::string& type, const ChangeListener& listener);
void fireEvent(Event& event);
void fireEvent(Event&& event);
// A repeating timer every `delayMs` until removed or the level changes.
platform::TimerId addTimeListener(double delayMs, platform::TimerCallback listener);
void removeTimeListener(platform::TimerId handle);
void clearListeners();
}  // namespace EventBusForLevels

namespace DebugEventBus {
ChangeListener addListener(const std::string& name, ChangeListener listener);
ChangeListener addListener(const std::string& name, ListenerFunction fn);
// Every registration of the listener, for overlays that go away.
void removeListener(const std::string& name, const ChangeListener& listener);
void fireEvent(Event& event, std::string_view channel = {});
void fireEvent(Event&& event, std::string_view channel = {});
}  // namespace DebugEventBus

}  // namespace tindora
