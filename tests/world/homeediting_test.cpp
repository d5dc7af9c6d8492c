// Editing the player's home island with the touches of the three editing modes:
// placing and buying a store item, dragging an object, selling one; what the
// player sees, what the island's maps say and what the home-island file keeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dhomeislandinfo.h"
#include "data/dobjectinfo.h"
#include "data/dstoreinfo.h"
#include "data/duser.h"
#include "foundation/ufiles.h"
#include "platform/files.h"
#include "world/events.h"
#include "world/iactiontouchhandler.h"
#include "world/iobjectbuytouchhandler.h"
#include "world/iobjectmovetouchhandler.h"
#include "world/iobjectselltouchhandler.h"
#include "world/iscenemovehandler.h"
#include "world/islandfixture.h"
#include "world/isometry.h"
#include "world/oobjectmanipulationutils.h"

using namespace tindora;

using platform::TouchPhase;
using tindora::ActionTouchHandler;
using tindora::IsometricLevel;
namespace input = platform::input;
namespace events = tindora::events;

namespace {
constexpr int kSmallPalm = 300;   // a tree of the store: 2 x 2 subcells, 50 caps, 2 experience
constexpr int kFlowerBed = 310;   // a one-subcell plant standing at (10, 13)
constexpr int kSunflowers = 311;  // another one at (15, 16)
constexpr int kMerchant = 174;
// Stands at (11, 21); the move test drags it and the sell test taps it, and in both it has to stay
// where it is.
constexpr int kBoat = 52;

// Free land of the shipped home island: a row of places for a 2 x 2 object from
// x = 13 to x = 21 at y = 11, with the sea beyond x = 22.
constexpr int kPlaceX = 13, kPlaceY = 11;
}  // namespace

// The tests act through injected touches and input events, then compare several separate records
// of one change: the scene's object list, the object and walking maps, the player's balances, the
// recorded events and the home-island file. Touch points are worked out from the scene's current
// position, so the island has to be entered and placed before the first tap.
class HomeEditingTest : public IslandTest {
  protected:
    // The start of the world is kept apart from the set-up because restartWorld runs the same
    // steps a second time.
    void SetUp() override {
        IslandTest::SetUp();
        startWorld();
    }

    // What the game has running on the home island: the player, the camera and the
    // touch dispatcher with its strategies, the island built and in view.
    void startWorld() {
        loadPlayer();
        StoreInfo::load();
        tindora::SceneMoveHandler::init();
        // The result is dropped: the call is made so that the dispatcher is in place before the
        // island is entered.
        ActionTouchHandler::instance();
        // Each event name whose count a test checks is in this list; a test that counts a new one
        // has to add it here.
        events.listen({events::objectBuy, events::objectMove, events::objectSell, events::experienceUpdate,
                       "error", "openRoulette"});
        home = enter("homeIsland");
        // An ASSERT leaves this function alone, not its caller. During SetUp a fatal failure also
        // keeps the test body from running, so no test then works with a null home.
        ASSERT_TRUE(home);
        // The place of the tree a little below the middle of the screen.
        const auto p = Isometry::getIsometricPointFromObjectPoint(kPlaceX + 1, kPlaceY + 1);
        // (14, 12) is the far subcell of a 2 x 2 object standing at (13, 11). The shift is the
        // wanted position minus the point: with p.x at 100 the scene goes to x = 140, which brings
        // that point to 240.
        scene->x = 240 - p.x;
        scene->y = 200 - p.y;
        const auto b = tindora::SceneMoveHandler::bounds();
        // A change of kPlaceX, kPlaceY or of the 240 and 200 above has to keep the scene within
        // these bounds.
        ASSERT_TRUE(scene->x >= b.xMin && scene->x <= b.xMax && scene->y >= b.yMin && scene->y <= b.yMax)
            << "a tap's release would glide the scene away";
    }

    // A new process over the same documents.
    void restartWorld() {
        // The old island is cleaned up while it still exists, then both handles let go of it
        // before the display is reset. SceneObject pointers taken before a restart must not be
        // used after it; look the object up again.
        if (level) level->cleanup();
        level.reset();
        home.reset();
        platform::display::reset();
        restartPlayer();
        Global::load();
        ChangeTracker::load();
        IslandsInfo::load();
        // Counts start from zero again after a restart. Clearing comes before startWorld, so
        // events fired while the island is entered are kept.
        events.clear();
        startWorld();
    }

    // Goes from a subcell to a point inside the scene and from there to the content coordinates
    // that injected touches use. The result holds for the scene's present position, so take it
    // anew after the scene has moved.
    static platform::Point pointOf(int x, int y) {
        const auto p = Isometry::getIsometricPointFromObjectPoint(x, y);
        return scene->localToContent(p.x, p.y);
    }
    // Press and release fall on the same point with no move between them, which is what sets a tap
    // apart from a drag.
    static void tapAt(platform::Point p) {
        input::injectTouch(TouchPhase::Began, input::kMouse, p.x, p.y);
        input::injectTouch(TouchPhase::Ended, input::kMouse, p.x, p.y);
    }
    static void tapSubcell(int x, int y) { tapAt(pointOf(x, y)); }
    // A press on a subcell, moves over the subcells given, and a release (or a loss)
    // on the last one.
    static void drag(std::vector<Isometry::Cell> path, TouchPhase end = TouchPhase::Ended) {
        // The path needs at least one cell. With exactly one the loop is skipped and p is still
        // the press point, so the touch ends where it began.
        auto p = pointOf(path.front().x, path.front().y);
        input::injectTouch(TouchPhase::Began, input::kMouse, p.x, p.y);
        for (std::size_t i = 1; i < path.size(); ++i) {
            p = pointOf(path[i].x, path[i].y);
            input::injectTouch(TouchPhase::Moved, input::kMouse, p.x, p.y);
        }
        input::injectTouch(end, input::kMouse, p.x, p.y);
    }
    // The mode is switched through the event bus, not by a call to the dispatcher, so the tests
    // cover that route as well.
    static void mode(const char* name) { EventBus::fireEvent(Event(events::input).set("actionType", name)); }

    // Chooses an item as the decoration store does.
    static void choose(int id) {
        // The return leaves both loops at the first item with this id, so the failure below is
        // reached when no category holds it.
        for (const auto& [category, items] : StoreInfo::getObjectsByCategory().items())
            for (const auto& item : items)
                if (item["id"] == id) return StoreInfo::orderItem(item);
        FAIL() << "no store item " << id;
    }
    // Gives a copy of the store's entry, or JSON null when no category has the id.
    static Json storeItem(int id) {
        for (const auto& [category, items] : StoreInfo::getObjectsByCategory().items())
            for (const auto& item : items)
                if (item["id"] == id) return item;
        return nullptr;
    }

    // The cast is not checked at run time: it relies on the handler registered under objectBuy
    // being of this type. The handler is asked for at each call, so nothing is kept across a
    // restart.
    tindora::ObjectBuyTouchHandler& buyer() {
        return *static_cast<tindora::ObjectBuyTouchHandler*>(
            ActionTouchHandler::instance().handler(tindora::InputMode::objectBuy));
    }
    tindora::ObjectSellTouchHandler& seller() {
        return *static_cast<tindora::ObjectSellTouchHandler*>(
            ActionTouchHandler::instance().handler(tindora::InputMode::objectSell));
    }

    // The stored objects of the home-island file as it is on disk.
    Json fileObjects() {
        // Read from disk at each call, so a comparison shows what was really saved, not what the
        // game holds in memory. Without a file the result is JSON null, which is why the first
        // test asserts an array.
        auto text = platform::readFile(platform::documentsPath("homeIsland.pms"));
        if (!text) return nullptr;
        return Json::parse(*text)["objects"];
    }
    // The expected record is built by the game's own conversion, so the tests compare whole
    // records without spelling out their layout.
    Json storedAt(int id, int x, int y) { return HomeIslandInfo::toObjectArray(id, x, y, false, home->w); }

    // The object of an id standing with its first subcell at (x, y), if any.
    SceneObject* objectAt(int id, int x, int y) {
        // Searches the scene's list and not the object map, so it can disagree with the maps if an
        // edit updates just one of them. The match is on the first subcell: a tree at (13, 11) is
        // not found by asking for (14, 11).
        for (const auto& m : home->objects.objects())
            if (auto* o = dynamic_cast<SceneObject*>(m.get()); o && o->id == id && o->x == x && o->y == y)
                return o;
        return nullptr;
    }
    bool blocked(int x, int y) { return !Islands::isLandWalkable(home->pathfindingMap, x, y); }

    // Set by startWorld and replaced at a restart; the helpers above that read it need an entered
    // island.
    std::shared_ptr<IsometricLevel> home;
};

// The whole road: a tree chosen, placed, bought, dragged, still there after a
// restart, then sold.
TEST_F(HomeEditingTest, TreeBoughtDraggedKeptAndSold) {
    // The base for all expected files below: one record is added for the tree, and after the sale
    // the file has to equal this again.
    const Json original = fileObjects();
    ASSERT_TRUE(original.is_array());
    User::addMoney(500);
    // Taken after the 500 caps are added, so the later checks compare against the balance just
    // before the purchase.
    const long long money = User::getMoney(), experience = User::getExperience();
    const Json price = storeItem(kSmallPalm);
    ASSERT_EQ(price["cost"], 50);
    ASSERT_EQ(price["exp"], 2);

    choose(kSmallPalm);
    EXPECT_EQ(ActionTouchHandler::instance().currentName(), tindora::InputMode::objectBuy);
    EXPECT_TRUE(IsometricLevel::gridVisible());
    tapSubcell(kPlaceX, kPlaceY);
    SceneObject* tree = buyer().preview();
    ASSERT_NE(tree, nullptr);
    // The preview is already in the island's object list, although it is neither paid for nor
    // stored.
    EXPECT_EQ(tree, objectAt(kSmallPalm, kPlaceX, kPlaceY));
    EXPECT_DOUBLE_EQ(tree->group->alpha, 0.4);
    EXPECT_EQ(fileObjects(), original) << "a preview is not stored";
    EXPECT_TRUE(platform::display::saveScreenshot((screenshotDir() / "home-edit.png").string()));

    // The see-through tree tapped: paid for and part of the island.
    const auto box = tree->group->contentBounds();
    // The bounds are in the same coordinates as the touches, so the middle of the picture can be
    // tapped without conversion.
    tapAt({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
    EXPECT_EQ(buyer().preview(), nullptr);
    EXPECT_EQ(User::getMoney(), money - 50);
    EXPECT_EQ(User::getExperience(), experience + 2);
    ASSERT_EQ(events.count(events::experienceUpdate), 1);
    EXPECT_EQ(events.all(events::experienceUpdate)[0]->num("amount"), 2);
    EXPECT_DOUBLE_EQ(tree->group->alpha, 1);
    // The 2 x 2 tree has to block (13, 11), (14, 11), (13, 12) and (14, 12).
    for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_TRUE(blocked(kPlaceX + dx, kPlaceY + dy));
    Json bought = original;
    // The order of a JSON array counts in a comparison, so this also checks that a new object is
    // stored last.
    bought.push_back(storedAt(kSmallPalm, kPlaceX, kPlaceY));
    EXPECT_EQ(fileObjects(), bought);
    ASSERT_EQ(events.count(events::objectBuy), 1);
    // The event carries a shared_ptr and the accessor returns a pointer to it, hence the
    // dereference. Equality means that the preview itself became the bought object, not a copy of
    // it.
    EXPECT_EQ(*events.all(events::objectBuy)[0]->object<std::shared_ptr<SceneObject>>("object"),
              tree->shared_from_this());

    // Dragged three cells along its row.
    mode(tindora::InputMode::objectMove);
    // The first subcell goes 13, 15, 17, 19. However many steps the finger makes, one event is
    // expected, and its old position is the 13 where the drag began.
    drag({{kPlaceX, kPlaceY}, {kPlaceX + 2, kPlaceY}, {kPlaceX + 4, kPlaceY}, {kPlaceX + 6, kPlaceY}});
    ASSERT_EQ(events.count(events::objectMove), 1);
    const Event& move = *events.all(events::objectMove)[0];
    EXPECT_EQ(move.num("oldX"), kPlaceX);
    EXPECT_EQ(move.num("oldY"), kPlaceY);
    EXPECT_EQ(tree->x, kPlaceX + 6);
    EXPECT_FALSE(blocked(kPlaceX, kPlaceY));
    // The far corner of the tree at its new place, (20, 12).
    EXPECT_TRUE(blocked(kPlaceX + 7, kPlaceY + 1));
    EXPECT_TRUE(tindora::SceneMoveHandler::enabled());
    // Built from the original list, not from the one with the purchase: a move has to replace the
    // tree's record, not add a second one.
    Json moved = original;
    moved.push_back(storedAt(kSmallPalm, kPlaceX + 6, kPlaceY));
    EXPECT_EQ(fileObjects(), moved);

    restartWorld();
    tree = objectAt(kSmallPalm, kPlaceX + 6, kPlaceY);
    ASSERT_NE(tree, nullptr) << "the tree stands where it was put down";
    EXPECT_TRUE(blocked(kPlaceX + 6, kPlaceY));

    // Sold with two taps.
    mode(tindora::InputMode::objectSell);
    tapSubcell(kPlaceX + 6, kPlaceY);
    EXPECT_EQ(seller().marked(), tree);
    EXPECT_DOUBLE_EQ(tree->group->alpha, 0.7);
    EXPECT_EQ(fileObjects(), moved);
    // Another subcell of the same tree, (20, 12), so the second tap has to be matched by object
    // and not by cell. The tree pointer is not read after this tap.
    tapSubcell(kPlaceX + 7, kPlaceY + 1);
    EXPECT_EQ(objectAt(kSmallPalm, kPlaceX + 6, kPlaceY), nullptr);
    EXPECT_EQ(seller().marked(), nullptr);
    EXPECT_FALSE(blocked(kPlaceX + 6, kPlaceY));
    EXPECT_EQ(events.count(events::objectSell), 1);
    EXPECT_EQ(fileObjects(), original);
}

TEST_F(HomeEditingTest, PreviewsComeAndGoWithoutTouchingTheFile) {
    const Json original = fileObjects();
    User::addMoney(500);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool previewAfter, gridAfter;
    };
    // The steps build on each other and their order matters: each starts from the state the one
    // before left. The lambdas capture nothing because the helpers they call are static.
    const Step steps[] = {
        {"a tap on water places nothing", [] { tapSubcell(1, 1); }, false, true},
        {"a tap on another object places nothing", [] { tapSubcell(10, 13); }, false, true},
        {"a free place", [] { tapSubcell(kPlaceX, kPlaceY); }, true, true},
        {"leaving buy mode", [] { mode(tindora::InputMode::walk); }, false, false},
        {"the item again, a place",
         [] {
             choose(kSmallPalm);
             tapSubcell(kPlaceX, kPlaceY);
         },
         true, true},
        {"a second store item", [] { choose(kSunflowers); }, false, true},
    };
    choose(kSmallPalm);
    // Counted with an item chosen but nothing placed yet, so a preview shows up as exactly one
    // more object.
    const std::size_t count = home->objects.count();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(buyer().preview() != nullptr, s.previewAfter);
        EXPECT_EQ(home->objects.count(), count + (s.previewAfter ? 1 : 0));
        EXPECT_EQ(objectAt(kSmallPalm, kPlaceX, kPlaceY) != nullptr, s.previewAfter);
        EXPECT_EQ(blocked(kPlaceX, kPlaceY), s.previewAfter);
        EXPECT_EQ(IsometricLevel::gridVisible(), s.gridAfter);
    }
    // Choosing the second item took the palm's preview away and left the new item waiting for a
    // place.
    EXPECT_EQ(buyer().item()["id"], kSunflowers);
    EXPECT_EQ(events.count(events::objectBuy), 0);
    EXPECT_EQ(fileObjects(), original);
}

// Too few caps: the tap on the preview is not the preview's, it goes on to the
// island as a tap of buy mode, which places the preview where the finger is.
TEST_F(HomeEditingTest, CannotPayLeavesTheTapToTheIsland) {
    const Json original = fileObjects();
    // Leaves exactly 49 caps, one short of the palm's 50: from a balance of 200 this would spend
    // 151.
    User::spendMoney(User::getMoney() - 49);
    choose(kSmallPalm);
    tapSubcell(kPlaceX, kPlaceY);
    SceneObject* first = buyer().preview();
    ASSERT_NE(first, nullptr);
    // A point of the palm's picture above its own subcells, over free land.
    const auto box = first->group->contentBounds();
    const platform::Point top{(box.xMin + box.xMax) / 2, box.yMin + 10};
    const auto under = Isometry::getObjectCoordinatesFromScreenCoordinates(top.x, top.y, cellHalfWidth);
    // The palm's own first subcell has the sum 13 + 11 = 24. A smaller sum means another cell lies
    // under the finger, so a preview that moved can be told from one that stayed.
    ASSERT_LT(under.x + under.y, kPlaceX + kPlaceY) << "the picture's top stands over other subcells";
    // Without free land for a 2 x 2 object there, the preview could not follow the tap and the
    // checks below would fail for another reason.
    ASSERT_TRUE(tindora::ObjectManipulationUtils::canPlaceObject(*home, nullptr, 2, under.x, under.y));

    tapAt(top);
    EXPECT_EQ(User::getMoney(), 49);
    ASSERT_EQ(events.count("error"), 1);
    EXPECT_EQ(events.all("error")[0]->str("errorType"), "notEnoughMoney");
    EXPECT_EQ(events.count(events::objectBuy), 0);
    // Asked for again instead of using the first pointer, since placing may have made a new
    // object.
    SceneObject* now = buyer().preview();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->x, under.x);
    EXPECT_EQ(now->y, under.y);
    EXPECT_DOUBLE_EQ(now->group->alpha, 0.4);
    EXPECT_EQ(fileObjects(), original);
}

TEST_F(HomeEditingTest, ItemsPricedInStarmoneyArePaidInStarmoney) {
    Json hedge;
    // The last plant with a starmoney price is taken; if there is none, hedge stays null and the
    // assertion below stops the test.
    for (const auto& item : StoreInfo::getObjectsInCategory("plant"))
        if (item["starmoney_cost"].get<double>() > 0) hedge = item;
    ASSERT_TRUE(hedge.is_object());
    User::addStarmoney(100);
    const long long money = User::getMoney(), starmoney = User::getStarmoney();
    StoreInfo::orderItem(hedge);
    tapSubcell(kPlaceX, kPlaceY);
    ASSERT_NE(buyer().preview(), nullptr);
    const auto box = buyer().preview()->group->contentBounds();
    tapAt({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2});
    EXPECT_EQ(events.count(events::objectBuy), 1);
    EXPECT_EQ(User::getMoney(), money);
    EXPECT_EQ(User::getStarmoney(), starmoney - hedge["starmoney_cost"].get<long long>());
}

TEST_F(HomeEditingTest, DraggingFollowsTheFingerWhereTheObjectCanStand) {
    SceneObject* flowers = objectAt(kFlowerBed, 10, 13);
    ASSERT_NE(flowers, nullptr);
    mode(tindora::InputMode::objectMove);
    EXPECT_TRUE(IsometricLevel::gridVisible());
    struct Case {
        const char* what;
        std::vector<Isometry::Cell> path;
        TouchPhase end;
        Isometry::Cell want;
        int moves;  // "objectMove" events
    };
    // Each path starts where the case before left the flowers: (10, 13) twice, then (7, 19), (8,
    // 19) and (9, 19). Going away and back still counts as one move, while a press that never
    // leaves its cell counts as none.
    const Case cases[] = {
        {"a press without movement", {{10, 13}}, TouchPhase::Ended, {10, 13}, 0},
        {"away and back again", {{10, 13}, {11, 13}, {10, 13}}, TouchPhase::Ended, {10, 13}, 1},
        {"over water it stops at the last place it can stand",
         {{10, 13}, {10, 16}, {7, 19}, {5, 20}, {3, 21}},
         TouchPhase::Ended,
         {7, 19},
         1},
        {"a lost touch puts it down as a release", {{7, 19}, {8, 19}}, TouchPhase::Cancelled, {8, 19}, 1},
        {"onto another object it stays", {{8, 19}, {9, 19}, {11, 21}}, TouchPhase::Ended, {9, 19}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the number of moves expected is that of a single drag.
        events.clear();
        drag(c.path, c.end);
        EXPECT_EQ(flowers->x, c.want.x);
        EXPECT_EQ(flowers->y, c.want.y);
        EXPECT_EQ(home->objectMap.get(c.want.x, c.want.y), flowers);
        EXPECT_TRUE(blocked(c.want.x, c.want.y));
        EXPECT_FALSE(flowers->selected);
        EXPECT_TRUE(tindora::SceneMoveHandler::enabled());
        ASSERT_EQ(events.count(events::objectMove), c.moves);
        if (c.moves) {
            EXPECT_EQ(events.all(events::objectMove)[0]->num("oldX"), c.path.front().x);
        }
    }
    // This reads the state in memory, not the file, and expects the record of the object moved
    // last at the end of the array.
    EXPECT_EQ(HomeIslandInfo::getHomeIslandState()["objects"].back(), storedAt(kFlowerBed, 9, 19));
}

TEST_F(HomeEditingTest, UnmovableThingsAndDigTilesAreNotPickedUp) {
    mode(tindora::InputMode::objectMove);
    SceneObject* boat = objectAt(kBoat, 11, 21);
    ASSERT_NE(boat, nullptr);
    // Makes sure that the second drag below really starts on something and not on bare ground.
    ASSERT_NE(home->objectMap.get(3, 11), nullptr) << "a dig tile";
    for (auto [from, to] : {std::pair{Isometry::Cell{11, 21}, Isometry::Cell{13, 20}}, {{3, 11}, {5, 11}}}) {
        drag({from, to});
        EXPECT_EQ(events.count(events::objectMove), 0);
    }
    EXPECT_EQ(boat->x, 11);
    EXPECT_TRUE(tindora::SceneMoveHandler::enabled());
}

TEST_F(HomeEditingTest, SellingMarksThenRemoves) {
    const Json original = fileObjects();
    const long long money = User::getMoney();
    SceneObject* flowers = objectAt(kFlowerBed, 10, 13);
    SceneObject* sunflowers = objectAt(kSunflowers, 15, 16);
    ASSERT_TRUE(flowers && sunflowers);
    mode(tindora::InputMode::objectSell);

    tapSubcell(10, 13);
    EXPECT_EQ(seller().marked(), flowers);
    tapSubcell(15, 16);  // another object takes the mark
    EXPECT_EQ(seller().marked(), sunflowers);
    // There is one mark at a time: passing it on gives the first object its full opacity back.
    EXPECT_DOUBLE_EQ(flowers->group->alpha, 1);
    EXPECT_DOUBLE_EQ(sunflowers->group->alpha, 0.7);
    // A dig tile, the boat and the merchant mark nothing and take the mark away;
    // the merchant still opens the roulette at its release.
    for (auto [x, y] : {std::pair{3, 11}, {11, 21}, {9, 7}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        tapSubcell(x, y);
        EXPECT_EQ(seller().marked(), nullptr);
        EXPECT_DOUBLE_EQ(sunflowers->group->alpha, 1);
        // Puts the mark back for the next round. It also proves that the mark was really gone,
        // because a tap on an object still marked would sell it.
        tapSubcell(15, 16);
        EXPECT_EQ(seller().marked(), sunflowers);
    }
    // Of the three places tapped, the merchant's at (9, 7) accounts for this single event.
    EXPECT_EQ(events.count("openRoulette"), 1);
    EXPECT_EQ(events.count(events::objectSell), 0);
    EXPECT_EQ(fileObjects(), original);

    // The last round left the sunflowers marked, so one tap is enough to sell them.
    tapSubcell(15, 16);
    EXPECT_EQ(objectAt(kSunflowers, 15, 16), nullptr);
    EXPECT_EQ(home->objectMap.get(15, 16), nullptr);
    EXPECT_EQ(events.count(events::objectSell), 1);
    Json left = original;
    // The difference of iterators gives the index to erase. If the record were not in the list,
    // the index would equal the size and erase would throw.
    left.erase(std::find(left.begin(), left.end(), storedAt(kSunflowers, 15, 16)) - left.begin());
    EXPECT_EQ(fileObjects(), left);
    EXPECT_EQ(User::getMoney(), money) << "selling gives nothing back";
}
