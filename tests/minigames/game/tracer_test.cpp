// The tracing game that guards walls: the figure files, the trace within its
// distances, the restarts, the clock and the result handlers.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/urandom.h"
#include "minigames/game/minigamesfixture.h"
#include "minigames/tracer/imsvgpathparser.h"
#include "minigames/tracer/imtracinggameview.h"
#include "platform/device.h"

using namespace tindora;
using platform::Point;

// Plays the tracing game with injected finger input and checks the view's state after each step. A
// test uses play to reach a chosen figure, then traceTo to press on its first point and follow it
// through glide. The finger stays down afterwards, so the test can trace on, stray or lift. Figure
// points are relative to the figure, so onScreen adds the view's offsets before they become input.
// The handlers given in play count wins and losses, which change once the result popup is
// confirmed rather than when the trace ends.
class TracerTest : public MiniGameTest {
  protected:
    // Opens the game and touches its instructions away, on figure n.
    std::shared_ptr<TracingGameView> play(int n) {
        open(
            "tracer", [this] { ++victories; }, [this] { ++losses; });
        auto view = current<TracingGameView>();
        // A fatal assertion cannot be used in a function that returns a value, so a null view is
        // handed back and callers have to check it before use.
        EXPECT_TRUE(view);
        if (!view) return view;
        EXPECT_TRUE(view->instructions);
        // Scripted before the tap, because the figure is drawn when the instructions go away. The
        // value is the middle of the n-th of kFigures equal slices, so rounding cannot tip it into
        // a neighbour: n = 2 gives 1.5 / kFigures.
        Random::script({(n - 1 + 0.5) / SquigglyView::kFigures});
        tap(240, 160);
        EXPECT_EQ(view->curProblemNumber, n);
        return view;
    }
    Point onScreen(const TracingGameView& view, const Point& p) const {
        return {p.x + view.xOffset, p.y + view.yOffset};
    }
    // Moves the finger in steps of at most 15 px.
    void glide(Point& at, Point to) {
        const double d = std::hypot(to.x - at.x, to.y - at.y);
        // A distance of 40 px gives ceil(2.67) = 3 steps of about 13.3 px. The minimum of 1 avoids
        // dividing by zero and still sends one move when the finger is already there.
        const int steps = std::max(1, static_cast<int>(std::ceil(d / 15)));
        // A copy, since the loop overwrites at while each step is measured from the start.
        const Point from = at;
        for (int i = 1; i <= steps; ++i) {
            at = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
            platform::input::injectMouseMove(at.x, at.y);
        }
    }
    // Puts the finger on the figure's first point and follows it up to point `upTo` (from 0).
    Point traceTo(TracingGameView& view, std::size_t upTo) {
        // The figure needs at least one point, as the first is read unchecked. An upTo beyond the
        // last point simply stops at the last.
        const auto& pts = view.squiggly->vector;
        Point at = onScreen(view, pts[0]);
        platform::input::injectMouseDown(at.x, at.y);
        for (std::size_t i = 1; i <= upTo && i < pts.size(); ++i) glide(at, onScreen(view, pts[i]));
        return at;
    }
    int victories = 0, losses = 0;
};

TEST_F(TracerTest, EveryFigureIsReadAndDrawnWhereItIsTraced) {
    for (int n = 1; n <= SquigglyView::kFigures; ++n) {
        SCOPED_TRACE(n);
        SquigglyView figure(n, nullptr);
        ASSERT_GE(figure.vector.size(), 3u);
        EXPECT_LE(figure.vector.size(), 12u);
        EXPECT_TRUE(figure.raster->loaded());
        EXPECT_EQ(figure.raster->width(), 480);
        for (std::size_t i = 1; i < figure.vector.size(); ++i) {
            const double d = std::hypot(figure.vector[i].x - figure.vector[i - 1].x,
                                        figure.vector[i].y - figure.vector[i - 1].y);
            // With a shorter segment, the finger would already be within reach of the end while
            // standing on the start, and the segment would be passed without tracing.
            EXPECT_GE(d, Tracer::kReachDistance) << "a segment must be traced, not reached from its start";
        }
    }
}

TEST_F(TracerTest, AFigureOfNPointsNeedsNMinusOneSegmentEndsAndTheLastWinsAtOnce) {
    auto view = play(2);  // four points
    ASSERT_TRUE(view);
    ASSERT_EQ(view->squiggly->vector.size(), 4u);
    EXPECT_EQ(view->timeCounter->getValue(), Tracer::kGameMs);
    traceTo(*view, 2);
    EXPECT_FALSE(view->ended);
    // Each reached segment end leaves one dot and the starting point has none yet, so points 1 and
    // 2 make two. The winning point brings the count straight to four.
    EXPECT_EQ(view->squiggly->tracedPath.size(), 2u);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("tracer.png")));
    Point at = onScreen(*view, view->squiggly->vector[2]);
    // Continues the same stroke, as traceTo left the finger down. Lifting it first would start the
    // figure over.
    glide(at, onScreen(*view, view->squiggly->vector[3]));
    EXPECT_TRUE(view->ended);
    EXPECT_EQ(view->squiggly->tracedPath.size(), 4u) << "a dot on every point, the last one too";
    EXPECT_TRUE(view->rewardPopup->group->isVisible);
    // The popup is slightly transparent after a win, while the time-out test expects a full alpha
    // of 1.
    EXPECT_DOUBLE_EQ(view->rewardPopup->group->alpha, 0.85);
    EXPECT_EQ(count(events::sound, "S_DRAW_FINISH"), 1);
    game.advance(100);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("tracer-won.png")));
    // The lifted finger leaves the finished figure as traced.
    platform::input::injectMouseUp(at.x, at.y);
    EXPECT_EQ(view->squiggly->tracedPath.size(), 4u);

    EXPECT_EQ(victories, 0) << "only once the result is confirmed";
    tapOn(*view->rewardPopup->confirmButton->child(1));
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(view->group()->isVisible);
    EXPECT_FALSE(cache->minigameActive);
}

TEST_F(TracerTest, PassingNearASegmentsEndAdvancesHoweverLittleOfItWasTraced) {
    auto view = play(1);  // a peak of three points
    ASSERT_TRUE(view);
    const auto& pts = view->squiggly->vector;
    Point at = onScreen(*view, pts[0]);
    platform::input::injectMouseDown(at.x, at.y);
    // Jump straight to 50 px short of the peak along the line to it.
    const Point end = onScreen(*view, pts[1]);
    const double len = std::hypot(end.x - at.x, end.y - at.y);
    // Steps back from the peak by 50 px along the line: with a length of 200, that is a quarter of
    // the way back to the start.
    const Point near{end.x - (end.x - at.x) * 50 / len, end.y - (end.y - at.y) * 50 / len};
    // A single move instead of a glide, so nothing in between is traced. Coming near the end is
    // enough to advance.
    platform::input::injectMouseMove(near.x, near.y);
    EXPECT_EQ(view->squiggly->tracedPath.size(), 1u);
    ASSERT_TRUE(view->curStartPoint);
    // The end of the passed segment has become the start of the next one.
    EXPECT_DOUBLE_EQ(view->curStartPoint->x, pts[1].x);
}

TEST_F(TracerTest, StrayingOrLiftingStartsTheFigureOverWhileTheClockRunsOn) {
    auto view = play(2);
    ASSERT_TRUE(view);
    // Kept as a baseline, so the checks below count only vibrations caused by this test's moves.
    const int vibrations = platform::device::vibrations();
    Point at = traceTo(*view, 1);
    ASSERT_EQ(view->squiggly->tracedPath.size(), 1u);
    // 140 px off the segment: the meter warns, nothing more.
    const auto& pts = view->squiggly->vector;
    const Point mid = onScreen(*view, {(pts[1].x + pts[2].x) / 2, (pts[1].y + pts[2].y) / 2});
    const double len = std::hypot(pts[2].x - pts[1].x, pts[2].y - pts[1].y);
    // The segment's direction turned by a right angle and scaled to length 1, so off(d) lies
    // exactly d px from the segment's middle. A segment running right along x gives (0, -1), which
    // points up the screen.
    const Point normal{(pts[2].y - pts[1].y) / len, -(pts[2].x - pts[1].x) / len};
    auto off = [&](double d) { return Point{mid.x + normal.x * d, mid.y + normal.y * d}; };
    platform::input::injectMouseMove(off(140).x, off(140).y);
    EXPECT_EQ(view->squiggly->tracedPath.size(), 1u);
    // The alert shrinks as the finger strays: by this formula it has scale 1.6 on the line and
    // 0.95 at the limit.
    EXPECT_NEAR(view->distanceMeter->alert->xScale, 1.6 - 0.65 * 140 / Tracer::kMaxDistance, 1e-9);
    EXPECT_EQ(platform::device::vibrations(), vibrations);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("tracer-straying.png")));
    // The limit lies between 140 and 160 px, so this move crosses it and clears the trace with one
    // vibration.
    platform::input::injectMouseMove(off(160).x, off(160).y);
    EXPECT_EQ(platform::device::vibrations(), vibrations + 1);
    EXPECT_TRUE(view->squiggly->tracedPath.empty());
    EXPECT_EQ(view->squiggly->curPoint, 2) << "tracing goes on from the first segment";
    ASSERT_TRUE(view->curEndPoint);
    // After a restart curPoint is 2 while the finger heads for index 1, so curPoint is one ahead
    // of the index of the current end point.
    EXPECT_DOUBLE_EQ(view->curEndPoint->x, pts[1].x);
    platform::input::injectMouseUp(off(160).x, off(160).y);

    // Read between the two restarts, so the comparison at the end spans the one caused by lifting
    // the finger.
    const double left = view->clock.timeLeft;
    at = traceTo(*view, 2);
    EXPECT_EQ(view->squiggly->tracedPath.size(), 2u);
    platform::input::injectMouseUp(at.x, at.y);
    EXPECT_TRUE(view->squiggly->tracedPath.empty()) << "lifting the finger starts over";
    EXPECT_FALSE(view->ended);
    game.advance(300);
    EXPECT_LT(view->clock.timeLeft, left);
}

TEST_F(TracerTest, ATimeOutCallsOnlyTheLossHandlerAfterOk) {
    auto view = play(3);
    ASSERT_TRUE(view);
    traceTo(*view, 1);
    // The extra 100 ms leaves room for the clock's last tick.
    game.advance(Tracer::kGameMs + 100);
    EXPECT_TRUE(view->ended);
    EXPECT_EQ(view->timeCounter->getValue(), 0);
    EXPECT_EQ(count(events::sound, "S_DRAW_TIMER"), 1);
    EXPECT_TRUE(view->rewardPopup->group->isVisible);
    EXPECT_DOUBLE_EQ(view->rewardPopup->group->alpha, 1);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("tracer-lost.png")));
    EXPECT_FALSE(view->squiggly->startHint->isVisible);
    // A finger still moving changes nothing.
    const auto dots = view->squiggly->tracedPath.size();
    platform::input::injectMouseMove(300, 200);
    EXPECT_EQ(view->squiggly->tracedPath.size(), dots);
    platform::input::injectMouseUp(300, 200);
    EXPECT_EQ(view->squiggly->tracedPath.size(), dots);
    tapOn(*view->rewardPopup->confirmButton->child(1));
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(victories, 0);
}

// A close while the instructions are up takes them away, and the next opening
// runs one clock only.
TEST_F(TracerTest, ClosingDuringTheInstructionsLeavesNoSheetAndNoSecondClock) {
    open("tracer");
    auto view = current<TracingGameView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->instructions);
    // Holds the sheet itself, because the view drops its own pointer on closing and the sheet's
    // removal could not be checked through it.
    auto sheet = view->instructions;
    const int resumes = count(events::resumeTapMeter);
    tapOn(*view->closeButton);
    EXPECT_TRUE(sheet->removed());
    EXPECT_FALSE(view->instructions);
    EXPECT_EQ(count(events::resumeTapMeter), resumes + 2)
        << "its own and the cache's, the meter minds neither";
    EXPECT_EQ(victories + losses, 0);

    play(4);
    int sheets = 0;
    // The tap in play has removed this opening's own sheet, so an instructions image found here
    // would be left from the closed one.
    for (const auto& child : view->group()->children())
        if (auto image = std::dynamic_pointer_cast<platform::Image>(child);
            image && image->path().find("Instructions") != std::string::npos)
            ++sheets;
    EXPECT_EQ(sheets, 0);
    const double start = view->clock.timeLeft;
    game.advance(990);
    // Two clocks running together would take off about 1980 ms in these 990. The tolerance covers
    // one tick of rounding.
    EXPECT_NEAR(start - view->clock.timeLeft, 990, GameClock::kTickMs + 5) << "one clock counts";
}

// A figure file that cannot be read gives nothing to trace, and no free victory.
TEST_F(TracerTest, AFigureThatCannotBeReadIsNotWonByTracingNothing) {
    auto view = play(5);
    ASSERT_TRUE(view);
    // Brings the view to the state of an unreadable file, for which the parser returns no points.
    // Starting over then has to cope with an empty figure.
    view->squiggly->vector.clear();
    view->startOver();
    EXPECT_FALSE(view->ended);
    platform::input::injectMouseDown(100, 100);
    platform::input::injectMouseMove(200, 200);
    platform::input::injectMouseUp(200, 200);
    EXPECT_FALSE(view->ended);
    // With nothing to trace, the clock is what ends the game, and it ends as a loss.
    game.advance(Tracer::kGameMs + 100);
    EXPECT_TRUE(view->ended);
    tapOn(*view->rewardPopup->confirmButton->child(1));
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(victories, 0);
    const auto none = SvgPathParser::parse("zzResources/Interface/MiniGames/Tracer/VectorSquigglies/99.svg");
    EXPECT_TRUE(none.empty());
    EXPECT_NE(game.errors().find("99.svg cannot be read"), std::string::npos);
}
