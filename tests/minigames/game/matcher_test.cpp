// The matcher as a player meets it: the difficulty sheet, the rules the first
// time, 3-2-1, eight rounds on a 15 s clock, the reward and the food it pays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dlootinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dupgradesinfo.h"
#include "minigames/game/minigamesfixture.h"
#include "minigames/matcher/immatcherview.h"
#include "platform/display.h"

using namespace tindora;

// The helpers follow the order of a game: setPerk if a higher difficulty is wanted, openMatcher,
// begin, then win or pick for each round. Time passes only where a helper or test advances it.
class MatcherTest : public MiniGameTest {
  protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // Most tests play a matcher whose rules were read before.
        PersistanceManager::instance().saveValue(DifficultySelector::kTutorialShown, 1);
    }

    // Uses EXPECT because an ASSERT cannot return from a function that gives a value. The result
    // may therefore be null, and callers assert on it before use.
    std::shared_ptr<MatcherView> openMatcher() {
        open("matcher");
        auto view = current<MatcherView>();
        EXPECT_TRUE(view);
        return view;
    }
    // Chooses a difficulty on the sheet and waits through 3-2-1 and the fly-in.
    void begin(MatcherView& view, int level = 1) {
        // Levels count from 1 and buttons from 0, so level 4 taps buttons[3]. The level must be
        // open under the saved perk, or the tap is ignored and no game starts.
        tapOn(*view.difficultySelector->buttons[static_cast<std::size_t>(level - 1)].picture);
        game.advance(3 * EpicCountdown::kDigitMs + 400);
    }
    // The cards of the pair, then the others.
    static std::vector<Rune*> pair(MatcherView& view) {
        // The raw pointers belong to the set now on show. After the set is replaced they must be
        // fetched again.
        std::vector<Rune*> out;
        for (auto& r : view.runes)
            if (r->type == view.pairedRuneType) out.push_back(r.get());
        return out;
    }
    static std::vector<Rune*> others(MatcherView& view) {
        std::vector<Rune*> out;
        for (auto& r : view.runes)
            if (r->type != view.pairedRuneType) out.push_back(r.get());
        return out;
    }
    // A pick is a toggle: tapping a selected card takes it back, so the same card must not be
    // picked twice to make a pair.
    void pick(Rune& rune) { tapOn(*rune.card); }
    // Wins the round on show and lets the next set arrive.
    void win(MatcherView& view) {
        auto p = pair(view);
        // A failed ASSERT here leaves only this helper, not the test that called it. It fails when
        // no set is laid out, for instance during 3-2-1.
        ASSERT_EQ(p.size(), 2u);
        pick(*p[0]);
        pick(*p[1]);
        // Waits out the change of sets; cards picked before it is over judge no round.
        game.advance(2 * Matcher::kChangeMs + 40);
    }
    void setPerk(int level) { PersistanceManager::instance().saveUpgrades({{"matchgame", level}}); }
};

TEST_F(MatcherTest, TheDifficultiesOpenWithThePerk) {
    struct Case {
        int perk;
        std::array<bool, 4> open;
    };
    // A perk of n opens the first n + 1 difficulties: 0 opens one, 1 opens two and 3 opens all
    // four.
    const Case cases[] = {
        {0, {true, false, false, false}}, {1, {true, true, false, false}}, {3, {true, true, true, true}}};
    auto view = openMatcher();
    ASSERT_TRUE(view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perk);
        setPerk(c.perk);
        // The view stays open through the cases, so the sheet is shown again to take up the newly
        // saved perk. The empty handler keeps a choice from starting anything.
        view->difficultySelector->show([](int) {});
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(view->difficultySelector->buttons[i].available, c.open[i]);
            EXPECT_EQ(view->difficultySelector->buttons[i].picture->alpha, c.open[i] ? 1 : 0.5);
        }
    }
    // A closed difficulty ignores taps; an open one starts its game.
    setPerk(1);
    // Replaces the empty handler left by the loop with one that starts a game, and shows the sheet
    // under perk 1.
    view->difficultySelector->show([&](int level) {
        view->difficulty = level;
        view->newGame();
    });
    // Index 2 is level 3, which perk 1 leaves closed, so the sheet must still be there.
    tapOn(*view->difficultySelector->buttons[2].picture);
    EXPECT_TRUE(view->difficultySelector->group->isVisible);
    begin(*view, 2);
    EXPECT_FALSE(view->difficultySelector->group->isVisible);
    EXPECT_EQ(view->difficulty, 2);
    EXPECT_EQ(view->runes.size(), 6u);
}

TEST_F(MatcherTest, TheFirstOpeningShowsTheRulesAndATouchStartsAnEasyGame) {
    // Undoes the fixture's mark and has to come before the opening, which is when the rules are
    // shown or skipped.
    PersistanceManager::instance().saveValue(DifficultySelector::kTutorialShown, 0);
    auto view = openMatcher();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->difficultySelector->instructions);
    EXPECT_FALSE(view->difficultySelector->instructions->removed());
    // The mark is saved when the rules appear, not when they are touched away.
    EXPECT_EQ(PersistanceManager::instance().loadValue(DifficultySelector::kTutorialShown), 1);
    // This one tap removes the rules and the sheet together and starts the countdown, with no
    // difficulty chosen.
    tap(240, 160);
    EXPECT_TRUE(view->difficultySelector->instructions->removed());
    EXPECT_FALSE(view->difficultySelector->group->isVisible);
    game.advance(3 * EpicCountdown::kDigitMs + 400);
    EXPECT_EQ(view->runes.size(), 5u) << "Easy";
    EXPECT_EQ(view->curRound, 1);

    // The information button shows the rules without starting anything.
    view->difficultySelector->show([](int) { FAIL() << "no game starts"; });
    tapOn(*view->difficultySelector->infoButton);
    ASSERT_FALSE(view->difficultySelector->instructions->removed());
    // The same touch as on the first opening, but here it removes just the rules: the sheet stays,
    // and the handler above would fail the test if a game started.
    tap(240, 160);
    EXPECT_TRUE(view->difficultySelector->instructions->removed());
    EXPECT_TRUE(view->difficultySelector->group->isVisible);
}

TEST_F(MatcherTest, EverySetHoldsExactlyOnePairInTheLayoutOfItsDifficulty) {
    for (int level : {1, 2, 3, 4}) {
        SCOPED_TRACE(level);
        const auto& layouts = Matcher::layouts(level);
        const std::size_t cards = layouts.front().size();
        EXPECT_EQ(cards, (std::array<std::size_t, 4>{5, 6, 8, 9})[static_cast<std::size_t>(level - 1)]);
    }
    // Level 4 needs perk 3, saved before the sheet opens so that its button takes the tap.
    setPerk(3);
    auto view = openMatcher();
    ASSERT_TRUE(view);
    begin(*view, 4);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("matcher-expert.png")));
    for (int round = 1; round <= 3; ++round) {
        ASSERT_EQ(view->runes.size(), 9u);
        std::map<int, int> types;
        for (auto& r : view->runes) ++types[r->type];
        // Nine cards of 8 types leave room for just one repeated type. The next line ties that
        // repeat to pairedRuneType; looking up a missing type would add it to the map, so the size
        // is checked first.
        EXPECT_EQ(types.size(), 8u);
        EXPECT_EQ(types[view->pairedRuneType], 2);
        win(*view);
    }
}

TEST_F(MatcherTest, PickingTwiceUnpicksAndAPairWithAnotherCardLoses) {
    auto view = openMatcher();
    ASSERT_TRUE(view);
    begin(*view);
    auto p = pair(*view);
    auto o = others(*view);
    pick(*p[0]);
    EXPECT_TRUE(p[0]->isSelected);
    EXPECT_TRUE(p[0]->glow->isVisible);
    EXPECT_EQ(view->selectedRuneCount, 1);
    EXPECT_EQ(count(events::sound, "S_MATCHER_SELECT"), 1);
    // Takes the card back, which lowers the count from 1 to 0. If it counted as a second pick
    // instead, the round would be judged here.
    pick(*p[0]);
    EXPECT_FALSE(p[0]->isSelected);
    EXPECT_TRUE(p[0]->normal->isVisible);
    EXPECT_EQ(view->selectedRuneCount, 0);
    EXPECT_EQ(count(events::sound, "S_MATCHER_SELECT"), 1) << "unpicking is silent";
    EXPECT_EQ(view->roundsFinished, 0);

    // The second selected card is what judges a round, so one card of the pair with a stranger is
    // a loss at once.
    pick(*p[1]);
    pick(*o[0]);
    EXPECT_EQ(view->roundsFinished, 1);
    EXPECT_EQ(view->winsCounter->loses, 1);
    EXPECT_TRUE(view->winsCounter->slots[0].failed->isVisible);
    EXPECT_EQ(count(events::sound, "S_MATCHER_WRONG"), 1);
    // The next set has to arrive before picking again, and o still points at the old cards until
    // it is refilled.
    game.advance(2 * Matcher::kChangeMs + 40);

    // Two cards that are both not the pair lose as well.
    o = others(*view);
    pick(*o[0]);
    pick(*o[1]);
    EXPECT_EQ(view->winsCounter->loses, 2);
    EXPECT_EQ(view->winsCounter->wins, 0);
}

// A third pick during the 250 ms the set is replaced judges nothing.
TEST_F(MatcherTest, APickWhileTheSetIsReplacedJudgesNoRound) {
    auto view = openMatcher();
    ASSERT_TRUE(view);
    begin(*view);
    // Both lists are taken before the first pick, because the test goes on to tap cards of this
    // set after its round has been judged.
    auto p = pair(*view);
    auto o = others(*view);
    pick(*p[0]);
    pick(*p[1]);
    EXPECT_EQ(view->roundsFinished, 1);
    // No time has passed since the second pick: the round number moves on at once while the old
    // cards are still there to be tapped.
    EXPECT_EQ(view->curRound, 2);
    // Two more old cards are tapped, which in an open round would count as a loss and ask for
    // another set.
    pick(*o[0]);
    pick(*o[1]);
    EXPECT_EQ(view->roundsFinished, 1);
    EXPECT_EQ(view->winsCounter->count, 1);
    EXPECT_EQ(view->curRound, 2);
    game.advance(2 * Matcher::kChangeMs + 40);
    EXPECT_EQ(view->runes.size(), 5u) << "laid out once";
    EXPECT_EQ(view->selectedRuneCount, 0);
    // One shuffle for the first set and one for its replacement; a third would mean that the late
    // picks had started another change.
    EXPECT_EQ(count(events::sound, "S_MATCHER_SHUFFLE"), 2);
}

TEST_F(MatcherTest, EightWinsPayTheUltimateRewardAsFoodBesideTheAvatar) {
    auto view = openMatcher();
    ASSERT_TRUE(view);
    // Does by hand what begin does, so as to stop 100 ms before the countdown ends and look at the
    // clock. The 500 ms further down makes up the same total: 100 left over plus 400 for the
    // cards.
    tapOn(*view->difficultySelector->buttons[0].picture);
    game.advance(3 * EpicCountdown::kDigitMs - 100);
    EXPECT_EQ(view->timeCounter->getValue(), Matcher::kGameMs) << "the clock stands while it counts down";
    EXPECT_TRUE(view->runes.empty());
    game.advance(500);
    for (int round = 0; round < Matcher::kRounds; ++round) win(*view);
    EXPECT_TRUE(view->ended);
    EXPECT_TRUE(view->inputStopper->isHitTestable);
    ASSERT_TRUE(view->rewardPopup->group->isVisible);
    EXPECT_DOUBLE_EQ(view->rewardPopup->group->alpha, 0.85);
    EXPECT_EQ(view->winsCounter->wins, 8);
    // Eight wins reach tier 3, passed as the second argument; the same tier shows in the name of
    // the reward picture.
    const int amount = UpgradesInfo::getMatcherReward(8, 3, 8, 1);
    EXPECT_EQ(view->rewardPopup->curReward, amount);
    auto reward = std::dynamic_pointer_cast<platform::Image>(view->rewardPopup->infoGroup);
    ASSERT_TRUE(reward);
    EXPECT_NE(reward->path().find("reward3"), std::string::npos);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("matcher-reward.png")));

    tapOn(*view->rewardPopup->confirmButton->child(1));
    const auto loot = all(events::generateLoot);
    // A single tap on OK must ask for loot once, or the food would be paid twice.
    ASSERT_EQ(loot.size(), 1u);
    EXPECT_EQ(loot[0].str("lootType"), "food");
    EXPECT_EQ(std::get<Event::JsonField>(loot[0].get("params")).get(), Matcher::foodFor(amount));
    EXPECT_FALSE(view->rewardPopup->curReward);
    EXPECT_EQ(count(events::sound, "S_POPUP_CLOSE"), 1);
    // Gives the window time to slide out. The cache then has no current menu and no longer reports
    // a running mini-game.
    game.advance(600);
    EXPECT_FALSE(WindowsCache::getCurMenu());
    EXPECT_FALSE(cache->minigameActive);
}

TEST_F(MatcherTest, ATimeOutAfterFiveWinsEndsWithTheFirstTier) {
    auto view = openMatcher();
    ASSERT_TRUE(view);
    begin(*view);
    for (int round = 0; round < 5; ++round) win(*view);
    EXPECT_FALSE(view->ended);
    // The five rounds have already used some of the clock, so a full game length more is sure to
    // run it out. The value must stop at 0 rather than go below.
    game.advance(Matcher::kGameMs);
    EXPECT_TRUE(view->ended);
    EXPECT_EQ(view->timeCounter->getValue(), 0);
    EXPECT_EQ(view->timeDigits->seconds, 0);
    EXPECT_EQ(count(events::sound, "S_MATCHER_TIMER"), 1);
    auto reward = std::dynamic_pointer_cast<platform::Image>(view->rewardPopup->infoGroup);
    ASSERT_TRUE(reward);
    EXPECT_NE(reward->path().find("reward1"), std::string::npos);
    // Compared with the eight-win game only the wins, 5 for 8, and the tier, 1 for 3, differ.
    EXPECT_EQ(view->rewardPopup->curReward, UpgradesInfo::getMatcherReward(5, 1, 8, 1));
    // Picks under the input stopper judge nothing more.
    const int finished = view->roundsFinished;
    // The pair is among these cards, so without the input stopper the picks would judge the sixth
    // round.
    for (auto& r : view->runes) pick(*r);
    EXPECT_EQ(view->roundsFinished, finished);
}

TEST_F(MatcherTest, FoodIsPaidInTheLargestPotenciesFirst) {
    // Checks that each entry stands for a single piece and returns the ids in list order, so the
    // comparisons below cover order as well as number.
    auto ids = [](const Json& params) {
        std::vector<int> out;
        for (const auto& e : params) {
            EXPECT_EQ(e["amount"], 1);
            out.push_back(e["id"].get<int>());
        }
        return out;
    };
    using P = std::vector<int>;
    const int p1 = LootInfo::getFoodIdByPotency(1), p2 = LootInfo::getFoodIdByPotency(2),
              p3 = LootInfo::getFoodIdByPotency(3);
    // The amount is filled from the largest potency down: 35 takes one of each, while 40 is met by
    // two of the third potency.
    EXPECT_EQ(ids(Matcher::foodFor(35)), (P{p3, p2, p1}));
    EXPECT_EQ(ids(Matcher::foodFor(40)), (P{p3, p3}));
    // Nothing earned gives an empty list, whereas the 3 below, too small for any food, is rounded
    // up to one piece.
    EXPECT_EQ(ids(Matcher::foodFor(0)), P{});
    EXPECT_EQ(ids(Matcher::foodFor(3)), (P{p1})) << "below the smallest potency, the smallest";
}

TEST_F(MatcherTest, ClosingDuringTheCountdownEndsTheGameWithoutARound) {
    auto view = openMatcher();
    ASSERT_TRUE(view);
    tapOn(*view->difficultySelector->buttons[0].picture);
    game.advance(1000);
    view->frame->close();
    EXPECT_TRUE(view->ended);
    EXPECT_TRUE(view->rewardPopup->group->isVisible) << "its result is prepared on the closing window";
    // Long enough for a countdown still running to have gone on to its first round, so curRound at
    // 0 shows that closing stopped it.
    game.advance(3000);
    EXPECT_EQ(view->curRound, 0);
    EXPECT_FALSE(view->clock.running());
    // Closing prepares the result but pays nothing; the loot is asked for by the tap on OK.
    EXPECT_TRUE(all(events::generateLoot).empty());
}

TEST_F(MatcherTest, OneCloseButtonShowsAtATime) {
    auto view = openMatcher();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->difficultySelector->closeButton->isVisible);
    EXPECT_FALSE(view->frame->closeIcon->isVisible) << "the sheet's own close stands for the window's";
    tapOn(*view->difficultySelector->buttons[0].picture);
    EXPECT_FALSE(view->difficultySelector->group->isVisible);
    EXPECT_TRUE(view->frame->closeIcon->isVisible);
}

TEST_F(MatcherTest, Screenshots) {
    auto view = openMatcher();
    ASSERT_TRUE(view);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("matcher-difficulty.png")));
    tapOn(*view->difficultySelector->buttons[0].picture);
    // Catches the countdown after its first digit. The two digits added below complete 3-2-1, with
    // 700 ms in all for the cards to arrive.
    game.advance(EpicCountdown::kDigitMs + 700);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("matcher-countdown.png")));
    game.advance(2 * EpicCountdown::kDigitMs);
    win(*view);
    auto o = others(*view);
    // A single pick leaves the round open, so the picture shows one selected card next to the win
    // already counted.
    pick(*o[0]);
    game.advance(1200);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("matcher-round.png")));
}

TEST_F(MatcherTest, AGameWithoutWinsPaysAnEmptyListOnOk) {
    auto view = openMatcher();
    ASSERT_TRUE(view);
    begin(*view);
    game.advance(Matcher::kGameMs);
    ASSERT_TRUE(view->ended);
    // The reward is present with the value 0, which is not the same as the empty curReward after
    // OK.
    EXPECT_EQ(view->rewardPopup->curReward, 0);
    tapOn(*view->rewardPopup->confirmButton->child(1));
    const auto loot = all(events::generateLoot);
    ASSERT_EQ(loot.size(), 1u);
    // OK still sends its one request, and its params are an empty array rather than null, so a
    // listener can walk the list as usual.
    EXPECT_EQ(std::get<Event::JsonField>(loot[0].get("params")).get(), Json::array());
}
