/*
 * Keeps a count per equipment id in memory, seeded from the database over default counts, and
 * announces changes on the event bus. Functions that touch the map call load() first, so the first
 * use fills it. addEquipment() changes the memory count and fires the event, while
 * setEquipmentCounts() also writes each row itself. Using an item runs from tryToUseEquipment()
 * through canUseEquipment(), which fires the error on a shortage, to spendEquipment().
 */
#include "data/dequipmentinfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/dconfig.h"
#include "data/dobjectinfo.h"
#include "data/dpersistancemanager.h"
#include "data/errors.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"

namespace tindora {

namespace EquipmentInfo {
namespace {
constexpr int kDefaultCount = 5;

struct State {
    bool loaded = false;
    std::map<std::string, int> counts;
};
State& state() { return Modules::state<State>(); }

bool isEquipment(const std::string& id) {
    const auto& all = ids();
    return std::find(all.begin(), all.end(), id) != all.end();
}

// The stored rows over the defaults; stored ids outside the five are dropped.
std::map<std::string, int> readCounts() {
    Json defaults = Json::object();
    for (const auto& [id, count] : getDefaultEquipmentCounts()) defaults[id] = count;
    Json stored = PersistanceManager::instance().getEquipment(defaults);
    // Starting from the defaults keeps all five ids present even when the stored result lacks some
    // or is no object.
    std::map<std::string, int> counts = getDefaultEquipmentCounts();
    if (!stored.is_object()) return counts;
    for (const auto& [id, count] : stored.items()) {
        // A row that is not a number leaves the default in place.
        if (isEquipment(id) && count.is_number()) counts[id] = count.get<int>();
    }
    return counts;
}
}  // namespace

const std::vector<std::string>& ids() {
    static const std::vector<std::string> kIds{"dynamite", "vegetables", "wrench", "meat", "rum"};
    return kIds;
}

void load() {
    State& s = state();
    if (s.loaded) return;
    s.counts = readCounts();
    s.loaded = true;
}

int getEquipmentCount(const std::string& id) {
    load();
    auto it = state().counts.find(id);
    return it == state().counts.end() ? 0 : it->second;
}

void addEquipment(const std::string& id, int amount) {
    load();
    // An id not yet in the map starts at 0. The event carries the new total, not the change: 5
    // with an amount of -2 sends 3.
    int count = (state().counts[id] += amount);
    EventBus::fireEvent(Event(events::equipment).set("id", id).set("count", count));
}

void spendEquipment(const std::string& id, int amount) { addEquipment(id, -amount); }

// Spends nothing. Exactly enough passes, so 3 available for 3 needed returns true without an
// event.
bool canUseEquipment(const std::string& id, int needed, UsableObject* object) {
    int available = getEquipmentCount(id);
    if (available >= needed) return true;
    Event error(events::error);
    error.set("errorType", errors::notEnoughEquipment);
    error.set(
        "errorData",
        Json{{"id", id}, {"available", available}, {"needed", needed}, {"imagePath", getImagePath(id)}});
    error.setObject("objectBeingUsed", object);
    EventBus::fireEvent(error);
    return false;
}

bool tryToUseEquipment(const std::string& id, int needed, UsableObject* object) {
    if (!canUseEquipment(id, needed, object)) return false;
    spendEquipment(id, needed);
    return true;
}

std::vector<EquipmentEntry> getSortedEquipment() {
    std::map<std::string, int> counts = readCounts();
    std::vector<EquipmentEntry> entries;
    // Walks ids() because the map would give alphabetical order, with meat and rum ahead of
    // vegetables.
    for (const auto& id : ids()) entries.push_back({id, counts[id]});
    return entries;
}

std::map<std::string, int> getAllEquipmentCount() {
    load();
    return state().counts;
}

// Replaces counts instead of adding to them; ids absent from the argument keep theirs. Memory and
// row are written before the event, so a listener that asks for the count gets the new one.
void setEquipmentCounts(const std::map<std::string, int>& counts) {
    load();
    for (const auto& [id, count] : counts) {
        state().counts[id] = count;
        PersistanceManager::instance().saveToMapTable("equipment", id, Json::array({count}));
        EventBus::fireEvent(Event(events::equipment).set("id", id).set("count", count));
    }
}

std::map<std::string, int> getDefaultEquipmentCounts() {
    std::map<std::string, int> counts;
    for (const auto& id : ids()) counts[id] = kDefaultCount;
    return counts;
}

std::string getImagePath(const std::string& id) {
    return "zzResources/Interface/Inventory/Equipment/" + id + ".png";
}

double getEnergyCost() { return config().consumableEnergyUse; }
double getBaseMoney() { return config().consumableCoinProfit; }
// Scales with what the object consumes: a consumableExp of 4 and an equipmentCost of 3 give 12.
double getXpForObject(const UsableObject& object) { return config().consumableExp * object.equipmentCost; }
double getStarmoneyCost(const std::string&, int units) { return config().consumableSMCost * units; }
}  // namespace EquipmentInfo

}  // namespace tindora
