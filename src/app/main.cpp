#include "app/main.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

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
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ssoundmanager.h"
#include "foundation/systemconstants.h"
#include "foundation/ublurrytextfixer.h"
#include "foundation/ufiles.h"
#include "foundation/urandom.h"
#include "minigames/imminigames.h"
#include "minigames/roulette/imrouletteview.h"
#include "online/isstarmoneystorescrollable.h"
#include "online/isuperrewardsmanager.h"
#include "online/saccountutils.h"
#include "online/sfacebookwrapper.h"
#include "online/upromo.h"
#include "platform/alert.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "platform/wallclock.h"
#include "popups/ipcollectionassembled.h"
#include "popups/ipearnstarmoney.h"
#include "popups/uerror.h"
#include "screens/avatar/iaavatarcustomizingview.h"
#include "screens/collections/iccollectionsview.h"
#include "screens/events.h"
#include "screens/help/ihelpview.h"
#include "screens/idigui.h"
#include "screens/if/iffriendsmap.h"
#include "screens/igamemenu.h"
#include "screens/ih/ihhomeislandwindowmanager.h"
#include "screens/immainmenu.h"
#include "screens/inventory/iiinventoryview.h"
#include "screens/ipreloader.h"
#include "screens/itoolstates.h"
#include "screens/store/instoreview.h"
#include "screens/team/iteamandenergyview.h"
#include "screens/upgrades/iuupgradesview.h"
#include "screens/worldmap/ilinearmapview.h"
#include "sprites/eparticles.h"
#include "toolkit/uservicelinks.h"
#include "tutorials/teventtutorials.h"
#include "tutorials/ttutoriallevel.h"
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

// What the entering keeps between its runs.
struct Entering {
    bool hudCreated = false;
    bool restartListened = false;
    ChangeListener onRestart;
    platform::TimerId enterTimer = 0;
    void release() {
        if (onRestart) EventBus::removeChangeListener(events::restartGame, onRestart);
        platform::cancelTimer(enterTimer);
    }
};
Entering& entering() { return Modules::state<Entering>(); }

// The rating offer's listener ("offerRate").
void initializePromo() { Promo::load(); }

void createPreloader() { preloader = Preloader::create(); }

// The screens the windows cache opens by name: each registers how it is built.
void loadScreenModules() {
    InventoryView::loadModule();
    UpgradesView::loadModule();
    StoreView::loadModule();
    AvatarCustomizingView::loadModule();
    TeamAndEnergyView::loadModule();
    HelpView::loadModule();
}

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
                          MiniGames::load,
                          MainMenu::load,
                          CollectionAssembled::load,
                          EarnStarmoney::load,
                          CollectionsView::loadModule,
                          LinearMapView::loadModule};
    for (Load load : loads) {
        load();
        if (refusedRequiredTable()) return false;
    }
    loadScreenModules();
    // The windows the cache opens on requests of the island and the pop-ups.
    HomeIslandWindowManager::load();
    FriendsMap::registerWithCache();
    GameMenu::registerWithCache();
    StarmoneyStoreScrollable::registerScreen();
    Roulette::load();
    loadScreenModules();
    return true;
}

// The screens ask the login through the service links; the Facebook login answers
// them, and the promo module whether the earn-starmoney offer still stands. A link
// already set (a test's stand-in) is left as it is.
void linkServices() {
    auto& links = ServiceLinks::links();
    if (!links.loggedIn) links.loggedIn = [] { return FacebookWrapper::instance().loggedIn; };
    if (!links.canOfferPromoCode) links.canOfferPromoCode = Promo::canOfferPromoCode;
    if (!links.canOfferRating) links.canOfferRating = Promo::canOfferRating;
    if (!links.logout) {
        links.logout = [](std::function<void()> done) {
            FacebookWrapper::instance().logout(std::move(done));
        };
    }
    if (!links.alert) {
        links.alert = [](const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons, std::function<void(int)> onButton) {
            platform::alert::show(title, message, buttons, std::move(onButton));
        };
    }
}

// The launch count ("totalLaunches", kept across data wipes) advances at every
// entering; the rating is offered when the count read is a multiple of 5. The very
// first entering only stores 1.
void countLaunch() {
    auto& db = PersistanceManager::instance();
    const std::optional<double> stored = db.loadStaticNumber("totalLaunches");
    if (!stored) {
        db.saveStaticNumber("totalLaunches", 1);
        return;
    }
    const auto count = static_cast<long long>(*stored);
    if (count % 5 == 0) EventBus::fireEvent(Event(events::offerRate));
    db.saveStaticNumber("totalLaunches", count + 1);
    // On Android (and with debugAndroid) the offer wall starts, and collects the
    // credits earned since it last reported.
    if (offerWallMode()) SuperRewardsManager::create();
}

// The timed part of an entering: the island, the launch count, the camera, and the
// loading screen gone.
void arrive() {
    entering().enterTimer = 0;
    // A re-entering holds a loading screen that is never shown.
    if (!preloader) preloader = Preloader::create();
    const bool tutorialComplete =
        SystemConstants::skipTutorial || PersistanceManager::instance().hasValue("tutorialComplete");
    if (tutorialComplete) {
        setHomeIsland();
    } else {
        TutorialLevel::create();
    }
    countLaunch();
    SceneMoveHandler::init();
    if (preloader) preloader->finish();
    preloader.reset();
}

}  // namespace

void showMainMenu() {
    auto menu = MainMenu::create(startGame);
    root->insert(menu->group);
}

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
    linkServices();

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
    if (preloader) preloader->start();
    ToolStates::load();
    SoundManager::load();
    // The level-up fireworks listen from the first entering on.
    Particles::load();
    // The explanations of rules met for the first time (the damaged tool).
    EventTutorials::load();
    enterGame();
    Entering& e = entering();
    if (!std::exchange(e.restartListened, true))
        e.onRestart = EventBus::addChangeListener(events::restartGame, [](Event&) { enterGame(); });
}

void enterGame() {
    Entering& e = entering();
    if (!std::exchange(e.hudCreated, true)) {
        auto hud = DigUI::create();
        interface->insert(hud->group);
    }
    e.enterTimer = platform::performWithDelay(70, [](const platform::TimerEvent&) { arrive(); });
}

}  // namespace Main

}  // namespace tindora
