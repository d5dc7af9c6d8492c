// Collections: stored and shown treasure counts, announcing, trading and the draw.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/dchangetracker.h"
#include "data/dcollectionsinfo.h"
#include "data/dtoolinfo.h"
#include "data/duser.h"
#include "data/dworldmapinfo.h"
#include "databasefixture.h"
#include "foundation/deventbus.h"
#include "foundation/urandom.h"

using namespace tindora;

using CollectionsInfo::Counts;

// Runs the collections code against a fresh database and the real resources, driving it by direct
// calls and by events on the bus. Two sets of counts matter: those in the database, which change
// as soon as a treasure is found, and the shown ones, which follow the "treasureAddUpdate" event.
// The store helper writes only to the database, so the tests call load or fire "restartGame"
// before they rely on the shown counts. The listeners added during setup tally events by type and
// keep the sound ids in order for the checks.
class CollectionsInfoTest : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        ChangeTracker::load();
        User::load();
        for (const char* type :
             {"treasureAdd", "treasureAddUpdate", "collectionAssembled", "experienceUpdate", "moneyUpdate"})
            EventBus::addChangeListener(type, [this](Event& e) { ++fired[e.type]; });
        EventBus::addChangeListener("sound", [this](Event& e) { sounds.push_back(e.str("id")); });
    }
    // Treasures are numbered from 1 but Counts is indexed from 0, so treasure 5 takes counts[4];
    // {1, 1, 1, 1, 0} leaves just treasure 5 missing.
    void store(int id, const Counts& counts) {
        for (int t = 1; t <= 5; ++t) db().saveTreasure(id, t, counts[static_cast<std::size_t>(t - 1)]);
    }
    void collect(int id, int treasure, int amount = 1) {
        EventBus::fireEvent(Event("treasureAddUpdate")
                                .set("collectionId", id)
                                .set("treasureId", treasure)
                                .set("addedAmount", amount));
    }
    PersistanceManager& db() { return PersistanceManager::instance(); }
    // Reading a type with [] inserts it with 0, so a check that the map is empty must come before
    // any such lookup.
    std::map<std::string, int> fired;
    std::vector<std::string> sounds;
};

TEST_F(CollectionsInfoTest, TreasureIsStoredWhenFoundAndAnnouncedWhenCollected) {
    store(3, {1, 1, 1, 1, 0});
    CollectionsInfo::load();
    CollectionsInfo::addTreasure(3, 5);  // the dig finds it
    EXPECT_EQ(db().getCollection(3), (Counts{1, 1, 1, 1, 1}));
    EXPECT_EQ(fired["collectionAssembled"], 0);
    // The database already holds five treasures while the shown set still lacks the fifth, which
    // is why nothing has been announced yet.
    EXPECT_EQ(CollectionsInfo::getShownCounts(3), (Counts{1, 1, 1, 1, 0}));
    Json announced;
    EventBus::addChangeListener("collectionAssembled", [&](Event& e) { announced = e.json("collection"); });
    collect(3, 5);  // the player picks it up
    EXPECT_EQ(fired["collectionAssembled"], 1);
    EXPECT_EQ(announced["id"], 3);
    EXPECT_EQ(sounds, (std::vector<std::string>{"S_COLLECTION_COMPLETE"}));
    EXPECT_EQ(db().loadValue("totalAssembledCollections"), 1);
    collect(3, 2);  // a set that stays complete is announced again
    EXPECT_EQ(fired["collectionAssembled"], 2);
    // The stored total counts announcements, not distinct collections: the same collection 3
    // raised it twice.
    EXPECT_EQ(db().loadValue("totalAssembledCollections"), 2);
}

TEST_F(CollectionsInfoTest, Trading) {
    struct Case {
        int id;
        Counts before, after;
        int announced;
    };
    // A trade takes one of each treasure. Collection 1 drops to {1, 0, 0, 0, 0} and is incomplete,
    // so it is not announced; collection 2 keeps one full set and is.
    const Case cases[] = {{1, {2, 1, 1, 1, 1}, {1, 0, 0, 0, 0}, 0}, {2, {2, 2, 2, 2, 2}, {1, 1, 1, 1, 1}, 1}};
    for (const auto& c : cases) store(c.id, c.before);
    CollectionsInfo::load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        fired.clear();
        const Json collection = CollectionsInfo::getCollectionById(c.id);
        const long long money = User::getMoney(), xp = User::getExperience(), crystals = User::getCrystals();
        auto traded = CollectionsInfo::tradeCollectionForReward(collection);
        ASSERT_TRUE(traded);
        // The result holds the counts from before the trade, not what is left.
        EXPECT_EQ(*traded, c.before);
        EXPECT_EQ(db().getCollection(c.id), c.after);
        EXPECT_EQ(CollectionsInfo::getShownCounts(c.id), c.after);
        EXPECT_EQ(fired["treasureAdd"], 5);
        EXPECT_EQ(fired["treasureAddUpdate"], 5);
        EXPECT_EQ(fired["collectionAssembled"], c.announced);
        // The total stays null until the first announcement and is never cleared between cases, so
        // the case that announces nothing has to run first.
        EXPECT_EQ(db().loadValue("totalAssembledCollections").is_null() ? 0 : 1, c.announced);
        EXPECT_EQ(fired["experienceUpdate"], 1);
        EXPECT_EQ(fired["moneyUpdate"], 1);
        EXPECT_EQ(User::getMoney() - money, collection["coins"].get<long long>());
        EXPECT_EQ(User::getExperience() - xp, collection["experience"].get<long long>());
        EXPECT_EQ(User::getCrystals() - crystals, collection["numGems"].get<long long>());
    }
    // An incomplete collection is not traded.
    fired.clear();
    EXPECT_FALSE(CollectionsInfo::tradeCollectionForReward(CollectionsInfo::getCollectionById(1)));
    EXPECT_TRUE(fired.empty());
}

TEST_F(CollectionsInfoTest, DisplayListShowsTheNextLockedArchipelago) {
    // At the lowest level that unlocks archipelago 2, the list must hold archipelagos 1 and 2 plus
    // the locked 3, in that order.
    const int level = WorldMapInfo::getMinLevelForArchipelago(2);  // 2 is the highest unlocked
    ASSERT_EQ(WorldMapInfo::getMaxArchipelagoIndex(level), 2);
    std::vector<int> want;
    for (int a = 1; a <= 3; ++a)
        for (const auto& c : CollectionsInfo::getCollectionsOnArchipelago(a))
            want.push_back(c["id"].get<int>());
    std::vector<int> got;
    for (const auto& c : CollectionsInfo::getCollectionsForDisplay(level)) got.push_back(c["id"].get<int>());
    EXPECT_EQ(got, want);
    // Without this, two empty lists would pass as equal.
    EXPECT_FALSE(got.empty());
    EXPECT_EQ(CollectionsInfo::getTutorialCollectionId(), 30);
    EXPECT_EQ(CollectionsInfo::getCollectionById(30)["id"], 30);
    EXPECT_TRUE(CollectionsInfo::getCollectionById(999).is_null());
}

TEST_F(CollectionsInfoTest, ShownCountsFollowAWipeAndALoadedState) {
    store(2, {1, 1, 1, 1, 0});
    CollectionsInfo::load();
    EventBus::fireEvent(Event("dataWipe"));
    EXPECT_EQ(CollectionsInfo::getShownCounts(2), (Counts{0, 0, 0, 0, 0}));
    // A state from the server rewrites the stored counts, then "restartGame".
    db().saveTreasures({{"2", {1, 1, 1, 1, 0}}});
    EventBus::fireEvent(Event(), "restartGame");
    EXPECT_EQ(CollectionsInfo::getShownCounts(2), (Counts{1, 1, 1, 1, 0}));
    // Treasure 5 completes {1, 1, 1, 1, 0}; added to the zeros left by the wipe it would make only
    // one of five.
    collect(2, 5);
    EXPECT_EQ(fired["collectionAssembled"], 1);  // judged on the new counts
}

TEST_F(CollectionsInfoTest, RandomTreasureComesFromTheArchipelago) {
    // The fixed seed repeats the same 200 draws on each run, so the check that all five treasure
    // numbers turn up cannot fail now and then.
    Random::seed(5);
    std::set<int> ids;
    for (const auto& c : CollectionsInfo::getCollectionsOnArchipelago(4)) ids.insert(c["id"].get<int>());
    std::set<int> seenTreasures;
    for (int i = 0; i < 200; ++i) {
        auto t = CollectionsInfo::getRandomTreasure("21");  // an island of archipelago 4
        ASSERT_TRUE(t);
        EXPECT_TRUE(ids.count(t->first)) << t->first;
        seenTreasures.insert(t->second);
    }
    EXPECT_EQ(seenTreasures, (std::set<int>{1, 2, 3, 4, 5}));
    // The draw can come back empty, so a caller has to test the result before reading the pair.
    EXPECT_FALSE(CollectionsInfo::getRandomTreasure("21", 42));
    EXPECT_DOUBLE_EQ(CollectionsInfo::getFindProbabilityModifier("shovel", 8),
                     ToolInfo::getTreasureProbFindModifier("shovel") *
                         WorldMapInfo::getTreasureFindProbabilityModifier(8));
}
