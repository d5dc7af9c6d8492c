// Installs the two perk effects that change the player's own operations: the
// maximum energy and the regeneration period.
#pragma once

namespace tindora {

namespace UpgradesInitializer {
void initUpgrades();
}

}  // namespace tindora
