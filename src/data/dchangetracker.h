// Change events become stored data here. The player model, the data tables and the
// home-island strategies only announce their changes; the tracker, loaded before
// every other listener of those events, writes each change to the local database
// (or the home-island file) before any other listener of the event runs.
//
// Events heard, in the order of registration (fields read):
//   channel "user_attributes" {type = parameter name, value}  -> user_attributes row
//   "clothingApply" {wearables, gender}   wearables: {"male": {category: item}, "female": {...}}
//                                          (or the gender's own {category: item}) -> <gender>Cloth rows
//   channel "map_status" {mapId, status, x, y, tileIndex}      -> map_status row, "outOfEnergyPopupShown" 0
//   "bonusActivated" {description: {name, ...}, time}          -> bonuses row stamped now
//   "objectBuy" {object}, "objectSell" {object}, "objectMove" {object, oldX, oldY}
//                                          object: {id, x, y, flip} (subcell), see HomeIslandInfo
//   "foodQuantityChange" {id, newAmount}   "treasureAdd" {collectionId, treasureId, newAmount}
//   "regenerationTimestamp"                "toolUsed" / "toolStatus" {id, usesLeft}
//   "equipment" {id, count}                "upgrade" {id, level}
#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "data/dpersistancemanager.h"
#include "data/events.h"
#include "foundation/ddatestamp.h"
#include "foundation/json.h"

namespace tindora {

struct UsableObject;

// The channel of parameter changes, and the name of the clothes channel (unused).
inline constexpr const char* ParametersEventKey = events::user_attributes;
inline constexpr const char* WearablesEventKey = events::cloth;

class ChangeTracker {
  public:
    // Idempotent. Loads what the tracker stands on (the database, the home-island
    // file, and the clothes data, balance settings and island table as far as they
    // exist), then registers the fourteen listeners.
    static void load();
    static bool loaded();
    static ChangeTracker& instance();

    // A use of an object is stored whole. From holdUse() the rows of what the use
    // spends (the energy, the tool's uses left, the equipment's count) are held
    // back; the object's record of the use (storeUse) writes them in one
    // transaction with the used cell and whatever its loot stores. A process that
    // dies in between has spent nothing and used nothing. What the game shows is
    // not held: the counters change at once.
    //
    // Starts holding for a use of `object`; a use still held is stored first.
    static void holdUse(const UsableObject* object);
    // The spending is done: from now on a change of a held value from elsewhere (a
    // regenerated unit, food, a repair) stores the held rows first.
    static void useSpent();
    // Writes the held rows now: a use that ends without its record (refused, the
    // tracing game, an animation that never completes, the game going away).
    static void storeHeldUse();
    // The record of a use: in one transaction, the rows held for `object` (none
    // when it is not the one held) and then what `record` writes.
    static void storeUse(const UsableObject* object, const std::function<void()>& record);
    static bool useHeld();

    PersistanceManager& db;

    explicit ChangeTracker(PersistanceManager& store) : db(store) {}
};

}  // namespace tindora
