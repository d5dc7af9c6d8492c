// A perk's next level: its name and description, what the level the player has
// does, and the button that buys it for crystals. At the top level there is
// nothing more to buy and the button only closes.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "popups/ippopup.h"
#include "toolkit/iwcounters.h"

namespace tindora {

class UpgradePopup {
  public:
    static constexpr const char* kFolder = "zzResources/Interface/Popups/UpgradePopup/";

    // For a perk type, the key of the perks table ("shovel", "energy", ...).
    static std::shared_ptr<UpgradePopup> create(const std::string& upgradeType);

    // The text under "Previous level:" (blanks push it onto the next line).
    static std::string previousLevelText(const std::string& upgradeType, int level);

    std::shared_ptr<Popup> popup;
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::Group> description;
    std::shared_ptr<platform::Group> previousLevel;
    std::shared_ptr<platform::Group> button;
    std::unique_ptr<NumberWithIcon> cost;
    std::string type;
    int level = 0;
    std::optional<double> price;  // the crystals of the next level; none at the top

  private:
    UpgradePopup() = default;
};

}  // namespace tindora
