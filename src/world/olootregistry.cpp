/*
 * Holds each registered pickup in a map keyed by the address of its display group, and settles
 * them all when "levelAboutToChange" fires. The first registration also installs that listener, so
 * no separate start-up call is needed. Loot layers are kept apart as weak references, so a layer
 * that has died meanwhile is skipped.
 */
#include "world/olootregistry.h"

#include <map>
#include <vector>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "world/events.h"
#include "world/oisometriclevel.h"
#include "world/olootobject.h"

namespace tindora::LootRegistry {
namespace {

struct State {
    bool loaded = false;
    std::map<const platform::Group*, std::shared_ptr<LootObject>> pickups;
    std::vector<std::weak_ptr<platform::Group>> lootGroups;
};
State& state() { return Modules::state<State>(); }

}  // namespace

void load() {
    if (state().loaded) return;
    state().loaded = true;
    EventBus::addChangeListener(events::levelAboutToChange, [](Event&) { finalizeLootInRegistry(); });
}

void registerLoot(const std::shared_ptr<LootObject>& pickup) {
    if (!pickup || !pickup->group) return;
    load();
    state().pickups[pickup->group.get()] = pickup;
}

// Must run while the pickup still has its group, whose address is the key; afterwards it does
// nothing and the entry goes on owning the pickup.
void unregister(const LootObject& pickup) {
    if (pickup.group) state().pickups.erase(pickup.group.get());
}

void addLootGroup(const std::shared_ptr<platform::Group>& lootGroup) {
    if (!lootGroup) return;
    auto& groups = state().lootGroups;
    for (const auto& g : groups)
        if (g.lock() == lootGroup) return;
    groups.push_back(lootGroup);
}

void finalizeLootInRegistry() {
    // Works on a copy, since settling a pickup may erase its map entry during the loop; the copy
    // also keeps each pickup alive until its turn.
    std::vector<std::shared_ptr<LootObject>> all;
    for (const auto& [group, pickup] : state().pickups) all.push_back(pickup);
    for (const auto& pickup : all) {
        if (pickup->removed()) continue;
        if (pickup->discardOnLevelChange || pickup->collecting()) {
            pickup->remove();
        } else {
            pickup->pickup();
        }
    }
    // The loot layers belong to the island being left.
    auto groups = std::move(state().lootGroups);
    state().lootGroups.clear();
    if (level && level->lootGroup) groups.push_back(level->lootGroup);
    for (const auto& g : groups)
        if (auto group = g.lock()) group->removeSelf();
}

std::size_t size() { return state().pickups.size(); }

bool contains(const LootObject& pickup) {
    return pickup.group && state().pickups.count(pickup.group.get()) > 0;
}

}  // namespace tindora::LootRegistry
