#include "app/debugging.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>

#include "app/main.h"
#include "data/dfriends.h"
#include "data/dobjectinfo.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ufiles.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "screens/idigui.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/events.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/ulistenerutils.h"
#include "world/avatar/awearablesstate.h"
#include "world/iactiontouchhandler.h"
#include "world/iscenemovehandler.h"
#include "world/isometry.h"
#include "world/lgamemanager.h"
#include "world/oisometriclevel.h"
#include "world/osceneobject.h"

namespace tindora::Debug {
namespace {

namespace display = platform::display;

// What the entry points keep alive while they play.
struct State {
    std::shared_ptr<GrabbedSheet> cloudSheet;
    std::vector<int> islands;  // the ids the arrows step through
    size_t island = 0;
    std::shared_ptr<platform::Text> islandLabel;
    Override friendData, bonusItemStatus;  // the demonstration friend, while the game runs
};

// Where the windows open until the heads-up display builds them: a group on top of
// the interface layer, its underlay and the covers, under the windows cache. A
// cache built already is kept.
void prepareWindows() {
    if (WindowsCache::instance()) return;
    auto windows = display::newGroup(interface.get());
    auto underlay = display::newGroup(windows.get());
    ScreenHider::build(*windows);
    WindowsCache::create(*windows, *underlay);
}

// What the island entry points need of the game besides the game manager: the
// touch dispatcher, the camera, and the windows in which the mini-games open.
void prepareIslands() {
    Global::load();
    ActionTouchHandler::instance();
    SceneMoveHandler::init();
    prepareWindows();
}

// The tracing game over an empty screen, its result told on standard output.
void testSVG() {
    Global::load();
    prepareWindows();
    EventBus::fireEvent(Event(events::openMiniGame)
                            .set("name", "tracer")
                            .set("victoryHandler", Callback([] { std::cout << "testSVG: won" << std::endl; }))
                            .set("lossHandler", Callback([] { std::cout << "testSVG: lost" << std::endl; })));
}

// Every exploration island that has a map file, in order.
std::vector<int> shippedIslands() {
    std::vector<int> ids;
    for (int id = 1; id <= 99; ++id)
        if (platform::fileExists(platform::resourcePath("M" + std::to_string(id) + ".pms")))
            ids.push_back(id);
    return ids;
}

// Island 45 when it is shipped, else the nearest island below it.
size_t startingIsland(const std::vector<int>& ids) {
    size_t at = 0;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] <= 45) at = i;
    if (ids.empty() || ids[at] != 45)
        std::cout << "island 45 is not shipped; starting at island " << (ids.empty() ? 0 : ids[at])
                  << std::endl;
    return at;
}

void showIsland() {
    auto& s = Modules::state<State>();
    const int id = s.islands[s.island];
    setLevel(id);
    if (s.islandLabel) s.islandLabel->setText("Island " + std::to_string(id));
    std::cout << "Island " << id << std::endl;
}

// An arrow at the bottom corner of the screen that steps the island by `step`.
void addArrow(int step) {
    auto arrow = platform::display::newImageRect("zzResources/Interface/Windows/NextArrow.png",
                                                 platform::BaseDirectory::Resource, 48, 36, interface.get());
    arrow->xScale = step;  // the left arrow is the right one mirrored
    arrow->x = step < 0 ? 40 : platform::display::contentWidth - 40;
    arrow->y = platform::display::contentHeight - 30;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(arrow, [step](platform::TouchEvent&) {
        auto& s = Modules::state<State>();
        const auto n = static_cast<long>(s.islands.size());
        s.island = static_cast<size_t>(((static_cast<long>(s.island) + step) % n + n) % n);
        showIsland();
    });
}

void testLevelSwitching() {
    prepareIslands();
    auto& s = Modules::state<State>();
    s.islands = shippedIslands();
    if (s.islands.empty()) {
        std::cout << "testLevelSwitching: no island is shipped; nothing done" << std::endl;
        return;
    }
    s.island = startingIsland(s.islands);
    s.islandLabel = platform::display::newText("", 0, 0, Font, 16, interface.get());
    s.islandLabel->x = platform::display::contentWidth / 2;
    s.islandLabel->y = platform::display::contentHeight - 20;
    addArrow(-1);
    addArrow(1);
    showIsland();
}

void testMapLoading() {
    prepareIslands();
    auto ids = shippedIslands();
    if (ids.empty()) return;
    setLevel(ids[startingIsland(ids)]);
    auto button = platform::display::newRect(10, 10, 70, 30, interface.get());
    button->setFillColor(40, 40, 40, 180);
    auto label = platform::display::newText("Grid", 45, 25, Font, 14, interface.get());
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(button, [](platform::TouchEvent&) {
        if (level) level->toggleGrid();
    });
    std::cout
        << "testMapLoading: toggling the level's game state needs a level state setter, which the game does "
           "not have"
        << std::endl;
}

// The demonstration friend, as the home-island tutorial introduces it.
Json demonstrationFriend() {
    Json clothes = WearablesState::create("female").serialize();
    return {{"id", 0},     {"facebookId", 0},   {"name", "Jones"}, {"gender", "female"},
            {"hasCho", 1}, {"clothes", clothes}};
}

void testHomeIsland() {
    prepareIslands();
    auto& s = Modules::state<State>();
    s.friendData = Friends::getFriendData.override([](const Json& id) {
        return idText(id) == "0" ? demonstrationFriend() : Friends::defaultGetFriendData(id);
    });
    s.bonusItemStatus = Friends::getBonusItemStatus.override([](const Json& id) {
        auto status = Friends::defaultGetBonusItemStatus(id);
        if (idText(id) == "0") status.ready = true;
        return status;
    });
    setHomeIsland(0);
}

void testInterface() {
    auto hud = DigUI::create();
    interface->insert(hud->group);
    setHomeIsland();
}

void spritesheets() {
    auto& s = Modules::state<State>();
    s.cloudSheet = grabSheet("spritesheet_cloud");
    auto cloud = s.cloudSheet->grabSprite("", true, {{"cloud", {1, 28, 1167, 0}}});
    if (cloud) cloud->playClip("cloud");
}

void animations() {
    Global::load();
    UsableObject object;
    object.id = 158;
    object.status = UsableObjectInfo::Status::Unused;
    object.x = object.y = -5;
    if (auto view = ObjectInfo::loadObjectView(object)) {
        scene->insert(view);
        const auto [dx, dy] = ObjectInfo::getObjectOffset(object);
        const auto at = Isometry::getIsometricPointFromObjectPoint(object.x + dx, object.y + dy);
        view->x = at.x;
        view->y = at.y;
    }
    std::cout
        << "animations: the object stands still; touching it needs a global touch handler, which the game "
           "does not have"
        << std::endl;
}

void testSkew() {
    Global::load();
    auto outer = display::newGroup(root.get());
    outer->x = display::contentWidth / 2;
    outer->y = display::contentHeight / 2;
    auto middle = display::newGroup(outer.get());
    auto inner = display::newGroup(middle.get());
    auto square = display::newRect(-150, -150, 300, 300, inner.get());
    square->setFillColor(255, 0, 0);
    const double tanA = std::tan(std::numbers::pi / 12), tanB = std::tan(std::numbers::pi / 4);
    platform::transition::to(square, {.time = 1000, .delay = 1000, .rotation = 45});
    platform::transition::to(inner, {.time = 1000, .delay = 1000, .xScale = tanA, .yScale = tanB});
    platform::transition::to(outer, {.time = 1000, .delay = 1000, .rotation = -15});
    std::cout << tanA << std::endl << tanB << std::endl;
}

std::vector<EntryPoint> makeEntryPoints() {
    const std::string notYet = ", which the game does not have yet";
    return {
        {"testAccountManagement",
         "logs in through the account services",
         {},
         "needs the account services' login operation, which the game does not have"},
        {"testServer",
         "asks the game server for the stored game state",
         {},
         "needs the online services" + notYet},
        {"tutorial", "enters the game as start-up does, with the heads-up display", Main::startGame, {}},
        {"animations", "places the object 158 in the scene", animations, {}},
        {"spritesheets", "plays the cloud sheet's 28 frames over and over", spritesheets, {}},
        {"debugBitmapIslandPlacement",
         "aligns island pictures with their maps",
         {},
         "needs the map folder zzResources/Maps/ and a global touch handler, which the game does not have"},
        {"testAvatarGraphics",
         "shows the avatar, changing its animation at each tap",
         {},
         "needs the avatar graphics" + notYet},
        {"testAvatarController", "shows an avatar controller", {}, "needs the avatar controller" + notYet},
        {"createIslandLayout",
         "draws an island layout's image tiles",
         {},
         "needs the island layout" + notYet},
        {"testLevelSwitching",
         "switches islands with two arrow buttons, from island 45",
         testLevelSwitching,
         {}},
        {"testAnimation",
         "a 10 x 10 island with a grid button and the player's character",
         {},
         "needs the island level and the player's character" + notYet},
        {"testMapLoading", "switches to island 45 with a grid button", testMapLoading, {}},
        {"testHomeIsland", "visits the home island of the demonstration friend", testHomeIsland, {}},
        {"testSVG", "opens the tracing game's view", testSVG, {}},
        {"testInterface", "enters the home island with the heads-up display", testInterface, {}},
        {"testDatabase", "does nothing", [] {}, {}},
        {"testSkew", "turns and skews a red square in three nested groups", testSkew, {}},
    };
}

}  // namespace

const std::vector<EntryPoint>& entryPoints() {
    static const std::vector<EntryPoint> all = makeEntryPoints();
    return all;
}

bool exists(const std::string& name) {
    for (const auto& e : entryPoints())
        if (e.name == name) return true;
    return false;
}

std::string help() {
    std::string text = "Entry points for --debug NAME:\n";
    for (const auto& e : entryPoints()) {
        text += "  " + e.name + std::string(e.name.size() < 28 ? 28 - e.name.size() : 1, ' ') + e.what;
        text += e.run ? "\n" : " (not yet: " + e.missing + ")\n";
    }
    return text;
}

void run(const std::string& name) {
    for (const auto& e : entryPoints()) {
        if (e.name != name) continue;
        if (e.run) {
            e.run();
        } else {
            std::cout << name << ": " << e.missing << "; nothing done" << std::endl;
        }
        return;
    }
    std::cout << name << ": no such entry point (--debug help lists them)" << std::endl;
}

}  // namespace tindora::Debug
