// The names of the events the online services fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "toolkit/events.h"

namespace tindora::events {
// Asks for the rating prompt: fired at every fifth launch and by the main menu's rate button.
inline constexpr const char* offerRate = "offerRate";
// Open the earn-starmoney pop-ups: the promo-code one (the store's promo tile, the
// friends map, the need-money pop-up) and the promo campaign (the profile panel).
inline constexpr const char* showPromoCodeWindow = "showPromoCodeWindow";
inline constexpr const char* showPromoCampaignWindow = "showPromoCampaignWindow";
}  // namespace tindora::events
