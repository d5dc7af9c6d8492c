// The search spots of complete islands, where the player searches the sand again
// for caps and treasure, and the treasure-found message over a dig that found one.
#pragma once

namespace tindora {

class IsometricLevel;

namespace LevelUtils {
// Registers the treasure-found message (once).
void load();

// Puts as many search spots as the island has available on used cells chosen at
// random. Nothing on a friend's island, before the island is complete, or when
// fewer cells are used than spots are available.
void addBonusDigSites(IsometricLevel& level);
// One search spot on a used cell that carries none yet; nothing when there is none.
void addRandomBonusDigSite(IsometricLevel& level);

// Moves the scene so that the level's character stands in the middle of the
// screen at the scene's current zoom.
void centreSceneOnCharacter(const IsometricLevel& level);
}  // namespace LevelUtils

}  // namespace tindora
