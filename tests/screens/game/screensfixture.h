// The real game booted headless and standing on the player's own home island, with
// the windows cache over a heads-up display's layers (slide-in layer, screen hider,
// window layer), so that the screens open as the icon bar opens them. Screenshots
// go to build/<preset>/screenshots/.
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "support/gameharness.h"
#include "toolkit/events.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"
#include "world/lgamemanager.h"

namespace screenstest {
using namespace tindora;

class ScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SystemConstants::startWithMainMenu = false;
        ASSERT_TRUE(game.boot());
        game.advance(100);
        enterHome();
        for (const char* type : {events::error}) {
            EventBus::addChangeListener(type, [this](Event& e) { errors.push_back(e.str("errorType")); });
        }
    }

    void enterHome() {
        setHomeIsland();
        game.advance(100);
        if (!hud) {
            hud = platform::display::newGroup(tindora::interface.get());
            underlay = platform::display::newGroup(hud.get());
            ScreenHider::build(*hud);
            WindowsCache::create(*hud, *underlay);
        }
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
    std::shared_ptr<platform::Group> hud, underlay;
};
}  // namespace screenstest
