// The avatar's use of an object it has walked to: what is checked and spent, what
// plays, when the object is used and the avatar free again, and the rising notices.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dconfig.h"
#include "data/dequipmentinfo.h"
#include "data/dinventoryinfo.h"
#include "data/dtoolinfo.h"
#include "data/dupgradesinfo.h"
#include "platform/tween.h"
#include "sprites/uspritegrabber.h"
#include "toolkit/events.h"
#include "toolkit/iwcounters.h"
#include "world/aactor.h"
#include "world/avatar/aavatargraphicsinfo.h"
#include "world/avatar/ajsonavatarcontroller.h"
#include "world/events.h"
#include "world/islandfixture.h"
#include "world/isometry.h"

using namespace tindora;
using UsableObjectInfo::Status;

namespace {
// One pass is the animation's base time after the player's upgrades have changed it, so the
// expected length follows the loaded player and holds no fixed number. The down-facing male
// drawing is the one measured.
double passMs(const std::string& animation) {
    return UpgradesInfo::getModifiedUseTime(
        AvatarGraphicsInfo::getAnimation("down", animation, "male")->baseTotalTime, animation);
}
}  // namespace

// Puts a controlled avatar on island 24 and hands objects straight to its controller, with no walk
// before the use. Energy, tools and equipment are reached through static calls, so each test sets
// the amounts it depends on before calling arrive().
class ObjectUse : public IslandTest {
  protected:
    void SetUp() override {
        IslandTest::SetUp();
        loadPlayer();
        ToolInfo::load();
        EquipmentInfo::load();
        InventoryInfo::load();
        lvl = enter("24");
        ASSERT_TRUE(lvl);
        avatar = tindora::Actor::create(true);
        lvl->setControlledCharacter(avatar);
        avatar->setObjectPosition(20, 20);
        // Listening starts last, so events fired while the level and avatar are set up are not
        // recorded. A count of any other event type needs that type added here.
        events.listen({events::error, events::openMiniGame, events::sound, events::energyUpdate});
    }
    // The controller goes before its actor, and both before the base fixture is torn down. The
    // level pointer is not reset here and lasts until the fixture itself is destroyed.
    void TearDown() override {
        avatar->avatarController.reset();
        avatar.reset();
        IslandTest::TearDown();
    }
    // The avatar has arrived beside the object: its controller takes the use over.
    void arrive(UsableObject& object) { controller().useObject(*lvl, *avatar, object); }
    JSONAvatarController& controller() { return *avatar->avatarController; }
    // Energy is changed by a difference, not assigned: going from 70 to 50 adds -20. This may
    // itself announce an energy change, so a test that counts events clears them afterwards.
    void setEnergy(int energy) { User::addEnergy(energy - User::getEnergy(), true, true); }
    // The n-th dig tile of the island.
    DiggableTile& digTile(std::size_t n) { return *lvl->digTiles.at(n); }
    UsableObject& objectOn(int cx, int cy) { return *lvl->getObjectAt(cx, cy); }
    // Moves the clock until the avatar is free, in steps of 10 ms; the time it took.
    double untilFree(double limit = 10000) {
        // The result is a whole number of 10 ms steps, so a use of 1234 ms gives 1240. An avatar
        // that is already free gives 0, and one that never comes free gives the limit instead of
        // hanging the test.
        double t = 0;
        while (avatar->busy && t < limit) {
            platform::clock::advance(10);
            t += 10;
        }
        return t;
    }
    std::vector<std::string> errorTypes() const {
        std::vector<std::string> types;
        for (const Event* e : events.all(events::error)) types.push_back(e->str("errorType"));
        return types;
    }

    std::shared_ptr<IsometricLevel> lvl;
    std::shared_ptr<tindora::Actor> avatar;
};

// Energy is checked first and equal is enough; a refusal spends nothing at all.
TEST_F(ObjectUse, EnergyEqualToTheCostIsEnoughAndOneLessSpendsNothing) {
    const int cost = *ToolInfo::getEnergyCost("shovel");
    struct Case {
        int energy;
        bool used;
    };
    // Each case digs its own tile, because a dug tile cannot be used again. The refused case
    // leaves the avatar free, so the second can start at once.
    const Case cases[] = {{cost - 1, false}, {cost, true}};
    std::size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        DiggableTile& tile = digTile(n++);
        setEnergy(c.energy);
        const int usesLeft = ToolInfo::toolStates()["shovel"];
        // Drops what the previous case and setEnergy() recorded, so the counts and the [0] below
        // concern this use alone.
        events.clear();
        arrive(tile);
        if (!c.used) {
            EXPECT_EQ(errorTypes(), std::vector<std::string>{"notEnoughEnergy"});
            const Json data = events.all(events::error)[0]->json("errorData");
            EXPECT_EQ(data["available"], cost - 1);
            EXPECT_EQ(data["needed"], cost);
            EXPECT_EQ(User::getEnergy(), cost - 1);
            EXPECT_EQ(ToolInfo::toolStates()["shovel"], usesLeft);
            EXPECT_EQ(events.count(events::sound), 0);  // not even the tool's sound
            EXPECT_FALSE(avatar->busy);
            EXPECT_TRUE(tile.isUsable());
            continue;
        }
        EXPECT_TRUE(errorTypes().empty());
        EXPECT_EQ(User::getEnergy(), 0);
        EXPECT_EQ(ToolInfo::toolStates()["shovel"], usesLeft - 1);
        EXPECT_TRUE(avatar->busy);
        EXPECT_EQ(controller().curGraphics, controller().faceDownGraphics.get());
        EXPECT_EQ(controller().curGraphics->currentAnimation(), "dig");
        // Two passes of the dig, then the tile is dug and the avatar stands free.
        const double took = untilFree();
        // The 40 ms allowance covers the 10 ms steps of untilFree() and frame rounding: with a
        // pass of 600 ms, anything from 1160 to 1240 would do.
        EXPECT_NEAR(took, 2 * passMs("dig"), 40);
        EXPECT_FALSE(tile.isUsable());
        EXPECT_TRUE(lvl->isCellUsed(tile.cellX(), tile.cellY()));
    }
}

TEST_F(ObjectUse, ABrokenToolSoundsAndSpendsNothing) {
    UsableObject& tile = digTile(0);
    setEnergy(50);
    // No uses left is what makes the tool broken. The energy of 50 passes the earlier check, so
    // the error reported below is the tool's and not the energy's.
    ToolInfo::toolStates()["shovel"] = 0;
    arrive(tile);
    ASSERT_EQ(events.count(events::sound), 1);
    EXPECT_EQ(events.all(events::sound)[0]->str("id"), "S_INSTRUMENT_SHOVEL");
    EXPECT_EQ(errorTypes(), std::vector<std::string>{"instrumentIsBroken"});
    EXPECT_EQ(User::getEnergy(), 50);
    EXPECT_FALSE(avatar->busy);
    EXPECT_TRUE(tile.isUsable());
    EXPECT_NE(controller().curGraphics->currentAnimation(), "dig");
}

TEST_F(ObjectUse, AMissingEquipmentUnitRefusesWithWhatIsMissing) {
    UsableObject& monkey = objectOn(9, 6);  // two vegetables a use
    // These two checks pin the island's data: if another object stood on this cell, the test would
    // stop here and not fail later for an unrelated reason.
    ASSERT_EQ(monkey.instrument, "vegetables");
    ASSERT_EQ(monkey.equipmentCost, 2);
    setEnergy(50);
    // Adding the difference leaves exactly one unit whatever the player had: from 4 it adds -3.
    // One is the largest count that still falls short of the cost of 2.
    EquipmentInfo::addEquipment("vegetables", 1 - EquipmentInfo::getEquipmentCount("vegetables"));
    arrive(monkey);
    ASSERT_EQ(errorTypes(), std::vector<std::string>{"notEnoughEquipment"});
    const Event& error = *events.all(events::error)[0];
    const Json data = error.json("errorData");
    EXPECT_EQ(data["id"], "vegetables");
    EXPECT_EQ(data["available"], 1);
    EXPECT_EQ(data["needed"], 2);
    // The event carries the object as a pointer inside std::any, and the cast must name exactly
    // UsableObject*; a pointer to a derived type stored there would make it throw.
    EXPECT_EQ(std::any_cast<UsableObject*>(std::get<std::any>(error.get("objectBeingUsed"))), &monkey);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("vegetables"), 1);
    EXPECT_EQ(User::getEnergy(), 50);
    EXPECT_FALSE(avatar->busy);
    EXPECT_TRUE(monkey.isUsable());
}

// Equipment raises a cloud over the obstacle: the avatar stands on it, hidden, for
// 1600 ms; the loot comes at the same moment.
TEST_F(ObjectUse, EquipmentClearsUnderTheCloud) {
    UsableObject& rubble = objectOn(5, 7);  // two dynamite
    setEnergy(50);
    EquipmentInfo::addEquipment("dynamite", 5 - EquipmentInfo::getEquipmentCount("dynamite"));
    arrive(rubble);
    auto& c = controller();
    // The two sticks are spent at once, 5 - 2 = 3, before the clock has moved.
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), 3);
    EXPECT_EQ(avatar->objectX, rubble.x);
    EXPECT_EQ(avatar->objectY, rubble.y);
    ASSERT_TRUE(c.cloudSprite);
    EXPECT_TRUE(c.cloudSprite->isVisible);
    // The cloud hangs on the controller's group and not on the figure's own, so hiding the figure
    // leaves the cloud in view.
    EXPECT_EQ(c.cloudSprite->parent(), c.group.get());
    EXPECT_FALSE(c.curGraphics->group->isVisible);
    ASSERT_EQ(events.count(events::sound), 1);
    EXPECT_EQ(events.all(events::sound)[0]->str("id"), "S_DYNAMITE");
    // The object stops being usable at the start, but its cell counts as used only when the cloud
    // ends. In between, neither is true.
    EXPECT_FALSE(rubble.isUsable());
    EXPECT_FALSE(lvl->isCellUsed(5, 7));
    // 1590 and then 20 more bracket the 1600 ms: 10 ms before the end nothing has changed, 10 ms
    // after it everything has.
    platform::clock::advance(1590);
    EXPECT_TRUE(avatar->busy);
    EXPECT_FALSE(lvl->isCellUsed(5, 7));
    platform::clock::advance(20);
    EXPECT_FALSE(avatar->busy);
    EXPECT_TRUE(c.curGraphics->group->isVisible);
    EXPECT_FALSE(c.cloudSprite->isVisible);
    EXPECT_TRUE(lvl->isCellUsed(5, 7));
}

// The guarded obstacle costs its energy before the game opens; only a win clears it.
TEST_F(ObjectUse, TheTracingGameOpensWithBothOutcomes) {
    UsableObject& rune = objectOn(6, 8);
    ASSERT_EQ(rune.instrument, "tracingGame");
    setEnergy(50);
    arrive(rune);
    // The use costs 10, taken before either outcome is known, and the avatar is already free while
    // the game is open.
    EXPECT_EQ(User::getEnergy(), 40);
    EXPECT_FALSE(avatar->busy);
    ASSERT_EQ(events.count(events::openMiniGame), 1);
    const Event& open = *events.all(events::openMiniGame)[0];
    EXPECT_EQ(open.str("name"), "tracer");
    // get_if gives null when the value is of another kind, so the assertions below check both that
    // a callback was sent and that it is not empty before it is called.
    const auto* victory = std::get_if<Callback>(&open.get("victoryHandler"));
    const auto* loss = std::get_if<Callback>(&open.get("lossHandler"));
    ASSERT_TRUE(victory && *victory);
    ASSERT_TRUE(loss && *loss);
    (*loss)();
    EXPECT_TRUE(rune.isUsable());
    (*victory)();
    EXPECT_FALSE(rune.isUsable());
    // The win makes the rune unusable at once; its cell is checked only after the clock has moved.
    platform::clock::advance(100);
    EXPECT_TRUE(lvl->isCellUsed(6, 8));
}

// A use's completion is never lost: whatever interrupts the avatar's use (a walk,
// the avatar rebuilt for the other gender) completes it first.
TEST_F(ObjectUse, AnInterruptedUseCompletesFirst) {
    // Set once for all four cases, which share one avatar and one stock of energy. Only the cloud
    // case spends dynamite, two of the five added here.
    setEnergy(100);
    EquipmentInfo::addEquipment("dynamite", 5);
    struct Case {
        const char* what;
        UsableObject* object;
        int cx, cy;
        std::function<void(tindora::Actor&)> interrupt;
    };
    auto tileCase = [&](const char* what, std::size_t n, std::function<void(tindora::Actor&)> interrupt) {
        DiggableTile& tile = digTile(n);
        return Case{what, &tile, tile.cellX(), tile.cellY(), std::move(interrupt)};
    };
    // Every case has an object of its own, since completing a use consumes it. The cell is noted
    // before the use, so the last check does not have to ask the object.
    const Case cases[] = {
        tileCase("a walk during the dig", 0,
                 [this](tindora::Actor& a) { a.moveToClosestWalkableSubcell(*lvl, 20, 24); }),
        tileCase("a turn during the dig", 1,
                 [](tindora::Actor& a) { a.avatarController->setWalkAnimation(22, -11); }),
        {"a walk under the cloud", &objectOn(5, 7), 5, 7,
         [this](tindora::Actor& a) { a.moveToClosestWalkableSubcell(*lvl, 20, 24); }},
        tileCase("the other gender during the dig", 2,
                 [](tindora::Actor& a) {
                     // The new value is the opposite of the current gender, so the event is a real
                     // change whichever gender the player was loaded with.
                     EventBus::fireEvent(
                         Event(events::gender).set("value", a.gender == "male" ? "female" : "male"));
                 }),
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        UsableObject& object = *k.object;
        arrive(object);
        ASSERT_TRUE(avatar->busy);
        // Well short of the cloud's 1600 ms, so that use cannot have ended by itself when the
        // interruption comes.
        platform::clock::advance(300);
        k.interrupt(*avatar);
        // The clock has not moved since the interruption, so the use was completed inside that
        // call and not by a later timer.
        EXPECT_FALSE(avatar->busy);
        EXPECT_FALSE(object.isUsable());
        EXPECT_TRUE(controller().curGraphics->group->isVisible);
        platform::clock::advance(2000);
        EXPECT_TRUE(lvl->isCellUsed(k.cx, k.cy));
    }
}

// A pickup's caps and experience announced together rise one above the other, and
// a notice alone rises from the usual place.
TEST_F(ObjectUse, NoticesThatRiseTogetherDoNotCoverEachOther) {
    auto& c = controller();
    EventBus::fireEvent(Event(events::experienceUpdate).set("amount", 2));
    platform::clock::advance(40);
    const double alone = c.objectCache[events::experienceUpdate]->group->y;
    // Long enough for the first notice to finish, so the next two start together with nothing else
    // in the air.
    platform::clock::advance(1600);
    EventBus::fireEvent(Event(events::experienceUpdate).set("amount", 2));
    EventBus::fireEvent(Event(events::moneyUpdate).set("amount", 4));
    for (int frame = 0; frame < 40; ++frame) {
        platform::clock::advance(platform::clock::kFrameMs);
        const auto xp = c.objectCache[events::experienceUpdate]->group->contentBounds();
        const auto caps = c.objectCache[events::moneyUpdate]->group->contentBounds();
        // y grows downwards, so the caps are above the experience when their bottom edge is no
        // lower than its top edge, give or take 1 px. Checking at each frame catches an overlap at
        // any point of the rise.
        ASSERT_LE(caps.yMax, xp.yMin + 1) << "frame " << frame;
    }
    platform::clock::advance(1600);
    EventBus::fireEvent(Event(events::experienceUpdate).set("amount", 2));
    platform::clock::advance(40);
    // Sampled 40 ms into the rise, like the first notice, so the heights can be compared. The
    // shift given to a pair must not stay with the cached notice.
    EXPECT_NEAR(c.objectCache[events::experienceUpdate]->group->y, alone, 1);
}

// The player's notices: one per kind of change, made once and started afresh.
TEST_F(ObjectUse, NoticesRiseForChangesWithAnAmount) {
    auto& c = controller();
    EventBus::fireEvent(Event(events::energyUpdate).set("amount", -3));
    ASSERT_TRUE(c.objectCache.count(events::energyUpdate));
    // The address is kept to show below that a second change restarts this same notice instead of
    // making another.
    NumberWithIcon* notice = c.objectCache[events::energyUpdate].get();
    EXPECT_EQ(notice->field->text(), "-3");
    EXPECT_EQ(notice->field->color.r, config().negativeColor.red);
    EXPECT_EQ(notice->group->parent(), c.group.get());
    platform::clock::advance(700);
    const double halfway = notice->group->y;
    EXPECT_GT(notice->group->alpha, 0.2);
    EXPECT_LT(notice->group->alpha, 0.8);

    EventBus::fireEvent(Event(events::energyUpdate).set("amount", Event::Value(2.5)));
    EXPECT_EQ(c.objectCache[events::energyUpdate].get(), notice);
    EXPECT_EQ(notice->field->text(), "+2.5");
    EXPECT_EQ(notice->field->color.g, config().positiveColor.green);
    platform::clock::advance(40);
    EXPECT_GT(notice->group->y, halfway);  // back near the head
    EXPECT_GT(notice->group->alpha, 0.9);
    // The restart gives the notice its full time again: it is gone 1540 ms after the second
    // change, and is hidden rather than destroyed.
    platform::clock::advance(1500);
    EXPECT_FALSE(notice->group->isVisible);

    struct Quiet {
        const char* what;
        Event event;
    };
    // Caps and experience have not been announced yet in this test, so an empty cache entry proves
    // silence. Energy would prove nothing here, as its notice is already cached.
    const Quiet quiet[] = {
        {"caps without an amount", Event(events::moneyUpdate)},
        {"caps of 0", Event(events::moneyUpdate).set("amount", 0)},
        {"experience told to skip",
         Event(events::experienceUpdate).set("amount", 5).set("skipNotification", true)},
    };
    for (const auto& q : quiet) {
        SCOPED_TRACE(q.what);
        const int children = c.group->numChildren();
        Event e = q.event;
        EventBus::fireEvent(e);
        // Asks with count() because reading through [] would add the entry being looked for.
        EXPECT_EQ(c.objectCache.count(e.type), 0u);
        EXPECT_EQ(c.group->numChildren(), children);
    }
    EventBus::fireEvent(Event(events::experienceUpdate).set("amount", 12));
    EXPECT_EQ(c.objectCache[events::experienceUpdate]->field->text(), "+12");

    // The need-energy picture is made for each showing and goes with its rise.
    const int children = c.group->numChildren();
    EventBus::fireEvent(Event(events::notEnoughEnergy));
    EXPECT_EQ(c.group->numChildren(), children + 1);
    // The count falls by one only, though the experience notice has finished rising too: cached
    // notices stay in the group, hidden, while this picture is removed.
    platform::clock::advance(1600);
    EXPECT_EQ(c.group->numChildren(), children);
}
