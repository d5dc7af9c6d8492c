// The protocol as the stand-in server records it: one envelope per request, six
// elements, the credentials and extras of each request type, the packed state.
#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "online/sserverdatatranslator.h"
#include "onlinefixture.h"
#include "platform/device.h"

using namespace tindora;
using nlohmann::json;

namespace {

class ServerDataTranslatorTest : public OnlineTest {
  protected:
    // The id goes into the saved values and into the User as well; a save is later checked for it
    // both among the credentials and in the profile.
    void logInAs(const std::string& uid, const std::string& token) {
        PersistanceManager::instance().saveValue("facebookId", uid);
        PersistanceManager::instance().saveValue("facebookToken", token);
        User::setParameter("facebookId", uid);
    }
    // Posts one request, waits for the stand-in to record it and for its reply.
    StandInServer::Envelope sendOne(
        const std::function<void(ServerDataTranslator&, ReplyListener)>& request) {
        // The server keeps its envelopes for the whole test, so a request is judged by the growth
        // of the list and not by its length.
        const auto before = server.envelopes().size();
        bool replied = false;
        request(ServerDataTranslator::instance(), [&](const ServerReply&) { replied = true; });
        EXPECT_TRUE(game.advanceUntil([&] { return replied; }));
        auto all = server.envelopes();
        // ASSERT macros work only in functions that return void, so this one records the failure
        // and returns an empty envelope.
        if (all.size() != before + 1) {
            ADD_FAILURE() << "expected one envelope, the server has " << all.size() - before;
            return {};
        }
        return all.back();
    }
};

TEST_F(ServerDataTranslatorTest, EveryRequestTypeReachesTheServerAsItsEnvelope) {
    logInAs("4242", "secret-token");
    struct Case {
        const char* name;
        RequestType type;
        std::function<void(ServerDataTranslator&, ReplyListener)> send;
        json extras;  // after the user id and the token
    };
    const Case cases[] = {
        {"load", RequestType::LoadState, [](auto& t, auto l) { t.getGameState(l); }, json::array()},
        {"friend's island",
         RequestType::FetchFriendIsland,
         [](auto& t, auto l) { t.getFriendHomeIsland("77", l); },
         {"77"}},
        {"bonus collected",
         RequestType::FriendBonusCollected,
         [](auto& t, auto l) { t.saveCollectedCho("77", l); },
         {"77", 1}},
        {"friends", RequestType::FetchFriends, [](auto& t, auto l) { t.getFriends(l); }, json::array()},
        {"promo code",
         RequestType::RedeemPromoCode,
         [](auto& t, auto l) { t.inputCode("SHELL 7", l); },
         {"SHELL 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = sendOne(c.send);
        EXPECT_THAT(e.problems, testing::IsEmpty());
        EXPECT_EQ(e.type, static_cast<int>(c.type));
        // The extras follow in order: "bonus collected" must arrive as "4242", "secret-token",
        // "77", 1.
        json want = {"4242", "secret-token"};
        for (const auto& x : c.extras) want.push_back(x);
        EXPECT_EQ(e.credentials, want);
        EXPECT_EQ(e.deviceId, platform::device::id());
        EXPECT_EQ(e.signature, "tnd");
        EXPECT_EQ(e.version, "1.0.0");
        EXPECT_EQ(e.time, GameHarness::kWallClockStart);
    }
}

TEST_F(ServerDataTranslatorTest, ASaveCarriesTheWholeStateThenTheSaveCount) {
    logInAs("4242", "secret-token");
    PersistanceManager::instance().rememberSaveCount(6);
    const auto e = sendOne([](auto& t, auto l) { t.saveCurState(l); });
    EXPECT_THAT(e.problems, testing::IsEmpty());
    // The number itself instead of the enum, so that renumbering RequestType shows up here.
    EXPECT_EQ(e.type, 2);
    // Must stop the test on failure, as elements 2 and 3 are read below and indexing a const json
    // array past its end is undefined.
    ASSERT_EQ(e.credentials.size(), 4u);
    const json& state = e.credentials[2];
    for (const char* key : {"home", "profile", "clothes", "inventory", "treasures", "maps", "perks"})
        EXPECT_TRUE(state.contains(key)) << key;
    // Together with the loop above, this means the seven tables and nothing else.
    EXPECT_EQ(state.size(), 7u);
    EXPECT_EQ(state["home"].size(), 2u);  // terrain and objects alone
    EXPECT_TRUE(state["home"]["terrain"].is_array());
    EXPECT_EQ(state["profile"]["packedData"], "");
    EXPECT_EQ(state["profile"]["facebookId"], "4242");
    // Nothing changed on this device, no perk bought: empty tables travel as lists.
    EXPECT_EQ(state["maps"], json::array());
    EXPECT_EQ(state["perks"], json::array());
    EXPECT_EQ(e.credentials[3], 6);
}

TEST_F(ServerDataTranslatorTest, TheDebugRandomDeviceIdGetsANumberAppendedEachTime) {
    SystemConstants::DEBUG = SystemConstants::randomDid = true;
    const std::string kept = platform::device::id();
    for (int n = 0; n < 3; ++n) {
        const Json env =
            ServerDataTranslator::instance().buildEnvelope(RequestType::LoadState, Json::array());
        const std::string id = env[2];
        // rfind from position 0 asks whether the id starts with the kept one. The cut below relies
        // on it: with "abc" kept, "abc417" leaves 417.
        ASSERT_EQ(id.rfind(kept, 0), 0u) << id;
        const int appended = std::stoi(id.substr(kept.size()));
        EXPECT_GE(appended, 1);
        EXPECT_LE(appended, 10000);
    }
    // DEBUG stays on, so randomDid alone turns the number off. Getting the bare id back shows that
    // the numbers were not added to the kept id itself.
    SystemConstants::randomDid = false;
    EXPECT_EQ(ServerDataTranslator::instance().buildEnvelope(RequestType::LoadState, Json::array())[2], kept);
}

TEST_F(ServerDataTranslatorTest, BeforeTheFirstLoginTheCredentialsHoldNoToken) {
    const auto e = sendOne([](auto& t, auto l) { t.inputCode("WELCOME", l); });
    // No place is held for the token: the code moves up to second, where a logged-in request has
    // it third.
    EXPECT_EQ(e.credentials, json({"Not logged in", "WELCOME"}));
}

// The number-keyed tables reach the server as lists, or as records when sparse.
TEST_F(ServerDataTranslatorTest, TreasuresAreWrittenByTheTableRule) {
    const json counts = {1, 0, 2, 0, 0};
    struct Case {
        std::vector<int> collections;
        json want;
    };
    // Collection n stands at index n - 1. Collections 1 and 3 still make a list, with null for the
    // missing 2, while 12 alone becomes a record keyed "12". No collections give an empty list,
    // not an empty record.
    const Case cases[] = {
        {{1, 2, 3}, json::array({counts, counts, counts})},
        {{1, 3}, json::array({counts, nullptr, counts})},
        {{12}, json{{"12", counts}}},
        {{}, json::array()},
    };
    logInAs("4242", "secret-token");
    auto& db = PersistanceManager::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.collections));
        // Each case starts from an empty table, so that collection 2 from the first cannot fill
        // the gap in the second.
        db.db().run("DELETE FROM collections");
        json rows = json::object();
        for (int id : c.collections) rows[std::to_string(id)] = counts;
        db.saveTreasures(rows);
        EXPECT_EQ(ServerDataTranslator::instance().packGameState()["treasures"], c.want);
    }
    // And on the wire: the last case's form is what the stand-in receives.
    db.saveTreasures({{"12", counts}});
    const auto e = sendOne([](auto& t, auto l) { t.saveCurState(l); });
    EXPECT_EQ(e.credentials.at(2)["treasures"], json({{"12", counts}}));
}

TEST_F(ServerDataTranslatorTest, AnIslandChangedHereTravelsWithEverySaveUntilLoaded) {
    logInAs("4242", "secret-token");
    auto& db = PersistanceManager::instance();
    // Four values are stored for island 24, but only the first two, the string and the 2, travel.
    // As a lone high number it goes as a record, like collection 12 above.
    db.saveToMapTable("map_status", 24, json::array({"[0,1,0,0]", 2, 0, 1}));
    // The second save must carry the island again: sending it does not clear the change.
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        const auto e = sendOne([](auto& t, auto l) { t.saveCurState(l); });
        EXPECT_EQ(e.credentials.at(2)["maps"], json({{"24", {"[0,1,0,0]", 2}}}));
    }
}

TEST_F(ServerDataTranslatorTest, APlainHttpServerOutsideThisMachineIsNeverSentTheToken) {
    logInAs("4242", "secret-token");
    SystemConstants::gameServer = "http://game.tindora.example/";
    // Starts as a success, so the error seen below can only come from the reply.
    ServerReply got{false, "untouched"};
    bool replied = false;
    ServerDataTranslator::instance().getGameState([&](const ServerReply& r) {
        got = r;
        replied = true;
    });
    EXPECT_FALSE(replied);  // never from inside the call
    game.advance(100);
    ASSERT_TRUE(replied);
    EXPECT_TRUE(got.isError);
    EXPECT_THAT(game.errors(), testing::HasSubstr("must use https"));
    // The refusal is reported, but neither the errors nor the output may contain the token.
    EXPECT_THAT(game.errors() + game.output(), testing::Not(testing::HasSubstr("secret-token")));
    EXPECT_THAT(server.envelopes(), testing::IsEmpty());
}

}  // namespace
