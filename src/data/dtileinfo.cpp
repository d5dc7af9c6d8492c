/*
 * Names the pictures that draw a land cell. Four edge flags, and four corner flags when every edge
 * is joined, make a code; the code gives the frame name, the origin from "tileOrigins.json" and
 * the choice of a small or full filling. A grass cell goes through this twice, as Grass and as the
 * Ground beneath it.
 */
#include "data/dtileinfo.h"

#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "foundation/dmodules.h"
#include "foundation/ufiles.h"
#include "foundation/urandom.h"

namespace tindora {

namespace TileInfo {
namespace {
struct State {
    bool loaded = false;
    std::map<std::string, std::pair<int, int>> origins;
};
State& state() { return Modules::state<State>(); }

// Edge neighbours first (1 to 4), then the corners (5 to 8).
constexpr int kOffsets[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// Edges and corners read in opposite senses. An edge flag is 1 when the neighbour continues the
// land (Grass continues Ground, not the reverse); a corner flag is 1 when the next lower land
// shows there, Ground for Grass or Water for Ground. Where the grid has no entry, an edge gives 0
// and a corner 1.
bool neighbourFlag(const Grid<int>& terrain, int x, int y, int n, LandType k) {
    const bool corner = n >= 4;
    const int* entry = terrain.find(x + kOffsets[n][0], y + kOffsets[n][1]);
    if (!entry) return corner;
    const auto land = static_cast<LandType>(*entry);
    if (!corner) return land == k || (k == LandType::Ground && land == LandType::Grass);
    return (k == LandType::Grass && land == LandType::Ground) ||
           (k == LandType::Ground && land == LandType::Water);
}

// `as` shapes the code, `own` the filling. The filling is drawn at random, so describing one cell
// twice can give different textures.
TileDescription describe(const Grid<int>& terrain, int x, int y, LandType as, LandType own) {
    TileDescription d;
    d.code = tileCode(terrain, x, y, as);
    d.name = d.code + "_1";
    if (auto it = state().origins.find(d.code); it != state().origins.end()) d.origin = it->second;
    // The texture follows the cell's own land, so a grass cell's padding is grassy too.
    const bool full = d.code.size() > 5;
    if (own == LandType::Grass) {
        d.filling = std::string(full ? "full_filling_" : "small_filling_") + "grass_" +
                    std::to_string(Random::range(0, 7)) + "_1";
    } else if (own == LandType::Ground) {
        d.filling = std::string(full ? "full_filling_" : "small_filling_") + "sand_" +
                    std::to_string(Random::range(0, 9)) + "_1";
    }
    return d;
}
}  // namespace

void load() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    auto info = loadTable("tileOrigins.json", TableShape::object);
    if (!info) return;
    for (const auto& [code, value] : info->items()) {
        if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
            s.origins[code] = {value[0].get<int>(), value[1].get<int>()};
        } else {
            std::cerr << "tileOrigins.json: entry " << code << " is not a pair of numbers\n";
        }
    }
}

// Ground with Water at (0, -1) and land on the other edges gives "e0111"; with land all round
// except Water at (1, -1) it gives "e1111_0100".
std::string tileCode(const Grid<int>& terrain, int x, int y, LandType as) {
    std::string code = as == LandType::Grass ? "g" : "e";
    bool allEdges = true;
    for (int n = 0; n < 4; ++n) {
        const bool f = neighbourFlag(terrain, x, y, n, as);
        allEdges = allEdges && f;
        code += f ? '1' : '0';
    }
    if (allEdges) {
        code += '_';
        for (int n = 4; n < 8; ++n) code += neighbourFlag(terrain, x, y, n, as) ? '1' : '0';
    }
    return code;
}

TileImageProperties getTileImageProperties(const Grid<int>& terrain, int x, int y) {
    load();
    const auto own = static_cast<LandType>(terrain.at(x, y));
    TileImageProperties p;
    p.tile = describe(terrain, x, y, own, own);
    // Grass with Ground at (0, -1) and Grass on the other edges is "g0111", yet its padding starts
    // "e1111_", because Ground counts Grass as joined.
    if (own == LandType::Grass) p.padding = describe(terrain, x, y, LandType::Ground, own);
    return p;
}

}  // namespace TileInfo

}  // namespace tindora
