// The real game booted headless, entered and standing on the player's own home
// island under the heads-up display, so that the screens open as the player opens
// them: by the icon bar. Screenshots go to build/<preset>/screenshots/.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/dpersistancemanager.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "screens/idigui.h"
#include "support/gameharness.h"
#include "toolkit/events.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"
#include "world/lgamemanager.h"

namespace itemscreenstest {
using namespace tindora;

class ItemScreensTest : public ::testing::Test {
  protected:
    // The heads-up display's icons that open the three screens.
    static constexpr int kInventoryIcon = 1, kUpgradesIcon = 2, kDecorationStoreIcon = 5;

    void SetUp() override {
        enterHome();
        for (const char* type : {events::error}) {
            EventBus::addChangeListener(type, [this](Event& e) { errors.push_back(e.str("errorType")); });
        }
    }

    // A launch straight into the game, past the tutorial, onto the home island.
    void enterHome() {
        SystemConstants::startWithMainMenu = false;
        SystemConstants::skipTutorial = true;
        ASSERT_TRUE(game.boot());
        // The account services' requests stay on this machine: the probe finds no network.
        SystemConstants::networkProbeHost = "127.0.0.1";
        SystemConstants::networkProbePort = 9;
        // This player has seen the worn-tool explanation: the tools damaged here are
        // the screens' business, not a pop-up's.
        PersistanceManager::instance().saveValue("toolBreakTutorialComplete", 1);
        game.advance(400);
        ASSERT_TRUE(DigUI::getInstance());
        ASSERT_EQ(curGameState, GameState::HomeIsland);
    }

    // A tap on a bar icon of the heads-up display, and the slide-in that follows.
    void tapIcon(int index, double settleMs = 700) {
        tapOn(*DigUI::getIcon(index).active);
        game.advance(settleMs);
    }

    // The screen the cache shows now, as its class.
    template <typename Screen>
    std::shared_ptr<Screen> current() {
        return std::dynamic_pointer_cast<Screen>(WindowsCache::getCurMenu());
    }

    // Opens a screen as the icon bar would and lets it slide in and load.
    void openByName(const char* screenClass, double settleMs = 700) {
        EventBus::fireEvent(Event(events::showMenu).set("menu", screenClass));
        game.advance(settleMs);
    }

    // A tap at the middle of a display object on screen.
    void tapOn(const platform::DisplayObject& object) {
        const platform::Bounds b = object.contentBounds();
        game.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }

    // The texts a player sees in a group: shown ones only, in drawing order.
    static std::vector<std::string> visibleTexts(const platform::DisplayObject& object) {
        std::vector<std::string> out;
        collectTexts(object, out);
        return out;
    }
    static void collectTexts(const platform::DisplayObject& object, std::vector<std::string>& out) {
        if (!object.isVisible) return;
        if (auto text = dynamic_cast<const platform::Text*>(&object)) {
            if (!text->text().empty()) out.push_back(text->text());
            return;
        }
        if (auto group = dynamic_cast<const platform::Group*>(&object)) {
            for (int i = 1; i <= group->numChildren(); ++i) collectTexts(*group->child(i), out);
        }
    }

    // The pictures in a group, shown or not, that could not be loaded.
    static std::vector<std::string> missingPictures(const platform::DisplayObject& object) {
        std::vector<std::string> out;
        if (auto image = dynamic_cast<const platform::Image*>(&object)) {
            if (image->width() <= 0 || image->height() <= 0) out.push_back(image->path());
        } else if (auto group = dynamic_cast<const platform::Group*>(&object)) {
            for (int i = 1; i <= group->numChildren(); ++i) {
                auto more = missingPictures(*group->child(i));
                out.insert(out.end(), more.begin(), more.end());
            }
        }
        return out;
    }

    static std::filesystem::path screenshotDir() {
        auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }
    void shoot(const char* name) {
        ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / name).string()));
    }

    // Declared first, so that they outlive the game that fills them.
    std::vector<std::string> errors;
    GameHarness game;
};
}  // namespace itemscreenstest
