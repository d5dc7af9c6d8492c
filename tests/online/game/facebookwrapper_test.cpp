// The login pages of the stand-in, shown in the web pop-up: the closing address
// logs the player in; only the login page's own site may close it.
#include <nlohmann/json.hpp>

#include "data/dpersistancemanager.h"
#include "data/duser.h"
#include "online/icloseablewebpopup.h"
#include "online/sfacebookwrapper.h"
#include "onlinefixture.h"
#include "platform/analytics.h"
#include "platform/credentials.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/webpopup.h"

using namespace tindora;
using nlohmann::json;

namespace {

class FacebookWrapperTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        hear({events::updateAvatar, events::loginSuccessful, events::resetGame, events::dataWipe,
              events::error});
    }
    FacebookWrapper& wrapper() { return FacebookWrapper::instance(); }

    // The stored text of a game value, as the database file holds it.
    std::string storedText(const std::string& key) {
        // Reads the table directly because loadValue returns the token in plain form, which would
        // hide whether the stored text is sealed.
        auto rows =
            PersistanceManager::instance().db().query("SELECT value FROM gameValues WHERE name = ?", {key});
        // A missing row and a value that is not text both come back as an empty string, so callers
        // cannot tell the two apart.
        if (rows.empty() || !std::holds_alternative<std::string>(rows[0][0])) return {};
        return std::get<std::string>(rows[0][0]);
    }

    // Waits for the avatar event rather than the callback, so the picture has been handled too
    // when this returns. The ASSERTs leave only this helper on failure; the calling test carries
    // on.
    void logInThroughThePages() {
        int completed = 0;
        wrapper().login([&] { ++completed; });
        ASSERT_TRUE(game.advanceUntil([&] { return !heardOf(events::updateAvatar).empty(); }));
        ASSERT_EQ(completed, 1);
    }
};

TEST_F(FacebookWrapperTest, ALoginThroughThePagesStoresTheSealedTokenAndFetchesThePicture) {
    logInThroughThePages();
    EXPECT_TRUE(wrapper().loggedIn);
    auto& db = PersistanceManager::instance();
    const std::string token = server.issuedToken();
    ASSERT_FALSE(token.empty());
    // The same value is checked twice: loadValue must give back the issued token, while the raw
    // row must be sealed and must not contain it.
    EXPECT_EQ(db.loadValue("facebookToken"), token);
    EXPECT_EQ(db.loadValue("facebookId"), "4242");
    EXPECT_TRUE(platform::credentials::isSealed(storedText("facebookToken")));
    EXPECT_THAT(storedText("facebookToken"), testing::Not(testing::HasSubstr(token)));
    EXPECT_EQ(User::getName(), "Sandy Shore");  // "Sandy%20Shore", decoded once
    EXPECT_EQ(User::getParamByName("facebookId"), "4242");
    EXPECT_EQ(User::getParamByName("avatar"), server.origin() + "/pictures/4242.jpg");
    const auto picture = platform::readFile(platform::documentsPath(FacebookWrapper::kAvatarFile));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->substr(0, 3), "\xFF\xD8\xFF");  // a JPEG
    EXPECT_EQ(heardOf(events::loginSuccessful).size(), 1u);
    EXPECT_THAT(platform::analytics::loggedEvents(), testing::Contains("Facebook Login"));
    // The pop-up closed itself, and the closing address itself was never fetched.
    EXPECT_FALSE(platform::webpopup::showing());
    // ElementsAre fixes the order and the exact set, so an extra request, such as one for the
    // closing address, fails here.
    EXPECT_THAT(server.pagesVisited(),
                testing::ElementsAre("/login.php", "/login.php?step=authorize", "/pictures/4242.jpg"));
    EXPECT_THAT(game.output() + game.errors(), testing::Not(testing::HasSubstr(token)));
}

TEST_F(FacebookWrapperTest, AClosingAddressOffTheLoginPagesSiteLogsNobodyIn) {
    const std::string own = server.origin() + "/login.php";
    const std::string query = "?closepopup=1&access_token=stolen&uid=666&name=Mallory&pic_square=";
    // Each address carries a complete set of login fields, so only its site can be the reason for
    // refusal: another host, the next port, https in place of http, and localhost in place of the
    // numeric address.
    const std::string others[] = {
        "http://127.0.0.2:" + std::to_string(server.port()) + "/login.php" + query,
        "http://127.0.0.1:" + std::to_string(server.port() + 1) + "/login.php" + query,
        "https://127.0.0.1:" + std::to_string(server.port()) + "/login.php" + query,
        "http://localhost:" + std::to_string(server.port()) + "/cb" + query,
    };
    int completed = 0;
    wrapper().login([&] { ++completed; });
    for (const auto& url : others) {
        SCOPED_TRACE(url);
        // False means the page is not loaded, which holds for a refused address and for an
        // accepted closing one alike. Only loggedIn tells them apart.
        EXPECT_FALSE(wrapper().loginListener(url));
        EXPECT_FALSE(wrapper().loggedIn);
    }
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(PersistanceManager::instance().loadValue("facebookToken").is_null());
    EXPECT_THAT(game.errors(), testing::HasSubstr("Login refused"));
    EXPECT_THAT(game.errors(), testing::Not(testing::HasSubstr("stolen")));
    // The login page's own closing address completes it.
    EXPECT_FALSE(wrapper().loginListener(own + "?closepopup=1&access_token=good&uid=7&name=A"));
    // The four refusals left the login pending, so its callback can still run now and takes the
    // count from 0 to 1.
    EXPECT_TRUE(wrapper().loggedIn);
    EXPECT_EQ(completed, 1);
}

TEST_F(FacebookWrapperTest, TheLoginListenerReadsTheAddressesAsThePagesSendThem) {
    wrapper().login({});
    const std::string site = server.origin() + "/login.php";
    EXPECT_TRUE(wrapper().loginListener(site + "?step=2"));
    EXPECT_TRUE(wrapper().loginListener(site + "?logout=1&closepopup=1"));  // a logout is loaded
    EXPECT_FALSE(wrapper().loginListener(""));                              // no address
    // The single error comes from the empty address; the two ordinary pages before it raised none.
    EXPECT_EQ(heardOf(events::error).size(), 1u);
    EXPECT_FALSE(wrapper().loggedIn);

    struct Case {
        const char* query;
        std::optional<std::string> token, uid, name, picture;
    };
    // Field names match whole, so "xaccess_token" yields no token, and fields may come in either
    // order. A uid of "12x" is dropped entirely, not cut to 12. In the last case the picture value
    // ends at "&x=1" and its escapes are decoded afterwards, so %3Fs%3Db.jpg becomes ?s=b.jpg.
    const Case cases[] = {
        {"access_token=T1&uid=12&name=Ann%20Lee&pic_square=http://p/a.jpg", "T1", "12", "Ann Lee",
         "http://p/a.jpg"},
        {"uid=12&access_token=T1", "T1", "12", std::nullopt, std::nullopt},
        {"access_token=T1&uid=12x", "T1", std::nullopt, std::nullopt, std::nullopt},
        {"xaccess_token=T1&uid=12", std::nullopt, "12", std::nullopt, std::nullopt},
        {"pic_square=http%3A%2F%2Fp%2Fa.jpg%3Fs%3Db.jpg&x=1", std::nullopt, std::nullopt, std::nullopt,
         "http://p/a.jpg?s=b.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const auto f = FacebookWrapper::readLoginFields(site + "?closepopup=1&" + c.query);
        EXPECT_EQ(f.token, c.token);
        EXPECT_EQ(f.userId, c.uid);
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.picture, c.picture);
    }
}

TEST_F(FacebookWrapperTest, APictureAddressThatIsNotHttpIsNotFetched) {
    // The fields are token, user id, name and picture. A picture that is turned down does not stop
    // the login itself.
    wrapper().completeLogin({"T", "12", "Ann", "file:///etc/passwd"});
    // Gives a fetch time to show itself before its absence is checked.
    game.advance(200);
    EXPECT_TRUE(wrapper().loggedIn);
    EXPECT_FALSE(platform::fileExists(platform::documentsPath(FacebookWrapper::kAvatarFile)));
    EXPECT_TRUE(heardOf(events::updateAvatar).empty());
}

TEST_F(FacebookWrapperTest, ALogoutResetsTheGameAndTheNextStartIsLoggedOut) {
    logInThroughThePages();
    int completed = 0;
    wrapper().logout([&] { ++completed; });
    // Logging out through the pages finishes some frames later, so the state is read only after
    // the callback.
    ASSERT_TRUE(game.advanceUntil([&] { return completed == 1; }));
    EXPECT_FALSE(wrapper().loggedIn);
    EXPECT_EQ(heardOf(events::resetGame).size(), 1u);
    EXPECT_EQ(heardOf(events::dataWipe).size(), 1u);
    EXPECT_EQ(User::getName(), "Player");
    EXPECT_TRUE(PersistanceManager::instance().loadValue("facebookToken").is_null());
    EXPECT_TRUE(PersistanceManager::instance().loadValue("facebookId").is_null());
}

TEST_F(FacebookWrapperTest, TheDebugLoginShowsNoPage) {
    SystemConstants::useDebugLogin = true;
    SystemConstants::debugIdentity.pictureUrl =
        server.origin() + "/pictures/1000.jpg";  // stays on this machine
    int completed = 0;
    wrapper().login([&] { ++completed; });
    // No frame has been advanced yet: the debug login calls back within login() itself. Only the
    // picture arrives later.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(wrapper().loggedIn);
    EXPECT_FALSE(platform::webpopup::showing());
    EXPECT_EQ(PersistanceManager::instance().loadValue("facebookId"), SystemConstants::debugIdentity.userId);
    ASSERT_TRUE(game.advanceUntil([&] { return !heardOf(events::updateAvatar).empty(); }));
    wrapper().logout([&] { ++completed; });
    // The counter is shared with the login, so 2 means the logout also called back at once.
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(wrapper().loggedIn);
}

TEST_F(FacebookWrapperTest, TheInvitationPageCarriesTheTokenAndRunsItsHandlerOnce) {
    logInThroughThePages();
    int done = 0;
    wrapper().inviteFriends([&] { ++done; });
    ASSERT_TRUE(game.advanceUntil([&] { return done == 1; }));
    // Contains, not ElementsAre, because the login's own pages are already in the list.
    EXPECT_THAT(server.pagesVisited(), testing::Contains("/invite.php?access_token=" + server.issuedToken()));
    EXPECT_FALSE(platform::webpopup::showing());
}

TEST_F(FacebookWrapperTest, PagesOutsideThisMachineMustUseHttps) {
    SystemConstants::loginSite = "http://game.tindora.example/login.php";
    int cancelled = 0;
    wrapper().login({}, [&] { ++cancelled; });
    // The second argument of login is the cancel handler; it runs before login returns, with no
    // page shown.
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(platform::webpopup::showing());
    ASSERT_EQ(heardOf(events::error).size(), 1u);
    EXPECT_EQ(heardOf(events::error)[0].str("errorType"), "connectionError");
}

TEST_F(FacebookWrapperTest, TheLoginPanelMidRedirect) {
    server.setPageDelay(1500);
    wrapper().login({});
    // The visit is recorded when the request arrives, while the delayed answer is still
    // outstanding, so the panel is caught waiting.
    ASSERT_TRUE(game.advanceUntil([&] { return server.pagesVisited().size() == 1; }));
    game.advance(100);
    ASSERT_TRUE(platform::webpopup::showing());
    EXPECT_EQ(platform::webpopup::shownAddress(), server.origin() + "/login.php");
    EXPECT_TRUE(platform::display::saveScreenshot((screenshotDir() / "web-login.png").string()));
    // Closes the panel that this unfinished login would otherwise leave open.
    CloseableWebPopup::closeCurWindow();
}

}  // namespace
