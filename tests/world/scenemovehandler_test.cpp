// The scene camera under scripted fingers: what the level's listeners on `scene` see,
// panning, the overshoot and its snap-back, the glide, pinching at the zoom limits,
// the bounds, and the gestures that end when a finger is lifted or lost.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/dmodules.h"
#include "foundation/global.h"
#include "platform/display.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "world/iscenemovehandler.h"

using namespace tindora;
namespace display = platform::display;
namespace input = platform::input;
using platform::TouchPhase;

namespace {

constexpr input::Finger kSecond = input::kEmulatedFinger;

class SceneCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::resetAll();
        display::reset();
        platform::clock::reset();
        input::reset();
        Global::load();
        sceneWidth = 800;
        sceneHeight = 600;
        // The island's ground, heard as the level hears it: on `scene`.
        display::newRect(-2000, -2000, 4000, 4000, scene.get());
        scene->addEventListener("touch", [this](platform::TouchEvent& e) {
            levelSaw.push_back(e.phase);
            return true;
        });
        scene->addEventListener("tap", [this](platform::TouchEvent&) {
            ++taps;
            return true;
        });
        SceneMoveHandler::init();
    }
    void TearDown() override {
        Modules::resetAll();
        display::reset();
        platform::clock::reset();
        input::reset();
    }
    void press(double x, double y, input::Finger f = input::kMouse) {
        input::injectTouch(TouchPhase::Began, f, x, y);
    }
    void moveTo(double x, double y, input::Finger f = input::kMouse) {
        input::injectTouch(TouchPhase::Moved, f, x, y);
    }
    void lift(double x, double y, input::Finger f = input::kMouse) {
        input::injectTouch(TouchPhase::Ended, f, x, y);
    }
    // Presses, makes the first movement (which only sets the gesture's reference), then
    // drags by (dx, dy) in steps.
    void drag(double x, double y, double dx, double dy, int steps = 1) {
        press(x, y);
        moveTo(x + 1, y);
        for (int i = 1; i <= steps; ++i) moveTo(x + 1 + dx * i / steps, y + dy * i / steps);
    }

    std::vector<TouchPhase> levelSaw;
    int taps = 0;
};

}  // namespace

TEST_F(SceneCameraTest, TapPassesThroughWhole) {
    press(200, 150);
    EXPECT_EQ(input::focus(input::touchId(input::kMouse)), nullptr);
    lift(200, 150);
    EXPECT_EQ(levelSaw, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(scene->x, 0);
    EXPECT_EQ(scene->y, 0);
}

// A drag is taken for the camera at its first movement: the level sees the press and
// that movement, never the release.
TEST_F(SceneCameraTest, DragMovesTheSceneByTheFingersStep) {
    scene->y = -300;
    drag(200, 150, 10, 0);
    EXPECT_EQ(scene->x, 10);
    EXPECT_EQ(scene->y, -300);
    EXPECT_EQ(input::focus(input::touchId(input::kMouse)), sceneScroller);
    lift(211, 150);
    EXPECT_EQ(levelSaw, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved}));
    EXPECT_EQ(input::focus(0), nullptr) << "the focus is given back";
}

// Held 100 px beyond the bound while dragging; released there, it tweens back to the
// bound and does not glide (the vertical position, well inside, stays put).
TEST_F(SceneCameraTest, OvershootSnapsBackWithoutGliding) {
    sceneWidth = 400;  // x from 0 to 684
    scene->y = -300;
    drag(300, 150, -300, -30, 10);
    EXPECT_EQ(scene->x, -100);
    EXPECT_EQ(scene->y, -330);
    lift(1, 120);
    platform::clock::advance(100);
    EXPECT_GT(scene->x, -100);
    EXPECT_LT(scene->x, 0);
    platform::clock::advance(1000);
    EXPECT_EQ(scene->x, 0);
    EXPECT_EQ(scene->y, -330);
}

TEST_F(SceneCameraTest, GlidesOnlyAfterAQuickRelease) {
    struct Case {
        double waitMs;
        bool glides;
    };
    for (const auto& c : {Case{90, false}, Case{40, true}}) {
        SCOPED_TRACE(c.waitMs);
        scene->x = 0;
        scene->y = -300;
        drag(100, 150, 30, 0, 3);  // steps of 10
        platform::clock::advance(c.waitMs);
        lift(131, 150);
        const double released = scene->x;
        platform::clock::advance(60);  // the glide's first tick, 30 ms on, at the next frame
        if (!c.glides) {
            platform::clock::advance(1000);
            EXPECT_EQ(scene->x, released);
            continue;
        }
        EXPECT_DOUBLE_EQ(scene->x, released + 10) << "the last step is the first glide step";
        platform::clock::advance(2000);
        const double stopped = scene->x;
        // 10, then damped by 0.9 per 30 ms (the first tick's long wait damps harder)
        // until below 1.5 px.
        EXPECT_GT(stopped - released, 15);
        EXPECT_LT(stopped - released, 10 / (1 - 0.9));
        platform::clock::advance(500);
        EXPECT_EQ(scene->x, stopped) << "the glide has ended";
        EXPECT_EQ(scene->y, -300);
    }
}

// Lifting one of two fingers ends the gesture; the other finger then starts a new one
// from its own position, without a jump towards the old centroid.
TEST_F(SceneCameraTest, LiftingOneOfTwoFingersEndsTheGesture) {
    scene->y = -300;
    press(100, 150);
    press(300, 150, kSecond);
    moveTo(110, 150);
    moveTo(120, 150);
    lift(300, 150, kSecond);
    const double x = scene->x, scale = scene->xScale;
    moveTo(125, 150);
    EXPECT_EQ(scene->x, x);
    moveTo(130, 150);
    EXPECT_DOUBLE_EQ(scene->x, x + 5);
    EXPECT_EQ(scene->xScale, scale);
}

// Pinching out at 1.39 applies one more step; above the limit (1 on an iPad) it stops,
// while pinching in still works.
TEST_F(SceneCameraTest, PinchStepsAtTheZoomLimit) {
    struct Case {
        const char* device;
        double scale;
    };
    for (const auto& c : {Case{"Desktop", 1.39}, Case{"iPad", 0.99}}) {
        SCOPED_TRACE(c.device);
        Device = c.device;
        scene->x = 0;
        scene->y = -300;
        scene->xScale = scene->yScale = c.scale;
        press(200, 160);
        press(280, 160, kSecond);
        moveTo(300, 160, kSecond);  // spread 50 about (250, 160)
        moveTo(320, 160, kSecond);  // spread 60: one step out
        const double k = 1 + 2 * 10 / display::contentWidth;
        EXPECT_NEAR(scene->xScale, c.scale * k, 1e-12);
        EXPECT_NEAR(scene->yScale, c.scale * k, 1e-12);
        moveTo(340, 160, kSecond);
        EXPECT_NEAR(scene->xScale, c.scale * k, 1e-12) << "beyond the limit, no further out";
        moveTo(300, 160, kSecond);  // spread 50: in
        EXPECT_LT(scene->xScale, c.scale * k);
        lift(300, 160, kSecond);
        lift(200, 160);
        platform::clock::advance(2000);
    }
}

// The point under the centroid stays in place while pinching.
TEST_F(SceneCameraTest, PinchKeepsThePointUnderTheFingers) {
    scene->x = 0;
    scene->y = -300;
    press(200, 160);
    press(300, 160, kSecond);
    moveTo(310, 160, kSecond);
    const auto before = getSceneCoordinates(255, 160);
    moveTo(330, 160, kSecond);  // centroid 265; the pan step moves it by 10 first
    const auto after = getSceneCoordinates(265, 160);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
}

TEST_F(SceneCameraTest, BoundsFollowTheIslandAndTheScale) {
    struct Case {
        double width, height, scale;
        SceneMoveHandler::Bounds want;
    };
    const Case kCases[] = {
        {400, 600, 1, {0, 684, -900, 0}},
        {880, 600, 1, {-396, 924, -900, 0}},
        {880, 200, 1, {-396, 924, -360, 120}},
        {400, 200, 2, {0, 1368, -720, 240}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.scale);
        sceneWidth = c.width;
        sceneHeight = c.height;
        scene->xScale = scene->yScale = c.scale;
        const auto b = SceneMoveHandler::bounds();
        EXPECT_DOUBLE_EQ(b.xMin, c.want.xMin);
        EXPECT_DOUBLE_EQ(b.xMax, c.want.xMax);
        EXPECT_DOUBLE_EQ(b.yMin, c.want.yMin);
        EXPECT_DOUBLE_EQ(b.yMax, c.want.yMax);
    }
}

TEST_F(SceneCameraTest, InitTwiceListensOnce) {
    SceneMoveHandler::init();
    SceneMoveHandler::init();
    EXPECT_EQ(sceneScroller->eventListeners("touch").size(), 1u);
    scene->y = -300;
    drag(100, 150, 10, 0);
    EXPECT_EQ(scene->x, 10) << "each touch handled once";
}

// A finger lost to the system ends the gesture as a lifted one does: the next drag is
// not averaged with the point where it was lost.
TEST_F(SceneCameraTest, CancelledTouchIsForgotten) {
    scene->y = -300;
    press(400, 300, kSecond);
    moveTo(401, 300, kSecond);
    input::injectTouch(TouchPhase::Cancelled, kSecond, 401, 300);
    EXPECT_EQ(input::focus(0), nullptr);
    platform::clock::advance(2000);
    const double x = scene->x;
    drag(100, 100, 10, 0);
    EXPECT_EQ(scene->x, x + 10);
}

TEST_F(SceneCameraTest, DisabledCameraLetsEveryPhaseThrough) {
    SceneMoveHandler::setEnabled(false);
    EXPECT_FALSE(SceneMoveHandler::enabled());
    drag(100, 150, 30, 0, 3);
    lift(131, 150);
    EXPECT_EQ(scene->x, 0);
    EXPECT_EQ(levelSaw.back(), TouchPhase::Ended);
    SceneMoveHandler::setEnabled(true);
    scene->y = -300;
    drag(100, 150, 10, 0);
    EXPECT_EQ(scene->x, 10);
}
