/*
 * Owns the switch from one island to another and the character that survives it. Each switch
 * counts itself, keeps the current island as the previous one and builds the new one; activate()
 * then swaps them, or undoStart() puts the game state back if nothing was built. The change is
 * announced only after the swap, so listeners find the new island in `level`. Home islands also
 * get touch listeners on their movable objects, added in answer to that announcement.
 */
#include "world/lgamemanager.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "data/dfriends.h"
#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/dmapid.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ufiles.h"
#include "platform/files.h"
#include "toolkit/events.h"
#include "world/aactor.h"
#include "world/avatar/awearablesstate.h"
#include "world/events.h"
#include "world/iactiontouchhandler.h"
#include "world/iinputmodehandler.h"
#include "world/iscenemovehandler.h"
#include "world/ofriendhomeisland.h"
#include "world/oisometriclevel.h"
#include "world/olevelutils.h"
#include "world/olootregistry.h"
#include "world/oobjectmanipulationutils.h"

namespace tindora {
namespace {

constexpr const char* kLastVisitedMap = "lastVisitedMap";

struct State {
    bool loaded = false;
    std::shared_ptr<platform::Group> parking;
    // Set from the start of a switch until activate() cleans the island up or undoStart() lets go
    // of it.
    std::shared_ptr<IsometricLevel> previousLevel;
    // Every switch counts one up: a friend's island that arrives after a later
    // switch finds its number gone and changes nothing.
    int switches = 0;
    // The last two also serve as guards: once set, the init functions that register them return at
    // once.
    ChangeListener onClothing, onHomeIslandEntered, onChooseSpot;
    // ObjectSelectHelper
    bool needsCleanup = false;
    // The pictures are held weakly, so this list does not keep the groups of an old island alive.
    std::vector<std::pair<std::weak_ptr<platform::Group>, platform::ListenerId>> listeners;
};

State& state() { return Modules::state<State>(); }

void fire(const char* type, std::string_view channel = {}) { EventBus::fireEvent(Event(type), channel); }

// The common tail of every switch: the new island in the scene, the old one gone,
// the character on the new one at the boat, the scene centred on it.
void activate(const std::shared_ptr<IsometricLevel>& built) {
    auto& s = state();
    controlledCharacter->stop();
    scene->insert(built->rootGroup);
    scene->insert(built->lootGroup);
    // Parked before the old island is cleaned up, so the character is not among its groups when
    // they go.
    GameManager::parkingGroup().insert(controlledCharacter->group);
    // The field is emptied before cleanup() runs, so code called from there no longer finds a
    // previous island.
    if (auto previous = std::exchange(s.previousLevel, nullptr)) previous->cleanup();
    // SceneMoveHandler::bounds() works from these two. With cellHalfWidth 22, w = 40 and h = 40
    // give 1760 by 880.
    sceneWidth = 2 * built->w * cellHalfWidth;
    sceneHeight = built->h * cellHalfWidth;
    SceneMoveHandler::stop();
    built->setControlledCharacter(controlledCharacter);
    respawnCharacter();
    level = built;
    // Work begun on the old island does not carry over; while this flag is set, UseTouchHandler
    // ignores releases.
    controlledCharacter->busy = false;
    const auto id = MapId::parse(built->mapId);
    // An id without a number compares as not greater than 10, so such islands get no bonus sites;
    // map 10 gets none either, map 11 does.
    if (id && id->number() > 10) LevelUtils::addBonusDigSites(*built);
}

// A switch whose island could not be built leaves the player where they were.
void undoStart(GameState before) {
    // `level` needs no restoring, since activate() is what replaces it, and it has not run.
    curGameState = before;
    state().previousLevel.reset();
}

void visitFriend(const Json& friendId) {
    auto& s = state();
    const Json record = Friends::getFriendData(friendId);
    if (!record.is_object()) {
        std::cerr << "Friend " << idText(friendId) << ": not among the friends; no visit\n";
        return;
    }
    // If this visit is number 5 and setLevel() then makes it 6, a late arrival compares 6 with 5
    // and does nothing. Otherwise the arrival starts the visit again from the top, under a new
    // number.
    const int serial = ++s.switches;
    auto arrival = [serial, friendId](const Json&) {
        if (state().switches == serial) setHomeIsland(friendId);
    };
    if (FriendHomeIsland::check(record, arrival) != FriendHomeIsland::Readiness::Ready) return;

    const GameState before = curGameState;
    s.previousLevel = level;
    curGameState = GameState::HomeIsland;
    fire(events::levelAboutToChange);
    auto visit = FriendHomeIsland::create(record, arrival);
    if (!visit) return undoStart(before);
    activate(visit->level);
    // Set before the announcement, so listeners of homeIslandEntered can already read it.
    curHomeIslandInfo = visit;
    EventBus::fireEvent(
        Event(events::homeIslandEntered).set("userId", Json(friendId)).setObject("friendHomeIsland", visit),
        events::mapChange);
    EventBus::fireEvent(Event(events::input).set("actionType", InputMode::walk));
}

}  // namespace

namespace GameManager {

// Made on first demand. Being invisible, it hides whatever is put into it.
platform::Group& parkingGroup() {
    auto& p = state().parking;
    if (!p) {
        p = std::make_shared<platform::Group>();
        p->isVisible = false;
    }
    return *p;
}

void load() {
    auto& s = state();
    if (s.loaded) return;
    // Set first, so a call to load() from within the steps below returns at once.
    s.loaded = true;
    // Runs before this module's state is forgotten: the character, which outlives
    // it in `controlledCharacter`, must not stay a child of the parking group.
    static const bool unparkOnReset = (Modules::onReset([] {
                                           auto& parking = state().parking;
                                           if (parking && controlledCharacter && controlledCharacter->group &&
                                               controlledCharacter->group->parent() == parking.get())
                                               controlledCharacter->group->removeSelf();
                                       }),
                                       true);
    (void)unparkOnReset;
    controlledCharacter = Actor::create(true);
    controlledCharacter->setObjectPosition(12, 6);
    parkingGroup().insert(controlledCharacter->group);
    s.onClothing = EventBus::addChangeListener(events::clothingApply, [](Event& e) {
        if (!controlledCharacter) return;
        controlledCharacter->setClothes(WearablesState::deserialize(e.json("wearables")));
        // With no island to stand on, the character goes back to the parking group and is hidden
        // itself; respawnCharacter() makes it visible again.
        if (!level && !state().previousLevel && controlledCharacter->group) {
            parkingGroup().insert(controlledCharacter->group);
            controlledCharacter->group->isVisible = false;
        }
    });
    // The listener above hears only later changes, so the current clothes are put on here.
    controlledCharacter->setClothes(User::getClothes());
    ObjectSelectHelper::init();
    initTileReuseHelper();
    LevelUtils::load();
    // The loot of an island is settled, and its layer leaves, at every switch.
    LootRegistry::load();
}

}  // namespace GameManager

void setLevel(int mapId, bool dontRemember) {
    GameManager::load();
    auto& s = state();
    const std::string id = std::to_string(mapId);
    // Tested before anything changes: for a missing map the switch counter, the stored map and the
    // listeners are left alone. Id 12 looks for M12.pms.
    if (!platform::fileExists(platform::resourcePath("M" + id + ".pms"))) {
        std::cerr << "Island " << id << ": no map file M" << id << ".pms; the player stays where they are\n";
        return;
    }
    // Also makes a friend's island still on its way out of date.
    ++s.switches;
    if (!dontRemember) PersistanceManager::instance().saveValue(kLastVisitedMap, mapId);
    // Fired before curGameState changes, so listeners still see the old state; the two home island
    // switches change it first.
    fire(events::levelAboutToChange);
    const GameState before = curGameState;
    s.previousLevel = level;
    curGameState = GameState::IslandExplore;
    auto built = IsometricLevel::create(id);
    if (!built) return undoStart(before);
    activate(built);
    EventBus::fireEvent(Event(events::levelChanged).set("mapId", mapId), events::mapChange);
    EventBus::fireEvent(Event(events::input).set("actionType", InputMode::use));
    EventBus::fireEvent(Event(events::sound).set("id", "S_ISLAND_ENTER"));
}

void setHomeIsland() { setHomeIsland(nullptr); }

void setHomeIsland(const Json& friendId) {
    GameManager::load();
    // A null id means the player's own island; anything else goes to visitFriend(), which does its
    // own counting.
    if (!friendId.is_null()) return visitFriend(friendId);
    auto& s = state();
    ++s.switches;
    const GameState before = curGameState;
    s.previousLevel = level;
    curGameState = GameState::HomeIsland;
    fire(events::levelAboutToChange);
    auto built = IsometricLevel::create("homeIsland");
    if (!built) return undoStart(before);
    activate(built);
    fire(events::homeIslandEntered, events::mapChange);
    EventBus::fireEvent(Event(events::input).set("actionType", InputMode::walk));
}

void respawnCharacter(std::optional<int> ox, std::optional<int> oy) {
    if (!controlledCharacter || !controlledCharacter->group) return;
    controlledCharacter->group->isVisible = true;
    // One coordinate alone is ignored and counts as none given.
    if (ox && oy) {
        controlledCharacter->setObjectPosition(*ox, *oy);
    } else if (level) {
        level->placeCharacterAtStart();
    }
    if (level) LevelUtils::centreSceneOnCharacter(*level);
}

Json getLastVisitedLevel() {
    const Json stored = PersistanceManager::instance().loadValue(kLastVisitedMap);
    // A stored value that yields no number, as when nothing was saved, gives null; a fraction is
    // cut off.
    const auto n = dataNumber(stored);
    if (!n) return nullptr;
    return static_cast<int>(*n);
}

bool hasLastVisitedLevel() { return !getLastVisitedLevel().is_null(); }

void setLastVisitedLevel() {
    const Json last = getLastVisitedLevel();
    // Needs both a valid id and a number in it, since setLevel() takes only numbers.
    if (const auto id = MapId::fromJson(last); id && id->number()) setLevel(*id->number());
}

void initTileReuseHelper() {
    auto& s = state();
    if (s.onChooseSpot) return;
    s.onChooseSpot = EventBus::addChangeListener(events::chooseNewReusableTile, [](Event&) {
        if (level) LevelUtils::addRandomBonusDigSite(*level);
    });
}

namespace ObjectSelectHelper {

void init() {
    auto& s = state();
    if (s.onHomeIslandEntered) return;
    // The event is fired after activate(), so addListeners() works on the island just entered.
    s.onHomeIslandEntered =
        EventBus::addChangeListener(events::homeIslandEntered, [](Event&) { addListeners(); });
}

void addListeners() {
    if (!level) return;
    auto& s = state();
    s.needsCleanup = true;
    // The listeners of islands left behind went with their pictures.
    std::erase_if(s.listeners, [](const auto& entry) { return entry.first.expired(); });
    std::weak_ptr<IsometricLevel> island = level;
    for (const auto& member : level->objects.objects()) {
        auto* object = dynamic_cast<UsableObject*>(member.get());
        auto group = member->displayGroup();
        // Things that are not usable objects, have no picture or may not be moved get no listener.
        if (!object || !group || ObjectManipulationUtils::isUnmovable(object->id)) continue;
        std::weak_ptr<UsableObject> weakObject = object->weak_from_this();
        const auto id =
            group->addEventListener(platform::events::touch, [island, weakObject](platform::TouchEvent& e) {
                if (e.phase != platform::TouchPhase::Began) return false;
                auto l = island.lock();
                auto o = weakObject.lock();
                if (!l || !o) return false;
                // The position is read at the press rather than captured, so an object that has
                // been moved reports where it stands now.
                ActionTouchHandler::instance().handleSubcellTouch(*l, static_cast<int>(o->x),
                                                                  static_cast<int>(o->y), e);
                return true;
            });
        s.listeners.emplace_back(group, id);
    }
}

void removeListeners() {
    auto& s = state();
    if (!s.needsCleanup) return;
    s.needsCleanup = false;
    // A picture may be gone by now, and its listener with it; only those still alive are asked to
    // remove theirs.
    for (auto& [group, id] : s.listeners)
        if (auto g = group.lock()) g->removeEventListener(id);
    s.listeners.clear();
}

}  // namespace ObjectSelectHelper

}  // namespace tindora
