// The text builders and the texts looked up by keys made at run time.
#include "foundation/tmessages.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/tconstants.h"

using namespace tindora;

namespace {

// Each expected string pins one position's ending: 1, 2 and 3 have endings of their own, while 4
// and also 11 take "th", so the choice for 11 does not follow its last digit.
TEST(Messages, OrdinalsOfTheIslandGroup) {
    struct Case {
        int position;
        const char* want;
    };
    const Case cases[] = {
        {1, "hidden on the 1st island group"},   {2, "hidden on the 2nd island group"},
        {3, "hidden on the 3rd island group"},   {4, "hidden on the 4th island group"},
        {11, "hidden on the 11th island group"}, {21, "hidden on the 21th island group"},
    };
    for (const auto& c : cases) EXPECT_EQ(Messages::Collections::FoundOnArchipelago(c.position), c.want);
}

TEST(Messages, NumbersInTexts) {
    // The two level texts differ by one space: IslandLocked puts two before the number and
    // LevelReached one. The exact comparison keeps them from being merged.
    EXPECT_EQ(Messages::IslandLocked(5), "Level  5");
    EXPECT_EQ(Messages::LevelReached(5), "Level 5");
    EXPECT_EQ(Messages::InstrumentLevel(12), "lvl.12");
    EXPECT_EQ(Messages::NumberOfIslandsUnlocked(2.5), "2.5 new islands");
    // Only the tail is compared: "You receive -3 caps." is 20 characters long. The subtraction is
    // unsigned, so a text shorter than that would wrap to a huge position and substr would throw.
    EXPECT_EQ(Messages::MoneyGrantedExplanation(-3).substr(Messages::MoneyGrantedExplanation(-3).size() - 20),
              "You receive -3 caps.");
}

TEST(Messages, EquipmentNames) {
    EXPECT_EQ(Messages::NotEnoughEquipment("wrench"), "Not enough wrenches!");
    EXPECT_EQ(Messages::NotEnoughEquipment("rum"), "Not enough rum!");
    EXPECT_EQ(Messages::CollectionAssembled("Pirates"), "Collection complete: \"Pirates\"");
}

TEST(Messages, RouletteRowsAreNewAtEveryCall) {
    auto a = Messages::Roulette::AvailableMoney();
    auto b = Messages::Roulette::AvailableMoney();
    // Changing the row in a must leave b at 0; rows shared between calls would carry 250 into b.
    a.back().number = 250;
    EXPECT_EQ(b.back().number, 0);
    EXPECT_EQ(b.back().type, "numberWithIcon");
    EXPECT_EQ(b.back().content, "zzResources/Interface/Icons/Money.png");

    auto cost = Messages::Roulette::PlayCost(40);
    // A fatal check, because the lines below index up to element 2.
    ASSERT_EQ(cost.size(), 3u);
    EXPECT_EQ(cost[1].number, 40);
    EXPECT_EQ(cost[0].type, "text");
    EXPECT_EQ(cost[2].type, "text");
}

TEST(Constants, KeysMadeAtRunTime) {
    for (const char* entry : {"Friends", "SetFacebookUser", "Synchronize", "MainMenu"})
        EXPECT_TRUE(Constants::text(std::string("GameMenuLabels.") + entry).has_value()) << entry;
    EXPECT_EQ(Constants::text(std::string("Popups.NeedMoreMoney.") + "Cap" + "Description"),
              std::string(Constants::Popups::NeedMoreMoney::CapDescription));
    // The key's last part is the array index itself, counted from zero, so "3" names the fourth
    // message.
    EXPECT_EQ(Constants::text("MiniGames.Matcher.RewardMessages.3"),
              std::string(Constants::MiniGames::Matcher::RewardMessages[3]));
    EXPECT_EQ(Constants::text("BonusHeaders.Watch"), "Watch");
    EXPECT_FALSE(Constants::text("Popups.NeedMoreMoney.GoldDescription").has_value());
    // "Popups" is only the leading part of longer keys and names no text itself, so the lookup
    // comes back empty.
    EXPECT_FALSE(Constants::text("Popups").has_value());
}

TEST(Constants, TutorialHintsByName) {
    // Hint names need not resemble the constant they lead to: "energy" yields FoodHint.
    EXPECT_EQ(Constants::Tutorial::hints("energy"), std::string(Constants::Tutorial::FoodHint));
    EXPECT_EQ(Constants::Tutorial::hints("homeButton"), std::string(Constants::Tutorial::GoBackHome));
    EXPECT_FALSE(Constants::Tutorial::hints("wood").has_value());
    EXPECT_FALSE(Constants::Tutorial::hints("").has_value());
}

}  // namespace
