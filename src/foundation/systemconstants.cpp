/*
 * Holds the game's settings as plain globals from two sources: switches fixed when the program is
 * compiled, and service settings that load() reads from a JSON file. load() writes straight into
 * the globals and stops at the first bad field, so after a failure some may already be filled
 * while loaded() still says false. Callers must therefore check the result before using the
 * service settings. A module reset restores the switches and empties the rest, whatever was
 * changed in between.
 */
#include "foundation/systemconstants.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "foundation/devent.h"
#include "foundation/dmodules.h"
#include "platform/files.h"

namespace tindora {

namespace SystemConstants {
namespace {
#ifdef TINDORA_DEBUG_SWITCH
constexpr bool kMasterDebugSwitch = true;
#else
constexpr bool kMasterDebugSwitch = false;
#endif
// Worked out by the compiler, and the one source for both the initial values and the reset.
constexpr BuildSettings kBuild = buildSettingsFor(kMasterDebugSwitch);

// Must name every switch defined below; one left out would keep its changed value across a reset.
void applyBuildSettings(const BuildSettings& s) {
    DEBUG = s.DEBUG;
    deleteDatabaseOnLaunch = s.deleteDatabaseOnLaunch;
    skipTutorial = s.skipTutorial;
    skipIslandTutorial = s.skipIslandTutorial;
    useDebugLogin = s.useDebugLogin;
    randomDid = s.randomDid;
    alwaysGiveTreasure = s.alwaysGiveTreasure;
    alwaysGiveMatcher = s.alwaysGiveMatcher;
    clearPromoFlagAtLaunch = s.clearPromoFlagAtLaunch;
    forceRatingToBePossible = s.forceRatingToBePossible;
    clearPromoCodeEnteredAtLaunch = s.clearPromoCodeEnteredAtLaunch;
    debugToolStates = s.debugToolStates;
    debugTileReuse = s.debugTileReuse;
    debugAndroid = s.debugAndroid;
    debugAppStore = s.debugAppStore;
    syncAtGameStart = s.syncAtGameStart;
    startWithMainMenu = s.startWithMainMenu;
    maxPromoCodeOfferCloses = s.maxPromoCodeOfferCloses;
}

void forgetServiceSettings() {
    appId = apiKey = flurryAppKey = appStoreId = inmobiAdKey = {};
    gameServer = signature = {};
    loginSite = logoutSite = friendsInvitationSite = {};
    reviewSite = {};
    adNetwork = {};
    debugIdentity = {};
    networkProbeHost = {};
    offerWallAppKey = {};
    networkProbePort = 0;
    // Zero lies outside the 1 to 2000 that load() accepts, so it can only mean that no time-out
    // has been read.
    networkProbeTimeoutMs = 0;
}

// Returns false so that load() can report and leave in one statement.
bool fail(const std::string& why) {
    std::cerr << "Settings file " << platform::resourcePath(kSettingsFile) << ": " << why << "\n";
    return false;
}

// Reads a text field; false when missing or not a text.
bool readText(const Json& j, const char* key, std::string& out) {
    // `out` is written only on success and otherwise keeps its old text, which is why the optional
    // ad network is cleared by its caller. An empty text counts as present.
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
}  // namespace

// Constant initial values, so the switches are already set when the constructors of globals in
// other files run.
bool DEBUG = kBuild.DEBUG;
bool deleteDatabaseOnLaunch = kBuild.deleteDatabaseOnLaunch;
bool skipTutorial = kBuild.skipTutorial;
bool skipIslandTutorial = kBuild.skipIslandTutorial;
bool useDebugLogin = kBuild.useDebugLogin;
bool randomDid = kBuild.randomDid;
bool alwaysGiveTreasure = kBuild.alwaysGiveTreasure;
bool alwaysGiveMatcher = kBuild.alwaysGiveMatcher;
bool clearPromoFlagAtLaunch = kBuild.clearPromoFlagAtLaunch;
bool forceRatingToBePossible = kBuild.forceRatingToBePossible;
bool clearPromoCodeEnteredAtLaunch = kBuild.clearPromoCodeEnteredAtLaunch;
bool debugToolStates = kBuild.debugToolStates;
bool debugTileReuse = kBuild.debugTileReuse;
bool debugAndroid = kBuild.debugAndroid;
bool debugAppStore = kBuild.debugAppStore;
bool syncAtGameStart = kBuild.syncAtGameStart;
bool startWithMainMenu = kBuild.startWithMainMenu;
int maxPromoCodeOfferCloses = kBuild.maxPromoCodeOfferCloses;

std::string appId;
std::string apiKey;
std::string flurryAppKey;
std::string appStoreId;
std::string inmobiAdKey;
std::string gameServer;
std::string signature;
std::string reviewSite;
std::string loginSite;
std::string logoutSite;
std::string friendsInvitationSite;
std::string adNetwork;
DebugIdentity debugIdentity;
std::string networkProbeHost;
std::string offerWallAppKey;
int networkProbePort = 0;
int networkProbeTimeoutMs = 0;

// Gives the values the program was built with, even when the globals have been changed since.
BuildSettings thisBuild() { return kBuild; }

namespace {
// The settings are the game's globals; a reset puts the build's values back.
struct State {
    bool loaded = false;

    void release() {
        applyBuildSettings(kBuild);
        forgetServiceSettings();
    }
};
}  // namespace

bool loaded() { return Modules::state<State>().loaded; }

// Returns true without reading the file again once a load has succeeded.
bool load() {
    State& s = Modules::state<State>();
    if (s.loaded) return true;

    const std::string path = platform::resourcePath(kSettingsFile);
    auto text = platform::readFile(path);
    if (!text) {
        std::cerr << "Missing settings file: " << path << "\n";
        return false;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next line tests.
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");

    // Pairs a key with the global it fills, so a new required text needs only one more row in the
    // list.
    struct Field {
        const char* key;
        std::string* out;
    };
    const Field fields[] = {
        {"appId", &appId},
        {"apiKey", &apiKey},
        {"flurryAppKey", &flurryAppKey},
        {"appStoreId", &appStoreId},
        {"inmobiAdKey", &inmobiAdKey},
        {"gameServer", &gameServer},
        {"signature", &signature},
        {"loginSite", &loginSite},
        {"logoutSite", &logoutSite},
        {"friendsInvitationSite", &friendsInvitationSite},
    };
    for (const auto& f : fields)
        if (!readText(j, f.key, *f.out)) return fail(std::string("no text field \"") + f.key + "\"");

    // Optional: without it the rating prompt's review link has nowhere to go.
    if (j.contains("reviewSite") && !readText(j, "reviewSite", reviewSite))
        return fail("\"reviewSite\" is not a text");
    // Optional: without the ad network's address no install ping is sent.
    if (!readText(j, "adNetwork", adNetwork)) adNetwork.clear();

    // value() returns a copy, which the const reference keeps alive to the end of the function. A
    // missing "debugIdentity" becomes an empty object and so fails in the loop below with
    // "debugIdentity.userId" in the message.
    const Json& identity = j.value("debugIdentity", Json::object());
    const Field identityFields[] = {
        {"userId", &debugIdentity.userId},
        {"token", &debugIdentity.token},
        {"name", &debugIdentity.name},
        {"pictureUrl", &debugIdentity.pictureUrl},
    };
    for (const auto& f : identityFields)
        if (!identity.is_object() || !readText(identity, f.key, *f.out))
            return fail(std::string("no text field \"debugIdentity.") + f.key + "\"");

    const Json& probe = j.value("networkProbe", Json::object());
    // The order of the tests matters: the [] operator on a const object requires the key to exist,
    // so contains() must come before it.
    if (!probe.is_object() || !readText(probe, "host", networkProbeHost) || !probe.contains("port") ||
        !probe["port"].is_number_integer())
        return fail("no \"networkProbe\" with a text \"host\" and a whole \"port\"");
    networkProbePort = probe["port"].get<int>();
    // Accepts 1 and 2000 but refuses 0 and 2001. The upper bound limits how long
    // haveNetworkConnection() can hold up its caller.
    if (!probe.contains("timeoutMs") || !probe["timeoutMs"].is_number_integer() ||
        probe["timeoutMs"].get<int>() <= 0 || probe["timeoutMs"].get<int>() > 2000)
        return fail("no \"networkProbe.timeoutMs\", a whole number of milliseconds from 1 to 2000");
    networkProbeTimeoutMs = probe["timeoutMs"].get<int>();
    // "abc" passes; "ab" and "Abc" do not. The length test is needed as well, because all_of is
    // true for an empty text.
    if (signature.size() != 3 ||
        !std::all_of(signature.begin(), signature.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return fail("\"signature\" is not three lower-case letters");

    // The offer wall's key is optional: without one the wall is started with none.
    if (j.contains("offerWallAppKey") && !readText(j, "offerWallAppKey", offerWallAppKey))
        return fail("\"offerWallAppKey\" is not a text");

    // Set only after the last check, so a failed load is tried afresh by the next call.
    s.loaded = true;
    return true;
}

}  // namespace SystemConstants

std::string getVersion() { return "1.0.0"; }

}  // namespace tindora
