/*
 * Runs one piece of the game on its own, picked by name from a table of entry points, so that it
 * can be watched or tried without playing up to it. `run` looks the name up and calls its
 * function, which loads the modules it needs, builds its objects and returns, leaving touches,
 * timers and callbacks to carry on. What has to outlive that call is kept in `State`, which the
 * touch handlers fetch again through `Modules::state` at each touch instead of capturing it.
 * Progress, results and reasons for doing nothing go to standard output.
 */
#include "app/debugging.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <numbers>

#include "app/main.h"
#include "app/scriptedrun.h"
#include "data/dfriends.h"
#include "data/dmapinfo.h"
#include "data/dobjectinfo.h"
#include "data/dtileinfo.h"
#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "foundation/ufiles.h"
#include "foundation/uisometricimagemaputils.h"
#include "foundation/urandom.h"
#include "online/saccountutils.h"
#include "online/sfacebookwrapper.h"
#include "online/sserverdatatranslator.h"
#include "platform/app.h"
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
#include "world/aactor.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/avatar/ajsonavatargraphics.h"
#include "world/avatar/awearablesstate.h"
#include "world/iactiontouchhandler.h"
#include "world/iscenemovehandler.h"
#include "world/isometry.h"
#include "world/lgamemanager.h"
#include "world/obitmapisland.h"
#include "world/oisometriclevel.h"
#include "world/oisometrictile.h"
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
    std::unique_ptr<JSONAvatarGraphics> graphics;
    // Flipped at each tap. It starts false because the avatar is already chopping, so the first
    // tap halts it.
    bool graphicsHalted = false;
    std::unique_ptr<JSONAvatarController> controller;
    std::shared_ptr<platform::Group> layout;
    platform::DisplayObjectPtr tapCatcher;
    // The island picture being aligned.
    std::vector<int> placementMaps;
    // An index into `placementMaps`, not a map id; the next arrow wraps it round to 0 after the
    // last map.
    size_t placementAt = 0;
    std::shared_ptr<platform::Group> placementIsland, placementPicture;
    platform::DisplayObjectPtr placementPanel, placementNext;
    // The first pair is the picture's present offset in tenths of a cell; the second is that
    // offset as it was when the current drag began, so a new drag adds to the earlier ones.
    int tenthsX = 0, tenthsY = 0, dragTenthsX = 0, dragTenthsY = 0;
    std::unique_ptr<ScriptedRun> wholeGame;

    // The avatar goes before the modules its pictures and timers belong to.
    void release() {
        wholeGame.reset();
        // Each handle is both taken off the display and dropped. Handles are filled only by the
        // entry point that uses them, so empty ones are passed over, and a second call finds
        // nothing left to do.
        for (auto* o : {&tapCatcher, &placementPanel, &placementNext}) {
            if (*o) (*o)->removeSelf();
            o->reset();
        }
        // The picture is a child of this group and leaves the display with it, so its own handle
        // below is merely reset.
        if (placementIsland) placementIsland->removeSelf();
        placementIsland.reset();
        placementPicture.reset();
        graphics.reset();
        controller.reset();
        if (layout) layout->removeSelf();
        layout.reset();
    }
};

// Where the windows open until the heads-up display builds them: a group on top of
// the interface layer, its underlay and the covers, under the windows cache. A
// cache built already is kept.
void prepareWindows() {
    // Callers need not know whether the windows exist: a second set of groups would otherwise be
    // added and the cache created again.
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
    // The result is dropped: the call is made only so that the dispatcher exists before a level is
    // shown.
    ActionTouchHandler::instance();
    SceneMoveHandler::init();
    prepareWindows();
}

// The whole game played by its script from the main menu: on a fresh documents
// folder its first part, which ends the program where a player would close it; on
// the folder that part left, the second part, after which the game is the player's.
void wholeGame() {
    auto& s = Modules::state<State>();
    // Read once, before anything is played, and copied into the hook. The choice of part and the
    // reaction to its end thus rest on the same answer, even though playing the first part changes
    // the documents folder.
    const bool resumes = ScriptedRun::firstPartPlayed();
    ScriptedRun::Hooks hooks;
    hooks.ended = [resumes](bool played) {
        // Three outcomes: a script that failed quits with exit code 1, a first part played through
        // quits with 0, and a second part played through falls past both branches, so the program
        // keeps running.
        if (!played) {
            platform::quit(1);
        } else if (!resumes) {
            std::cout << "wholeGame: closed; started again on the same documents folder, it plays on"
                      << std::endl;
            platform::quit(0);
        }
    };
    // The draws of the tested run (its launch's seed): the loot lands where the
    // script has been seen to reach it.
    Random::seed(1767268800);
    // The seed has to be set before this call: a draw made by the menu would otherwise come from
    // another sequence and shift the ones the script depends on.
    Main::showMainMenu();
    // The run lives in `State` because this function returns while the script still has the game
    // to play.
    s.wholeGame = std::make_unique<ScriptedRun>(std::move(hooks));
    s.wholeGame->start(resumes ? ScriptedRun::Part::AfterRestart : ScriptedRun::Part::FirstLaunch);
}

// The tracing game over an empty screen, its result told on standard output.
void testSVG() {
    Global::load();
    prepareWindows();
    // The game is opened by an event, so there is no object here to ask for the result; the two
    // callbacks travel with the event instead. The windows must be prepared first, since the game
    // opens in them.
    EventBus::fireEvent(Event(events::openMiniGame)
                            .set("name", "tracer")
                            .set("victoryHandler", Callback([] { std::cout << "testSVG: won" << std::endl; }))
                            .set("lossHandler", Callback([] { std::cout << "testSVG: lost" << std::endl; })));
}

// Every exploration island that has a map file, in order.
std::vector<int> shippedIslands() {
    std::vector<int> ids;
    // Each id from 1 to 99 is probed and gaps are skipped: with only M1 and M3 present the result
    // is {1, 3}. The ascending order matters, as `startingIsland` takes the last id that is not
    // above 45.
    for (int id = 1; id <= 99; ++id)
        if (platform::fileExists(platform::resourcePath("M" + std::to_string(id) + ".pms")))
            ids.push_back(id);
    return ids;
}

// Island 45 when it is shipped, else the nearest island below it.
size_t startingIsland(const std::vector<int>& ids) {
    // The result is an index into `ids`, not an id. For {1, 44, 50} it is 1, island 44. If every
    // id is above 45 it stays 0, the lowest one. It is 0 for an empty list too, where it points at
    // nothing, so callers check for emptiness before using it.
    size_t at = 0;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] <= 45) at = i;
    // The emptiness test comes first, here and in the printed value, because `ids[at]` would read
    // past the end of an empty list.
    if (ids.empty() || ids[at] != 45)
        std::cout << "island 45 is not shipped; starting at island " << (ids.empty() ? 0 : ids[at])
                  << std::endl;
    return at;
}

// Shows whatever `State::island` points at, both at the start and after each arrow. The index must
// be below the size of `islands`; the wrap-around in `addArrow` keeps it so.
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
    // This ties `step` to 1 or -1: a larger step would also stretch the picture.
    arrow->xScale = step;  // the left arrow is the right one mirrored
    arrow->x = step < 0 ? 40 : platform::display::contentWidth - 40;
    arrow->y = platform::display::contentHeight - 30;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(arrow, [step](platform::TouchEvent&) {
        auto& s = Modules::state<State>();
        // Signed arithmetic is needed, as 0 - 1 in `size_t` would become a huge number. With 5
        // islands, stepping back from 0 gives (-1 % 5 + 5) % 5 = 4, and stepping on from 4 gives
        // 0. `n` is never 0 here, because the arrows are added only once the list is known to hold
        // an island.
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
    // From here the order counts: the index and the label must be ready before `showIsland` at the
    // end reads the one and writes the other.
    s.island = startingIsland(s.islands);
    s.islandLabel = platform::display::newText("", 0, 0, Font, 16, interface.get());
    s.islandLabel->x = platform::display::contentWidth / 2;
    s.islandLabel->y = platform::display::contentHeight - 20;
    addArrow(-1);
    addArrow(1);
    showIsland();
}

// A button at the top left that shows and hides the level's placement grid.
void addGridButton() {
    // The rectangle spans 10 to 80 across and 10 to 40 down, so its centre is (45, 25), where the
    // caption is put. Move or resize one and the other has to follow. Only the rectangle carries
    // the handler.
    auto button = platform::display::newRect(10, 10, 70, 30, interface.get());
    button->setFillColor(40, 40, 40, 180);
    platform::display::newText("Grid", 45, 25, Font, 14, interface.get());
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(button, [](platform::TouchEvent&) {
        // The level is looked up at the moment of the tap, so the button acts on the one shown
        // then and does nothing when there is none.
        if (level) level->toggleGrid();
    });
}

void testMapLoading() {
    prepareIslands();
    auto ids = shippedIslands();
    if (ids.empty()) return;
    // `startingIsland` gives an index, hence the outer lookup; the empty list has been turned away
    // just above.
    setLevel(ids[startingIsland(ids)]);
    addGridButton();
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
    // Ids are compared as text. Every id but 0 goes to the default function by its own name;
    // calling `getFriendData` here would lead back into this override. Both overrides are set
    // before `setHomeIsland(0)` visits that friend, and the handles are kept in `State` so that
    // they last beyond this function.
    s.friendData = Friends::getFriendData.override([](const Json& id) {
        return idText(id) == "0" ? demonstrationFriend() : Friends::defaultGetFriendData(id);
    });
    s.bonusItemStatus = Friends::getBonusItemStatus.override([](const Json& id) {
        // The ordinary status is fetched for every friend and only its `ready` flag is changed,
        // and that only for friend 0; the other fields stay as the default gives them.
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
    // The sheet may yield no sprite, in which case it stays held in `State` and nothing is played.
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
        // The offset is in object coordinates, like the position, so it is added before the
        // conversion to screen points; added afterwards, it would count as pixels.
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
    // The square is laid around its group's origin, from -150 to 150 both ways, and `outer` puts
    // that origin at the centre of the content area, so the turning and scaling happen about the
    // centre.
    auto square = display::newRect(-150, -150, 300, 300, inner.get());
    square->setFillColor(255, 0, 0);
    // About 0.268 and 1. Turned by 45 degrees, the square stands on a corner; narrowing it to
    // 0.268 of its width leaves sides that lean 15 degrees from the vertical, and the outer turn
    // of -15 degrees brings one pair upright. The result is a skewed square with a 30 degree
    // corner.
    const double tanA = std::tan(std::numbers::pi / 12), tanB = std::tan(std::numbers::pi / 4);
    // Three nested objects are used because the order matters: turn, then uneven scale, then turn
    // again. One object with a single rotation and scale could not give this skew. The equal
    // delays and times keep the three in step; `middle` takes no part and stays untransformed.
    platform::transition::to(square, {.time = 1000, .delay = 1000, .rotation = 45});
    platform::transition::to(inner, {.time = 1000, .delay = 1000, .xScale = tanA, .yScale = tanB});
    platform::transition::to(outer, {.time = 1000, .delay = 1000, .rotation = -15});
    std::cout << tanA << std::endl << tanB << std::endl;
}

// A layer over the whole screen that hears every tap.
void onEveryTap(std::function<void()> handler) {
    auto catcher = platform::display::newRect(0, 0, platform::display::contentWidth,
                                              platform::display::contentHeight, interface.get());
    // An alpha of 1 out of 255 leaves the layer practically invisible, so what lies beneath still
    // shows.
    catcher->setFillColor(0, 0, 0, 1);
    // Kept so that `State::release` can take the layer off the screen.
    Modules::state<State>().tapCatcher = catcher;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(catcher,
                                                         [handler](platform::TouchEvent&) { handler(); });
}

// The avatar's graphics alone, chopping; each tap stops it or starts one of its
// animations at random.
void testAvatarGraphics() {
    Global::load();
    auto& s = Modules::state<State>();
    s.graphics = std::make_unique<JSONAvatarGraphics>("down", "male", interface.get());
    s.graphics->group->x = platform::display::contentWidth / 2;
    s.graphics->group->y = platform::display::contentHeight / 2;
    s.graphics->loopAnimation("chop", 0);
    onEveryTap([] {
        auto& st = Modules::state<State>();
        // Taps alternate between halting and starting. A randomly drawn "stand" also looks still
        // but leaves the flag false, so the tap after it halts an avatar that is already standing.
        st.graphicsHalted = !st.graphicsHalted;
        if (st.graphicsHalted) {
            st.graphics->stand();
            std::cout << "Halting." << std::endl;
            return;
        }
        static const char* const animations[] = {"chop", "hack", "pick", "dig", "walk", "stand"};
        // The bounds are the first and last index of the list above; a name added there needs the
        // 5 raised with it.
        const std::string name = animations[Random::range(0, 5)];
        st.graphics->loopAnimation(name, 0);
        std::cout << name << "ing" << std::endl;
    });
}

// An avatar controller, standing in the middle of the screen.
void testAvatarController() {
    Global::load();
    auto& s = Modules::state<State>();
    s.controller = std::make_unique<JSONAvatarController>("male", false);
    // Unlike the graphics in `testAvatarGraphics`, the controller is given no parent when made, so
    // its group is put on the interface layer by hand.
    interface->insert(s.controller->group);
    s.controller->group->x = platform::display::contentWidth / 2;
    s.controller->group->y = platform::display::contentHeight / 2;
    s.controller->setStandAnimation();
}

// The first island (10 x 10 cells) with the player's character at (8, 8), at three
// quarters of its size, and a grid button; the draws replay with the seed 5.
void testAnimation() {
    prepareIslands();
    Random::seed(5);
    // The seed is set before this call so that draws made while the level is being built repeat as
    // well.
    setLevel(1);
    // Calling `setLevel(1)` is not taken as proof that island 1 is there: the level's own map id
    // is checked, and so is the character, since both are used below.
    if (!level || level->mapId != "1" || !controlledCharacter) {
        std::cout << "testAnimation: the 10 x 10 island 1 is not shipped; nothing done" << std::endl;
        return;
    }
    controlledCharacter->setObjectPosition(8, 8);
    controlledCharacter->scale(0.75);
    // The character has been moved after the level was built, so the objects are sorted again to
    // let the drawing order follow its new place.
    level->resortObjects();
    addGridButton();
}

// A layout of width x height cells, grass inside a ring of ground, drawn cell by
// cell from the terrain sheet into a new group.
std::shared_ptr<platform::Group> createIslandLayout(int width, int height) {
    // Cells count from 1 and all begin as water. The loops run from 2 to one short of the size, so
    // the outermost cells stay water. For 10 x 10 the ring lies on rows and columns 2 and 9 with
    // 28 ground cells, the grass fills 3 to 8 with 36 cells, and 36 water cells get no tile. A
    // width or height below 3 leaves no land at all.
    Grid<int> terrain(width, height, static_cast<int>(LandType::Water));
    for (int x = 2; x < width; ++x)
        for (int y = 2; y < height; ++y)
            terrain.at(x, y) = static_cast<int>(
                x == 2 || y == 2 || x == width - 1 || y == height - 1 ? LandType::Ground : LandType::Grass);
    auto group = std::make_shared<platform::Group>();
    // A second pass, because `newImageTile` is handed the whole grid and not just its own cell:
    // the terrain has to be complete before the first tile is made.
    for (int x = 1; x <= width; ++x)
        for (int y = 1; y <= height; ++y)
            if (terrain.at(x, y) != static_cast<int>(LandType::Water))
                group->insert(IsometricTile::newImageTile(x, y, terrain, cellHalfWidth).group);
    return group;
}

void islandLayout() {
    Global::load();
    auto& s = Modules::state<State>();
    s.layout = createIslandLayout(10, 10);
    scene->insert(s.layout);
    scene->xScale = scene->yScale = 0.5;  // the whole layout on the screen
    const auto middle = Isometry::getIsometricPointFromObjectPoint(10, 10);
    // A point p of the scene appears at scene->x + p * scale, so this puts the middle at the
    // centre of the content area. With a width of 320 and middle.x at 100, x becomes 160 - 50 =
    // 110, and 110 + 100 * 0.5 is 160 again. The scale must be set before these lines read it.
    scene->x = platform::display::contentWidth / 2 - middle.x * scene->xScale;
    scene->y = platform::display::contentHeight / 2 - middle.y * scene->yScale;
}

// Asks the game server for the stored game state and prints the reply.
void testServer() {
    ServerDataTranslator::load();
    // The reply comes through the callback, which captures nothing and so depends on no local of
    // this function. The response text is printed for an error as well as for a success.
    ServerDataTranslator::instance().getGameState([](const ServerReply& reply) {
        if (reply.isError) {
            std::cout << "Network error!" << std::endl
                      << "isError: true" << std::endl
                      << "response: " << reply.response << std::endl;
        } else {
            std::cout << "Successful transaction" << std::endl << reply.response << std::endl;
        }
    });
}

// Logs in through the account services' login pages.
void testAccountManagement() {
    Global::load();
    prepareWindows();
    AccountUtils::load();
    FacebookWrapper::load();
    // Either outcome only prints a line, and neither callback captures anything, so it does not
    // matter how long the login pages stay open after this function has returned.
    FacebookWrapper::instance().login(
        [] { std::cout << "testAccountManagement: logged in" << std::endl; },
        [] { std::cout << "testAccountManagement: the login was cancelled" << std::endl; });
}

// ---- Aligning the island pictures with their maps

void printPlacement(const MapInfo::MapRecord& map, int id) {
    // The offset is taken from `State` and not passed in, so it must be up to date before the
    // call: `showPlacement` zeroes it first, and `dragPicture` works out the new one first.
    auto& s = Modules::state<State>();
    IsometricImageMapUtils::Map cells(static_cast<size_t>(map.terrain.columns()),
                                      std::vector<int>(static_cast<size_t>(map.terrain.rows()), 0));
    // Turns the terrain into 1 for land and 0 for water. The terrain counts cells from 1 and the
    // vectors from 0, so cell (1, 1) lands in cells[0][0], with the column as the first index.
    for (int x = 1; x <= map.terrain.columns(); ++x)
        for (int y = 1; y <= map.terrain.rows(); ++y)
            cells[static_cast<size_t>(x - 1)][static_cast<size_t>(y - 1)] =
                map.terrain.at(x, y) != static_cast<int>(LandType::Water);
    std::cout << "map " << id << ", " << map.terrain.columns() << " x " << map.terrain.rows();
    // When no offsets come back, the line is printed without this part.
    if (const auto empty = IsometricImageMapUtils::getIsometricOffsetsForMap(cells))
        std::cout << ", empty diagonals top " << empty->top << " bottom " << empty->bottom << " left "
                  << empty->left << " right " << empty->right;
    std::cout << ", offset " << s.tenthsX << " " << s.tenthsY << " tenths of a cell" << std::endl;
}

// Reads the map file afresh at each call and gives nothing if it cannot be loaded. `dragPicture`
// therefore calls it only when a drag ends, not at every move.
std::optional<MapInfo::MapRecord> placementMap(int id) {
    const auto data = MapInfo::loadMap(id);
    if (!data) return std::nullopt;
    return MapInfo::readMap(*data, "M" + std::to_string(id) + ".pms");
}

// The current map's land cells as green diamonds over its picture.
void showPlacement() {
    auto& s = Modules::state<State>();
    if (s.placementIsland) s.placementIsland->removeSelf();
    // Offsets are not remembered from map to map: each one starts at 0 when shown, even one seen
    // before, so the printed lines are the only record of an alignment.
    s.tenthsX = s.tenthsY = 0;
    const int id = s.placementMaps[s.placementAt];
    const auto map = placementMap(id);
    s.placementIsland = platform::display::newGroup(scene.get());
    s.placementPicture = BitmapIsland(std::to_string(id)).group;
    // The diamonds below go into the same parent and not into the picture, so a drag shifts the
    // picture while the cells stay put as the reference.
    s.placementIsland->insert(s.placementPicture);
    if (map) {
        for (int x = 1; x <= map->terrain.columns(); ++x)
            for (int y = 1; y <= map->terrain.rows(); ++y)
                if (map->terrain.at(x, y) != static_cast<int>(LandType::Water))
                    s.placementIsland->insert(IsometricTile::newFillTile(x, y, cellHalfWidth).group);
        printPlacement(*map, id);
    }
    scene->xScale = scene->yScale = 0.25;
    // The numbers of columns and rows serve as the object point of the map's middle, as (10, 10)
    // does for the 10 x 10 layout. Without a map the view centres on (0, 0), and the picture is
    // still shown.
    const auto middle = Isometry::getIsometricPointFromObjectPoint(map ? map->terrain.columns() : 0,
                                                                   map ? map->terrain.rows() : 0);
    scene->x = platform::display::contentWidth / 2 - middle.x * scene->xScale;
    scene->y = platform::display::contentHeight / 2 - middle.y * scene->yScale;
}

// A drag on the panel moves the picture a tenth of a cell per 10 pixels of the drag.
bool dragPicture(platform::TouchEvent& e) {
    auto& s = Modules::state<State>();
    if (e.phase == platform::TouchPhase::Began) {
        // Remembers where the picture stood; every later move of this drag is reckoned from here.
        s.dragTenthsX = s.tenthsX;
        s.dragTenthsY = s.tenthsY;
        return true;
    }
    // The whole distance from the start of the drag is used, not the last movement: steps of 4
    // pixels added singly would each be cut to 0. The cast drops the fraction towards zero, so 27
    // pixels give 2 tenths and -27 give -2. With an earlier offset of 3, a drag of 27 pixels ends
    // at 5.
    s.tenthsX = s.dragTenthsX + static_cast<int>((e.x - e.xStart) / 10);
    s.tenthsY = s.dragTenthsY + static_cast<int>((e.y - e.yStart) / 10);
    if (s.placementPicture) {
        // A full cell, ten tenths, moves the picture by four half-widths across but only two down,
        // in keeping with diamonds twice as wide as they are high.
        s.placementPicture->x = s.tenthsX * 4 * cellHalfWidth / 10;
        s.placementPicture->y = s.tenthsY * 2 * cellHalfWidth / 10;
    }
    // Only a drag that ends normally is printed; one that is cancelled leaves the picture where it
    // was dragged, without a line.
    if (e.phase == platform::TouchPhase::Ended) {
        const int id = s.placementMaps[s.placementAt];
        if (const auto map = placementMap(id)) printPlacement(*map, id);
    }
    return true;
}

void debugBitmapIslandPlacement() {
    Global::load();
    auto& s = Modules::state<State>();
    for (int id : shippedIslands())
        if (id >= 14) s.placementMaps.push_back(id);
    if (s.placementMaps.empty()) {
        std::cout << "debugBitmapIslandPlacement: no map from 14 on is shipped; nothing done" << std::endl;
        return;
    }
    auto panel = platform::display::newRect(0, platform::display::contentHeight - 60,
                                            platform::display::contentWidth, 60, interface.get());
    panel->setFillColor(40, 40, 40, 160);
    s.placementPanel = panel;
    s.placementPanel->addEventListener(platform::events::touch, dragPicture);
    s.placementNext =
        platform::display::newImageRect("zzResources/Interface/Windows/NextArrow.png",
                                        platform::BaseDirectory::Resource, 48, 36, interface.get());
    s.placementNext->x = platform::display::contentWidth - 40;
    s.placementNext->y = 30;
    ListenerUtils::addFocusedReleaseHandler(s.placementNext, [](platform::TouchEvent&) {
        auto& st = Modules::state<State>();
        // Wraps from the last map to the first: with three maps, 2 is followed by 0. The list
        // cannot be empty here, as that case has returned above.
        st.placementAt = (st.placementAt + 1) % st.placementMaps.size();
        showPlacement();
    });
    showPlacement();
}

// Each row holds the name, the text for the help, the function to run and, for a row without a
// function, the reason to print instead. The order of the rows is the order in the help, and if a
// name occurred twice only the first would run.
std::vector<EntryPoint> makeEntryPoints() {
    const std::string notYet = ", which the game does not have yet";
    return {
        {"testAccountManagement", "logs in through the account services", testAccountManagement, {}},
        {"testServer", "asks the game server for the stored game state", testServer, {}},
        {"tutorial", "enters the game as start-up does, with the heads-up display", Main::startGame, {}},
        {"animations", "places the object 158 in the scene", animations, {}},
        {"spritesheets", "plays the cloud sheet's 28 frames over and over", spritesheets, {}},
        {"debugBitmapIslandPlacement",
         "aligns island pictures with their maps, from map 14",
         debugBitmapIslandPlacement,
         {}},
        {"testAvatarGraphics",
         "shows the avatar, changing its animation at each tap",
         testAvatarGraphics,
         {}},
        {"testAvatarController", "shows an avatar controller", testAvatarController, {}},
        {"createIslandLayout", "draws a 10 x 10 island layout's image tiles", islandLayout, {}},
        {"testLevelSwitching",
         "switches islands with two arrow buttons, from island 45",
         testLevelSwitching,
         {}},
        {"testAnimation",
         "a 10 x 10 island with a grid button and the player's character",
         testAnimation,
         {}},
        {"testMapLoading", "switches to island 45 with a grid button", testMapLoading, {}},
        {"testHomeIsland", "visits the home island of the demonstration friend", testHomeIsland, {}},
        {"wholeGame",
         "plays the whole game by its script from the main menu, in two launches (scripts/play-whole-game)",
         wholeGame,
         {}},
        {"testSVG", "opens the tracing game's view", testSVG, {}},
        {"testInterface", "enters the home island with the heads-up display", testInterface, {}},
        {"testDatabase", "does nothing", [] {}, {}},
        {"testSkew", "turns and skews a red square in three nested groups", testSkew, {}},
    };
}

}  // namespace

const std::vector<EntryPoint>& entryPoints() {
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<EntryPoint> all = makeEntryPoints();
    return all;
}

// Matches names exactly, case included, just as `run` does, so a name accepted here is one that
// `run` will find.
bool exists(const std::string& name) {
    for (const auto& e : entryPoints())
        if (e.name == name) return true;
    return false;
}

std::string help() {
    std::string text = "Entry points for --debug NAME:\n";
    for (const auto& e : entryPoints()) {
        // Pads names to 28 characters so that the descriptions line up: "testSVG" has 7 letters
        // and gets 21 spaces. The size is compared first because 28 minus a longer name would wrap
        // round to a huge unsigned count; such a name gets a single space.
        text += "  " + e.name + std::string(e.name.size() < 28 ? 28 - e.name.size() : 1, ' ') + e.what;
        text += e.run ? "\n" : " (not yet: " + e.missing + ")\n";
    }
    return text;
}

// An unknown name only prints a line and returns, with nothing handed back to the caller; `exists`
// is the way to find out beforehand.
void run(const std::string& name) {
    for (const auto& e : entryPoints()) {
        if (e.name != name) continue;
        if (e.run) {
            e.run();
        } else {
            std::cout << name << ": " << e.missing << "; nothing done" << std::endl;
        }
        // Leaves after the first match, so the message below the loop is reached only when no row
        // has the name.
        return;
    }
    std::cout << name << ": no such entry point (--debug help lists them)" << std::endl;
}

}  // namespace tindora::Debug
