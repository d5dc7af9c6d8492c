// Scroll boxes under a finger on the virtual clock: the half-speed drag past an
// end and the spring-back, the glide and its end, the rest that leaves no glide,
// and boxes with nothing to scroll.
#include <gmock/gmock.h>

#include <cmath>

#include "toolkit/iwscrollbox.h"
#include "toolkit/iwtabs.h"
#include "toolkit/iwverticalscrollbox.h"
#include "windowsfixture.h"

using namespace tindora;

using namespace windowstest;
namespace display = platform::display;
namespace input = platform::input;

namespace {
// A 300 x 180 panel no screen draws, so that its size stays put.
constexpr const char* kArea = "zzResources/Interface/Icons/ScrollBackground.png";  // 300 x 180

std::vector<ScrollBoxItem> items(int count, double w = 80, double h = 60) {
    std::vector<ScrollBoxItem> list;
    for (int i = 0; i < count; ++i) {
        auto g = display::newGroup();
        auto r = display::newRect(-w / 2, -h / 2, w, h, g.get());
        r->setFillColor(60 + 30 * i, 140, 200);
        list.push_back({g, nullptr});
    }
    return list;
}

class ScrollBoxTest : public WindowsTest {
  protected:
    std::shared_ptr<ScrollBox> makeBox(int count) {
        auto box = ScrollBox::create(kArea);
        tindora::root->insert(box->group);
        box->group->x = 240;
        box->group->y = 160;
        box->setItems(items(count));
        return box;
    }
    // A drag of the mouse from (x, 160) by the given steps, each `stepMs` apart.
    void drag(double x, const std::vector<double>& steps, double stepMs) {
        input::injectMouseDown(x, 160);
        for (double dx : steps) {
            game.advance(stepMs);
            x += dx;
            input::injectMouseMove(x, 160);
        }
        lastX = x;
    }
    void lift(double restMs = 0) {
        if (restMs > 0) game.advance(restMs);
        input::injectMouseUp(lastX, 160);
    }
    double lastX = 0;
};
}  // namespace

TEST_F(ScrollBoxTest, PastTheEndAtHalfSpeedThenBackIn750ms) {
    auto box = makeBox(6);  // 505 px of content over 300: 215 px of travel
    ASSERT_DOUBLE_EQ(box->totalSize, 215);
    drag(240, {10, 40}, 20);
    EXPECT_NEAR(box->position, -30.0 / 215, 1e-9) << "the first 10 px whole, the next 40 at half";
    EXPECT_DOUBLE_EQ(box->contentGroup->x, 30);
    lift();
    game.advance(700);
    EXPECT_LT(box->position, 0);
    EXPECT_TRUE(box->springingBack());
    game.advance(70);
    EXPECT_DOUBLE_EQ(box->position, 0);
    EXPECT_FALSE(box->springingBack());
    EXPECT_FALSE(box->gliding());
}

TEST_F(ScrollBoxTest, AFlickGlidesSlowerEachStepAndStopsAtTheEnd) {
    auto box = makeBox(6);
    box->setPosition(0.5);
    drag(240, {-4}, 20);  // 0.2 px/ms towards the end
    lift();
    ASSERT_TRUE(box->gliding());
    const double start = box->position;
    game.advance(50);  // the first step
    EXPECT_NEAR(box->curScrollSpeed, -0.2 * 0.94, 1e-9);
    game.advance(34);  // one step a frame from then on
    EXPECT_NEAR(box->curScrollSpeed, -0.2 * 0.94 * 0.94, 1e-9);
    EXPECT_GT(box->position, start);

    // A fast flick reaches the end and stops there, without a spring-back.
    drag(240, {-60}, 10);
    lift();
    for (int i = 0; i < 30; ++i) {
        game.advance(34);
        ASSERT_LE(box->position, 1);
    }
    EXPECT_DOUBLE_EQ(box->position, 1);
    EXPECT_FALSE(box->gliding());
    EXPECT_FALSE(box->springingBack());
}

TEST_F(ScrollBoxTest, AFingerThatRestsLeavesNoGlide) {
    auto box = makeBox(6);
    box->setPosition(0.5);
    drag(240, {-30}, 10);
    const double held = box->position;
    lift(60);
    game.advance(300);
    EXPECT_DOUBLE_EQ(box->position, held);
    EXPECT_FALSE(box->gliding());
}

TEST_F(ScrollBoxTest, BoxesWithNothingToScroll) {
    // Never had items: no travel, drags change nothing.
    auto empty = ScrollBox::create(kArea);
    tindora::root->insert(empty->group);
    empty->group->x = 240;
    empty->group->y = 160;
    drag(240, {-30, -30}, 20);
    lift();
    game.advance(100);
    EXPECT_DOUBLE_EQ(empty->position, 0);

    // Emptied: the old items are gone, the position stays.
    auto box = makeBox(6);
    box->setPosition(0.3);
    auto old = box->contents.front().group;
    box->setItems({});
    EXPECT_TRUE(old->removed());
    EXPECT_TRUE(box->contents.empty());
    EXPECT_DOUBLE_EQ(box->position, 0.3);

    // Narrower than the box: at position 1 with the meter at its right end.
    box->setItems(items(2));
    EXPECT_DOUBLE_EQ(box->position, 1);
    const auto bar = box->scrollBar->child(1)->contentBounds();
    EXPECT_NEAR(box->scrollMeter->contentBounds().xMax, bar.xMax - 4, 1e-9);
}

TEST_F(ScrollBoxTest, VerticalBoxDragsAndSpringsBack) {
    auto box = VerticalScrollBox::create(kArea);
    tindora::root->insert(box->group);
    box->group->x = 240;
    box->group->y = 160;
    box->setItems(items(5, 200, 60));  // 320 px of content over 180
    ASSERT_GT(box->totalScrollAmplitude, 0);
    EXPECT_DOUBLE_EQ(box->contentGroup->y, box->yMax) << "the top of the content at the top";
    input::injectMouseDown(240, 160);
    game.advance(20);
    input::injectMouseMove(240, 100);
    EXPECT_NEAR(box->position, 60 / box->totalScrollAmplitude, 1e-9);
    input::injectMouseMove(240, 160);
    input::injectMouseMove(240, 200);
    EXPECT_LT(box->position, 0);
    input::injectMouseUp(240, 200);
    // Back in 150 ms x the root of the distance x the item's width / 5.
    const double backMs = 150 * std::sqrt(-box->position) * 200 / 5;
    game.advance(backMs - 100);
    EXPECT_LT(box->position, 0);
    game.advance(150);
    EXPECT_DOUBLE_EQ(box->position, 0);
    box->setItems({});
    EXPECT_TRUE(box->contents.empty());
}

// Laying out anew destroys what the box held; items taken out first survive and can
// be laid out again (the help text keeps its header and body this way).
TEST_F(ScrollBoxTest, VerticalBoxItemsTakenOutSurviveTheNextLayout) {
    auto box = VerticalScrollBox::create(kArea);
    tindora::root->insert(box->group);
    auto first = items(2, 200, 60);
    const auto kept = first;
    box->setItems(first);

    const auto taken = box->takeItems();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_TRUE(box->contents.empty());
    box->setItems(taken);
    for (const auto& item : kept) {
        EXPECT_FALSE(item.group->removed());
        EXPECT_EQ(item.group->parent(), box->contentGroup.get());
    }

    box->setItems(items(1, 200, 60));
    for (const auto& item : kept) EXPECT_TRUE(item.group->removed()) << "not taken out: destroyed";
}

TEST_F(ScrollBoxTest, ATabPaneStandsOverItsScrollBox) {
    TabGroups shared{display::newGroup(), display::newGroup()};
    const TabSpec tab{
        IconsLoc + "StarmoneyTabInactive.png", IconsLoc + "StarmoneyTabActive.png", {}, "Starmoney"};
    TabPaneWithScrollableContents pane({tab}, shared, {kArea});
    ASSERT_TRUE(pane.scroller);
    pane.setPos(20, 30);
    // With shared groups the pane's own group is empty: the box stands right under y.
    EXPECT_DOUBLE_EQ(pane.scroller->group->x, 20 + 150 + 10);
    EXPECT_DOUBLE_EQ(pane.scroller->group->y, 30 + 90 - 3);
    EXPECT_DOUBLE_EQ(pane.scroller->scrollBar->x + pane.scroller->scrollBar->width() / 2, 20 + 150);
    EXPECT_DOUBLE_EQ(pane.scroller->scrollBar->y, 30 + 90 - 3 + 90);
}
