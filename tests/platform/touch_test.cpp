// Touch input: the order listeners hear a touch, focus, taps, and the fingers.
#include "platform/touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/timer.h"

using namespace platform;
using input::injectTouch;

namespace {

// Each test gets a fresh stage with two overlapping squares. The lower covers 0 to 100 and the
// upper 50 to 150 on both axes, so (75, 75) hits both, (10, 10) only the lower and (300, 300)
// neither.
class TouchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock::reset();
        display::reset();
        // Two groups, each with a 100 x 100 square; the upper square overlaps the lower.
        lowerGroup_ = display::newGroup();
        lower_ = display::newRect(0, 0, 100, 100, lowerGroup_.get());
        upperGroup_ = display::newGroup();
        upper_ = display::newRect(50, 50, 100, 100, upperGroup_.get());
    }
    void TearDown() override {
        display::reset();
        clock::reset();
    }

    // A listener that logs "name phase" and answers `result`.
    ListenerId log(const std::shared_ptr<DisplayObject>& o, const std::string& name, bool result = false,
                   const std::string& kind = "touch") {
        return o->addEventListener(kind, [this, name, result](TouchEvent& e) {
            // The table is indexed by the numeric value of the phase, so its order must follow
            // that of `TouchPhase`.
            static const char* phases[] = {"began", "moved", "ended", "cancelled"};
            log_.push_back(
                name + " " +
                (e.name == "tap" ? "tap" + std::to_string(e.numTaps) : phases[static_cast<int>(e.phase)]));
            // An id is stored for each logged line, so `ids_[i]` belongs to `log_[i]`.
            ids_.push_back(e.id);
            return result;
        });
    }

    std::shared_ptr<Group> lowerGroup_, upperGroup_;
    std::shared_ptr<Rect> lower_, upper_;
    std::vector<std::string> log_;
    std::vector<std::uint64_t> ids_;
};

using Log = std::vector<std::string>;

TEST_F(TouchTest, LeafThenItsAncestorsThenTheNextLeafBelow) {
    // The listeners are added from the lower square upwards, so the expected order can come only
    // from the display tree and not from the order of adding.
    log(lower_, "lower");
    log(lowerGroup_, "lowerGroup");
    log(display::stage(), "stage");
    log(upper_, "upper");
    log(upperGroup_, "upperGroup");
    injectTouch(TouchPhase::Began, 1, 75, 75);
    EXPECT_EQ(log_,
              (Log{"upper began", "upperGroup began", "stage began", "lower began", "lowerGroup began"}))
        << "the stage, an ancestor of both, hears the event once";
}

TEST_F(TouchTest, FirstTrueStopsAndObjectsWithoutListenersLetThrough) {
    // This listener answers true, so its own group stays silent for both touches below.
    log(lower_, "lower", true);
    log(lowerGroup_, "lowerGroup");
    display::newRect(60, 60, 20, 20, upperGroup_.get());  // on top, deaf
    log(upperGroup_, "upperGroup");
    injectTouch(TouchPhase::Began, 1, 70, 70);
    // The new square has no listener, yet the touch still climbs to its group. The group is heard
    // once, although two of its children lie under the point.
    EXPECT_EQ(log_, (Log{"upperGroup began", "lower began"}));
    log_.clear();
    injectTouch(TouchPhase::Began, 2, 10, 10);  // only the lower square there
    EXPECT_EQ(log_, (Log{"lower began"}));
}

TEST_F(TouchTest, FocusTakenMidDispatchLetsTheEventFinish) {
    upper_->addEventListener("touch", [this](TouchEvent& e) {
        log_.push_back(std::string("upper ") + (e.phase == TouchPhase::Began   ? "began"
                                                : e.phase == TouchPhase::Moved ? "moved"
                                                                               : "ended"));
        // The focus is set while the Began is still being passed on. Because the listener answers
        // false, the group and the lower square hear that event as usual, and only later ones go
        // to the focused object alone.
        if (e.phase == TouchPhase::Began) input::setFocus(upper_, e.id);
        return false;
    });
    log(upperGroup_, "upperGroup");
    log(lower_, "lower");
    injectTouch(TouchPhase::Began, 1, 75, 75);
    EXPECT_EQ(log_, (Log{"upper began", "upperGroup began", "lower began"}));
    log_.clear();
    injectTouch(TouchPhase::Moved, 1, 10, 10);    // over the lower square only
    injectTouch(TouchPhase::Ended, 1, 300, 300);  // over nothing
    EXPECT_EQ(log_, (Log{"upper moved", "upper ended"})) << "the focused object alone, not its group";
    log_.clear();
    // The finger number is the same, but the press is a new touch, so the earlier focus does not
    // apply to it.
    injectTouch(TouchPhase::Began, 1, 10, 10);
    EXPECT_EQ(log_, (Log{"lower began"})) << "the focus ended with its touch";
}

TEST_F(TouchTest, RemovingTheFocusedObjectFreesTheFocus) {
    log(lower_, "lower");
    injectTouch(TouchPhase::Began, 1, 75, 75);
    // The focus is kept by touch id and not by finger number, so `touchId` has to translate while
    // the finger is down.
    input::setFocus(upper_, input::touchId(1));
    upper_->removeSelf();
    // With the focused square gone, the move is placed by its position again and reaches the lower
    // one.
    injectTouch(TouchPhase::Moved, 1, 80, 80);
    EXPECT_EQ(log_, (Log{"lower began", "lower moved"}));
    EXPECT_EQ(input::focus(input::touchId(1)), nullptr);
}

TEST_F(TouchTest, FocusOfEveryTouch) {
    log(lower_, "lower");
    log(upper_, "upper");
    // Without an id the focus takes in every touch, so both presses go to the upper square
    // although they lie only over the lower.
    input::setFocus(upper_);
    injectTouch(TouchPhase::Began, 1, 10, 10);
    injectTouch(TouchPhase::Began, 2, 20, 20);
    // Clearing the focus also affects touches already down: finger 2 began with the upper square,
    // and its next move goes to the lower.
    input::setFocus(nullptr);
    injectTouch(TouchPhase::Moved, 2, 25, 25);
    EXPECT_EQ(log_, (Log{"upper began", "upper began", "lower moved"}));
}

TEST_F(TouchTest, ListenersRemovedDuringADispatchAreSkippedAndGone) {
    // This is declared ahead of the first listener, which captures it by reference and reads it
    // only after the real id has been stored.
    ListenerId second = 0;
    ListenerId first = upper_->addEventListener("touch", [&](TouchEvent& e) {
        log_.push_back("first");
        if (e.phase == TouchPhase::Ended) {
            upper_->removeEventListener(first);
            upper_->removeEventListener(second);
        }
        return false;
    });
    second = log(upper_, "second");
    log(lower_, "lower");
    injectTouch(TouchPhase::Began, 1, 75, 75);
    // The first listener removes itself and the second while the event is being passed on. The
    // second is skipped at once, but the lower square still hears the end.
    injectTouch(TouchPhase::Ended, 1, 75, 75);
    injectTouch(TouchPhase::Began, 1, 75, 75);
    // The third press finds neither listener left, so "lower began" stands alone at the end.
    EXPECT_EQ(log_, (Log{"first", "second began", "lower began", "first", "lower ended", "lower began"}));
}

TEST_F(TouchTest, EveryPressHasAFreshIdAndMovesOnlyOnChange) {
    log(lower_, "lower");
    input::injectMouseDown(10, 10);
    input::injectMouseMove(10, 10);  // no change: nothing
    input::injectMouseMove(12, 10);
    injectTouch(TouchPhase::Began, 7, 20, 20);
    input::injectMouseUp(12, 10);
    input::injectMouseDown(10, 10);
    injectTouch(TouchPhase::Moved, 8, 30, 30);  // a finger that is not down
    EXPECT_EQ(log_, (Log{"lower began", "lower moved", "lower began", "lower ended", "lower began"}));
    ASSERT_EQ(ids_.size(), 5u);
    // The entries are mouse press, mouse move, finger 7 press, mouse release and second mouse
    // press. The first, second and fourth belong to one touch and share its id.
    EXPECT_EQ(ids_[0], ids_[1]);
    EXPECT_EQ(ids_[0], ids_[3]);
    EXPECT_NE(ids_[0], ids_[2]) << "two fingers";
    EXPECT_NE(ids_[4], ids_[0]) << "the mouse pressed again";
    EXPECT_NE(ids_[4], ids_[2]);
    EXPECT_EQ(input::touchId(input::kMouse), ids_[4]);
}

TEST_F(TouchTest, EventsCarryTheirStartAndTime) {
    TouchEvent last;
    lower_->addEventListener("touch", [&](TouchEvent& e) {
        // The event is copied so that its values can be checked after the dispatch is over.
        last = e;
        return true;
    });
    injectTouch(TouchPhase::Began, 1, 10, 20);
    clock::advance(100);
    injectTouch(TouchPhase::Moved, 1, 30, 40);
    EXPECT_EQ(last.phase, TouchPhase::Moved);
    EXPECT_DOUBLE_EQ(last.x, 30);
    // The start is that of the Began at (10, 20), while x and y follow the move; the time is that
    // of the virtual clock.
    EXPECT_DOUBLE_EQ(last.yStart, 20);
    EXPECT_DOUBLE_EQ(last.time, 100);
    EXPECT_EQ(last.target, lower_.get());
}

TEST_F(TouchTest, TapsFollowShortTouchesAndCount) {
    log(lower_, "lower", false, "tap");
    // Answering true stops a tap just as it stops a touch, so the stage logs nothing.
    log(lowerGroup_, "lowerGroup", true, "tap");
    log(display::stage(), "stage", false, "tap");
    log(lower_, "touch");  // taps do not reach touch listeners, nor touches tap listeners

    injectTouch(TouchPhase::Began, 1, 20, 20);
    // A move of exactly the tap distance still counts as a tap.
    injectTouch(TouchPhase::Moved, 1, 20 + input::kTapDistance, 20);
    injectTouch(TouchPhase::Ended, 1, 25, 20);
    clock::advance(200);
    // This tap comes 200 ms later and a little way off, yet it counts as the second of a series
    // and is reported as tap2.
    injectTouch(TouchPhase::Began, 1, 22, 22);
    injectTouch(TouchPhase::Ended, 1, 22, 22);
    EXPECT_EQ(log_, (Log{"touch began", "touch moved", "touch ended", "lower tap1", "lowerGroup tap1",
                         "touch began", "touch ended", "lower tap2", "lowerGroup tap2"}));
    log_.clear();

    clock::advance(1000);
    injectTouch(TouchPhase::Began, 1, 20, 20);
    // One unit beyond the tap distance makes the touch a drag for good, even though the finger is
    // lifted where it began.
    injectTouch(TouchPhase::Moved, 1, 20, 21 + input::kTapDistance);
    injectTouch(TouchPhase::Ended, 1, 20, 20);  // back where it began: still a drag
    injectTouch(TouchPhase::Began, 1, 20, 20);
    // A cancelled touch gives no tap, although it was short and did not move.
    injectTouch(TouchPhase::Cancelled, 1, 20, 20);
    EXPECT_EQ(log_, (Log{"touch began", "touch moved", "touch ended", "touch began", "touch cancelled"}));
}

TEST_F(TouchTest, ObserversHearEveryTouchAfterItsDispatchWhoeverHandledIt) {
    log(upper_, "upper", true);
    std::vector<std::string> seen;
    // The id is declared first so that the observer can capture it and remove itself from inside
    // its own call.
    input::TouchObserverId self = 0;
    self = input::addTouchObserver([&](const TouchEvent& e) {
        // The last logged line shows what the listeners had done by the time the observer ran;
        // "before" would mean it came ahead of them.
        seen.push_back(log_.empty() ? "before" : log_.back());
        if (e.phase == TouchPhase::Ended) input::removeTouchObserver(self);
    });
    injectTouch(TouchPhase::Began, 1, 75, 75);    // handled by the upper square
    injectTouch(TouchPhase::Ended, 1, 300, 300);  // over nothing at all
    injectTouch(TouchPhase::Began, 1, 75, 75);
    // The second entry comes from the end over nothing: no listener logged it, so the last line
    // was still "upper began". The third press adds no entry, because the observer had removed
    // itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"upper began", "upper began"}))
        << "after the listeners, also for an end no object heard; gone once removed";
}

}  // namespace
