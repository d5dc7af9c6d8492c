// The error handler: hears every "error" event. Until the game's message pop-ups
// exist it reports each error as one line on standard output.
#pragma once
#include "foundation/json.h"

namespace tindora {

namespace Error {
// Registers the listener of "error" and the player model's shortfall report; idempotent.
void load();
// The shortage of starmoney {available, needed}, the player model's report once loaded.
void notEnoughStarmoney(const Json& errorData);
}  // namespace Error

}  // namespace tindora
