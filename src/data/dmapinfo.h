// One map format serves every island, the home island and a friend's home island:
// the land type of every cell of a square grid and the objects placed on it. This
// finds the map of a map id and turns it into what a level is built from.
#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/grid.h"
#include "foundation/json.h"

namespace tindora {

namespace MapInfo {

// A map as read from its file: the terrain and the object entries that can stand
// on it, each [cell index, id, quadrant, flip(, ignored)]. The island level turns
// the entries into scene objects.
struct MapRecord {
    Grid<int> terrain;  // terrain[x][y], the LandType of cell (x, y)
    std::vector<Json> objects;
    int side = 0;
};

// The map of a map id: "homeIsland" is the player's (no owner) or a friend's home
// island, which is null while it is being fetched and then comes to `arrival`;
// any other id is read from the resource file "M" + id + ".pms" at every call.
// Nothing (with a line on standard error) when there is no such map.
std::optional<Json> loadMap(const std::string& mapId);  // the player's own home island
std::optional<Json> loadMap(const std::string& mapId, const Json& ownerId,
                            std::function<void(const Json& island)> arrival = {});
std::optional<Json> loadMap(int mapId);

// The terrain grid and the object entries of a map. Nothing, with a line naming
// `source` and the fault, when the terrain is not a square list of land types; an
// object entry that cannot stand on the map is skipped with such a line.
std::optional<MapRecord> readMap(const Json& mapData, const std::string& source = "map");

// The first subcell of a stored position: a cell index counted from 0 and a quadrant.
std::pair<int, int> getObjectCoordinates(int cellIndex, int quadrant, int side);

// Why a map that came from outside the game (a friend's island from the game
// server) cannot be played, or nothing when it can: a square terrain of land
// types, every object entry whole, of a known object id and inside the map, and
// the boat the player lands at.
std::optional<std::string> islandFault(const Json& mapData);

}  // namespace MapInfo

}  // namespace tindora
