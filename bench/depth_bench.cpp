// Depth ordering of the largest shipped island, and the reading of every map.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "data/dislandsinfo.h"
#include "data/dmapinfo.h"
#include "foundation/dmodules.h"
#include "platform/files.h"
#include "world/osceneobject.h"
#include "world/sceneobjectlist.h"

using namespace tindora;

namespace {
// A dig tile's place in the order: its cell, 2 x 2 subcells.
struct DigTileMember : SortMember {
    Isometry::Cell at;
    explicit DigTileMember(int cx, int cy) : at{2 * cx - 1, 2 * cy - 1} {
        startingRow = at.x;
        endingRow = at.x + 1;
        startingColumn = at.y;
        endingColumn = at.y + 1;
    }
    Isometry::Cell firstSubcell() const override { return at; }
};

struct Largest {
    int mapId = 0;
    std::vector<SceneObjectList::Member> members;  // objects, then dig tiles, in map order
};

Largest largestIsland() {
    Modules::resetAll();
    platform::setResourceDirectory(TINDORA_BENCH_RESOURCE_DIR);
    Largest best;
    int bestCells = -1;
    for (const auto& [id, record] : IslandsInfo::islands()) {
        if (record.cellsCount > bestCells) bestCells = record.cellsCount, best.mapId = id;
    }
    auto map = parseMap(*MapInfo::loadMap(best.mapId));
    // A dig tile on every land cell on none of whose subcells an object stands.
    Grid<int> covered(map->side, map->side, 0);
    for (const auto& m : map->objects.objects()) {
        best.members.push_back(m);
        const auto* o = static_cast<const SceneObject*>(m.get());
        for (int i = static_cast<int>(o->x); i < o->x + o->size; ++i)
            for (int j = static_cast<int>(o->y); j < o->y + o->size; ++j) {
                const auto c = Islands::getCellObjectIsOn(i, j);
                if (covered.contains(c.x, c.y)) covered.at(c.x, c.y) = 1;
            }
    }
    for (int x = 1; x <= map->side; ++x)
        for (int y = 1; y <= map->side; ++y)
            if (map->terrain.at(x, y) != 0 && !covered.at(x, y))
                best.members.push_back(std::make_shared<DigTileMember>(x, y));
    return best;
}

// The island's members as the level holds them once it is built.
SceneObjectList sortedList(const Largest& island) {
    SceneObjectList list;
    for (const auto& m : island.members) list.add(m);
    list.sort();
    return list;
}

// The walking character, one subcell further across the island at each step.
SortExtents characterAt(int step) {
    SortExtents character{};
    character.startingRow = character.endingRow = 1 + step % 48;
    character.startingColumn = character.endingColumn = 1 + (step / 48) % 48;
    return character;
}

// From the map's order: the level's first sort.
void BM_FullResortOfLargestIsland(benchmark::State& state) {
    const Largest island = largestIsland();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SceneObjectList list;
        for (const auto& m : island.members) list.add(m);
        state.ResumeTiming();
        list.sort();
        benchmark::DoNotOptimize(list.getOrderOfItem(characterAt(step++)));
    }
    state.counters["members"] = static_cast<double>(island.members.size());
    state.counters["mapId"] = island.mapId;
    Modules::resetAll();
}
BENCHMARK(BM_FullResortOfLargestIsland)->Unit(benchmark::kMicrosecond);

// After an object was used: the list is sorted already.
void BM_ResortOfSortedLargestIsland(benchmark::State& state) {
    const Largest island = largestIsland();
    SceneObjectList list = sortedList(island);
    for (auto _ : state) benchmark::DoNotOptimize(list.sort());
    state.counters["members"] = static_cast<double>(island.members.size());
    Modules::resetAll();
}
BENCHMARK(BM_ResortOfSortedLargestIsland)->Unit(benchmark::kMicrosecond);

// The per-4th-frame question of the walking character.
void BM_CharacterOrderOnLargestIsland(benchmark::State& state) {
    const Largest island = largestIsland();
    SceneObjectList list = sortedList(island);
    int step = 0;
    for (auto _ : state) benchmark::DoNotOptimize(list.getOrderOfItem(characterAt(step++)));
    Modules::resetAll();
}
BENCHMARK(BM_CharacterOrderOnLargestIsland);

// Every shipped map read from its file and parsed into terrain and scene objects.
void BM_ParseEveryMap(benchmark::State& state) {
    Modules::resetAll();
    platform::setResourceDirectory(TINDORA_BENCH_RESOURCE_DIR);
    std::vector<int> ids;
    for (const auto& [id, record] : IslandsInfo::islands()) ids.push_back(id);
    for (auto _ : state) {
        for (int id : ids) {
            auto map = parseMap(*MapInfo::loadMap(id));
            benchmark::DoNotOptimize(map);
        }
    }
    state.counters["maps"] = static_cast<double>(ids.size());
    Modules::resetAll();
}
BENCHMARK(BM_ParseEveryMap)->Unit(benchmark::kMillisecond);
}  // namespace
