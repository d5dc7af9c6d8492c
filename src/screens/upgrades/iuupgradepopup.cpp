#include "screens/upgrades/iuupgradepopup.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "foundation/tmessages.h"

namespace tindora {

void openUpgradeDescription(const std::string& type) {
    std::cout << "Upgrade pop-up for \"" << type << "\": the pop-up manager has no upgrade pop-up yet"
              << std::endl;
}

std::string upgradeCostText(const Json& cost) {
    if (cost.is_number()) return Messages::formatNumber(cost.get<double>());
    return cost.is_string() ? cost.get<std::string>() : "--";
}

}  // namespace tindora
