/*
 * Turns a use or a "generateLoot" event into pickups and throws them. A use comes in through the
 * createLoot slot, is rolled by rollLoot and handed to createLootItems; an event is sorted by its
 * type in onGenerateLoot. Both paths end in a Thrower, which schedules each pickup on the loot
 * layer or settles it on the spot. Slots and chances live in one module state that load() sets up;
 * rollLoot and createLootItems call it themselves.
 */
#include "world/onewlootgenerator.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "data/dcollectionsinfo.h"
#include "data/dconfig.h"
#include "data/dfoodinfo.h"
#include "data/dinventoryinfo.h"
#include "data/dlootinfo.h"
#include "data/dobjectinfo.h"
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/urandom.h"
#include "toolkit/events.h"
#include "world/events.h"
#include "world/oisometriclevel.h"
#include "world/olootobject.h"

namespace tindora::LootGenerator {
namespace {

struct State {
    bool loaded = false;
    CreateLoot createLoot;
    Probabilities probabilities;
    Replaceable<Ground()> currentGround;
    Replaceable<Isometry::Point()> playerSubcell;
};
State& state() { return Modules::state<State>(); }

constexpr int kSearchSteps = 17;

void sound(const char* id) { EventBus::fireEvent(Event(events::sound).set("id", id)); }

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3. Crediting and announcing
// use this one result, so the two cannot differ.
long long whole(double amount) { return std::llround(amount); }

std::shared_ptr<LootObject> treasurePickup(int collection, int treasure) {
    // Credited before the pickup exists; the listener only announces it. A pickup that vanishes
    // loses the announcement, not the treasure.
    CollectionsInfo::addTreasure(collection, treasure);
    return LootObject::create(
        LootInfo::getTreasureImage(collection, treasure, true),
        [collection, treasure] {
            EventBus::fireEvent(Event(events::treasureAddUpdate)
                                    .set("collectionId", collection)
                                    .set("treasureId", treasure)
                                    .set("addedAmount", 1));
        },
        false);
}

std::shared_ptr<LootObject> matcherPickup() {
    return LootObject::create(
        LootInfo::getEnergyGameLoot(),
        [] { EventBus::fireEvent(Event(events::openMiniGame).set("name", "matcher")); }, true);
}

std::shared_ptr<LootObject> moneyPickup(double amount) {
    const long long caps = whole(amount);
    User::addMoney(caps);
    return LootObject::create(
        LootInfo::getMoneyImage(amount),
        [caps] {
            sound("S_COLLECT_CAPS");
            EventBus::fireEvent(Event(events::moneyUpdate).set("amount", caps));
        },
        false);
}

std::shared_ptr<LootObject> experiencePickup(double amount) {
    const long long xp = whole(amount);
    User::addXp(xp);
    return LootObject::create(
        LootInfo::getExperienceImage(amount),
        [xp] {
            sound("S_COLLECT_EXP");
            EventBus::fireEvent(Event(events::experienceUpdate).set("amount", xp));
        },
        false);
}

// Credits nothing itself: the caller must have added the food already. The pickup is discarded at
// a level change, so its event may never fire although the food stays the player's.
std::shared_ptr<LootObject> foodPickup(int id, int amount) {
    return LootObject::create(
        LootInfo::getFoodImage(id),
        [id, amount] {
            EventBus::fireEvent(
                Event(events::foodQuantityChangeUpdate).set("id", id).set("addedAmount", amount));
        },
        true);
}

std::shared_ptr<LootObject> woodPickup(Callback collected) {
    return LootObject::create(
        LootInfo::getWoodImage(),
        [collected] {
            if (collected) collected();
        },
        false);
}

// Asked anew for each pickup: `left` is a snapshot from when the Ground was built, but the layer
// is shared, so its removal in the meantime is noticed. A default Ground has no layer and
// therefore settles too.
bool settlesAtOnce(const Ground& ground) {
    return ground.left || !ground.lootGroup || ground.lootGroup->removed();
}

// A pickup for an island that is gone, or for none: its gain is shown now.
void settle(LootObject& pickup) {
    if (pickup.discardOnLevelChange) {
        pickup.remove();
    } else {
        pickup.pickup(true);
    }
}

// One throw: pickup k leaves after k x its step, each landing on the other side of
// the origin from the one before.
struct Thrower {
    // Held by reference, so the Ground must outlive the thrower.
    const Ground& ground;
    Isometry::Point origin;
    std::optional<Isometry::Point> previous;
    int k = 0;

    void operator()(const std::shared_ptr<LootObject>& pickup, double step) {
        const Isometry::Point to = landingPoint(origin, previous);
        previous = to;
        if (settlesAtOnce(ground)) {
            settle(*pickup);
        } else {
            // The delay counts from now, not from the pickup before, and uses this pickup's own
            // step: steps of 70, 70 and 200 leave after 0, 70 and 400 ms.
            pickup->spawnAfter(k * step, ground.lootGroup, origin.x, origin.y, to.x, to.y);
        }
        ++k;
    }
};

Isometry::Point originOf(const UsableObject& object) {
    return Isometry::getIsometricPointFromObjectPoint(object.x, object.y);
}

// With neither a replacement nor a level, the empty Ground makes the Thrower settle the loot at
// once instead of throwing it.
Ground groundInPlay() {
    if (auto& current = state().currentGround) return current();
    return level ? groundOf(*level) : Ground{};
}

// The subcell the player's character stands on, from where its group is drawn.
Isometry::Point characterSubcell() {
    if (!level || !level->controlledCharacter || !level->controlledCharacter->group) return {};
    const auto& g = *level->controlledCharacter->group;
    const auto cell = Isometry::getObjectCoordinatesFromIsometricPoint(g.x, g.y, cellHalfWidth);
    return {static_cast<double>(cell.x), static_cast<double>(cell.y)};
}

// Goes from the drawn position to the subcell and back, so that loot starts from the subcell's own
// point and a replaced subcell takes the same route.
Isometry::Point playerOrigin() {
    auto& subcell = state().playerSubcell;
    const Isometry::Point at = subcell ? subcell() : characterSubcell();
    return Isometry::getIsometricPointFromObjectPoint(at.x, at.y);
}

// Entries that are not objects are skipped and take no place in the throw. A missing or
// non-numeric amount counts as 0 but still makes a pickup; a missing or non-numeric delay becomes
// the default step.
void generateMoney(const Json& params) {
    if (!params.is_array()) return;
    const Ground ground = groundInPlay();
    Thrower thrower{ground, playerOrigin(), std::nullopt};
    for (const auto& entry : params) {
        if (!entry.is_object()) continue;
        const Json amount = entry.value("amount", Json(0));
        const Json delay = entry.value("delay", Json(kDefaultStep));
        thrower(moneyPickup(amount.is_number() ? amount.get<double>() : 0),
                delay.is_number() ? delay.get<double>() : kDefaultStep);
    }
}

void generateFood(const Json& params) {
    if (!params.is_array()) return;
    struct Entry {
        int id, amount;
    };
    std::vector<Entry> entries;
    for (const auto& entry : params) {
        if (!entry.is_object()) continue;
        const Json id = entry.value("id", Json()), amount = entry.value("amount", Json(0));
        if (!id.is_number_integer() || !amount.is_number()) continue;
        // The fraction is cut off, not rounded as it is for caps: 2.9 becomes 2.
        entries.push_back({id.get<int>(), static_cast<int>(amount.get<double>())});
    }
    // The food is the player's before any pickup is seen.
    for (const auto& e : entries) FoodInfo::addFood(e.id, e.amount);
    const Ground ground = groundInPlay();
    Thrower thrower{ground, playerOrigin(), std::nullopt};
    for (const auto& e : entries) thrower(foodPickup(e.id, e.amount), kDefaultStep);
}

void generateWood(Callback collected) {
    const Ground ground = groundInPlay();
    auto wood = woodPickup(std::move(collected));
    // The made-up previous point {0, 0} selects the wider landing range and sends the wood away
    // from x = 0. With the origin at x = 300, a drawn dx of -30 gives (0 - 300) * -30 = 9000, so
    // it is flipped and the wood lands at 330. The step of 0 makes it leave without delay,
    // whatever k is.
    Thrower thrower{ground, playerOrigin(), Isometry::Point{0, 0}, 1};
    thrower(wood, 0);
    EventBus::fireEvent(Event(events::woodGranted).setObject("wood", wood));
}

void onGenerateLoot(Event& e) {
    const std::string type = e.str("lootType");
    if (type == "money") {
        generateMoney(e.json("params"));
    } else if (type == "food") {
        generateFood(e.json("params"));
    } else if (type == "wood") {
        generateWood(e.callback("params"));
    }
}

}  // namespace

CreateLoot& createLoot() { return state().createLoot; }
Probabilities& probabilities() { return state().probabilities; }
Replaceable<Ground()>& currentGround() { return state().currentGround; }
Replaceable<Isometry::Point()>& playerSubcell() { return state().playerSubcell; }

void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    const BalanceSettings& c = config();
    // Filled by position, so the order here must follow the fields of Probabilities. The settings
    // are read this once; later changes to them do not reach the rolls.
    s.probabilities = {c.energyGameProb, c.moneyMaxProb, c.treasureMaxProb, c.treasureSearchProb};
    // The loot of a deferred use goes to the island the use started on.
    s.createLoot = [](UsableObject& object, IsometricLevel& on) { createLootOn(object, groundOf(on)); };
    LootObject::load();
    EventBus::addChangeListener(events::generateLoot, onGenerateLoot);
}

// Reads hasBeenLeft() now and keeps the answer, so build the Ground when the loot is about to be
// made, not when the use starts.
Ground groundOf(const IsometricLevel& on) {
    return {on.lootGroup, on.mapId, on.archipelagoIndex, on.hasBeenLeft()};
}

// A profit of 10 gives 2 caps for n = 1 and 18 for n = 17. A profit of 3 with n = 1 gives 0.6,
// which is floored to 0 and raised to 1.
double searchCaps(double profit, int n) {
    // 0.2 + (n - 1) / 10 is (n + 1) / 10; the small addend keeps an exact product
    // from rounding down below itself.
    const double caps = std::floor(profit * (n + 1) / 10 + 1e-9);
    return std::max(1.0, caps);
}

// The first pickup lands 8 to 38 to the side of the origin, later ones 24 to 54; vertically the
// offset runs from -10 to 20 in both cases.
Isometry::Point landingPoint(Isometry::Point origin, std::optional<Isometry::Point> previous) {
    const double least = previous ? 24 : 8;
    const double u1 = Random::unit();
    const double u2 = Random::unit();
    double dx = u1 * 30 + least;
    const double dy = u2 * 30 - 10;
    if (Random::unit() < 0.5) dx = -dx;
    // A product that is not negative means the same side as before, so the offset is mirrored.
    // With the origin at 100, the previous landing at 120 and dx = 40, 20 * 40 is positive and the
    // pickup lands at 60.
    if (previous && (previous->x - origin.x) * dx >= 0) dx = -dx;
    return {origin.x + dx, origin.y + dy};
}

// Caps and treasure are rolled independently, even on a search spot where their chances add up to
// 1. With treasureSearch at 0.1, caps have 0.9 and treasure 0.1, so both come in 9% of searches
// and nothing in another 9%.
Loot rollLoot(const UsableObject& object, const Ground& ground) {
    load();
    const Probabilities& p = probabilities();
    const bool search = ObjectInfo::isReusable(object);
    const double pe = search ? 0 : p.energyGame;
    const double pm = search ? 1 - p.treasureSearch : p.moneyMax;
    const double pt = search ? p.treasureSearch
                             : p.treasureMax * CollectionsInfo::getFindProbabilityModifier(
                                                   object.instrument, ground.archipelagoIndex);
    // All three numbers are drawn before any is used, so the further draw for search caps cannot
    // shift them.
    const double re = Random::unit();
    const double rm = Random::unit();
    const double rt = Random::unit();
    Loot loot;
    if (rm < pm) {
        loot.money = search ? searchCaps(config().searchCoinProfit, Random::range(1, kSearchSteps))
                            : InventoryInfo::getMoneyForUsageInstrument(object.instrument);
    }
    if (rt < pt) loot.treasure = CollectionsInfo::getRandomTreasure(ground.mapId, ground.archipelagoIndex);
    if (re < pe) loot.energy = true;
    if (!search) loot.experience = InventoryInfo::getXpForObject(object);
    return loot;
}

LootItems createLootOn(const UsableObject& object, const Ground& ground) {
    return createLootItems(object, rollLoot(object, ground), ground, kDefaultStep);
}

// Members are tested for presence, not value, so an amount of 0 still makes a pickup. An absent
// member takes no slot: with treasure and caps only, the caps leave after one step, not two.
LootItems createLootItems(const UsableObject& object, const Loot& loot, const Ground& ground, double step) {
    load();
    LootItems items;
    Thrower thrower{ground, originOf(object), std::nullopt};
    if (loot.treasure) {
        const auto [collection, treasure] = *loot.treasure;
        items.treasure = treasurePickup(collection, treasure);
        thrower(items.treasure, step);
        // The find is announced over the object of the island in play only.
        if (!settlesAtOnce(ground)) {
            EventBus::fireEvent(Event(events::treasureFound)
                                    .setObject("usedObject", &object)
                                    .set("collectionId", collection)
                                    .set("treasureId", treasure));
            sound("S_TREASURE_FOUND");
        }
    }
    if (loot.energy) {
        items.energy = matcherPickup();
        thrower(items.energy, step);
    }
    if (loot.money) {
        items.money = moneyPickup(*loot.money);
        thrower(items.money, step);
    }
    if (loot.experience) {
        items.experience = experiencePickup(*loot.experience);
        thrower(items.experience, step);
    }
    return items;
}

}  // namespace tindora::LootGenerator
