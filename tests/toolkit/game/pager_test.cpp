// The pager's snapping under a finger, its arrows at the ends, the paged window's
// counter and lock, and what a pager leaves behind when it goes.
#include <gmock/gmock.h>

#include "toolkit/iorientationmanager.h"
#include "toolkit/iwdiscreetscrollbox.h"
#include "toolkit/iwwindowwithdiscreetscroll.h"
#include "toolkit/ulistenerutils.h"
#include "windowsfixture.h"

using namespace tindora;

using namespace windowstest;
namespace display = platform::display;
namespace input = platform::input;

namespace {
ScrollBoxItem page(int n) {
    auto g = display::newGroup();
    auto r = display::newRect(0, 0, 300, 200, g.get());
    r->setFillColor(240 - 40 * n, 200, 120 + 30 * n);
    auto label = display::newText("page " + std::to_string(n), 120, 90, "Velmarc", 20, g.get());
    label->setTextColor(0, 0, 0);
    return {g, nullptr};
}
std::vector<ScrollBoxItem> pages(int count) {
    std::vector<ScrollBoxItem> list;
    for (int i = 1; i <= count; ++i) list.push_back(page(i));
    return list;
}

class PagerTest : public WindowsTest {
  protected:
    void SetUp() override {
        WindowsTest::SetUp();
        pager = DiscreetScrollBox::create("zzResources/Interface/Windows/DiscreetScrollerBackground.png");
        tindora::interface->insert(pager->group);  // beneath `screen`, as every window
        pager->group->x = 240;
        pager->group->y = 175;
        pager->setItems(pages(4));
        pager->addPositionChangeStartHandler([this](std::optional<int> s, std::optional<int> t) {
            starts.emplace_back(s.value_or(0), t.value_or(0));
        });
    }
    double pagePixels() const { return pager->contentGroup->width() / pager->itemCount; }

    // From `fromPage`, one move of `pagesMoved` (positive towards later pages) taking
    // `moveMs`, a rest, the release, and the snap's end.
    int swipe(int fromPage, double pagesMoved, double moveMs, double restMs) {
        pager->setPage(fromPage);
        input::injectMouseDown(240, 175);
        game.advance(moveMs);
        const double x = 240 - pagesMoved * pagePixels();
        input::injectMouseMove(x, 175);
        if (restMs > 0) game.advance(restMs);
        input::injectMouseUp(x, 175);
        game.advance(800);
        return static_cast<int>(pager->position);
    }

    std::shared_ptr<DiscreetScrollBox> pager;
    std::vector<std::pair<int, int>> starts;
};
}  // namespace

TEST_F(PagerTest, ReleaseSnapsToAWholePage) {
    struct Case {
        const char* what;
        int from;
        double pagesMoved, speed, restMs;  // speed in px/ms
        int want;
    };
    const Case cases[] = {
        {"0.6 page slowly", 1, 0.6, 0.1, 150, 2},
        {"0.4 page slowly", 1, 0.4, 0.1, 150, 1},
        {"a flick of 0.3 page at 0.4 px/ms", 1, 0.3, 0.4, 0, 2},
        {"the same flick after resting 150 ms", 1, 0.3, 0.4, 150, 1},
        {"back from page 3 to 2.8 slowly", 3, -0.2, 0.1, 150, 3},
        {"back from page 3 to 2.8 with a flick", 3, -0.2, 0.4, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double moveMs = std::abs(c.pagesMoved) * pagePixels() / c.speed;
        EXPECT_EQ(swipe(c.from, c.pagesMoved, moveMs, c.restMs), c.want);
        EXPECT_DOUBLE_EQ(pager->position, c.want);
    }
}

TEST_F(PagerTest, BeforeTheFirstPageThePagesMoveHalfAsFar) {
    input::injectMouseDown(240, 175);
    game.advance(100);
    input::injectMouseMove(240 + 0.2 * pagePixels(), 175);  // from page 1 itself: whole
    game.advance(100);
    input::injectMouseMove(240 + 0.4 * pagePixels(), 175);  // before page 1: half
    EXPECT_NEAR(pager->position, 1 - 0.2 - 0.1, 1e-9);
    game.advance(200);
    input::injectMouseUp(240 + 0.4 * pagePixels(), 175);
    game.advance(800);
    EXPECT_DOUBLE_EQ(pager->position, 1);
}

TEST_F(PagerTest, ArrowsStayAtTheEndsAndCountFromTheLatestSnap) {
    pager->previous();
    game.advance(800);
    EXPECT_DOUBLE_EQ(pager->position, 1);
    pager->setPage(4);
    pager->endPosition.reset();
    pager->next();
    game.advance(800);
    EXPECT_DOUBLE_EQ(pager->position, 4);
    EXPECT_THAT(starts, testing::ElementsAre(std::pair{1, 1}, std::pair{4, 4}));

    // Two presses during one snap move on two pages.
    pager->previous();
    game.advance(100);
    pager->previous();
    game.advance(800);
    EXPECT_DOUBLE_EQ(pager->position, 2);
}

TEST_F(PagerTest, WhileDraggedEveryTouchIsThePagers) {
    int elsewhere = 0;
    auto other = display::newRect(0, 0, 60, 60, tindora::interface.get());
    other->addEventListener("touch", [&](platform::TouchEvent&) { return ++elsewhere, true; });
    input::injectTouch(platform::TouchPhase::Began, 1, 240, 175);
    input::injectTouch(platform::TouchPhase::Began, 2, 30, 30);
    game.advance(300);
    // The moves count from the point the drag remembered, whichever finger makes them.
    const double x = 240 - 0.6 * pagePixels();
    input::injectTouch(platform::TouchPhase::Moved, 2, x, 30);
    EXPECT_NEAR(pager->position, 1.6, 1e-9);
    input::injectTouch(platform::TouchPhase::Ended, 2, x, 30);
    EXPECT_EQ(elsewhere, 0);
    game.advance(800);
    EXPECT_DOUBLE_EQ(pager->position, 2);
}

TEST_F(PagerTest, APagedWindowCountsItsPagesAndLocksTheLast) {
    auto paged = WindowWithDiscreetScroll::create("zzResources/Interface/Friends/WindowIcon.png", "Friends");
    tindora::interface->insert(paged->group);
    paged->setItems(pages(1));
    EXPECT_EQ(paged->counterText->text(), "1/1");
    EXPECT_TRUE(paged->lock->isVisible);

    paged->addItem(page(2));
    EXPECT_EQ(paged->counterText->text(), "1/2");
    EXPECT_FALSE(paged->lock->isVisible);
    EXPECT_DOUBLE_EQ(paged->items->position, 1);

    // The next arrow, and a drag through the frame's opening, move the pages.
    tap(paged->nextArrow->x, paged->nextArrow->y);
    game.advance(800);
    EXPECT_EQ(paged->curPos, 2);
    EXPECT_EQ(paged->counterText->text(), "2/2");
    EXPECT_TRUE(paged->lock->isVisible);
    tap(paged->lock->x, paged->lock->y);  // over the arrow, which still works
    game.advance(800);
    EXPECT_DOUBLE_EQ(paged->items->position, 2);
    input::injectMouseDown(120, 175);
    game.advance(300);
    input::injectMouseMove(120 + 0.7 * paged->items->itemWidth, 175);
    game.advance(300);
    input::injectMouseUp(120 + 0.7 * paged->items->itemWidth, 175);
    game.advance(800);
    EXPECT_DOUBLE_EQ(paged->items->position, 1);
    ASSERT_TRUE(display::saveScreenshot((screenshotDir() / "window-pager.png").string()));

    // Gone with its window: no orientation call, no drag listener left on the screen.
    const int before = OrientationManager::componentCount();
    paged->group->removeSelf();
    paged.reset();
    EXPECT_EQ(OrientationManager::componentCount(), before - 1);
    pager.reset();
    EXPECT_EQ(OrientationManager::componentCount(), 0);
    EXPECT_FALSE(tindora::screen->hasEventListener("touch"));
}

// A page button takes the focus of its touch, so the end of a tap on it reaches the
// button alone; the drag its press began must end anyway, or the next touch anywhere
// (the window's close icon among them) would be swallowed.
TEST_F(PagerTest, ATapOnAPageButtonEndsTheDragItsPressBegan) {
    auto paged = WindowWithDiscreetScroll::create("zzResources/Interface/Friends/WindowIcon.png", "Friends");
    tindora::interface->insert(paged->group);
    std::vector<ScrollBoxItem> list = pages(3);
    auto button =
        display::newRect(100, 60, 100, 80, std::static_pointer_cast<platform::Group>(list[0].group).get());
    button->setFillColor(40, 120, 40);
    int pressedButton = 0, movementEnds = 0;
    ListenerUtils::addTouchTransparentFocusedTouchReactiveReleaseHandler(
        button, [&](platform::TouchEvent&) { ++pressedButton; });
    paged->setItems(std::move(list));
    paged->items->addMovementEndHandler([&] { ++movementEnds; });
    paged->window->open(Event());
    int closes = 0;
    paged->window->addCloseHandler([&](ScreenWindow&) { ++closes; });
    game.advance(100);

    const auto at = button->localToContent(0, 0);
    for (auto phase : {platform::TouchPhase::Ended, platform::TouchPhase::Cancelled}) {
        SCOPED_TRACE(phase == platform::TouchPhase::Ended ? "ended" : "cancelled");
        input::injectTouch(platform::TouchPhase::Began, 1, at.x, at.y);
        EXPECT_TRUE(paged->items->began);
        input::injectTouch(phase, 1, at.x, at.y);
        EXPECT_FALSE(paged->items->began);
        game.advance(800);
        EXPECT_DOUBLE_EQ(paged->items->position, 1);
    }
    EXPECT_EQ(pressedButton, 1);
    EXPECT_EQ(movementEnds, 2);

    auto icon = paged->window->closeIcon;
    const auto close = icon->localToContent(0, 0);
    tap(close.x, close.y);
    game.advance(500);
    EXPECT_EQ(closes, 1);
}
