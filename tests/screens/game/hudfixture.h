// The real launch, headless, up to the main menu or into the game, with the helpers
// the interface tests share: a tap on a display object, a log of bus events, a
// screenshot into build/<preset>/screenshots/.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/dpersistancemanager.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "screens/immainmenu.h"
#include "support/gameharness.h"

namespace tindora {

class HudTest : public GameTest {
  protected:
    // Taps the middle of what the object shows.
    void tapOn(const platform::DisplayObject& object) {
        const auto b = object.contentBounds();
        game.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }

    // Boots to the main menu.
    std::shared_ptr<MainMenu> bootToMenu() {
        EXPECT_TRUE(game.boot());
        // The account services' requests stay on this machine: the probe finds no network.
        SystemConstants::networkProbeHost = "127.0.0.1";
        SystemConstants::networkProbePort = 9;
        game.advance(100);
        return launchMenu();
    }

    // The launch's menu: the last thing put into `root` before the game starts.
    static std::shared_ptr<MainMenu> launchMenu() { return MainMenu::launchMenu(); }

    // Boots, presses Play and lets the entering run.
    void enterGame() {
        auto menu = bootToMenu();
        ASSERT_TRUE(menu);
        tapOn(*menu->getButton(MainMenu::Play).group);
        game.advance(300);
    }

    // Every event of these names, in the order fired, as "name" or "name:detail".
    std::shared_ptr<std::vector<std::string>> record(const std::vector<std::string>& names) {
        auto log = std::make_shared<std::vector<std::string>>();
        for (const auto& name : names) {
            EventBus::addChangeListener(name, [log, name](Event& e) {
                std::string detail;
                if (e.has("actionType")) detail = e.str("actionType");
                if (e.has("id")) detail = e.str("id");
                if (e.has("value")) detail = std::to_string(static_cast<int>(e.num("value")));
                log->push_back(detail.empty() ? name : name + ":" + detail);
            });
        }
        return log;
    }

    static Json value(const std::string& name) { return PersistanceManager::instance().loadValue(name); }

    static void screenshot(const std::string& name) {
        const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(platform::display::saveScreenshot((dir / name).string()));
    }
};

}  // namespace tindora
