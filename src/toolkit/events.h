// The events the toolkit listens to, by name, so that a mistyped name does not compile.
#pragma once

namespace tindora::events {
inline constexpr const char* moneyUpdate = "moneyUpdate";
inline constexpr const char* crystalsUpdate = "crystalsUpdate";
inline constexpr const char* starmoneyUpdate = "starmoneyUpdate";
inline constexpr const char* energyUpdate = "energyUpdate";
inline constexpr const char* maxEnergyUpdate = "maxEnergyUpdate";
// The channel of the notice that a state from the server was applied.
inline constexpr const char* update_interface = "update_interface";
}  // namespace tindora::events
