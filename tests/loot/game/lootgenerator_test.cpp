// The rolls of one use, the order and sides of a throw, the credits at creation,
// and the loot handed out by "generateLoot".
#include <gtest/gtest.h>

#include <cmath>

#include "data/dcollectionsinfo.h"
#include "data/dfoodinfo.h"
#include "data/duser.h"
#include "foundation/urandom.h"
#include "lootfixture.h"
#include "world/olootregistry.h"
#include "world/onewlootgenerator.h"

using namespace tindora;
using LootGenerator::Loot;

namespace {

// The frame time at which each pickup joined the loot layer.
std::vector<double> spawnTimes(const std::vector<std::shared_ptr<LootObject>>& pickups,
                               platform::Group& layer, double untilMs) {
    // Minus one means not seen yet, so a pickup that never reaches the layer keeps a negative time
    // and fails the callers' lower bounds.
    std::vector<double> at(pickups.size(), -1);
    while (platform::getTimer() < untilMs) {
        // One frame a step, because a larger step would blur spawn times that are only 70 ms
        // apart.
        platform::clock::advance(platform::clock::kFrameMs);
        // A pickup counts once its group hangs in this layer, and the test for a negative entry
        // keeps the first such frame.
        for (std::size_t i = 0; i < pickups.size(); ++i)
            if (at[i] < 0 && pickups[i]->group && pickups[i]->group->parent() == &layer)
                at[i] = platform::getTimer();
    }
    return at;
}

}  // namespace

// The two loops draw caps and treasure from a 10 by 10 grid, so the hundred rolls give exact
// counts instead of a statistical estimate.
TEST_F(LootTest, SearchSpotSharesCapsAndTreasureByItsProbability) {
    // Caps get the remaining share, 1 - 0.3 = 0.7. That makes 70 hits for caps and 30 for treasure
    // in a hundred rolls.
    LootGenerator::probabilities().treasureSearch = 0.3;
    LootGenerator::probabilities().energyGame = 1;  // a search spot never yields a token
    int money = 0, treasure = 0, both = 0;
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            // The draws are taken in the order token, caps, treasure. Midpoints such as 0.65 and
            // 0.75 keep clear of the limit at 0.7, so rounding cannot move a hit. The leading 0.0
            // would win a token if a search spot rolled for one.
            Random::script({0.0, (i + 0.5) / 10, (j + 0.5) / 10});
            const Loot loot = LootGenerator::rollLoot(searchSpot(), ground);
            EXPECT_FALSE(loot.energy);
            EXPECT_FALSE(loot.experience);
            money += loot.money.has_value();
            treasure += loot.treasure.has_value();
            both += loot.money && loot.treasure;
            if (loot.money) {
                EXPECT_EQ(*loot.money, std::floor(*loot.money));
            }
        }
    }
    EXPECT_EQ(money, 70);
    EXPECT_EQ(treasure, 30);
    // The two rolls are independent: 0.7 x 0.3 of a hundred gives 21. A roll that chose one or the
    // other would give 0.
    EXPECT_EQ(both, 21);
}

TEST_F(LootTest, SearchCapsAreWholeAndAtLeastOne) {
    struct Case {
        double profit;
        int n;
        double caps;
    };
    // The wanted values fit profit x (n + 1) / 10: 20 x 0.2 = 4, 20 x 1.0 = 20 and 20 x 1.8 = 36.
    // The result is made whole, as 7 x 0.3 = 2.1 gives 2, and raised to 1 where less would be
    // left, as with 3 x 0.2 = 0.6 or a profit of 0.
    const Case cases[] = {{20, 1, 4}, {20, 9, 20}, {20, 17, 36}, {7, 2, 2}, {3, 1, 1}, {1, 1, 1}, {0, 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.profit << " x " << c.n);
        EXPECT_EQ(LootGenerator::searchCaps(c.profit, c.n), c.caps);
    }
}

TEST_F(LootTest, ProbabilityOneAlwaysHitsAndZeroNever) {
    struct Case {
        double p;
        double draw;
        bool hits;
    };
    // The tight cases are the ends: a draw of exactly 0 must miss at probability 0, so the
    // comparison has to be strict, and a draw just under 1 must still hit at probability 1.
    const Case cases[] = {{1, 0.0, true}, {1, 0.999999, true}, {0, 0.0, false}, {0, 0.5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "p " << c.p << " draw " << c.draw);
        // A treasure chance of 100 is what the developer's always-treasure flag sets.
        LootGenerator::probabilities() = {c.p, c.p, c.p * 100, 0};
        Random::script({c.draw, c.draw, c.draw});
        const Loot loot = LootGenerator::rollLoot(digTile(), ground);
        EXPECT_EQ(loot.energy, c.hits);
        EXPECT_EQ(loot.money.has_value(), c.hits);
        EXPECT_EQ(loot.treasure.has_value(), c.hits);
        // Experience does not depend on the draws: it is there even when the other three miss.
        ASSERT_TRUE(loot.experience);
        EXPECT_EQ(*loot.experience, 2);  // the shovel's
        if (loot.money) {
            EXPECT_EQ(*loot.money, 4);
        }
    }
}

TEST_F(LootTest, AllFourLeaveInOrderOnAlternatingSidesCreditedBeforeLanding) {
    // Balances are compared with these starting values, so the test does not depend on what the
    // booted game hands the player.
    const long long money = User::getMoney(), xp = User::getExperience();
    const Loot loot{std::make_pair(1, 3), true, 4.0, 2.0};
    const UsableObject tile = digTile();
    const auto items = LootGenerator::createLootItems(tile, loot, ground);

    // Credited, announced and registered before anything is on the ground.
    EXPECT_EQ(User::getMoney(), money + 4);
    EXPECT_EQ(User::getExperience(), xp + 2);
    // Treasure ids count from 1 and the vector from 0, so treasure 3 of collection 1 is at index
    // 2.
    EXPECT_EQ(CollectionsInfo::getOwnedItemsFromCollectionCount(1)[2], 1);
    ASSERT_EQ(heardOf(events::treasureFound).size(), 1u);
    EXPECT_EQ(heardOf(events::treasureFound)[0].event.num("collectionId"), 1);
    EXPECT_EQ(heardOf(events::sound, "S_TREASURE_FOUND").size(), 1u);
    EXPECT_EQ(lootGroup->numChildren(), 0);
    // Pickups are registered while they still wait to leave, which lets a level change settle
    // those that were never thrown.
    EXPECT_EQ(LootRegistry::size(), 4u);

    // This is the order of departure, not the order of the fields' names in a use: treasure,
    // token, caps, experience.
    const std::vector<std::shared_ptr<LootObject>> order{items.treasure, items.energy, items.money,
                                                         items.experience};
    const auto at = spawnTimes(order, *lootGroup, 300);
    for (std::size_t k = 0; k < order.size(); ++k) {
        SCOPED_TRACE(k);
        // Departures are 70 ms apart, at 0, 70, 140 and 210 ms, and are noticed at the next frame.
        // The third must show up between 140 ms and one frame later. The times are absolute, so
        // the items have to be created while the clock still stands at 0.
        EXPECT_GE(at[k], 70.0 * k);
        EXPECT_LT(at[k], 70.0 * k + platform::clock::kFrameMs + 1);
    }
    game.advance(1500);  // every throw has landed
    const double x0 = Isometry::getIsometricPointFromObjectPoint(tile.x, tile.y).x;
    for (std::size_t k = 1; k < order.size(); ++k) {
        SCOPED_TRACE(k);
        // Two offsets from the dig point with a negative product lie on opposite sides of it, so
        // this checks each neighbouring pair without fixing which side comes first.
        EXPECT_LT((order[k]->group->x - x0) * (order[k - 1]->group->x - x0), 0);
        EXPECT_GE(std::abs(order[k]->group->x - x0), 24);
    }
    // Nothing was announced to the counters yet: the pickups show the gain.
    EXPECT_TRUE(heardOf(events::moneyUpdate).empty());
}

TEST_F(LootTest, LandingPointFollowsItsDraws) {
    const Isometry::Point o{100, 50};
    struct Case {
        std::vector<double> draws;
        std::optional<Isometry::Point> previous;
        Isometry::Point want;
    };
    // The first draw sets the distance sideways, 8 + 30 x draw, the second the height, -10 + 30 x
    // draw, and the third the side. With a previous landing point the third draw is overruled: the
    // side is the opposite one and the distance at least 24. In the third case 0.9 would go right,
    // but 130 lies right of 100, so x becomes 100 - 24 = 76.
    const Case cases[] = {
        {{0.5, 0.5, 0.9}, std::nullopt, {123, 55}},                     // 15 + 8 to the right, 15 - 10 down
        {{0.0, 0.0, 0.1}, std::nullopt, {92, 40}},                      // drawn to the left
        {{0.0, 1.0 - 1e-12, 0.9}, Isometry::Point{130, 50}, {76, 70}},  // the other side of 130, at least 24
        {{0.0, 0.0, 0.1}, Isometry::Point{80, 50}, {124, 40}},
    };
    for (const auto& c : cases) {
        Random::script(c.draws);
        const auto p = LootGenerator::landingPoint(o, c.previous);
        // The tolerance absorbs the draw just below 1, which leaves y a hair short of 70.
        EXPECT_NEAR(p.x, c.want.x, 1e-6);
        EXPECT_NEAR(p.y, c.want.y, 1e-6);
    }
}

TEST_F(LootTest, GeneratedCapsLeaveAtTheirDelayAroundThePlayer) {
    Override subcell = LootGenerator::playerSubcell().override([] { return Isometry::Point{30, 12}; });
    const long long money = User::getMoney();
    Json params = Json::array();
    for (int i = 0; i < 3; ++i) params.push_back({{"amount", 5}, {"delay", 150}});
    EventBus::fireEvent(Event(events::generateLoot).set("lootType", "money").set("params", params));
    // The three amounts are credited while the event is being handled, before a single pickup is
    // in the layer.
    EXPECT_EQ(User::getMoney(), money + 15);
    ASSERT_EQ(LootRegistry::size(), 3u);
    ASSERT_EQ(lootGroup->numChildren(), 0);

    std::vector<std::shared_ptr<LootObject>> pickups;
    // One frame is enough for the first pickup: its delay of 150 ms holds back the next one, not
    // itself.
    game.advance(platform::clock::kFrameMs);
    // Children are numbered from 1, so this is the first one thrown.
    const auto first = lootGroup->child(1);
    ASSERT_TRUE(first);
    const auto origin = Isometry::getIsometricPointFromObjectPoint(30, 12);
    EXPECT_NEAR(first->x, origin.x, 40);  // it starts at the player and is on its way
    EXPECT_EQ(lootGroup->numChildren(), 1);
    game.advance(150);
    EXPECT_EQ(lootGroup->numChildren(), 2);
    game.advance(150);
    EXPECT_EQ(lootGroup->numChildren(), 3);
}

TEST_F(LootTest, GeneratedFoodIsTheirsUntappedAndDroppedAtALevelChange) {
    const int before = FoodInfo::getFoodCount(3);
    // One entry makes one pickup whatever its amount: two units of food 3 show as a single child
    // of the layer below.
    Json params = Json::array({{{"id", 3}, {"amount", 2}}});
    EventBus::fireEvent(Event(events::generateLoot).set("lootType", "food").set("params", params));
    EXPECT_EQ(FoodInfo::getFoodCount(3), before + 2);
    // Twice the time after which untapped caps would have collected themselves.
    game.advance(30000);
    EXPECT_EQ(lootGroup->numChildren(), 1);  // food waits for a tap
    EventBus::fireEvent(Event(events::levelAboutToChange));
    EXPECT_EQ(LootRegistry::size(), 0u);
    // Unlike caps, food still lying there at a level change is dropped without announcing its
    // gain; the units were already added to the store when the event fired.
    EXPECT_TRUE(heardOf(events::foodQuantityChangeUpdate).empty());
    EXPECT_EQ(FoodInfo::getFoodCount(3), before + 2);
}

TEST_F(LootTest, WoodLandsBesideThePlayerAndRunsItsFunctionWhenTapped) {
    Override subcell = LootGenerator::playerSubcell().override([] { return Isometry::Point{30, 12}; });
    int collected = 0;
    // For wood the params are a callback and not a JSON array; the tap on the pickup runs it.
    EventBus::fireEvent(
        Event(events::generateLoot).set("lootType", "wood").set("params", Callback([&] { ++collected; })));
    ASSERT_EQ(heardOf(events::woodGranted).size(), 1u);
    // A named copy, because heardOf returns by value and the handle taken from the event may point
    // into it.
    const auto granted = heardOf(events::woodGranted);
    const auto* handle = granted[0].event.object<std::shared_ptr<LootObject>>("wood");
    ASSERT_TRUE(handle && *handle);
    // Sharing ownership keeps the pickup valid for the checks after the tap.
    const std::shared_ptr<LootObject> wood = *handle;
    game.advance(1200);
    const double x0 = Isometry::getIsometricPointFromObjectPoint(30, 12).x;
    EXPECT_GE(std::abs(wood->group->x - x0), 24);
    EXPECT_EQ(wood->group->x > x0, x0 > 0);  // away from the scene's origin
    tapOn(*wood);
    EXPECT_EQ(collected, 1);
}

TEST_F(LootTest, UnknownLootTypeThrowsNothing) {
    // The params are not even an array here, so an unknown type has to be turned away without
    // relying on their shape.
    EventBus::fireEvent(Event(events::generateLoot).set("lootType", "gems").set("params", 5));
    game.advance(100);
    EXPECT_EQ(LootRegistry::size(), 0u);
}
