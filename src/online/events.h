// The names of the events the online services fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "toolkit/events.h"

namespace tindora::events {
// {handler}: synchronise with the game server (logging in first when needed); the
// handler runs once the synchronisation has succeeded.
inline constexpr const char* syncRequest = "syncRequest";
// The player's picture changed (after a login it is downloaded anew).
inline constexpr const char* updateAvatar = "updateAvatar";
}  // namespace tindora::events
