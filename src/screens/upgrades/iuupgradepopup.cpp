/*
 * Hands a perk's type to the pop-up manager and turns the cost of its next level into text for
 * display.
 */
#include "screens/upgrades/iuupgradepopup.h"

#include <nlohmann/json.hpp>

#include "data/dupgradesinfo.h"
#include "foundation/tmessages.h"
#include "popups/ippopupmanager.h"

namespace tindora {

void openUpgradeDescription(const std::string& type) { PopupManager::upgradeDescription(type); }

std::string upgradeCostText(const Json& cost) {
    // A number is formatted, a string passes unchanged, and null or another type gives "--".
    if (cost.is_number()) return Messages::formatNumber(cost.get<double>());
    return cost.is_string() ? cost.get<std::string>() : "--";
}

std::string nextUpgradeCostText(const std::string& type) {
    return upgradeCostText(UpgradesInfo::getUpgradeCost(type));
}

}  // namespace tindora
