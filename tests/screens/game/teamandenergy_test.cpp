// The energy window opened by its request: the energy bar follows the player's
// energy, the team is empty (the game keeps no team), and the food list eats
// starmoney foods and counted foods, following count changes made elsewhere.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "data/dfoodinfo.h"
#include "data/dfrienddescriptor.h"
#include "data/dinventoryinfo.h"
#include "data/duser.h"
#include "foundation/deventbus.h"
#include "screens/events.h"
#include "screens/team/iteamandenergyview.h"
#include "screensfixture.h"
#include "toolkit/iwbuttons.h"
#include "toolkit/iwcounters.h"
#include "toolkit/iwscrollbox.h"

using namespace tindora;
using namespace screenstest;

namespace {
class TeamAndEnergyTest : public ScreensTest {
  protected:
    std::shared_ptr<TeamAndEnergyView> open() {
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros only work in functions returning
        // void. If another screen is current the view comes back null, so callers check it.
        EXPECT_TRUE(WindowsCache::showEnergyInfo());
        auto view = current<TeamAndEnergyView>();
        game.advance(650);
        return view;
    }
    // The food's button, brought into sight.
    ButtonWithFrameAndTwoWidgets& foodButton(TeamAndEnergyView& view, int id) {
        // Relies on the view building its buttons in the order of getAllFoods, since the food's
        // index picks the button.
        const auto& foods = InventoryInfo::getAllFoods();
        for (size_t i = 0; i < foods.size(); ++i) {
            if (foods[i].id != id) continue;
            // The position is a fraction of the scroll range: the third of five foods gives 2 / 4
            // = 0.5. The max keeps a list of one food from dividing by zero.
            view.foods->setPosition(double(i) / std::max<size_t>(1, foods.size() - 1));
            return *view.foodButtons.at(i);
        }
        // A reference has to be returned whatever happens, so an unknown id marks the test failed
        // and falls back to the first button.
        ADD_FAILURE() << "no food " << id;
        return *view.foodButtons.front();
    }
    // Only for foods without a starmoney price: the others have no counter, and at() throws for
    // them.
    std::string shown(TeamAndEnergyView& view, int id) { return view.foodCounters.at(id)->field->text(); }
    const FoodRecord& firstFood(bool bought) {
        // "Bought" means a starmoney cost above zero. The first match in list order is taken, and
        // with none the exception fails the test.
        for (const auto& f : InventoryInfo::getAllFoods())
            if ((f.starmoney_cost > 0) == bought) return f;
        throw std::runtime_error("no such food");
    }
};
}  // namespace

TEST_F(TeamAndEnergyTest, ListsEveryFoodAndAnEmptyTeam) {
    // Taken off before the window opens, so the 7 added at the end still fit below the maximum.
    User::addEnergy(-20);
    auto view = open();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->team->contents.empty()) << "no members, no places, no locked place";
    EXPECT_EQ(view->foods->contents.size(), InventoryInfo::getAllFoods().size());
    for (const auto& food : InventoryInfo::getAllFoods()) {
        SCOPED_TRACE(food.id);
        EXPECT_EQ(view->foodCounters.count(food.id), food.starmoney_cost > 0 ? 0u : 1u);
        if (food.starmoney_cost <= 0) {
            EXPECT_EQ(shown(*view, food.id), "x" + std::to_string(FoodInfo::getFoodCount(food.id)));
        }
    }
    EXPECT_DOUBLE_EQ(view->energyBar->getValue(), User::getEnergy());
    EXPECT_DOUBLE_EQ(view->energyBar->maxValue, User::getMaxEnergy());
    game.advance(500);
    shoot("team-energy.png");
    EXPECT_THAT(game.errors(), testing::Not(testing::HasSubstr("Could not load picture")));

    User::addEnergy(7);
    // No time is advanced after the gain: the bar has to follow within the addEnergy call itself.
    EXPECT_DOUBLE_EQ(view->energyBar->getValue(), User::getEnergy()) << "the bar follows the energy";
}

TEST_F(TeamAndEnergyTest, EatingACountedFoodLowersItsCountAtOnce) {
    const FoodRecord food = firstFood(false);
    // Brings the count to exactly 2 whatever the player starts with: from 5 it adds -3, from 0 it
    // adds 2.
    FoodInfo::addFood(food.id, 2 - FoodInfo::getFoodCount(food.id));
    // Leaves room below the maximum, without which eating could not be seen to raise the energy.
    User::addEnergy(-30);
    auto view = open();
    std::vector<std::pair<int, int>> heard;
    // Subscribed after the count is set up, so only the changes made by eating are recorded.
    auto listener = EventBus::subscribe(events::foodQuantityChangeUpdate, [&](Event& e) {
        heard.emplace_back(static_cast<int>(e.num("id")), static_cast<int>(e.num("addedAmount")));
    });
    const int energy = User::getEnergy();

    tapOn(*foodButton(*view, food.id).group);
    EXPECT_EQ(shown(*view, food.id), "x1");
    EXPECT_EQ(FoodInfo::getFoodCount(food.id), 1);
    EXPECT_GT(User::getEnergy(), energy);
    // One portion gives one event of -1; a second event for the same tap would fail here.
    EXPECT_THAT(heard, testing::ElementsAre(std::pair{food.id, -1}));

    tapOn(*foodButton(*view, food.id).group);
    EXPECT_EQ(shown(*view, food.id), "x0");
    heard.clear();
    // The baseline for the tap on an empty food, which must change neither the label nor the
    // energy and must send no event.
    const int energyAtZero = User::getEnergy();
    tapOn(*foodButton(*view, food.id).group);
    EXPECT_EQ(shown(*view, food.id), "x0") << "nothing left: nothing happens";
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(User::getEnergy(), energyAtZero);

    // The inventory's food view and the food pickups announce their changes the same way.
    EventBus::fireEvent(Event(events::foodQuantityChangeUpdate).set("id", food.id).set("addedAmount", 3));
    // Only the event is fired, with no call to FoodInfo, so the label moves from x0 to x3 by
    // addedAmount alone.
    EXPECT_EQ(shown(*view, food.id), "x3");
    EventBus::fireEvent(Event(events::foodQuantityChangeUpdate).set("id", 9999).set("addedAmount", 3));
    // No food counter belongs to id 9999: the event must pass without an exception and leave the
    // other labels as they were.
    EXPECT_EQ(shown(*view, food.id), "x3");
}

TEST_F(TeamAndEnergyTest, AStarmoneyFoodIsPaidForAndRefillsEnergy) {
    const FoodRecord food = firstFood(true);
    // Adding the full price makes the food affordable whatever the player had; the balance is read
    // afterwards, so the difference is the price alone.
    User::addStarmoney(food.starmoney_cost);
    User::addEnergy(-40);
    auto view = open();
    const long long starmoney = User::getStarmoney();
    const int energy = User::getEnergy();
    tapOn(*foodButton(*view, food.id).group);
    EXPECT_EQ(User::getStarmoney(), starmoney - food.starmoney_cost);
    EXPECT_GT(User::getEnergy(), energy);
}

TEST_F(TeamAndEnergyTest, TheInvitationWindowIsOneForTheRun) {
    auto view = open();
    TeamAndEnergyView::openInvitation();
    auto first = TeamAndEnergyView::invitation();
    ASSERT_TRUE(first);
    EXPECT_EQ(WindowsCache::getCurMenu(), first) << "shown as a sub-menu over the team view";
    game.advance(650);
    shoot("team-invitation.png");
    // Closing the invitation uncovers the team view, yet the object lives on: the second opening
    // must show this same one, not a new one.
    first->window().close();
    game.advance(100);
    EXPECT_EQ(WindowsCache::getCurMenu(), view) << "the team view comes back";
    game.advance(650);
    TeamAndEnergyView::openInvitation();
    EXPECT_EQ(TeamAndEnergyView::invitation(), first);
    EXPECT_EQ(WindowsCache::getCurMenu(), first);
}

// The team's entries the game has no members for, drawn for people to look at: a
// member asleep, and the entries' own pictures.
TEST_F(TeamAndEnergyTest, ATeamMemberShowsNameBonusAndAvatar) {
    auto view = open();
    auto member = FriendDescriptor::create(Json(7), "Marlin", 120);
    TeamMemberSnippet snippet(member);
    InvitableFriend invitable(member);
    // Both entries are put straight into the open view's group, not into its team list, so they
    // are placed by hand below. They are locals and last until the picture is taken.
    for (auto* g : {&snippet.group, &invitable.group}) view->group()->insert(*g);
    snippet.group->x = 110;
    snippet.group->y = 125;
    invitable.group->x = 250;
    invitable.group->y = 125;
    EXPECT_EQ(snippet.bonus->field->text(), "+10");
    game.advance(500);
    shoot("team-member.png");
}
