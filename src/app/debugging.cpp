#include "app/debugging.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>

#include "data/dobjectinfo.h"
#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/tween.h"
#include "sprites/uspritegrabber.h"
#include "world/isometry.h"
#include "world/osceneobject.h"

namespace tindora::Debug {
namespace {

namespace display = platform::display;

// What the entry points keep alive while they play.
struct State {
    std::shared_ptr<GrabbedSheet> cloudSheet;
};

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
        {"tutorial",
         "enters the game as start-up does, with the heads-up display",
         {},
         "needs the heads-up display and the tutorial" + notYet},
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
         {},
         "needs the game manager's island switching" + notYet},
        {"testAnimation",
         "a 10 x 10 island with a grid button and the player's character",
         {},
         "needs the island level and the player's character" + notYet},
        {"testMapLoading",
         "switches to island 45 with a grid button",
         {},
         "needs the game manager's island switching" + notYet},
        {"testHomeIsland",
         "visits the home island of the demonstration friend",
         {},
         "needs the game manager's island switching" + notYet},
        {"testSVG", "opens the tracing game's view", {}, "needs the tracing game" + notYet},
        {"testInterface",
         "enters the home island with the heads-up display",
         {},
         "needs the heads-up display and the game manager" + notYet},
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
