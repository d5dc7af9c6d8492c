// Release handlers: which press/move/end sequences release, in every variant; the
// shared set of captured touches; the press feedback.
#include "toolkit/ulistenerutils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween.h"
#include "toolkitfixture.h"

using namespace platform;
using namespace tindora;
using input::injectTouch;

namespace {

// The order matters: the enumerators serve as indices 0 to 4 into kVariantNames and into the
// releases of each SequenceCase, so a new variant must be added at the same position in all three.
enum class Variant { Plain, Reactive, Focused, FocusedReactive, Transparent };
const char* kVariantNames[] = {"plain", "reactive", "focused", "focused reactive", "transparent"};

// Passes nothing but the object and the release callback, so each variant runs with its own
// default tolerance, shrink factor and other callbacks.
void attach(Variant v, const DisplayObjectPtr& o, ListenerUtils::ReleaseCallback onRelease) {
    switch (v) {
        case Variant::Plain:
            ListenerUtils::addReleaseHandler(o, std::move(onRelease));
            break;
        case Variant::Reactive:
            ListenerUtils::addTouchReactiveReleaseHandler(o, std::move(onRelease));
            break;
        case Variant::Focused:
            ListenerUtils::addFocusedReleaseHandler(o, std::move(onRelease));
            break;
        case Variant::FocusedReactive:
            ListenerUtils::addFocusedTouchReactiveReleaseHandler(o, std::move(onRelease));
            break;
        case Variant::Transparent:
            ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(o, std::move(onRelease));
            break;
    }
}

struct Step {
    TouchPhase phase;
    double x, y;
};
// One scripted touch and its expected outcome. The steps are replayed by a single finger, and
// releases is indexed by the Variant's number.
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    // Releases per variant: plain, reactive, focused, focused reactive, transparent.
    int releases[5];
};

// These rows pin the default tolerance from both sides: 27 px still releases and 28 px does not.
// The distance is a straight line, so 20 px on each axis cancels because sqrt(800) is about 28.3.
// A cancelled press is not revived by returning to its start, and the transparent variant already
// gives up at 1 px.
const SequenceCase kSequences[] = {
    {"tap", {{TouchPhase::Began, 100, 100}, {TouchPhase::Ended, 100, 100}}, {1, 1, 1, 1, 1}},
    {"27 px then end",
     {{TouchPhase::Began, 100, 100}, {TouchPhase::Moved, 127, 100}, {TouchPhase::Ended, 127, 100}},
     {1, 1, 1, 1, 0}},
    {"28 px, back to the start, end",
     {{TouchPhase::Began, 100, 100},
      {TouchPhase::Moved, 128, 100},
      {TouchPhase::Moved, 100, 100},
      {TouchPhase::Ended, 100, 100}},
     {0, 0, 0, 0, 0}},
    {"1 px then end",
     {{TouchPhase::Began, 100, 100}, {TouchPhase::Moved, 101, 100}, {TouchPhase::Ended, 101, 100}},
     {1, 1, 1, 1, 0}},
    {"diagonal 20 x 20 (28.3 px)",
     {{TouchPhase::Began, 100, 100}, {TouchPhase::Moved, 120, 120}, {TouchPhase::Ended, 120, 120}},
     {0, 0, 0, 0, 0}},
};

class ReleaseHandlerTest : public ToolkitTest {
  protected:
    // With the defaults the square spans 50 to 200 on both axes, so a press at (100, 100) and the
    // moves up to 170 stay on it. Calling it again with the same arguments stacks a new button
    // exactly over the last.
    std::shared_ptr<Rect> button(double left = 50, double top = 50, double size = 150) {
        return display::newRect(left, top, size, size);
    }
};

TEST_F(ReleaseHandlerTest, SequencesThroughEveryVariant) {
    for (const auto& c : kSequences) {
        for (int v = 0; v < 5; ++v) {
            SCOPED_TRACE(std::string(c.name) + " / " + kVariantNames[v]);
            // All 25 passes share one SetUp, so the display and the input are reset here;
            // otherwise buttons and touches of earlier passes would take part in this one.
            // Global::load follows the display reset, as in SetUp.
            display::reset();
            input::reset();
            Global::load();
            auto b = button();
            int releases = 0;
            attach(static_cast<Variant>(v), b, [&](TouchEvent&) { ++releases; });
            for (const auto& s : c.steps) injectTouch(s.phase, 1, s.x, s.y);
            EXPECT_EQ(releases, c.releases[v]);
        }
    }
}

TEST_F(ReleaseHandlerTest, AnswersOfEachPhase) {
    auto b = button();
    std::vector<bool> answers;
    ListenerId handler = ListenerUtils::addReleaseHandler(b, [](TouchEvent&) {});
    TouchListener listener;
    // The handler's own listener is picked out by its id and then called directly, because the
    // value it returns for each phase is what is tested here.
    for (const auto& [id, fn] : b->eventListeners("touch"))
        if (id == handler) listener = fn;
    ASSERT_TRUE(listener);
    // Skips hit testing and dispatch. With y fixed at 100 and the press at x = 100, the distance
    // moved is simply x - 100. Id 7 is arbitrary but must stay the same throughout, since the
    // captured set is asked about it.
    auto send = [&](TouchPhase phase, double x, std::uint64_t id = 7) {
        TouchEvent e;
        e.phase = phase;
        e.id = id;
        e.x = x;
        e.y = 100;
        return listener(e);
    };
    EXPECT_FALSE(send(TouchPhase::Moved, 100)) << "not pressed";
    EXPECT_TRUE(send(TouchPhase::Began, 100)) << "taken, no press callback";
    EXPECT_TRUE(ListenerUtils::isCaptured(7));
    EXPECT_TRUE(send(TouchPhase::Moved, 127));
    // The cancelled phase leaves both the press and the capture in place, which is why the end
    // sent after it still counts as a release.
    EXPECT_FALSE(send(TouchPhase::Cancelled, 127)) << "a cancelled touch changes nothing";
    EXPECT_TRUE(ListenerUtils::isCaptured(7));
    EXPECT_TRUE(send(TouchPhase::Ended, 127)) << "released, no end callback";
    EXPECT_FALSE(ListenerUtils::isCaptured(7));
    EXPECT_TRUE(send(TouchPhase::Began, 100));
    // 128 - 100 = 28 reaches the tolerance and drops the press, so the following end is refused
    // even though it lies exactly on the press point.
    EXPECT_FALSE(send(TouchPhase::Moved, 128)) << "cancelled without an end callback";
    EXPECT_FALSE(send(TouchPhase::Ended, 100)) << "no longer pressed";

    // An id of 0 means no listener was added. The last check of this test relies on it too: once
    // the one real handler is removed, the button must have no touch listener left.
    EXPECT_EQ(ListenerUtils::addReleaseHandler(b, nullptr), 0u) << "nothing added without a release";
    ListenerUtils::removeReleaseHandler(b, handler);
    EXPECT_FALSE(b->hasEventListener("touch"));
}

// Capture and the answer to a press are separate things: a handler may let the press travel on to
// objects below and still keep the touch for itself, so that no second handler releases on it.
TEST_F(ReleaseHandlerTest, StackedHandlersTakeATouchOnce) {
    auto lower = button();
    auto upper = button();
    int lowerReleases = 0, upperReleases = 0;
    ListenerUtils::addReleaseHandler(lower, [&](TouchEvent&) { ++lowerReleases; });
    // The upper one passes the press on.
    ListenerUtils::addReleaseHandler(
        upper, [&](TouchEvent&) { ++upperReleases; }, [](TouchEvent&) { return false; });
    injectTouch(TouchPhase::Began, 1, 100, 100);
    injectTouch(TouchPhase::Ended, 1, 100, 100);
    EXPECT_EQ(upperReleases, 1);
    EXPECT_EQ(lowerReleases, 0) << "the touch was captured by the upper handler";

    // A reactive handler without a press callback does not claim the press either.
    auto top = button();
    ListenerUtils::addTouchReactiveReleaseHandler(top, [](TouchEvent&) {});
    int beneath = 0;
    lower->addEventListener("touch", [&](TouchEvent& e) {
        // The comparison adds 1 for a press and 0 for other phases. To be counted, the press has
        // to get past both top and upper, which cover the same square.
        beneath += e.phase == TouchPhase::Began;
        return false;
    });
    injectTouch(TouchPhase::Began, 1, 100, 100);
    EXPECT_EQ(beneath, 1);
}

TEST_F(ReleaseHandlerTest, TransparentItemHandsItsDragToWhatLiesBeneath) {
    auto box = button(0, 0, 300);
    std::vector<TouchPhase> boxHeard;
    box->addEventListener("touch", [&](TouchEvent& e) {
        boxHeard.push_back(e.phase);
        return true;
    });
    auto item = button();
    int releases = 0;
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(item,
                                                                         [&](TouchEvent&) { ++releases; });
    injectTouch(TouchPhase::Began, 1, 100, 100);
    // Gives the shrink time to finish, so the scale can be compared with the full factor of 0.9.
    clock::advance(100);
    EXPECT_NEAR(item->xScale, 0.9, 1e-9);
    // Focus and capture are looked up by the touch's id, not by the finger number given to
    // injectTouch, so the id is fetched once the press has been made.
    const auto id = input::touchId(1);
    EXPECT_EQ(input::focus(id), item);
    injectTouch(TouchPhase::Moved, 1, 101, 100);
    EXPECT_EQ(input::focus(id), nullptr) << "the focus is given up at the first move";
    injectTouch(TouchPhase::Moved, 1, 160, 100);
    injectTouch(TouchPhase::Ended, 1, 160, 100);
    clock::advance(100);
    EXPECT_EQ(releases, 0);
    EXPECT_DOUBLE_EQ(item->xScale, 1) << "grown back to rest";
    // Two moves were injected but the box records one: the 1 px move went to the item, which still
    // held the focus, and the box hears the drag from the next move on.
    EXPECT_EQ(boxHeard, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}))
        << "the box beneath heard the press and the drag";
}

TEST_F(ReleaseHandlerTest, FocusedButtonSeesItsEndAnywhereAndAnUnfocusedOneStaysPressed) {
    auto focused = button(0, 0, 40);
    auto plain = button(200, 0, 40);
    int focusedReleases = 0, plainReleases = 0;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(
        focused, [&](TouchEvent&) { ++focusedReleases; }, 0.8);
    ListenerUtils::addTouchReactiveReleaseHandler(plain, [&](TouchEvent&) { ++plainReleases; });
    injectTouch(TouchPhase::Began, 1, 20, 20);
    // The lift is about 41 px from the press at (20, 20), beyond the default tolerance, and still
    // releases: distance is judged on moves, and none was sent.
    injectTouch(TouchPhase::Ended, 1, 30, 60);  // lifted below the button
    EXPECT_EQ(focusedReleases, 1);

    injectTouch(TouchPhase::Began, 1, 220, 20);
    const auto id = input::touchId(1);
    // Without focus the plain button gets only what happens over it, so this 80 px move neither
    // cancels its press nor restores its scale.
    injectTouch(TouchPhase::Moved, 1, 220, 100);  // off the button, within nothing
    injectTouch(TouchPhase::Ended, 1, 220, 100);
    clock::advance(100);
    EXPECT_EQ(plainReleases, 0) << "it never saw the end";
    EXPECT_NEAR(plain->xScale, 0.9, 1e-9) << "and stays shrunk";
    EXPECT_FALSE(ListenerUtils::isCaptured(id)) << "an ended touch leaves the captured set wherever it ended";
    // A later touch that ends on it is judged against the old press point.
    injectTouch(TouchPhase::Began, 2, 0, 300);
    // This point is about 7 px from the old press at (220, 20), though far from where finger 2
    // came down. A move alone releases nothing.
    injectTouch(TouchPhase::Moved, 2, 225, 25);
    EXPECT_EQ(plainReleases, 0);
}

TEST_F(ReleaseHandlerTest, SecondFingerOnACapturedButton) {
    auto b = button();
    int releases = 0;
    ListenerUtils::addReleaseHandler(b, [&](TouchEvent&) { ++releases; });
    injectTouch(TouchPhase::Began, 1, 100, 100);
    const auto first = input::touchId(1);
    injectTouch(TouchPhase::Began, 2, 150, 150);
    const auto second = input::touchId(2);
    EXPECT_TRUE(ListenerUtils::isCaptured(first));
    EXPECT_TRUE(ListenerUtils::isCaptured(second)) << "the second press is taken too";
    // The handler keeps one press point, and the second press replaced it. Measured from (150,
    // 150) the move is 20 px and within tolerance; from the first finger's (100, 100) it would be
    // about 86 px and would cancel.
    injectTouch(TouchPhase::Moved, 2, 170, 150);  // 20 px from the newer press point
    injectTouch(TouchPhase::Ended, 2, 170, 150);
    EXPECT_EQ(releases, 1);
    injectTouch(TouchPhase::Ended, 1, 100, 100);
    EXPECT_EQ(releases, 1) << "one press, one release";
    EXPECT_FALSE(ListenerUtils::isCaptured(first));
}

// A press is cancelled once the distance is equal to the tolerance, not just above it, so with
// tolerance 0 even a move of 0 px ends it.
TEST_F(ReleaseHandlerTest, ToleranceZeroCancelsAtTheFirstMoveEvenInPlace) {
    auto b = button();
    int releases = 0;
    ListenerUtils::addReleaseHandler(
        b, [&](TouchEvent&) { ++releases; }, {}, {}, 0);
    TouchEvent e;
    e.id = 99;
    e.x = e.y = 100;
    for (auto phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
        e.phase = phase;
        input::dispatchTouch(e);
    }
    EXPECT_EQ(releases, 0);
}

// If a press took the half-grown scale as its rest scale, repeated taps would shrink the button
// further each time: pressed again at 1.9 it would aim for 1.71 rather than 2 x 0.9 = 1.8.
TEST_F(ReleaseHandlerTest, QuickPressesNeverShrinkBelowTheFactor) {
    auto b = button();
    b->xScale = b->yScale = 2;
    double scaleAtRelease = 0;
    ListenerUtils::addFocusedTouchReactiveReleaseHandler(b, [&](TouchEvent&) { scaleAtRelease = b->xScale; });
    // Each press and each pause lasts 40 ms, so the next touch can arrive while the scale is still
    // changing.
    for (int i = 0; i < 4; ++i) {
        injectTouch(TouchPhase::Began, 1, 100, 100);
        clock::advance(40);
        injectTouch(TouchPhase::Ended, 1, 100, 100);
        clock::advance(40);
    }
    injectTouch(TouchPhase::Began, 1, 100, 100);
    double smallest = b->xScale;
    // Sampled frame by frame, because a dip below 1.8 that recovers before the end would not show
    // in the final scale.
    for (int i = 0; i < 6; ++i) {
        clock::advance(clock::kFrameMs);
        smallest = std::min(smallest, b->xScale);
    }
    EXPECT_NEAR(smallest, 1.8, 1e-9) << "factor x rest, the rest scale put back before each press";
    // Checked before the last lift, which would overwrite the value recorded by the fourth quick
    // tap.
    EXPECT_GT(scaleAtRelease, 1.7);
    injectTouch(TouchPhase::Ended, 1, 100, 100);
    clock::advance(200);
    EXPECT_DOUBLE_EQ(b->xScale, 2);
    EXPECT_DOUBLE_EQ(b->yScale, 2);
}

// A button left in the interface when the program ends: the display tree goes with
// the process, after the engine's tween list, and the button's press feedback is let
// go of then. Run in a fresh process of its own, so that the engine's records are made
// in the order the game makes them (the display tree first).
TEST(ReleaseHandlerAtExit, AButtonLeftInTheInterfaceEndsCleanly) {
    // In this style the child process runs the test binary anew instead of continuing from a fork
    // of the current state, so nothing earlier tests created exists in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child. std::exit destroys the static objects, and a crash during that
    // destruction would change the exit status from the expected 0. The local pointer is dropped
    // first, so it does not keep the button alive alongside the display tree.
    EXPECT_EXIT(
        {
            display::reset();
            clock::reset();
            setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
            Global::load();
            auto b = display::newRect(50, 50, 150, 150, interface.get());
            ListenerUtils::addFocusedTouchReactiveReleaseHandler(b, [](TouchEvent&) {});
            injectTouch(TouchPhase::Began, 1, 100, 100);  // its shrink under way
            clock::advance(20);
            b.reset();
            // As the game's own end: the modules let go, the display tree is left as it is.
            Modules::resetAll();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
