// The whole game, booted headless and entered as a player enters it, for the screens
// the heads-up display and the windows cache open; taps land on a display object's middle.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "screens/immainmenu.h"
#include "support/gameharness.h"
#include "toolkit/iwindowscache.h"
#include "world/lgamemanager.h"

namespace screenstest {
using namespace tindora;

class ScreensTest : public GameTest {
  protected:
    void SetUp() override { boot(); }

    // Launches and enters the game as a player does (Play of the launch menu), then
    // goes to the home island, where the bar shows every icon.
    void boot() {
        ASSERT_TRUE(game.boot());
        // The account services' requests stay on this machine: the probe finds no network.
        SystemConstants::networkProbeHost = "127.0.0.1";
        SystemConstants::networkProbePort = 9;
        game.advance(100);
        auto menu = MainMenu::launchMenu();
        ASSERT_TRUE(menu);
        tapOn(*menu->getButton(MainMenu::Play).group, 300);
        setHomeIsland();
        game.advance(100);
        ASSERT_TRUE(WindowsCache::instance()) << "the heads-up display builds the windows cache";
    }

    template <typename Screen>
    std::shared_ptr<Screen> current() {
        return std::dynamic_pointer_cast<Screen>(WindowsCache::getCurMenu());
    }

    // A press and release at the object's middle, then what it started.
    void tapOn(const platform::DisplayObject& object, double thenMs = 40) {
        const auto b = object.contentBounds();
        game.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        game.advance(thenMs);
    }

    void shoot(const std::string& name) {
        auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(platform::display::saveScreenshot((dir / name).string()));
    }
};

}  // namespace screenstest
