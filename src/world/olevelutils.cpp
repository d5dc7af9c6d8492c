/*
 * Chooses cells from the island's list of used tiles and lays a reusable search object on each
 * chosen one. Both entry points end in placeSpots, which also re-sorts the level and returns the
 * view to the character. A single listener, registered by load, passes treasure events on to
 * whichever level is current.
 */
#include "world/olevelutils.h"

#include <vector>

#include "data/dislandsinfo.h"
#include "data/dpersistancemanager.h"
#include "foundation/deventbus.h"
#include "foundation/dmapid.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/urandom.h"
#include "foundation/uutilfunctions.h"
#include "platform/display.h"
#include "world/events.h"
#include "world/oisometriclevel.h"

namespace tindora::LevelUtils {
namespace {

struct State {
    bool loaded = false;
    ChangeListener onTreasureFound;
};

// The number behind an island's map id; none for a home island.
std::optional<int> islandNumber(const IsometricLevel& level) {
    // An id that cannot be parsed gives no number either, and the callers then leave the level
    // alone.
    const auto id = MapId::parse(level.mapId);
    return id ? id->number() : std::nullopt;
}

// A search spot covering the whole cell, put on the level, then the character
// back at the boat and in the middle of the screen.
void placeSpots(IsometricLevel& level, const std::vector<int>& positions) {
    for (int position : positions) {
        const auto [cx, cy] = PersistanceManager::vectorPositionToMapCoordinates(position, level.w);
        // Cells are two subcells wide, and the spot is given by the first subcell of its cell:
        // cell (3, 2) becomes subcell (5, 3).
        level.addObject(SceneObject::newReusableObject(2 * cx - 1, 2 * cy - 1));
    }
    // addObject leaves the sorting to its caller, so one pass here serves all new spots. The
    // character must be moved before the scene is centred, which reads its position.
    level.resortObjects();
    level.placeCharacterAtStart();
    centreSceneOnCharacter(level);
}

}  // namespace

void load() {
    auto& s = Modules::state<State>();
    if (s.loaded) return;
    s.loaded = true;
    s.onTreasureFound = EventBus::addChangeListener(events::treasureFound, [](Event& e) {
        // The event may come without a used object or while no level is in play; both are ignored.
        const auto* used = e.object<const UsableObject*>("usedObject");
        if (level && used && *used) level->spawnTreasure(**used);
    });
}

void addBonusDigSites(IsometricLevel& level) {
    if (!level.ownerId.is_null()) return;
    const auto number = islandNumber(level);
    if (!number) return;
    const std::vector<int> used = IslandsInfo::getUsedTilesOnMap(*number, level.w);
    const int sites = IslandsInfo::getReusableTileCount(*number);
    if (sites < 1 || static_cast<int>(used.size()) < sites) return;
    const auto picks = Util::getNRandomNumbers(sites, static_cast<int>(used.size()));
    if (!picks) return;
    std::vector<int> positions;
    // Picks count from 1: with five used cells, pick 5 reads used[4].
    for (int pick : *picks) positions.push_back(used[static_cast<size_t>(pick - 1)]);
    placeSpots(level, positions);
}

void addRandomBonusDigSite(IsometricLevel& level) {
    const auto number = islandNumber(level);
    if (!number) return;
    std::vector<int> free;
    for (int position : IslandsInfo::getUsedTilesOnMap(*number, level.w)) {
        const auto [cx, cy] = PersistanceManager::vectorPositionToMapCoordinates(position, level.w);
        const UsableObject* there = level.getObjectAt(cx, cy);
        // A used cell stays eligible when it is empty or holds something that is not reusable.
        if (!there || !ObjectInfo::isReusable(*there)) free.push_back(position);
    }
    if (free.empty()) return;
    placeSpots(level, {free[static_cast<size_t>(Random::range(1, static_cast<int>(free.size())) - 1)]});
}

void centreSceneOnCharacter(const IsometricLevel& level) {
    if (!scene || !level.controlledCharacter || !level.controlledCharacter->group) return;
    const auto& group = *level.controlledCharacter->group;
    // A point of the scene appears at scene x + point x * scale. For a content width of 480, a
    // character at 300 and scale 0.5, x becomes 240 - 150 = 90, and 90 + 150 is the middle again.
    scene->x = platform::display::contentWidth / 2 - group.x * scene->xScale;
    scene->y = platform::display::contentHeight / 2 - group.y * scene->yScale;
}

}  // namespace tindora::LevelUtils
