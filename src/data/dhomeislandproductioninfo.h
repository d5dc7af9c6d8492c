// The home island's production orders (supplies and equipment from a merchant),
// placed from the supplies and merchant windows and kept in the home-island file.
// Loading the module loads the home island.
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

// Pays and stores a supply order {amount, buildTimeInSeconds, startTime, ready false}
// when none is pending: in starmoney (a shortfall shows the not-enough-starmoney
// message) or in caps (a shortfall fires "error" "notEnoughMoney"). Only when paid:
// "closeAllWindows", the order written, "suppliesOrdered" on the per-level bus.
// False when nothing was ordered.
bool orderSupplies(int amount, int buildTimeInSeconds, int cost, bool useStarmoney);
// Pays the offer's cost as above; when paid: "closeAllWindows", the order
// {equipmentId, amount, buildTimeInSeconds, startTime, ready false} replacing an
// earlier one, "equipmentOrdered" on the per-level bus. False when not paid.
bool orderEquipment(const std::string& equipmentId, const Json& offer);
}  // namespace HomeIslandProductionInfo

}  // namespace tindora
