// The developer's entry points run in place of the game after the launch; one that
// needs a part the game lacks says so in one line and leaves the display alone.
#include "app/debugging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "support/gameharness.h"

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
        Debug::run("testLevelSwitching");
        Debug::run("noSuchThing");
    }));
    game.clearOutput();
    const int before = root->numChildren();
    game.advance(100);
    const auto lines = game.outputLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("testLevelSwitching: needs"));
    EXPECT_THAT(lines[1], HasSubstr("noSuchThing: no such entry point"));
    EXPECT_EQ(root->numChildren(), before);

    const std::string help = Debug::help();
    for (const auto& e : Debug::entryPoints()) EXPECT_THAT(help, HasSubstr(e.name));
    EXPECT_EQ(Debug::entryPoints().size(), 17u);
}
