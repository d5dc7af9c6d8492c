// The column of worn tools: entrances one after another (450 and 775 ms), a status
// swapped in place, a repaired tool sliding out while the ones below move up, and a
// tool whose status changes while it slides out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hudfixture.h"
#include "screens/events.h"
#include "screens/idigui.h"
#include "screens/itoolstates.h"

using namespace tindora;

namespace {

class ToolStatesTest : public HudTest {
  protected:
    void SetUp() override {
        enterGame();
        game.advance(2000);  // no entrance in the second before
        column = DigUI::getInstance()->toolStates.get();
    }
    static void wear(const std::string& tool, const std::string& status) {
        EventBus::fireEvent(Event(events::toolStatus).set("id", tool).set("newStatus", status));
    }
    ToolStateWidget& widget(const std::string& tool) { return *column->toolWidgets.at(tool); }
    ToolStates* column = nullptr;
};

TEST_F(ToolStatesTest, ToolsWornTogetherEnterOneAfterAnother) {
    wear("shovel", "Used");
    wear("axe", "Used");
    ASSERT_EQ(column->orderedToolWidgets.size(), 2u);
    struct Probe {
        double at;
        bool shovelMoving, axeMoving;
    };
    const Probe probes[] = {{440, false, false}, {470, true, false}, {765, true, false}, {800, true, true}};
    double now = 0;
    for (const auto& p : probes) {
        game.advance(p.at - now);
        now = p.at;
        SCOPED_TRACE(p.at);
        EXPECT_EQ(widget("shovel").group->alpha > 0, p.shovelMoving);
        EXPECT_EQ(widget("axe").group->alpha > 0, p.axeMoving);
    }
    game.advance(2000);
    EXPECT_EQ(widget("shovel").group->x, 0);
    EXPECT_EQ(widget("shovel").group->y, 0);
    EXPECT_EQ(widget("axe").group->y, ToolStates::kRowHeight);
    EXPECT_EQ(widget("axe").group->xScale, 1);
    EXPECT_THAT(widget("axe").curStateImage->path(),
                testing::EndsWith("zzResources/Interface/ToolStates/axeUsed.png"));
}

TEST_F(ToolStatesTest, ARepairSlidesTheToolOutAndTheOnesBelowUp) {
    wear("shovel", "Used");
    wear("axe", "Used");
    game.advance(3000);
    wear("axe", "Damaged");  // in place
    EXPECT_THAT(widget("axe").curStateImage->path(),
                testing::EndsWith("zzResources/Interface/ToolStates/axeDamaged.png"));
    EXPECT_EQ(widget("axe").group->y, ToolStates::kRowHeight);

    auto shovel = column->toolWidgets.at("shovel");
    wear("shovel", "Perfect");
    game.advance(ToolStates::kEnterMs / 2);
    // Still counted while it slides; a new status changes the leaving picture.
    EXPECT_TRUE(shovel->group->isVisible);
    wear("shovel", "AlmostBroken");
    EXPECT_THAT(shovel->curStateImage->path(),
                testing::EndsWith("zzResources/Interface/ToolStates/shovelAlmostBroken.png"));
    game.advance(ToolStates::kEnterMs);
    EXPECT_FALSE(shovel->group->isVisible);
    EXPECT_EQ(shovel->group->x, ToolStates::kRowHeight);
    EXPECT_EQ(column->toolWidgets.count("shovel"), 0u);
    EXPECT_EQ(column->cached.count("shovel"), 1u);
    ASSERT_EQ(column->orderedToolWidgets.size(), 1u);
    EXPECT_EQ(widget("axe").index, 1);
    EXPECT_EQ(widget("axe").group->y, 0);

    // The next status that is not "Perfect" brings the same picture back in.
    wear("shovel", "Used");
    game.advance(3000);
    EXPECT_EQ(column->toolWidgets.at("shovel"), shovel);
    EXPECT_TRUE(shovel->group->isVisible);
    EXPECT_EQ(shovel->group->y, ToolStates::kRowHeight);
}

}  // namespace
