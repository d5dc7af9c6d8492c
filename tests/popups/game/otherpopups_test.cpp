// The replay of fully explored islands from the world map, the upgrade pop-up of a
// perk at its first, a middle and its top level, and the treasure toasts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dcollectionsinfo.h"
#include "data/dislandsinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dupgradesinfo.h"
#include "data/duser.h"
#include "data/dworldmapinfo.h"
#include "foundation/urandom.h"
#include "platform/tween.h"
#include "popupfixture.h"
#include "popups/ipconfirmreplay.h"
#include "popups/ippopupmanager.h"
#include "popups/iptreasurereceivedpopup.h"
#include "popups/ipupgradepopup.h"
#include "screens/collections/iccollectionsview.h"
#include "screens/upgrades/iuupgradeitem.h"
#include "screens/upgrades/iuupgradesview.h"
#include "screens/worldmap/ilinearmapview.h"
#include "screens/worldmap/ipreplayislands.h"
#include "toolkit/iwindowscache.h"
#include "toolkit/iwpopupwindow.h"
#include "world/lgamemanager.h"
#include "world/odiggabletile.h"
#include "world/oisometriclevel.h"

using namespace tindora;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Adds to PopupTest what a test sets up before it opens anything: balances, explored islands, the
// screen on show. The helpers are static and write to the game's global stores, so they belong
// after SetUp has booted the game.
class OtherPopupsTest : public PopupTest {
  protected:
    // The balance is reached by adding a difference, which may be negative: with 10 held,
    // setStarmoney(3) adds -7. setCrystals works the same way.
    static void setStarmoney(long long n) { User::addStarmoney(n - User::getStarmoney()); }
    static void setCrystals(long long n) { User::addCrystals(n - User::getCrystals()); }

    // An island's cells used as a loaded state stores them: `used` of them, no events.
    static void explore(int mapId, int used) {
        const int side = IslandsInfo::getTileInfo(mapId).side;
        // One entry for each cell of the side x side square, 0 while unused. The second bound of
        // the loop keeps a `used` larger than the square from writing past the vector.
        std::vector<int> status(static_cast<std::size_t>(side * side), 0);
        for (int i = 0; i < used && i < side * side; ++i) status[static_cast<std::size_t>(i)] = 1;
        PersistanceManager::instance().saveToMapTable("map_status", Json(mapId),
                                                      Json::array({status, 1, 0, 1}));
    }
    // Marks the first realSize entries, wherever the island's own cells lie in the square. The
    // tests then expect the island to count as complete, so they rely on the number of used cells
    // and not on which ones they are.
    static void exploreAll(int mapId) { explore(mapId, IslandsInfo::getTileInfo(mapId).realSize); }

    static void showMenu(const char* screen) {
        EventBus::fireEvent(Event(events::showMenu).set("menu", screen));
    }
    // Gives the guide's message, or an empty string when there is no box, no text, or a box that
    // is hidden, so an old message left in a hidden box is not taken for a new one.
    static std::string guideSays() {
        auto box = PopupWindow::johnsMessage();
        return box && box->group->isVisible && box->text ? joined(*box->text) : "";
    }
};

// ---- Replaying islands

TEST_F(OtherPopupsTest, TheReplayGridLaysOutTheGroupsIslandsThreeToARow) {
    // One island is complete, one has four cells used, and 17 and 20 stay untouched, so the grid
    // has both forms of tile to show.
    exploreAll(18);
    explore(19, 4);
    auto grid = ReplayIslands::create(3);  // islands 17 to 20
    ASSERT_EQ(grid->tiles.size(), 4u);
    std::vector<std::pair<double, double>> at;
    for (const auto& tile : grid->tiles) at.emplace_back(tile->group->x, tile->group->y);
    // Columns are 138 apart around 0 and rows 118 apart. Index 3 falls in column 0 of the second
    // row: x = -138, y = -38.5 + 118 = 79.5.
    EXPECT_THAT(at, ElementsAre(std::pair{-138.0, -38.5}, std::pair{0.0, -38.5}, std::pair{138.0, -38.5},
                                std::pair{-138.0, 79.5}));  // the fourth starts the second row
    EXPECT_FALSE(grid->tiles[0]->complete);
    EXPECT_TRUE(grid->tiles[1]->complete);
    // A complete tile carries a price and an unfinished one a progress counter. Each is asserted
    // before it is dereferenced, so a missing one fails the test instead of crashing it.
    ASSERT_TRUE(grid->tiles[1]->price);
    EXPECT_EQ(grid->tiles[1]->price->field->text(), std::to_string(IslandsInfo::getReplayCost(18)));
    ASSERT_TRUE(grid->tiles[2]->progress);
    EXPECT_EQ(grid->tiles[2]->progress->exactTileCounter->text(),
              "4/" + std::to_string(IslandsInfo::getTileInfo(19).realSize));
    grid->popup->close();

    // The first group lists the home island (id 0) first: it has no tile.
    auto first = ReplayIslands::create(1);
    std::vector<int> ids;
    for (const auto& tile : first->tiles) ids.push_back(tile->id);
    EXPECT_THAT(ids, ElementsAre(11, 12, 13));
    first->popup->close();
}

// Starts each test with the replay grid open over the linear map, reached by taps as a player
// would. Island 11 is complete and can be replayed, 12 has six cells used, and 13 is untouched.
class ReplayFromTheMap : public OtherPopupsTest {
  protected:
    void SetUp() override {
        OtherPopupsTest::SetUp();
        // Both states are saved before the map is shown, so the map opens with exactly one
        // complete island, which is the "1" expected of its counter below.
        exploreAll(11);
        explore(12, 6);
        showMenu(ScreenClass::LinearMapView);
        // The wait grows with the archipelagos open at the user's level, 100 ms for each index
        // from 0 up: a highest index of 2 gives 700 + 300 = 1000 ms.
        game.advance(700 + 100.0 * (WorldMapInfo::getMaxArchipelagoIndex(User::getLevel()) + 1));
        map = std::dynamic_pointer_cast<LinearMapView>(WindowsCache::getCurMenu());
        ASSERT_TRUE(map && map->reusableIslandsGroup);
        EXPECT_EQ(map->reusableIslandsCounter->text(), "1");
        tapAt(centreOf(*map->reusableIslandsGroup));
        game.advance(400);
        ASSERT_EQ(popups().size(), 1u);
        grid = popups().front();
        EXPECT_EQ(texts(*grid).front(), "Replayable Islands");
    }
    // The grid's tiles follow its background, close icon and header.
    platform::DisplayObjectPtr tile(int n) const { return grid->child(3 + n); }

    std::shared_ptr<LinearMapView> map;
    std::shared_ptr<platform::Group> grid;
};

TEST_F(ReplayFromTheMap, AnIslandStillBeingExploredDoesNothing) {
    tapAt(centreOf(*tile(2)));
    // The wait gives a pop-up that opens late the time to appear, so a count still at 1 means the
    // tap had no effect.
    game.advance(400);
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(ReplayFromTheMap, TheReplayIsPaidAndTheIslandComesBackUnexplored) {
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-replay.png").string()));
    const int cost = IslandsInfo::getReplayCost(11);
    // Three more than the price, so the 3 left over at the end shows that it was taken exactly
    // once.
    setStarmoney(cost + 3);
    tapAt(centreOf(*tile(1)));
    // The question shows at once, without a slide.
    ASSERT_EQ(popups().size(), 2u);
    // tapAt lets only 50 ms pass, too short for the usual 300 ms slide, so standing at the centre
    // already proves there was none.
    EXPECT_EQ(popups()[1]->x, platform::display::contentWidth / 2);
    EXPECT_THAT(joined(*popups()[1]), HasSubstr("Replay this island?"));
    EXPECT_THAT(joined(*popups()[1]), HasSubstr("Replay " + std::to_string(cost)));
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-confirmreplay.png").string()));
    tapAt(centreOf(*button(*popups()[1], "Replay")));
    game.advance(400);

    // Accepting closes the question and the grid beneath it alike.
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(User::getStarmoney(), 3);
    // The island's whole status, side x side cells, is unused again.
    const int side = IslandsInfo::getTileInfo(11).side;
    const auto status = IslandsInfo::getMapStatus(11);
    EXPECT_EQ(status.size(), static_cast<std::size_t>(side * side));
    EXPECT_EQ(IslandsInfo::countUsedTiles(status), 0);
    // The map behind the grid was never reopened, so its island view and its counter must have
    // followed the reset by themselves.
    EXPECT_EQ(map->islandsById.at(11)->infoView->status, IslandInfo::Status::Progress);
    EXPECT_EQ(map->reusableIslandsCounter->text(), "0");
}

TEST_F(ReplayFromTheMap, TooLittleStarmoneyOpensTheNeedStarmoneyPopUpAndResetsNothing) {
    const int cost = IslandsInfo::getReplayCost(11);
    // One short of the price, the highest balance that must still be refused.
    setStarmoney(cost - 1);
    tapAt(centreOf(*tile(1)));
    tapAt(centreOf(*button(*popups()[1], "Replay")));
    game.advance(400);
    ASSERT_EQ(popups().size(), 2u);  // the grid, and above it the need-starmoney pop-up
    // The same group as the one SetUp found, so the grid stayed open and was not built anew.
    EXPECT_EQ(popups()[0], grid);
    EXPECT_THAT(joined(*popups()[1]), HasSubstr("Not enough Starmoney!"));
    EXPECT_EQ(User::getStarmoney(), cost - 1);
    EXPECT_TRUE(IslandsInfo::isComplete(11));
    EXPECT_EQ(map->islandsById.at(11)->infoView->status, IslandInfo::Status::Complete);
}

// ---- The upgrade pop-up

TEST_F(OtherPopupsTest, TheUpgradePopUpAtTheFirstAMiddleAndTheTopLevel) {
    const std::string type = "shovel";
    // Levels count from 0, so a type with 5 entries has its top level at 4. The assertion below
    // keeps level 1 a true middle, apart from both ends.
    const int top = static_cast<int>(UpgradesInfo::getUpgradeTypeData(type).size()) - 1;
    ASSERT_GE(top, 2);
    struct Case {
        int level;
        std::string header, description, previous, cost;
    };
    // The pair holds the description first and the header second. The entry for level l tells what
    // is bought from l, so the previous level's text is the entry before it: at level 1 that is
    // next(0).first.
    const auto next = [&](int l) { return UpgradesInfo::getUpgradeDescriptionAndHeader(type, l); };
    const Case cases[] = {
        {0, next(0).second, next(0).first, "N/A", UpgradesInfo::getUpgradeCost(type, 0).dump()},
        {1, next(1).second, next(1).first, next(0).first, UpgradesInfo::getUpgradeCost(type, 1).dump()},
        {top, "No more upgrades", "Maximum upgrade level", next(top - 1).first, "--"},
    };
    // The cases share one running game. Each sets its own level and crystals at the start, so the
    // purchase made in the case before does not carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EventBus::fireEvent(Event(events::upgrade).set("level", c.level).set("id", type));
        ASSERT_EQ(UpgradesInfo::getUpgradeLevel(type), c.level);
        setCrystals(1000);
        PopupManager::upgradeDescription(type);
        game.advance(400);
        ASSERT_EQ(popups().size(), 1u);
        const std::string all = joined(*popups().front());
        EXPECT_EQ(texts(*popups().front()).front(), c.header);
        EXPECT_THAT(all, HasSubstr(c.description));
        EXPECT_THAT(all, HasSubstr("Previous level:"));
        EXPECT_THAT(all, HasSubstr(c.previous));
        EXPECT_THAT(all, HasSubstr("Upgrade " + c.cost));
        // Drops the sounds of opening, so the count below covers the tap alone.
        sounds.clear();
        tapAt(centreOf(*button(*popups().front(), "Upgrade")));
        game.advance(50);
        EXPECT_TRUE(popups().empty());
        const bool bought = c.level < top;
        EXPECT_EQ(UpgradesInfo::getUpgradeLevel(type), bought ? c.level + 1 : c.level);
        // The price is parsed only where a purchase is expected. At the top level it is "--", on
        // which std::stoll would throw, and the balance must stay at 1000.
        EXPECT_EQ(User::getCrystals(), bought ? 1000 - std::stoll(c.cost) : 1000);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "S_BOUGHT_PERK"), bought ? 1 : 0);
    }
    // The checks above look for label and value separately. This one fixes the gap between them,
    // 18 spaces before "N/A".
    EXPECT_EQ(UpgradePopup::previousLevelText(type, 0), "Previous level:" + std::string(18, ' ') + "N/A");
}

TEST_F(OtherPopupsTest, TooFewCrystalsCloseThePopUpAndLeaveTheLevel) {
    setCrystals(0);
    const long long cost = UpgradesInfo::getUpgradeCost("energy").get<long long>();
    PopupManager::upgradeDescription("energy");
    game.advance(400);
    tapAt(centreOf(*button(*popups().front(), "Upgrade")));
    game.advance(400);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(UpgradesInfo::getUpgradeLevel("energy"), 0);
    // The message gives the crystals held and then the price, so a price of 30 would read
    // "(0/30)". The pop-up closes even though nothing was bought, and the guide explains why.
    EXPECT_EQ(guideSays(), "You need more crystals! (0/" + std::to_string(cost) + ")");
}

// The upgrades screen's items open it, as a player taps them.
TEST_F(OtherPopupsTest, AnItemOfTheUpgradesScreenOpensItsPopUp) {
    showMenu(ScreenClass::UpgradesView);
    game.advance(1500);
    auto view = std::dynamic_pointer_cast<UpgradesView>(WindowsCache::getCurMenu());
    ASSERT_TRUE(view);
    // Checked first because at() below throws for a missing key.
    ASSERT_TRUE(view->itemsByType.count("pick"));
    tapAt(centreOf(*view->itemsByType.at("pick")->group));
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(texts(*popups().front()).front(), UpgradesInfo::getUpgradeDescriptionAndHeader("pick").second);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-upgrade.png").string()));
}

// ---- Treasure toasts

// A dig on an island throws a treasure; the player taps it up and its toast slides
// in at the top right; a tap on the toast opens the collections at its collection.
TEST_F(OtherPopupsTest, ATreasureDugUpSlidesInAToastThatOpensTheCollections) {
    setLevel(24);
    game.advance(500);
    DiggableTile* tile = nullptr;
    // The loop runs on after a match, so the last usable tile is the one dug. Any of them would
    // serve.
    for (const auto& t : level->digTiles)
        if (t->isUsable()) tile = t.get();
    ASSERT_TRUE(tile);
    const auto at =
        Isometry::getIsometricPointFromObjectPoint(static_cast<int>(tile->x), static_cast<int>(tile->y));
    // Moves the scene so that the tile's point lands at (240, 190): for at.x = 100 and a scale of
    // 1, scene->x becomes 140, and 140 + 100 = 240. This brings what the dig throws into reach of
    // the taps.
    scene->x = 240 - at.x * scene->xScale;
    scene->y = 190 - at.y * scene->yScale;
    // Set right before the dig, whose draws these numbers are meant to decide.
    Random::script({0.99, 0.0, 0.0});  // no rune token; caps; a treasure
    tile->use();
    game.advance(1500);
    EXPECT_TRUE(TreasureReceivedPopup::showing().empty());  // not before it is picked up
    // Runs from the last child down, so that a piece leaving the group when picked up does not
    // shift the ones still to be tapped.
    for (int n = level->lootGroup->numChildren(); n >= 1; --n) {
        const auto pickup = level->lootGroup->child(n)->localToContent(0, 0);
        game.tap(pickup.x, pickup.y);
        game.advance(100);
    }
    game.advance(500);
    const auto toasts = TreasureReceivedPopup::showing();
    ASSERT_EQ(toasts.size(), 1u);
    const auto& toast = *toasts[0];
    EXPECT_EQ(toast.group->x, platform::display::contentWidth - toast.background->width() + 45);
    EXPECT_EQ(toast.group->y, 35);
    EXPECT_EQ(toast.group->alpha, 1);
    // Children count from 1, so numChildren() - 2 is the third from the top.
    EXPECT_EQ(toast.group, interface->child(interface->numChildren() - 2));  // the two topmost stay above
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("toast.png").string()));

    // Stays null until the collections are asked for, so the comparison below also fails when the
    // tap fires no such event. Requests for other screens are ignored.
    Json asked;
    watch(events::showMenu, [&](Event& e) {
        if (e.str("menu") == ScreenClass::CollectionsView) asked = e.json("args");
    });
    tapAt(centreOf(*toast.background));
    EXPECT_EQ(asked, Json(toast.collectionId));
    game.advance(1500);
    auto view = std::dynamic_pointer_cast<CollectionsView>(WindowsCache::getCurMenu());
    ASSERT_TRUE(view);
    game.advance(2000);
    // The toast must leave both the list and the display tree; otherwise it would still be drawn
    // over the collections.
    EXPECT_TRUE(TreasureReceivedPopup::showing().empty());
    EXPECT_FALSE(toast.group->parent());
}

TEST_F(OtherPopupsTest, TreasuresFoundInARowStackTheirToasts) {
    // Repeats what a find does: the treasure is stored first and announced after. With an amount
    // of 0 nothing is stored and only the event goes out.
    auto pickUp = [](int collection, int treasure, int amount = 1) {
        if (amount > 0) CollectionsInfo::addTreasure(collection, treasure, std::nullopt, amount);
        EventBus::fireEvent(Event(events::treasureAddUpdate)
                                .set("collectionId", collection)
                                .set("treasureId", treasure)
                                .set("addedAmount", amount));
    };
    pickUp(1, 1, 0);  // a trade's count going down shows nothing
    EXPECT_TRUE(TreasureReceivedPopup::showing().empty());
    pickUp(1, 1);
    game.advance(250);
    pickUp(2, 3);
    game.advance(520);
    const auto toasts = TreasureReceivedPopup::showing();
    ASSERT_EQ(toasts.size(), 2u);
    // The list runs from the oldest toast to the newest.
    EXPECT_EQ(toasts[0]->items->id, 1);
    EXPECT_EQ(toasts[1]->items->id, 2);
    // Both in the same place, the newer over the older.
    EXPECT_EQ(toasts[0]->group->x, toasts[1]->group->x);
    EXPECT_EQ(toasts[0]->group->y, toasts[1]->group->y);
    // Child positions start at 1, so 0 stands for a group not found. A higher position is drawn
    // later and so lies on top.
    int olderAt = 0, newerAt = 0;
    for (int i = 1; i <= interface->numChildren(); ++i) {
        if (interface->child(i) == toasts[0]->group) olderAt = i;
        if (interface->child(i) == toasts[1]->group) newerAt = i;
    }
    EXPECT_GT(newerAt, olderAt);
    // The older fades first: 3.5 s each.
    game.advance(3500 - 770 + 100);
    // The first toast came 250 + 520 = 770 ms before the last wait, which brings it to 3600 ms,
    // past its 3500. The second stands at 520 + 2830 = 3350 ms and has 150 left.
    ASSERT_EQ(TreasureReceivedPopup::showing().size(), 1u);
    EXPECT_EQ(TreasureReceivedPopup::showing()[0], toasts[1]);
    // Takes the second toast to 3650 ms, past its own end.
    game.advance(300);
    EXPECT_TRUE(TreasureReceivedPopup::showing().empty());
}

}  // namespace
