// The names of the events the online services fire or hear first among the layers.
#pragma once
// The events of the layers below are named there; this header brings them too.
#include "toolkit/events.h"

namespace tindora::events {

// Requests to the account services.
inline constexpr const char* syncRequest = "syncRequest";
inline constexpr const char* inviteFriends = "inviteFriends";
inline constexpr const char* requestPromo = "requestPromo";
inline constexpr const char* loginRequest = "loginRequest";
inline constexpr const char* resetGame = "resetGame";
inline constexpr const char* doAutoSync = "doAutoSync";

// Notices of the login.
inline constexpr const char* updateAvatar = "updateAvatar";
inline constexpr const char* loginSuccessful = "loginSuccessful";

// Asks for the rating prompt: fired at every fifth launch and by the main menu's rate button.
inline constexpr const char* offerRate = "offerRate";
// Open the earn-starmoney pop-ups: the promo-code one (the store's promo tile, the
// friends map, the need-money pop-up) and the promo campaign (the profile panel's promo icon).
inline constexpr const char* showPromoCodeWindow = "showPromoCodeWindow";
inline constexpr const char* showPromoCampaignWindow = "showPromoCampaignWindow";
// The promo offer may have come or gone: the profile panel shows or removes its icon.
inline constexpr const char* promoUpdate = "promoUpdate";

}  // namespace tindora::events
