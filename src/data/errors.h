// The kinds of failure the game reports through the "error" event's `errorType`. Like
// event names, they are constants, never texts, so that a mistyped kind does not
// compile; the error handler gives each of them what the player sees.
#pragma once

namespace tindora::errors {
// Shortages: {available, needed} unless said otherwise.
inline constexpr const char* notEnoughStarmoney = "notEnoughStarmoney";
inline constexpr const char* notEnoughMoney = "notEnoughMoney";
inline constexpr const char* notEnoughCrystals = "notEnoughCrystals";
inline constexpr const char* notEnoughEnergy = "notEnoughEnergy";
// {objectBeingUsed, id, available, needed, imagePath}
inline constexpr const char* notEnoughEquipment = "notEnoughEquipment";
// {id}: the food
inline constexpr const char* notEnoughFood = "notEnoughFood";
// {id}: the tool
inline constexpr const char* instrumentIsBroken = "instrumentIsBroken";
inline constexpr const char* areaUnreachable = "areaUnreachable";

// The online services and the stores.
inline constexpr const char* connectionError = "connectionError";
inline constexpr const char* couldNotSync = "couldNotSync";
inline constexpr const char* couldNotGetFriends = "couldNotGetFriends";
inline constexpr const char* couldNotGetHomeIsland = "couldNotGetHomeIsland";
inline constexpr const char* starmoneyStoreNotAvailable = "starmoneyStoreNotAvailable";
inline constexpr const char* promoCodeError = "promoCodeError";
inline constexpr const char* login = "login";
inline constexpr const char* alreadyLoggedIn = "alreadyLoggedIn";
inline constexpr const char* transactionFailed = "transactionFailed";
inline constexpr const char* timeout = "timeout";
}  // namespace tindora::errors
