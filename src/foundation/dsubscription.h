// Listeners that end with their owner. A Subscription holds one registration on a
// bus and removes it when it is destroyed, reset or assigned over; from that moment
// the listener is never called again, not even by a dispatch already under way
// (the owner may die inside the very event it hears).
//
//   class Screen {
//       Subscription onEnergy_ = EventBus::subscribe(events::energyUpdate, [this](Event& e) { ... });
//   };
//
// Subscriptions is a bag of them for an owner with many listeners.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/deventbus.h"

namespace tindora {

class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    // `remove` undoes the registration; `alive` is the flag the registered wrapper reads.
    Subscription(std::function<void()> remove, std::shared_ptr<bool> alive);
    ~Subscription();
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the listener now; idempotent.
    void reset();
    bool active() const { return alive_ && *alive_; }

  private:
    std::function<void()> remove_;
    std::shared_ptr<bool> alive_;
};

class Subscriptions {
  public:
    void add(Subscription subscription) { held_.push_back(std::move(subscription)); }
    Subscriptions& operator+=(Subscription subscription) {
        add(std::move(subscription));
        return *this;
    }
    // Removes every listener held so far.
    void clear();
    std::size_t size() const { return held_.size(); }

  private:
    std::vector<Subscription> held_;
};

// Wraps `fn` so that it does nothing once `alive` is false.
ListenerFunction guardedListener(std::shared_ptr<bool> alive, ListenerFunction fn);

namespace EventBus {
Subscription subscribe(const std::string& name, ListenerFunction fn);
}
namespace EventBusForLevels {
Subscription subscribe(const std::string& type, ListenerFunction fn);
}
namespace DebugEventBus {
Subscription subscribe(const std::string& name, ListenerFunction fn);
}

}  // namespace tindora
