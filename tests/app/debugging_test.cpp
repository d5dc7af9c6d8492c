// The developer's entry points run in place of the game after the launch; one that
// needs a part the game lacks says so in one line and leaves the display alone.
#include "app/debugging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "platform/touch.h"
#include "support/gameharness.h"
#include "toolkit/iwindowscache.h"
#include "world/aactor.h"
#include "world/oisometriclevel.h"

using namespace tindora;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

TEST(Debugging, EntryPointRunsInPlaceOfTheGame) {
    GameHarness game;
    SystemConstants::startWithMainMenu = false;
    ASSERT_TRUE(Main::launch([] { Debug::run("testSkew"); }));
    game.advance(2100);
    EXPECT_THAT(game.outputLines(), Contains("0.267949"));
    EXPECT_THAT(game.outputLines(), Not(Contains("-- Starting game --")));
    EXPECT_EQ(root->numChildren(), 5) << "the skewed square's group over the four layers";
}

TEST(Debugging, MissingPartsAreNamedInOneLine) {
    GameHarness game;
    ASSERT_TRUE(Main::launch([] {
        Debug::run("noSuchThingEither");
        Debug::run("noSuchThing");
    }));
    game.clearOutput();
    const int before = root->numChildren();
    game.advance(100);
    const auto lines = game.outputLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("noSuchThingEither: no such entry point"));
    EXPECT_THAT(lines[1], HasSubstr("noSuchThing: no such entry point"));
    EXPECT_EQ(root->numChildren(), before);

    const std::string help = Debug::help();
    for (const auto& e : Debug::entryPoints()) {
        EXPECT_THAT(help, HasSubstr(e.name));
        EXPECT_TRUE(e.run) << e.name << " waits for a part the game now has";
    }
    // The seventeen developer's tools and the whole game by its script.
    EXPECT_EQ(Debug::entryPoints().size(), 18u);
    EXPECT_TRUE(Debug::exists("wholeGame"));
}

// The tracing game opens on its own, over the empty sea.
TEST(Debugging, TheTracingGameOpensByItself) {
    GameHarness game;
    ASSERT_TRUE(Main::launch([] { Debug::run("testSVG"); }));
    game.advance(800);
    auto window = WindowsCache::getCurMenu();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->group()->isVisible);
    EXPECT_EQ(window->group()->y, 0) << "slid in";
}

// The island switcher: it lands on the last shipped island below 45, and its arrows
// step through the shipped islands, wrapping round; the camera pans the island
// under a drag, and a tap walks the avatar.
TEST(Debugging, LevelSwitchingArrowsStepThroughTheIslands) {
    GameHarness game;
    ASSERT_TRUE(Main::launch([] { Debug::run("testLevelSwitching"); }));
    game.advance(100);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->mapId, "39");
    EXPECT_THAT(game.outputLines(), Contains("island 45 is not shipped; starting at island 39"));
    const double right = platform::display::contentWidth - 40, bottom = platform::display::contentHeight - 30;
    game.tap(right, bottom);
    game.advance(100);
    EXPECT_EQ(level->mapId, "1") << "past the last island comes the first";
    game.tap(40, bottom);
    game.advance(100);
    game.tap(40, bottom);
    game.advance(100);
    EXPECT_EQ(level->mapId, "38");
    EXPECT_THAT(game.outputLines(), Contains("Island 38"));

    const double sceneX = scene->x;
    platform::input::injectMouseDown(200, 150);
    platform::input::injectMouseMove(210, 150);
    platform::input::injectMouseMove(240, 150);
    platform::input::injectMouseUp(240, 150);
    game.advance(1000);
    EXPECT_NE(scene->x, sceneX) << "the drag pans the island";

    const int x = controlledCharacter->objectX, y = controlledCharacter->objectY;
    game.tap(240 + 44, 160);
    game.advance(4000);
    EXPECT_TRUE(controlledCharacter->objectX != x || controlledCharacter->objectY != y) << "the tap walks";
}

// The picture alignment aid: a drag on its panel moves the island picture in tenths
// of a cell and prints the offset; the arrow goes on to the next map.
TEST(Debugging, BitmapIslandPlacementDragsThePictureInTenthsOfACell) {
    GameHarness game;
    ASSERT_TRUE(Main::launch([] { Debug::run("debugBitmapIslandPlacement"); }));
    game.advance(100);
    EXPECT_THAT(game.outputLines(), Contains(HasSubstr("map 14, 12 x 12, empty diagonals top 4")));
    platform::input::injectMouseDown(100, 300);
    platform::input::injectMouseMove(120, 300);
    platform::input::injectMouseMove(135, 280);
    platform::input::injectMouseUp(135, 280);
    game.advance(100);
    EXPECT_THAT(game.outputLines(), Contains(HasSubstr("offset 3 -2 tenths of a cell")));
    game.tap(platform::display::contentWidth - 40, 30);
    game.advance(100);
    EXPECT_THAT(game.outputLines(), Contains(HasSubstr("map 15,")));
}
