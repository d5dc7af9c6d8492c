// The shortage pop-ups in the running game: out of energy (its countdown on the
// regeneration clock, the refill), not enough equipment for an obstacle (the
// purchase that resumes the use), not enough caps or starmoney (the ways out).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dconfig.h"
#include "data/dequipmentinfo.h"
#include "data/dpersistancemanager.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "data/errors.h"
#include "foundation/dreplaceable.h"
#include "platform/alert.h"
#include "platform/touch.h"
#include "popupfixture.h"
#include "popups/ipneedenergypopup.h"
#include "popups/ipneedequipmentpopup.h"
#include "popups/ipneedmoney.h"
#include "popups/ippopupmanager.h"
#include "screens/inventory/iiinventoryview.h"
#include "screens/worldmap/ilinearmapview.h"
#include "support/islandbuild.h"
#include "toolkit/iwindowscache.h"
#include "world/aactor.h"
#include "world/isometry.h"
#include "world/lgamemanager.h"
#include "world/oisometriclevel.h"
#include "world/osceneobject.h"

using namespace tindora;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Sets the player's energy, money or equipment, raises a shortage by a direct call or by a real
// tap, then moves the game clock in explicit steps and reads the open pop-ups back. Screens that a
// pop-up's button asks for are recorded as text lines in one shared list, so a test can check the
// request itself. Amounts have to be in place before the pop-up is raised, since the time left and
// the missing amount follow from them. The island tests extend this fixture with an obstacle and
// walk the avatar to it.
class ShortageTest : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Records these four requests as one line each: the type, then the menu and the args as
        // compact JSON when the event carries them. A showMenu event with menu LinearMapView and
        // no args becomes "showMenu LinearMapView", while openRoulette stays a single word.
        for (const char* request : {events::showMenu, events::openRoulette, events::showStarmoneyStore,
                                    events::showPromoCodeWindow})
            watch(request, [this](Event& e) {
                std::string line = e.type;
                if (e.has("menu")) line += " " + e.str("menu");
                if (e.has("args")) line += " " + e.json("args").dump();
                requests.push_back(line);
            });
    }

    // Puts the player's starmoney at n.
    static void setStarmoney(long long n) { User::addStarmoney(n - User::getStarmoney()); }
    // Takes the energy down to n: regeneration runs from this moment, a period to go.
    static void setEnergy(int n) { User::spendEnergy(User::getEnergy() - n); }

    // Null when nothing is open, so tests check the number of pop-ups before dereferencing the
    // result.
    static std::shared_ptr<platform::Group> top() {
        const auto open = popups();
        return open.empty() ? nullptr : open.back();
    }
    // Joins the three fields without adding separators: the colons in "00:01:29" have to come from
    // the fields' own texts.
    static std::string shownTime(const NeedEnergyPopup& p) {
        return p.timeDisplay->hours->text() + p.timeDisplay->minutes->text() + p.timeDisplay->seconds->text();
    }

    // Grows in firing order and is not emptied between steps; a test that taps several buttons
    // clears it before each round.
    std::vector<std::string> requests;
};

// ---- Out of energy

// The countdown starts where the regeneration clock stands: R whole seconds per
// missing unit after the next, C to the next, one second already under way.
TEST_F(ShortageTest, TheTimeLeftStartsFromTheRegenerationClock) {
    const double periodS = User::getRegenerationTime() / 1000;
    // The expected values below are written out for a 90 s period, so another configured period
    // stops the test here instead of failing every case.
    ASSERT_EQ(periodS, 90);
    struct Case {
        int energy, needed;
        double waitedMs;  // since the regeneration started
        int timeLeft;
        const char* shown;
    };
    // Second case traced: 5 needed with 2 in hand leaves 2 periods after the next unit. 30.5 s
    // into the current period 59.5 s remain, cut to 59, so 2 * 90 + 59 - 1 = 238 s, shown as 3 min
    // 58 s.
    const Case cases[] = {
        {0, 1, 0, 89, "00:01:29"},                    // the next unit is the one needed
        {2, 5, 30500, 2 * 90 + 59 - 1, "00:03:58"},   // two more periods after the next
        {0, 40, 89600, 39 * 90 + 0 - 1, "00:58:29"},  // the next unit comes this second
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << "/" << c.needed << " after " << c.waitedMs);
        // Energy goes back to full first because setEnergy spends the difference: going straight
        // from the first case's 0 to the second case's 2 would mean spending -2.
        User::fillEnergy();
        game.advance(100);
        setEnergy(c.energy);
        // Every wait is shorter than the 90 s period, so no unit comes back meanwhile and c.energy
        // is still the true amount when the pop-up is raised.
        game.advance(c.waitedMs);
        EXPECT_EQ(NeedEnergyPopup::timeLeftFor(c.energy, c.needed), c.timeLeft);
        PopupManager::showInsufficientEnergy(Json{{"available", c.energy}, {"needed", c.needed}});
        auto open = NeedEnergyPopup::current();
        ASSERT_TRUE(open);
        EXPECT_EQ(open->timeLeft, c.timeLeft);
        EXPECT_EQ(shownTime(*open), c.shown);
        open->popup->close();
        game.advance(50);
    }
}

// A dig with too little energy on an island, as a player meets it.
TEST_F(ShortageTest, ADigWithTooLittleEnergyShowsTheNeedEnergyPopUp) {
    setLevel(24);
    game.advance(500);
    setEnergy(0);
    EventBus::fireEvent(Event(events::input).set("actionType", "use"));
    const auto island = buildIsland("24");
    ASSERT_TRUE(island);
    // Tries the island's dig tiles in turn and stops at the first one that could be tapped, so the
    // test does not depend on a fixed cell.
    for (const auto& cell : island->digTiles)
        if (tapReachableDigTile(game, cell)) break;
    // The pop-up does not come with the tap itself. The wait ends as soon as one opens and gives
    // up after 20 s of game time, leaving the failure to the size check below.
    for (int t = 0; t < 20000 && popups().empty(); t += 50) game.advance(50);
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    const std::string all = joined(*top());
    EXPECT_THAT(all, HasSubstr("Out of energy!"));
    EXPECT_THAT(all, HasSubstr("Time left:"));
    EXPECT_THAT(all, HasSubstr("Inventory"));
    EXPECT_THAT(all,
                HasSubstr("Buy for " + std::to_string(static_cast<long long>(config().energyRefillCost))));
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-needenergy.png").string()));
}

TEST_F(ShortageTest, TheCountdownFollowsTheRegenerationAndClosesItselfAtZero) {
    setEnergy(0);
    game.advance(85500);  // the clock's last tick left 5 s to the next unit
    PopupManager::showInsufficientEnergy(Json{{"available", 0}, {"needed", 1}});
    game.advance(400);
    auto open = NeedEnergyPopup::current();
    ASSERT_TRUE(open);
    // 85 whole seconds of the 90 have been counted, leaving 5, and one second counts as already
    // under way: 5 - 1 = 4.
    EXPECT_EQ(open->timeLeft, 4);
    EXPECT_EQ(shownTime(*open), "00:00:04");
    std::vector<std::string> seen;
    for (int s = 0; s < 4; ++s) {
        game.advance(1000);
        seen.push_back(shownTime(*open));
    }
    EXPECT_THAT(seen, ElementsAre("00:00:03", "00:00:02", "00:00:01", "00:00:00"));
    // Zero is still displayed for a full second; the pop-up goes on the tick after it, not on
    // reaching it.
    EXPECT_EQ(popups().size(), 1u);
    game.advance(1000);  // the tick after zero
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(NeedEnergyPopup::current());
    // Exactly one pause and one resume: closing by itself has to release the tap meter just as a
    // tap would.
    EXPECT_THAT(tapMeter, ElementsAre(events::pauseTapMeter, events::resumeTapMeter));
}

TEST_F(ShortageTest, TheRefillSpendsStarmoneyOrOpensTheNeedStarmoneyPopUp) {
    const long long cost = static_cast<long long>(config().energyRefillCost);
    ASSERT_GT(cost, 0);
    for (const bool enough : {true, false}) {
        SCOPED_TRACE(enough ? "enough" : "short");
        // The two runs sit on either side of the boundary: exactly the cost is enough and leaves
        // 0, while one less is refused and reported as "You need: 1".
        setStarmoney(enough ? cost : cost - 1);
        setEnergy(3);
        PopupManager::showInsufficientEnergy(Json{{"available", 3}, {"needed", 8}});
        game.advance(400);
        auto open = NeedEnergyPopup::current();
        ASSERT_TRUE(open);
        tapAt(centreOf(*open->refillButton->group));
        game.advance(400);
        // This pop-up closes in both outcomes. When starmoney is short, the need-starmoney pop-up
        // replaces it, unlike the equipment pop-up, which stays open underneath.
        EXPECT_FALSE(NeedEnergyPopup::current());
        if (enough) {
            EXPECT_EQ(User::getStarmoney(), 0);
            EXPECT_EQ(User::getEnergy(), User::getMaxEnergy());
            EXPECT_TRUE(popups().empty());
        } else {
            EXPECT_EQ(User::getStarmoney(), cost - 1);
            EXPECT_EQ(User::getEnergy(), 3);
            ASSERT_EQ(popups().size(), 1u);
            EXPECT_THAT(joined(*top()), HasSubstr("Not enough Starmoney!"));
            EXPECT_THAT(joined(*top()), HasSubstr("You need: 1"));
            tapCover();
        }
    }
}

TEST_F(ShortageTest, TheInventoryButtonOpensTheFoodTab) {
    PopupManager::showInsufficientEnergy(Json{{"available", 0}, {"needed", 2}});
    game.advance(400);
    auto open = NeedEnergyPopup::current();
    ASSERT_TRUE(open);
    tapAt(centreOf(*open->inventoryButton));
    game.advance(50);
    EXPECT_FALSE(NeedEnergyPopup::current());
    EXPECT_THAT(requests, ElementsAre(R"(showMenu InventoryView {"tabToOpen":3})"));
}

// ---- Not enough equipment

TEST_F(ShortageTest, TheEquipmentHeaderCountAndPrice) {
    struct Case {
        const char* id;
        int available, needed;
        const char* header;
        const char* count;
    };
    // Wrenches take a plural in the header, dynamite and rum do not. The count reads
    // available/needed, whereas the price covers just the missing part: 1/3 is charged for 2.
    const Case cases[] = {
        {"wrench", 1, 3, "Not enough wrenches!", "1/3"},
        {"dynamite", 0, 2, "Not enough dynamite!", "0/2"},
        {"rum", 2, 3, "Not enough rum!", "2/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto p = NeedEquipmentPopup::create(c.id, c.available, c.needed);
        EXPECT_EQ(joined(*p->popup->header), c.header);
        EXPECT_EQ(p->counter->field->text(), c.count);
        EXPECT_EQ(p->missing, c.needed - c.available);
        // The product is cut to a whole number after multiplying, so a fractional unit cost is not
        // truncated per item.
        EXPECT_EQ(p->price, static_cast<long long>(config().consumableSMCost * (c.needed - c.available)));
        EXPECT_THAT(joined(*p->buyButton->group), "Buy for " + std::to_string(p->price));
        EXPECT_EQ(joined(*p->merchantButton), "Get more");
        p->popup->close();
    }
}

// Island 24, no dynamite left, and a dynamite obstacle the avatar can walk to.
class EquipmentOnTheIsland : public ShortageTest {
  protected:
    // The level has to be loaded before its objects are searched. A failed assertion here keeps
    // the test body from running, so the tests use rock without checking it again.
    void SetUp() override {
        ShortageTest::SetUp();
        setLevel(24);
        game.advance(500);
        EventBus::fireEvent(Event(events::input).set("actionType", "use"));
        for (const auto& member : level->objects.objects()) {
            auto o = std::dynamic_pointer_cast<SceneObject>(member);
            // Reachability is part of the choice because the tests tap the rock and wait for the
            // avatar to walk there; an obstacle without a path would never raise the pop-up.
            if (o && o->instrument == "dynamite" && o->isUsable() &&
                ActorPaths::toObject(level->pathfindingMap,
                                     {controlledCharacter->objectX, controlledCharacter->objectY}, *o)) {
                rock = o;
                break;
            }
        }
        ASSERT_TRUE(rock);
        ASSERT_GT(rock->equipmentCost, 0);
        EquipmentInfo::setEquipmentCounts({{"dynamite", 0}});
    }
    // A tap on the obstacle's first subcell, the scene centred there.
    void tapRock() { tapObjectPoint(game, static_cast<int>(rock->x), static_cast<int>(rock->y)); }
    // Waits in two stages, since the avatar may not be busy right after the tap: first until it
    // becomes busy or a pop-up opens, then until it is idle again. Each stage is capped at 20 s of
    // game time, and the last 400 ms let the pop-up settle.
    void waitForTheAvatar() {
        for (int t = 0; t < 20000 && !controlledCharacter->busy && popups().empty(); t += 50)
            game.advance(50);
        for (int t = 0; t < 20000 && controlledCharacter->busy; t += 50) game.advance(50);
        game.advance(400);
    }
    // An owning reference: it keeps the obstacle alive even after the level has dropped it.
    std::shared_ptr<SceneObject> rock;
};

TEST_F(EquipmentOnTheIsland, ARockWithoutDynamiteIsBlastedOnceTheDynamiteIsBought) {
    const long long price = static_cast<long long>(config().consumableSMCost * rock->equipmentCost);
    // The 4 extra make the charge visible: exactly the price must be gone afterwards.
    setStarmoney(price + 4);
    tapRock();
    waitForTheAvatar();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_THAT(joined(*top()), HasSubstr("Not enough dynamite!"));
    EXPECT_TRUE(rock->isUsable());
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-needequipment.png").string()));

    auto buy = button(*top(), "Buy for");
    ASSERT_TRUE(buy);
    tapAt(centreOf(*buy));
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(User::getStarmoney(), 4);
    // No second tap on the rock: the purchase alone has to resume the interrupted use.
    for (int t = 0; t < 20000 && rock->isUsable(); t += 100) game.advance(100);
    EXPECT_FALSE(rock->isUsable());                              // blasted
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), 0);  // bought, then spent on it
}

TEST_F(EquipmentOnTheIsland, TooLittleStarmoneyLeavesThePopUpUnderTheNeedStarmoneyPopUp) {
    setStarmoney(1);
    tapRock();
    waitForTheAvatar();
    ASSERT_EQ(popups().size(), 1u);
    tapAt(centreOf(*button(*top(), "Buy for")));
    game.advance(400);
    ASSERT_EQ(popups().size(), 2u);
    // The list runs from the oldest pop-up to the newest, so the equipment pop-up at 0 lies
    // beneath the starmoney one.
    EXPECT_THAT(joined(*popups()[0]), HasSubstr("Not enough dynamite!"));
    EXPECT_THAT(joined(*popups()[1]), HasSubstr("Not enough Starmoney!"));
    EXPECT_EQ(User::getStarmoney(), 1);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), 0);
    EXPECT_TRUE(rock->isUsable());
}

// The purchase made after the player has gone to another island buys the dynamite
// and uses nothing: the rock belongs to an island left behind.
TEST_F(EquipmentOnTheIsland, BoughtAfterLeavingTheIslandTheDynamiteWaitsInTheInventory) {
    setStarmoney(100);
    // Asking for the use is enough to raise the pop-up when equipment is short, so no walk is
    // needed here.
    ASSERT_FALSE(EquipmentInfo::canUseEquipment("dynamite", rock->equipmentCost, rock.get()));
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    const std::weak_ptr<SceneObject> left = rock;
    // The fixture's own reference must go first, or the rock would outlive its island and the
    // expiry check below could not pass. With it gone, the check also shows that the open pop-up
    // does not keep the rock alive.
    rock.reset();
    setLevel(11);
    game.advance(500);
    EXPECT_TRUE(left.expired());
    ASSERT_EQ(popups().size(), 1u);
    tapAt(centreOf(*button(*top(), "Buy for")));
    // Long enough for a wrongly resumed use to show up as a busy avatar or a lower count.
    game.advance(2000);
    EXPECT_TRUE(popups().empty());
    // From 0 to 2: the missing amount was bought for the rock left behind and none of it was
    // spent.
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), 2);
    EXPECT_FALSE(controlledCharacter->busy);
    EXPECT_EQ(level->mapId, "11");
}

TEST_F(ShortageTest, GetMoreClosesAndAsksForTheMerchant) {
    PopupManager::showInsufficientEquipment(Json{{"id", "meat"}, {"available", 0}, {"needed", 1}});
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    tapAt(centreOf(*button(*top(), "Get more")));
    EXPECT_TRUE(popups().empty());
    EXPECT_THAT(requests, ElementsAre("openRoulette"));
}

// ---- Not enough caps or starmoney

TEST_F(ShortageTest, TheNeedMoneyPopUpsOfferTheirWaysOut) {
    struct Case {
        const char* moneyType;
        const char* header;
        const char* message;
        const char* other;
        const char* otherRequest;
    };
    const Case cases[] = {
        {"Cap", "Not enough Caps!", "The Cap Gods offer boons", "To Map", "showMenu LinearMapView"},
        {"Starmoney", "Not enough Starmoney!", "You can get more at the bank", "Invite Friends",
         "showPromoCodeWindow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moneyType);
        // A button tap ends the pop-up, so each money type is raised twice, once per way out.
        for (const bool bank : {true, false}) {
            requests.clear();
            // 30 in hand out of 75 gives the "You need: 45" checked below.
            PopupManager::needMoney(c.moneyType, 30, 75);
            game.advance(400);
            ASSERT_EQ(popups().size(), 1u);
            const std::string all = joined(*top());
            EXPECT_THAT(all, HasSubstr(c.header));
            EXPECT_THAT(all, HasSubstr(c.message));
            EXPECT_THAT(all, HasSubstr("You need: 45"));
            auto b = button(*top(), bank ? "To Bank" : c.other);
            ASSERT_TRUE(b);
            tapAt(centreOf(*b));
            EXPECT_THAT(requests, ElementsAre(bank ? "showStarmoneyStore" : c.otherRequest));
            if (!bank && std::string(c.otherRequest) == "showPromoCodeWindow") {
                // The earn-starmoney pop-up takes the need-money pop-up's place.
                game.advance(400);
                ASSERT_EQ(popups().size(), 1u);
                EXPECT_THAT(joined(*top()), HasSubstr("Earn Starmoney"));
                tapCover();
                game.advance(100);
            }
            EXPECT_TRUE(popups().empty());
            game.advance(1500);
            // The bank offline answers with the engine's alert.
            for (const auto& open : platform::alert::openAlerts()) platform::alert::press(open.id, 1);
            // Closes whatever window the request opened, so the next round starts with none in the
            // way.
            WindowsCache::closeCurWindow();
            game.advance(1000);
        }
    }
}

// Short of caps for a tool's repair in the inventory: "To Map" opens the world map.
TEST_F(ShortageTest, ShortOfCapsForARepairToMapOpensTheMap) {
    // This player has met a worn tool before: no explanation comes first.
    PersistanceManager::instance().saveValue("toolBreakTutorialComplete", 1);
    // Half of the axe's total uses, which makes it worn enough for a repair to cost something.
    ToolInfo::setToolStatuses({{"axe", ToolInfo::getCurTotalUses("axe").value_or(0) / 2}});
    const int cost = ToolInfo::getRepairCost("axe");
    ASSERT_GT(cost, 0);
    // Leaves the player exactly 30 short: with a cost of 50, 20 caps would remain and the pop-up
    // would ask for 30.
    User::spendMoney(User::getMoney() - (cost - 30));
    EventBus::fireEvent(Event(events::showMenu)
                            .set("menu", ScreenClass::InventoryView)
                            .set("args", Json{{"tabToOpen", InventoryView::Tools}}));
    game.advance(1500);
    auto inventory = std::dynamic_pointer_cast<InventoryView>(WindowsCache::getCurMenu());
    ASSERT_TRUE(inventory);
    tapAt(centreOf(*inventory->toolsById.at("axe")->action));
    game.advance(400);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_THAT(joined(*top()), HasSubstr("You need: 30"));
    // The refused repair must not have taken any caps.
    EXPECT_EQ(User::getMoney(), cost - 30);
    ASSERT_TRUE(platform::display::saveScreenshot(screenshot("popup-needcaps.png").string()));
    tapAt(centreOf(*button(*top(), "To Map")));
    game.advance(1500);
    EXPECT_TRUE(popups().empty());
    // The cast gives null for any other screen, so this checks which menu is open and not merely
    // that one is.
    EXPECT_TRUE(std::dynamic_pointer_cast<LinearMapView>(WindowsCache::getCurMenu()));
}

}  // namespace
