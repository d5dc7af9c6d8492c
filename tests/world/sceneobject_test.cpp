// Scene objects on real islands: their stored form, a use with and without a delay,
// the search spot, a cleared obstacle's depth, and the merchant's release.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/deventbus.h"
#include "platform/touch.h"
#include "toolkit/events.h"
#include "world/events.h"
#include "world/islandfixture.h"
#include "world/ocustomsceneobjects.h"
#include "world/oisometrictile.h"
#include "world/onewlootgenerator.h"
#include "world/oobjectutils.h"

using namespace tindora;

using tindora::IsometricLevel;
using UsableObjectInfo::Status;

namespace {
// Ids of entries in the object data. The footprints noted here matter below: a 1 x 1 object sits
// in one subcell of a cell, while a 2 x 2 object starting at (15, 15) covers 15 to 16 both ways.
constexpr int kBush = 111;   // 1 x 1, cleared with the knife
constexpr int kVines = 113;  // 2 x 2, cleared with the knife, has a used picture
constexpr int kRock = 131;   // 2 x 2, stays after the pick
constexpr int kMerchant = 174;

// Stands in for loot creation and records who asked for it and on which level. The lambda captures
// this, so a Loot has to stay where it was built. The list is declared before the override, so it
// is constructed first and destroyed last, and the lambda has a list to write to as long as the
// override exists.
struct Loot {
    std::vector<std::pair<const UsableObject*, IsometricLevel*>> calls;
    tindora::Override swap =
        tindora::LootGenerator::createLoot().override([this](UsableObject& o, IsometricLevel& l) {
            calls.push_back({&o, &l});
        });
};
}  // namespace

class SceneObjectTest : public IslandTest {};

// The first number is the cell counted from 0 along the rows, and the third picks a subcell in it.
// With side 10, 23 is 2 * 10 + 3, which is cell (4, 3) with subcells 7 to 8 by 5 to 6, and Left
// gives (7, 6).
TEST_F(SceneObjectTest, StoredFormRoundTrips) {
    struct Case {
        Json stored;
        int side;
        int x, y;
        Json written;
    };
    const Case kCases[] = {
        {{11, kBush, 1, 0}, 10, 4, 3, {11, kBush, 1, 0}},     // cell (2, 2), Right
        {{11, kRock, 2, 1}, 10, 4, 4, {11, kRock, 2, 1}},     // Bottom spans four cells
        {{0, kBush, 0, 0}, 10, 1, 1, {0, kBush, 0, 0}},       // Top of the first cell
        {{23, kBush, 3, 1, 7}, 10, 7, 6, {23, kBush, 3, 1}},  // a fifth number is dropped
        {{35, kBush, 3, 0}, 12, 23, 6, {35, kBush, 3, 0}},    // Left
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored.dump());
        auto object = SceneObject::fromArray(c.stored, c.side);
        EXPECT_EQ(object->x, c.x);
        EXPECT_EQ(object->y, c.y);
        // The fourth number has no say in the status: rows with 0 and rows with 1 both come back
        // unused.
        EXPECT_EQ(object->status, Status::Unused);
        EXPECT_EQ(object->asArray(c.side, false), c.written);
    }
}

// A delayed use has two halves. The status, picture, panel and marker change inside the call,
// while the loot, the used cell and its storing wait for the 1600 ms to run out.
TEST_F(SceneObjectTest, DeferredUseMarksAtOnceAndSettlesTheLootLater) {
    Loot loot;
    auto lvl = enter("24");
    ASSERT_TRUE(lvl);
    SceneObject* monkey = objectWithId(*lvl, 160);  // a monkey: cleared by equipment
    ASSERT_TRUE(monkey);
    const int cx = monkey->cellX, cy = monkey->cellY;
    tindora::ObjectUtils::showUseInfo(*lvl, *monkey);
    ASSERT_TRUE(monkey->infoView);

    monkey->use(1600);
    EXPECT_EQ(monkey->status, Status::Used);
    EXPECT_FALSE(monkey->image) << "the creature is gone at once";
    EXPECT_FALSE(monkey->infoView);
    EXPECT_NE(tindora::ObjectUtils::markerParent(), monkey->group.get());
    EXPECT_TRUE(loot.calls.empty());
    EXPECT_FALSE(lvl->isCellUsed(cx, cy));

    // The second call must not queue another settlement. At 1500 ms nothing has come, at 1700 ms
    // there is exactly one loot call, and 3000 ms later there is still one.
    monkey->use(1600);  // a second use while the first waits
    platform::clock::advance(1500);
    EXPECT_TRUE(loot.calls.empty());
    platform::clock::advance(200);
    ASSERT_EQ(loot.calls.size(), 1u);
    EXPECT_EQ(loot.calls[0].first, monkey);
    EXPECT_EQ(loot.calls[0].second, lvl.get());
    EXPECT_TRUE(lvl->isCellUsed(cx, cy));
    EXPECT_EQ(IslandsInfo::getMapStatus(24, lvl->w), lvl->mapStatus) << "the cell is stored";
    platform::clock::advance(3000);
    EXPECT_EQ(loot.calls.size(), 1u);
}

// A use that settles after the player has left the island still belongs to it:
// its loot is made for that level and its cell is stored for that map.
TEST_F(SceneObjectTest, DeferredUseSettlesOnTheLevelItStartedOn) {
    Loot loot;
    auto first = enter("24");
    SceneObject* monkey = objectWithId(*first, 160);
    ASSERT_TRUE(monkey);
    const int cx = monkey->cellX, cy = monkey->cellY;
    monkey->use(1600);
    // The test keeps its own pointer to the first level through the cleanup, so the address can
    // still be compared and the level asked whether it has been left.
    first->cleanup();
    auto second = enter("12");
    ASSERT_TRUE(second);
    platform::clock::advance(1700);
    ASSERT_EQ(loot.calls.size(), 1u);
    EXPECT_EQ(loot.calls[0].second, first.get());
    EXPECT_TRUE(loot.calls[0].second->hasBeenLeft());
    // Cells count from 1 and the status list from 0: on a width of 10, cell (2, 2) is 2 + 10 * 1 -
    // 1 = 11.
    EXPECT_EQ(IslandsInfo::getMapStatus(24, first->w)[static_cast<size_t>(cx + first->w * (cy - 1) - 1)], 1);
    // Settling by whichever level is current would mark a cell of island 12 instead.
    EXPECT_EQ(IslandsInfo::getUsedTileCount(12), 0);
}

TEST_F(SceneObjectTest, SearchSpotCountsDownAndRecordsNoCell) {
    Loot loot;
    auto lvl = enter("24");
    std::vector<Event> reuses;
    EventBus::addChangeListener(tindora::events::objectReuse, [&](Event& e) { reuses.push_back(e); });
    std::vector<Event> uses;
    EventBus::addChangeListener("use", [&](Event& e) { uses.push_back(e); });

    auto spot = SceneObject::newReusableObject(5, 5);
    lvl->addObject(spot);
    // A copy, not a reference, so that a change made by the use would show in the comparison.
    const auto statusBefore = lvl->mapStatus;
    // Without a delay the use settles inside the call, so the clock is not moved before the
    // checks.
    spot->use();
    ASSERT_EQ(reuses.size(), 1u);
    EXPECT_EQ(reuses[0].json("mapId"), 24);
    EXPECT_EQ(reuses[0].num("countDelta"), -1);
    EXPECT_TRUE(uses.empty());
    EXPECT_EQ(lvl->mapStatus, statusBefore);
    EXPECT_EQ(loot.calls.size(), 1u);
    EXPECT_FALSE(spot->tint) << "a search spot shows no notifier";
    // Extents of 0 give the spot the lowest sort key, so it is drawn behind things standing on
    // real subcells.
    EXPECT_EQ(spot->startingRow + spot->endingRow + spot->startingColumn + spot->endingColumn, 0);
}

// Clearing changes the drawing depth but not the place: the extents drop to 0 and the land becomes
// walkable, yet the object map still leads from the far subcell (16, 16) to the vines.
TEST_F(SceneObjectTest, ClearedObstacleWithAUsedPictureGoesBehindEverything) {
    auto lvl = enter("24");
    auto vines = SceneObject::create(kVines, Status::Unused, 15, 15);
    auto bush = SceneObject::create(kBush, Status::Unused, 13, 13);
    lvl->addObject(vines);
    lvl->addObject(bush);
    lvl->resortObjects();
    vines->use();
    EXPECT_EQ(vines->status, Status::Used);
    EXPECT_EQ(vines->startingRow, 0);
    EXPECT_EQ(vines->endingRow, 0);
    EXPECT_EQ(vines->startingColumn, 0);
    EXPECT_EQ(vines->endingColumn, 0);
    EXPECT_TRUE(vines->image) << "the used picture is shown";
    EXPECT_TRUE(Islands::isLandWalkable(lvl->pathfindingMap, 15, 15));
    EXPECT_EQ(lvl->objectMap.get(16, 16), vines.get()) << "still found on its cell";
    // Sorting applies the zeroed extents: the vines' key is now 0 + 0, below the bush's 13 + 13 =
    // 26, so they take the first place in the group, which is index 1.
    lvl->resortObjects();
    EXPECT_EQ(lvl->objectGroup->indexOf(vines->group.get()), 1);
    EXPECT_TRUE(vines->tint && vines->tint->group->isVisible) << "its cell is tinted";
}

TEST_F(SceneObjectTest, MerchantOpensTheRouletteOnlyOnTheOwnHomeIsland) {
    int opened = 0;
    EventBus::addChangeListener(tindora::events::openRoulette, [&](Event&) { ++opened; });
    // Goes through the touch path, with press and release at one point 10 px above the group's
    // origin. The point is worked out anew for each object because it depends on where its level
    // has put it.
    auto releaseOn = [](SceneObject& o) {
        const auto at = o.group->localToContent(0, -10);
        platform::input::injectMouseDown(at.x, at.y);
        platform::input::injectMouseUp(at.x, at.y);
    };

    auto home = enter("homeIsland");
    ASSERT_TRUE(home);
    SceneObject* merchant = objectWithId(*home, kMerchant);
    ASSERT_TRUE(merchant);
    EXPECT_EQ(tindora::CustomSceneObjects::getCustomObject("merchant").get(), merchant);
    releaseOn(*merchant);
    EXPECT_EQ(opened, 1);
    // A tutorial wraps the behaviour for a while: the release runs what is there then.
    int wrapped = 0;
    // This replacement does not call the old behaviour, so a release raises wrapped and leaves
    // opened at 1. It belongs to this one object, which is why the friend's merchant further down
    // leaves both counters alone.
    merchant->customBehaviourFunction = [&] { ++wrapped; };
    releaseOn(*merchant);
    EXPECT_EQ(wrapped, 1);
    EXPECT_EQ(opened, 1);

    home->cleanup();
    EXPECT_FALSE(tindora::CustomSceneObjects::getCustomObject(kMerchant)) << "its level has gone";
    auto friendHome = enter("homeIsland", "-1");  // the demonstration friend, always at hand
    ASSERT_TRUE(friendHome);
    SceneObject* theirs = objectWithId(*friendHome, kMerchant);
    ASSERT_TRUE(theirs);
    releaseOn(*theirs);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(wrapped, 1);
}
