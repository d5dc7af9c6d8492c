// The island world over a fresh player: the display layers, the change tracker (so
// that a use is stored) and the island table loaded, the game on an exploration
// island. Levels built here are cleaned up at the end.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "data/dchangetracker.h"
#include "data/dislandsinfo.h"
#include "data/playerfixture.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "world/oisometriclevel.h"

namespace tindora {

class IslandTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        platform::display::reset();
        Global::load();
        ChangeTracker::load();
        IslandsInfo::load();
        curGameState = GameState::IslandExplore;
    }
    void TearDown() override {
        if (level) level->cleanup();
        level.reset();
        platform::display::reset();
        PlayerTest::TearDown();
    }

    // Builds the island and puts it into the scene, as the game manager does.
    std::shared_ptr<tindora::IsometricLevel> enter(const std::string& mapId, const Json& ownerId = nullptr) {
        curGameState = mapId == "homeIsland" ? GameState::HomeIsland : GameState::IslandExplore;
        if (level) level->cleanup();
        auto built = tindora::IsometricLevel::create(mapId, ownerId);
        if (built) {
            scene->insert(built->rootGroup);
            scene->insert(built->lootGroup);
        }
        return built;
    }

    // The first scene object of an id on the level.
    static SceneObject* objectWithId(tindora::IsometricLevel& l, int id) {
        for (const auto& m : l.objects.objects())
            if (auto* o = dynamic_cast<SceneObject*>(m.get()); o && o->id == id) return o;
        return nullptr;
    }

    static std::filesystem::path screenshotDir() {
        const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        return dir;
    }
};

}  // namespace tindora
