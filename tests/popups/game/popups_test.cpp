// The pop-ups in the running game: the cover and the close icon, stacking, the
// level-up and island-complete pop-ups with their credits and counters, the manager's
// entries for pop-ups the game does not have yet, and the pictures they make.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/dislandsinfo.h"
#include "data/dobjectinfo.h"
#include "data/dobjectrecord.h"
#include "data/duser.h"
#include "data/duserinfo.h"
#include "platform/tween.h"
#include "popupfixture.h"
#include "popups/iplevelup.h"
#include "popups/ippopup.h"
#include "popups/ippopupmanager.h"
#include "support/islandbuild.h"
#include "toolkit/inewtapmeter.h"
#include "world/lgamemanager.h"

using namespace tindora;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Announces a level without earning it: only the event is fired, and no experience is added here.
// The tests can so ask for any level in any order.
void levelUp(int level) { EventBus::fireEvent(Event(events::levelUpdate).set("value", level)); }

// The reward comes from the caller and not from the island's data, so a test can choose amounts
// such as zero or just enough for a level. The id is 11 throughout.
void islandComplete(long long xp, long long money) {
    EventBus::fireEvent(
        Event(events::islandComplete).set("data", Json{{"id", 11}, {"xp", xp}, {"money", money}}));
}

// A level that opens no island and no decoration.
int levelWithNothingNew() {
    // Returns the lowest such level from 2 to 79, or 0 when there is none, which the caller has to
    // check for.
    for (int level = 2; level < 80; ++level) {
        if (IslandsInfo::getIslandsUnlockedAtLevel(level).empty() &&
            ObjectInfo::getObjectsUnlockedAtLevel(level).empty())
            return level;
    }
    return 0;
}

}  // namespace

TEST_F(PopupTest, ACoverClosesOnAPressAndReleaseButNotOnADragNorThroughThePanel) {
    levelUp(5);
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(covers(), 1);

    // A drag over the dim area.
    platform::input::injectMouseDown(6, 6);
    // The move between press and release, 54 px across and 34 down, is what makes this a drag.
    // Both ends lie on the cover, so only the movement can keep the pop-up open.
    platform::input::injectMouseMove(60, 40);
    platform::input::injectMouseUp(60, 40);
    game.advance(50);
    EXPECT_EQ(popups().size(), 1u);

    // A tap on the panel, away from its close icon.
    tapAt({150, 250});
    EXPECT_EQ(popups().size(), 1u);
    // The counter's event is held back until the pop-up closes, so neither the drag nor the tap on
    // the panel may have fired it.
    EXPECT_THAT(counters, testing::IsEmpty());

    tapCover();
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(covers(), 0);
    EXPECT_THAT(counters, ElementsAre("moneyUpdate " + std::to_string(UserInfo::getLevelUpMoneyReward(5))));
    // One sound for opening and one for closing: the two taps that closed nothing were silent.
    EXPECT_THAT(sounds, ElementsAre("S_POPUP_OPEN", "S_POPUP_CLOSE"));
}

TEST_F(PopupTest, TheCloseIconClosesOnceAndTheCaps) {
    // Read before the level-up, because the caps are credited while the pop-up is being built and
    // not when it closes.
    const long long before = User::getMoney();
    levelUp(7);
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    const long long reward = UserInfo::getLevelUpMoneyReward(7);
    ASSERT_GT(reward, 0);
    EXPECT_EQ(User::getMoney(), before + reward);  // credited when built
    // The close icon: the picture in the panel's top right corner.
    const auto panel = popups().front();
    // The icon is known only by its picture, so the panel's images are searched for a path that
    // contains its name.
    std::shared_ptr<platform::DisplayObject> closeIcon;
    for (const auto& child : panel->children())
        if (auto image = std::dynamic_pointer_cast<platform::Image>(child);
            image && image->path().find("Icons/Close") != std::string::npos)
            closeIcon = child;
    ASSERT_TRUE(closeIcon);
    // Taken once, while the icon still stands. The second tap goes to the same spot after the
    // pop-up has closed and must neither credit, count nor resume anything again, hence the single
    // events below.
    const auto at = centreOf(*closeIcon);
    tapAt(at);
    tapAt(at);
    EXPECT_TRUE(popups().empty());
    EXPECT_THAT(counters, ElementsAre("moneyUpdate " + std::to_string(reward)));
    EXPECT_THAT(tapMeter, ElementsAre("pauseTapMeter", "resumeTapMeter"));
}

TEST_F(PopupTest, TwoLevelUpsStackAndCloseInTurnResumingTheTapMeterEachTime) {
    // Made before the level-ups, so that it is there to hear their pause events.
    TapMeter meter;
    const long long money = User::getMoney();
    levelUp(3);
    levelUp(4);
    // Each credits its own level's caps.
    EXPECT_EQ(User::getMoney(),
              money + UserInfo::getLevelUpMoneyReward(3) + UserInfo::getLevelUpMoneyReward(4));
    game.advance(400);
    auto shown = popups();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_THAT(texts(*shown[1]), testing::Contains("Level 4"));  // the second on top
    EXPECT_THAT(texts(*shown[0]), testing::Contains("Level 3"));
    EXPECT_TRUE(meter.paused);

    tapCover();
    shown = popups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(texts(*shown[0]), testing::Contains("Level 3"));
    EXPECT_FALSE(meter.paused);  // the first close already resumes it
    tapCover();
    EXPECT_TRUE(popups().empty());
    // Each pop-up sends its own pause and its own resume; the events are not merged while two are
    // open.
    EXPECT_THAT(tapMeter, ElementsAre("pauseTapMeter", "pauseTapMeter", "resumeTapMeter", "resumeTapMeter"));
    // The events come in the order of closing, so the amount for level 4, which lay on top,
    // precedes the one for level 3.
    EXPECT_THAT(counters, ElementsAre("moneyUpdate " + std::to_string(UserInfo::getLevelUpMoneyReward(4)),
                                      "moneyUpdate " + std::to_string(UserInfo::getLevelUpMoneyReward(3))));
}

TEST_F(PopupTest, APopUpSlidesInFromTheRightIn300Ms) {
    levelUp(2);
    // Fetched before any time passes, so x is still the start of the slide, 480 px to the right of
    // the 240 where it comes to rest.
    const auto group = popups().front();
    EXPECT_EQ(group->x, 720);
    EXPECT_EQ(group->y, 160);
    game.advance(150);
    // Halfway through the time only a range is checked, which leaves the curve of the slide open.
    EXPECT_GT(group->x, 240);
    EXPECT_LT(group->x, 720);
    // 350 ms in total, past the 300 of the slide, so x must now be exact.
    game.advance(200);
    EXPECT_EQ(group->x, 240);
}

TEST_F(PopupTest, ALevelThatOpensNothingShowsItsCountsOfZero) {
    const int level = levelWithNothingNew();
    ASSERT_GT(level, 0);
    levelUp(level);
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    const auto shown = texts(*popups().front());
    // Counts of zero are written out and their lines are not left away. Other texts and their
    // order do not matter to this check.
    EXPECT_THAT(shown, testing::IsSupersetOf(std::vector<std::string>{
                           "Level " + std::to_string(level), "You get:", "0 new islands", "0 new decorations",
                           "Full refill", std::to_string(UserInfo::getLevelUpMoneyReward(level))}));
    EXPECT_THAT(joined(*popups().front()),
                HasSubstr("Congratulations, you've reached level " + std::to_string(level) + "!"));
}

TEST_F(PopupTest, AnIslandWithoutARewardShowsNothingAndCreditsNothing) {
    const long long money = User::getMoney(), xp = User::getExperience();
    islandComplete(0, 0);
    game.advance(400);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(covers(), 0);
    EXPECT_EQ(User::getMoney(), money);
    EXPECT_EQ(User::getExperience(), xp);
    // No pause may be sent here: with no pop-up to close, no resume would follow it.
    EXPECT_THAT(tapMeter, testing::IsEmpty());
}

TEST_F(PopupTest, TheIslandRewardIsCreditedAtOnceAndCountedOnEveryWayOfClosing) {
    // The three rounds share one game and the credits of earlier ones remain, so each round reads
    // the balances afresh, clears the counters, and ends by closing whatever is still open.
    for (const std::string way : {"Collect", "cover", "close icon"}) {
        SCOPED_TRACE(way);
        counters.clear();
        const long long money = User::getMoney(), xp = User::getExperience();
        islandComplete(60, 110);
        game.advance(400);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(User::getMoney(), money + 110);
        EXPECT_EQ(User::getExperience(), xp + 60);
        EXPECT_THAT(texts(*popups().front()),
                    testing::IsSupersetOf({"Island complete!", "Your reward:", "+60", "+110", "Collect"}));
        EXPECT_THAT(counters, testing::IsEmpty());
        const auto panel = popups().front();
        if (way == "cover") {
            tapCover();
        } else {
            for (const auto& child : panel->children()) {
                // The button is a group whose whole text is "Collect"; the close icon is an image
                // known by its path. Both are direct children of the panel.
                const bool match = way == "Collect"
                                       ? child->isGroup() && joined(*child) == "Collect"
                                       : std::dynamic_pointer_cast<platform::Image>(child) &&
                                             std::static_pointer_cast<platform::Image>(child)->path().find(
                                                 "Icons/Close") != std::string::npos;
                if (match) {
                    tapAt(centreOf(*child));
                    // The tap has closed the pop-up, so the loop must not go on over the children
                    // of a panel that was just taken down.
                    break;
                }
            }
        }
        // Asserted first because begin() + 2 below is valid only with two events or more.
        ASSERT_GE(counters.size(), 2u);
        EXPECT_THAT(std::vector<std::string>(counters.begin(), counters.begin() + 2),
                    ElementsAre("moneyUpdate 110", "experienceUpdate 60"));
        // What is left is the level-up the reward earned, if any.
        for (const auto& left : popups()) EXPECT_THAT(joined(*left), testing::StartsWith("Level "));
        while (!popups().empty()) tapCover();
    }
}

TEST_F(PopupTest, ALevelEarnedByTheIslandsRewardShowsOnlyAfterItsPopUpCloses) {
    const int level = User::getLevel();
    // The total experience at which the next level begins, not the amount still lacking.
    const long long to =
        UserInfo::getLevelAndNextLevelExpReq(static_cast<double>(User::getExperience())).second;
    ASSERT_GT(to, User::getExperience());
    // Lands five past the threshold: with 40 held and 100 needed, the reward is 65 and the total
    // 105. The level is thus surely reached, while its pop-up has to wait.
    islandComplete(to - User::getExperience() + 5, 20);
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_THAT(texts(*popups().front()), testing::Contains("Island complete!"));
    tapCover();
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_THAT(texts(*popups().front()), testing::Contains("Level " + std::to_string(level + 1)));
}

// Every pop-up of the game is registered now; a name nobody registered still shows
// nothing, plays nothing and names itself.
TEST_F(PopupTest, APopUpTheGameDoesNotHaveYetShowsNothingAndNamesItself) {
    for (const char* name :
         {"LevelUpPopup", "IslandCompletePopup", "CollectionAssembled", "NeedEnergyPopup", "NeedMoney",
          "UpgradePopup", "ReplayIslands", "EarnStarmoney", "EarnStarmoneyPromo"})
        EXPECT_TRUE(PopupManager::isRegistered(name)) << name;
    // Empties the captured output, so that the exact match below sees only the line written by the
    // next call.
    game.clearOutput();
    EXPECT_FALSE(PopupManager::present("NoSuchPopup"));
    game.advance(400);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(covers(), 0);
    EXPECT_THAT(game.outputLines(), ElementsAre("No pop-up NoSuchPopup in this game yet: nothing shown"));
    EXPECT_THAT(sounds, testing::IsEmpty());
}

TEST_F(PopupTest, ARegisteredPopUpIsPresentedWithItsArgument) {
    Json seen;
    // Puts a builder of the test's own under a name the game already uses. That `seen` gets filled
    // shows that the event reached this one.
    PopupManager::registerPopup("CollectionAssembled", [&](const PopupManager::Argument& a) {
        seen = a.value;
        auto popup = Popup::create(std::string(LevelUpPopup::kFolder) + "Background.png", std::nullopt,
                                   std::string("Collection"));
        // The builder returns only the group, and its own pointer ends with it. Handing the pop-up
        // a pointer to itself keeps it alive until it closes.
        popup->keepUntilClosed(popup);
        return popup->group;
    });
    EventBus::fireEvent(Event(events::collectionAssembled).set("collection", Json{{"id", 4}}));
    game.advance(400);
    EXPECT_EQ(seen, (Json{{"id", 4}}));
    ASSERT_EQ(popups().size(), 1u);
    tapCover();
    EXPECT_TRUE(popups().empty());
}

// Nothing compares the pictures: a screenshot fails the test only when it cannot be saved. They
// are meant to be looked at.
TEST_F(PopupTest, Screenshots) {
    setLevel(11);
    game.advance(500);
    levelUp(6);
    game.advance(400);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-levelup.png").string()));
    tapCover();

    islandComplete(60, 110);
    game.advance(400);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-islandcomplete.png").string()));
    tapCover();

    // The island's reward over a level-up, as a reward that lifts the level shows them.
    levelUp(8);
    game.advance(400);
    islandComplete(75, 130);
    game.advance(150);  // the second halfway in
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-stacked.png").string()));
}

TEST_F(PopupTest, CompletingIsland11ShowsItsRewardOnce) {
    setLevel(11);
    game.advance(500);
    const auto island = buildIsland("11");
    ASSERT_TRUE(island);
    // Obstacles count towards completion as well as dig tiles, so the cells of both are gathered.
    std::vector<Isometry::Cell> uses = island->digTiles;
    for (const auto* o : island->obstacles) uses.push_back({o->cellX, o->cellY});
    std::vector<int> status = IslandsInfo::getMapStatus(11);
    const long long money = User::getMoney();
    // Registers the uses directly, without walking or tapping. The reward must come exactly once
    // out of the whole run, which the single pop-up and the exact balance below confirm.
    for (const auto& cell : uses) IslandsInfo::registerTileUse("11", status, cell.x, cell.y);
    game.advance(400);
    const auto reward = IslandsInfo::getIslandCompleteReward(11);
    ASSERT_EQ(popups().size(), 1u);
    // The first element is spelled as std::string because the braces need one common type, and the
    // other two are already strings.
    EXPECT_THAT(texts(*popups().front()),
                testing::IsSupersetOf({std::string("Island complete!"), "+" + std::to_string(reward.xp),
                                       "+" + std::to_string(reward.money)}));
    EXPECT_EQ(User::getMoney(), money + reward.money);
    tapCover();
    EXPECT_THAT(counters, ElementsAre("moneyUpdate " + std::to_string(reward.money),
                                      "experienceUpdate " + std::to_string(reward.xp)));
}

TEST_F(PopupTest, ASwappedCloserKeepsThePopUpOpenUntilTheSwapEnds) {
    // Built directly and not through the event, because the test needs the object itself to reach
    // its closer. Nothing slides it in, so it is inserted and placed by hand.
    auto shown = LevelUpPopup::create(3);
    root->insert(shown->group);
    shown->group->x = 240;
    shown->group->y = 160;
    int asked = 0;
    // While `keepOpen` is held, a tap on the cover runs this function instead of the usual
    // closing: it counts the request and leaves the pop-up standing, so no resume is sent either.
    Override keepOpen = shown->popup->closer.override([&] { return ++asked, true; });
    tapCover();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_THAT(tapMeter, ElementsAre("pauseTapMeter"));
    // Ends the swap, so the next tap closes the pop-up in the usual way.
    keepOpen.reset();
    tapCover();
    EXPECT_TRUE(popups().empty());
    EXPECT_THAT(tapMeter, ElementsAre("pauseTapMeter", "resumeTapMeter"));
}
