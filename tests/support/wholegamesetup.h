// What the whole-game script is played against, shared by its test and its
// benchmark: the game's addresses at the stand-in server on 127.0.0.1, the friend
// whose island the second part visits, and the window closed between the parts.
#pragma once
#include "data/dchangetracker.h"
#include "data/dhomeislandinfo.h"
#include "foundation/dmodules.h"
#include "foundation/systemconstants.h"
#include "online/snativealert.h"
#include "platform/alert.h"
#include "platform/display.h"
#include "platform/http.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "platform/webpopup.h"
#include "support/standinserver.h"

namespace tindora {

// The game's addresses all at the stand-in; the probe finds it answering.
inline void pointAt(const StandInServer& server) {
    SystemConstants::gameServer = server.address();
    SystemConstants::loginSite = server.origin() + "/login.php";
    SystemConstants::logoutSite = server.origin() + "/logout.php";
    SystemConstants::friendsInvitationSite = server.origin() + "/invite.php";
    SystemConstants::networkProbeHost = "127.0.0.1";
    SystemConstants::networkProbePort = server.port();
    SystemConstants::networkProbeTimeoutMs = 300;
}

// The player's friend on the stand-in, whose island the run visits after the restart.
inline void addTheRunsFriend(StandInServer& server) {
    server.addFriend("5151", "Coral Reef", HomeIslandInfo::getDefaultHomeIsland());
}

// The window closed: the use under way stored, the game's modules and the engine's
// services as a new process finds them, for a launch over the same documents folder.
inline void closeTheGame() {
    ChangeTracker::storeHeldUse();
    Modules::resetAll();
    NativeAlert::reset();
    platform::webpopup::reset();
    platform::http::reset();
    platform::alert::reset();
    platform::display::reset();
    platform::input::reset();
    platform::clock::reset();
}

}  // namespace tindora
