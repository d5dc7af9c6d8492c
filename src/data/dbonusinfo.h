// Timed bonuses: named boosts that run for a time (24 hours unless told otherwise)
// with a live countdown; their start times are stored so they survive a restart.
#pragma once
#include <optional>
#include <string>

#include "foundation/json.h"

namespace tindora {

namespace BonusInfo {

inline constexpr long long kBonusDurationSeconds = 24 * 3600;

// Reads the stored bonuses that still run and starts their countdowns (once).
void load();

// time: {hours, minutes, seconds}, 24 h by default. Starts the countdown and fires
// "bonusActivated" {description, time}.
void activate(const Json& description);  // for the bonus's own time
void activate(const Json& description, const Json& time);
// The time left under the description's name, or null.
Json isActive(const Json& description);
// name -> {hours, minutes, seconds}; seconds may hold a fraction.
const Json& getActiveBonuses();

}  // namespace BonusInfo

}  // namespace tindora
