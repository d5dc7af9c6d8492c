// The mini-games in the booted game: the windows cache over a stand-in heads-up
// display, a finger to tap and trace with, and a record of what the games ask
// the rest of the game for.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "minigames/events.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "screens/immainmenu.h"
#include "support/gameharness.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"

namespace tindora {

class MiniGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        // The player has left the launch's main menu, which would take every tap.
        if (auto menu = MainMenu::launchMenu()) menu->close();
        game.advance(100);
        hud = platform::display::newGroup(tindora::interface.get());
        underlay = platform::display::newGroup(hud.get());
        ScreenHider::build(*hud);
        cache = WindowsCache::create(*hud, *underlay);
        for (const char* type : {events::sound, events::generateLoot, events::resumeTapMeter})
            EventBus::addChangeListener(type, [this](Event& e) { heard.push_back(e); });
    }

    // Asks the cache for the game as the island does, and lets it slide in.
    void open(const std::string& name, Callback victory = {}, Callback loss = {}) {
        Event e(events::openMiniGame);
        e.set("name", name);
        if (victory) e.set("victoryHandler", std::move(victory));
        if (loss) e.set("lossHandler", std::move(loss));
        EventBus::fireEvent(e);
        game.advance(700);
    }
    template <typename View>
    std::shared_ptr<View> current() {
        return std::dynamic_pointer_cast<View>(WindowsCache::getCurMenu());
    }

    void tap(double x, double y) {
        platform::input::injectMouseDown(x, y);
        platform::input::injectMouseUp(x, y);
    }
    void tapOn(const platform::DisplayObject& object) {
        const platform::Bounds b = object.contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }

    int count(const std::string& type, const std::string& soundId = {}) const {
        int n = 0;
        for (const auto& e : heard)
            if (e.type == type && (soundId.empty() || e.str("id") == soundId)) ++n;
        return n;
    }
    std::vector<Event> all(const std::string& type) const {
        std::vector<Event> out;
        for (const auto& e : heard)
            if (e.type == type) out.push_back(e);
        return out;
    }

    static std::string screenshot(const std::string& name) {
        const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }

    GameHarness game;
    std::shared_ptr<platform::Group> hud, underlay;
    std::shared_ptr<WindowsCache> cache;
    std::vector<Event> heard;
};

}  // namespace tindora
