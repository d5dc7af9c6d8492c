// One map format serves every island, the home island and a friend's home island:
// the land type of every cell of a square grid and the objects placed on it. This
// finds the map of a map id and turns it into what a level is built from.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "foundation/devent.h"
#include "world/grid.h"
#include "world/sceneobjectlist.h"

namespace MapInfo {

struct ParsedMap {
    Grid<int> terrain;  // terrain[x][y], the LandType of cell (x, y)
    SceneObjectList objects;
    int side = 0;
};

// The map of a map id: "homeIsland" is the player's (no owner) or a friend's home
// island, which is null while it is being fetched and then comes to `arrival`;
// any other id is read from the resource file "M" + id + ".pms" at every call.
// Nothing (with a line on standard error) when there is no such map.
std::optional<Json> loadMap(const std::string& mapId, const Json& ownerId = nullptr,
                            std::function<void(const Json& island)> arrival = {});
std::optional<Json> loadMap(int mapId);

// The terrain grid and the scene objects of a map, every object Unused. Nothing,
// with a line naming `source` and the fault, when the terrain is not a square
// list of land types; an object entry that cannot stand on the map is skipped
// with such a line.
std::optional<ParsedMap> parseMap(const Json& mapData, const std::string& source = "map");

// Why a map that came from outside the game (a friend's island from the game
// server) cannot be played, or nothing when it can: a square terrain of land
// types, every object entry whole, of a known object id and inside the map, and
// the boat the player lands at.
std::optional<std::string> islandFault(const Json& mapData);

}  // namespace MapInfo
