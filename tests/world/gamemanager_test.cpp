// Switching islands: the order of the announcements, where the character lands,
// the last visited island, the friend's visit (its avatar, its cloud, no merchant),
// a friend's island that is on its way or is refused, the search spots of complete
// islands, and the presses on a home island's objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/dconfig.h"
#include "data/dequipmentinfo.h"
#include "data/dfriends.h"
#include "data/dhomeislandinfo.h"
#include "data/dobjectinfo.h"
#include "foundation/deventbus.h"
#include "foundation/ufiles.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "support/capture.h"
#include "support/islandbuild.h"
#include "toolkit/events.h"
#include "world/aactor.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/avatar/awearablesstate.h"
#include "world/events.h"
#include "world/iactiontouchhandler.h"
#include "world/iscenemovehandler.h"
#include "world/islandfixture.h"
#include "world/lgamemanager.h"
#include "world/ofriendhomeisland.h"
#include "world/oitemproductioninfo.h"
#include "world/olevelutils.h"

using namespace tindora;
using testing::ElementsAre;

namespace {

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A friend as the game server lists one.
Json friendRecord(const Json& id, const std::string& gender = "female", bool hasCho = true) {
    return {{"facebookId", id},
            {"id", id},
            {"name", "Jones"},
            {"gender", gender},
            {"hasCho", hasCho ? 1 : 0},
            {"clothes",
             {{"male", WearablesState::create("male").serialize()["male"]},
              {"female", WearablesState::create("female").serialize()["female"]}}}};
}

// A strategy that notes the touches it is handed.
class NotingStrategy : public InputModeHandler {
  public:
    void handleTouch(IsometricLevel&, const SubcellTouch& touch) override { touches.push_back(touch); }
    std::vector<SubcellTouch> touches;
};

class GameManagerTest : public IslandTest {
  protected:
    void SetUp() override {
        IslandTest::SetUp();
        platform::input::reset();
        EquipmentInfo::load();
        Friends::load();
        GameManager::load();
        // The demonstration friend, whose record the home-island tutorial supplies.
        friendData = Friends::getFriendData.override([](const Json& id) {
            return idText(id) == "0" ? friendRecord(0) : Friends::defaultGetFriendData(id);
        });
        recorder.listen({events::levelAboutToChange, events::levelChanged, events::homeIslandEntered,
                         events::mapChange, events::input, events::sound, "friendHomeIslandRequest"});
    }

    // The recorder's log with each "input" and "sound" followed by its field.
    std::vector<std::string> announced() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < recorder.log.size(); ++i) {
            const Event& e = recorder.events[i];
            std::string line = recorder.log[i];
            if (line == events::input) line += " " + e.str("actionType");
            if (line == events::sound) line += " " + e.str("id");
            if (line == events::levelChanged) line += " " + std::to_string(static_cast<int>(e.num("mapId")));
            out.push_back(line);
        }
        return out;
    }

    // The character stands next to the boat on the nearest walkable subcell, shown,
    // not busy, in the middle of the screen.
    static void expectLandedAtTheBoat() {
        ASSERT_TRUE(level && level->start);
        ASSERT_EQ(level->controlledCharacter, controlledCharacter);
        const auto spot = ActorPaths::closestSpotTo(level->pathfindingMap, static_cast<int>(level->start->x),
                                                    static_cast<int>(level->start->y));
        ASSERT_TRUE(spot);
        EXPECT_EQ(controlledCharacter->objectX, spot->x);
        EXPECT_EQ(controlledCharacter->objectY, spot->y);
        EXPECT_TRUE(Islands::isLandWalkable(level->pathfindingMap, spot->x, spot->y));
        EXPECT_TRUE(controlledCharacter->group->isVisible);
        EXPECT_FALSE(controlledCharacter->busy);
        const auto at = controlledCharacter->group->localToContent(0, 0);
        EXPECT_NEAR(at.x, platform::display::contentWidth / 2, 1e-6);
        EXPECT_NEAR(at.y, platform::display::contentHeight / 2, 1e-6);
    }

    static std::vector<const SceneObject*> searchSpots() {
        std::vector<const SceneObject*> spots;
        for (const auto& m : level->objects.objects())
            if (auto* o = dynamic_cast<const SceneObject*>(m.get()); o && ObjectInfo::isReusable(*o))
                spots.push_back(o);
        return spots;
    }

    // Uses every usable cell of the island, as a player completing it would.
    static void complete(int mapId) {
        auto island = buildIsland(std::to_string(mapId));
        ASSERT_TRUE(island);
        struct {
            std::string mapId;
            std::vector<int> mapStatus;
        } played{std::to_string(mapId), IslandsInfo::getMapStatus(mapId)};
        for (auto cell : island->digTiles) IslandsInfo::registerTileUse(played, cell.x, cell.y);
        for (const auto* o : island->obstacles) IslandsInfo::registerTileUse(played, o->cellX, o->cellY);
        ASSERT_TRUE(IslandsInfo::isComplete(mapId));
    }

    EventRecorder recorder;
    Override friendData;  // the demonstration friend's record
};

}  // namespace

// Island 24, the home island, the demonstration friend and back: each switch
// announces itself in order, destroys the island left behind and lands the
// character at the boat in the middle of the screen, at the scene's zoom.
TEST_F(GameManagerTest, SwitchesAnnounceInOrderAndLandAtTheBoat) {
    scene->xScale = scene->yScale = 0.8;
    setLevel(24);
    EXPECT_THAT(announced(), ElementsAre("levelAboutToChange", "levelChanged 24", "mapChange", "input use",
                                         "sound S_ISLAND_ENTER"));
    EXPECT_EQ(curGameState, GameState::IslandExplore);
    EXPECT_EQ(level->mapId, "24");
    EXPECT_DOUBLE_EQ(sceneWidth, 2 * level->w * cellHalfWidth);
    EXPECT_DOUBLE_EQ(sceneHeight, level->h * cellHalfWidth);
    EXPECT_DOUBLE_EQ(scene->xScale, 0.8);
    expectLandedAtTheBoat();
    const auto island24 = level;

    recorder.clear();
    setHomeIsland();
    EXPECT_THAT(announced(),
                ElementsAre("levelAboutToChange", "homeIslandEntered", "mapChange", "input walk"));
    const Event& entered = recorder.events[1];
    EXPECT_FALSE(entered.has("userId"));
    EXPECT_FALSE(entered.has("friendHomeIsland"));
    EXPECT_EQ(curGameState, GameState::HomeIsland);
    EXPECT_TRUE(island24->hasBeenLeft());
    EXPECT_EQ(island24->rootGroup->parent(), nullptr);
    EXPECT_FALSE(curHomeIslandInfo);
    expectLandedAtTheBoat();

    recorder.clear();
    setHomeIsland(0);
    EXPECT_THAT(announced(),
                ElementsAre("levelAboutToChange", "homeIslandEntered", "mapChange", "input walk"));
    EXPECT_EQ(recorder.events[1].json("userId"), 0);
    auto* carried = recorder.events[1].object<std::shared_ptr<FriendHomeIsland>>("friendHomeIsland");
    ASSERT_TRUE(carried && *carried);
    const auto visit = *carried;
    EXPECT_EQ(visit, curHomeIslandInfo);
    EXPECT_EQ(visit->level, level);
    EXPECT_EQ(level->ownerId, 0);
    expectLandedAtTheBoat();

    recorder.clear();
    setLastVisitedLevel();
    EXPECT_THAT(announced(), ElementsAre("levelAboutToChange", "levelChanged 24", "mapChange", "input use",
                                         "sound S_ISLAND_ENTER"));
    EXPECT_EQ(curHomeIslandInfo, visit) << "kept until the next visit";
    EXPECT_TRUE(visit->level->hasBeenLeft());
    expectLandedAtTheBoat();
    EXPECT_EQ(scene->numChildren(), 2) << "the current island's two layers, no other";
}

// A flick's glide, or the spring-back of a drag beyond the island's edge, still under
// way when the player switches islands would carry the new island off the centre.
TEST_F(GameManagerTest, ASwitchEndsTheCamerasGlideAndSpringBack) {
    namespace input = platform::input;
    SceneMoveHandler::init();
    for (bool beyondTheEdge : {false, true}) {
        SCOPED_TRACE(beyondTheEdge ? "spring-back" : "glide");
        setLevel(24);
        if (beyondTheEdge) scene->x = SceneMoveHandler::bounds().xMax + 60;
        input::injectTouch(platform::TouchPhase::Began, input::kMouse, 200, 150);
        for (int x = 201; x <= 261; x += 20) {
            input::injectTouch(platform::TouchPhase::Moved, input::kMouse, x, 150);
            platform::clock::advance(10);
        }
        input::injectTouch(platform::TouchPhase::Ended, input::kMouse, 261, 150);
        platform::clock::advance(40);
        setHomeIsland();
        expectLandedAtTheBoat();
        platform::clock::advance(2000);
        expectLandedAtTheBoat();
    }
}

// "lastVisitedMap": stored by an ordinary switch only; nothing to go back to at first.
TEST_F(GameManagerTest, LastVisitedMapRules) {
    EXPECT_TRUE(getLastVisitedLevel().is_null());
    setLastVisitedLevel();
    EXPECT_TRUE(recorder.log.empty()) << "no island to go back to";
    EXPECT_FALSE(level);

    setLevel(12);
    EXPECT_EQ(getLastVisitedLevel(), 12);
    setLevel(1, true);
    EXPECT_EQ(level->mapId, "1");
    EXPECT_EQ(getLastVisitedLevel(), 12);
    setHomeIsland();
    EXPECT_EQ(getLastVisitedLevel(), 12);
    setLastVisitedLevel();
    EXPECT_EQ(level->mapId, "12");

    // An island without a map file: one line, nothing announced, nothing stored.
    recorder.clear();
    const auto before = level;
    CaptureErr err;
    setLevel(45);
    EXPECT_THAT(err.text(), testing::HasSubstr("Island 45: no map file"));
    EXPECT_EQ(lines(err.text()), 1);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(level, before);
    EXPECT_FALSE(before->hasBeenLeft());
    EXPECT_EQ(getLastVisitedLevel(), 12);
}

// The demonstration friend's island: the friend's avatar stands on (11, 16), which
// is blocked, facing the screen with the cloud over its head; no merchant; the ready
// bonus is collected once.
TEST_F(GameManagerTest, FriendsVisitShowsTheFriendAndItsCloud) {
    setLevel(24);
    int collected = 0;
    Override collect = Friends::collectCho.override([&](const Json& id) {
        EXPECT_EQ(id, 0);
        ++collected;
    });
    Override status = Friends::getBonusItemStatus.override([](const Json&) {
        return Friends::BonusItemStatus{"dynamite", 1, true};
    });
    const int dynamite = EquipmentInfo::getEquipmentCount("dynamite");
    setHomeIsland(0);
    ASSERT_TRUE(curHomeIslandInfo);
    const auto& avatar = curHomeIslandInfo->friendAvatar;
    ASSERT_TRUE(avatar && avatar->actor && avatar->bonusInfo);
    EXPECT_EQ(avatar->actor->objectX, 11);
    EXPECT_EQ(avatar->actor->objectY, 16);
    EXPECT_EQ(avatar->actor->gender, "female");
    EXPECT_EQ(level->objectMap.get(11, 16), avatar.get());
    EXPECT_FALSE(Islands::isLandWalkable(level->pathfindingMap, 11, 16));
    EXPECT_EQ(avatar->group->parent(), level->objectGroup.get());
    EXPECT_EQ(level->objects.objects()[static_cast<size_t>(avatar->sortIndex - 1)], avatar);
    EXPECT_EQ(avatar->actor->avatarController->curGraphics,
              avatar->actor->avatarController->faceDownGraphics.get());
    EXPECT_NE(level->controlledCharacter, avatar->actor) << "the player's character is the level's";
    for (const auto& m : level->objects.objects())
        if (auto* o = dynamic_cast<SceneObject*>(m.get()); o && o->id == 174) {
            EXPECT_FALSE(o->group->isVisible);
        }

    // One release on the cloud collects the bonus.
    const auto b = avatar->bonusInfo->group->contentBounds();
    for (int i = 0; i < 2; ++i) {
        platform::input::injectMouseDown((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        platform::input::injectMouseUp((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        platform::clock::advance(ItemProductionInfo::kFlightMs + 100);
    }
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), dynamite + 1);
    EXPECT_TRUE(avatar->bonusInfo->zzz->isVisible);
}

// A friend's island not yet at hand: asked for, and the player stays where they
// are with nothing announced; it is visited when it arrives. A later switch cancels
// the visit, and one that never arrives leaves the player where they are.
TEST_F(GameManagerTest, PendingFriendVisit) {
    EventBus::fireEvent(Event("friendsRetrieved")
                            .set("friends", Json(Json::array({friendRecord(7, "male"), friendRecord(9)}))));
    const Json island = HomeIslandInfo::getDefaultHomeIsland();
    auto arrive = [&](int id) {
        EventBus::fireEvent(
            Event("friendHomeIslandRetrieved").set("friendId", id).set("islandState", Json(island)));
    };
    setLevel(24);
    const auto island24 = level;
    recorder.clear();

    setHomeIsland(7);
    EXPECT_THAT(announced(), ElementsAre("friendHomeIslandRequest"));
    EXPECT_EQ(level, island24);
    EXPECT_EQ(curGameState, GameState::IslandExplore);
    EXPECT_FALSE(island24->hasBeenLeft());

    recorder.clear();
    arrive(7);
    EXPECT_THAT(announced(),
                ElementsAre("levelAboutToChange", "homeIslandEntered", "mapChange", "input walk"));
    EXPECT_EQ(level->ownerId, 7);
    EXPECT_EQ(curGameState, GameState::HomeIsland);
    expectLandedAtTheBoat();

    // Asked for, then the player goes elsewhere: the late island changes nothing.
    setHomeIsland(9);
    setLevel(12);
    const auto island12 = level;
    recorder.clear();
    arrive(9);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ(level, island12);
    EXPECT_EQ(curGameState, GameState::IslandExplore);
    // Cached now, so a visit asked for again goes at once.
    setHomeIsland(9);
    EXPECT_EQ(level->ownerId, 9);

    // Never arrives: the player stays.
    setLevel(12);
    setHomeIsland(8);
    EXPECT_EQ(level->mapId, "12") << "not in the friends list";
    EventBus::fireEvent(Event("friendsRetrieved").set("friends", Json(Json::array({friendRecord(8)}))));
    setHomeIsland(8);
    platform::clock::advance(60000);
    EXPECT_EQ(level->mapId, "12");
    EXPECT_EQ(curGameState, GameState::IslandExplore);
}

// What the game server sends for a visit is checked before anything changes: a bad
// island or record is refused with one line and the player stays where they are.
TEST_F(GameManagerTest, BadIslandOrClothesFromTheServerAreRefused) {
    const Json good = HomeIslandInfo::getDefaultHomeIsland();
    auto with = [&](const char* key, const Json& value) {
        Json island = good;
        island[key] = value;
        return island;
    };
    Json threeValues = good;
    threeValues["terrain"].erase(threeValues["terrain"].begin());
    Json land3 = good, unknown = good, outside = good, noBoat = good, half = good;
    land3["terrain"][20] = 3;
    unknown["objects"].push_back({30, 99999, 0, 0});
    outside["objects"].push_back({144, 1, 0, 0});
    half["objects"].push_back({30.5, 1, 0, 0});
    noBoat["objects"] = Json::array();
    for (const auto& o : good["objects"])
        if (o[1] != 52) noBoat["objects"].push_back(o);
    Json shirt = friendRecord(0), zero = friendRecord(0), many = friendRecord(0), noGender = friendRecord(0),
         text = friendRecord(0);
    shirt["clothes"]["female"]["Shirts"] = 1.5;
    zero["clothes"]["female"]["Eyes"] = 0;
    many["clothes"]["male"]["Eyes"] = 10000;
    text["clothes"]["female"]["Pants"] = "two";
    noGender.erase("gender");

    struct Case {
        const char* what;
        Json island;
        Json record;
        const char* line;
    };
    const Case cases[] = {
        {"terrain not square", threeValues, friendRecord(5), "not side x side"},
        {"land type 3", land3, friendRecord(5), "is not 0, 1 or 2"},
        {"unknown object", unknown, friendRecord(5), "object id"},
        {"cell outside", outside, friendRecord(5), "outside the map"},
        {"cell not whole", half, friendRecord(5), "four numbers"},
        {"no boat", noBoat, friendRecord(5), "no boat"},
        {"no terrain", with("terrain", "sand"), friendRecord(5), "terrain"},
        {"shirt 1.5", good, shirt, "Shirts item 1.5"},
        {"eyes 0", good, zero, "Eyes item 0"},
        {"eyes past the count", good, many, "Eyes item 10000"},
        {"pants as text", good, text, "Pants item"},
        {"no gender", good, noGender, "gender"},
    };
    setLevel(24);
    const auto island24 = level;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json record = c.record;
        record["id"] = record["facebookId"] = 5;
        Override data = Friends::getFriendData.override([record](const Json&) { return record; });
        Friends::getFriendHomeIsland(5, {});  // asked for, as a first visit would
        EventBus::fireEvent(
            Event("friendHomeIslandRetrieved").set("friendId", 5).set("islandState", Json(c.island)));
        recorder.clear();
        CaptureErr err;
        setHomeIsland(5);
        EXPECT_THAT(err.text(), testing::HasSubstr(c.line));
        EXPECT_EQ(lines(err.text()), 1) << err.text();
        EXPECT_TRUE(recorder.log.empty());
        EXPECT_EQ(level, island24);
        EXPECT_EQ(curGameState, GameState::IslandExplore);
    }
}

// A complete island above 10 gets its search spots on used cells; none on islands
// up to 10, on the home island or on a friend's island.
TEST_F(GameManagerTest, SearchSpotsOnCompleteIslandsOnly) {
    complete(24);
    EXPECT_EQ(IslandsInfo::getReusableTileCount(24), 0);
    setLevel(24);
    EXPECT_TRUE(searchSpots().empty()) << "none regenerated yet";
    platform::clock::advance(2 * config().searchRegenTime * 1000 + 500);
    const int available = IslandsInfo::getReusableTileCount(24);
    ASSERT_EQ(available, 2);
    setLevel(24);
    const auto spots = searchSpots();
    ASSERT_EQ(static_cast<int>(spots.size()), available);
    for (const auto* spot : spots) {
        EXPECT_TRUE(level->isCellUsed(spot->cellX, spot->cellY));
        EXPECT_EQ(level->getObjectAt(spot->cellX, spot->cellY), spot);
        EXPECT_NE(spot->group->parent(), nullptr);
    }
    expectLandedAtTheBoat();

    complete(1);
    EXPECT_EQ(IslandsInfo::getReusableTileCount(1), 0);
    platform::clock::advance(2 * config().searchRegenTime * 1000 + 500);
    ASSERT_GE(IslandsInfo::getReusableTileCount(1), 1);
    setLevel(1);
    EXPECT_TRUE(searchSpots().empty());
    setHomeIsland();
    EXPECT_TRUE(searchSpots().empty());
    setHomeIsland(0);
    EXPECT_TRUE(searchSpots().empty());
    LevelUtils::addBonusDigSites(*level);
    EXPECT_TRUE(searchSpots().empty());
}

// On a home island a press on a movable object (and the friend's avatar) reaches the
// current strategy at the object's own first subcell; one on the boat or the
// merchant reaches it through the scene at the subcell under the finger.
TEST_F(GameManagerTest, PressesOnHomeIslandObjectsGoToTheStrategyAtTheirSubcell) {
    Override route = IsometricLevel::touchHandler().override(
        [](IsometricLevel& l, platform::TouchEvent& e) { ActionTouchHandler::instance().handleTouch(l, e); });
    auto noting = std::make_shared<NotingStrategy>();
    setHomeIsland(0);
    ActionTouchHandler::instance().setHandler(InputMode::walk, noting);
    std::vector<UsableObject*> objects;
    for (const auto& m : level->objects.objects())
        if (auto* o = dynamic_cast<UsableObject*>(m.get()); o && o->group && o->group->isVisible)
            objects.push_back(o);
    ASSERT_GT(objects.size(), 5u);
    for (auto* o : objects) {
        SCOPED_TRACE(o->id);
        // Alone on the island, so that nothing drawn in front takes the press.
        for (auto* other : objects) other->group->isVisible = other == o;
        noting->touches.clear();
        const auto b = o->group->contentBounds();
        // The avatar is pressed on its body, the other pictures near their foot.
        const auto body = o->group->localToContent(0, -20);
        const double x = o->id == 0 ? body.x : (b.xMin + b.xMax) / 2;
        const double y = o->id == 0 ? body.y : b.yMin + 0.8 * (b.yMax - b.yMin);
        platform::input::injectMouseDown(x, y);
        platform::input::injectMouseUp(x, y);
        ASSERT_FALSE(noting->touches.empty());
        const SubcellTouch& press = noting->touches.front();
        EXPECT_EQ(press.phase, platform::TouchPhase::Began);
        Isometry::Cell want{static_cast<int>(o->x), static_cast<int>(o->y)};
        if (o->id == 52 || o->id == 174)
            want = Isometry::getObjectCoordinatesFromScreenCoordinates(x, y, cellHalfWidth);
        EXPECT_EQ(press.xSubcell, want.x);
        EXPECT_EQ(press.ySubcell, want.y);
        EXPECT_FALSE(want.x == static_cast<int>(o->x) && want.y == static_cast<int>(o->y) && o->id == 52);
    }
}

// New clothes dress the character at once; without an island it stays parked and hidden.
TEST_F(GameManagerTest, ClothesReachTheCharacterWhereverItIs) {
    EXPECT_EQ(controlledCharacter->group->parent(), &GameManager::parkingGroup());
    User::setWearable("Shirts", 2, User::getGender());
    User::saveWearables();
    EXPECT_EQ(controlledCharacter->group->parent(), &GameManager::parkingGroup());
    EXPECT_FALSE(controlledCharacter->group->isVisible);
    setLevel(24);
    User::setWearable("Shirts", 3, User::getGender());
    User::saveWearables();
    EXPECT_EQ(controlledCharacter->group->parent(), level->objectGroup.get());
    EXPECT_TRUE(controlledCharacter->group->isVisible);
}

// What the player sees on landing at home and at the demonstration friend's.
TEST_F(GameManagerTest, Screenshots) {
    setHomeIsland();
    platform::clock::advance(100);
    ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / "home.png").string()));
    Override status = Friends::getBonusItemStatus.override([](const Json&) {
        return Friends::BonusItemStatus{"vegetables", 1, true};
    });
    setHomeIsland(0);
    platform::clock::advance(100);
    ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / "friend.png").string()));
}

// A dig that finds a treasure shows the message over the object it used.
TEST_F(GameManagerTest, TreasureFoundShowsItsMessageOverTheObject) {
    setLevel(24);
    const UsableObject* dug = level->digTiles.front().get();
    ASSERT_EQ(level->hintGroup->numChildren(), 0);
    EventBus::fireEvent(Event(events::treasureFound).setObject("usedObject", dug));
    ASSERT_EQ(level->hintGroup->numChildren(), 1);
    EXPECT_DOUBLE_EQ(level->hintGroup->child(1)->x, dug->group->x);
    EXPECT_DOUBLE_EQ(level->hintGroup->child(1)->y, dug->group->y);
}
