// The path search of a touch on the largest shipped island, against a plain
// textbook A* (binary heap, cost so far, re-parenting, Manhattan estimate) on the
// same walkability map: corner to corner, and round a wall across the island.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <nlohmann/json.hpp>
#include <queue>
#include <vector>

#include "data/dislandsinfo.h"
#include "data/dmapinfo.h"
#include "foundation/dmodules.h"
#include "platform/files.h"
#include "world/osceneobject.h"
#include "world/ppathfinding.h"

using namespace tindora;

namespace {
using Isometry::Cell;

bool open(const PathfindingMap& map, int x, int y) {
    return map.contains(x, y) && Islands::isLandWalkable(map, x, y);
}

// The widest map, its terrain and its objects marked on the walkability map as the
// level marks them.
struct Largest {
    int mapId = 0;
    PathfindingMap map;
};

Largest largestIsland() {
    Modules::resetAll();
    platform::setResourceDirectory(TINDORA_BENCH_RESOURCE_DIR);
    Largest best;
    int bestSide = -1, bestCells = -1;
    for (const auto& [id, record] : IslandsInfo::islands()) {
        auto data = MapInfo::loadMap(id);
        if (!data) continue;
        auto parsed = parseMap(*data);
        if (!parsed) continue;
        if (parsed->side < bestSide || (parsed->side == bestSide && record.cellsCount <= bestCells)) continue;
        bestSide = parsed->side, bestCells = record.cellsCount, best.mapId = id;
        best.map = Islands::getPathfindingMatrix(parsed->terrain);
        for (const auto& m : parsed->objects.objects()) {
            const auto* o = static_cast<const SceneObject*>(m.get());
            for (int i = static_cast<int>(o->x); i < o->x + o->size; ++i)
                for (int j = static_cast<int>(o->y); j < o->y + o->size; ++j)
                    if (best.map.contains(i, j)) best.map.at(i, j) = PathfindingMapCell::Unwalkable;
        }
    }
    Modules::resetAll();
    return best;
}

// The subcells connected to `from`.
std::vector<Cell> component(const PathfindingMap& map, Cell from) {
    std::vector<char> seen(static_cast<size_t>(map.columns()) * map.rows(), 0);
    std::vector<Cell> out;
    std::deque<Cell> queue{from};
    seen[static_cast<size_t>(from.x - 1) * map.rows() + from.y - 1] = 1;
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        out.push_back(c);
        for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell n{c.x + d.x, c.y + d.y};
            if (!open(map, n.x, n.y)) continue;
            char& s = seen[static_cast<size_t>(n.x - 1) * map.rows() + n.y - 1];
            if (!s) s = 1, queue.push_back(n);
        }
    }
    return out;
}

// The largest piece of land one can walk round.
std::vector<Cell> mainLand(const PathfindingMap& map) {
    std::vector<Cell> best;
    std::vector<char> done(static_cast<size_t>(map.columns()) * map.rows(), 0);
    for (int x = 1; x <= map.columns(); ++x)
        for (int y = 1; y <= map.rows(); ++y) {
            if (!open(map, x, y) || done[static_cast<size_t>(x - 1) * map.rows() + y - 1]) continue;
            auto part = component(map, {x, y});
            for (Cell c : part) done[static_cast<size_t>(c.x - 1) * map.rows() + c.y - 1] = 1;
            if (part.size() > best.size()) best = std::move(part);
        }
    return best;
}

struct Trip {
    PathfindingMap map;
    Cell walker, target;
};

// From the land's top corner on the screen to its bottom corner.
Trip cornerToCorner(const Largest& island) {
    const auto land = mainLand(island.map);
    auto bySum = [](Cell a, Cell b) { return a.x + a.y < b.x + b.y; };
    return {island.map, *std::min_element(land.begin(), land.end(), bySum),
            *std::max_element(land.begin(), land.end(), bySum)};
}

// A wall along the middle column with one gap at its far end: from beside the
// wall's top to the other side of it.
Trip aroundAWall(const Largest& island) {
    Trip trip{island.map, {}, {}};
    const auto land = mainLand(island.map);
    const int mid = island.map.columns() / 2;
    int gap = 0;
    for (Cell c : land)
        if (c.x == mid) gap = std::max(gap, c.y);
    for (int y = 1; y <= trip.map.rows(); ++y)
        if (y != gap) trip.map.at(mid, y) = PathfindingMapCell::Unwalkable;
    const auto after = mainLand(trip.map);
    auto topOf = [&](int x) {
        Cell best{0, 1 << 20};
        for (Cell c : after)
            if (c.x == x && c.y < best.y) best = c;
        return best;
    };
    trip.walker = topOf(mid - 2);
    trip.target = topOf(mid + 2);
    return trip;
}

// The textbook A*: the open node of least f = g + h first, a node re-parented when
// a cheaper way to it is found.
int textbookAStar(const PathfindingMap& map, Cell from, Cell to) {
    const int rows = map.rows();
    auto index = [rows](int x, int y) { return (x - 1) * rows + (y - 1); };
    const size_t n = static_cast<size_t>(map.columns()) * rows;
    std::vector<int> g(n, 1 << 30), parent(n, -1);
    std::vector<char> closed(n, 0);
    using Entry = std::pair<int, int>;  // f, index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    auto h = [&](int x, int y) { return std::abs(x - to.x) + std::abs(y - to.y); };
    g[index(from.x, from.y)] = 0;
    heap.push({h(from.x, from.y), index(from.x, from.y)});
    const int goal = index(to.x, to.y);
    while (!heap.empty()) {
        const int cur = heap.top().second;
        heap.pop();
        if (closed[cur]) continue;
        closed[cur] = 1;
        if (cur == goal) break;
        const int cx = cur / rows + 1, cy = cur % rows + 1;
        for (Cell d : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const int nx = cx + d.x, ny = cy + d.y;
            if (!open(map, nx, ny)) continue;
            const int next = index(nx, ny);
            if (closed[next] || g[cur] + 1 >= g[next]) continue;
            g[next] = g[cur] + 1;
            parent[next] = cur;
            heap.push({g[next] + h(nx, ny), next});
        }
    }
    int points = 0;
    if (!closed[goal]) return 0;
    for (int c = goal; c >= 0; c = parent[c]) ++points;
    return points;
}

void report(benchmark::State& state, const Largest& island, const Trip& trip) {
    const auto path = tindora::Pathfinding::findPath(trip.map, trip.walker, trip.target);
    state.counters["mapId"] = island.mapId;
    state.counters["subcells"] = static_cast<double>(trip.map.columns()) * trip.map.rows();
    state.counters["points"] = path ? path->pointCount() : 0;
    state.counters["shortest"] = textbookAStar(trip.map, trip.walker, trip.target);
}

// Each search over each trip: the game's pathfinding and the textbook A* it is measured against.
using TripOf = Trip (*)(const Largest&);

void BM_FindPath(benchmark::State& state, TripOf tripOf) {
    const Largest island = largestIsland();
    const Trip trip = tripOf(island);
    for (auto _ : state)
        benchmark::DoNotOptimize(tindora::Pathfinding::findPath(trip.map, trip.walker, trip.target));
    report(state, island, trip);
}
BENCHMARK_CAPTURE(BM_FindPath, CornerToCorner, cornerToCorner)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindPath, AroundAWall, aroundAWall)->Unit(benchmark::kMicrosecond);

void BM_TextbookAStar(benchmark::State& state, TripOf tripOf) {
    const Largest island = largestIsland();
    const Trip trip = tripOf(island);
    for (auto _ : state) benchmark::DoNotOptimize(textbookAStar(trip.map, trip.walker, trip.target));
    report(state, island, trip);
}
BENCHMARK_CAPTURE(BM_TextbookAStar, CornerToCorner, cornerToCorner)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextbookAStar, AroundAWall, aroundAWall)->Unit(benchmark::kMicrosecond);

// Both searches turn about over the same trip in one loop, so that the machine's
// load falls on both alike: the game's may take at most the textbook's time.
void BM_FindPathAgainstTextbook(benchmark::State& state, TripOf tripOf) {
    constexpr int kSearches = 20;
    const Largest island = largestIsland();
    const Trip trip = tripOf(island);
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, textbook{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < kSearches; ++i)
            benchmark::DoNotOptimize(tindora::Pathfinding::findPath(trip.map, trip.walker, trip.target));
        const auto between = Clock::now();
        for (int i = 0; i < kSearches; ++i)
            benchmark::DoNotOptimize(textbookAStar(trip.map, trip.walker, trip.target));
        const auto end = Clock::now();
        ours += between - start, textbook += end - between;
    }
    const double searches = static_cast<double>(state.iterations()) * kSearches;
    state.counters["oursUs"] = std::chrono::duration<double, std::micro>(ours).count() / searches;
    state.counters["textbookUs"] = std::chrono::duration<double, std::micro>(textbook).count() / searches;
    state.counters["timesTextbook"] =
        std::chrono::duration<double>(ours) / std::chrono::duration<double>(textbook);
    report(state, island, trip);
    if (ours > textbook) state.SkipWithError("the path search takes longer than the textbook A*");
}
BENCHMARK_CAPTURE(BM_FindPathAgainstTextbook, CornerToCorner, cornerToCorner)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindPathAgainstTextbook, AroundAWall, aroundAWall)->Unit(benchmark::kMicrosecond);
}  // namespace
