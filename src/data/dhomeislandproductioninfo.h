// The home island's production orders (supplies and equipment from a merchant).
// Only the equipment icon path is used by the game; loading the module loads the
// home island.
#pragma once
#include <string>
#include <vector>

#include "foundation/json.h"

namespace tindora {

namespace HomeIslandProductionInfo {
void load();
std::string getProducedEquipmentIconLoc(const std::string& id);
const std::vector<std::string>& getEquipmentIcons();
// {amount, time, cost, currency ("caps" or "starmoney")} per offer.
const Json& getEquipmentOffers();
std::string getIconByIndex(int n);  // counted from 1; empty outside the list
Json getOfferByIndex(int n);        // counted from 1; null outside the list
}  // namespace HomeIslandProductionInfo

}  // namespace tindora
