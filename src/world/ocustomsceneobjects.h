// Behaviours that belong to one object id. The only one is the merchant's: on the
// player's own home island a release on the merchant opens the roulette.
#pragma once
#include <memory>
#include <string>
#include <variant>

#include "world/osceneobject.h"

namespace tindora {
class IsometricLevel;

namespace CustomSceneObjects {
inline constexpr int supplyStore = 168;
inline constexpr int merchant = 174;

// Applies the behaviour of the object's id; nothing on a friend's island.
void initIfNecessary(SceneObject& object, const IsometricLevel& level);
// The object registered under an id, or under a name ("merchant", "supplyStore").
// Nothing when none is registered or its level has gone.
std::shared_ptr<SceneObject> getCustomObject(const std::variant<int, std::string>& key);
}  // namespace CustomSceneObjects
}  // namespace tindora
