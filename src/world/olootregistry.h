// Every pickup of the island, so that a level change settles them all: what is
// credited is collected (its gain shown), the matcher token and food are dropped,
// and the loot layers of the island being left go with them.
#pragma once
#include <memory>

#include "platform/display.h"

namespace tindora {

class LootObject;

namespace LootRegistry {
// Hears "levelAboutToChange". Idempotent.
void load();
void registerLoot(const std::shared_ptr<LootObject>& pickup);
void unregister(const LootObject& pickup);
// A loot layer that pickups were thrown into; it leaves the scene at the level change.
void addLootGroup(const std::shared_ptr<platform::Group>& lootGroup);
// Settles every registered pickup, even those that leave the registry meanwhile.
void finalizeLootInRegistry();
std::size_t size();
bool contains(const LootObject& pickup);
}  // namespace LootRegistry

}  // namespace tindora
