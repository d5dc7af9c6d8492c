// The loot of a use: what a dig or a cleared obstacle throws out. The operation is
// called through a replaceable slot at the moment of the use, so that a tutorial
// can wrap it for a while and put it back; the loot tables install the real one.
#pragma once
#include <functional>

struct UsableObject;

namespace tindora {
class IsometricLevel;

namespace LootGenerator {
// The object just used and the level on which its use started (which may have
// been left by the time a deferred use settles).
using CreateLoot = std::function<void(UsableObject& object, IsometricLevel& level)>;

// The operation in place; empty (no loot) until one is installed.
CreateLoot& createLoot();
}  // namespace LootGenerator
}  // namespace tindora
