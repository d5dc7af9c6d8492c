/*
 * Checks the player's profile: currencies, experience and levels, single parameters, data from a
 * server, clothes and the avatar picture. A change goes through User, which updates the values in
 * memory, writes them to storage and raises events, and the tests look at all three, using
 * storedParameter and clothRows for the stored side. Expected levels and maxima come from the
 * UserInfo table instead of fixed numbers wherever possible. A restart in the middle of a test
 * shows what really reached storage. Except for the pure table lookups, the player has to be
 * loaded first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/duser.h"
#include "data/duserinfo.h"
#include "playerfixture.h"

using namespace tindora;

namespace {

using UserTest = PlayerTest;

TEST_F(UserTest, NewPlayerStartsWithTheDefaultProfile) {
    loadPlayer();
    EXPECT_EQ(User::profile(), UserInfo::getDefaultProfile(false, false));
    EXPECT_EQ(User::profile().size(), 12u);
    EXPECT_EQ(User::getLevel(), 1);
    // The table counts from 0 and the levels from 1, so entry 1 holds the requirement for level 2
    // and entry 0 the maximum energy of level 1.
    EXPECT_EQ(User::getNextLevelXp(), UserInfo::levels()[1].experience);
    EXPECT_EQ(User::getEnergy(), 50);
    EXPECT_EQ(User::getMaxEnergy(), UserInfo::levels()[0].maxEnergy);

    // The first flag asks for the debug values, the second for a profile with the tutorial
    // skipped. Skipping alone gives 50 experience, but with both flags the debug 7000 wins.
    const Json debug = UserInfo::getDefaultProfile(true, true);
    EXPECT_EQ(debug["money"], 10000);
    EXPECT_EQ(debug["experience"], 7000);  // the debug values win over the skipped tutorial
    EXPECT_EQ(debug["starmoney"], 9999);
    EXPECT_EQ(debug["crystals"], 8888);
    EXPECT_EQ(debug["energy"], 2);
    EXPECT_EQ(UserInfo::getDefaultProfile(false, true)["experience"], 50);
}

TEST_F(UserTest, CapsExperienceAndLevelSurviveARestart) {
    loadPlayer();
    ASSERT_TRUE(User::tryToSpendMoney(1200));
    User::addXp(300);  // past level 2 and 3
    const int level = User::getLevel();
    ASSERT_GE(level, 3);

    restartPlayer();
    // 3000 starting caps less 1200 leaves 1800. Memory and storage are compared separately, since
    // a value could be right in one and stale in the other.
    EXPECT_EQ(User::getMoney(), 1800);
    EXPECT_EQ(User::getExperience(), 300);
    EXPECT_EQ(User::getLevel(), level);
    EXPECT_EQ(storedParameter("money"), 1800);
    EXPECT_EQ(storedParameter("level"), level);
}

TEST_F(UserTest, SpendingExactlyTheBalanceThenOneMore) {
    struct Case {
        const char* currency;
        std::function<void(long long)> give;
        std::function<bool(long long)> trySpend;
        std::function<long long()> balance;
        const char* errorType;
    };
    // Each currency is wrapped in the same three operations, so one sequence of steps covers both
    // and a difference between them shows up under its name.
    const Case cases[] = {
        {"money", [](long long n) { User::addMoney(n); },
         [](long long p) { return User::tryToSpendMoney(p); }, [] { return User::getMoney(); },
         "notEnoughMoney"},
        {"crystals", [](long long n) { User::addCrystals(n); },
         [](long long p) { return User::tryToSpendCrystals(p); }, [] { return User::getCrystals(); },
         "notEnoughCrystals"},
    };
    loadPlayer();
    events.listen({"error"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        // The log is emptied for each currency, otherwise the second one would also count the
        // first one's error.
        events.clear();
        // The difference may be negative: with 3000 caps it is -2750, so addMoney also has to take
        // caps away. This way both currencies start at 250 whatever the default profile holds.
        c.give(250 - c.balance());
        ASSERT_EQ(c.balance(), 250);
        // The price may equal the balance. At 0 the next unit is refused, the balance stays at 0
        // and the error names what was available and what was needed.
        EXPECT_TRUE(c.trySpend(250));
        EXPECT_EQ(c.balance(), 0);
        EXPECT_FALSE(c.trySpend(1));
        EXPECT_EQ(c.balance(), 0);
        ASSERT_EQ(events.count("error"), 1);
        const Event& e = *events.all("error")[0];
        EXPECT_EQ(e.str("errorType"), c.errorType);
        EXPECT_EQ(e.json("errorData"), (Json{{"available", 0}, {"needed", 1}}));
    }
}

TEST_F(UserTest, MoneyUpdateFollowsTheStoredSpending) {
    loadPlayer();
    Json storedWhenShown;
    // Storage is read inside the listener, at the moment the display would react. Reading it
    // afterwards would not reveal an event sent ahead of the write. The amount is the signed
    // change, not the new balance.
    EventBus::addChangeListener("moneyUpdate", [&](Event& e) {
        storedWhenShown = storedParameter("money");
        EXPECT_EQ(e.num("amount"), -500);
    });
    ASSERT_TRUE(User::tryToSpendMoney(500));
    EXPECT_EQ(storedWhenShown, 2500);
}

TEST_F(UserTest, StarmoneyShortfallOpensTheStoreOrReportsTheError) {
    loadPlayer();
    events.listen({"showStarmoneyStore", "starmoneyUpdate"});
    {
        CaptureOut out;
        // The player has 5 starmoney, one short. With true the store opens and nothing is printed;
        // with false the error is reported and the store stays closed. Each call has its own
        // capture, so the text of one cannot pass for the other's.
        EXPECT_FALSE(User::tryToSpendStarmoney(6, true));
        EXPECT_EQ(out.text(), "");
    }
    EXPECT_EQ(events.count("showStarmoneyStore"), 1);
    {
        CaptureOut out;
        EXPECT_FALSE(User::tryToSpendStarmoney(6, false));
        EXPECT_NE(out.text().find("notEnoughStarmoney"), std::string::npos);
        EXPECT_NE(out.text().find("\"needed\":6"), std::string::npos);
    }
    EXPECT_EQ(events.count("showStarmoneyStore"), 1);
    // Neither refusal may touch the balance or announce a change.
    EXPECT_EQ(events.count("starmoneyUpdate"), 0);
    EXPECT_EQ(User::getStarmoney(), 5);

    EXPECT_TRUE(User::tryToSpendStarmoney(5));
    ASSERT_EQ(events.count("starmoneyUpdate"), 1);
    EXPECT_EQ(events.all("starmoneyUpdate")[0]->num("amount"), -5);
    EXPECT_EQ(storedParameter("starmoney"), 0);
}

TEST_F(UserTest, ExperienceAcrossLevels) {
    loadPlayer();
    const auto& table = UserInfo::levels();
    ASSERT_GE(table.size(), 4u);
    events.listen({User::ParametersEventKey});

    // From 0 to exactly the requirement of level 3: two level-ups.
    User::addXp(table[2].experience);
    EXPECT_EQ(User::getLevel(), 3);
    // The first event is for the added experience, then each level gained brings a pair of
    // experience and level. Levels are climbed one at a time, so two boundaries give two pairs and
    // not one jump.
    EXPECT_EQ(events.log, (std::vector<std::string>{"param:experience", "param:experience", "param:level",
                                                    "param:experience", "param:level"}));
    EXPECT_EQ(User::getNextLevelXp(), table[3].experience);
    // Progress is counted from the start of the current level, so it is 0 on the boundary.
    EXPECT_EQ(User::getCurLevelExperience(), 0);
    EXPECT_EQ(User::getParamByName("level"), 3);
    EXPECT_EQ(storedParameter("level"), 3);

    // One short of the next boundary stays.
    events.clear();
    // The total becomes table[3].experience - 1, the highest value that is still level 3.
    User::addXp(table[3].experience - table[2].experience - 1);
    EXPECT_EQ(User::getLevel(), 3);
    EXPECT_EQ(events.log, (std::vector<std::string>{"param:experience"}));
}

TEST_F(UserTest, TheLastLevelKeepsAccumulating) {
    const auto& table = UserInfo::levels();
    const int last = static_cast<int>(table.size());
    struct Case {
        long long experience;
        int level;
        long long next;
    };
    // Each boundary is tried from both sides: reaching a requirement exactly gives the level, one
    // less does not. On the last level the next requirement is -1, even at ten times the
    // experience.
    const Case cases[] = {
        {0, 1, table[1].experience},
        {table[1].experience - 1, 1, table[1].experience},
        {table[1].experience, 2, table[2].experience},
        {table.back().experience - 1, last - 1, table.back().experience},
        {table.back().experience, last, -1},
        {table.back().experience * 10, last, -1},
    };
    // These lookups depend on the table alone, which is why they run before the player is loaded.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.experience);
        auto [level, next] = UserInfo::getLevelAndNextLevelExpReq(static_cast<double>(c.experience));
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(next, c.next);
    }

    loadPlayer();
    User::addXp(table.back().experience);
    EXPECT_EQ(User::getLevel(), last);
    // For the player the missing next requirement shows up as this constant, whereas the UserInfo
    // functions return -1.
    EXPECT_EQ(User::getNextLevelXp(), NO_AMOUNT_OF_EXPERIENCE_WILL_GET_YOU_THE_NEXT_LEVEL_FOO);
    events.listen({User::ParametersEventKey});
    User::addXp(1000);
    EXPECT_EQ(User::getLevel(), last);
    // Experience goes on growing, but with no level left to gain there is a single event.
    EXPECT_EQ(events.log, (std::vector<std::string>{"param:experience"}));
    EXPECT_EQ(UserInfo::getLevelUpXpRequirements(last), std::make_pair(table.back().experience, -1LL));

    // A level past the table (a server's profile) keeps the last maximum: a maximum of
    // 0 would drain the energy at the next addition.
    User::setParameter("level", last + 5);
    EXPECT_EQ(User::getMaxEnergy(), table.back().maxEnergy);
    User::spendEnergy(1);
    // One less than the starting 50: neither the many level-ups nor the level set by hand has
    // changed the energy.
    EXPECT_EQ(User::getEnergy(), 49);
}

TEST_F(UserTest, SetParameterTakesOnlyTheProfileAndTheLevel) {
    loadPlayer();
    events.listen({User::ParametersEventKey});
    // The level is taken as given, although the experience is still 0 and would mean level 1.
    User::setParameter("level", 7);
    EXPECT_EQ(User::getLevel(), 7);
    EXPECT_EQ(User::getParamByName("level"), 7);
    EXPECT_EQ(storedParameter("level"), 7);

    User::setParameter("tutorialStep", 3, true);  // silent: nothing announced, nothing stored
    EXPECT_EQ(User::getParamByName("tutorialStep"), 3);
    // A null here means that no row exists, so a silent value would be gone after a restart.
    EXPECT_TRUE(storedParameter("tutorialStep").is_null());

    CaptureOut out;
    User::setParameter("shoeSize", 44);
    EXPECT_EQ(out.text(), "Invalid USER parameter/value:\tshoeSize\t44\n");
    EXPECT_FALSE(User::profile().contains("shoeSize"));
    EXPECT_TRUE(storedParameter("shoeSize").is_null());
    // One entry is left from the three calls: the silent change and the refused name announce
    // nothing.
    EXPECT_EQ(events.log, (std::vector<std::string>{"param:level"}));
}

TEST_F(UserTest, ServerProfileSkipsPackedDataAndRefusesStrangers) {
    loadPlayer();
    const Json server = {{"id", 4711},
                         {"facebookId", "1000042"},
                         {"money", "7300"},
                         {"experience", 260},
                         {"name", "Ottilie"},
                         {"packedData", ""},
                         {"favouriteColour", "teal"},
                         {"facebookToken", "tok-secret-123"}};
    CaptureOut out;
    User::update(server);
    // The whole output is compared, so favouriteColour must be the one key complained about. The
    // packed data is skipped without a message.
    EXPECT_EQ(out.text(), "Invalid USER parameter/value:\tfavouriteColour\tteal\n");
    EXPECT_EQ(out.text().find("tok-secret-123"), std::string::npos);
    EXPECT_EQ(User::getMoney(), 7300);  // numeric text counts as a number
    EXPECT_EQ(User::getName(), "Ottilie");
    EXPECT_EQ(User::getParamByName("id"), 4711);
    // The server sent no level; 260 experience is enough for level 3.
    EXPECT_EQ(User::getLevel(), 3);  // recomputed from the new experience
    EXPECT_FALSE(User::profile().contains("packedData"));
    EXPECT_TRUE(storedParameter("packedData").is_null());
    EXPECT_TRUE(storedParameter("favouriteColour").is_null());
    EXPECT_EQ(storedParameter("name"), "Ottilie");
}

TEST_F(UserTest, ClothesAreAppliedForBothGenders) {
    loadPlayer();
    events.listen({"clothingApply", "clothing"});

    // Choices are only collected until they are saved.
    User::setWearable("Shirts", 4, "male");
    ASSERT_EQ(events.count("clothing"), 1);
    EXPECT_EQ(events.all("clothing")[0]->num("number"), 4);
    EXPECT_TRUE(clothRows("maleCloth").empty());

    User::saveWearables();
    // One changed piece still leads to an announcement for both genders, male first.
    EXPECT_EQ(events.log, (std::vector<std::string>{"clothing", "clothingApply", "clothingApply"}));
    EXPECT_EQ(events.events[1].str("gender"), "male");
    EXPECT_EQ(events.events[2].str("gender"), "female");
    EXPECT_EQ(clothRows("maleCloth")["Shirts"], 4);
    EXPECT_EQ(clothRows("femaleCloth")["Shirts"], 2);  // untouched gender stored all the same
    // Saving empties the collected changes but keeps an empty record per gender, so readers can
    // rely on both keys.
    EXPECT_EQ(User::getChangedWearables(), (Json{{"male", Json::object()}, {"female", Json::object()}}));

    events.clear();
    User::saveWearables();  // nothing changed: both genders announced anyway
    EXPECT_EQ(events.log, (std::vector<std::string>{"clothingApply", "clothingApply"}));

    // The server's clothes replace the state and reach both tables, whatever the gender.
    Json serverClothes = User::getSerializedClothes();
    // The record starts as a copy of the current clothes with one piece changed per gender.
    // Comparing it whole afterwards also shows that the other pieces came through unchanged.
    serverClothes["male"]["Headwear"] = 5;
    serverClothes["female"]["Face_decor"] = 3;
    User::applyClothes(serverClothes);
    EXPECT_EQ(clothRows("maleCloth")["Headwear"], 5);
    EXPECT_EQ(clothRows("femaleCloth")["Face_decor"], 3);
    EXPECT_EQ(User::getSerializedClothes(), serverClothes);

    events.clear();
    // Null stands for no clothes sent and must not wipe what the player wears.
    User::applyClothes(nullptr);
    EXPECT_TRUE(events.log.empty());

    // Clothes that are no {male, female} record change nothing and stop nothing.
    for (const Json& broken : {Json("male"), Json::array({1, 2}), Json(7)}) {
        SCOPED_TRACE(broken.dump());
        User::applyClothes(broken);
        EXPECT_TRUE(events.log.empty());
        EXPECT_EQ(User::getSerializedClothes(), serverClothes);
    }

    restartPlayer();
    // The clothes are read from a freshly started player, so both genders were loaded from their
    // tables.
    EXPECT_EQ(User::getClothes().table("male").at("Headwear"), 5);
    EXPECT_EQ(User::getClothes().table("female").at("Face_decor"), 3);
}

TEST_F(UserTest, NewPlayerWearsTheDefaults) {
    loadPlayer();
    const Json worn = User::getSerializedClothes();
    // The genders do not share one set of categories: male has nine, female eight. Code that walks
    // the clothes should not assume the same keys for both.
    EXPECT_EQ(worn["male"].size(), 9u);
    EXPECT_EQ(worn["female"].size(), 8u);
    EXPECT_EQ(worn["male"]["Headwear"], 2);
    EXPECT_EQ(worn["female"]["Eyes"], 2);
}

}  // namespace

namespace {

TEST_F(UserTest, AvatarPictureOnlyAfterALogin) {
    loadPlayer();
    // Without an avatar parameter there is no picture at all, so callers have to check for null.
    EXPECT_EQ(User::getAvatarImage(), nullptr);
    User::setParameter("avatar", "https://pictures.example/1000042.jpg");
    CaptureOut quiet;
    auto image = User::getAvatarImage();
    ASSERT_NE(image, nullptr);
    // Only the location is compared: the picture belongs to a fixed file name in the documents
    // directory, whatever its address was.
    EXPECT_NE(image->path().find(documents_ + "/avatar.jpg"), std::string::npos) << image->path();
}

}  // namespace
