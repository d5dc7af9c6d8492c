// The error handler: hears every "error" event. Until the game's message pop-ups
// exist it reports each error as one line on standard output.
#pragma once
#include "foundation/devent.h"

namespace Error {
// Registers the listener of "error"; idempotent.
void load();
// The shortage of starmoney {available, needed}, called directly by the player model.
void notEnoughStarmoney(const Json& errorData);
}  // namespace Error
