#include "data/dhomeislandproductioninfo.h"

#include <nlohmann/json.hpp>

#include "data/dhomeislandinfo.h"

namespace tindora {

namespace HomeIslandProductionInfo {
namespace {
const char* kIconFolder = "zzResources/Interface/Equipment/";
}

void load() {
    HomeIslandInfo::loadSuppliesState();
    HomeIslandInfo::loadEquipmentOrderState();
}

std::string getProducedEquipmentIconLoc(const std::string& id) {
    return std::string(kIconFolder) + id + ".png";
}

const std::vector<std::string>& getEquipmentIcons() {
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

}  // namespace HomeIslandProductionInfo

}  // namespace tindora
