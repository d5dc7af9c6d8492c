// What the mini-games share: the game clock on real elapsed time, the 3-2-1
// countdown and the result pop-up.
#include <gtest/gtest.h>

#include "minigames/game/minigamesfixture.h"
#include "minigames/imepiccountdown.h"
#include "minigames/imgameclock.h"
#include "minigames/imrewardpopup.h"

using namespace tindora;

namespace {
// A clock together with what its callbacks read and write. They capture this, so an object must
// stay where it was made. The clock is declared last: the members it uses exist before it and
// outlive it.
struct Clocked {
    bool ended = false;
    std::vector<double> shown;
    int timeUps = 0;
    GameClock clock{{1000, 300, "S_TEST_TIMER"},
                    [this] { return ended; },
                    [this](double ms) { shown.push_back(ms); },
                    [this] { ++timeUps; }};
};

// Holds every frame back by a given time, as a slow machine would.
void stall(double ms) { platform::clock::runFrame(platform::getTimer() + ms); }
}  // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class FrameTest : public MiniGameTest {};

TEST_F(FrameTest, TheClockTakesOffTheRealTimeBetweenTicksAndWarnsOnceAGame) {
    Clocked c;
    c.clock.start();
    game.advance(100);
    const double before = c.clock.timeLeft;
    // A single frame 400 ms long, so the clock gets one late tick where several were due.
    stall(400);
    EXPECT_DOUBLE_EQ(c.clock.timeLeft, before - 400) << "a late tick costs what it took";
    // 100 + 400 + 700 = 1200 ms have passed in a game of 1000, so the last tick overshoots and the
    // time has to be held at 0.
    game.advance(700);
    EXPECT_EQ(c.timeUps, 1);
    EXPECT_EQ(c.clock.timeLeft, 0);
    EXPECT_EQ(c.shown.back(), 0) << "the time shown never goes below 0";
    for (double ms : c.shown) EXPECT_GE(ms, 0);
    EXPECT_EQ(count(events::sound, "S_TEST_TIMER"), 1);
    EXPECT_FALSE(c.clock.running());

    // A new game may warn again; an ended game's tick only stops the timer.
    c.clock.stop();
    c.clock.start();
    // Short of the full 1000 ms: the warning sounds a second time, but time is not up again.
    game.advance(900);
    EXPECT_EQ(count(events::sound, "S_TEST_TIMER"), 2);
    c.ended = true;
    // The next tick finds the game ended and must stop before it reports a time, so this size may
    // not grow.
    const auto shown = c.shown.size();
    game.advance(100);
    EXPECT_EQ(c.shown.size(), shown);
    EXPECT_FALSE(c.clock.running());
    EXPECT_EQ(c.timeUps, 1);
}

TEST_F(FrameTest, AStartedClockStartedAgainRunsOnce) {
    Clocked c;
    c.clock.start();
    game.advance(500);
    c.clock.start();
    game.advance(500);
    // Counted from the first start, nothing would be left by now. The slack is one tick, since the
    // time left changes only at ticks.
    EXPECT_NEAR(c.clock.timeLeft, 500, GameClock::kTickMs + 1) << "one clock, counting from the second start";
}

TEST_F(FrameTest, TheCountdownRestartedCancelsTheFirstStart) {
    auto parent = platform::display::newGroup();
    int first = 0, second = 0;
    EpicCountdown& countdown = EpicCountdown::instance();
    countdown.start([&] { ++first; }, parent.get());
    EXPECT_EQ(countdown.group->parent(), parent.get());
    // The pictures are indexed by the digit they show, so index 3 is the first one seen.
    EXPECT_TRUE(countdown.numbers[3]->isVisible);
    game.advance(1500);
    EXPECT_TRUE(countdown.numbers[2]->isVisible);
    countdown.start([&] { ++second; }, parent.get());
    EXPECT_TRUE(countdown.numbers[3]->isVisible);
    // The restart comes in the middle of the 2, which has to be hidden or two digits would stand
    // on each other.
    EXPECT_FALSE(countdown.numbers[2]->isVisible);
    game.advance(3 * EpicCountdown::kDigitMs - 100);
    EXPECT_EQ(second, 0);
    // This ends 100 ms after the third digit. The first start began 1500 ms earlier, so its
    // callback would have come by now if its chain were still alive.
    game.advance(200);
    EXPECT_EQ(first, 0) << "the first start's chain ends at the restart";
    EXPECT_EQ(second, 1);
    // The countdown is shared and outlives the test, while the callbacks refer to local counters;
    // running it to its end here leaves no call pending on them.
    EXPECT_EQ(&EpicCountdown::instance(), &countdown);
}

TEST_F(FrameTest, ThePopupShowsTheLastMessageWithItsPictureFittedOnTheButton) {
    RewardPopup popup;
    std::vector<std::string> closed;
    popup.addCloseHandler([&] { closed.push_back("first"); });
    popup.addCloseHandler([&] { closed.push_back("second"); });
    EXPECT_TRUE(popup.tinted);
    popup.tintScreen();
    // The cover is already there after construction, so tinting again must not add a fifth child.
    EXPECT_EQ(popup.group->numChildren(), 4) << "one cover, however often tinted";

    struct Case {
        double w, h, shownW, shownH;
    };
    // The picture is scaled to a longer side of 100 with its proportions kept: 200 x 50 is halved
    // to 100 x 25, and 50 x 50 is doubled, so small pictures grow as well.
    for (const Case& c : {Case{200, 50, 100, 25}, Case{50, 50, 100, 100}}) {
        auto picture = platform::display::newRect(0, 0, c.w, c.h);
        popup.setMessage("first message", platform::display::newRect(0, 0, 10, 10));
        popup.setMessage("The second message of two", picture);
        const platform::Bounds b = picture->contentBounds();
        EXPECT_NEAR(b.width(), c.shownW, 0.01);
        EXPECT_NEAR(b.height(), c.shownH, 0.01);
        EXPECT_NEAR(b.yMax, popup.confirmButton->contentBounds().yMin, 0.01) << "it stands on the button";
        // The four children from before plus one message and one picture. On the second pass this
        // also shows that the first pass left nothing behind.
        EXPECT_EQ(popup.group->numChildren(), 6) << "only the second message and picture";
        EXPECT_EQ(popup.infoGroup, picture);
    }

    // The cover takes every touch outside the button; OK hides and tells in order.
    popup.group->isVisible = true;
    bool beneath = false;
    auto under = platform::display::newRect(0, 0, 480, 320);
    // Inserted at the first place, and the pop-up is added after it, so the pop-up lies on top and
    // gets the touch first.
    root->insert(1, under);
    // The assignment also yields true, which marks the touch as handled.
    under->addEventListener(platform::events::touch, [&](platform::TouchEvent&) { return beneath = true; });
    root->insert(popup.group);
    tap(20, 20);
    EXPECT_FALSE(beneath);
    tapOn(*popup.confirmButton->child(1));
    EXPECT_FALSE(popup.group->isVisible);
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
    // Closing lets go of the message and the picture, so the next use starts empty.
    EXPECT_FALSE(popup.messageGroup);
    EXPECT_FALSE(popup.infoGroup);
}
