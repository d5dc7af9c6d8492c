// The one way into a perk's upgrade pop-up, from the upgrades screen and from a
// perfect tool of the inventory, and the next level's price as both show it.
#pragma once
#include <string>

#include "foundation/json.h"

namespace tindora {

// Shows the upgrade pop-up of a perk type (a tool id is its own perk type).
void openUpgradeDescription(const std::string& type);

// The crystals of the next level, or "--" when there is none.
std::string upgradeCostText(const Json& cost);
// The same for the perk's next level (a tool id is its own perk type).
std::string nextUpgradeCostText(const std::string& type);

}  // namespace tindora
