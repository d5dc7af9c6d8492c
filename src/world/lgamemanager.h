// The game manager: the player's one character and the switching between islands.
// Each switch builds the new island, moves the character onto it at the boat,
// destroys the island left behind and announces the change: "levelAboutToChange"
// before the new island is built, then on "mapChange" "levelChanged" or
// "homeIslandEntered", then "input" with the island's touch mode, and on an
// exploration island the landing sound.
#pragma once
#include <memory>
#include <optional>

#include "foundation/devent.h"
#include "platform/display.h"

namespace tindora {

namespace GameManager {
// Makes the player's character (parked, in the player's clothes) and registers the
// listeners of clothes, home islands and search spots; idempotent.
void load();
// The hidden group that holds the character while no island does.
platform::Group& parkingGroup();
}  // namespace GameManager

// To the exploration island `mapId`, stored as the last visited one unless told
// not to. A map id without a map file changes nothing, with one line.
void setLevel(int mapId, bool dontRemember = false);
// To the player's home island (no id) or to a friend's. A friend's island not yet
// at hand is asked for and the player stays where they are: the visit happens when
// it arrives, unless another switch came first. A friend that is not in the friends
// cache, or a record or island that cannot make a visit, changes nothing (one line).
void setHomeIsland();  // the player's own
void setHomeIsland(const Json& friendId);
// Shows the character, on subcell (ox, oy) when both are given, else at the
// island's boat, and centres the scene on it.
void respawnCharacter(std::optional<int> ox = std::nullopt, std::optional<int> oy = std::nullopt);
// The exploration island last entered, or null.
Json getLastVisitedLevel();
bool hasLastVisitedLevel();
// setLevel of the last visited island; nothing without one.
void setLastVisitedLevel();
// Hears the ask for one more search spot on the current island.
void initTileReuseHelper();

// Presses on the objects of a home island go to the current touch strategy at the
// object's own first subcell, whatever part of its picture was touched.
namespace ObjectSelectHelper {
void init();
void addListeners();
void removeListeners();
}  // namespace ObjectSelectHelper

}  // namespace tindora
