// Counters that count, bars, the progress pie and its blink, the time display.
#include "toolkit/iwcounters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/tmessages.h"
#include "sprites/eblinker.h"
#include "toolkitfixture.h"

using namespace platform;
using namespace tindora;

namespace {

// Fixture for widgets that show a number or a share. Its main tool is follow(), which steps the
// clock one frame at a time and so sees each text a player would see.
class CountersTest : public ToolkitTest {
  protected:
    std::shared_ptr<NumberWithIcon> counter(CounterValue v, NumberWithIcon::Options o = {}) {
        return std::make_shared<NumberWithIcon>(std::move(v), IconsLoc + "Money.png", o);
    }
    // The texts a counter shows, frame by frame, until it stops counting, with the
    // time each appeared.
    struct Shown {
        // `texts` and `times` run in parallel: times[i] is when texts[i] was first seen, in ms
        // from the start of follow(). A text is entered only when it differs from the one before,
        // so the size less one is the number of visible steps.
        std::vector<std::string> texts;
        std::vector<double> times;
    };
    // The first text is read before the clock moves, so a counter that jumps straight to its
    // target gives a single entry. maxMs ends the loop if a counter never stops counting.
    Shown follow(NumberWithIcon& c, double maxMs = 2000) {
        Shown s{{c.field->text()}, {clock::kFrameMs * 0}};
        const double start = getTimer();
        while (c.counting() && getTimer() - start < maxMs) {
            clock::advance(clock::kFrameMs);
            if (c.field->text() != s.texts.back()) {
                s.texts.push_back(c.field->text());
                s.times.push_back(getTimer() - start);
            }
        }
        return s;
    }
};

TEST_F(CountersTest, CountingSteps) {
    struct Case {
        double from, to;
        std::vector<std::string> texts;  // empty: only the first, last and count are checked
        // An upper bound on visible changes, not an exact count. From 0 to 100 in at most 15
        // changes means that the steps grow with the difference.
        int maxSteps;
    };
    // A difference below 4 is shown at once, and from 4 up the small cases go in steps of 2. From
    // 0 to 5 that gives 2, 4 and then 6, which is past the target and is shown as 5.
    const Case cases[] = {
        {0, 3, {"3"}, 0},
        {0, 4, {"0", "2", "4"}, 2},
        {0, 10, {"0", "2", "4", "6", "8", "10"}, 5},
        {0, 5, {"0", "2", "4", "5"}, 3},  // the third step passes the target
        {0, 100, {}, 15},
        {100, 0, {}, 15},
        {7, 7, {"7"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        auto n = counter(c.from);
        n->setValue(c.to);
        // getValue() gives the target while the field is still counting towards it, so code that
        // needs what is on the screen has to read field->text().
        EXPECT_EQ(std::get<double>(n->getValue()), c.to) << "the target at once";
        const auto shown = follow(*n);
        if (!c.texts.empty()) {
            EXPECT_EQ(shown.texts, c.texts);
        }
        EXPECT_EQ(shown.texts.back(), Messages::formatNumber(c.to));
        EXPECT_LE(static_cast<int>(shown.texts.size()) - 1, c.maxSteps);
        double last = c.from;
        for (const auto& t : shown.texts) {
            EXPECT_EQ(t.find('.'), std::string::npos) << t;
            const double v = std::stod(t);
            // The direction follows from the case: counting up may never fall back and counting
            // down may never rise. `last` starts at the old value, so the first text is checked as
            // well.
            EXPECT_TRUE(c.to >= c.from ? v >= last : v <= last) << "monotonic: " << t;
            last = v;
        }
        EXPECT_LT(shown.times.back(), 700) << "about 500 ms whatever the difference";
    }
    auto two = counter(0.0);
    two->setValue(4);
    const auto shown = follow(*two);
    ASSERT_EQ(shown.times.size(), 3u);
    // Two steps share the 500 ms, so they come 250 ms apart. A change is noticed only at the end
    // of a frame, hence the tolerance of one frame.
    EXPECT_NEAR(shown.times[1], 250, clock::kFrameMs);
    EXPECT_NEAR(shown.times[2] - shown.times[1], 250, clock::kFrameMs + 1);
}

TEST_F(CountersTest, RetargetingMidCountJumpsToTheOldTarget) {
    auto n = counter(0.0);
    n->setValue(100);
    // 150 ms is well inside a count of about 500 ms, so the counter is still on its way to 100
    // when it gets a new target.
    clock::advance(150);
    EXPECT_TRUE(n->counting());
    n->setValue(50);
    EXPECT_EQ(n->field->text(), "100") << "the previous target at once, then down from there";
    EXPECT_EQ(std::get<double>(n->getValue()), 50);
    const auto shown = follow(*n);
    EXPECT_EQ(shown.texts.back(), "50");
    // 2 is below the counting threshold of 4, so the text is right without advancing the clock.
    n->addValue(2);
    EXPECT_EQ(n->field->text(), "52");
}

TEST_F(CountersTest, TextStaysPutOnTheLeftAndReadyTextsAreShownAsTheyAre) {
    auto n = counter(5.0, {.prefix = "x", .postfix = "!"});
    EXPECT_EQ(n->field->text(), "x5!");
    // The field's x is its centre, so the left edge has to be worked out from the shown width. It
    // lies 2 px to the right of the icon's right edge.
    const double leftEdge = n->field->x - shownWidth(*n->field) / 2;
    EXPECT_NEAR(leftEdge, shownWidth(*n->icon) / 2 + 2, 1e-9);
    n->setValue(12345);
    // The count has to run to its end first, because the wider texts appear only along the way.
    // Each time the text widens, its centre must move right by half the growth.
    follow(*n);
    EXPECT_NEAR(n->field->x - shownWidth(*n->field) / 2, leftEdge, 1e-9)
        << "the left edge stays while it grows";

    auto ready = counter(std::string("3/10"), {.prefix = "(", .postfix = ")"});
    EXPECT_EQ(ready->field->text(), "(3/10)");
    // setText() replaces the whole text, so the brackets from the options are gone too.
    ready->setText("4/10");
    EXPECT_EQ(ready->field->text(), "4/10");
    EXPECT_EQ(std::get<std::string>(ready->getValue()), "3/10") << "setText leaves the value";
    // The prefix given here takes the place of the one from the options, and the ")" is not added
    // either. The value changes from a string to a number, and with no number to count from, 7
    // shows at once.
    ready->setValueWithPrefix("+", 7.0);
    EXPECT_EQ(ready->field->text(), "+7");
    ready->setValueWithText("a", 8.0, "b");
    EXPECT_EQ(ready->field->text(), "a8b");

    auto left = counter(1.0, {.scale = 2, .gap = 3, .textLeft = true});
    EXPECT_NEAR(left->field->x, -(2 * left->icon->width() + 6), 1e-9);
    EXPECT_DOUBLE_EQ(left->field->y, -2);
}

TEST_F(CountersTest, ProgressBarDrawsItsFraction) {
    ProgressBar bar(
        IconsLoc + "EnergyBar.png", IconsLoc + "EnergyMeter.png",
        {.icon = IconsLoc + "EnergyIcon.png", .minValue = 0, .maxValue = 40, .displayValue = true});
    EXPECT_EQ(bar.valueDisplay->text(), "0/40") << "the minimum until the first value";
    // Before the first setValue() the meter stands at full scale although the text already shows
    // the minimum. That makes this the place to note the left edge that later scales must keep.
    EXPECT_DOUBLE_EQ(bar.progressMeter->xScale, 1);
    const double left = bar.progressMeter->contentBounds().xMin;
    struct Case {
        double value, scale;
        bool shown;
        const char* text;
    };
    // The scale is the value's share of the range, but never below 0.01: 0.2 / 40 is 0.005 and is
    // raised to 0.01. At exactly 0 the meter is hidden instead. There is no upper limit, so 50 /
    // 40 gives 1.25.
    const Case cases[] = {{0, 0.01, false, "0/40"},
                          {0.2, 0.01, true, "0.2/40"},
                          {20, 0.5, true, "20/40"},
                          {50, 1.25, true, "50/40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        bar.setValue(c.value);
        EXPECT_NEAR(bar.progressMeter->xScale, c.scale, 1e-9);
        EXPECT_EQ(bar.progressMeter->isVisible, c.shown);
        EXPECT_EQ(bar.valueDisplay->text(), c.text);
        EXPECT_NEAR(bar.progressMeter->contentBounds().xMin, left, 1e-9) << "grows from its left edge";
    }
    bar.setValue(40);
    // A new range redraws the current value without another setValue(): 40 of 80 is a half.
    bar.setMinMax(0, 80);
    EXPECT_NEAR(bar.progressMeter->xScale, 0.5, 1e-9);
    EXPECT_EQ(bar.valueDisplay->text(), "40/80");
    bar.addValue(-40);
    EXPECT_FALSE(bar.progressMeter->isVisible);

    VerticalProgressBar vertical(IconsLoc + "EnergyBar.png", IconsLoc + "EnergyMeter.png", 0, 1);
    const double bottom = vertical.progressMeter->contentBounds().yMax;
    // The vertical bar has other limits than the horizontal one: the scale stays between 0.001 and
    // 1, so 1.5 is cut to 1.
    for (auto [v, s] : {std::pair{0.0, 0.001}, {1.5, 1.0}, {0.25, 0.25}}) {
        vertical.setValue(v);
        EXPECT_NEAR(vertical.progressMeter->yScale, s, 1e-12) << v;
        EXPECT_NEAR(vertical.progressMeter->contentBounds().yMax, bottom, 1e-9)
            << "stands on its bottom edge";
    }
    vertical.setTarget(IconsLoc + "Clock.png", 0.5);
    vertical.setTarget(IconsLoc + "Clock.png", 0.75);
    EXPECT_EQ(vertical.group->numChildren(), 3) << "one mark at a time";
}

// Gives the file name without folder and extension: "a/Full11.png" has its slash at 1 and its dot
// at 8, so 8 - 1 - 1 = 6 characters are taken from position 2. The search for the dot starts at
// the slash, so a dot in a folder name does no harm.
std::string pieceName(const ProgressPie::Piece& p) {
    const std::string path = p.filler->path();
    const auto slash = path.find_last_of('/');
    return path.substr(slash + 1, path.find('.', slash) - slash - 1);
}

TEST_F(CountersTest, ProgressPieFillsInOrderAndBlinksTheNextPiece) {
    ProgressPie pie;
    EXPECT_EQ(pie.currentFilledUnits, 12);
    EXPECT_FALSE(pie.blinkingPiece);
    // The vector is in filling order, not in the order of the picture numbers: it runs 11, 12, 1,
    // 2 and so on up to 10.
    EXPECT_EQ(pieceName(pie.pieces[0]), "Full11");
    EXPECT_EQ(pieceName(pie.pieces[2]), "Full1");
    struct Case {
        double fraction;
        int full;
        const char* blinking;
    };
    // The fraction times 12 is rounded down with a small allowance. 1/12 - 0.0005 still counts as
    // one full piece, while 0.999, which is 0.001 short of the whole, stays at 11.
    const Case cases[] = {{0.5, 6, "Full5"},
                          {0.999, 11, "Full10"},
                          {1, 12, nullptr},
                          {0, 0, "Full11"},
                          {1.0 / 12 - 0.0005, 1, "Full12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        pie.update(c.fraction);
        int full = 0;
        for (int k = 0; k < 12; ++k) {
            full += pie.pieces[k].full;
            // The full pieces are always the first ones in the vector, without gaps.
            EXPECT_EQ(pie.pieces[k].full, k < c.full);
        }
        EXPECT_EQ(full, c.full);
        if (c.blinking) {
            ASSERT_TRUE(pie.blinkingPiece);
            // The piece that blinks is the first one not yet full. A full pie has no such piece,
            // and pieces[12] would be past the end, hence the separate branch for null.
            EXPECT_EQ(pie.blinkingPiece, pie.pieces[c.full].filler);
            EXPECT_EQ(pieceName(pie.pieces[c.full]), c.blinking);
            EXPECT_TRUE(Blinker::isBlinking(pie.blinkingPiece.get()));
        } else {
            EXPECT_FALSE(pie.blinkingPiece);
        }
    }
    // Piece geometry: piece n at 30 (n - 1) degrees on a circle of 15.
    const auto& eleven = pie.pieces[0];
    EXPECT_NEAR(eleven.group->x, 15 * std::cos(300 * M_PI / 180), 1e-9);
    EXPECT_NEAR(eleven.group->y, 15 * std::sin(300 * M_PI / 180), 1e-9);
    // The rotation is compared as stored, not reduced to a full turn: 366 and 6 look the same but
    // would not be equal here.
    EXPECT_DOUBLE_EQ(eleven.group->rotation, 366);
}

TEST_F(CountersTest, ProgressPieLeavesTheBlinkingPieceLitWhenItFalls) {
    ProgressPie pie;
    pie.update(0.5);
    // Half full means six pieces, so this is the filler of pieces[6]. The copy keeps it at hand
    // after the pie has moved on to another piece.
    auto blinking = pie.blinkingPiece;
    clock::advance(2000);
    auto before = blinking;
    pie.update(0.5);
    EXPECT_EQ(pie.blinkingPiece, before) << "the same count changes nothing";
    // Falling to three full pieces makes pieces[3] blink and hides the fillers of 4 and 5. The
    // piece that was blinking before is treated differently and stays visible.
    pie.update(0.25);
    EXPECT_FALSE(pie.pieces[3].full);
    EXPECT_FALSE(pie.pieces[4].full);
    EXPECT_FALSE(pie.pieces[5].full);
    EXPECT_EQ(pie.blinkingPiece, pie.pieces[3].filler);
    // The soft stop lets the old blink run out instead of cutting it off, so it needs time before
    // the piece can be checked at rest.
    clock::advance(4000);
    EXPECT_FALSE(Blinker::isBlinking(blinking.get())) << "the old piece ended its soft stop";
    EXPECT_TRUE(blinking->isVisible) << "and stays lit";
    EXPECT_GT(blinking->alpha, 0.9);
    EXPECT_LT(blinking->alpha, 0.93);
    EXPECT_FALSE(pie.pieces[5].filler->isVisible);
}

TEST_F(CountersTest, TimeDisplay) {
    TimeDisplay time;
    EXPECT_EQ(time.hours->text() + time.minutes->text() + time.seconds->text(), "24:00:00");
    const double minutesX = time.minutes->x;
    struct Case {
        double seconds;
        const char *h, *m, *s;
    };
    // The colons belong to the hours and minutes texts. 725 s is 12 x 60 + 5. 360000 s is 100
    // hours, which do not wrap at 24 and may take three digits. In 3661.7 the part of a second is
    // dropped.
    const Case cases[] = {{725, "00:", "12:", "05"},
                          {45, "00:", "00:", "45"},
                          {360000, "100:", "00:", "00"},
                          {3661.7, "01:", "01:", "01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        time.setTimeInSeconds(c.seconds);
        EXPECT_EQ(time.hours->text(), c.h);
        EXPECT_EQ(time.minutes->text(), c.m);
        EXPECT_EQ(time.seconds->text(), c.s);
    }
    EXPECT_DOUBLE_EQ(time.minutes->x, minutesX) << "the texts do not move with their digits";
    time.setLabel("Ready in");
    EXPECT_EQ(time.group->numChildren(), 2);
}

TEST_F(CountersTest, InertWidgets) {
    TextWithBackground t("Hi", IconsLoc + "MoneyBackground.png");
    EXPECT_EQ(t.group->numChildren(), 2);
    LabeledCounter l;
    // Setting a value is accepted but draws nothing, so the group stays empty.
    l.setValue(3);
    EXPECT_EQ(l.group->numChildren(), 0);
}

}  // namespace
