// Pickups on the ground: blinking and self-collection on the pickup's own clock,
// the pause, taps through the touch path, the flight to the corner, and the
// settling of everything at a level change.
#include <gtest/gtest.h>

#include "data/dcollectionsinfo.h"
#include "lootfixture.h"
#include "platform/tween.h"
#include "toolkit/inewtapmeter.h"
#include "world/olootobject.h"
#include "world/olootregistry.h"

using namespace tindora;
using LootGenerator::Loot;

namespace {
// The other parts stay unset, so a throw of this loot makes a single pickup.
Loot capsOf(double amount) {
    Loot loot;
    loot.money = amount;
    return loot;
}
}  // namespace

TEST_F(LootTest, UntappedCapsBlinkFromTenSecondsAndCollectThemselvesNearFourteen) {
    auto caps = LootGenerator::createLootItems(digTile(), capsOf(4), ground).money;
    // Just short of ten seconds, so the picture must still be fully opaque.
    game.advance(9900);
    EXPECT_EQ(caps->group->alpha, 1);
    double lowest = 1, collectedAt = -1;
    // Going frame by frame catches the moment of collection. The limit of 16 s ends the loop if it
    // never comes, and collectedAt then stays -1 and fails the lower bound below.
    while (platform::getTimer() < 16000 && collectedAt < 0) {
        game.advance(platform::clock::kFrameMs);
        if (caps->collecting()) {
            collectedAt = platform::getTimer();
        } else {
            // The alpha is sampled only until collection begins, so a fade during the flight could
            // not pass for blinking.
            lowest = std::min(lowest, caps->group->alpha);
        }
    }
    EXPECT_LT(lowest, 0.6);  // it blinked
    EXPECT_GE(collectedAt, 14000);
    EXPECT_LT(collectedAt, 15000);
    // The gain is announced when the pickup sets off, not when it arrives: the flight has not been
    // played out yet.
    ASSERT_EQ(heardOf(events::moneyUpdate).size(), 1u);
    EXPECT_EQ(heardOf(events::moneyUpdate)[0].event.num("amount"), 4);
    EXPECT_EQ(heardOf(events::sound, "S_COLLECT_CAPS").size(), 1u);
    // It collected itself: nothing counts on the tap meter, which stays hidden.
    EXPECT_EQ(TapMeter::count(), 0);
    EXPECT_FALSE(LootObject::tapMeter().group->isVisible);
    game.advance(LootObject::kFlightMs + 100);
    EXPECT_TRUE(caps->removed());
    EXPECT_EQ(LootRegistry::size(), 0u);
}

TEST_F(LootTest, APauseFreezesTheBlinkingAndThePickupsClock) {
    auto caps = LootGenerator::createLootItems(digTile(), capsOf(4), ground).money;
    game.advance(3000);
    EventBus::fireEvent(Event(events::pauseTapMeter));  // a window over the wait
    game.advance(5000);
    EventBus::fireEvent(Event(events::resumeTapMeter));
    game.advance(6000);  // 9 s of the pickup's own clock
    // The game clock stands at 14 s here, but 5 s of it were paused. Had the pause counted, the
    // pickup would be blinking by now.
    EXPECT_EQ(caps->group->alpha, 1);
    game.advance(2500);  // blinking now
    EventBus::fireEvent(Event(events::pauseTapMeter));
    // Taken in the middle of the blinking, so an alpha that merely went back to 1 or ran on during
    // the pause would be noticed.
    const double alpha = caps->group->alpha;
    game.advance(20000);
    EXPECT_EQ(caps->group->alpha, alpha);
    EXPECT_FALSE(caps->collecting());
    EventBus::fireEvent(Event(events::resumeTapMeter));
    // 11.5 s were counted before the pause; it collects itself some 2.5 s on.
    game.advance(2000);
    // The pickup's own clock is at 11.5 + 2 = 13.5 s, below the 14 s at which untapped caps go.
    EXPECT_FALSE(caps->collecting());
    game.advance(1500);
    // Now at 15 s of its own clock, past the end of the window in which caps collect themselves.
    EXPECT_TRUE(caps->collecting());
}

TEST_F(LootTest, MatcherTokenWaitsForATapThatOpensTheMatcher) {
    Loot loot;
    loot.energy = true;
    // The two tokens are dug far apart, so that the tap reaches one and leaves the other lying.
    auto tapped = LootGenerator::createLootItems(digTile(10, 10), loot, ground).energy;
    auto left = LootGenerator::createLootItems(digTile(30, 30), loot, ground).energy;
    game.advance(30000);
    EXPECT_EQ(tapped->group->alpha, 1);  // it never blinks
    EXPECT_FALSE(tapped->collecting());
    tapOn(*tapped);
    ASSERT_EQ(heardOf(events::openMiniGame).size(), 1u);
    EXPECT_EQ(heardOf(events::openMiniGame)[0].event.str("name"), "matcher");
    EXPECT_EQ(TapMeter::count(), 1);

    // A token nobody tapped is removed without its effect: opening the matcher takes a tap, so the
    // count of one stays as it was.
    EventBus::fireEvent(Event(events::levelAboutToChange));
    EXPECT_TRUE(left->removed());
    EXPECT_EQ(heardOf(events::openMiniGame).size(), 1u);
}

TEST_F(LootTest, LeavingTheIslandShowsEveryCreditedGainWithoutATap) {
    Loot loot;
    loot.treasure = std::make_pair(2, 4);
    loot.money = 4;
    auto first = LootGenerator::createLootItems(digTile(10, 10), loot, ground);
    auto second = LootGenerator::createLootItems(digTile(30, 30), capsOf(9), ground);
    game.advance(40);  // the second dig's caps are still waiting to leave
    // Treasure 4 is at index 3. The shown count is kept apart from the owned one, which rises at
    // creation; this one waits until the pickup is collected.
    const auto shownBefore = CollectionsInfo::getShownCounts(2)[3];
    // Forgets what creation announced, so that the counts below belong to the level change alone.
    heard.clear();

    EventBus::fireEvent(Event(events::levelAboutToChange));
    // One for each caps pickup, 4 and 9: they are settled one by one and not added together.
    EXPECT_EQ(heardOf(events::sound, "S_COLLECT_CAPS").size(), 2u);
    EXPECT_EQ(heardOf(events::moneyUpdate).size(), 2u);
    ASSERT_EQ(heardOf(events::treasureAddUpdate).size(), 1u);
    EXPECT_EQ(CollectionsInfo::getShownCounts(2)[3], shownBefore + 1);
    // Settling is not tapping, so a level change must neither start nor extend a combo.
    EXPECT_EQ(TapMeter::count(), 0);
    EXPECT_EQ(LootRegistry::size(), 0u);
    EXPECT_TRUE(lootGroup->removed());  // the loot layer went with its island
    game.advance(1000);                 // and nothing is thrown afterwards
    EXPECT_EQ(heardOf(events::moneyUpdate).size(), 2u);
}

TEST_F(LootTest, ADoubleTapCollectsOnceAndCountsOneTap) {
    auto caps = LootGenerator::createLootItems(digTile(), capsOf(4), ground).money;
    game.advance(1500);
    tapOn(*caps);
    game.advance(50);
    // tapOn asks for the picture's place anew, so this tap follows the pickup along its flight
    // instead of hitting the empty spot it left.
    tapOn(*caps);
    game.advance(1000);
    EXPECT_EQ(heardOf(events::moneyUpdate).size(), 1u);
    EXPECT_EQ(TapMeter::count(), 1);
    EXPECT_TRUE(LootObject::tapMeter().group->isVisible);
    EXPECT_TRUE(caps->removed());
}

TEST_F(LootTest, ATapInTheAirStopsTheThrowAndSendsThePickupToTheCorner) {
    // With the scene shifted by (-40, -25), the screen's corner lies at (40, 25) in scene
    // coordinates. An unshifted scene could not tell the two apart.
    scene->x = -40;
    scene->y = -25;
    auto caps = LootGenerator::createLootItems(digTile(), capsOf(4), ground).money;
    game.advance(150);
    // The throw must still be running, or the count of one after the tap would prove nothing about
    // stopping it.
    ASSERT_FALSE(caps->transformations.empty());
    tapOn(*caps);
    EXPECT_TRUE(caps->collecting());
    EXPECT_EQ(caps->transformations.size(), 1u);  // the flight alone
    // Where it is when it goes: the removal is a field a caller may wrap.
    platform::Point arrived{-1, -1}, onScreen{-1, -1};
    // A raw pointer, because the function is stored in the pickup itself: a captured shared_ptr
    // would make it own itself and never be freed.
    LootObject* raw = caps.get();
    // The old function is copied into the capture before the field is overwritten, and it has to
    // be called at the end or the pickup would not be removed. The position is read ahead of that
    // call, while the group is still in the scene.
    caps->removeFunction = [raw, &arrived, &onScreen, original = caps->removeFunction] {
        arrived = {raw->group->x, raw->group->y};
        onScreen = raw->group->localToContent(0, 0);
        original();
    };
    game.advance(LootObject::kFlightMs + 50);
    EXPECT_DOUBLE_EQ(arrived.x, 40);
    EXPECT_DOUBLE_EQ(arrived.y, 25);
    EXPECT_NEAR(onScreen.x, 0, 1e-9);  // the screen's top-left corner
    EXPECT_NEAR(onScreen.y, 0, 1e-9);
    EXPECT_TRUE(caps->removed());
}

TEST_F(LootTest, APickupFlyingAtTheLevelChangeIsRemovedWithoutASecondEffect) {
    auto caps = LootGenerator::createLootItems(digTile(), capsOf(4), ground).money;
    game.advance(1500);
    tapOn(*caps);
    // No time passes after the tap, so the flight has barely begun. The tap has already announced
    // the caps, and settling must not do so again.
    EventBus::fireEvent(Event(events::levelAboutToChange));
    game.advance(1000);
    EXPECT_EQ(heardOf(events::moneyUpdate).size(), 1u);
    EXPECT_TRUE(caps->removed());
}

TEST_F(LootTest, LootForAnIslandAlreadyLeftIsSettledAtOnce) {
    Loot loot;
    loot.energy = true;
    loot.money = 4;
    // The layer is gone before the loot is made, as when a delayed use ends after the player has
    // left.
    lootGroup->removeSelf();
    auto items = LootGenerator::createLootItems(digTile(), loot, ground);
    // No frame has run since the call, so the settling happens inside it. The pointers handed back
    // are still valid, but their pickups are already removed.
    EXPECT_TRUE(items.money->removed());
    EXPECT_TRUE(items.energy->removed());
    EXPECT_EQ(heardOf(events::moneyUpdate).size(), 1u);
    // The credited caps are shown, while the token is dropped without opening its game.
    EXPECT_TRUE(heardOf(events::openMiniGame).empty());
    EXPECT_EQ(LootRegistry::size(), 0u);
}
