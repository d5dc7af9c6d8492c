// The input-mode panels under the profile panel: a tap on a mode fires "input" and
// every panel follows the mode announced; the home island's buy slot shows the
// decoration picked in the store, and keeps doing so after other islands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hudfixture.h"
#include "screens/events.h"
#include "screens/iactionspanel.h"
#include "screens/idigui.h"
#include "world/lgamemanager.h"

using namespace tindora;
using testing::ElementsAre;

namespace {

class ActionsPanelTest : public HudTest {
  protected:
    void SetUp() override {
        enterGame();
        hud = DigUI::getInstance();
    }
    static void pick(const std::string& picture) {
        EventBus::fireEvent(Event(events::storeItemSelected).set("iconLoc", picture));
    }
    static platform::DisplayObject& iconOf(ActionsPanel& panel, const std::string& mode) {
        auto& g = *panel.iconGroupsByInputType.at(mode);
        return *g.child(g.numChildren());
    }
    std::shared_ptr<DigUI> hud;
    const std::string decoration = "zzResources/Interface/Icons/Home.png";
};

TEST_F(ActionsPanelTest, AModeTappedMovesTheHighlightInEveryPanelThatHasIt) {
    EXPECT_EQ(hud->exploreActions->highlighted(), "use");  // the island's own mode
    auto modes = record({events::input});
    tapOn(iconOf(*hud->exploreActions, "walk"));
    EXPECT_THAT(*modes, ElementsAre("input:walk"));
    for (auto* panel : {hud->exploreActions.get(), hud->homeActions.get(), hud->friendHomeActions.get()})
        EXPECT_EQ(panel->highlighted(), "walk");
    // A mode a panel lacks leaves its highlight where it was.
    EventBus::fireEvent(Event(events::input).set("actionType", "objectSell"));
    EXPECT_EQ(hud->exploreActions->highlighted(), "walk");
    EXPECT_EQ(hud->homeActions->highlighted(), "objectSell");
}

TEST_F(ActionsPanelTest, TheBuySlotShowsThePickedDecorationUntilAnotherModeOrIsland) {
    // The tutorial island first, as every new player: the slot still follows the store.
    setHomeIsland();
    game.advance(100);
    auto& home = *hud->homeActions;
    pick(decoration);
    auto shown = home.curItemPlacementIcon();
    ASSERT_TRUE(shown);
    EXPECT_LE(shown->contentBounds().width(), ActionsPanel::kBuySlotSize + 0.01);
    EXPECT_LE(shown->contentBounds().height(), ActionsPanel::kBuySlotSize + 0.01);
    EXPECT_EQ(home.highlighted(), ActionsPanel::kBuy);

    tapOn(iconOf(home, "objectSell"));
    EXPECT_FALSE(home.curItemPlacementIcon());
    EXPECT_TRUE(shown->removed());
    EXPECT_EQ(home.highlighted(), "objectSell");

    pick(decoration);
    ASSERT_TRUE(home.curItemPlacementIcon());
    setLevel(24);
    game.advance(100);
    EXPECT_FALSE(home.curItemPlacementIcon());

    setHomeIsland();
    game.advance(100);
    pick(decoration);
    EXPECT_TRUE(home.curItemPlacementIcon());
    EXPECT_EQ(home.highlighted(), ActionsPanel::kBuy);
}

}  // namespace
