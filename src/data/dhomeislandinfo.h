// The player's home island lives in its own file, "homeIsland.pms" in the documents
// directory: an island map ({terrain, objects}, optionally the production orders)
// that the player shapes by buying, moving and selling objects. The state is loaded
// once, kept, and the whole file is rewritten (atomically) after every change.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json.h"

namespace tindora {

namespace HomeIslandInfo {

// The player's home island in the documents directory.
inline constexpr const char* kHomeIslandFile = "homeIsland.pms";

// Loads the home island (once).
void load();

// The kept state; else the file's; else (missing or not an island) the default island,
// which is then written. A file that cannot be decoded is kept as "homeIsland.pms.bad".
Json loadHomeIsland();
// Writes the state as the whole file and keeps it; nothing when given null, and
// nothing (with a line on standard error) when the state is not an island map.
void saveHomeIsland(const Json& state);
// While one is alive, changes are kept in memory only; the file is written once,
// atomically, when the last one ends (after the database work it goes with).
class WriteHold {
  public:
    WriteHold();
    ~WriteHold();
    WriteHold(const WriteHold&) = delete;
    WriteHold& operator=(const WriteHold&) = delete;
};

// The default island saved as the home island (the wipe, the account reset).
void resetHomeIsland();
// A fresh copy of the default island, "MhomeIsland.pms".
Json getDefaultHomeIsland();
Json getHomeIslandState();  // null before the first load
int getHomeIslandSize();    // the side of the kept island

// An object as the scene gives it: {id, x, y, flip} on subcell (x, y). An already
// stored form (an object array) is taken as it is.
void addObject(const Json& object);
// Removes the first stored object standing on subcell (x, y); writes the file unless noWrite.
void removeObject(int x, int y, bool noWrite = false);
// Removes at (oldX, oldY) and adds the object at its new place: it goes last, one write.
void moveObject(const Json& object, int oldX, int oldY);

// The island of a friend: the demonstration island for the ids 0 and -1 (numbers or
// texts), else the friends cache's answer (null now, and the island later through
// the handler).
Json loadFriendHomeIsland(const Json& friendId, std::function<void(const Json& island)> handler);

// Why an island from outside cannot be built: not an island map, an object entry
// that is not [cell, id, quadrant, flip], an id the object table does not place (the
// search spot's included) or a footprint past the map's edge. Nothing when it can.
std::optional<std::string> whyNotPlaceable(const Json& island);

Json loadSuppliesState();
Json loadEquipmentOrderState();
void setSuppliesState(const Json& order);
void setEquipmentOrderState(const Json& order);

// The stored form of an object on subcell (x, y): [cell index from 0, id, quadrant, flip].
Json toObjectArray(int id, int x, int y, bool flip, int side);
// The subcell of a stored position.
std::pair<int, int> getObjectCoordinates(int cellIndex, int quadrant, int side);

}  // namespace HomeIslandInfo

}  // namespace tindora
