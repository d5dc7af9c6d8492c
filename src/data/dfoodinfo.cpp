/*
 * Counts foods in memory by numeric id and turns eaten food into energy. tryToUseFood() takes one
 * of two paths: a food with a starmoney price is paid for on the spot and leaves the counts alone,
 * while any other food is taken from its count. addFood() changes the memory count and fires one
 * event; setFoodCounts() also writes the rows and fires a different one.
 */
#include "data/dfoodinfo.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/dinventoryinfo.h"
#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "data/errors.h"
#include "data/events.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/events.h"
#include "foundation/uutilfunctions.h"

namespace tindora {

namespace FoodInfo {
namespace {
struct State {
    bool loaded = false;
    std::map<int, int> counts;
};
State& state() { return Modules::state<State>(); }

void playConsumed() { EventBus::fireEvent(Event(events::sound).set("id", "S_CONSUMED_FOOD")); }
}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    Json counts = Json::object();
    // JSON object keys are text, so the ids are written as text here and parsed back below.
    // loadFood() receives this same object, and the counts are then read from it.
    for (const auto& [id, count] : getDefaultFoodCounts()) counts[std::to_string(id)] = count;
    PersistanceManager::instance().loadFood(counts);
    s.counts.clear();
    for (const auto& [key, count] : counts.items()) {
        try {
            if (count.is_number()) s.counts[std::stoi(key)] = count.get<int>();
        } catch (const std::exception&) {
            // A stored id that is no number names no food.
        }
    }
    s.loaded = true;
}

int getFoodCount(int id) {
    load();
    auto it = state().counts.find(id);
    return it == state().counts.end() ? 0 : it->second;
}

// With the default amount of 0 the count stays the same, but the event still fires.
void addFood(int id, int amount) {
    load();
    int count = (state().counts[id] += amount);
    EventBus::fireEvent(Event(events::foodQuantityChange).set("id", id).set("newAmount", count));
}

bool tryToUseFood(const FoodRecord& food) {
    if (food.starmoney_cost > 0) {
        const long long available = User::getStarmoney();
        // A balance equal to the price is enough. The check comes before the spending, so a
        // refusal leaves starmoney and energy unchanged.
        if (available < food.starmoney_cost) {
            EventBus::fireEvent(
                Event(events::error)
                    .set("errorType", errors::notEnoughStarmoney)
                    .set("errorData", Json{{"available", available}, {"needed", food.starmoney_cost}}));
            return false;
        }
        User::spendStarmoney(food.starmoney_cost);
        // The refill is a percentage here: a maximum of 30 and a refill of 25 give 7.5, floored to
        // 7.
        User::addEnergy(static_cast<int>(std::floor(User::getMaxEnergy() * food.refill_energy / 100)));
        playConsumed();
        return true;
    }
    if (getFoodCount(food.id) < 1) {
        EventBus::fireEvent(Event(events::error)
                                .set("errorType", errors::notEnoughFood)
                                .set("errorData", Json{{"id", food.id}}));
        return false;
    }
    addFood(food.id, -1);
    // The refill is in points here, and the cast drops a fraction, so 12.9 adds 12.
    User::addEnergy(static_cast<int>(food.refill_energy));
    playConsumed();
    return true;
}

std::vector<FoodRecord> getSortedFoods() {
    std::vector<FoodRecord> bought, free;
    for (const auto& food : InventoryInfo::getAllFoods())
        (food.starmoney_cost > 0 ? bought : free).push_back(food);
    auto byRefill = [](const FoodRecord& food) { return food.refill_energy; };
    // The groups are sorted apart because a refill is a percentage in one and points in the other,
    // so the numbers do not compare across them.
    std::vector<FoodRecord> sorted = Util::sortByRisingKey(bought, byRefill);
    Util::addAll(Util::sortByRisingKey(free, byRefill), sorted);
    return sorted;
}

void setFoodCounts(const std::map<int, int>& counts) {
    load();
    for (const auto& [id, count] : counts) {
        state().counts[id] = count;
        PersistanceManager::instance().saveToMapTable("food", id, Json::array({count}));
        EventBus::fireEvent(Event(events::foodQuantityUpdate).set("id", id).set("newAmount", count));
    }
}

// Each pair is id and count. A food outside these three counts as 0 until a stored row or an
// addition gives it an entry.
std::map<int, int> getDefaultFoodCounts() { return {{5, 3}, {3, 3}, {17, 3}}; }
}  // namespace FoodInfo

}  // namespace tindora
