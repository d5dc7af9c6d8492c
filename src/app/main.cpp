#include "app/main.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "data/awearablesstate.h"
#include "data/dbonusinfo.h"
#include "data/dchangetracker.h"
#include "data/dcollectionsinfo.h"
#include "data/dconfig.h"
#include "data/dequipmentinfo.h"
#include "data/dfoodinfo.h"
#include "data/dfriends.h"
#include "data/dhomeislandinfo.h"
#include "data/dhomeislandproductioninfo.h"
#include "data/dinventoryinfo.h"
#include "data/dislandsinfo.h"
#include "data/dlootinfo.h"
#include "data/dobjectinfo.h"
#include "data/doptions.h"
#include "data/dpersistancemanager.h"
#include "data/dstoreinfo.h"
#include "data/dtoolinfo.h"
#include "data/dupgradesinfo.h"
#include "data/duser.h"
#include "data/dworldmapinfo.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/ssoundmanager.h"
#include "foundation/systemconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "foundation/ufiles.h"
#include "foundation/urandom.h"
#include "minigames/imminigames.h"
#include "minigames/roulette/imrouletteview.h"
#include "online/saccountutils.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "platform/wallclock.h"
#include "popups/uerror.h"
#include "screens/if/iffriendsmap.h"
#include "screens/igamemenu.h"
#include "screens/ih/ihhomeislandwindowmanager.h"
#include "sprites/eparticles.h"
#include "world/iscenemovehandler.h"
#include "world/lgamemanager.h"
#include "world/onewlootgenerator.h"

namespace tindora {

namespace Main {
namespace {

void log(const char* line) { std::cout << line << std::endl; }

// The player's files must take writes before anything opens them: a database in a
// folder that refuses its journal answers no statement, not even a read, and the
// player would start over as a new player believing the old progress lost. One
// line names the folder and the fault; nothing in the folder is touched.
bool documentsWritable() {
    const std::string dir = platform::documentsDirectory();
    std::string fault;
    if (auto why = platform::whyFolderUnwritable(dir)) {
        fault = *why;
    } else if (auto why =
                   platform::whyFileUnwritable(platform::documentsPath(PersistanceManager::kDatabaseFile))) {
        fault = std::string("its database ") + PersistanceManager::kDatabaseFile + " cannot be written (" +
                *why + ")";
    } else if (auto why =
                   platform::whyFileUnwritable(platform::documentsPath(HomeIslandInfo::kHomeIslandFile))) {
        fault = std::string("its home island ") + HomeIslandInfo::kHomeIslandFile + " cannot be written (" +
                *why + ")";
    } else {
        return true;
    }
    std::cerr << "The documents folder " << dir << " cannot keep the game: " << fault << "\n";
    return false;
}

// What the change tracker stands on, in its order, then the tracker and the tables
// it reads. The build settings must be in force before the database opens.
bool trackChanges() {
    EventBusForLevels::load();
    // Checked first, so that a missing or broken settings file is the one complaint.
    if (!SystemConstants::load()) return false;
    if (!documentsWritable()) return false;
    Friends::load();
    HomeIslandInfo::load();
    PersistanceManager::load();
    WearablesState::load();
    // A broken balance file ends the launch: its readers trust every value.
    if (!Config::load()) return false;
    IslandsInfo::load();
    if (refusedRequiredTable()) return false;
    ChangeTracker::load();
    return true;
}

// The rating offer's listener ("offerRate") is registered here once the promo
// module exists.
void initializePromo() {}

// The loading screen, hidden, goes into `preloader` here once the screens exist.
void createPreloader() {}

// What the main menu needs: the error handler, the player and its values, the
// game-data tables, the options, the sound manager and the account services (the
// menu's login and synchronisation). The game manager and its character, the
// camera and the windows join them as they come.
// A table the game cannot run without that could not be read ends the launch at
// once, with its one line.
bool loadMainMenuModules() {
    using Load = void (*)();
    const Load loads[] = {Error::load,
                          User::load,
                          UpgradesInfo::load,
                          ToolInfo::load,
                          ObjectInfo::load,
                          EquipmentInfo::load,
                          FoodInfo::load,
                          InventoryInfo::load,
                          CollectionsInfo::load,
                          StoreInfo::load,
                          WorldMapInfo::load,
                          BonusInfo::load,
                          HomeIslandProductionInfo::load,
                          Options::load,
                          GameManager::load,
                          SoundManager::load,
                          LootGenerator::load,
                          AccountUtils::load,
                          MiniGames::load};
    for (Load load : loads) {
        load();
        if (refusedRequiredTable()) return false;
    }
    // The windows the cache opens on requests of the island and the pop-ups.
    HomeIslandWindowManager::load();
    FriendsMap::registerWithCache();
    GameMenu::registerWithCache();
    Roulette::load();
    return true;
}

// The main menu goes on top of `root` here, with startGame as its start handler,
// once the menu exists.
void showMainMenu() {}

}  // namespace

bool launch(std::function<void()> startInstead) {
    platform::device::hideStatusBar();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::cout << std::unitbuf;
    log("-- Launching Tindora --");

    BlurryTextFixer::load();
    log("-- Fixed blurry text --");

    if (!trackChanges()) return false;
    log("-- Tracking changes --");

    platform::input::setMultitouch(true);
    log("-- Multitouch activated --");

    SystemConstants::load();
    log("-- Initializing promo --");
    initializePromo();

    log("-- Showing preloader --");
    createPreloader();

    log("-- Initializing analytics --");
    platform::analytics::init(SystemConstants::flurryAppKey);
    platform::analytics::setEcho(SystemConstants::DEBUG);

    Random::seed(static_cast<std::uint64_t>(platform::wallclock::now()));

    log("-- Initialization Complete --");

    if (!loadMainMenuModules()) return false;

    if (startInstead) {
        platform::performWithDelay(
            30, [start = std::move(startInstead)](const platform::TimerEvent&) { start(); });
    } else if (SystemConstants::startWithMainMenu) {
        showMainMenu();
    } else {
        platform::performWithDelay(30, [](const platform::TimerEvent&) { startGame(); });
    }
    return true;
}

void startGame() {
    log("-- Starting game --");
    // The level-up fireworks listen from the first entering on.
    Particles::load();
    SceneMoveHandler::init();
}

}  // namespace Main

}  // namespace tindora
