// The loot over the booted game: a stand-in loot layer in the scene for island 1,
// scripted draws, and a record of the events a player would see or hear.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/dislandsinfo.h"
#include "foundation/deventbus.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "screens/immainmenu.h"
#include "support/gameharness.h"
#include "toolkit/events.h"
#include "world/events.h"
#include "world/olootobject.h"
#include "world/onewlootgenerator.h"

namespace tindora {

struct Heard {
    std::string type;
    double time = 0;
    Event event;
};

class LootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        // The player has left the launch's main menu, which would take every tap.
        if (auto menu = MainMenu::launchMenu()) menu->close();
        lootGroup = platform::display::newGroup(scene.get());
        ground = {lootGroup, "1", IslandsInfo::getArchipelagoIndex("1"), false};
        groundSwap = tindora::LootGenerator::currentGround().override([this] { return ground; });
        using namespace tindora::events;
        for (const char* type : {sound, moneyUpdate, experienceUpdate, treasureAddUpdate, treasureFound,
                                 openMiniGame, foodQuantityChangeUpdate, woodGranted, generateLoot})
            EventBus::addChangeListener(type, [this](Event& e) {
                heard.push_back({e.type, platform::getTimer(), e});
            });
    }

    std::vector<Heard> heardOf(const std::string& type, const std::string& soundId = {}) const {
        std::vector<Heard> out;
        for (const auto& h : heard)
            if (h.type == type && (soundId.empty() || h.event.str("id") == soundId)) out.push_back(h);
        return out;
    }

    // A dig tile of the shovel at a subcell.
    static UsableObject digTile(double x = 20, double y = 20) {
        UsableObject o;
        o.id = 0;
        o.x = x;
        o.y = y;
        o.instrument = "shovel";
        o.type = UsableObjectInfo::Type::Tile;
        return o;
    }
    static UsableObject searchSpot() {
        UsableObject o = digTile();
        o.id = -1;
        o.instrument = "";
        return o;
    }

    // A tap on the pickup's picture through the touch path.
    void tapOn(const tindora::LootObject& pickup) {
        const auto at = pickup.group->localToContent(0, 0);
        game.tap(at.x, at.y);
    }

    static std::filesystem::path screenshotDir() {
        auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }

    GameHarness game;
    std::shared_ptr<platform::Group> lootGroup;
    tindora::LootGenerator::Ground ground;
    tindora::Override groundSwap;  // the loot lands on `ground` while it holds
    std::vector<Heard> heard;
};

}  // namespace tindora
