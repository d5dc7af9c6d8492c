// The decoration store in the real game on the home island: the "tree" category
// behind the spinner, locked tiles and their badge, prices in caps or starmoney,
// a second category or a close during the load, and the whole road from opening
// the store to a decoration stored in the home-island file and there after a restart.
#include <nlohmann/json.hpp>

#include "data/dhomeislandinfo.h"
#include "data/dstoreinfo.h"
#include "data/duser.h"
#include "foundation/dmodules.h"
#include "foundation/dsubscription.h"
#include "foundation/ubackgroundthread.h"
#include "itemscreensfixture.h"
#include "platform/files.h"
#include "screens/store/instoreview.h"
#include "sprites/uspritegrabber.h"
#include "world/iactiontouchhandler.h"
#include "world/iinputmodehandler.h"
#include "world/iobjectbuytouchhandler.h"
#include "world/isometry.h"
#include "world/oisometriclevel.h"
#include "world/osceneobject.h"

using namespace itemscreenstest;
using testing::ElementsAre;

namespace {
// The buying test adds exactly this price and experience to the player's totals, so its
// expectations change along with this record.
constexpr int kSmallPalm = 300;  // "tree", level 1: 50 caps, 2 experience, 2 x 2 subcells
// Free land of the shipped home island for a 2 x 2 object.
constexpr int kPlaceX = 13, kPlaceY = 11;

// Keeps the order of the tiles. Paired with the overload for records below, it lets a test compare
// what the store shows with what StoreInfo lists, so a wrong order or a doubled tile fails as well
// as a missing one.
std::vector<int> idsOf(const std::vector<std::shared_ptr<StoreItem>>& tiles) {
    std::vector<int> ids;
    for (const auto& t : tiles) ids.push_back(t->record.get()["id"].get<int>());
    return ids;
}
std::vector<int> idsOf(const Json& records) {
    std::vector<int> ids;
    for (const auto& r : records) ids.push_back(r["id"].get<int>());
    return ids;
}

class StoreTest : public ItemScreensTest {
  protected:
    // The store opened by its icon, up to the end of the slide-in.
    std::shared_ptr<StoreView> openStore() {
        // The wait ends 5 ms after the slide-in because several tests need the store on screen
        // with its first load still pending; a longer wait would make their checks of loading
        // fail.
        tapIcon(kDecorationStoreIcon, WindowsCache::kSlideInMs + 5);
        return current<StoreView>();
    }
    // The tile of a category button.
    std::shared_ptr<platform::Group> categoryButton(StoreView& store, const std::string& name) {
        for (const auto& [n, button] : store.categoryButtons)
            if (n == name) return button;
        // Null when no button carries the name, so a caller should assert the result before
        // tapping it.
        return nullptr;
    }
    // Turns a subcell into a point to tap. The result depends on where the scene stands at the
    // moment, so call it after lookAtThePlace, not before.
    static platform::Point pointOf(int x, int y) {
        const auto p = Isometry::getIsometricPointFromObjectPoint(x, y);
        return scene->localToContent(p.x, p.y);
    }
    // The place of the tree a little below the middle of the screen.
    static void lookAtThePlace() {
        // One subcell further on each axis is the middle of the 2 x 2 footprint: 14, 12 for the
        // place 13, 11. The point is in the scene's own units, hence the scale: with p.x = 100 and
        // a scale of 2 the scene goes to x = 40, and 40 + 200 gives 240.
        const auto p = Isometry::getIsometricPointFromObjectPoint(kPlaceX + 1, kPlaceY + 1);
        scene->x = 240 - p.x * scene->xScale;
        scene->y = 200 - p.y * scene->yScale;
    }
    // Objects of other classes fail the cast and are passed over. The id, x and y must all match,
    // so another palm elsewhere on the island is not mistaken for the new one. The level keeps
    // ownership of the object returned.
    static SceneObject* objectAt(int id, int x, int y) {
        for (const auto& m : level->objects.objects())
            if (auto* o = dynamic_cast<SceneObject*>(m.get()); o && o->id == id && o->x == x && o->y == y)
                return o;
        return nullptr;
    }
    // Reads the saved file, not the level in memory, so a match proves that the change was stored.
    // With no file the result is a null Json, which push_back turns into an array, so "before plus
    // one record" still works.
    static Json fileObjects() {
        auto text = platform::readFile(platform::documentsPath(HomeIslandInfo::kHomeIslandFile));
        return text ? Json::parse(*text)["objects"] : Json();
    }
};
}  // namespace

TEST_F(StoreTest, OpensOnTreesBehindTheSpinnerThenShowsThemAllAtOnce) {
    auto store = openStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->category, "tree");
    EXPECT_TRUE(store->loading);
    EXPECT_TRUE(store->itemsView->contents.empty());
    auto spinner = CloseableWindow::spinner();
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isVisible);
    // The spinner hangs in the store's own group, so it moves and goes with the store.
    EXPECT_EQ(spinner->parent(), store->group().get());

    // A single tick is enough for the whole category, however many tiles it has; before it the
    // list is empty, after it complete.
    game.advance(StoreView::kTickMs + 5);
    EXPECT_FALSE(store->loading);
    EXPECT_FALSE(CloseableWindow::spinner());
    EXPECT_EQ(idsOf(store->items), idsOf(StoreInfo::getObjectsInCategory("tree")));
    EXPECT_EQ(store->itemsView->contents.size(), store->items.size());
    game.advance(600);
    shoot("store.png");
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoreTest, TilesAboveThePlayersLevelAreLockedWithTheirLevelOnTheBadge) {
    struct Case {
        int itemLevel;
        bool locked;
    };
    const int playerLevel = 3;
    // The cases sit on both sides of the limit: at player level 3 an item of level 3 is open and
    // one of level 4 is locked, so the level must be above the player's to lock.
    for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{12, true}}) {
        SCOPED_TRACE(c.itemLevel);
        Json record = {{"id", kSmallPalm}, {"name", "Small Palm"}, {"cost", 50}, {"starmoney_cost", 0},
                       {"exp", 2},         {"level", c.itemLevel}};
        int chosen = 0;
        // The tile is built on its own with the player's level passed in, so the test needs
        // neither an open store nor a change to User.
        StoreItem tile(
            record, [&](const Json&) { ++chosen; }, playerLevel);
        tindora::interface->insert(tile.group);
        tile.group->x = 240;
        tile.group->y = 160;
        EXPECT_EQ(tile.locked(), c.locked);
        tapOn(*tile.background);
        game.advance(50);
        EXPECT_EQ(chosen, c.locked ? 0 : 1);
        if (c.locked) {
            EXPECT_EQ(tile.lockBadge->field->text(), "lvl " + std::to_string(c.itemLevel) + "+");
            EXPECT_DOUBLE_EQ(tile.lockBadge->group->rotation, -45);
            EXPECT_DOUBLE_EQ(tile.lockCover->fillColor.a, 90);
        }
        // Each case puts its tile at the same point; one left behind could take the tap meant for
        // the next.
        tile.group->removeSelf();
    }
}

TEST_F(StoreTest, APriceInStarmoneyShowsTheStarmoneyAndNoCaps) {
    struct Case {
        int cost, starmoney;
        const char* icon;
        const char* shown;
    };
    // The second case has both prices, 50 caps and 4 starmoney: any starmoney cost above zero is
    // shown instead of the caps.
    for (const Case c : {Case{50, 0, "Money.png", "50"}, Case{50, 4, "Starmoney.png", "4"}}) {
        SCOPED_TRACE(c.icon);
        Json record = {{"id", kSmallPalm}, {"name", "Small Palm"},
                       {"cost", c.cost},   {"starmoney_cost", c.starmoney},
                       {"exp", 2},         {"level", 1}};
        StoreItem tile(record, {}, 1);
        // The picture's path is only reachable as an Image; another kind of icon gives null and
        // stops the case at the assertion.
        auto icon = std::dynamic_pointer_cast<platform::Image>(tile.price->icon);
        ASSERT_TRUE(icon);
        EXPECT_THAT(icon->path(), testing::EndsWith(IconsLoc + c.icon));
        EXPECT_EQ(tile.price->field->text(), c.shown);
    }
}

TEST_F(StoreTest, ASecondCategoryChosenDuringTheLoadLeavesTheFirstOnesTiles) {
    auto store = openStore();
    ASSERT_TRUE(store && store->loading);
    auto plants = categoryButton(*store, "plant");
    ASSERT_TRUE(plants);
    tapOn(*plants);
    // Three ticks leave time for a queued second load to show itself, so trees still on display
    // mean the tap was dropped, not put off.
    game.advance(StoreView::kTickMs * 3);
    EXPECT_FALSE(store->loading);
    EXPECT_EQ(idsOf(store->items), idsOf(StoreInfo::getObjectsInCategory("tree")));
    // Once idle, the category loads.
    tapOn(*plants);
    game.advance(StoreView::kTickMs * 3);
    EXPECT_EQ(idsOf(store->items), idsOf(StoreInfo::getObjectsInCategory("plant")));
}

// Another window's chunked load runs on while the store is opened and closed
// during its own: each load ends with its own end handler, the store's with none.
TEST_F(StoreTest, ClosedDuringItsLoadTheStoreBuildsNoMoreAndLeavesOtherLoadsAlone) {
    // After the store closes, these must still reach 40 items and one end call. A close that
    // stopped every running load, or ran another load's end handler, would show here.
    int otherItems = 0, otherEnds = 0;
    BackgroundThread::instance().runNumerated([&](double) { ++otherItems; }, 1, 40, 1, 4, 30,
                                              [&] { ++otherEnds; });
    auto store = openStore();
    ASSERT_TRUE(store && store->loading);
    // The weak pointer watches the store without keeping it alive. The local shared pointer lets
    // the checks after the close read its members; once that is reset, expiry proves that nothing
    // else still holds the store.
    std::weak_ptr<StoreView> gone = store;
    WindowsCache::closeCurWindow();
    EXPECT_FALSE(store->loading);
    EXPECT_FALSE(CloseableWindow::spinner());
    game.advance(1000);
    EXPECT_TRUE(store->items.empty()) << "no tile is built after the close";
    EXPECT_TRUE(store->itemsView->contents.empty());
    EXPECT_EQ(otherItems, 40);
    EXPECT_EQ(otherEnds, 1);
    // Its strip stopped following the player with the close.
    const auto shownCaps = store->resourceView->money->getValue();
    EventBus::fireEvent(Event(events::moneyUpdate).set("amount", 100));
    // Gives a counter that was still listening time to take in the 100, so an unchanged value
    // means it no longer hears the event.
    game.advance(600);
    EXPECT_EQ(store->resourceView->money->getValue(), shownCaps);
    store.reset();
    EXPECT_TRUE(gone.expired()) << "destroyed on close";
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoreTest, LockedTilesShowTheirLevelInTheStore) {
    auto store = openStore();
    ASSERT_TRUE(store);
    // The opening load of trees has to end first, because a category tapped while loading is true
    // is ignored.
    game.advance(StoreView::kTickMs * 2);
    tapOn(*categoryButton(*store, "decor"));
    game.advance(StoreView::kTickMs * 3 + 600);
    EXPECT_THAT(missingPictures(*store->group()), testing::IsEmpty());
    int locked = 0;
    for (const auto& tile : store->items) locked += tile->locked();
    EXPECT_GT(locked, 0) << "a new player sees decorations of later levels locked";
    shoot("store-locked.png");
    // A locked tile takes no choice.
    for (const auto& tile : store->items) {
        if (!tile->locked()) continue;
        tapOn(*tile->background);
        game.advance(100);
        break;
    }
    // Choosing a tile closes the store, so finding the same one still current shows that the tap
    // chose nothing.
    EXPECT_EQ(current<StoreView>(), store);
}

TEST_F(StoreTest, ADecorationChosenIsPlacedPaidStoredAndThereAfterARestart) {
    User::addMoney(500);
    EventBus::fireEvent(Event(events::moneyUpdate).set("amount", 500));
    // Read after the 500 caps are added, so the later checks measure the purchase alone.
    const long long caps = User::getMoney(), experience = User::getExperience();
    const Json before = fileObjects();
    std::vector<Json> chosen;
    Subscription heard = EventBus::subscribe(events::storeItemSelected,
                                             [&](Event& e) { chosen.push_back(e.json("storeDescription")); });

    auto store = openStore();
    ASSERT_TRUE(store);
    game.advance(StoreView::kTickMs * 2);
    std::shared_ptr<StoreItem> palm;
    for (const auto& tile : store->items)
        if (tile->record.get()["id"] == kSmallPalm) palm = tile;
    ASSERT_TRUE(palm && !palm->locked());
    tapOn(*palm->background);
    game.advance(20);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]["id"], kSmallPalm);
    EXPECT_FALSE(WindowsCache::getCurMenu()) << "the store closed";
    EXPECT_EQ(ActionTouchHandler::instance().currentName(), InputMode::objectBuy);
    game.advance(600);
    // Lets go of the test's own reference; the next check then looks at whether the windows cache
    // dropped the screen too.
    store.reset();
    EXPECT_FALSE(WindowsCache::instance()->screens.count(ScreenClass::StoreView));
    EXPECT_EQ(User::getMoney(), caps) << "nothing is paid before the placing";

    // The next tap on the island stands the tree there; a tap on it buys it.
    lookAtThePlace();
    // Computed only now, because lookAtThePlace has just moved the scene.
    const auto place = pointOf(kPlaceX, kPlaceY);
    game.tap(place.x, place.y);
    game.advance(50);
    // The static_cast checks nothing at run time: it relies on the handler registered for
    // objectBuy being an ObjectBuyTouchHandler.
    auto* buyer =
        static_cast<ObjectBuyTouchHandler*>(ActionTouchHandler::instance().handler(InputMode::objectBuy));
    ASSERT_TRUE(buyer && buyer->preview());
    // The second tap aims at the middle of the preview's drawn box, measured afresh, and not at
    // the ground point tapped before.
    const auto box = buyer->preview()->group->contentBounds();
    game.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    game.advance(50);
    EXPECT_FALSE(buyer->preview());
    EXPECT_EQ(User::getMoney(), caps - 50);
    EXPECT_EQ(User::getExperience(), experience + 2);
    ASSERT_TRUE(objectAt(kSmallPalm, kPlaceX, kPlaceY));
    // Expected content is the old list with one record at its end, so the comparison also fails if
    // the purchase altered or reordered the objects already there.
    Json bought = before;
    bought.push_back(HomeIslandInfo::toObjectArray(kSmallPalm, kPlaceX, kPlaceY, false, level->w));
    EXPECT_EQ(fileObjects(), bought);
    game.advance(500);
    shoot("home-placed.png");

    // A new launch over the same documents.
    Modules::resetAll();
    platform::display::reset();
    enterHome();
    // Looked up anew in the level that enterHome set up, so the tree can only have come from the
    // stored file.
    EXPECT_TRUE(objectAt(kSmallPalm, kPlaceX, kPlaceY));
    EXPECT_EQ(User::getMoney(), caps - 50);
    EXPECT_TRUE(errors.empty());
}
