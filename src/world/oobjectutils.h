// The one selection marker of the game (drawn under the object the player is about
// to use, while the avatar walks to it and works on it), the cache of usage icons,
// and the showing and hiding of the use panel over a usable object.
#pragma once
#include <memory>

#include "platform/display.h"
#include "world/osceneobject.h"

namespace tindora {
class IsometricLevel;

namespace ObjectUtils {

// Makes the marker and parks it, and parks it at every level change. Idempotent.
void load();

// Puts the marker under the object, taking it from wherever it was.
void highlightSelected(UsableObject& object);
// Parks the marker in its hidden holder.
void hideHighlight();
// Where the marker is now: the group holding it (the hidden holder when parked).
platform::Group* markerParent();

// Nothing for an object that is not usable, else the one picture of its instrument.
std::shared_ptr<platform::Image> getUsageIcon(const UsableObject& object);

// The use panel over a usable object, in the level's hint layer; the marker goes
// under the object. A second call for the same object keeps the first panel.
void showUseInfo(IsometricLevel& level, UsableObject& object);
// Removes the object's panel and parks the marker; without a panel nothing happens.
void hideUseInfo(UsableObject& object);
void showObjectUseHint(IsometricLevel& level, UsableObject& object);
}  // namespace ObjectUtils
}  // namespace tindora
