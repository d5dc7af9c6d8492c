// The launched game with the windows a heads-up display would hold (its slide-in
// layer, the screen hider, the windows cache), and the means to press what a window
// shows, read its texts, hear its events and keep screenshots of it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/touch.h"
#include "screens/immainmenu.h"
#include "support/gameharness.h"
#include "toolkit/events.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"

namespace tindora {

class WindowedGameTest : public GameTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        // The player has left the launch's main menu, which would take every tap.
        if (auto menu = MainMenu::launchMenu()) menu->close();
        hud = platform::display::newGroup(tindora::interface.get());
        underlay = platform::display::newGroup(hud.get());
        ScreenHider::build(*hud);
        WindowsCache::create(*hud, *underlay);
        for (const char* type : {events::error, events::sound, events::moneyUpdate}) {
            listeners.push_back(EventBus::addChangeListener(type, [this](Event& e) { heard.push_back(e); }));
        }
        setCaps(1000);
    }

    static void setCaps(long long caps) { User::addMoney(caps - User::getMoney()); }

    // A tap on the middle of what an object shows.
    void tapOn(const platform::DisplayObjectPtr& o) {
        const auto b = o->contentBounds();
        game.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }

    // The words of a group of texts, lines joined by blanks.
    static std::string words(const std::shared_ptr<platform::Group>& g) {
        std::string all;
        if (!g) return all;
        for (const auto& child : g->children()) {
            if (auto t = std::dynamic_pointer_cast<platform::Text>(child); t && !t->text().empty())
                all += (all.empty() ? "" : " ") + t->text();
        }
        return all;
    }

    std::vector<std::string> sounds() const {
        std::vector<std::string> ids;
        for (const auto& e : heard)
            if (e.type == events::sound) ids.push_back(e.str("id"));
        return ids;
    }
    std::vector<Event> errors() const {
        std::vector<Event> list;
        for (const auto& e : heard)
            if (e.type == events::error) list.push_back(e);
        return list;
    }

    static std::filesystem::path screenshotDir() {
        auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }
    static void shoot(const char* name) {
        ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / name).string()));
    }

    std::shared_ptr<platform::Group> hud, underlay;
    std::vector<ChangeListener> listeners;
    std::vector<Event> heard;
};

}  // namespace tindora
