// The avatar's puppet and its animation player on the virtual clock: name rules, the
// standing pose, pass lengths and completions, the dig-speed perk, turning, the draw
// order, and two avatars animating at once.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/dupgradesinfo.h"
#include "data/duser.h"
#include "data/playerfixture.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "world/avatar/aavatargraphicsinfo.h"
#include "world/avatar/agarmentinfo.h"
#include "world/avatar/ajsonavatargraphics.h"
#include "world/avatar/awearablesstate.h"

using namespace tindora;
namespace display = platform::display;

namespace {

// Drives avatar graphics on a clock that moves only when a test advances it, so that moments just
// before and just after an expected event can be examined. The fixture loads a player over a fresh
// display, and each test builds its own graphics, starts an animation, advances the clock and
// reads groups, pictures and completion counts. Expected times come from the same animation data
// and perk formula that the player uses, with this frame length as the unit of tolerance.
constexpr double kFrame = platform::clock::kFrameMs;

// The length is compared first, since the subtraction is unsigned and would wrap round for a
// string shorter than the tail.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Wraps the player fixture: the base is set up before the display is reset and the player loaded,
// and it is torn down last.
class AvatarTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        display::reset();
        loadPlayer();
    }
    void TearDown() override {
        display::reset();
        PlayerTest::TearDown();
    }
    // The length of one pass as the player plays it now (tool animations last 10% longer at perk level 0).
    static double period(const std::string& name) {
        // Uses the perk level at the moment of the call, so a value needed after an upgrade has to
        // be taken beforehand. For dig at level 0 a base of 900 ms gives 990.
        return UpgradesInfo::getModifiedUseTime(
            AvatarGraphicsInfo::getAnimation("down", name, "male")->baseTotalTime, name);
    }
    const std::string& objectPath(JSONAvatarGraphics& g, const std::string& track) {
        // Static because the function returns a reference, which must still be valid when a track
        // has no image.
        static const std::string none;
        auto& part = g.groups.at(track);
        return part.image ? part.image->path() : none;
    }
};

TEST_F(AvatarTest, EmptyNamePlaysSearchAndUnknownOrMissingNamePlaysHack) {
    JSONAvatarGraphics g("down", "male");
    g.setAnimation("");
    EXPECT_EQ(g.currentAnimation(), "search");
    EXPECT_TRUE(endsWith(objectPath(g, "object1"), "Animations/Images/search_particle.png"));
    // A name without an animation and no name at all share one fallback, and the pictures in hand
    // are those of hack as well.
    for (const std::optional<std::string>& name :
         {std::optional<std::string>("juggle"), std::optional<std::string>()}) {
        g.setAnimation(name);
        EXPECT_EQ(g.currentAnimation(), "hack");
        EXPECT_TRUE(endsWith(objectPath(g, "tool"), "Instruments/hack_tool.png")) << objectPath(g, "tool");
        EXPECT_TRUE(endsWith(objectPath(g, "star"), "Animations/Images/star.png"));
    }
}

TEST_F(AvatarTest, StandAfterAToolAnimationShowsTheWalksStartPoseWithEmptyHands) {
    JSONAvatarGraphics g("down", "male");
    g.setAnimation("chop");
    platform::clock::advance(400);
    // Makes sure there is a tool to put away; otherwise the empty groups checked below would prove
    // nothing.
    ASSERT_EQ(g.groups.at("tool").group->numChildren(), 1);
    g.stand();
    for (const char* object : {"object1", "object2", "object3", "star", "tool"}) {
        SCOPED_TRACE(object);
        // Both traces of an object must go: the picture in the display group and the pointer to
        // it.
        EXPECT_EQ(g.groups.at(object).group->numChildren(), 0);
        EXPECT_EQ(g.groups.at(object).image, nullptr);
    }
    // Lets half a second pass, so that a movement left over from chop would shift the parts away
    // from the pose compared below.
    platform::clock::advance(500);  // nothing moves any more
    const auto walk = AvatarGraphicsInfo::getAnimation("down", "walk", "male");
    for (const auto& track : walk->tracks) {
        SCOPED_TRACE(track.name);
        const auto& part = g.groups.at(track.name);
        // The start values of the walk's own tracks define standing, so the expectation follows
        // the animation data if that is changed.
        EXPECT_DOUBLE_EQ(part.group->x, track.x0);
        EXPECT_DOUBLE_EQ(part.group->y, track.y0);
        EXPECT_DOUBLE_EQ(part.group->rotation, track.rotation0);
        // Tracks whose part has no picture have only their group compared.
        if (part.image) {
            EXPECT_DOUBLE_EQ(part.image->x, track.xOrigin);
        }
    }
    // Standing leaves no use open that could still report its end.
    EXPECT_FALSE(g.completionPending());
}

TEST_F(AvatarTest, CompletionComesAfterTheAskedPasses) {
    struct Case {
        const char* name;
        // Without a value the case goes through setAnimation, which plays a single pass.
        std::optional<int> loops;
        int passes;
    };
    for (const auto& c :
         {Case{"chop", std::nullopt, 1}, Case{"chop", 1, 1}, Case{"dig", 2, 2}, Case{"fish", 3, 3}}) {
        SCOPED_TRACE(testing::Message() << c.name << " loops " << c.loops.value_or(-1));
        // Each case begins on a reset clock with new graphics, so nothing from the last one is
        // still running.
        platform::clock::reset();
        JSONAvatarGraphics g("down", "male");
        int completions = 0;
        if (c.loops)
            g.loopAnimation(c.name, *c.loops, [&] { ++completions; });
        else
            g.setAnimation(c.name, [&] { ++completions; });
        // Two passes of dig, for example, are due after 2 * 990 = 1980 ms.
        const double due = c.passes * period(c.name);
        // Stops one frame short of the due time; the next advance of two frames ends one frame
        // after it. The completion is thus pinned to within a frame on either side.
        platform::clock::advance(due - kFrame);
        EXPECT_EQ(completions, 0);
        platform::clock::advance(2 * kFrame);
        EXPECT_EQ(completions, 1);
        // A long wait afterwards shows that the completion is not repeated.
        platform::clock::advance(5000);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(AvatarTest, WalkLoopedForEverNeverCompletes) {
    JSONAvatarGraphics g("down", "male");
    bool completed = false;
    // A loop count of 0 means without end. The callback is passed only to prove that it is not
    // called.
    g.loopAnimation("walk", 0, [&] { completed = true; });
    const double legStart = g.groups.at("frontLeg").group->rotation;
    platform::clock::advance(60000);
    EXPECT_FALSE(completed);
    // Although a callback was given, an endless loop does not count as having a completion to wait
    // for.
    EXPECT_FALSE(g.completionPending());
    platform::clock::advance(100);
    // Compared with the angle read right after the start, so a leg that had come to rest in its
    // first pose would fail.
    EXPECT_NE(g.groups.at("frontLeg").group->rotation, legStart) << "still walking";
}

// The perk is read at every pass for the step times; the pass length stays the one
// computed when the animation was assigned.
TEST_F(AvatarTest, DigSpeedChangesStepTimesFromTheNextPassButNotThePeriod) {
    // Taken before the upgrades and kept, because calling period again after them would give the
    // shorter length.
    const double T = period("dig");  // 990 ms at level 0
    const auto dig = AvatarGraphicsInfo::getAnimation("down", "dig", "male");
    double particleDelay = 0;
    for (const auto& t : dig->tracks)
        if (t.name == "object1") particleDelay = t.steps.front().baseDelay;
    // With no delay the particles would show from the start of a pass, and the old and new times
    // could not be told apart.
    ASSERT_GT(particleDelay, 0);

    JSONAvatarGraphics g("down", "male");
    int completions = 0;
    const double start = platform::getTimer();
    // Moves to a time measured from the start, wherever the last advance ended. The targets have
    // to be given in rising order, since the clock is only moved forward.
    auto advanceTo = [&](double t) { platform::clock::advance(start + t - platform::getTimer()); };
    g.loopAnimation("dig", 3, [&] { ++completions; });
    // The upgrades are bought in the middle of the first pass, after its step times have been set.
    advanceTo(100);
    User::addCrystals(1000);
    for (int i = 0; i < 3; ++i) UpgradesInfo::upgrade("digspeed");
    const double b = UpgradesInfo::getCurrentBonus("digspeed").value_or(0);
    // Confirms that the upgrades took effect before the times are worked out from the bonus.
    ASSERT_GT(b, 0);
    // 1.1 is the lengthening at level 0, and the bonus takes its percentage off that. A base delay
    // of 200 ms and a bonus of 10 would give 220 and 198 ms.
    const double oldDelay = particleDelay * 1.1, newDelay = particleDelay * 1.1 * (1 - b / 100);
    // The checks below need room: the midpoint must be more than two frames from either delay, and
    // new delay plus three frames must still come before the old delay.
    ASSERT_GT(oldDelay - newDelay, 4 * kFrame);
    const auto& particle = *g.groups.at("object1").group;

    // This pass keeps the times it started with.
    advanceTo((oldDelay + newDelay) / 2);
    EXPECT_FALSE(particle.isVisible) << "the running pass changed its times";
    advanceTo(oldDelay + 2 * kFrame);
    EXPECT_TRUE(particle.isVisible);
    // The next pass starts at T and shows its particles at the new, shorter delay.
    advanceTo(T + 2 * kFrame);
    EXPECT_FALSE(particle.isVisible);
    // Still before T + oldDelay, because the gap is more than four frames. Being visible now can
    // only come from the shorter delay.
    advanceTo(T + newDelay + 3 * kFrame);
    EXPECT_TRUE(particle.isVisible) << "the next pass kept the old times";
    // Three passes still take three old periods.
    advanceTo(3 * T - kFrame);
    EXPECT_EQ(completions, 0);
    advanceTo(3 * T + kFrame);
    EXPECT_EQ(completions, 1);
}

TEST_F(AvatarTest, TurningMirrorsTheFacingAwayPictures) {
    struct Case {
        const char* type;
        const char* direction;
        double xScale;
    };
    // The pictures facing away look left as drawn and those facing the viewer look right, so the
    // scale is -1 only when the asked direction is the opposite one.
    for (const auto& c : {Case{"up", "left", 1}, Case{"up", "right", -1}, Case{"down", "left", -1},
                          Case{"down", "right", 1}}) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.direction);
        JSONAvatarGraphics g(c.type, "female");
        g.setDirection(c.direction);
        EXPECT_EQ(g.group->xScale, c.xScale);
    }
}

TEST_F(AvatarTest, MaleTorsoLiesBetweenTheLegsBelowTheHead) {
    JSONAvatarGraphics g("down", "male");
    // Gives a part's place among the direct children of the avatar's group; a higher number is
    // drawn later and so lies on top.
    auto at = [&](const char* part) {
        return g.group->indexOf(g.groups.at(part).group.get());
    };  // 1 = bottom
    EXPECT_LT(at("backLeg"), at("torso"));
    EXPECT_LT(at("torso"), at("frontLeg"));
    EXPECT_LT(at("frontLeg"), at("head"));
    EXPECT_LT(at("head"), at("tool"));
    EXPECT_LT(at("tool"), at("frontArm"));
    EXPECT_EQ(at("shadow"), 1);
    // Counts the empty group described below along with the real parts.
    EXPECT_EQ(g.group->numChildren(), 13);
    // The earlier "torso" place, between the head and the front leg, is an empty group.
    auto early = g.group->child(at("frontLeg") + 1);
    // Has to hold before the casts below, which treat the child as a group without checking it.
    ASSERT_TRUE(early && early->isGroup());
    EXPECT_NE(early, g.groups.at("torso").group);
    WearablesState::create("male").assignToGraphics("male", g);
    // Run after the garments are put on, so it shows that none of them landed in the unused place.
    for (const auto& garment : static_cast<platform::Group&>(*early).children())
        EXPECT_EQ(static_cast<platform::Group&>(*garment).numChildren(), 0);
    EXPECT_EQ(g.wearables.at("Shirts")->parent(), g.groups.at("torso").group.get());
    // Within a part, the garments lie over the part's own picture.
    const auto& head = *g.groups.at("head").group;
    // The first child is drawn first, so the head's own picture is at the bottom and the headwear,
    // as the last child, on top.
    EXPECT_EQ(head.child(1), g.groups.at("head").image);
    EXPECT_EQ(head.child(head.numChildren()), g.wearables.at("Headwear"));
}

TEST_F(AvatarTest, GarmentPicturesSitWithTheirTopLeftCornerAtTheOffset) {
    JSONAvatarGraphics front("down", "male"), back("up", "male");
    // Dresses both views in one call, the front first and the facing-away one through the optional
    // pointer.
    WearablesState::assignDefault("male", front, &back);
    const auto& hat = *front.wearables.at("Headwear");
    ASSERT_EQ(hat.numChildren(), 1);
    auto picture = std::static_pointer_cast<platform::Image>(hat.child(1));
    EXPECT_TRUE(endsWith(picture->path(), "Wearables/Male/Headwear/0_2.png")) << picture->path();
    // The position check below uses the picture's width and height, so the picture must be loaded
    // first.
    ASSERT_TRUE(picture->loaded());
    // The garment number has to be that of the picture found above, 0_2.png, as its offset is what
    // the position is compared with.
    const auto parts = GarmentInfo::getGraphicComponentsForWearable("Headwear", 2, "male");
    // x marks the centre, and a quarter of the full width is half of a picture shown at half size.
    // One 80 wide at x = 30 has its left edge at 30 - 20 = 10.
    EXPECT_DOUBLE_EQ(picture->x - 0.25 * picture->width(), parts.front[0].offset.x);
    EXPECT_DOUBLE_EQ(picture->y - 0.25 * picture->height(), parts.front[0].offset.y);
    // The facing-away avatar shows no face garments.
    for (const auto& [category, group] : back.wearables) {
        SCOPED_TRACE(category);
        // The categories are matched by their beginning, so one with something added to the name
        // counts as well.
        const bool dressed = category.rfind("Headwear", 0) == 0 || category.rfind("Shirts", 0) == 0 ||
                             category.rfind("Pants", 0) == 0 || category.rfind("Shoes", 0) == 0;
        EXPECT_EQ(group->numChildren(), dressed ? 1 : 0);
    }
}

TEST_F(AvatarTest, TwoAvatarsAnimatingAtOnceEachCompleteTheirOwnUse) {
    JSONAvatarGraphics digger("down", "male"), chopper("down", "female");
    int dug = 0, chopped = 0;
    digger.loopAnimation("dig", 2, [&] { ++dug; });
    // The two uses start 300 ms apart, so each has its own due time.
    platform::clock::advance(300);
    chopper.loopAnimation("chop", 2, [&] { ++chopped; });
    platform::clock::advance(200);
    // Only 200 ms into the chop, and the completion is expected by the time stand returns, without
    // the clock moving.
    chopper.stand();  // the chopper's use ends early and is completed; the digger's goes on
    EXPECT_EQ(chopped, 1);
    // The digger has run 500 ms already, so two more full passes take it well past its end at 1980
    // ms. The chopper must not report a second time.
    platform::clock::advance(2 * period("dig"));
    EXPECT_EQ(dug, 1);
    EXPECT_EQ(chopped, 1);
}

// A walk started during a use completes the use first; the completion may itself make
// the avatar stand, and the walk still plays afterwards.
TEST_F(AvatarTest, AnInterruptedUseCompletesBeforeTheNewAnimation) {
    JSONAvatarGraphics g("down", "male");
    std::string order;
    // Calls back into the same graphics while it is switching animations. That stand must not
    // cancel the walk about to begin.
    g.loopAnimation("dig", 2, [&] {
        order += "used;";
        g.stand();
    });
    platform::clock::advance(400);
    // The use has to be still open here, or there would be nothing for the walk to interrupt.
    ASSERT_TRUE(g.completionPending());
    // The completion runs inside this call, which is why "used;" comes before the text added on
    // the next line.
    g.loopAnimation("walk", 0);
    order += "walking;";
    EXPECT_EQ(order, "used;walking;");
    EXPECT_EQ(g.currentAnimation(), "walk");
    EXPECT_EQ(g.groups.at("tool").group->numChildren(), 0);
    const double leg = g.groups.at("frontLeg").group->rotation;
    // Some time has to pass to show that the walk is moving and not just named as the current
    // animation.
    platform::clock::advance(150);
    EXPECT_NE(g.groups.at("frontLeg").group->rotation, leg);

    // Halting a use also completes it; a graphics that goes away drops its completion.
    int used = 0;
    g.setAnimation("pick", [&] { ++used; });
    // The completion is reported at once; the clock has not moved since the use began.
    g.cancelAnimations();
    EXPECT_EQ(used, 1);
    {
        // Destroyed at the end of the block with its use still open. The count lives outside, so a
        // late call would be seen after the wait below.
        JSONAvatarGraphics gone("down", "female");
        gone.setAnimation("pick", [&] { ++used; });
    }
    platform::clock::advance(3000);
    EXPECT_EQ(used, 1);
}

}  // namespace
