// The developer's overlays and helpers: the frame rate, function timings, the empty
// diagonals at an island map's corners, and the accelerating blink.
#include <gtest/gtest.h>

#include "foundation/deventbus.h"
#include "foundation/dmodules.h"
#include "foundation/events.h"
#include "foundation/ueffects.h"
#include "foundation/ufunctiontimeoutput.h"
#include "foundation/uisometricimagemaputils.h"
#include "foundation/uperformanceoutput.h"
#include "foundation/urandom.h"
#include "platform/display.h"
#include "platform/timer.h"

using namespace tindora;
namespace display = platform::display;

namespace {
// Tests the developer helpers with a clock that is moved by hand, so frame rates, durations and
// blink phases come out as exact numbers without waiting. The overlays and the blink are created
// first, then frames or events are fed in, and their text, groups and alpha are read directly. The
// map and random tests need no clock and compare plain results. Modules, display and clock are
// reset before and after each test, so no listener or timer reaches the next one.
class DeveloperToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::resetAll();
        display::reset();
        platform::clock::reset();
    }
    void TearDown() override { SetUp(); }
};

// Searching backwards from position 0 can match only at the very start of the text.
bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// A map from rows of text, one row per y, one character per x: '.' empty.
IsometricImageMapUtils::Map mapOf(const std::vector<std::string>& rows) {
    // The map is indexed [x][y] while the text is rows[y][x]. The first row sets the width, so
    // there must be at least one row and none may be longer than the first. {"#..#", "....",
    // "#..#"} becomes four columns of three cells.
    IsometricImageMapUtils::Map map(rows.front().size(), std::vector<int>(rows.size(), 0));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) map[x][y] = rows[y][x] == '.' ? 0 : 1;
    return map;
}
}  // namespace

TEST_F(DeveloperToolsTest, PerformanceOutputShowsTheFrameRate) {
    auto overlay = PerformanceOutput::create();
    platform::clock::runFrame(1000);
    // 25 ms after the previous frame gives 1000 / 25 = 40; the 100 ms step that follows gives 10.
    platform::clock::runFrame(1025);
    EXPECT_TRUE(startsWith(overlay->framerate->text(), "FPS: 40(min: ")) << overlay->framerate->text();
    platform::clock::runFrame(1125);
    EXPECT_EQ(overlay->framerate->text(), "FPS: 10(min: 1)") << "the first frame measured from 0";
    EXPECT_TRUE(startsWith(overlay->memory->text(), "Mem: ")) << overlay->memory->text();
    EXPECT_NE(overlay->memory->text().find(" mb"), std::string::npos);
    // The group is kept in its own variable so that it can still be asked after the overlay is
    // gone.
    auto group = overlay->group;
    overlay.reset();
    EXPECT_TRUE(group->removed());
    platform::clock::runFrame(1200);  // no overlay left to refresh
}

TEST_F(DeveloperToolsTest, FunctionTimeOutputShowsOneRowPerName) {
    auto overlay = FunctionTimeOutput::create();
    platform::clock::advance(1000);
    DebugEventBus::fireEvent(Event(events::functionTime).set("name", "load").set("state", "start"));
    // The start was at 1000 and the end falls at 1120, which makes the row read 120(1120 - 1000).
    platform::clock::advance(120);
    DebugEventBus::fireEvent(Event(events::functionTime).set("name", "load").set("state", "end"));
    EXPECT_EQ(overlay->itemCount, 1);
    ASSERT_EQ(overlay->timeOutputs.count("load"), 1u);
    EXPECT_EQ(overlay->timeOutputs["load"]->text(), "120(1120 - 1000)");
    EXPECT_DOUBLE_EQ(overlay->console->contentBounds().height(), 20);
    EXPECT_DOUBLE_EQ(overlay->console->contentBounds().yMin, 0);
    overlay.reset();
    // Nothing is expected here: the event must simply not reach the destroyed overlay.
    DebugEventBus::fireEvent(Event(events::functionTime).set("name", "load").set("state", "start"));
}

TEST_F(DeveloperToolsTest, EmptyDiagonalsAtTheCorners) {
    using IsometricImageMapUtils::getIsometricOffsetsForMap;
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int top, bottom, left, right;
    };
    // Each offset is the smallest level that holds a filled cell. With x and y counted from 1 on a
    // map of w by h, the expected levels are x + y - 2 for top, w + h - x - y for bottom, x + h -
    // y for left and w - x + y - 1 for right. The cell (2, 2) on 4 by 4 gives 2, 4, 4 and 3. Left
    // begins at 1, so a filled left corner gives 1 and not 0.
    const Case kCases[] = {
        {"four island corners", {"#..#", "....", "#..#"}, 0, 0, 1, 0},
        {"a full square", {"###", "###", "###"}, 0, 0, 1, 0},
        {"one cell in the middle", {".....", ".....", "..#..", ".....", "....."}, 4, 4, 5, 4},
        {"a cell off the corners", {"....", ".#..", "....", "...."}, 2, 4, 4, 3},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto offsets = getIsometricOffsetsForMap(mapOf(c.rows));
        ASSERT_TRUE(offsets);
        EXPECT_EQ(offsets->top, c.top);
        EXPECT_EQ(offsets->bottom, c.bottom);
        EXPECT_EQ(offsets->left, c.left);
        EXPECT_EQ(offsets->right, c.right);
    }
    // A map without a filled cell gives no offsets at all, since zeros would read as filled
    // corners.
    EXPECT_FALSE(getIsometricOffsetsForMap(mapOf({"...", "..."}))) << "no island at all";
    EXPECT_FALSE(getIsometricOffsetsForMap({}));
    const auto map = mapOf({"#..#", "....", "#..#"});
    EXPECT_EQ(IsometricImageMapUtils::getPointSetForBottomLevel(map, 0),
              (IsometricImageMapUtils::PointSet{{4, 3}}));
    EXPECT_TRUE(IsometricImageMapUtils::getPointSetForLeftLevel(map, 0).empty());
    // Level 3 covers the cells with x + y = 5, which are (4, 1), (3, 2) and (2, 3). Only filled
    // cells enter the set, so (4, 1) remains.
    EXPECT_EQ(IsometricImageMapUtils::getPointSetForTopLevel(map, 3),
              (IsometricImageMapUtils::PointSet{{4, 1}}));
}

// Nothing for 2 s; then between half and full alpha, faster and faster, ending after
// 7 s at a moment it is nearly opaque.
TEST_F(DeveloperToolsTest, AcceleratedBlinkEndsNearlyOpaque) {
    auto target = std::make_shared<Effects::Target>();
    target->group = display::newRect(0, 0, 10, 10);
    std::vector<double> ends;
    Effects::acceleratedBlink(target, [&](Effects::Target& t) {
        EXPECT_EQ(&t, target.get());
        ends.push_back(platform::getTimer());
    });
    platform::clock::advance(1990);
    EXPECT_EQ(target->group->alpha, 1);
    // The lowest alpha is gathered on every frame, because the value at the end alone would not
    // show that the group ever dimmed.
    double least = 1;
    const auto frame =
        platform::addFrameListener([&](double) { least = std::min(least, target->group->alpha); });
    platform::clock::advance(10000);
    // The listener refers to local variables of this test, so it has to go before they do.
    platform::removeFrameListener(frame);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GT(ends[0], 7000);
    EXPECT_GE(target->group->alpha, 0.9);
    EXPECT_LT(least, 0.7);
    EXPECT_GE(least, 0.5);

    // A group that goes away ends the blink without a call.
    auto gone = std::make_shared<Effects::Target>();
    gone->group = display::newRect(0, 0, 10, 10);
    int called = 0;
    Effects::acceleratedBlink(gone, [&](Effects::Target&) { ++called; });
    // 2500 ms is past the quiet first 2 s, so the group is removed while the blink is running.
    platform::clock::advance(2500);
    gone->group->removeSelf();
    platform::clock::advance(100);
    EXPECT_FALSE(platform::timerActive(gone->curTimer));
    EXPECT_EQ(called, 0);
}

TEST_F(DeveloperToolsTest, ScriptedDrawsComeFirst) {
    // A range takes its low end plus the whole part of draw times count: 0.5 over 1 to 4 gives 1 +
    // 2 = 3, and 0.999999 over 1 to 255 gives 1 + 254 = 255.
    Random::script({0.5, 0.0, 0.999999, 1.5});
    EXPECT_EQ(Random::range(1, 4), 3);
    EXPECT_EQ(Random::unit(), 0.0);
    EXPECT_EQ(Random::range(1, 255), 255);
    EXPECT_EQ(Random::range(1, 3), 3) << "held inside [0, 1)";
    EXPECT_EQ(Random::scriptedLeft(), 0u);
    // With the script used up, the draws come from the generator itself, which must keep to the
    // same half-open interval.
    for (int i = 0; i < 100; ++i) {
        const double u = Random::unit();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
    }
    Random::script({0.25});
    Modules::resetAll();
    EXPECT_EQ(Random::scriptedLeft(), 0u) << "a reset forgets the script";
}
