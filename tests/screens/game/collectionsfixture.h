// For the collections screen and the island map: the game booted headless and
// entered as a player enters it (Play on the launch menu, the tutorial done), on the
// home island under the heads-up display, whose icons and windows cache open the
// screens; the treasure toast's and the pop-ups' requests are "showMenu" events.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/dcollectionsinfo.h"
#include "data/dislandsinfo.h"
#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "platform/touch.h"
#include "screens/idigui.h"
#include "screens/immainmenu.h"
#include "support/gameharness.h"
#include "toolkit/events.h"
#include "toolkit/iscreenhider.h"
#include "toolkit/iwindowscache.h"

namespace collectionstest {
using namespace tindora;

class CollectionScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        // The account services' requests stay on this machine: the probe finds no network.
        SystemConstants::networkProbeHost = "127.0.0.1";
        SystemConstants::networkProbePort = 9;
        game.advance(100);
        PersistanceManager::instance().saveValue("tutorialComplete", 1);
        auto menu = MainMenu::launchMenu();
        ASSERT_TRUE(menu);
        tapOn(*menu->getButton(MainMenu::Play).group);
        // A returning player is offered the login first, and declines.
        ASSERT_TRUE(game.answerAlert("No"));
        game.advance(300);
        cache = WindowsCache::instance();
        ASSERT_TRUE(cache && DigUI::getInstance());
    }
    // A tap on an icon of the heads-up display's bar.
    void tapIcon(DigUI::Icon icon) { tapOn(*DigUI::getIcon(icon).group); }

    // What the treasure toast, the need-money pop-up and the heads-up display send.
    static void showMenu(const char* screenClass, Event::Value args = {}) {
        Event e(events::showMenu);
        e.set("menu", screenClass);
        if (!std::holds_alternative<std::monostate>(args)) e.set("args", std::move(args));
        EventBus::fireEvent(e);
    }

    // Presses and releases the mouse at a content point with no time between.
    void tap(double x, double y) {
        platform::input::injectMouseDown(x, y);
        platform::input::injectMouseUp(x, y);
    }
    void tapOn(const platform::DisplayObject& object) {
        const auto b = object.contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }

    // Treasures held as a loaded state holds them: stored and seen, announcing nothing.
    static void own(int collection, const CollectionsInfo::Counts& counts) {
        for (int t = 1; t <= 5; ++t) {
            const int n = counts[static_cast<std::size_t>(t - 1)];
            if (n == 0) continue;
            CollectionsInfo::addTreasure(collection, t, std::nullopt, n);
            EventBus::fireEvent(Event(events::treasureAddUpdate)
                                    .set("collectionId", collection)
                                    .set("treasureId", t)
                                    .set("addedAmount", n)
                                    .set("ignoreAssembledCollection", true));
        }
    }
    // A treasure picked up on an island: stored, then shown.
    static void pickUp(int collection, int treasure) {
        CollectionsInfo::addTreasure(collection, treasure);
        EventBus::fireEvent(Event(events::treasureAddUpdate)
                                .set("collectionId", collection)
                                .set("treasureId", treasure)
                                .set("addedAmount", 1));
    }
    // Uses `n` unused cells of an island, as digging does.
    static void dig(int mapId, int n) {
        auto status = IslandsInfo::getMapStatus(mapId);
        const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(status.size()))));
        for (std::size_t i = 0; i < status.size() && n > 0; ++i) {
            if (status[i] != 0) continue;
            IslandsInfo::registerTileUse(std::to_string(mapId), status, static_cast<int>(i) % side + 1,
                                         static_cast<int>(i) / side + 1);
            --n;
        }
    }

    void shoot(const char* name) {
        const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(platform::display::saveScreenshot((dir / name).string()));
    }

    GameHarness game;
    std::shared_ptr<WindowsCache> cache;
};

}  // namespace collectionstest
