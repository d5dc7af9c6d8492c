// The loot of uses on a real island: a dig throws its pickups into the level's
// loot layer, the player taps them through the touch path, another dig's caps
// collect themselves, and a deferred use settles on the island it started on.
#include <gtest/gtest.h>

#include "data/dcollectionsinfo.h"
#include "data/duser.h"
#include "foundation/urandom.h"
#include "lootfixture.h"
#include "toolkit/inewtapmeter.h"
#include "world/oisometriclevel.h"
#include "world/olootregistry.h"

using namespace tindora;

class IslandLootTest : public LootTest {
  protected:
    void SetUp() override {
        LootTest::SetUp();
        LootGenerator::currentGround() = nullptr;  // the real island in play
        curGameState = GameState::IslandExplore;
    }
    void TearDown() override {
        if (level) level->cleanup();
        level.reset();
    }

    // Builds the island and puts it into the scene, as the game manager does.
    std::shared_ptr<IsometricLevel> enter(const std::string& mapId) {
        auto built = IsometricLevel::create(mapId);
        if (built) {
            scene->insert(built->rootGroup);
            scene->insert(built->lootGroup);
        }
        return built;
    }

    // An unused dig tile, with the scene moved so that it stands mid-screen.
    DiggableTile* tileOnScreen(IsometricLevel& on, std::size_t skip = 0) {
        for (const auto& tile : on.digTiles) {
            if (tile->status != UsableObjectInfo::Status::Unused || skip-- > 0) continue;
            const auto at = Isometry::getIsometricPointFromObjectPoint(tile->x, tile->y);
            scene->x = 240 - at.x;
            scene->y = 190 - at.y;
            return tile.get();
        }
        return nullptr;
    }
};

TEST_F(IslandLootTest, TheDigsPickupsAreTappedByThePlayerAndCounted) {
    auto island = enter("24");
    ASSERT_TRUE(island);
    DiggableTile* tile = tileOnScreen(*island);
    ASSERT_TRUE(tile);
    const long long money = User::getMoney(), xp = User::getExperience();

    Random::script({0.99, 0.0, 0.0});  // no token; caps; a treasure
    tile->use();
    EXPECT_EQ(User::getMoney(), money + 4);
    EXPECT_EQ(User::getExperience(), xp + 2);
    ASSERT_EQ(heardOf(events::treasureFound).size(), 1u);
    const int collection = static_cast<int>(heardOf(events::treasureFound)[0].event.num("collectionId"));
    const int treasure = static_cast<int>(heardOf(events::treasureFound)[0].event.num("treasureId"));
    const int shown = CollectionsInfo::getShownCounts(collection)[static_cast<std::size_t>(treasure - 1)];

    game.advance(1500);
    ASSERT_EQ(island->lootGroup->numChildren(), 3);
    EXPECT_TRUE(platform::display::saveScreenshot((screenshotDir() / "loot-island-dig.png").string()));
    // The player taps each pickup where it lies, topmost first.
    for (int n = 0; n < 3; ++n) {
        auto top = island->lootGroup->child(island->lootGroup->numChildren() - n);
        ASSERT_TRUE(top);
        const auto at = top->localToContent(0, 0);
        game.tap(at.x, at.y);
        game.advance(100);
    }
    EXPECT_TRUE(platform::display::saveScreenshot((screenshotDir() / "loot-island-tapped.png").string()));
    ASSERT_EQ(heardOf(events::moneyUpdate).size(), 1u);
    EXPECT_EQ(heardOf(events::moneyUpdate)[0].event.num("amount"), 4);
    ASSERT_EQ(heardOf(events::experienceUpdate).size(), 1u);
    EXPECT_EQ(heardOf(events::experienceUpdate)[0].event.num("amount"), 2);
    EXPECT_EQ(CollectionsInfo::getShownCounts(collection)[static_cast<std::size_t>(treasure - 1)], shown + 1);
    EXPECT_EQ(TapMeter::count(), 3);
    EXPECT_TRUE(LootObject::tapMeter().group->isVisible);
    game.advance(600);
    EXPECT_EQ(island->lootGroup->numChildren(), 0);
    EXPECT_EQ(LootRegistry::size(), 0u);

    // Another dig left alone: its caps and experience collect themselves.
    DiggableTile* other = tileOnScreen(*island, 3);
    ASSERT_TRUE(other);
    game.advance(7000);  // the combo has ended meanwhile
    heard.clear();
    Random::script({0.99, 0.0, 0.99});
    other->use();
    game.advance(13500);
    EXPECT_TRUE(heardOf(events::moneyUpdate).empty());
    game.advance(1500);
    EXPECT_EQ(heardOf(events::moneyUpdate).size(), 1u);
    EXPECT_EQ(heardOf(events::experienceUpdate).size(), 1u);
    EXPECT_EQ(TapMeter::count(), 0);
    EXPECT_FALSE(LootObject::tapMeter().group->isVisible);
}

TEST_F(IslandLootTest, ADeferredUseSettlesOnTheIslandItStartedOn) {
    auto first = enter("24");
    ASSERT_TRUE(first);
    SceneObject* monkey = nullptr;
    for (const auto& m : first->objects.objects())
        if (auto* o = dynamic_cast<SceneObject*>(m.get()); o && o->id == 160) monkey = o;
    ASSERT_TRUE(monkey);
    const long long money = User::getMoney();
    Random::script({0.99, 0.0, 0.99});
    monkey->use(1600);

    EventBus::fireEvent(Event(events::levelAboutToChange));
    EXPECT_TRUE(first->lootGroup->removed());
    first->cleanup();
    auto second = enter("12");
    ASSERT_TRUE(second);
    game.advance(1700);
    // Credited and shown at once; nothing falls onto the new island.
    EXPECT_GT(User::getMoney(), money);
    EXPECT_EQ(heardOf(events::moneyUpdate).size(), 1u);
    EXPECT_EQ(heardOf(events::experienceUpdate).size(), 1u);
    EXPECT_EQ(second->lootGroup->numChildren(), 0);
    EXPECT_EQ(LootRegistry::size(), 0u);
}

TEST_F(IslandLootTest, ASearchSpotYieldsWholeCaps) {
    auto island = enter("24");
    ASSERT_TRUE(island);
    auto spot = SceneObject::newReusableObject(5, 5);
    island->addObject(spot);
    const long long money = User::getMoney();
    Random::script({0.0, 0.0, 0.99, 0.0});  // caps, no treasure, the smallest factor
    spot->use();
    EXPECT_EQ(User::getMoney(), money + 4);  // 20 x 0.2
    EXPECT_TRUE(heardOf(events::experienceUpdate).empty());
    EXPECT_EQ(LootRegistry::size(), 1u);
}
