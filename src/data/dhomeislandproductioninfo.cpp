/*
 * Places production orders on the home island: takes the payment, fires closeAllWindows, stores
 * the order through HomeIslandInfo and announces it on the level bus, in that order. The icon and
 * offer lists are fixed; a pending order is kept in the home island, not here. Because payment
 * comes before storing, a refused payment leaves the island as it was.
 */
#include "data/dhomeislandproductioninfo.h"

#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dhomeislandinfo.h"
#include "data/duser.h"
#include "data/events.h"
#include "foundation/deventbus.h"

namespace tindora {

namespace HomeIslandProductionInfo {
namespace {
const char* kIconFolder = "zzResources/Interface/Equipment/";

bool pay(int cost, bool useStarmoney) {
    return useStarmoney ? User::tryToSpendStarmoney(cost) : User::tryToSpendMoney(cost);
}
}  // namespace

void load() {
    HomeIslandInfo::loadSuppliesState();
    HomeIslandInfo::loadEquipmentOrderState();
}

std::string getProducedEquipmentIconLoc(const std::string& id) {
    return std::string(kIconFolder) + id + ".png";
}

const std::vector<std::string>& getEquipmentIcons() {
    // Built on the first call and kept; the order of the ids fixes the numbering of
    // getIconByIndex, with 1 for dynamite and 5 for rum.
    static const std::vector<std::string> icons = [] {
        std::vector<std::string> list;
        for (const char* id : {"dynamite", "vegetables", "wrench", "meat", "rum"})
            list.push_back(getProducedEquipmentIconLoc(id));
        return list;
    }();
    return icons;
}

const Json& getEquipmentOffers() {
    static const Json offers = Json::array({
        {{"amount", 1}, {"time", 1}, {"cost", 200}, {"currency", "caps"}},
        {{"amount", 3}, {"time", 1}, {"cost", 450}, {"currency", "caps"}},
        {{"amount", 5}, {"time", 1}, {"cost", 500}, {"currency", "caps"}},
        {{"amount", 5}, {"time", 1}, {"cost", 5}, {"currency", "starmoney"}},
    });
    return offers;
}

std::string getIconByIndex(int n) {
    const auto& icons = getEquipmentIcons();
    if (n < 1 || n > static_cast<int>(icons.size())) return {};
    return icons[static_cast<std::size_t>(n - 1)];
}

Json getOfferByIndex(int n) {
    const auto& offers = getEquipmentOffers();
    if (n < 1 || n > static_cast<int>(offers.size())) return nullptr;
    return offers[static_cast<std::size_t>(n - 1)];
}

bool orderSupplies(int amount, int buildTimeInSeconds, int cost, bool useStarmoney) {
    // Tested before paying, so that an order refused because one is pending costs nothing.
    if (!HomeIslandInfo::loadSuppliesState().is_null()) return false;
    if (!pay(cost, useStarmoney)) return false;
    EventBus::fireEvent(Event(events::closeAllWindows));
    HomeIslandInfo::setSuppliesState({{"amount", amount},
                                      {"buildTimeInSeconds", buildTimeInSeconds},
                                      {"startTime", DateStamp::now()},
                                      {"ready", false}});
    // Fired after the order is stored, so a listener that reads the supplies state finds it.
    EventBusForLevels::fireEvent(Event(events::suppliesOrdered));
    return true;
}

bool orderEquipment(const std::string& equipmentId, const Json& offer) {
    if (!offer.is_object()) return false;
    // A missing cost counts as 0 and a missing currency as caps; the offers of getEquipmentOffers
    // have both. Unlike in orderSupplies, no pending order is looked for before paying.
    const int cost = offer.value("cost", 0);
    if (!pay(cost, offer.value("currency", "caps") == "starmoney")) return false;
    EventBus::fireEvent(Event(events::closeAllWindows));
    HomeIslandInfo::setEquipmentOrderState({{"equipmentId", equipmentId},
                                            {"amount", offer.value("amount", 0)},
                                            {"buildTimeInSeconds", offer.value("time", 0)},
                                            {"startTime", DateStamp::now()},
                                            {"ready", false}});
    EventBusForLevels::fireEvent(Event(events::equipmentOrdered));
    return true;
}

}  // namespace HomeIslandProductionInfo

}  // namespace tindora
