// The merchant's shop in the launched game: the greeting at a tap on the merchant,
// selecting and deselecting, the gamble (200 caps, the 7 s spin on its ellipse, the
// prize at the front, the award some 8.4 s after the order), buying at once, the
// buttons that do nothing during a spin, the Order request of the inventory, and the
// prize table's rules; with the screenshots of each stage.
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>

#include "data/dequipmentinfo.h"
#include "data/errors.h"
#include "foundation/tconstants.h"
#include "foundation/tmessages.h"
#include "foundation/urandom.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "roulettefixture.h"

using namespace roulettetest;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {
const char* kGreeting = Constants::MiniGames::Roulette::Greetings;

// A prize table of eight places from (item, qty, freq).
RouletteTable tableOf(const Json& list) {
    std::string why;
    auto table = Roulette::readTable(list, why);
    EXPECT_TRUE(table) << why;
    return table.value_or(RouletteTable{});
}
Json evenTable() {
    Json list = Json::array();
    for (int i = 1; i <= 8; ++i) list.push_back({{"item", "Consumable"}, {"qty", i}, {"freq", 1}});
    return list;
}

// The draw of Random::range(1, total) that gives r.
double drawFor(int r, int total) { return (r - 0.5) / total; }
// The draw that gives place w (from 1) of a table: the last weight unit of that place.
double drawForPlace(const RouletteTable& t, int w) {
    return drawFor(t.entries[static_cast<std::size_t>(w - 1)].cumulative, t.totalWeight);
}

class RouletteTest : public ShopTest {
  protected:
    // Selects the item and gambles with the draw that gives place w; returns the
    // time of the order.
    double gamble(RouletteView& view, const std::string& id, int w = 1) {
        tapOn(view.orderButtonsById.at(id).group);
        game.advance(600);
        const double at = platform::getTimer();
        if (view.RouletteData) Random::script({drawForPlace(*view.RouletteData, w)});
        tapOn(view.rouletteArea->gambleButton);
        return at;
    }
    // A shortfall shows the need-caps pop-up; the player taps it away by its dim area.
    void closeNeedMoneyPopUp() {
        game.advance(400);
        game.tap(6, 6);
        game.advance(100);
    }
    static platform::Point prizeAt(const RouletteView& v, double phase) {
        return {v.xc + Roulette::kA * std::cos(2 * std::numbers::pi * phase),
                v.yc + Roulette::kB * std::sin(2 * std::numbers::pi * phase)};
    }
};
}  // namespace

TEST_F(RouletteTest, TappingTheMerchantOpensTheShopWithTheGreeting) {
    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view) << "the shop is the window in front";
    game.advance(1000);
    EXPECT_EQ(words(view->rouletteArea->text), kGreeting);
    EXPECT_DOUBLE_EQ(view->rouletteArea->text->alpha, 1);
    EXPECT_FALSE(view->selectedItem);
    ASSERT_EQ(view->orderButtonsById.size(), 5u);
    for (const auto& [id, button] : view->orderButtonsById) {
        SCOPED_TRACE(id);
        EXPECT_EQ(std::get<double>(button.stock->getValue()), EquipmentInfo::getEquipmentCount(id));
        EXPECT_FALSE(button.selected->isVisible);
    }
    EXPECT_EQ(std::get<double>(view->money->getValue()), 1000);
    shoot("roulette-greeting.png");
}

// Choosing dynamite and gambling spends 200 caps; the wheel spins about 7 s and stops
// with the drawn prize at the front; the award comes about 8.4 s after the order.
TEST_F(RouletteTest, AGambleSpinsSevenSecondsAndAwardsTheDrawnPrize) {
    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    const int dynamite = EquipmentInfo::getEquipmentCount("dynamite");
    ASSERT_EQ(view->RouletteData->entries[0].item, "Consumable") << "the home-island tutorial pays entry 1";
    tapOn(view->orderButtonsById.at("dynamite").group);
    game.advance(1000);
    EXPECT_TRUE(view->orderButtonsById.at("dynamite").selected->isVisible);
    EXPECT_TRUE(view->rouletteArea->choiceActive());
    shoot("roulette-choice.png");

    const double ordered = platform::getTimer();
    Random::script({drawForPlace(*view->RouletteData, 1)});
    tapOn(view->rouletteArea->gambleButton);
    EXPECT_EQ(User::getMoney(), 800);
    EXPECT_TRUE(view->orderPlaced);
    EXPECT_FALSE(view->frame().closeable);
    EXPECT_EQ(view->awardedItemNumber, 1);
    EXPECT_DOUBLE_EQ(view->fullSpinsTillStop, 4.25);

    game.advance(3500);
    EXPECT_THAT(sounds(), Contains("S_ALBIBEK_SPIN"));
    shoot("roulette-spin.png");
    // Still turning: the first prize is not yet at the front.
    EXPECT_GT(std::abs(view->items[0].group->x - view->xc) + std::abs(view->items[0].group->y - view->frontY),
              1);
    // Each label goes with its prize and is drawn after every prize, so that none covers it.
    int lastPrize = 0, firstLabel = 1 << 20;
    for (const auto& prize : view->items) {
        EXPECT_DOUBLE_EQ(prize.label->x, prize.group->x);
        EXPECT_DOUBLE_EQ(prize.label->y, prize.group->y);
        EXPECT_DOUBLE_EQ(prize.label->xScale, prize.group->xScale);
        lastPrize = std::max(lastPrize, view->itemGroup->indexOf(prize.group.get()));
        firstLabel = std::min(firstLabel, view->itemGroup->indexOf(prize.label->parent()));
    }
    EXPECT_LT(lastPrize, firstLabel);

    game.advance(ordered + 7100 - platform::getTimer());
    const auto front = prizeAt(*view, Roulette::kEndPos);
    EXPECT_NEAR(view->items[0].group->x, front.x, 1e-6);
    EXPECT_NEAR(view->items[0].group->y, front.y, 1e-6);
    EXPECT_NEAR(view->items[0].group->xScale, 1.3, 1e-9);

    game.advance(ordered + 8300 - platform::getTimer());
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), dynamite) << "not awarded before about 8.4 s";
    EXPECT_GT(view->target->xScale, 1.0) << "the focus frame has grown";
    game.advance(ordered + 8500 - platform::getTimer());
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), dynamite + 2);
    EXPECT_THAT(sounds(), Contains("S_ALBIBEK_WIN"));
    EXPECT_FALSE(view->orderPlaced);
    EXPECT_TRUE(view->frame().closeable);
    EXPECT_FALSE(view->selectedItem);
    EXPECT_FALSE(view->orderButtonsById.at("dynamite").selected->isVisible);
    game.advance(1000);
    EXPECT_EQ(words(view->rouletteArea->text), Messages::Roulette::WonEquipment());
    EXPECT_EQ(std::get<double>(view->orderButtonsById.at("dynamite").stock->getValue()), dynamite + 2);
    shoot("roulette-award.png");
}

// Whatever the drawn place, its prize ends at the front under the enlarged focus
// frame; eight weights of 1 give each place for its draw.
TEST_F(RouletteTest, EveryPlaceOfAnEvenTableComesToTheFront) {
    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    view->RouletteData = tableOf(evenTable());
    for (int w = 1; w <= 8; ++w) {
        SCOPED_TRACE(w);
        setCaps(200);
        const double ordered = gamble(*view, "rum", w);
        ASSERT_TRUE(view->orderPlaced);
        ASSERT_EQ(view->awardedItemNumber, w);
        game.advance(ordered + 7750 - platform::getTimer());
        const auto front = prizeAt(*view, Roulette::kEndPos);
        EXPECT_NEAR(view->items[static_cast<std::size_t>(w - 1)].group->x, front.x, 1e-6);
        EXPECT_NEAR(view->items[static_cast<std::size_t>(w - 1)].group->y, front.y, 1e-6);
        EXPECT_NEAR(view->target->xScale, 1.03, 0.01);
        const int rum = EquipmentInfo::getEquipmentCount("rum");
        game.advance(800);
        EXPECT_EQ(EquipmentInfo::getEquipmentCount("rum"), rum + w) << "place w holds w pieces";
        game.advance(1000);  // the prizes fade out
    }
}

TEST_F(RouletteTest, TheDrawFollowsTheCumulativeWeights) {
    struct Case {
        Json table;
        std::vector<int> wantForDraw;  // the place for r = 1, 2, ...
    };
    Json skewed = evenTable();
    for (auto& e : skewed) e["freq"] = 0;
    skewed[0]["freq"] = 3;
    skewed[7]["freq"] = "1";  // weights may be written as decimal text
    const Case cases[] = {
        {evenTable(), {1, 2, 3, 4, 5, 6, 7, 8}},
        {skewed, {1, 1, 1, 8}},
    };
    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    for (const auto& c : cases) {
        view->RouletteData = tableOf(c.table);
        ASSERT_EQ(view->RouletteData->totalWeight, static_cast<int>(c.wantForDraw.size()));
        for (std::size_t r = 1; r <= c.wantForDraw.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "r = " << r);
            Random::script({drawFor(static_cast<int>(r), view->RouletteData->totalWeight)});
            EXPECT_EQ(view->chooseItem(), c.wantForDraw[r - 1]);
        }
    }
}

// u - u ln(0.2 + 0.8 u) at the start, the middle and the end, and the prizes placed
// by it in the middle of a spin.
TEST_F(RouletteTest, TheSpinFollowsItsEasing) {
    EXPECT_DOUBLE_EQ(Roulette::spinProgress(0), 0);
    EXPECT_DOUBLE_EQ(Roulette::spinProgress(0.5), 0.5 - 0.5 * std::log(0.6));
    EXPECT_DOUBLE_EQ(Roulette::spinProgress(1), 1);

    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    gamble(*view, "meat", 3);
    game.advance(3500);
    const double u = 1 - view->timeLeft / Roulette::kSpinMs;
    ASSERT_GT(u, 0.4);
    ASSERT_LT(u, 0.6);
    for (const auto& prize : view->items) {
        const auto want =
            prizeAt(*view, prize.originalPos + view->fullSpinsTillStop * Roulette::spinProgress(u));
        EXPECT_NEAR(prize.group->x, want.x, 1e-6);
        EXPECT_NEAR(prize.group->y, want.y, 1e-6);
        const double s = 0.8 + 0.5 * (1 - std::abs(view->frontY - want.y) / (2 * Roulette::kB));
        EXPECT_NEAR(prize.group->xScale, s, 1e-9);
    }
}

// Selecting the selected item again deselects it and brings the greeting back; so
// does an order for the item still selected from the last visit.
TEST_F(RouletteTest, ReselectingDeselects) {
    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    const auto& wrench = view->orderButtonsById.at("wrench");
    tapOn(wrench.group);
    game.advance(600);
    ASSERT_TRUE(view->selectedItem);
    EXPECT_EQ(view->selectedItem->id, "wrench");
    tapOn(view->orderButtonsById.at("meat").group);
    game.advance(600);
    EXPECT_EQ(view->selectedItem->id, "meat");
    EXPECT_FALSE(wrench.selected->isVisible);
    tapOn(view->orderButtonsById.at("meat").group);
    game.advance(1000);
    EXPECT_FALSE(view->selectedItem);
    EXPECT_FALSE(view->rouletteArea->choiceActive());
    EXPECT_EQ(words(view->rouletteArea->text), kGreeting);

    tapOn(wrench.group);
    view->frame().close();
    game.advance(600);
    EventBus::fireEvent(Event(events::openRoulette).set("order", "wrench"));
    game.advance(700);
    EXPECT_EQ(shop(), view);
    EXPECT_FALSE(view->selectedItem) << "the order named the item still selected";
}

// During a spin the order buttons, the close icon and the choice panel do nothing;
// an order that arrives then is selected once the prize is awarded.
TEST_F(RouletteTest, ButtonsAreInertDuringASpin) {
    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->RouletteData->entries[2].item, "Empty");
    const double ordered = gamble(*view, "vegetables", 3);
    ASSERT_TRUE(view->orderPlaced);
    game.advance(200);
    tapOn(view->orderButtonsById.at("rum").group);
    tapOn(view->rouletteArea->gambleButton);
    tapOn(view->rouletteArea->buyButtons[0]);
    tapOn(view->frame().closeIcon);
    EventBus::fireEvent(Event(events::openRoulette).set("order", "wrench"));
    game.advance(1000);
    EXPECT_EQ(User::getMoney(), 800) << "one gamble, no purchase";
    EXPECT_EQ(shop(), view) << "the close icon did nothing";
    EXPECT_TRUE(view->frame().group->isVisible);
    EXPECT_EQ(view->selectedItem->id, "vegetables");
    EXPECT_FALSE(view->orderButtonsById.at("wrench").selected->isVisible);

    game.advance(ordered + 8500 - platform::getTimer());
    EXPECT_THAT(sounds(), Contains("S_ALBIBEK_LOSE"));
    ASSERT_TRUE(view->selectedItem) << "the waiting order is selected after the award";
    EXPECT_EQ(view->selectedItem->id, "wrench");
    tapOn(view->frame().closeIcon);
    EXPECT_FALSE(shop());
}

// A "Coins" prize of 500 adds 500 caps, and the money panel counts up by 500 besides
// the 200 counted down at the order.
TEST_F(RouletteTest, CoinsAreAddedAndThePanelFollowsTheMoneyEvents) {
    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    Json list = evenTable();
    list[0] = {{"item", "Coins"}, {"qty", "500"}, {"freq", 1}};
    view->RouletteData = tableOf(list);
    const double ordered = gamble(*view, "dynamite", 1);
    game.advance(700);
    EXPECT_EQ(std::get<double>(view->money->getValue()), 800);
    game.advance(ordered + 8500 - platform::getTimer());
    EXPECT_EQ(User::getMoney(), 1300);
    EXPECT_THAT(sounds(), Contains("S_COLLECT_CAPS"));
    game.advance(700);
    EXPECT_EQ(std::get<double>(view->money->getValue()), 1300);
    EXPECT_EQ(view->money->field->text(), "1300");
    game.advance(300);
    EXPECT_EQ(words(view->rouletteArea->text), Messages::Roulette::WonMoney());
}

// Buying 3 at once costs 750: with 700 caps it fails with "notEnoughMoney" and the
// item stays selected (a gamble with 150 caps fails alike); with 750 it leaves 0
// and adds 3 to the stock counter.
TEST_F(RouletteTest, BuyingAtOnceSpendsTheCostOrReportsTheShortfall) {
    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    const int meat = EquipmentInfo::getEquipmentCount("meat");
    setCaps(700);
    tapOn(view->orderButtonsById.at("meat").group);
    game.advance(600);
    heard.clear();
    tapOn(view->rouletteArea->buyButtons[1]);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].str("errorType"), errors::notEnoughMoney);
    EXPECT_EQ(User::getMoney(), 700);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("meat"), meat);
    ASSERT_TRUE(view->selectedItem);
    EXPECT_TRUE(view->rouletteArea->choiceActive());
    closeNeedMoneyPopUp();

    setCaps(150);
    tapOn(view->rouletteArea->gambleButton);
    ASSERT_EQ(errors().size(), 2u) << "a gamble short of caps";
    EXPECT_EQ(errors()[1].str("errorType"), errors::notEnoughMoney);
    EXPECT_FALSE(view->orderPlaced);
    EXPECT_EQ(User::getMoney(), 150);
    closeNeedMoneyPopUp();

    setCaps(750);
    tapOn(view->rouletteArea->buyButtons[1]);
    EXPECT_EQ(User::getMoney(), 0);
    EXPECT_EQ(EquipmentInfo::getEquipmentCount("meat"), meat + 3);
    EXPECT_FALSE(view->selectedItem);
    game.advance(1000);
    EXPECT_EQ(std::get<double>(view->orderButtonsById.at("meat").stock->getValue()), meat + 3);
    EXPECT_EQ(words(view->rouletteArea->text), Messages::Roulette::BoughtEquipment());
}

// The inventory's Order buttons fire "openRoulette" with the item: it is selected
// once the shop has slid in, not before.
TEST_F(RouletteTest, AnOrderRequestSelectsTheItemAfterTheSlideIn) {
    EventBus::fireEvent(Event(events::openRoulette).set("order", "rum"));
    auto view = shop();
    ASSERT_TRUE(view);
    game.advance(400);
    EXPECT_FALSE(view->selectedItem) << "still sliding in";
    game.advance(250);
    ASSERT_TRUE(view->selectedItem);
    EXPECT_EQ(view->selectedItem->id, "rum");
    EXPECT_TRUE(view->orderButtonsById.at("rum").selected->isVisible);

    // An order for something the merchant does not sell leaves the selection alone.
    EventBus::fireEvent(Event(events::openRoulette).set("order", "shovel"));
    game.advance(100);
    ASSERT_TRUE(view->selectedItem);
    EXPECT_EQ(view->selectedItem->id, "rum");
    EXPECT_THAT(game.errors(), testing::HasSubstr("The merchant has no item \"shovel\""));
}

// A refused prize table draws nothing, and a gamble then costs nothing.
TEST_F(RouletteTest, ABadPrizeTableIsRefusedAndNothingIsDrawn) {
    struct Bad {
        const char* what;
        Json list;
    };
    Json zero = evenTable();
    for (auto& e : zero) e["freq"] = 0;
    Json seven = evenTable();
    seven.erase(7);
    Json unknown = evenTable();
    unknown[2]["item"] = "Gold";
    Json negative = evenTable();
    negative[4]["freq"] = -1;
    Json fraction = evenTable();
    fraction[4]["freq"] = "1.5";
    Json text = evenTable();
    text[1]["qty"] = "many";
    Json huge = evenTable();
    huge[1]["qty"] = 1e300;
    const Bad cases[] = {{"zero total weight", zero},     {"seven places", seven},
                         {"unknown item", unknown},       {"negative weight", negative},
                         {"fractional weight", fraction}, {"qty as a word", text},
                         {"qty past any count", huge},    {"not a list", Json::object()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(Roulette::readTable(c.list, why));
        EXPECT_FALSE(why.empty());
    }

    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    view->RouletteData.reset();
    EXPECT_EQ(view->chooseItem(), 0);
    gamble(*view, "dynamite");
    EXPECT_FALSE(view->orderPlaced);
    EXPECT_EQ(User::getMoney(), 1000);
}

// The shipped table: eight places, entry 1 a consumable (the home-island tutorial pays it).
TEST(RouletteFile, TheShippedTableIsAcceptedAndPaysAnItemFirst) {
    GameHarness game;
    ASSERT_TRUE(game.boot());
    const auto& table = Roulette::table();
    ASSERT_TRUE(table) << game.errors();
    EXPECT_EQ(table->entries.size(), 8u);
    EXPECT_EQ(table->entries[0].item, "Consumable");
    EXPECT_GT(table->entries[0].freq, 0);
    EXPECT_THAT(game.errors(), Not(testing::HasSubstr("roulette.json")));
}

// What the home-island tutorial does with the shop: the buttons, the spin and the
// close icon go through the operations of the instance, swapped for a while and
// given back whole.
TEST_F(RouletteTest, TheSwappableOperationsAreReachedThroughTheInstance) {
    auto view = openShopAtTheMerchant();
    ASSERT_TRUE(view);
    std::vector<std::string> asked;
    {
        auto onlyDynamite =
            view->selectItem.override([&, base = view->selectItem.base()](const std::string& id) {
                asked.push_back(id);
                if (id == "dynamite") base(id);
            });
        auto noPurchase = view->buyInstantly.override([](int, int) {});
        auto firstPrize = view->chooseItem.override([] { return 1; });
        auto staysOpen = view->frame().closeHandler.override([] { return true; });
        tapOn(view->orderButtonsById.at("rum").group);
        EXPECT_FALSE(view->selectedItem);
        tapOn(view->orderButtonsById.at("dynamite").group);
        game.advance(1000);
        ASSERT_TRUE(view->selectedItem);
        tapOn(view->rouletteArea->buyButtons[0]);
        EXPECT_EQ(User::getMoney(), 1000) << "no instant purchase";
        const int dynamite = EquipmentInfo::getEquipmentCount("dynamite");
        tapOn(view->rouletteArea->gambleButton);
        EXPECT_EQ(view->awardedItemNumber, 1);
        game.advance(9000);
        EXPECT_EQ(EquipmentInfo::getEquipmentCount("dynamite"), dynamite + 2);
        tapOn(view->frame().closeIcon);
        EXPECT_EQ(shop(), view) << "the close icon did nothing while swapped";
    }
    EXPECT_THAT(asked, ElementsAre("rum", "dynamite"));
    EXPECT_FALSE(view->selectItem.isSwapped() || view->chooseItem.isSwapped() ||
                 view->frame().closeHandler.isSwapped());
    tapOn(view->frame().closeIcon);
    EXPECT_FALSE(shop());
}

// A prize table whose weights add up to 0 is refused at load with one line naming the
// file, and the roulette draws nothing.
TEST(RouletteFile, AFileOfWeightZeroIsRefusedWithOneLine) {
    GameHarness game;
    const auto dir = std::filesystem::path(game.documentsDirectory()) / "resources";
    std::filesystem::create_directories(dir);
    Json list = evenTable();
    for (auto& e : list) e["freq"] = "0";
    std::ofstream(dir / Roulette::kFile) << list.dump();
    platform::setResourceDirectory(dir.string());
    Roulette::load();
    EXPECT_FALSE(Roulette::table());
    EXPECT_EQ(game.errors(),
              "The resource file roulette.json is refused: the weights (freq) add up to 0, so no prize could "
              "ever be "
              "drawn; the roulette draws nothing\n");
}
