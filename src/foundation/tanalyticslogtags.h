// The names of the events sent to the analytics service.
#pragma once

namespace tindora {

namespace LogTags {
inline constexpr const char* Login = "Facebook Login";
// Followed by the product id, or "Unknown" when the store gives none.
inline constexpr const char* CapsAndStarmoneyPurchasePrefix = "Purchased ";
inline constexpr const char* FriendsInvite = "Friends Invite";
inline constexpr const char* RateNoThanks = "Rate No Thanks";
inline constexpr const char* RateClicked = "Rate Clicked";
inline constexpr const char* RateLater = "Rate Later";
// Logged as it is, trailing blank included.
inline constexpr const char* FriendVisitPrefix = "Friend Visit ";
inline constexpr const char* TutorialComplete = "Tutorial Complete";
inline constexpr const char* StarmoneyStoreOpened = "Starmoney Store Open";
}  // namespace LogTags

}  // namespace tindora
