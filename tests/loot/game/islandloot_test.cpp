// The loot of uses on a real island: a dig throws its pickups into the level's
// loot layer, the player taps them through the touch path, another dig's caps
// collect themselves, and a deferred use settles on the island it started on.
// The last fixture plays it all as the player does: a press on a dig tile sends
// the avatar, which walks over and digs; its loot is then tapped or left alone.
#include <gtest/gtest.h>

#include <cmath>

#include "data/dcollectionsinfo.h"
#include "data/dinventoryinfo.h"
#include "data/duser.h"
#include "foundation/urandom.h"
#include "lootfixture.h"
#include "platform/touch.h"
#include "toolkit/inewtapmeter.h"
#include "world/aactor.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/iinputmodehandler.h"
#include "world/oisometriclevel.h"
#include "world/olootregistry.h"

using namespace tindora;

class IslandLootTest : public LootTest {
  protected:
    void SetUp() override {
        LootTest::SetUp();
        groundSwap.reset();  // the real island in play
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

// The player's own road: the avatar on island 24 in use mode, digs started by a
// press and release on the tile, the clock run until the work is done.
class DigLootJourney : public IslandLootTest {
  protected:
    void SetUp() override {
        IslandLootTest::SetUp();
        island = enter("24");
        ASSERT_TRUE(island);
        actor = tindora::Actor::create(true);
        island->setControlledCharacter(actor);
        island->placeCharacterAtStart();
        island->resortObjects();
        EventBus::fireEvent(Event(events::input).set("actionType", InputMode::use));
        User::addEnergy(40);
    }
    void TearDown() override {
        if (actor) actor->avatarController.reset();
        actor.reset();
        island.reset();
        IslandLootTest::TearDown();
    }

    // The usable dig tile nearest the avatar, further than `beyond` subcells away.
    DiggableTile* nearestTile(double beyond) {
        DiggableTile* found = nullptr;
        double nearest = 1e9;
        for (const auto& t : island->digTiles) {
            const double d = std::hypot(t->x - actor->objectX, t->y - actor->objectY);
            if (t->isUsable() && d > beyond && d < nearest) nearest = d, found = t.get();
        }
        return found;
    }

    // Presses the tile mid-screen, releases it 100 ms later and runs the clock
    // until the avatar has dug it: true when the dig ended within 20 s.
    bool dig(DiggableTile& tile) {
        const auto at = Isometry::getIsometricPointFromObjectPoint(tile.x, tile.y);
        scene->x = 240 - at.x;
        scene->y = 190 - at.y;
        platform::input::injectMouseDown(240, 190);
        game.advance(100);
        platform::input::injectMouseUp(240, 190);
        int t = 0;
        for (; t < 20000 && !actor->busy; t += 10) game.advance(10);
        for (; t < 20000 && actor->busy; t += 10) game.advance(10);
        dugAt = platform::getTimer();
        return !actor->busy && !tile.isUsable();
    }

    void shot(const std::string& name) {
        EXPECT_TRUE(
            platform::display::saveScreenshot((screenshotDir() / ("loot-dig-" + name + ".png")).string()));
    }

    std::shared_ptr<IsometricLevel> island;
    std::shared_ptr<tindora::Actor> actor;
    double dugAt = 0;  // when the last dig ended, its loot thrown
};

TEST_F(DigLootJourney, ADugTilesLootIsTappedOrLeftToCollectItself) {
    DiggableTile* tile = nearestTile(3);
    ASSERT_TRUE(tile);
    const long long money = User::getMoney(), xp = User::getExperience();
    const int caps = static_cast<int>(InventoryInfo::getMoneyForUsageInstrument("shovel"));
    const int experience = static_cast<int>(InventoryInfo::getXpForObject(*tile));
    ASSERT_GT(caps, 0);
    ASSERT_GT(experience, 0);

    Random::script({0.99, 0.0, 0.0});  // no token; caps; a treasure
    ASSERT_TRUE(dig(*tile));
    EXPECT_EQ(Random::scriptedLeft(), 0u);
    EXPECT_EQ(User::getMoney(), money + caps);
    EXPECT_EQ(User::getExperience(), xp + experience);
    ASSERT_EQ(heardOf(events::treasureFound).size(), 1u);
    EXPECT_EQ(heardOf(events::sound, "S_TREASURE_FOUND").size(), 1u);
    const int collection = static_cast<int>(heardOf(events::treasureFound)[0].event.num("collectionId"));
    const int treasure = static_cast<int>(heardOf(events::treasureFound)[0].event.num("treasureId"));
    const auto index = static_cast<std::size_t>(treasure - 1);
    const int shown = CollectionsInfo::getShownCounts(collection)[index];

    game.advance(1000);
    ASSERT_EQ(island->lootGroup->numChildren(), 3);  // treasure, caps, experience
    EXPECT_TRUE(heardOf(events::moneyUpdate).empty());
    shot("1-landed");
    // The player taps each pickup where it lies, topmost first; none sends the avatar.
    const int standX = actor->objectX, standY = actor->objectY;
    for (int n = island->lootGroup->numChildren(); n > 0; --n) {
        const auto at = island->lootGroup->child(n)->localToContent(0, 0);
        game.tap(at.x, at.y);
        game.advance(100);
    }
    EXPECT_EQ(TapMeter::count(), 3);
    EXPECT_TRUE(LootObject::tapMeter().group->isVisible);
    game.advance(250);
    shot("2-tapped");
    game.advance(300);
    EXPECT_EQ(island->lootGroup->numChildren(), 0);
    EXPECT_EQ(LootRegistry::size(), 0u);
    EXPECT_FALSE(actor->busy);
    EXPECT_EQ(actor->objectX, standX);
    EXPECT_EQ(actor->objectY, standY);
    ASSERT_EQ(heardOf(events::moneyUpdate).size(), 1u);
    EXPECT_EQ(heardOf(events::moneyUpdate)[0].event.num("amount"), caps);
    ASSERT_EQ(heardOf(events::experienceUpdate).size(), 1u);
    EXPECT_EQ(heardOf(events::experienceUpdate)[0].event.num("amount"), experience);
    EXPECT_EQ(heardOf(events::treasureAddUpdate).size(), 1u);
    EXPECT_EQ(CollectionsInfo::getShownCounts(collection)[index], shown + 1);
    // The amounts rise over the avatar's head as they arrive.
    auto& notices = actor->avatarController->objectCache;
    ASSERT_TRUE(notices.count(events::moneyUpdate));
    EXPECT_EQ(notices[events::moneyUpdate]->field->text(), "+" + std::to_string(caps));
    ASSERT_TRUE(notices.count(events::experienceUpdate));
    EXPECT_EQ(notices[events::experienceUpdate]->field->text(), "+" + std::to_string(experience));

    // Another dig, its loot left alone: it blinks from 10 s and collects itself
    // in the 15th second, with no tap counted.
    game.advance(7000);  // the combo ends meanwhile
    DiggableTile* other = nearestTile(0);
    ASSERT_TRUE(other);
    heard.clear();
    Random::script({0.99, 0.0, 0.99});  // no token; caps; no treasure
    ASSERT_TRUE(dig(*other));
    EXPECT_EQ(Random::scriptedLeft(), 0u);
    EXPECT_EQ(User::getMoney(), money + 2 * caps);
    game.advance(10500);
    ASSERT_EQ(island->lootGroup->numChildren(), 2);
    double faintest = 1;
    for (int t = 0; t < 1000; t += 10) {
        game.advance(10);
        faintest = std::min(faintest, island->lootGroup->child(1)->alpha);
    }
    EXPECT_LT(faintest, 0.6);
    shot("3-blinking");
    game.advance(2000);
    EXPECT_TRUE(heardOf(events::moneyUpdate).empty());
    game.advance(1500);
    ASSERT_EQ(heardOf(events::moneyUpdate).size(), 1u);
    EXPECT_NEAR(heardOf(events::moneyUpdate)[0].time - dugAt, 14500, 500);
    EXPECT_EQ(heardOf(events::moneyUpdate)[0].event.num("amount"), caps);
    EXPECT_EQ(heardOf(events::experienceUpdate).size(), 1u);
    EXPECT_EQ(heardOf(events::sound, "S_COLLECT_CAPS").size(), 1u);
    EXPECT_EQ(TapMeter::count(), 0);
    EXPECT_FALSE(LootObject::tapMeter().group->isVisible);
    game.advance(600);
    EXPECT_EQ(island->lootGroup->numChildren(), 0);
    EXPECT_EQ(LootRegistry::size(), 0u);
}
