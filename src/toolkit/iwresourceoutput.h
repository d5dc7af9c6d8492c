// The strips at the top of the inventory, upgrades and decoration store screens:
// the player's caps, starmoney and crystals, or the energy bar and the starmoney.
// They follow the player's change events as they come and never change the player.
#pragma once
#include <memory>

#include "foundation/deventbus.h"
#include "foundation/dsubscription.h"
#include "platform/display.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class ResourceOutput {
  public:
    static inline const std::string backgroundPicture =
        "zzResources/Interface/Widgets/ResourcesOutputBackground.png";
    static constexpr double kSpacing = 35;
    static constexpr double kShift = 20;

    ResourceOutput();
    ResourceOutput(const ResourceOutput&) = delete;
    ResourceOutput& operator=(const ResourceOutput&) = delete;
    ~ResourceOutput() { cleanup(); }
    // Stops following the player; the strip stays as it is.
    void cleanup();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<NumberWithIcon> money, starmoney, crystals;

  private:
    Subscriptions trackers_;
};

class EnergyStarmoneyOutput {
  public:
    static inline const std::string teamFolder = "zzResources/Interface/Team/";
    static constexpr double kBarScale = 0.7;

    EnergyStarmoneyOutput();
    EnergyStarmoneyOutput(const EnergyStarmoneyOutput&) = delete;
    EnergyStarmoneyOutput& operator=(const EnergyStarmoneyOutput&) = delete;
    // Its listeners go with it, so that none is called on a strip that is gone.
    ~EnergyStarmoneyOutput();

    std::shared_ptr<platform::Group> group;
    std::shared_ptr<ProgressBar> energy;
    std::shared_ptr<NumberWithIcon> starmoney;

  private:
    Subscriptions listeners_;
};

}  // namespace tindora
