// When the game may ask the player to rate it, and whether the promo-code offer is
// still shown. On "offerRate" it asks, in a three-button alert: rate now (the app
// store's review page opens in the browser), later, or never.
#pragma once
#include <string>

namespace tindora {

namespace Promo {
// Registers the listener of "offerRate"; idempotent.
void load();

// Always with forceRatingToBePossible; never once the player rated or said
// "No Thanks"; else once the tutorial is complete and more than one collection
// has been assembled.
bool canOfferRating();
// While the earn-starmoney pop-ups were closed fewer than maxPromoCodeOfferCloses times.
bool canOfferPromoCode();

// The app store's review page of the game; empty when no review site is set.
std::string reviewLink();
}  // namespace Promo

}  // namespace tindora
