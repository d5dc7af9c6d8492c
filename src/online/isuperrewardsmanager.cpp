/*
 * Turns the credits the offer wall reports into starmoney. Requests go out through the single
 * manager, and the answers come back to onReport, which the manager's constructor registers with
 * the wall.
 */
#include "online/isuperrewardsmanager.h"

#include <memory>

#include "data/duser.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "platform/alert.h"
#include "platform/store.h"

namespace tindora {

namespace {

struct State {
    std::unique_ptr<SuperRewardsManager> manager;
};

void onReport(const platform::offerwall::Report& report) {
    if (report.isError) {
        platform::alert::show(SuperRewardsManager::kErrorTitle, SuperRewardsManager::kErrorMessage,
                              {SuperRewardsManager::kErrorButton});
        return;
    }
    // The amount is added whatever it is, but only a positive one raises the alert, so a report
    // without new credits goes unnoticed by the player.
    User::addStarmoney(report.newCredits);
    if (report.newCredits > 0)
        platform::alert::show(Constants::Popups::Starmoney::StarmoneyGrantedHeader,
                              Messages::StarmoneyGrantedExplanation(static_cast<double>(report.newCredits)),
                              {"OK"});
}

}  // namespace

// The debug flag turns the mode on for other devices as well.
bool offerWallMode() { return Device == "Android" || SystemConstants::debugAndroid; }

SuperRewardsManager::SuperRewardsManager() {
    // The wall outlives a reset of the game's modules; a report after one finds the
    // new game's player, as it would after a restart.
    platform::offerwall::init(SystemConstants::offerWallAppKey, onReport);
}

SuperRewardsManager& SuperRewardsManager::create() {
    auto& s = Modules::state<State>();
    if (!s.manager) {
        s.manager = std::make_unique<SuperRewardsManager>();
        // Asked only after the constructor has registered the listener, so the answer has
        // somewhere to go.
        s.manager->givePurchases();
    }
    return *s.manager;
}

void SuperRewardsManager::showOffers() { platform::offerwall::showOffers(); }

void SuperRewardsManager::givePurchases() { platform::offerwall::requestUpdate(); }

}  // namespace tindora
