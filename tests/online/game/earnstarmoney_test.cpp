// The earn-starmoney pop-ups as a player reaches them: the starmoney store's promo
// tile (and the heads-up display's campaign request) opens them, "Input Code" shows
// the engine's text field, and a code typed there is redeemed against the stand-in
// game server; the pop-up closes on the answer, whatever it is. With screenshots of
// the pop-up and of the code input.
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "data/dpersistancemanager.h"
#include "foundation/systemconstants.h"
#include "online/events.h"
#include "online/isstarmoneystorescrollable.h"
#include "online/saccountutils.h"
#include "online/sfacebookwrapper.h"
#include "online/upromo.h"
#include "platform/alert.h"
#include "platform/http.h"
#include "platform/textfield.h"
#include "popups/ipearnstarmoney.h"
#include "screens/game/hudfixture.h"
#include "screens/ipprofileview.h"
#include "support/standinserver.h"
#include "support/wholegamesetup.h"
#include "support/windowedgame.h"
#include "toolkit/events.h"

using namespace tindora;
using nlohmann::json;
using testing::ElementsAre;

namespace {

// A socket on 127.0.0.1 that the kernel completes connections to: the probe's host.
int listeningPort(int& fd) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0)
        return 0;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// The pop-ups' two forms, as a player tells them apart.
struct Form {
    const char* name;
    const char* request;
    const char* ownCodeLabel;
    const char* missOut;
    const char* freeStuff;
};
const Form kForms[] = {
    {"EarnStarmoney", events::showPromoCodeWindow, "Your code: ", "I want to miss out", "I want free stuff"},
    {"EarnStarmoneyPromo", events::showPromoCampaignWindow, "Your treasure code: ", "No, I want to miss out",
     "Yes, I want free stuff"},
};

class EarnStarmoneyTest : public WindowedGameTest {
  protected:
    void SetUp() override {
        WindowedGameTest::SetUp();
        ASSERT_GT(probePort_, 0);
        ASSERT_GT(server.port(), 0);
        pointAt(server);
        SystemConstants::networkProbePort = probePort_;
        for (const char* type : {events::syncRequest, events::promoUpdate, events::inviteFriends})
            listeners.push_back(EventBus::addChangeListener(type, [this](Event& e) { heard.push_back(e); }));
    }
    void TearDown() override {
        platform::alert::reset();
        if (probeFd_ >= 0) ::close(probeFd_);
    }

    PersistanceManager& db() { return PersistanceManager::instance(); }

    void logIn() {
        FacebookWrapper::instance().login({});
        ASSERT_TRUE(game.advanceUntil([] { return FacebookWrapper::instance().loggedIn; }));
        settle();
    }
    // Frames until no request is under way and no reply is in flight.
    void settle() {
        game.advanceUntil(
            [] { return AccountUtils::instance().requests->empty() && platform::http::inFlight() == 0; });
        game.advance(100);
    }

  public:
    // The text with these words under `root` (the pop-ups' layer), or null.
    static std::shared_ptr<platform::Text> findText(const std::string& words,
                                                    const platform::DisplayObjectPtr& from = tindora::root) {
        if (auto t = std::dynamic_pointer_cast<platform::Text>(from); t && t->text() == words) return t;
        if (auto g = std::dynamic_pointer_cast<platform::Group>(from)) {
            for (const auto& child : g->children())
                if (auto found = findText(words, child)) return found;
        }
        return nullptr;
    }

  protected:
    static int count(const std::string& words, const platform::DisplayObjectPtr& from = tindora::root) {
        int n = 0;
        if (auto t = std::dynamic_pointer_cast<platform::Text>(from); t && t->text() == words) ++n;
        if (auto g = std::dynamic_pointer_cast<platform::Group>(from))
            for (const auto& child : g->children()) n += count(words, child);
        return n;
    }
    bool showing(const char* words) { return findText(words) != nullptr; }
    void tapText(const std::string& words) {
        auto t = findText(words);
        ASSERT_TRUE(t) << "no \"" << words << "\" shown";
        tapOn(t);
        game.advance(100);
    }
    // The OK button of the code input, found by its picture.
    static platform::DisplayObjectPtr okButton(const platform::DisplayObjectPtr& from = tindora::root) {
        if (auto i = std::dynamic_pointer_cast<platform::Image>(from);
            i && i->path().find("Icons/OkButton") != std::string::npos)
            return i;
        if (auto g = std::dynamic_pointer_cast<platform::Group>(from)) {
            for (const auto& child : g->children())
                if (auto found = okButton(child)) return found;
        }
        return nullptr;
    }

    void open(const Form& form) {
        EventBus::fireEvent(Event(form.request));
        game.advance(400);  // slid in
    }
    // The engine's alerts open now, bottom to top.
    static std::vector<platform::alert::OpenAlert> alerts() { return platform::alert::openAlerts(); }
    static std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (const auto& a : alerts()) titles.push_back(a.title);
        return titles;
    }
    // A tap on a button of the topmost alert, as the player answers it.
    void pressAlert(const std::string& button) {
        ASSERT_TRUE(game.answerAlert(button)) << button;
        game.advance(100);
    }
    void closeAlerts() {
        while (!alerts().empty()) pressAlert(alerts().back().buttons.front());
    }
    int heardOf(const char* type) const {
        int n = 0;
        for (const auto& e : heard) n += e.type == type;
        return n;
    }
    double storedNumber(const char* name) {
        const Json v = db().loadValue(name);
        return v.is_number() ? v.get<double>() : 0;
    }

    StandInServer server;
    int probeFd_ = -1;
    int probePort_ = listeningPort(probeFd_);
};

}  // namespace

// The road of a player: the store's promo tile, "Input Code", the code typed into
// the field and OK; the stand-in redeems it, "Success!" shows, 10 starmoney are added
// and the pop-up is gone, its close counted.
TEST_F(EarnStarmoneyTest, ACodeTypedFromTheStoresPromoTileIsRedeemed) {
    logIn();
    EventBus::fireEvent(Event(events::showStarmoneyStore));
    game.advance(650);
    settle();  // the store's synchronisation
    auto store = std::dynamic_pointer_cast<StarmoneyStoreScrollable>(WindowsCache::getCurMenu());
    ASSERT_TRUE(store);
    auto& tiles = *store->curItems;
    tiles.setPosition(0);
    tapOn(tiles.contents[0].group);  // the promo tile
    game.advance(400);
    ASSERT_TRUE(showing("Earn Starmoney")) << game.output();
    EXPECT_TRUE(showing("Input Code"));
    EXPECT_TRUE(showing("Invite Friends"));
    EXPECT_TRUE(showing("Your code: Login for your code!"));
    shoot("earn-starmoney.png");

    tapText("Input Code");
    ASSERT_TRUE(showing("Enter a friend's code"));
    ASSERT_TRUE(okButton());
    platform::TextField::typeText("WELCOME");
    game.advance(100);
    shoot("code-input.png");
    tapText("Input Code");  // again: still one input
    EXPECT_EQ(count("Enter a friend's code"), 1);
    tapText("Invite Friends");  // under the input's touch eater
    EXPECT_EQ(heardOf(events::inviteFriends), 0);

    const auto before = User::getStarmoney();
    tapOn(okButton());
    game.advance(50);
    EXPECT_FALSE(showing("Enter a friend's code")) << "the input goes as the code is sent";
    game.advanceUntil([] { return AccountUtils::instance().requests->empty(); });
    game.advance(400);
    EXPECT_THAT(alertTitles(), ElementsAre("Success!"));
    shoot("earn-starmoney-success.png");
    EXPECT_EQ(User::getStarmoney() - before, 10);
    EXPECT_EQ(db().loadValue("promoCodeInputted"), json(1));
    EXPECT_FALSE(showing("Earn Starmoney"));
    EXPECT_EQ(storedNumber("promoCodeClosedCount"), 1);
    EXPECT_EQ(heardOf(events::promoUpdate), 1);
    const auto sent = server.envelopes();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, 11);
    EXPECT_EQ(sent.back().credentials.back(), "WELCOME");
}

// Whatever the server answers, the pop-up closes when it has; the keyboard's
// Return submits as OK does, an empty field included.
TEST_F(EarnStarmoneyTest, ThePopupClosesOnEveryAnswer) {
    logIn();
    struct Case {
        const char* typed;
        StandInServer::Script reply;
        long long starmoney;
    };
    const Case cases[] = {
        {"NOPE", {}, 0},
        {"", {}, 0},
        {"X", {StandInServer::Reply::Text, "garbage"}, 0},
        {"X", {StandInServer::Reply::Empty, ""}, 0},
        {"WELCOME", {}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        closeAlerts();
        server.script(11, c.reply);
        const auto sentBefore = server.envelopes().size();
        const auto before = User::getStarmoney();
        open(kForms[0]);
        tapText("Input Code");
        platform::TextField::typeText(c.typed);
        platform::TextField::pressReturn();
        game.advanceUntil([] { return AccountUtils::instance().requests->empty(); });
        game.advance(400);
        EXPECT_FALSE(showing("Earn Starmoney"));
        EXPECT_EQ(User::getStarmoney() - before, c.starmoney);
        const auto sent = server.envelopes();
        ASSERT_EQ(sent.size(), sentBefore + 1);
        EXPECT_EQ(sent.back().credentials.back(), c.typed);
    }
    EXPECT_EQ(storedNumber("promoCodeClosedCount"), 5);
}

// A redeemed code leaves the left button inert for every later showing; the fourth
// close of any form ends the promo offer.
TEST_F(EarnStarmoneyTest, AfterARedeemedCodeTheButtonIsInertAndFourClosesEndTheOffer) {
    db().saveValue("promoCodeInputted", 1);
    for (int close = 1; close <= 4; ++close) {
        SCOPED_TRACE(close);
        EXPECT_TRUE(Promo::canOfferPromoCode());
        const Form& form = kForms[close % 2];
        open(form);
        ASSERT_TRUE(showing("Already used"));
        EXPECT_FALSE(showing("Input Code"));
        auto label = findText("Already used");
        auto face = std::dynamic_pointer_cast<platform::Image>(label->parent()->child(1));
        ASSERT_TRUE(face);
        EXPECT_NE(face->path().find("InactiveButton"), std::string::npos);
        EXPECT_DOUBLE_EQ(face->alpha, 0.8);
        if (close == 1) shoot("earn-starmoney-used.png");
        tapText("Already used");
        EXPECT_FALSE(showing("Enter a friend's code"));
        EXPECT_TRUE(alertTitles().empty());
        tapOn(findText("Earn Starmoney")->parent()->child(2));  // the close icon
        game.advance(400);
        EXPECT_FALSE(showing("Already used"));
        EXPECT_EQ(storedNumber("promoCodeClosedCount"), close);
    }
    EXPECT_EQ(heardOf(events::promoUpdate), 4);
    EXPECT_FALSE(Promo::canOfferPromoCode());
}

// Logged out, "Input Code" asks to log in with the form's two buttons: the first
// closes the pop-up, the second logs in and synchronises while the pop-up stays, and
// its own-code line shows the code the synchronisation brought.
TEST_F(EarnStarmoneyTest, LoggedOutTheInputAsksToLogInFirst) {
    for (const auto& form : kForms) {
        SCOPED_TRACE(form.name);
        open(form);
        ASSERT_FALSE(FacebookWrapper::instance().loggedIn);
        tapText("Input Code");
        ASSERT_EQ(alerts().size(), 1u);
        const auto alert = alerts()[0];
        EXPECT_EQ(alert.title, "Not logged in");
        EXPECT_THAT(alert.buttons, ElementsAre(form.missOut, form.freeStuff));
        EXPECT_FALSE(showing("Enter a friend's code"));
        pressAlert(form.missOut);
        game.advance(300);
        EXPECT_FALSE(showing("Earn Starmoney"));
        EXPECT_EQ(heardOf(events::syncRequest), 0);
    }

    server.script(2, {StandInServer::Reply::Text, json{{"saveCount", 1}, {"promoCode", "SANDY1"}}.dump()});
    const Form& form = kForms[1];
    open(form);
    tapText("Input Code");
    pressAlert(form.freeStuff);
    EXPECT_EQ(heardOf(events::syncRequest), 1);
    ASSERT_TRUE(game.advanceUntil([] { return FacebookWrapper::instance().loggedIn; }));
    settle();
    EXPECT_TRUE(showing("Earn Starmoney")) << "the pop-up stays";
    EXPECT_TRUE(showing((std::string(form.ownCodeLabel) + "SANDY1").c_str())) << game.output();
    EXPECT_TRUE(showing("This popup will only appear 3 times. You can")) << "the campaign's hint";
    game.advance(400);
    shoot("earn-starmoney-promo.png");
    tapText("Input Code");
    EXPECT_TRUE(showing("Enter a friend's code")) << "logged in now";
}

namespace {
class EarnStarmoneyHudTest : public HudTest {};
}  // namespace

// In the game: the promo icon of the heads-up display opens the campaign form; the
// fourth close of it takes the icon away.
TEST_F(EarnStarmoneyHudTest, ThePromoIconOpensTheCampaignUntilItWasClosedFourTimes) {
    enterGame();
    auto view = ProfileView::instance();
    ASSERT_TRUE(view);
    for (int close = 1; close <= 4; ++close) {
        SCOPED_TRACE(close);
        ASSERT_TRUE(view->promoCodeIcon) << "the offer stands";
        tapOn(*view->promoCodeIcon);
        game.advance(400);
        auto hint = EarnStarmoneyTest::findText("This popup will only appear 3 times. You can");
        ASSERT_TRUE(hint) << "the campaign form is shown";
        if (close == 1) screenshot("earn-starmoney-campaign.png");
        auto header = EarnStarmoneyTest::findText("Earn Starmoney");
        ASSERT_TRUE(header);
        tapOn(*header->parent()->child(2));  // its close icon
        game.advance(400);
        EXPECT_FALSE(EarnStarmoneyTest::findText("Earn Starmoney"));
    }
    EXPECT_EQ(value("promoCodeClosedCount"), Json(4));
    EXPECT_FALSE(view->promoCodeIcon);
}
