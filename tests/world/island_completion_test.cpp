// A shipped island played to the end, headless: every usable cell used once gives
// exactly one "islandComplete" with the island's reward; then its search spots
// come back on the virtual clock, and after a restart from the time away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/databasefixture.h"
#include "data/dchangetracker.h"
#include "data/dconfig.h"
#include "data/dislandsinfo.h"
#include "foundation/deventbus.h"
#include "support/islandbuild.h"

using namespace tindora;

namespace {
struct Level {
    std::string mapId;
    std::vector<int> mapStatus;
};
}  // namespace

class IslandCompletion : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        platform::wallclock::set(kStart);
        ChangeTracker::load();
        IslandsInfo::load();
    }
    void restart() {
        DatabaseFixture::restart();
        platform::clock::reset();
        ChangeTracker::load();
        IslandsInfo::load();
    }

    static constexpr std::time_t kStart = 1'780'000'000;
};

TEST_F(IslandCompletion, UsingEveryUsableCellCompletesTheIslandOnceThenSearchSpotsReturn) {
    const int mapId = 24;
    auto island = buildIsland(std::to_string(mapId));
    ASSERT_TRUE(island);
    ASSERT_GT(island->obstacles.size(), 0u);

    std::vector<Event> completions;
    EventBus::addChangeListener("islandComplete", [&](Event& e) { completions.push_back(e); });

    // What dig tiles and scene objects do when used: record their cell.
    Level level{std::to_string(mapId), IslandsInfo::getMapStatus(mapId)};
    std::vector<Isometry::Cell> uses = island->digTiles;
    for (const auto* o : island->obstacles) uses.push_back({o->cellX, o->cellY});
    for (size_t i = 0; i < uses.size(); ++i) {
        IslandsInfo::registerTileUse(level, uses[i].x, uses[i].y);
        ASSERT_EQ(completions.size(), i + 1 == uses.size() ? 1u : 0u)
            << "after use " << i + 1 << " of " << uses.size();
    }
    const auto reward = IslandsInfo::getIslandCompleteReward(mapId);
    EXPECT_EQ(completions[0].json("data"), (Json{{"id", mapId}, {"xp", reward.xp}, {"money", reward.money}}));
    EXPECT_GT(reward.xp, 0);
    EXPECT_TRUE(IslandsInfo::isComplete(mapId));

    // The search spots: none at first, one more every searchRegenTime seconds.
    const double period = config().searchRegenTime;
    const int maximum = IslandsInfo::getMaxReusableTiles(mapId);
    ASSERT_GE(maximum, 3);
    EXPECT_EQ(IslandsInfo::getReusableTileCount(mapId), 0);
    platform::clock::advance(period * 1000 - 500);
    EXPECT_EQ(IslandsInfo::getReusableTileCount(mapId), 0);
    platform::clock::advance(600);
    EXPECT_EQ(IslandsInfo::getReusableTileCount(mapId), 1);

    // The game stops; an hour and a half of periods later it starts again.
    platform::wallclock::advance(static_cast<std::time_t>(period * 1.5));
    restart();
    EXPECT_EQ(IslandsInfo::getReusableTileCount(mapId), 2);
    EXPECT_NEAR(*IslandsInfo::getNormalizedReusableTileRegenerationTime(mapId), 0.5, 1e-9);
    platform::clock::advance(period * 500 + 200);  // the other half of the running period
    EXPECT_EQ(IslandsInfo::getReusableTileCount(mapId), 3);

    // Nothing more completes: the island stays complete through the restart.
    EXPECT_EQ(completions.size(), 1u);
}
