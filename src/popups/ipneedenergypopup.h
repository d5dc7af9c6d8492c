// Out of energy: the guide says so, the refill for starmoney fills the bar at once,
// the inventory's food tab is a button away, and "Time left" counts down to the
// moment the regeneration has brought back what the use needed; at zero the pop-up
// closes itself. The countdown moves with the player's regeneration clock: one
// second at every "energyRegenTick".
#pragma once
#include <memory>

#include "popups/ippopup.h"
#include "popups/ipstarmoneybutton.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class NeedEnergyPopup {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/OutOfEnergy/";

    // Hears "energyRegenTick" for the open pop-up; idempotent.
    static void load();
    // For the energy the player has and the energy the use needs.
    static std::shared_ptr<NeedEnergyPopup> create(double available, double needed);
    // The need-energy pop-up open now (the last one built), if any.
    static std::shared_ptr<NeedEnergyPopup> current();

    // The seconds until the regeneration brings `needed` back from `available`:
    // (needed - available - 1) x R + C - 1, R the regeneration period in seconds and C
    // the whole seconds to the next unit.
    static int timeLeftFor(double available, double needed);

    // One second less; at zero the pop-up closes.
    void tickEnergyTimer();

    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> message;
    std::unique_ptr<StarmoneyButton> refillButton;
    std::shared_ptr<platform::Group> inventoryButton;
    std::unique_ptr<TimeDisplay> timeDisplay;
    int timeLeft = 0;

  private:
    NeedEnergyPopup() = default;
    void showTimeLeft();
};

}  // namespace tindora
