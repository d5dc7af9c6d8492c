// The collections screen as the player reaches it: its pages of owned and veiled
// treasures, the trade of an assembled collection, the pop-ups an assembly brings,
// the treasure toast's jump to a collection's page, a collection joining the pages
// late, and a kept screen opened again and again.
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "collectionsfixture.h"
#include "foundation/ufiles.h"
#include "platform/files.h"
#include "popups/ipcollectionassembled.h"
#include "popups/ippopup.h"
#include "screens/collections/iccollectionsview.h"

using namespace collectionstest;

namespace {
constexpr double kOpenedAndBuilt = 1000;  // the slide-in, then the pages two every 50 ms

int descendants(const platform::Group& g) {
    int n = 0;
    for (const auto& child : g.children()) {
        ++n;
        if (child->isGroup()) n += descendants(static_cast<const platform::Group&>(*child));
    }
    return n;
}

class CollectionsTest : public CollectionScreensTest {
  protected:
    std::shared_ptr<CollectionsView> open(Event::Value args = {}) {
        showMenu(ScreenClass::CollectionsView, std::move(args));
        game.advance(kOpenedAndBuilt);
        return screen();
    }
    std::shared_ptr<CollectionsView> screen() {
        auto it = cache->screens.find(ScreenClass::CollectionsView);
        return it == cache->screens.end() ? nullptr : std::dynamic_pointer_cast<CollectionsView>(it->second);
    }
    static CollectionsInfo::Counts shown(const SingleCollectionView& view) {
        CollectionsInfo::Counts c{};
        for (std::size_t i = 0; i < 5; ++i) c[i] = view.items[i]->count();
        return c;
    }
    static int veiled(const SingleCollectionView& view) {
        int n = 0;
        for (const auto& slot : view.items) n += slot->hider ? 1 : 0;
        return n;
    }
    void tapReward(const SingleCollectionView& view) {
        ASSERT_TRUE(view.collectionValueView->completeView);
        tapOn(*view.collectionValueView->completeView);
        game.advance(100);
    }
};
}  // namespace

TEST_F(CollectionsTest, PagesShowOwnedAndVeiledTreasuresOfTheGroupsOpenAndTheNextOne) {
    own(1, {1, 2, 0, 1, 1});
    own(2, {1, 1, 1, 1, 1});
    auto view = open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->pagesExist());
    // Level 1 opens the first group; the second one's collections are listed too.
    EXPECT_EQ(view->pages.size(), 2u);
    EXPECT_EQ(view->contentsArea->itemCount, 2);
    EXPECT_THAT(view->collectionPageById,
                testing::ElementsAre(std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 2}, std::pair{4, 2}));
    auto& first = *view->collectionViews.at(1);
    EXPECT_EQ(shown(first), (CollectionsInfo::Counts{1, 2, 0, 1, 1}));
    EXPECT_EQ(veiled(first), 1);
    EXPECT_FALSE(first.isComplete);
    EXPECT_FALSE(first.collectionValueView->completeView);
    EXPECT_DOUBLE_EQ(first.arrow->alpha, 0.8);
    EXPECT_TRUE(view->collectionViews.at(2)->isComplete);
    EXPECT_EQ(veiled(*view->collectionViews.at(3)), 5);
    EXPECT_TRUE(view->frame()->group->isVisible);
    EXPECT_FALSE(CloseableWindow::spinner());
    shoot("collections.png");

    // After a state from the server every view shows the stored counts again.
    CollectionsInfo::addTreasure(1, 3, std::nullopt, 4);
    EventBus::fireEvent(Event(), events::update_interface);
    EXPECT_EQ(shown(first), (CollectionsInfo::Counts{1, 2, 4, 1, 1}));
    EXPECT_EQ(veiled(first), 0);
    EXPECT_FALSE(first.isComplete);  // the complete state follows the announcements only
}

TEST_F(CollectionsTest, ATradeOfOneOfEachLeavesFiveVeiledZerosAndPaysTheReward) {
    own(1, {1, 1, 1, 1, 1});
    auto view = open();
    auto& shipwreck = *view->collectionViews.at(1);
    ASSERT_TRUE(shipwreck.isComplete);
    const auto crystals = User::getCrystals(), money = User::getMoney(), xp = User::getExperience();
    tapReward(shipwreck);
    EXPECT_EQ(User::getCrystals(), crystals + 1);
    EXPECT_EQ(User::getMoney(), money + 150);
    EXPECT_EQ(User::getExperience(), xp + 30);
    EXPECT_EQ(shown(shipwreck), (CollectionsInfo::Counts{0, 0, 0, 0, 0}));
    EXPECT_EQ(veiled(shipwreck), 5);
    EXPECT_FALSE(shipwreck.isComplete);
    EXPECT_FALSE(shipwreck.collectionValueView->completeView);
    EXPECT_EQ(CollectionsInfo::getOwnedItemsFromCollectionCount(1), (CollectionsInfo::Counts{0, 0, 0, 0, 0}));
    EXPECT_EQ(Popup::openCount(), 0u);

    // A second tap where the button was trades nothing.
    tapOn(*shipwreck.collectionValueView->group);
    game.advance(100);
    EXPECT_EQ(User::getCrystals(), crystals + 1);
}

TEST_F(CollectionsTest, ATradeOfTwoOfEachStaysCompleteAndAnnouncesTheSetOnce) {
    own(1, {2, 2, 2, 2, 2});
    auto view = open();
    auto& shipwreck = *view->collectionViews.at(1);
    tapReward(shipwreck);
    EXPECT_EQ(shown(shipwreck), (CollectionsInfo::Counts{1, 1, 1, 1, 1}));
    EXPECT_TRUE(shipwreck.isComplete);
    EXPECT_TRUE(shipwreck.collectionValueView->completeView);
    EXPECT_EQ(Popup::openCount(), 1u);
}

TEST_F(CollectionsTest, AToastOpensAFreshScreenAtItsFirstPageAndAKeptOneAtTheCollectionsPage) {
    auto view = open(Event::Value(4.0));
    EXPECT_DOUBLE_EQ(view->contentsArea->position, 1);
    struct Case {
        double collection;
        int page;
    };
    // Bottom and top of the second page, then the first page's top.
    for (const Case c : {Case{4, 2}, Case{3, 2}, Case{1, 1}}) {
        SCOPED_TRACE(c.collection);
        EventBus::fireEvent(Event(events::closeAllWindows));
        game.advance(500);
        ASSERT_EQ(screen(), view);  // kept: it was built by "showMenu"
        showMenu(ScreenClass::CollectionsView, Event::Value(c.collection));
        game.advance(50);
        EXPECT_DOUBLE_EQ(view->contentsArea->position, c.page);
        game.advance(kOpenedAndBuilt);
    }
}

TEST_F(CollectionsTest, ACollectionOfAFurtherGroupJoinsThePagesAndASecondFillsItsPage) {
    auto view = open();
    ASSERT_EQ(view->contentsArea->itemCount, 2);
    // Group 3 is beyond the next one at level 1: its collections are not listed.
    pickUp(5, 2);
    EXPECT_EQ(view->contentsArea->itemCount, 3);
    ASSERT_TRUE(view->lastCollectionPage);
    EXPECT_EQ(view->lastCollectionPage->top->id, 5);
    EXPECT_EQ(view->collectionViews.at(5)->items[1]->count(), 1);
    pickUp(6, 1);
    EXPECT_EQ(view->contentsArea->itemCount, 3);
    EXPECT_FALSE(view->lastCollectionPage);
    ASSERT_TRUE(view->pages.back()->bottom);
    EXPECT_EQ(view->pages.back()->bottom->id, 6);
    // A collection the data does not hold changes nothing.
    pickUp(99, 1);
    EXPECT_EQ(view->contentsArea->itemCount, 3);
    EXPECT_EQ(view->collectionViews.count(99), 0u);
}

TEST_F(CollectionsTest, AKeptScreenOpenedTenTimesHoldsOneSetOfPages) {
    auto view = open(Event::Value(1.0));
    EventBus::fireEvent(Event(events::closeAllWindows));
    game.advance(500);
    view = open(Event::Value(1.0));  // the pager's parking exists from the first replacement on
    const int held = descendants(*invis) + descendants(*view->frame()->group);
    for (int i = 0; i < 10; ++i) {
        EventBus::fireEvent(Event(events::closeAllWindows));
        game.advance(500);
        view = open(Event::Value(1.0));
    }
    EXPECT_EQ(view->pages.size(), 2u);
    EXPECT_EQ(descendants(*invis) + descendants(*view->frame()->group), held);
}

TEST_F(CollectionsTest, AScreenClosedDuringItsBuildThrowsThePagesAway) {
    // Kept ("showMenu") or destroyed on close (the heads-up display's icon).
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "destroyed on close");
        if (kept)
            showMenu(ScreenClass::CollectionsView);
        else
            WindowsCache::showCollections();
        game.advance(650);  // slid in, the first tick not yet run
        auto view = screen();
        ASSERT_TRUE(view && view->building());
        EventBus::fireEvent(Event(events::closeAllWindows));
        game.advance(500);
        EXPECT_FALSE(view->building());
        EXPECT_FALSE(view->pagesExist());
        EXPECT_TRUE(view->pages.empty());
        EXPECT_EQ(view->cancelled, !kept);
        EXPECT_EQ(screen() == view, kept);
        EXPECT_EQ(view->frame()->group->removed(), !kept);
        game.advance(500);
        EXPECT_FALSE(view->pagesExist());
        if (!kept) continue;
        view = open();
        EXPECT_EQ(view->pages.size(), 2u);
        EventBus::fireEvent(Event(events::closeAllWindows));
        game.advance(500);
        cache->screens.erase(ScreenClass::CollectionsView);
    }
}

TEST_F(CollectionsTest, ACollectionAssembledByPickUpsAnnouncesItselfAndCanBeTradedOrStored) {
    own(2, {1, 1, 1, 1, 0});
    auto view = open();
    auto& shells = *view->collectionViews.at(2);
    ASSERT_FALSE(shells.isComplete);
    pickUp(2, 5);
    EXPECT_TRUE(shells.isComplete);
    EXPECT_EQ(shown(shells), (CollectionsInfo::Counts{1, 1, 1, 1, 1}));
    ASSERT_EQ(Popup::openCount(), 1u);
    game.advance(400);  // slid in
    shoot("collection-assembled.png");
}

// The pop-up on its own, over the island: store keeps everything, reward trades once.
TEST_F(CollectionsTest, TheAssembledCollectionPopupStoresOrTrades) {
    own(1, {1, 1, 1, 1, 1});
    const Json record = CollectionsInfo::getCollectionById(1);
    const auto crystals = User::getCrystals();

    auto stored = CollectionAssembled::show(record);
    game.advance(400);
    tapOn(*stored->storeButton);
    game.advance(100);
    EXPECT_EQ(Popup::openCount(), 0u);
    EXPECT_EQ(CollectionsInfo::getOwnedItemsFromCollectionCount(1), (CollectionsInfo::Counts{1, 1, 1, 1, 1}));
    EXPECT_EQ(User::getCrystals(), crystals);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto traded = CollectionAssembled::show(record);
        game.advance(400);
        tapOn(*traded->rewardButton);
        game.advance(100);
        EXPECT_EQ(Popup::openCount(), 0u);
        // The second time the set is no longer assembled: nothing changes.
        EXPECT_EQ(User::getCrystals(), crystals + 1);
        EXPECT_EQ(CollectionsInfo::getOwnedItemsFromCollectionCount(1),
                  (CollectionsInfo::Counts{0, 0, 0, 0, 0}));
    }
}

// A resource folder whose collections file lists three collections for the first two
// groups: the last page holds one, until a further collection fills it.
TEST(CollectionsOddCount, TheLastPageHoldsOneUntilAFurtherCollectionFillsIt) {
    GameHarness game;
    const auto real = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR);
    const auto dir = std::filesystem::path(game.documentsDirectory()).parent_path() / "oddresources";
    std::filesystem::create_directories(dir);
    for (const auto& entry : std::filesystem::directory_iterator(real))
        if (entry.path().filename() != "collections.json")
            std::filesystem::create_symlink(entry.path(), dir / entry.path().filename());
    Json collections = *loadInfo("collections.json");
    collections["2"].erase(1);  // collection 4
    std::ofstream(dir / "collections.json") << collections.dump();
    platform::setResourceDirectory(dir.string());
    ASSERT_TRUE(game.boot());
    auto hud = platform::display::newGroup(tindora::interface.get());
    auto underlay = platform::display::newGroup(hud.get());
    ScreenHider::build(*hud);
    auto cache = WindowsCache::create(*hud, *underlay);

    EventBus::fireEvent(Event(events::showMenu).set("menu", ScreenClass::CollectionsView));
    game.advance(kOpenedAndBuilt);
    auto view = std::dynamic_pointer_cast<CollectionsView>(cache->screens.at(ScreenClass::CollectionsView));
    ASSERT_EQ(view->contentsArea->itemCount, 2);
    ASSERT_TRUE(view->lastCollectionPage);
    EXPECT_EQ(view->lastCollectionPage->top->id, 3);
    EXPECT_FALSE(view->lastCollectionPage->bottom);
    EXPECT_EQ(view->collectionPageById.at(3), 2);

    CollectionsInfo::addTreasure(5, 1);
    EventBus::fireEvent(
        Event(events::treasureAddUpdate).set("collectionId", 5).set("treasureId", 1).set("addedAmount", 1));
    EXPECT_EQ(view->contentsArea->itemCount, 2);
    EXPECT_FALSE(view->lastCollectionPage);
    ASSERT_TRUE(view->pages.back()->bottom);
    EXPECT_EQ(view->pages.back()->bottom->id, 5);
    EXPECT_EQ(view->collectionPageById.count(5), 0u);
}

// The heads-up display's icon builds a screen that goes when it closes; a toast's
// request afterwards builds a new one, which is kept.
TEST_F(CollectionsTest, TheIconsScreenGoesWhenItClosesAndTheToastsStays) {
    tapIcon(DigUI::Collections);
    game.advance(kOpenedAndBuilt);
    auto fromIcon = screen();
    ASSERT_TRUE(fromIcon && fromIcon->pagesExist());
    EXPECT_EQ(WindowsCache::getCurMenu(), fromIcon);
    EventBus::fireEvent(Event(events::closeAllWindows));
    game.advance(500);
    EXPECT_FALSE(screen());
    EXPECT_TRUE(fromIcon->cancelled);

    auto fromToast = open(Event::Value(2.0));
    ASSERT_TRUE(fromToast);
    EXPECT_NE(fromToast, fromIcon);
    EventBus::fireEvent(Event(events::closeAllWindows));
    game.advance(500);
    EXPECT_EQ(screen(), fromToast);
}
