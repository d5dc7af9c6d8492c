// The names of the events the online services fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "toolkit/events.h"

namespace tindora::events {
// Requests to the account services: {handler}, run once the synchronisation succeeded.
inline constexpr const char* syncRequest = "syncRequest";
// Notices of the login: the player's picture changed.
inline constexpr const char* updateAvatar = "updateAvatar";
// Asks for the rating prompt: fired at every fifth launch and by the main menu's rate button.
inline constexpr const char* offerRate = "offerRate";
// The promo campaign pop-up (the profile panel's promo icon).
inline constexpr const char* showPromoCampaignWindow = "showPromoCampaignWindow";
// The promo offer may have come or gone: the profile panel shows or removes its icon.
inline constexpr const char* promoUpdate = "promoUpdate";
}  // namespace tindora::events
