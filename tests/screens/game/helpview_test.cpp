// The help window opened by its request: category 1 shows first with no button
// selected, a tap shows its category and moves the selection, and the text area
// keeps its header and body across every change.
#include <gmock/gmock.h>

#include "foundation/tconstants.h"
#include "screens/help/ihelpview.h"
#include "screensfixture.h"
#include "toolkit/iwverticalscrollbox.h"

using namespace tindora;
using namespace screenstest;

namespace {
class HelpViewTest : public ScreensTest {
  protected:
    std::shared_ptr<HelpView> open() {
        EXPECT_TRUE(WindowsCache::showHelp());
        auto view = current<HelpView>();
        game.advance(650);
        return view;
    }
    // The body's lines, the empty first one left out.
    static std::vector<std::string> lines(const TextArea& area) {
        // Children that are not text objects fail the cast and are skipped; the rest keep their
        // order in the group.
        std::vector<std::string> out;
        for (const auto& child : area.text->children()) {
            auto t = std::dynamic_pointer_cast<platform::Text>(child);
            if (t && !t->text().empty()) out.push_back(t->text());
        }
        return out;
    }
    // Joins the wrapped lines with single spaces, so that a body can be compared with its
    // unwrapped source text: "a b" and "c" become "a b c".
    static std::string body(const TextArea& area) {
        std::string all;
        for (const auto& l : lines(area)) all += (all.empty() ? "" : " ") + l;
        return all;
    }
};
}  // namespace

TEST_F(HelpViewTest, TappingACategoryShowsItsTextAndMovesTheSelection) {
    auto view = open();
    ASSERT_TRUE(view);
    auto& area = *view->description;
    // Copies of the pointers keep both objects alive, so the end of the test can compare identity
    // and ask whether they were removed.
    const auto header = area.header;
    const auto textGroup = area.textGroup;
    EXPECT_EQ(header->text(), "Obstacles");
    EXPECT_EQ(body(area), "Obstacles are bad, mmkay?");
    EXPECT_FALSE(view->curCategoryButton) << "no button selected at first";
    // Buttons count from 0 in the same order as Constants::Help::Categories, so button 1 goes with
    // Categories[1].
    auto& obstacles = *view->categoryButtons.at(0);
    auto& tools = *view->categoryButtons.at(1);

    tapOn(*tools.group);
    EXPECT_EQ(header->text(), "Tools");
    EXPECT_EQ(body(area), Constants::Help::Categories[1].body);
    EXPECT_GT(lines(area).size(), 1u) << "wrapped at 30 characters a line";
    for (const auto& l : lines(area)) EXPECT_LE(l.size(), 30u) << l;
    EXPECT_TRUE(tools.isSelected());
    game.advance(500);
    shoot("help.png");
    // The output is searched after the window has been drawn with a category selected, so a
    // picture missing from either state would show here.
    EXPECT_THAT(game.errors(), testing::Not(testing::HasSubstr("Could not load picture")));

    tapOn(*obstacles.group);
    EXPECT_EQ(header->text(), "Obstacles");
    EXPECT_EQ(body(area), "Obstacles are bad, mmkay?");
    EXPECT_TRUE(obstacles.isSelected());
    EXPECT_FALSE(tools.isSelected());

    // Selection is not a toggle: tapping the selected category must not clear it.
    tapOn(*obstacles.group);
    EXPECT_TRUE(obstacles.isSelected()) << "a second tap keeps it selected";
    EXPECT_EQ(header->text(), "Obstacles");

    // The same header and body, never destroyed by the scroller's new layouts.
    EXPECT_EQ(area.header, header);
    EXPECT_EQ(area.textGroup, textGroup);
    EXPECT_FALSE(header->removed());
    EXPECT_FALSE(textGroup->removed());
    EXPECT_EQ(header->parent(), area.textScroller->contentGroup.get());
    // Header and body are the only two entries after three taps; a layout that appended instead of
    // replacing would make the number grow.
    EXPECT_EQ(area.textScroller->contents.size(), 2u);
}

TEST_F(HelpViewTest, AReopenedWindowShowsTheCategoryChosenLast) {
    auto view = open();
    tapOn(*view->categoryButtons.at(1)->group);
    view->window().close();
    // The closing has to run its course before the window is requested again.
    game.advance(600);
    EXPECT_TRUE(WindowsCache::showHelp());
    // The same view object comes back rather than a new one, which is why the category chosen
    // before closing is still shown.
    EXPECT_EQ(current<HelpView>(), view);
    EXPECT_EQ(view->description->header->text(), "Tools");
}
