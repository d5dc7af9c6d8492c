// The error handler: every "error" event {errorType, errorData} becomes what the
// player sees: a game pop-up, the guide's message, an alert, or a line on standard
// output only. The table of handlers is the vocabulary of the game's failures; a
// type without one prints "Unhandled error: <type>" and nothing else.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "foundation/json.h"

namespace tindora {

namespace Error {
// Registers the listener of "error" (and loads the pop-up manager) and the player
// model's shortfall report; idempotent.
void load();

// The error types that have a handler.
std::vector<std::string> handledTypes();
// Calls the handler of the type with the data, as an "error" event does; the object
// is the game object the failure interrupted, when there is one.
void handle(const std::string& errorType, const Json& errorData, const std::any& object = {});

// The shortage of starmoney {available, needed}: the need-money pop-up for starmoney.
// The player model calls it directly when its caller did not ask for the store.
void notEnoughStarmoney(const Json& errorData);
}  // namespace Error

}  // namespace tindora
