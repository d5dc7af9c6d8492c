/*
 * Plugs the energy and restore perks into User's replaceable operations; both look the bonus up
 * when called, so a newly bought level counts without installing again.
 */
#include "data/dupgradesinitializer.h"

#include "data/dupgradesinfo.h"
#include "data/duser.h"

namespace tindora {

namespace UpgradesInitializer {

void initUpgrades() {
    User::maxEnergyOperation = [](int level) {
        return UserInfo::getMaxEnergy(level) +
               static_cast<int>(UpgradesInfo::getCurrentBonus("energy").value_or(0));
    };
    // A restore bonus of 5 shortens the period by 5000.
    User::regenerationTimeOperation = [] {
        return User::levelFields().RegenerationTime -
               UpgradesInfo::getCurrentBonus("restore").value_or(0) * 1000;
    };
}

}  // namespace UpgradesInitializer

}  // namespace tindora
