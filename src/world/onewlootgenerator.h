// The loot of a use: on every dig, obstacle and search spot it rolls for a matcher
// token, for caps and for a treasure, adds experience for everything but a search
// spot, and throws the result out of the used object as pickups. Caps, experience
// and the treasure are credited the moment the pickups are made, so the state is
// stored at once; the pickups only show the gain when they are collected. Loot
// handed out elsewhere (the tap meter's bonus caps, the matcher's food, the
// tutorial's wood) comes through "generateLoot" and is thrown out of the player.
//
// The use's operation is called through a replaceable slot at the moment of the
// use, so that a tutorial can wrap it for a while and put it back.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/dreplaceable.h"
#include "platform/display.h"
#include "world/isometry.h"
#include "world/osceneobject.h"

namespace tindora {
class IsometricLevel;
class LootObject;

namespace LootGenerator {
constexpr double kDefaultStep = 70;  // ms between the pickups of one throw

// The object just used and the level on which its use started (which may have
// been left by the time a deferred use settles).
using CreateLoot = Replaceable<void(UsableObject& object, IsometricLevel& level)>;
// The operation in place; empty (no loot) until load() installs the game's own.
CreateLoot& createLoot();

// The island a throw belongs to: its loot layer and where it lies in the world.
// Loot for an island already left (or for none) is settled at once: what is
// credited is collected, the rest is dropped.
struct Ground {
    std::shared_ptr<platform::Group> lootGroup;
    std::string mapId;
    int archipelagoIndex = 0;
    bool left = false;
};

// The chances of one use, read from the balance settings when the module loads.
struct Probabilities {
    double energyGame = 0;
    double moneyMax = 0;
    double treasureMax = 0;
    double treasureSearch = 0;
};
Probabilities& probabilities();

// What one use yields; each member is optional.
struct Loot {
    std::optional<std::pair<int, int>> treasure;  // {collection id, treasure number 1-5}
    bool energy = false;                          // a matcher token
    std::optional<double> money;
    std::optional<double> experience;
};

// The pickups made for the members present.
struct LootItems {
    std::shared_ptr<LootObject> treasure, energy, money, experience;
};

// Reads the chances, installs the use's operation and hears "generateLoot". Idempotent.
void load();

// The island a level's loot belongs to.
Ground groundOf(const IsometricLevel& level);

// The three rolls of one use: matcher token, caps, treasure (in that order).
Loot rollLoot(const UsableObject& object, const Ground& ground);
// Rolls and throws the loot of one use.
LootItems createLootOn(const UsableObject& object, const Ground& ground);
// Makes the pickups (crediting them) and throws them from the object, `step` ms
// apart, in the order treasure, matcher token, caps, experience.
LootItems createLootItems(const UsableObject& object, const Loot& loot, const Ground& ground,
                          double step = kDefaultStep);

// The whole caps of a search spot for a draw n of 1 to 17: the profit times 0.2
// to 1.8, rounded down, at least 1.
double searchCaps(double profit, int n);
// Where a pickup lands, from the origin and the previous pickup's landing point.
Isometry::Point landingPoint(Isometry::Point origin, std::optional<Isometry::Point> previous);

// Where loot handed out by events lands: the island in play (the global `level`
// unless replaced) and the player's subcell (its character's unless replaced).
Replaceable<Ground()>& currentGround();
Replaceable<Isometry::Point()>& playerSubcell();
}  // namespace LootGenerator
}  // namespace tindora
