// The island map as the player reaches it: a page per open island group and a
// locked page for the next, the islands' badges, a tap that travels, the pages a
// level gain adds (also after a jump of several groups), the events that keep a
// closed map current, and the treasure counter's pop-up.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "collectionsfixture.h"
#include "data/dworldmapinfo.h"
#include "popups/iparchipelagocollectionspopup.h"
#include "popups/ippopup.h"
#include "screens/worldmap/ilinearmapview.h"
#include "world/oisometriclevel.h"

using namespace collectionstest;

namespace {
constexpr double kSlideIn = 700;

class WorldMapTest : public CollectionScreensTest {
  protected:
    // Opens the map and waits for its pages: one every 100 ms.
    std::shared_ptr<LinearMapView> open() {
        showMenu(ScreenClass::LinearMapView);
        game.advance(kSlideIn + 100.0 * (WorldMapInfo::getMaxArchipelagoIndex(User::getLevel()) + 1));
        return map();
    }
    std::shared_ptr<LinearMapView> map() {
        auto it = cache->screens.find(ScreenClass::LinearMapView);
        return it == cache->screens.end() ? nullptr : std::dynamic_pointer_cast<LinearMapView>(it->second);
    }
    static void setLevel(int level, bool silent = false) { User::setParameter("level", level, silent); }
    static IslandInfo::Status badge(LinearMapView& m, int id) {
        return m.islandsById.at(id)->infoView->status;
    }
    static std::vector<int> idsOn(const MapSegment& page) {
        std::vector<int> ids;
        for (const auto& island : page.islands) ids.push_back(island->id);
        return ids;
    }
    static std::vector<int> idsOfArchipelago(int k) {
        std::vector<int> ids;
        const Json archipelago = WorldMapInfo::getDataForArchipelago(k);
        for (const auto& record : archipelago["data"]["islands"]) ids.push_back(record["id"].get<int>());
        return ids;
    }
    // Page k shows archipelago k, for every page built.
    static void expectPagesInOrder(const LinearMapView& m) {
        for (std::size_t k = 1; k <= m.mapSegments.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(idsOn(*m.mapSegments[k - 1]), idsOfArchipelago(static_cast<int>(k)));
        }
    }
    void goToPage(LinearMapView& m, int page) {
        m.segmentScroller->items->snapToDiscreetPosition(page);
        game.advance(800);
    }
};
}  // namespace

// A pop-up's grey cover on `root`: 80 px beyond the content area, grey at alpha 90.
bool popUpCover() {
    for (const auto& child : root->children()) {
        const auto* r = dynamic_cast<const platform::Rect*>(child.get());
        if (r && r->isVisible && r->fillColor.a == 90 && r->width() == platform::display::contentWidth + 80)
            return true;
    }
    return false;
}

TEST_F(WorldMapTest, TheFirstGroupShowsItsBadgesAndTheNextGroupIsLocked) {
    dig(11, 7);
    dig(12, IslandsInfo::getIslandStatus(12).totalTiles);
    // Completing island 12 shows its reward (and perhaps a level-up) in a pop-up: the
    // player taps each away by its grey cover, and this map's player stands at level 2.
    game.advance(400);
    for (int closed = 0; closed < 4 && popUpCover(); ++closed) {
        game.tap(4, 4);
        game.advance(400);
    }
    game.advance(5000);  // the level-up's fireworks burn out
    setLevel(2);
    auto m = open();
    ASSERT_TRUE(m && m->ready());
    EXPECT_EQ(m->mapSegments.size(), 1u);
    EXPECT_EQ(m->segmentScroller->totalItems, 2);
    EXPECT_EQ(m->curLastArchipelago, 1);
    ASSERT_TRUE(m->lockedSegment);
    EXPECT_EQ(idsOn(*m->lockedSegment), idsOfArchipelago(2));
    EXPECT_EQ(m->islandsById.count(14), 0u);  // the locked page's islands are not the map's
    EXPECT_EQ(badge(*m, 11), IslandInfo::Status::Progress);
    EXPECT_EQ(m->islandsById.at(11)->infoView->progress->exactTileCounter->text(), "7/48");
    EXPECT_EQ(badge(*m, 12), IslandInfo::Status::Complete);
    EXPECT_EQ(badge(*m, 13), IslandInfo::Status::Locked);
    EXPECT_FALSE(m->islandsById.at(13)->tappable());
    EXPECT_TRUE(m->islandsById.at(0)->tappable());
    EXPECT_FALSE(m->islandsById.at(0)->infoView);
    EXPECT_EQ(m->reusableIslandsCounter->text(), "1");
    EXPECT_FALSE(m->animatedObjects.empty());
    shoot("worldmap.png");

    goToPage(*m, 2);
    EXPECT_EQ(m->segmentScroller->curPos, 2);
    EXPECT_TRUE(m->segmentScroller->lock->isVisible);
    EXPECT_EQ(m->reusableIslandsCounter->text(), "0");
    shoot("worldmap-locked.png");
}

TEST_F(WorldMapTest, ATapOnAnOpenIslandClosesTheMapAndGoesThere) {
    auto m = open();
    auto& island = *m->islandsById.at(11);
    tapOn(*island.picture);
    game.advance(600);
    ASSERT_TRUE(tindora::level);
    EXPECT_EQ(tindora::level->mapId, "11");
    EXPECT_FALSE(WindowsCache::getCurMenu());

    // A locked one does nothing.
    showMenu(ScreenClass::LinearMapView);
    game.advance(kSlideIn);
    tapOn(*m->islandsById.at(13)->picture);
    game.advance(600);
    EXPECT_EQ(tindora::level->mapId, "11");
    EXPECT_EQ(WindowsCache::getCurMenu(), m);
}

TEST_F(WorldMapTest, TheHomeIslandIsTappableAtEveryLevelAndLeadsHome) {
    for (int level : {1, 12, 24}) {
        SCOPED_TRACE(level);
        setLevel(level);
        auto m = open();
        auto& home = *m->islandsById.at(0);
        EXPECT_TRUE(home.tappable());
        home.lock();
        home.update();
        EXPECT_TRUE(home.tappable());
        tapOn(*home.picture);
        game.advance(600);
        ASSERT_TRUE(tindora::level);
        EXPECT_EQ(tindora::level->mapId, "homeIsland");
        setLevel(1);
        if (tindora::level) tindora::level->cleanup();
        tindora::level.reset();
    }
}

TEST_F(WorldMapTest, LevelGainsOpenIslandsAndReplaceTheLockedPageByTheNewGroup) {
    auto m = open();
    ASSERT_EQ(m->segmentScroller->totalItems, 2);
    // Level 2 opens island 12 and no group.
    setLevel(2);
    EXPECT_EQ(badge(*m, 12), IslandInfo::Status::Progress);
    EXPECT_TRUE(m->islandsById.at(12)->tappable());
    EXPECT_EQ(badge(*m, 13), IslandInfo::Status::Locked);
    EXPECT_EQ(m->mapSegments.size(), 1u);
    EXPECT_EQ(m->segmentScroller->totalItems, 2);

    // Level 3 opens group 2: its page replaces the locked one, group 3 is locked.
    setLevel(3);
    EXPECT_EQ(m->mapSegments.size(), 2u);
    EXPECT_EQ(m->segmentScroller->totalItems, 3);
    EXPECT_EQ(m->segmentScroller->items->itemCount, 3);
    EXPECT_EQ(idsOn(*m->lockedSegment), idsOfArchipelago(3));
    EXPECT_EQ(badge(*m, 13), IslandInfo::Status::Progress);
    EXPECT_EQ(badge(*m, 14), IslandInfo::Status::Progress);
    EXPECT_EQ(badge(*m, 15), IslandInfo::Status::Locked);
    expectPagesInOrder(*m);
    setLevel(4);
    EXPECT_EQ(m->segmentScroller->totalItems, 3);
}

TEST_F(WorldMapTest, AllEightGroupsOpenGiveEightPagesAndNoLockedPage) {
    setLevel(24);
    auto m = open();
    ASSERT_TRUE(m->ready());
    EXPECT_EQ(m->mapSegments.size(), 8u);
    EXPECT_EQ(m->segmentScroller->totalItems, 8);
    EXPECT_FALSE(m->lockedSegment);
    expectPagesInOrder(*m);
    setLevel(25);
    EXPECT_EQ(m->segmentScroller->totalItems, 8);
}

// A loaded state raises the level without a "level" event; the next one adds every
// page up to its group, so that page k stays group k.
TEST_F(WorldMapTest, AJumpOfSeveralGroupsBuildsEveryMissingPage) {
    auto m = open();
    setLevel(9, true);
    setLevel(10);
    EXPECT_EQ(m->curLastArchipelago, 4);
    ASSERT_EQ(m->mapSegments.size(), 4u);
    EXPECT_EQ(m->segmentScroller->totalItems, 5);
    expectPagesInOrder(*m);
    EXPECT_EQ(idsOn(*m->lockedSegment), idsOfArchipelago(5));
    EXPECT_EQ(m->islandsById.count(21), 1u);
}

TEST_F(WorldMapTest, ALevelGainedDuringTheFirstBuildAddsItsPagesWhenTheBuildEnds) {
    showMenu(ScreenClass::LinearMapView);
    game.advance(kSlideIn - 50);
    auto m = map();
    ASSERT_TRUE(m->building());
    setLevel(3);
    game.advance(400);
    ASSERT_TRUE(m->ready());
    EXPECT_EQ(m->mapSegments.size(), 2u);
    EXPECT_EQ(m->segmentScroller->totalItems, 3);
    expectPagesInOrder(*m);
}

TEST_F(WorldMapTest, AClosedMapFollowsTheDiggingToTheCompleteBadge) {
    auto m = open();
    EventBus::fireEvent(Event(events::closeAllWindows));
    game.advance(500);
    ASSERT_FALSE(WindowsCache::getCurMenu());
    const int total = IslandsInfo::getIslandStatus(11).totalTiles;
    dig(11, total - 1);
    EXPECT_EQ(badge(*m, 11), IslandInfo::Status::Progress);
    EXPECT_EQ(m->islandsById.at(11)->infoView->progress->exactTileCounter->text(),
              std::to_string(total - 1) + "/" + std::to_string(total));
    dig(11, 1);
    EXPECT_EQ(badge(*m, 11), IslandInfo::Status::Complete);
    EXPECT_EQ(m->reusableIslandsCounter->text(), "1");  // "islandComplete"

    // Search spots: a count of 0 dims the display, a rise fills the pie.
    auto& spots = *m->islandsById.at(11)->infoView->complete->reusableTileCounter;
    EventBus::fireEvent(Event(events::objectReuseCountUpdate).set("mapId", 11).set("count", 0));
    EXPECT_DOUBLE_EQ(spots.reuseBag->alpha, 0.75);
    EXPECT_DOUBLE_EQ(spots.group->alpha, 0.8);
    EventBus::fireEvent(
        Event(events::reuseTimerUpdate).set("mapId", 11).set("normalizedTimePassed", Event::Value(0.5)));
    EXPECT_EQ(spots.countdown->currentFilledUnits, 6);
    EventBus::fireEvent(Event(events::objectReuseCountUpdate).set("mapId", 11).set("count", 2));
    EXPECT_EQ(spots.counter->text(), "2");
    EXPECT_DOUBLE_EQ(spots.group->alpha, 1);
    EXPECT_EQ(spots.countdown->currentFilledUnits, 12);
    // Further uses, and events for islands without a badge, change nothing.
    dig(11, 1);
    EventBus::fireEvent(Event(events::use).set("mapId", "homeIsland"), events::map_status);
    EventBus::fireEvent(Event(events::use).set("mapId", 14), events::map_status);
    EXPECT_EQ(badge(*m, 11), IslandInfo::Status::Complete);
}

TEST_F(WorldMapTest, DragsPauseTheSeaCreaturesOfTheOpenPages) {
    setLevel(6);
    auto m = open();
    ASSERT_GE(m->animatedObjects.size(), 3u);
    platform::input::injectMouseDown(240, 175);
    game.advance(50);
    platform::input::injectMouseMove(150, 175);
    for (const auto& d : m->animatedObjects) EXPECT_FALSE(d->sprite->isPlaying());
    platform::input::injectMouseUp(150, 175);
    for (const auto& d : m->animatedObjects) EXPECT_TRUE(d->sprite->isPlaying());
    game.advance(800);
    EXPECT_EQ(m->segmentScroller->curPos, 2);
}

TEST_F(WorldMapTest, TheTreasureCounterShowsTheCollectionsOfThePagesGroup) {
    own(3, {1, 0, 2, 0, 1});
    setLevel(3);
    auto m = open();
    goToPage(*m, 2);
    EXPECT_EQ(Popup::openCount(), 0u);
    tapOn(*m->treasureCounter);
    game.advance(100);
    ASSERT_EQ(Popup::openCount(), 1u);
    shoot("archipelago-treasures.png");

    // The replay counter opens the replay pop-up, but not through the cover: a tap
    // there closes the collections pop-up and nothing else.
    tapOn(*m->reusableIslandsGroup);
    game.advance(400);
    EXPECT_EQ(Popup::openCount(), 0u);
    tapOn(*m->reusableIslandsGroup);
    game.advance(400);
    EXPECT_EQ(Popup::openCount(), 1u);
}

TEST(ArchipelagoCollections, RowsStackFromTheBottomInTableOrder) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    auto popup = ArchipelagoCollectionsPopup::create(2);
    ASSERT_EQ(popup->rows.size(), 2u);
    EXPECT_EQ(popup->rows[0]->id, 3);
    EXPECT_GT(popup->rows[0]->group->contentBounds().yMin, popup->rows[1]->group->contentBounds().yMax);
    EXPECT_TRUE(ArchipelagoCollectionsPopup::create(9)->rows.empty());
}

// A loaded state may lower the level (no "level" event): the next "update_interface"
// locks the island again, and raising the level opens it again.
TEST_F(WorldMapTest, AnUpdateAfterALoadedStateLocksAndUnlocksTheIslands) {
    setLevel(3);
    auto m = open();
    auto& island = *m->islandsById.at(13);
    ASSERT_TRUE(island.tappable());
    struct Step {
        int level;
        IslandInfo::Status badge;
        bool tappable;
    };
    for (const Step step :
         {Step{1, IslandInfo::Status::Locked, false}, Step{3, IslandInfo::Status::Progress, true}}) {
        SCOPED_TRACE(step.level);
        setLevel(step.level, true);
        EventBus::fireEvent(Event(), events::update_interface);
        EXPECT_EQ(badge(*m, 13), step.badge);
        EXPECT_EQ(island.tappable(), step.tappable);
    }
}

// The heads-up display's Map icon opens the one map, kept with its pages.
TEST_F(WorldMapTest, TheMapIconOpensTheKeptMap) {
    tapIcon(DigUI::Map);
    game.advance(kSlideIn + 300);
    auto m = map();
    ASSERT_TRUE(m && m->ready());
    EXPECT_EQ(WindowsCache::getCurMenu(), m);
    EventBus::fireEvent(Event(events::closeAllWindows));
    game.advance(500);
    tapIcon(DigUI::Map);
    game.advance(kSlideIn);
    EXPECT_EQ(map(), m);
    EXPECT_EQ(m->mapSegments.size(), 1u);
    EXPECT_EQ(WindowsCache::getCurMenu(), m);
}
