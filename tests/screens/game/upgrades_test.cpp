// The upgrades screen in the real game: every perk with its level and next price,
// two to a column; a purchase stamps the new level on, the crystals count down;
// a state from the server shows every stored level at once.
#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "data/dupgradesinfo.h"
#include "data/duser.h"
#include "itemscreensfixture.h"
#include "screens/upgrades/iuupgradepopup.h"
#include "screens/upgrades/iuupgradesview.h"

using namespace itemscreenstest;
using testing::ElementsAre;

namespace {
// Level and price are read back from the text fields of the view, so the tests check what the
// player sees and not only what is stored.
class UpgradesTest : public ItemScreensTest {
  protected:
    // Each test asserts the returned pointer before using it, so a screen that failed to open ends
    // the test instead of crashing it.
    std::shared_ptr<UpgradesView> openUpgrades() {
        tapIcon(kUpgradesIcon);
        return current<UpgradesView>();
    }
    static std::string levelOf(const UpgradeItem& item) { return item.levelView->text(); }
    static std::string costOf(const UpgradeItem& item) { return item.cost->field->text(); }
};
}  // namespace

TEST_F(UpgradesTest, EveryPerkShowsItsLevelAndNextCostTwoToAColumn) {
    auto view = openUpgrades();
    ASSERT_TRUE(view);
    const auto perks = UpgradesInfo::getSortedUpgrades();
    ASSERT_EQ(view->itemsByType.size(), perks.size());
    EXPECT_THAT(missingPictures(*view->group()), testing::IsEmpty());
    // Rounds up: ten perks give five columns, eleven would give six with the last one half filled.
    EXPECT_EQ(view->pairs.size(), (perks.size() + 1) / 2);
    for (std::size_t i = 0; i < perks.size(); ++i) {
        SCOPED_TRACE(perks[i].type);
        // Half the index picks the column and its parity the place in it: perk 5 is `item2` of
        // `pairs[2]`, perk 4 its `item1`.
        const auto& pair = *view->pairs[i / 2];
        const auto& item = i % 2 ? pair.item2 : pair.item1;
        ASSERT_TRUE(item);
        EXPECT_EQ(item->id, perks[i].type) << "in the order of the perks' sort";
        EXPECT_EQ(levelOf(*item), "0");
        EXPECT_EQ(costOf(*item), upgradeCostText(UpgradesInfo::getUpgradeCost(item->id, 0)));
        // Entry n of a perk's table prices the step to level n, so a perk at level 0 shows entry
        // 1, as the bare number.
        EXPECT_EQ(item->cost->field->text(),
                  std::to_string(UpgradesInfo::getUpgradeTypeData(item->id)[1].cost));
    }
    const auto& first = *view->pairs.front();
    EXPECT_GE(first.item2->group->y - first.item1->group->y,
              first.item1->group->height() + UpgradePair::kGap - 0.5)
        << "the second perk of a column stands under the first";
    shoot("upgrades.png");
}

TEST_F(UpgradesTest, AnOddLastPerkHasAColumnOfItsOwn) {
    // Ten perks ship; the screen takes them as they come, so a pair of one is the last.
    UpgradePair single(UpgradesInfo::getSortedUpgrades().front(), std::nullopt);
    EXPECT_TRUE(single.getItem1());
    EXPECT_FALSE(single.getItem2());
    EXPECT_EQ(single.group->numChildren(), 1);
}

TEST_F(UpgradesTest, BuyingALevelStampsItOnAndTheCrystalsCountDown) {
    // Credits exactly one purchase, before the screen opens, so the balance must end at 0.
    const long long price = UpgradesInfo::getUpgradeTypeData("energy")[1].cost;
    User::addCrystals(price);
    auto view = openUpgrades();
    ASSERT_TRUE(view);
    auto item = view->itemsByType.at("energy");
    // Remembered before the purchase, since the stamp moves the group out of its pair and must put
    // it back at the same place.
    platform::Group* pair = item->group->parent();
    const double x = item->group->x, y = item->group->y;

    UpgradesInfo::upgrade("energy");  // the pop-up's buy button
    EXPECT_EQ(levelOf(*item), "1");
    EXPECT_EQ(costOf(*item), upgradeCostText(UpgradesInfo::getUpgradeCost("energy")));
    EXPECT_EQ(item->group->parent(), view->group().get()) << "stamped on top of the window";
    EXPECT_DOUBLE_EQ(item->group->xScale, UpgradeItem::kStampScale);
    EXPECT_DOUBLE_EQ(item->group->alpha, UpgradeItem::kStampAlpha);
    EXPECT_TRUE(view->resourceOutput->crystals->counting());
    // The stamp is still running at 150 ms, for the picture; by 450 ms the item is back in its
    // pair, and by 850 ms the counter has reached 0.
    game.advance(150);
    shoot("upgrades-stamp.png");
    game.advance(300);
    EXPECT_EQ(item->group->parent(), pair) << "back in its pair";
    EXPECT_DOUBLE_EQ(item->group->xScale, 1);
    EXPECT_DOUBLE_EQ(item->group->x, x);
    EXPECT_DOUBLE_EQ(item->group->y, y);
    game.advance(400);
    EXPECT_EQ(std::get<double>(view->resourceOutput->crystals->getValue()), 0);
    EXPECT_EQ(User::getCrystals(), 0);
}

TEST_F(UpgradesTest, AStateFromTheServerShowsTheStoredLevelsWithoutAStamp) {
    auto view = openUpgrades();
    ASSERT_TRUE(view);
    // The table includes level 0, so its last index is the highest level: six entries would mean
    // level 5.
    const int top = static_cast<int>(UpgradesInfo::getUpgradeTypeData("axe").size()) - 1;
    // Stored before the event fires, because the open view takes its levels from the store when
    // told to update.
    PersistanceManager::instance().saveUpgrades(Json{{"axe", top}, {"restore", 2}});
    EventBus::fireEvent(Event(), events::update_interface);
    auto axe = view->itemsByType.at("axe");
    EXPECT_EQ(levelOf(*axe), std::to_string(top));
    // The top level has no next entry to price.
    EXPECT_EQ(costOf(*axe), "--");
    EXPECT_EQ(levelOf(*view->itemsByType.at("restore")), "2");
    EXPECT_FALSE(axe->stamping());
    EXPECT_DOUBLE_EQ(axe->group->xScale, 1);
    // A perk absent from the stored state counts as level 0.
    EXPECT_EQ(levelOf(*view->itemsByType.at("shovel")), "0");
}
