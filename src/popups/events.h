// The names of the events the pop-ups and the error handler fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "world/events.h"

namespace tindora::events {
// Offer the rating prompt, when its own conditions allow.
inline constexpr const char* offerRate = "offerRate";
// The promo offer may have come or gone: the profile panel shows or removes its icon.
inline constexpr const char* promoUpdate = "promoUpdate";
// The promo icon was tapped: the starmoney campaign pop-up.
inline constexpr const char* showPromoCampaignWindow = "showPromoCampaignWindow";
}  // namespace tindora::events
