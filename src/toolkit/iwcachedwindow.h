// What the windows cache needs of a screen: its group, a window it can open and
// close and hear the closing of, and the optional steps around the slide-in.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "foundation/devent.h"
#include "platform/display.h"

namespace tindora {

class ScreenWindow {
  public:
    using CloseHandler = std::function<void(ScreenWindow&)>;
    virtual ~ScreenWindow() = default;
    // The arguments of the request that opens the screen (the mini-games' handlers,
    // the inventory's tab); the window itself needs none.
    virtual void open(const Event& args) = 0;
    // True when the last open() declined to show the window (a store without a
    // network): the cache then leaves everything as it was.
    virtual bool declinedToOpen() const { return false; }
    virtual void close() = 0;
    // Returns the handler's place in the list, from 1.
    virtual int addCloseHandler(CloseHandler handler) = 0;
};

class CachedWindow {
  public:
    virtual ~CachedWindow() = default;
    virtual std::shared_ptr<platform::Group> group() = 0;
    virtual ScreenWindow& window() = 0;
    // Runs once the slide-in has completed.
    virtual void load() {}
    // Runs before a screen that is destroyed on close is removed.
    virtual void cleanup() {}
    // The roulette's pre-selection of an ordered item (its selectItem, once it may).
    virtual void selectOrder(const std::string& /*order*/) {}
};

}  // namespace tindora
