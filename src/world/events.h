// The events the island world fires and hears.
#pragma once

namespace tindora::events {
// {actionType}: the touch mode the player picked, or the island's default mode.
inline constexpr const char* input = "input";
// The player chose an item in the decoration store: the touches place it.
inline constexpr const char* storeItemSelected = "storeItemSelected";
// {errorType, ...}: something the player asked for cannot be done.
inline constexpr const char* error = "error";
}  // namespace tindora::events
