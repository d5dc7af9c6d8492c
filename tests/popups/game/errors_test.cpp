// The error handler: every kind of failure to what the player gets (a pop-up, the
// guide's message, an alert, a line), the need-energy pop-up once between used cells,
// and the unreachable place tapped in the game.
#include "data/errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "data/dislandsinfo.h"
#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "platform/alert.h"
#include "popupfixture.h"
#include "popups/ippopupmanager.h"
#include "popups/uerror.h"
#include "support/islandbuild.h"
#include "toolkit/iwpopupwindow.h"
#include "world/aactor.h"
#include "world/isometry.h"
#include "world/lgamemanager.h"
#include "world/oisometriclevel.h"

using namespace tindora;
using testing::ElementsAre;

namespace {

// Fires error events and records what comes of them. Pop-ups are replaced by recorders that write
// to presented, while the guide's box, the alerts, the output and the sounds are read from where
// the game really puts them.
class ErrorTest : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Every pop-up the handler asks for is recorded, with its argument.
        for (const char* name : {"NeedEnergyPopup", "NeedEquipmentPopup", "NeedMoney", "UnreachableArea"}) {
            // The recorder takes the place of the pop-up's builder and returns no group, so no
            // window opens. The name is captured by value because the loop variable is gone by the
            // time the recorder runs.
            PopupManager::registerPopup(name, [this, name](const PopupManager::Argument& a) {
                presented.push_back(std::string(name) + " " + a.value.get().dump());
                return std::shared_ptr<platform::Group>();
            });
        }
        // The reminder goes into the same list as the pop-ups, so a test can check which of the
        // two came and in what order.
        watch(events::notEnoughEnergy, [this](Event&) { presented.push_back("reminder"); });
    }

    static void fireError(const std::string& type, const Json& data) {
        Event e(events::error);
        e.set("errorType", type);
        // A null leaves errorData out of the event altogether, which is how errors without details
        // arrive.
        if (!data.is_null()) e.set("errorData", data);
        EventBus::fireEvent(e);
    }

    static std::string guideSays() {
        auto box = PopupWindow::johnsMessage();
        // The box is shared and gets hidden, not destroyed, so old text in a hidden box must count
        // as silence.
        return box && box->group->isVisible && box->text ? joined(*box->text) : "";
    }
    static std::string alertShown() {
        const auto open = platform::alert::openAlerts();
        if (open.empty()) return "";
        std::string buttons;
        // Each button adds its own leading space, giving "title / message [OK]". With several
        // alerts open, the newest is the one described.
        for (const auto& b : open.back().buttons) buttons += " [" + b + "]";
        return open.back().title + " / " + open.back().message + buttons;
    }

    std::vector<std::string> presented;
};

// What one failure should lead to. Every field has an empty default, so a row stops at the last
// one it needs, and whatever it leaves out is expected not to happen.
struct Row {
    const char* type = "";
    Json data{};
    std::vector<std::string> presented{};  // pop-ups asked for, then the reminder event
    std::string guide{};                   // the guide's message
    std::string alert{};                   // title / message [buttons]
    std::vector<std::string> lines{};      // standard output
    std::vector<std::string> sounds{};
};

const Json kShort = {{"available", 2}, {"needed", 7}};
const std::string kNoInternet =
    "No internet connection / Could not connect to the internet. Please try again later. [OK]";

// The JSON texts have sorted keys, so id, available, needed is expected as available, id, needed.
// They also pin the number type: the money pop-up is handed 2.0 and 7.0, the energy one 2 and 7. A
// food id may be a number or a text. Of the three promo code replies, a decoded reason is shown as
// it is, E_FBFAIL becomes a hint to log in, and one with neither shows nothing at all.
const Row kTable[] = {
    {errors::notEnoughStarmoney,
     kShort,
     {R"(NeedMoney {"available":2.0,"moneyType":"Starmoney","needed":7.0})"}},
    {errors::notEnoughMoney, kShort, {R"(NeedMoney {"available":2.0,"moneyType":"Cap","needed":7.0})"}},
    {errors::notEnoughCrystals, kShort, {}, "You need more crystals! (2/7)"},
    {errors::notEnoughEnergy, kShort, {R"(NeedEnergyPopup {"available":2,"needed":7})"}},
    {errors::notEnoughEquipment,
     {{"id", "wrench"}, {"available", 0}, {"needed", 1}},
     {R"(NeedEquipmentPopup {"available":0,"id":"wrench","needed":1})"}},
    {errors::notEnoughFood, {{"id", 5}}, {}, "You don't have any watermelons!"},
    {errors::notEnoughFood, {{"id", "17"}}, {}, "You don't have any olives!"},
    {errors::instrumentIsBroken, {{"id", "aqualung"}}, {}, "Your net is broken"},
    {errors::instrumentIsBroken, {{"id", "pick"}}, {}, "Your pick is broken"},
    {errors::areaUnreachable, nullptr, {"UnreachableArea null"}, "", "", {}, {"S_CANT_PASS"}},
    {errors::connectionError, "(couldn't sync)", {}, "", kNoInternet},
    {errors::couldNotSync, "(couldn't save)", {}, "Synchronization error. Please try again later."},
    {errors::couldNotGetFriends, "(couldn't sync)", {}, "", "", {"Friends fetch error"}},
    {errors::couldNotGetHomeIsland, "(couldn't sync)", {}, "", "", {"Home island fetch error"}},
    {errors::starmoneyStoreNotAvailable,
     nullptr,
     {},
     "",
     "Could not connect to the store / In-App purchases are not available right now. Please try again in a "
     "minute. [OK]"},
    {errors::promoCodeError,
     {{"decoded", {{"reason", "Code already used"}}}, {"response", "{}"}},
     {},
     "",
     "Code error / Code already used [OK]"},
    {errors::promoCodeError,
     {{"response", "E_FBFAIL"}},
     {},
     "",
     "Login first / You must be logged in to Facebook to take advantage of our promo code program [OK]"},
    {errors::promoCodeError, {{"response", "<html>busy</html>"}}},
    {errors::login, nullptr, {}, "Could not login. Please try again."},
    {errors::alreadyLoggedIn, nullptr, {}, "Already logged in. Switch your current user in the game menu."},
    {errors::transactionFailed,
     {{"transaction", {{"state", "failed"}, {"productIdentifier", "com.velmarc.tindora.sm1"}}}},
     {},
     "",
     "",
     {"IAP transaction failed", "productIdentifier com.velmarc.tindora.sm1", "state failed"}},
    {errors::timeout, nullptr, {}, "", kNoInternet},
    {"noSuchError", nullptr, {}, "", "", {"Unhandled error: noSuchError"}},
};

}  // namespace

TEST_F(ErrorTest, EveryKindOfFailureReachesThePlayerItsOwnWay) {
    for (const Row& row : kTable) {
        SCOPED_TRACE(testing::Message() << row.type << " " << row.data.dump());
        platform::alert::reset();
        // All rows share one game, so whatever a row can leave behind is cleared first. The
        // guide's box would otherwise still show the previous row's text.
        if (auto box = PopupWindow::johnsMessage()) box->group->isVisible = false;
        // With this flag at 1 the energy row would yield the reminder instead of its pop-up.
        PersistanceManager::instance().saveValue("outOfEnergyPopupShown", 0);
        // The recorders are emptied after the resets above, so nothing those set off is counted
        // for the row.
        presented.clear();
        sounds.clear();
        game.clearOutput();

        fireError(row.type, row.data);
        game.advance(100);
        EXPECT_EQ(presented, row.presented);
        EXPECT_EQ(guideSays(), row.guide);
        EXPECT_EQ(alertShown(), row.alert);
        EXPECT_EQ(game.outputLines(), row.lines);
        std::vector<std::string> played;
        // The opening sound is skipped for all rows, so the table lists just the sounds that
        // belong to the error itself.
        for (const auto& s : sounds)
            if (s != "S_POPUP_OPEN") played.push_back(s);  // the guide's box opens with a sound
        EXPECT_EQ(played, row.sounds);
    }
}

TEST_F(ErrorTest, EveryKindOfTheGameHasAHandler) {
    const char* kinds[] = {errors::notEnoughStarmoney,
                           errors::notEnoughMoney,
                           errors::notEnoughCrystals,
                           errors::notEnoughEnergy,
                           errors::notEnoughEquipment,
                           errors::notEnoughFood,
                           errors::instrumentIsBroken,
                           errors::areaUnreachable,
                           errors::connectionError,
                           errors::couldNotSync,
                           errors::couldNotGetFriends,
                           errors::couldNotGetHomeIsland,
                           errors::starmoneyStoreNotAvailable,
                           errors::promoCodeError,
                           errors::login,
                           errors::alreadyLoggedIn,
                           errors::transactionFailed,
                           errors::timeout};
    // The comparison ignores order but works both ways: a kind that loses its handler fails, and
    // so does a handler for a kind not listed here. A lost handler would otherwise show up merely
    // as an "Unhandled error" line.
    EXPECT_THAT(Error::handledTypes(), testing::UnorderedElementsAreArray(kinds));
}

TEST_F(ErrorTest, TheNeedEnergyPopUpShowsOnceUntilACellIsUsed) {
    const Json shortage = {{"available", 0}, {"needed", 3}};
    fireError(errors::notEnoughEnergy, shortage);
    fireError(errors::notEnoughEnergy, shortage);
    // The first shortage opens the pop-up and sets the saved flag; the second finds the flag and
    // fires the reminder event instead.
    EXPECT_THAT(presented, ElementsAre(R"(NeedEnergyPopup {"available":0,"needed":3})", "reminder"));
    EXPECT_EQ(PersistanceManager::instance().loadValue("outOfEnergyPopupShown"), 1);

    // A used cell of an island, as the island data records it.
    std::vector<int> status(30 * 30, 0);
    // Recording the use clears the flag, so the next shortage opens the pop-up again and no
    // reminder follows.
    IslandsInfo::registerTileUse("24", status, 3, 4);
    presented.clear();
    fireError(errors::notEnoughEnergy, shortage);
    EXPECT_THAT(presented, ElementsAre(R"(NeedEnergyPopup {"available":0,"needed":3})"));
}

TEST_F(ErrorTest, ThePlayerModelsStarmoneyShortfallOpensTheNeedMoneyPopUp) {
    // Taking away the whole balance leaves exactly 0, whatever the player started with, so the
    // expected text can say "available":0.0.
    User::addStarmoney(-User::getStarmoney());
    // No error is fired by the test here: the failed purchase returns false and raises the error
    // itself.
    EXPECT_FALSE(User::tryToSpendStarmoney(12));
    EXPECT_THAT(presented,
                ElementsAre(R"(NeedMoney {"available":0.0,"moneyType":"Starmoney","needed":12.0})"));
}

// The real game: island 24, use mode, a dig tile the avatar cannot walk to (cut off by water).
TEST(ErrorInTheGame, AnUnreachableTileSaysSoWithItsSoundAndNoOpeningSound) {
    // A plain test without the ErrorTest fixture, because that one swaps the UnreachableArea
    // pop-up for a recorder and here the real window has to open.
    GameHarness game;
    // Has to be set before boot, so that the game starts without the main menu.
    SystemConstants::startWithMainMenu = false;
    ASSERT_TRUE(game.boot());
    game.advance(100);
    std::vector<std::string> sounds;
    auto listening = EventBus::subscribe(events::sound, [&](Event& e) { sounds.push_back(e.str("id")); });
    setLevel(24);
    game.advance(500);
    EventBus::fireEvent(Event(events::input).set("actionType", "use"));
    // A dig tile a few cells off, its surroundings turned to water.
    const auto island = buildIsland("24");
    ASSERT_TRUE(island);
    // Stays empty when no tile qualifies, and the assertion after the loop then ends the test
    // before anything is dereferenced.
    std::optional<Isometry::Cell> target;
    for (const auto& cell : island->digTiles) {
        // The avatar's position is on a grid twice as fine as the island's cells, where cell n
        // begins at 2n - 1. A squared distance of 36 is 6 fine steps, or three cells: with the
        // avatar at 3, cell 5 lies at 9 and just qualifies.
        const int dx = 2 * cell.x - 1 - controlledCharacter->objectX,
                  dy = 2 * cell.y - 1 - controlledCharacter->objectY;
        // The island data lists the tile, but the running level must hold an object there too,
        // since the code below reads its position.
        if (dx * dx + dy * dy >= 36 && level->getObjectAt(cell.x, cell.y)) {
            target = cell;
            break;
        }
    }
    ASSERT_TRUE(target);
    const auto cell = *target;
    const UsableObject* tile = level->getObjectAt(cell.x, cell.y);
    // Closes a 4 by 4 block, from one step before the tile's position to two steps after it. For a
    // tile at 9 that is 8 to 11. The contains check skips steps beyond the edge of the map.
    for (int i = static_cast<int>(tile->x) - 1; i <= tile->x + 2; ++i)
        for (int j = static_cast<int>(tile->y) - 1; j <= tile->y + 2; ++j)
            if (level->pathfindingMap.contains(i, j))
                level->pathfindingMap.at(i, j) = PathfindingMapCell::Unwalkable;
    const auto p = Isometry::getIsometricPointFromObjectPoint(2 * cell.x - 1, 2 * cell.y - 1);
    // Moves the scene until the tile is at the centre of the screen. With a width of 480, a scale
    // of 0.5 and the tile at 300, the scene goes to 240 - 150 = 90, and 90 + 300 * 0.5 is 240
    // again.
    scene->x = platform::display::contentWidth / 2 - p.x * scene->xScale;
    scene->y = platform::display::contentHeight / 2 - p.y * scene->yScale;
    game.advance(100);
    // Asked anew after the frames above, so the tap lands on the tile even if the scene did not
    // stay where it was put.
    const auto at = scene->localToContent(p.x, p.y);
    // Loading the level and switching modes may have made sounds, and the exact list below is
    // about the tap alone.
    sounds.clear();
    game.tap(at.x, at.y);
    game.advance(400);

    EXPECT_THAT(sounds, ElementsAre("S_CANT_PASS"));
    ASSERT_EQ(PopupTest::popups().size(), 1u);
    EXPECT_THAT(PopupTest::joined(*PopupTest::popups().front()),
                testing::StartsWith("Can't reach. That area is blocked, I'll need to clear a path."));
    const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(platform::display::saveScreenshot((dir / "popup-unreachable.png").string()));

    // A point near the corner, on the dim area outside the window. Tapping it must take away both
    // the window and its cover.
    game.tap(6, 6);
    game.advance(50);
    EXPECT_TRUE(PopupTest::popups().empty());
    EXPECT_EQ(PopupTest::covers(), 0);
    EXPECT_THAT(sounds, ElementsAre("S_CANT_PASS", "S_POPUP_CLOSE"));
}

// The real game: a dig with too little energy, twice.
TEST(ErrorInTheGame, ADigWithTooLittleEnergyAsksForTheNeedEnergyPopUpOnce) {
    GameHarness game;
    SystemConstants::startWithMainMenu = false;
    ASSERT_TRUE(game.boot());
    game.advance(100);
    int reminders = 0;
    auto listening = EventBus::subscribe(events::notEnoughEnergy, [&](Event&) { ++reminders; });
    setLevel(24);
    game.advance(500);
    // Spends precisely what the player has, so any dig that costs energy must now fail.
    ASSERT_TRUE(User::tryToSpendEnergy(User::getEnergy()));
    EventBus::fireEvent(Event(events::input).set("actionType", "use"));
    const auto island = buildIsland("24");
    ASSERT_TRUE(island);
    int tries = 0, shown = 0;
    for (const auto& cell : island->digTiles) {
        // Tiles that cannot be tapped and reached do not count as a try.
        if (!PopupTest::tapReachableDigTile(game, cell)) continue;
        // The avatar does not become busy at once after the tap, so the first loop waits for the
        // work to begin and the second for it to end. With the second alone, the check could come
        // before the dig. Each gives up after 20000 ms of game time instead of hanging.
        for (int t = 0; t < 20000 && !controlledCharacter->busy; t += 50) game.advance(50);
        for (int t = 0; t < 20000 && controlledCharacter->busy; t += 50) game.advance(50);
        game.advance(400);
        // The player reads the pop-up and taps it away by its dim area.
        if (!PopupTest::popups().empty()) {
            shown += static_cast<int>(PopupTest::popups().size());
            EXPECT_THAT(PopupTest::joined(*PopupTest::popups().front()),
                        testing::StartsWith("Out of energy!"));
            // The window has to go before the next round, or it would take the tap meant for the
            // second tile.
            game.tap(6, 6);
            game.advance(100);
        }
        if (++tries == 2) break;
    }
    ASSERT_EQ(tries, 2);
    // Two failed digs make one pop-up and one reminder: the first sets the flag, the second finds
    // it set.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(reminders, 1);
    EXPECT_EQ(PersistanceManager::instance().loadValue("outOfEnergyPopupShown"), 1);
}

TEST_F(ErrorTest, TheGuidesMessageOverTheIsland) {
    // An island is loaded so that the picture shows the message as the player sees it, over the
    // game.
    setLevel(11);
    game.advance(500);
    fireError(errors::instrumentIsBroken, {{"id", "shovel"}});
    game.advance(100);
    EXPECT_EQ(guideSays(), "Your shovel is broken");
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-guidemessage.png").string()));
}

TEST_F(ErrorTest, TheEquipmentShortageHandsOnTheObjectItInterrupted) {
    const UsableObject* handed = nullptr;
    // Registering the name again replaces the fixture's recorder, which looks at the argument's
    // value and not at its object.
    PopupManager::registerPopup("NeedEquipmentPopup", [&](const PopupManager::Argument& a) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing. The
        // object must have been stored as exactly UsableObject*, or handed stays null and the last
        // check fails.
        if (const auto* object = std::any_cast<UsableObject*>(&a.object)) handed = *object;
        return std::shared_ptr<platform::Group>();
    });
    UsableObject rock;
    Event e(events::error);
    e.set("errorType", errors::notEnoughEquipment);
    e.set("errorData", Json{{"id", "dynamite"}, {"available", 0}, {"needed", 2}});
    // The object travels beside the JSON data as a pointer, and the check compares addresses, so
    // the same object must come out and not a copy.
    e.setObject("objectBeingUsed", &rock);
    EventBus::fireEvent(e);
    EXPECT_EQ(handed, &rock);
}
