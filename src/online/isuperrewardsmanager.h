// The offer wall: the player completes offers of another firm, and the credits the
// wall reports become starmoney one for one. One manager, made on first use; its
// making asks the wall for the credits earned so far.
#pragma once

namespace tindora {

class SuperRewardsManager {
  public:
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kErrorMessage = "Could not complete the offer";
    static constexpr const char* kErrorButton = "Fine :(";

    static SuperRewardsManager& create();
    static SuperRewardsManager& getInstance() { return create(); }

    void showOffers();
    // Asks the wall for newly earned credits; the answer arrives at the listener.
    void givePurchases();

    SuperRewardsManager();
};

// Whether the game earns starmoney through the offer wall in place of the store.
bool offerWallMode();

}  // namespace tindora
