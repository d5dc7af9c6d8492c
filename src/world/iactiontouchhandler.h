// The one touch dispatcher of the islands: it owns the touch strategies, keeps one
// of them current, turns each touch on the island into a subcell and hands it on.
// The "input" event switches the strategy; choosing a store item switches to placing.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "platform/touch.h"
#include "world/iinputmodehandler.h"

namespace tindora {

class ActionTouchHandler {
  public:
    // The dispatcher; the first call makes the strategies, makes walking current
    // and starts listening for mode changes.
    static ActionTouchHandler& instance();

    // A touch or tap at a content point on the island's scene.
    void handleTouch(IsometricLevel& level, const platform::TouchEvent& event);
    void handleTap(IsometricLevel& level, const platform::TouchEvent& event);
    // The same with the subcell given by the caller (a home-island object's own).
    void handleSubcellTouch(IsometricLevel& level, int xSubcell, int ySubcell,
                            const platform::TouchEvent& event);
    void handleSubcellTap(IsometricLevel& level, int xSubcell, int ySubcell,
                          const platform::TouchEvent& event);

    // Cleans the current strategy and initialises the named one, also when it is
    // the current one already; a name without a strategy changes nothing.
    void switchTo(const std::string& name);

    // Puts a strategy under a mode name, replacing one there; one put under the
    // current mode's name is current at once, without init.
    void setHandler(const std::string& name, std::shared_ptr<InputModeHandler> handler);
    InputModeHandler* handler(const std::string& name) const;
    InputModeHandler* current() const { return current_.get(); }
    const std::string& currentName() const { return currentName_; }

    ActionTouchHandler(const ActionTouchHandler&) = delete;
    ActionTouchHandler& operator=(const ActionTouchHandler&) = delete;
    ~ActionTouchHandler();

  private:
    ActionTouchHandler();
    friend struct ActionTouchHandlerState;

    std::map<std::string, std::shared_ptr<InputModeHandler>> handlers_;
    std::shared_ptr<InputModeHandler> current_;
    std::string currentName_;
    Subscriptions listeners_;
};

}  // namespace tindora
