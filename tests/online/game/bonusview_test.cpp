// The bonus window built directly (nothing in the game opens it): its six buttons,
// buying a bonus for starmoney and the time it then shows, the refusal of a bonus
// the player cannot pay or that already runs, and the times of running bonuses.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "data/dbonusinfo.h"
#include "data/errors.h"
#include "online/isbonuspurchaseview.h"
#include "support/windowedgame.h"

using namespace tindora;

namespace {

class BonusViewTest : public WindowedGameTest {
  protected:
    std::shared_ptr<BonusPurchaseView> open() {
        auto view = std::make_shared<BonusPurchaseView>();
        hud->insert(view->group());
        view->window().open(Event());
        game.advance(100);
        return view;
    }
    static void setStarmoney(long long n) { User::addStarmoney(n - User::getStarmoney()); }
    static std::string shown(const TimeDisplay& d) {
        return d.hours->text() + d.minutes->text() + d.seconds->text();
    }
    void tapBonus(const std::shared_ptr<BonusPurchaseView>& view, const std::string& name) {
        tapOn(view->buttonsByName.at(name)->background);
        game.advance(100);
    }
};

}  // namespace

TEST_F(BonusViewTest, BuysWhatThePlayerCanPayAndShowsItsTime) {
    setStarmoney(9);
    auto view = open();
    EXPECT_EQ(view->frame().header->text(), "Bonuses");
    ASSERT_EQ(view->buttonsByName.size(), 6u);
    // Two rows of three, the first of each row in the middle, the second right of it.
    const auto& potion = *view->buttonsByName.at("Potion")->group;
    const auto& scroll = *view->buttonsByName.at("Scroll")->group;
    const auto& magnet = *view->buttonsByName.at("Magnet")->group;
    const auto& book = *view->buttonsByName.at("Book")->group;
    EXPECT_DOUBLE_EQ(potion.x, 240);
    EXPECT_GT(scroll.x, potion.x);
    EXPECT_LT(magnet.x, potion.x);
    EXPECT_DOUBLE_EQ(book.x, 240);
    EXPECT_GT(book.y, potion.y);

    tapBonus(view, "Book");  // 15: too dear
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].str("errorType"), errors::notEnoughStarmoney);
    EXPECT_EQ(errors()[0].json("errorData"), (Json{{"available", 9}, {"needed", 15}}));
    EXPECT_FALSE(view->timeDisplaysByName.count("Book"));
    // The need-starmoney pop-up says so; the player taps it away by its dim area.
    game.advance(400);
    game.tap(6, 6);
    game.advance(100);

    tapBonus(view, "Potion");
    EXPECT_EQ(User::getStarmoney(), 4);
    ASSERT_TRUE(view->timeDisplaysByName.count("Potion"));
    EXPECT_EQ(shown(*view->timeDisplaysByName.at("Potion")), "24:00:00");
    EXPECT_FALSE(
        BonusInfo::isActive(BonusPurchaseView::descriptionOf(BonusPurchaseView::bonuses()[0])).is_null());
    game.advance(400);
    shoot("bonus-view.png");

    // A running bonus is not bought again; the countdown reaches its display.
    setStarmoney(50);
    tapBonus(view, "Potion");
    EXPECT_EQ(User::getStarmoney(), 50);
    game.advance(2100);
    EXPECT_THAT(shown(*view->timeDisplaysByName.at("Potion")), testing::MatchesRegex("23:59:5[5-8]"));

    EventBus::fireEvent(Event(events::bonusTime)
                            .set("name", "Chest")
                            .set("time", Json(Json{{"hours", 1}, {"minutes", 0}, {"seconds", 0}})));
    EXPECT_FALSE(view->timeDisplaysByName.count("Chest"))
        << "a time for a bonus without a display is ignored";
}

TEST_F(BonusViewTest, ABonusRunningWhenTheViewIsBuiltShowsItsTimeLeft) {
    BonusInfo::activate(BonusPurchaseView::descriptionOf(BonusPurchaseView::bonuses()[4]));  // Watch
    game.advance(3100);
    auto view = open();
    ASSERT_TRUE(view->timeDisplaysByName.count("Watch"));
    EXPECT_THAT(shown(*view->timeDisplaysByName.at("Watch")), testing::StartsWith("23:59:5"));
    EXPECT_EQ(view->timeDisplaysByName.size(), 1u);
}
