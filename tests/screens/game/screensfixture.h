// The whole game, booted headless, with the windows cache in place, for the screens
// that it opens by request; taps land on a display object's middle.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "support/gameharness.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"

namespace screenstest {
using namespace tindora;

class ScreensTest : public GameTest {
  protected:
    void SetUp() override { boot(); }

    // Launches straight into the game, as Play of the main menu does.
    void boot() {
        SystemConstants::startWithMainMenu = false;
        ASSERT_TRUE(game.boot());
        game.advance(300);
        // Until the heads-up display builds the cache, a stand-in with its layers.
        if (!WindowsCache::instance()) {
            hud_ = platform::display::newGroup(tindora::interface.get());
            underlay_ = platform::display::newGroup(hud_.get());
            ScreenHider::build(*hud_);
            WindowsCache::create(*hud_, *underlay_);
        }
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

  private:
    std::shared_ptr<platform::Group> hud_, underlay_;
};

}  // namespace screenstest
