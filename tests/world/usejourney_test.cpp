// The main road of the game on island 24, through the real touch path only: a
// press on a dig tile or an obstacle shows what its use costs and gives, the
// release sends the avatar, which walks over, faces it and works on it; then the
// cell is used and stored, energy and tool or equipment are spent and the notices
// rise. A new start on the same documents finds the used cells used.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/dequipmentinfo.h"
#include "data/dinventoryinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dtoolinfo.h"
#include "platform/touch.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/events.h"
#include "toolkit/iwcounters.h"
#include "world/aactor.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/events.h"
#include "world/iinputmodehandler.h"
#include "world/islandfixture.h"
#include "world/isometry.h"
#include "world/oobjectuseinfoview.h"
#include "world/oobjectutils.h"

using namespace tindora;

namespace {
constexpr double kScale = 0.75;

// The content point over a subcell, with the scene where the test put it.
platform::Point screenPointOf(double x, double y) {
    // Uses the scene's position at the time of the call, so lookAt has to come first. After lookAt
    // on the same subcell the result is (240, 160), because 240 - p.x * 0.75 + p.x * 0.75 leaves
    // 240.
    const auto p = Isometry::getIsometricPointFromObjectPoint(x, y);
    return {scene->x + p.x * scene->xScale, scene->y + p.y * scene->yScale};
}

// Puts the scene's middle over a subcell.
void lookAt(double x, double y) {
    scene->xScale = scene->yScale = kScale;
    const auto p = Isometry::getIsometricPointFromObjectPoint(x, y);
    scene->x = 240 - p.x * kScale;
    scene->y = 160 - p.y * kScale;
}

// True when the actor's subcell shares an edge with the footprint; corners and the inside do not
// count. For a 2 x 2 object at (3, 5), covering 3 to 4 by 5 to 6, (3, 4) and (5, 6) are beside it,
// but (5, 7) touches only a corner.
bool besideFootprint(const tindora::Actor& actor, const UsableObject& object) {
    const int x0 = static_cast<int>(object.x), y0 = static_cast<int>(object.y);
    const int x = actor.objectX, y = actor.objectY;
    const bool inColumns = x >= x0 && x < x0 + object.width;
    const bool inRows = y >= y0 && y < y0 + object.height;
    return (inColumns && (y == y0 - 1 || y == y0 + object.height)) ||
           (inRows && (x == x0 - 1 || x == x0 + object.width));
}
}  // namespace

class UseJourney : public IslandTest {
  protected:
    void SetUp() override {
        IslandTest::SetUp();
        loadPlayer();
        enterIsland();
        // Listening starts after the island is entered, so sounds made on the way in are not
        // recorded.
        events.listen({events::sound, events::error});
    }
    void TearDown() override {
        // The actor is null when entering the island failed, since enterIsland returns before
        // creating it. The controller goes first, then the actor, and the fixture last.
        if (actor) actor->avatarController.reset();
        actor.reset();
        IslandTest::TearDown();
    }

    // The island with the player's avatar beside the boat, in use mode.
    void enterIsland() {
        lvl = enter("24");
        ASSERT_TRUE(lvl);
        actor = tindora::Actor::create(true);
        lvl->setControlledCharacter(actor);
        lvl->placeCharacterAtStart();
        lvl->resortObjects();
        EventBus::fireEvent(Event(events::input).set("actionType", InputMode::use));
    }

    // Acts as a new start of the game in the same process. The level, the avatar and the test's
    // own pointers go first, then the modules, display and clock are reset, and only then is the
    // stored state loaded again. Loading must come before enterIsland, which builds the island
    // from it. Pointers to objects of the old level must not be used after this call.
    void restart() {
        if (level) level->cleanup();
        level.reset();
        lvl.reset();
        actor->avatarController.reset();
        actor.reset();
        Modules::resetAll();
        platform::display::reset();
        platform::clock::reset();
        Global::load();
        ChangeTracker::load();
        IslandsInfo::load();
        loadPlayer();
        enterIsland();
    }

    void shot(const std::string& name) {
        // A failed assertion leaves only this helper: the test is marked as failed but runs on.
        ASSERT_TRUE(platform::display::saveScreenshot((screenshotDir() / ("dig-" + name + ".png")).string()));
    }

    // Presses the object's first subcell for 100 ms: its panel and the marker show.
    void pressFor100ms(UsableObject& object) {
        lookAt(object.x, object.y);
        // Kept so that release lifts at the very point of the press, even if the scene has moved
        // in between.
        at_ = screenPointOf(object.x, object.y);
        platform::input::injectMouseDown(at_.x, at_.y);
        platform::clock::advance(100);
    }
    void release() { platform::input::injectMouseUp(at_.x, at_.y); }

    // Runs the clock until the avatar works on something (true) or 20 s have passed.
    bool untilBusy() {
        // Steps of 10 ms stop the clock close to the start of the work, so callers can check what
        // happens at its beginning. Returns at once if the avatar is already busy.
        for (int t = 0; t < 20000 && !actor->busy; t += 10) platform::clock::advance(10);
        return actor->busy;
    }
    // Returns the milliseconds waited, in steps of 10, and gives up at 10 s. A result of 10000
    // therefore means that the avatar may still be busy.
    double untilFree() {
        double t = 0;
        while (actor->busy && t < 10000) {
            platform::clock::advance(10);
            t += 10;
        }
        return t;
    }

    // Reads the row straight from the database, so a cell marked only in memory does not pass.
    // Gives an empty list when there is no row or the value is not text.
    std::vector<int> storedStatus() {
        auto rows = PersistanceManager::instance().db().query("SELECT status FROM map_status WHERE mapId = ?",
                                                              {std::int64_t{24}});
        if (rows.empty()) return {};
        const auto* blob = std::get_if<std::string>(&rows[0][0]);
        if (!blob) return {};
        return Json::parse(*blob).get<std::vector<int>>();
    }
    bool storedUsed(int cx, int cy) {
        const auto status = storedStatus();
        // Cells count from 1, the list from 0: on a width of 10, cell (2, 2) is 1 + 10 * 1 = 11. A
        // list too short to hold the cell counts as not used.
        const std::size_t i = static_cast<std::size_t>(cx - 1 + lvl->w * (cy - 1));
        return i < status.size() && status[i] == 1;
    }

    std::shared_ptr<IsometricLevel> lvl;
    std::shared_ptr<tindora::Actor> actor;
    platform::Point at_;
};

TEST_F(UseJourney, FromPressToDugTileAndBackAfterARestart) {
    // The dig tile nearest the avatar.
    DiggableTile* tile = nullptr;
    double nearest = 1e9;
    for (const auto& t : lvl->digTiles) {
        const double d = std::hypot(t->x - actor->objectX, t->y - actor->objectY);
        // Tiles within 3 subcells are passed over so that there is a real walk to see between the
        // release and the digging.
        if (t->isUsable() && d > 3 && d < nearest) nearest = d, tile = t.get();
    }
    ASSERT_TRUE(tile);
    // Copied because the tile goes away with its level at the restart, and the last picture looks
    // at this spot again.
    const double tileX = tile->x, tileY = tile->y;
    User::addEnergy(40);
    // Read after the top-up, so the difference seen later is the cost of the dig alone.
    const int energy = User::getEnergy();
    const int cost = *ToolInfo::getEnergyCost("shovel");
    const int shovelUses = ToolInfo::toolStates()["shovel"];

    pressFor100ms(*tile);
    ASSERT_TRUE(tile->infoView) << "no panel after a press of 100 ms";
    EXPECT_EQ(tile->infoView->energy->field->text(), "-" + std::to_string(cost));
    EXPECT_EQ(tile->infoView->experience->field->text(),
              "+" + std::to_string(static_cast<int>(InventoryInfo::getXpForObject(*tile))));
    EXPECT_NE(tile->infoView->icon->path().find("shovel"), std::string::npos);
    EXPECT_EQ(tindora::ObjectUtils::markerParent(), tile->group.get());
    shot("1-press");

    release();
    EXPECT_FALSE(tile->infoView);
    // The panel goes with the release, but the marker stays on the tile while the avatar is on its
    // way.
    EXPECT_EQ(tindora::ObjectUtils::markerParent(), tile->group.get());
    platform::clock::advance(300);
    shot("2-walk");
    ASSERT_TRUE(untilBusy());
    // Good only until the restart, which drops the controller.
    auto& controller = *actor->avatarController;
    EXPECT_TRUE(besideFootprint(*actor, *tile));
    EXPECT_EQ(controller.curGraphics, controller.faceDownGraphics.get());
    EXPECT_EQ(controller.curGraphics->currentAnimation(), "dig");
    // The price is taken when the work begins, not when it ends: the avatar has only just become
    // busy here.
    EXPECT_EQ(User::getEnergy(), energy - cost);
    EXPECT_EQ(ToolInfo::toolStates()["shovel"], shovelUses - 1);
    // The energy spent rises over the avatar's head as the dig starts.
    ASSERT_TRUE(controller.objectCache.count(events::energyUpdate));
    NumberWithIcon& notice = *controller.objectCache[events::energyUpdate];
    EXPECT_EQ(notice.field->text(), "-" + std::to_string(cost));
    EXPECT_TRUE(notice.group->isVisible);
    platform::clock::advance(100);
    const double early = notice.group->y;
    platform::clock::advance(300);
    // Smaller y is higher on the screen. Within 300 ms the notice must climb more than 10 px and
    // begin to fade.
    EXPECT_LT(notice.group->y, early - 10);
    EXPECT_LT(notice.group->alpha, 0.9);
    shot("3-dig");
    untilFree();
    EXPECT_FALSE(tile->isUsable());
    EXPECT_TRUE(tile->tint);
    EXPECT_TRUE(storedUsed(tile->cellX(), tile->cellY()));
    shot("4-dug");
    platform::clock::advance(1600);
    EXPECT_FALSE(notice.group->isVisible);

    // Obstacles: one cut with the knife, a creature fed, rubble blown up.
    EquipmentInfo::addEquipment("vegetables", 3);
    EquipmentInfo::addEquipment("dynamite", 3);
    User::addEnergy(60);
    // The flag tells two ways of working apart. With equipment the avatar goes onto the object's
    // own first subcell and a cloud covers the work; with the knife it plays its cutting animation
    // and a use of the tool is spent.
    struct Obstacle {
        const char* what;
        int cx, cy;
        const char* instrument;
        bool cloud;
    };
    const Obstacle obstacles[] = {
        {"thicket", 13, 9, "knife", false},
        {"skunk", 10, 8, "vegetables", true},
        {"rubble", 10, 5, "dynamite", true},
    };
    // Holds cell numbers rather than objects, since these are checked on the new level after the
    // restart.
    std::vector<Isometry::Cell> used = {{tile->cellX(), tile->cellY()}};
    for (const auto& o : obstacles) {
        SCOPED_TRACE(o.what);
        auto* object = dynamic_cast<SceneObject*>(lvl->getObjectAt(o.cx, o.cy));
        ASSERT_TRUE(object);
        // Stops here if the map no longer has the expected obstacle on this cell, before the
        // counts below could mislead.
        ASSERT_EQ(object->instrument, o.instrument);
        const int units = EquipmentInfo::getEquipmentCount(o.instrument);
        const int knifeUses = ToolInfo::toolStates()["knife"];
        // Drops earlier sounds, so the last one found below belongs to this obstacle.
        events.clear();
        pressFor100ms(*object);
        EXPECT_TRUE(object->infoView);
        release();
        ASSERT_TRUE(untilBusy());
        if (o.cloud) {
            EXPECT_EQ(EquipmentInfo::getEquipmentCount(o.instrument), units - object->equipmentCost);
            EXPECT_EQ(actor->objectX, object->x);
            EXPECT_EQ(actor->objectY, object->y);
            ASSERT_TRUE(controller.cloudSprite);
            EXPECT_TRUE(controller.cloudSprite->isVisible);
            if (std::string(o.instrument) == "dynamite") {
                ASSERT_GE(events.count(events::sound), 1);
                EXPECT_EQ(events.all(events::sound).back()->str("id"), "S_DYNAMITE");
                platform::clock::advance(400);
                shot("5-cloud");
            }
            // The allowed span is 1150 to 2050 ms. The wide margin is needed for the dynamite,
            // where 400 ms have already run for the picture: of 1600 ms only about 1200 are left
            // to measure.
            EXPECT_NEAR(untilFree(), 1600, 450);
            EXPECT_FALSE(controller.cloudSprite->isVisible);
        } else {
            EXPECT_EQ(ToolInfo::toolStates()["knife"], knifeUses - 1);
            EXPECT_EQ(controller.curGraphics->currentAnimation(), "hack");
            untilFree();
            EXPECT_TRUE(object->hasUsedImage);
            shot("6-cut");
        }
        EXPECT_FALSE(object->isUsable());
        // Leaves room for a use that settles a little after the avatar comes free.
        platform::clock::advance(100);
        EXPECT_TRUE(storedUsed(object->cellX, object->cellY));
        used.push_back({object->cellX, object->cellY});
    }

    restart();
    for (const auto& c : used) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << ", " << c.y);
        EXPECT_TRUE(lvl->isCellUsed(c.x, c.y));
        UsableObject* object = lvl->getObjectAt(c.x, c.y);
        // A cleared obstacle may have no object left on its cell after loading, so only the used
        // mark is required. An object that is there must refuse another use.
        if (object) {
            EXPECT_FALSE(object->isUsable());
        }
    }
    lookAt(tileX, tileY);
    platform::clock::advance(100);
    shot("7-restarted");
}
