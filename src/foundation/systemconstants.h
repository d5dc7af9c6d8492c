// Build settings and debug flags of the game, and the service settings read from
// the settings file of the resource directory.
//
// The debug flags derive from one master switch (the build option
// TINDORA_DEBUG_SWITCH, off in the shipped build). The flags are plain globals so
// that a test can turn one on; Modules::resetAll() puts the build's values back.
#pragma once
#include <string>

namespace tindora {

namespace SystemConstants {

struct BuildSettings {
    // Debug flags: all off unless the master switch is on.
    bool DEBUG = false;
    bool deleteDatabaseOnLaunch = false;
    bool skipTutorial = false;
    bool skipIslandTutorial = false;
    bool useDebugLogin = false;
    bool randomDid = false;
    bool alwaysGiveTreasure = false;
    bool alwaysGiveMatcher = false;
    bool clearPromoFlagAtLaunch = false;
    bool forceRatingToBePossible = false;
    bool clearPromoCodeEnteredAtLaunch = false;
    bool debugToolStates = false;
    bool debugTileReuse = false;
    // Outside the master switch, except startWithMainMenu.
    bool debugAndroid = true;
    bool debugAppStore = true;
    bool syncAtGameStart = true;
    bool startWithMainMenu = true;
    int maxPromoCodeOfferCloses = 4;
};

constexpr BuildSettings buildSettingsFor(bool masterDebugSwitch) {
    BuildSettings s;
    if (masterDebugSwitch) {
        s.DEBUG = true;
        s.skipTutorial = true;
        s.useDebugLogin = true;
        s.alwaysGiveTreasure = true;
        s.startWithMainMenu = false;
    }
    return s;
}

// The values of this build.
BuildSettings thisBuild();

extern bool DEBUG;
extern bool deleteDatabaseOnLaunch;
extern bool skipTutorial;
extern bool skipIslandTutorial;
extern bool useDebugLogin;
extern bool randomDid;
extern bool alwaysGiveTreasure;
extern bool alwaysGiveMatcher;
extern bool clearPromoFlagAtLaunch;
extern bool forceRatingToBePossible;
extern bool clearPromoCodeEnteredAtLaunch;
extern bool debugToolStates;
extern bool debugTileReuse;
extern bool debugAndroid;
extern bool debugAppStore;
extern bool syncAtGameStart;
extern bool startWithMainMenu;
extern int maxPromoCodeOfferCloses;

// Service settings, from the settings file.
inline constexpr const char* kSettingsFile = "settings.json";
inline constexpr const char* appName = "Tindora";
extern std::string appId;
extern std::string apiKey;
extern std::string flurryAppKey;
extern std::string appStoreId;
// The app store's address (scheme and host) that the review link goes to.
extern std::string reviewSite;
extern std::string inmobiAdKey;
// The game server's address (its root path), and the three lower-case letters
// every request carries: a setting shared with the server.
extern std::string gameServer;
extern std::string signature;
extern std::string loginSite;
extern std::string logoutSite;
extern std::string friendsInvitationSite;
// The ad network's conversion address (scheme and host); the install ping goes to
// its path "/f0".
extern std::string adNetwork;

// The identity that login and logout use with useDebugLogin. The token is a
// secret: never log it.
struct DebugIdentity {
    std::string userId;
    std::string token;
    std::string name;
    std::string pictureUrl;
};
extern DebugIdentity debugIdentity;

// Where the connectivity probe connects.
extern std::string networkProbeHost;
extern int networkProbePort;
extern int networkProbeTimeoutMs;
// The offer wall's application key (settings.json "offerWallAppKey", optional).
extern std::string offerWallAppKey;

// Reads the settings file once; false, with one line on standard error naming the
// file and what is wrong with it, when it is missing or incomplete.
bool load();
bool loaded();

}  // namespace SystemConstants

std::string getVersion();

}  // namespace tindora
