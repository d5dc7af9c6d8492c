// Buttons, switches and tabs, driven by scripted touches.
#include "toolkit/iwbuttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "toolkit/iwtabs.h"
#include "toolkitfixture.h"

using namespace platform;
using namespace tindora;

namespace {

// Fixture for tests that place a widget at a known point, touch that point and read back its
// public parts. Nothing moves by itself here: a slide gets on only when a test advances the clock.
class ButtonsTest : public ToolkitTest {
  protected:
    // Both phases carry touch id 1 and the same point, so they make up one tap. The clock does not
    // advance between them or afterwards, so what a test reads straight after a tap is the
    // immediate effect.
    void tapAt(double x, double y) {
        input::injectTouch(TouchPhase::Began, 1, x, y);
        input::injectTouch(TouchPhase::Ended, 1, x, y);
    }
    // A template because the widgets are used here without a common base class; all it asks of W
    // is a `group` with x and y. It sets the position rather than adding to it.
    template <typename W>
    void place(W& w, double x, double y) {
        w.group->x = x;
        w.group->y = y;
    }
};

TEST_F(ButtonsTest, SwitchSlidesAndTellsItsListeners) {
    Switch s;
    place(s, 240, 160);
    std::vector<bool> heard;
    s.addStateChangeListener([&](bool on) { heard.push_back(on); });
    s.setState(false);
    EXPECT_TRUE(heard.empty()) << "no change, no call";
    // The switch starts off, so this tap turns it on, and 300 ms is enough for the slide to end.
    tapAt(240, 160);
    clock::advance(300);
    const double onX = s.switchImage->width() / 4 + 10;
    EXPECT_DOUBLE_EQ(s.switchImage->x, onX);
    // The tap has already turned the switch on, so this repeats the current state and must not add
    // a second true to `heard`.
    s.setState(true);
    EXPECT_EQ(heard, (std::vector<bool>{true}));

    s.setState(false);
    clock::advance(300);
    EXPECT_DOUBLE_EQ(s.switchImage->x, 0);
    // Set on and off within the slide: it turns back from where it stands.
    s.flip();
    // 50 ms leaves the slide unfinished, so the next flip catches the switch between its two
    // places.
    clock::advance(50);
    EXPECT_GT(s.switchImage->x, 0);
    s.flip();
    double last = s.switchImage->x;
    // Frame by frame the picture may only stand still or move left; the 1e-9 allows for rounding.
    // Ten frames must be enough to bring it back to exactly 0.
    for (int i = 0; i < 10; ++i) {
        clock::advance(clock::kFrameMs);
        EXPECT_LE(s.switchImage->x, last + 1e-9) << "no jump back to the on place";
        last = s.switchImage->x;
    }
    EXPECT_DOUBLE_EQ(s.switchImage->x, 0);
    // In order: the tap, setState(false) and the two flips. The second true is there although the
    // slide never reached the on place, so listeners are told of the change of state and not of
    // the arrival.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));

    SwitchButton framed;
    EXPECT_EQ(framed.group->numChildren(), 2);
    // Children are counted from 1 and later ones are drawn over earlier ones, so child 1 is the
    // lowest.
    EXPECT_EQ(framed.group->child(1), framed.inner->switchImage)
        << "the background frame lies over the switch";
    EXPECT_EQ(framed.curState, SwitchButton::State::Off);
}

TEST_F(ButtonsTest, PushButtonAndLabelledButtons) {
    PushButton push(IconsLoc + "Play.png", IconsLoc + "Login.png");
    place(push, 100, 100);
    std::vector<bool> heard;
    push.addStateChangeHandler([&](bool p) { heard.push_back(p); });
    tapAt(100, 100);
    tapAt(100, 100);
    // Unlike Switch, a push button set from code does not call its handlers: the pictures change
    // to the pressed state, but `heard` keeps only the two taps.
    push.setState(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(push.downState->isVisible);
    EXPECT_FALSE(push.upState->isVisible);

    // Held by pointer so that the button can be destroyed in the middle of the test.
    auto withIcon =
        std::make_unique<ButtonWithIconAndLabel>(IconsLoc + "OkButton.png", IconsLoc + "Money.png", "Go");
    place(*withIcon, 300, 100);
    tapAt(300, 100);  // no handler: ignored
    int calls = 0;
    withIcon->handler = [&] { ++calls; };
    tapAt(300, 100);
    EXPECT_EQ(calls, 1);
    // This reference keeps the display group alive after the button has gone, so the next tap
    // checks that nothing left in the group still leads to the old handler.
    auto group = withIcon->group;
    withIcon.reset();
    tapAt(300, 100);
    EXPECT_EQ(calls, 1) << "a button that is gone does nothing";

    ButtonWithLabel label(IconsLoc + "OkButton.png", "Buy", IconsLoc + "Money.png");
    place(label, 300, 250);
    // Positions are centres, so adding half the width gives a right edge: the label ends at x = 10
    // and the icon ends 5 px inside the background's right edge.
    EXPECT_NEAR(label.label->x + shownWidth(*label.label) / 2, 10, 1e-9);
    EXPECT_NEAR(label.icon->x + label.icon->width() / 2, label.background->width() / 2 - 5, 1e-9);
    int buys = 0;
    label.setHandler([&](TouchEvent&) { ++buys; });
    tapAt(300, 250);
    EXPECT_EQ(buys, 1);
}

TEST_F(ButtonsTest, FramedTileFitsItsItemAndKeepsItOverANewBackground) {
    struct Case {
        double w, h, scale;
    };
    // The item background "Money" is 19 x 19; margin 0.
    for (const auto& c : {Case{38, 38, 0.5}, Case{9.5, 19, 1}, Case{10, 5, 1.9}}) {
        auto item = display::newRect(0, 0, c.w, c.h);
        auto top = std::make_shared<NumberWithIcon>(3.0, IconsLoc + "Money.png");
        ButtonWithFrameAndTwoWidgets tile(IconsLoc + "PurchasableItem.png", IconsLoc + "Money.png", item,
                                          Widget::of(top), std::nullopt, 0);
        // The scale is the smaller of 19 / w and 19 / h. For 10 x 5 these are 1.9 and 3.8, so the
        // item grows by 1.9 and its width just fits; for 9.5 x 19 they are 2 and 1, so it keeps
        // its size.
        EXPECT_NEAR(item->xScale, c.scale, 1e-9) << c.w << " x " << c.h;
        EXPECT_EQ(item->xScale, item->yScale);
    }
    auto item = display::newRect(0, 0, 10, 10);
    auto top = std::make_shared<NumberWithIcon>(3.0, IconsLoc + "Money.png");
    auto bottom = std::make_shared<NumberWithIcon>(4.0, IconsLoc + "Starmoney.png");
    ButtonWithFrameAndTwoWidgets tile(IconsLoc + "PurchasableItem.png", IconsLoc + "Money.png", item,
                                      Widget::of(top), Widget::of(bottom), 5, {3, -2});
    EXPECT_DOUBLE_EQ(item->x, 3);
    EXPECT_DOUBLE_EQ(item->y, -2);
    const double half = tile.background->height() / 2;
    // Stage bounds are compared with stage bounds here, so the check does not depend on where the
    // tile stands: the upper counter begins 2 px below the tile's top edge.
    EXPECT_NEAR(top->group->contentBounds().yMin - tile.group->contentBounds().yMin, 2, 1e-6);
    // This one compares a stage coordinate with half the background's height, which works only
    // because the tile was never moved from 0. The lower counter ends 1 px above the bottom edge.
    EXPECT_NEAR(bottom->group->contentBounds().yMax, half - 1, 1e-6);
    auto replacement = display::newRect(0, 0, 30, 30);
    tile.setItemBackground(replacement);
    // The new background has to go in at the old one's depth, under the item; appended at the end
    // it would cover it. Five children in all means the old one was taken out.
    EXPECT_EQ(tile.group->indexOf(replacement.get()), 2);
    EXPECT_GT(tile.group->indexOf(item.get()), 2);
    EXPECT_EQ(tile.group->numChildren(), 5);
}

TEST_F(ButtonsTest, TabPaneSelectsOneTab) {
    const TabSpec starmoney{
        IconsLoc + "StarmoneyTabInactive.png", IconsLoc + "StarmoneyTabActive.png",
        TabSpec::Icons{IconsLoc + "StarmoneyCategoryIcon.png", IconsLoc + "StarmoneyCategoryIcon.png"},
        "Starmoney"};
    const TabSpec caps{IconsLoc + "MoneyTabInactive.png", IconsLoc + "MoneyTabActive.png", {}, "Bottle caps"};
    TabPane pane({starmoney, caps});
    ASSERT_EQ(pane.tabs.size(), 2u);
    const double firstWidth = pane.tabs[0]->getWidth();
    EXPECT_NEAR(pane.tabs[1]->group->x, firstWidth - 1.7, 1e-9) << "neighbours overlap by 1.7 px";
    // The selected index counts from 1 while the `tabs` vector counts from 0, so index 1 is
    // tabs[0].
    EXPECT_EQ(pane.curSelectedIndex, 1);
    // The test puts the tab groups into the pane's group itself, so moving that group to y = 100
    // moves the tabs too and taps at y = 120 reach them.
    pane.group->insert(pane.tabs[0]->group);
    pane.group->insert(pane.tabs[1]->group);
    pane.group->y = 100;
    const double secondX = pane.tabs[1]->group->x + firstWidth / 2;

    tapAt(secondX, 120);  // no handler yet: only the pictures change
    EXPECT_EQ(pane.curSelectedIndex, 2);
    EXPECT_TRUE(pane.tabs[1]->active->isVisible);
    EXPECT_FALSE(pane.tabs[0]->active->isVisible);
    std::vector<int> selected;
    pane.setTabSelectHandler([&](int i) { selected.push_back(i); });
    tapAt(secondX, 120);
    EXPECT_TRUE(selected.empty()) << "the selected tab again calls nothing";
    // A third of the width is well clear of the 1.7 px strip at the right edge where the two tabs
    // overlap.
    tapAt(firstWidth / 3, 120);
    tapAt(secondX, 120);
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));
    EXPECT_TRUE(pane.tabs[1]->active->isVisible);
    EXPECT_TRUE(pane.tabs[0]->inactive->isVisible);
}

TEST_F(ButtonsTest, SharedGroupsAndADisabledTab) {
    TabGroups shared{display::newGroup(), display::newGroup()};
    shared.activeGroup->y = shared.inactiveGroup->y = 50;
    const TabSpec a{
        IconsLoc + "StarmoneyTabInactive.png", IconsLoc + "StarmoneyTabActive.png", {}, "Starmoney"};
    const TabSpec b{IconsLoc + "MoneyTabInactive.png", IconsLoc + "MoneyTabActive.png", {}, "Bottle caps"};
    TabPaneWithScrollableContents pane({a, b}, shared,
                                       {"zzResources/Interface/StarmoneyScrollable/ScrollArea.png"});
    // With shared groups each tab puts its active picture into one group and its inactive picture
    // into the other. It has no group of its own, so code that uses tabs in this mode must not
    // follow `group`.
    EXPECT_EQ(shared.activeGroup->numChildren(), 2);
    EXPECT_EQ(shared.inactiveGroup->numChildren(), 2);
    EXPECT_EQ(pane.tabs->tabs[0]->group, nullptr);
    std::vector<int> selected;
    pane.setTabSelectHandler([&](int i) { selected.push_back(i); });
    auto& second = *pane.tabs->tabs[1];
    const double secondX = second.inactive->x + second.getWidth() / 2;
    // Disabling hides both pictures, and a tap where the tab stood must neither call the handler
    // nor move the selection away from tab 1.
    second.disable();
    EXPECT_FALSE(second.active->isVisible);
    EXPECT_FALSE(second.inactive->isVisible);
    tapAt(secondX, 70);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(pane.tabs->curSelectedIndex, 1);
    pane.setPos(20, 30);
    EXPECT_DOUBLE_EQ(pane.group->x, 20);
}

}  // namespace
