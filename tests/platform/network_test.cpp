// The engine's network services against the stand-in server on 127.0.0.1: HTTP on
// the frame loop, downloads, the probe, the web pop-up, digests and the device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/browser.h"
#include "platform/device.h"
#include "platform/digest.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/textfield.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "platform/webpopup.h"
#include "support/scratchdir.h"
#include "support/standinserver.h"

using tindora::StandInServer;
namespace http = platform::http;

namespace {

// Runs frames of the virtual clock, waiting between them for the network, until
// `done` holds or `maxRealMs` of real time have passed.
bool pump(const std::function<bool()>& done, double maxRealMs = 5000) {
    // The limit is measured on the real steady clock, because the virtual clock moves only when
    // this loop advances it and could not end a wait for a reply that stays away.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(maxRealMs);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // The wait gives the server real time to answer, and the advance then runs the frame in
        // which the answer can be delivered. Advancing alone would race through virtual time
        // before the reply arrived.
        http::waitForActivity(5);
        platform::clock::advance(platform::clock::kFrameMs);
    }
    return true;
}

// These services are reached through free functions, so their state would pass from one test to
// the next. The fixture therefore calls this both before and after each test.
void resetEngine() {
    platform::webpopup::reset();
    http::reset();
    platform::device::reset();
    platform::browser::reset();
    platform::display::reset();
    platform::input::reset();
    platform::clock::reset();
}

// The destructor body runs before the members are destroyed, so the engine is reset while the
// server and the scratch folder still exist. The members then go in reverse order: server, folder,
// saved path.
class NetworkTest : public ::testing::Test {
  protected:
    // The old documents folder is read in the initializer list, before the body redirects it to
    // the scratch folder; the destructor puts it back.
    NetworkTest() : savedDocuments_(platform::documentsDirectory()) {
        resetEngine();
        platform::setDocumentsDirectory(scratch_.path().string());
    }
    ~NetworkTest() override {
        resetEngine();
        platform::setDocumentsDirectory(savedDocuments_);
    }

    // Starts a request and runs frames until its listener was called.
    http::Response complete(const std::function<void(http::Listener)>& start) {
        std::optional<http::Response> got;
        bool calledInside = true;
        start([&](const http::Response& r) { got = r; });
        // This is read straight after `start` returns, before any frame has run, so a listener
        // called from inside the request function is caught here.
        calledInside = got.has_value();
        EXPECT_FALSE(calledInside) << "a completion must come from the frame loop";
        EXPECT_TRUE(pump([&] { return got.has_value(); }));
        // After a timeout there is no response to read, so a default one is returned and the
        // caller's own checks still run.
        return got.value_or(http::Response{});
    }
    std::string docs(const std::string& name) { return platform::documentsPath(name); }

    std::string savedDocuments_;
    testsupport::ScratchDir scratch_{"network"};
    StandInServer server;
};

TEST(Digest, Md5IsUpperCaseHex) {
    EXPECT_EQ(platform::md5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(platform::md5Hex("abc"), "900150983CD24FB0D6963F7D28E17F72");
}

TEST_F(NetworkTest, RequestsCompleteInTheFrameLoop) {
    auto got = complete([&](auto l) { http::get(server.origin() + "/f0?isu=1", l); });
    EXPECT_FALSE(got.isError);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.response, "ok");
    got = complete([&](auto l) {
        http::post(server.address(), "[1,[\"Not logged in\"],\"d\",\"tnd\",\"1.0.0\",5]", l);
    });
    EXPECT_EQ(got.response, "E_FBFAIL");
    // The server keeps the envelope together with what it found wrong in it, so this checks the
    // sending side apart from the answer. `at(0)` throws if nothing arrived.
    EXPECT_THAT(server.envelopes().at(0).problems, testing::IsEmpty());
    // A cut connection is a network failure.
    server.script(10, {StandInServer::Reply::Dropped, ""});
    // The posted envelope begins with 10, the number the dropped reply was scripted for.
    got =
        complete([&](auto l) { http::post(server.address(), "[10,[\"1\"],\"d\",\"tnd\",\"1.0.0\",5]", l); });
    EXPECT_TRUE(got.isError);
}

TEST_F(NetworkTest, ACancelledRequestIsNeverAnswered) {
    server.script(1, {StandInServer::Reply::Normal, "", 200});
    bool called = false;
    auto id =
        http::post(server.address(), "[1,[\"1\"],\"d\",\"tnd\",\"1.0.0\",5]", [&](auto&) { called = true; });
    // Waiting until the server holds the envelope makes sure the cancel meets a request already
    // sent, not one still queued.
    ASSERT_TRUE(pump([&] { return server.envelopes().size() == 1; }));
    http::cancel(id);  // the server is answering it
    // The count falls to zero at once, without a frame in between.
    EXPECT_EQ(http::inFlight(), 0);
    // Frames run before and after a real sleep. The sleep lets the server finish its answer, and
    // the second advance runs the frames in which a late completion would reach the listener.
    platform::clock::advance(400);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    platform::clock::advance(100);
    EXPECT_FALSE(called);
}

TEST_F(NetworkTest, OnlyHttpAndHttpsAreFetched) {
    // The old content is a marker: if a refused download touched its target, the later comparison
    // with "old" would fail.
    platform::writeFile(docs("avatar.jpg"), "old");
    for (const std::string url : {"file:///etc/passwd", "ftp://127.0.0.1/x.jpg", "gopher://127.0.0.1/",
                                  "not an address", "http://"}) {
        SCOPED_TRACE(url);
        // Even an address refused outright must answer through its listener from the frame loop,
        // since `complete` fails on a call made inside the request.
        auto got = complete([&](auto l) { http::download(url, docs("avatar.jpg"), l); });
        EXPECT_TRUE(got.isError);
        EXPECT_EQ(platform::readFile(docs("avatar.jpg")), "old");
        got = complete([&](auto l) { http::get(url, l); });
        EXPECT_TRUE(got.isError);
    }
    EXPECT_FALSE(std::filesystem::exists(docs("avatar.jpg.download")));
}

TEST_F(NetworkTest, ADownloadIsPutInPlaceOnlyWhenWholeAndWithinItsLimit) {
    const std::string picture = server.origin() + "/pictures/7.jpg";
    platform::writeFile(docs("avatar.jpg"), "old");
    struct Case {
        const char* what;
        std::string url;
        std::size_t limit;
        bool ok;
    };
    // The order matters, because "old" is written only once. The successful case replaces it, so a
    // failing case placed after it would find the picture and not the old text.
    const Case cases[] = {
        {"too large", picture, 500, false},
        {"not found", server.origin() + "/pictures/none.png", 1 << 20, false},
        {"whole", picture, 1 << 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = complete([&](auto l) { http::download(c.url, docs("avatar.jpg"), l, c.limit); });
        EXPECT_EQ(got.isError, !c.ok) << got.errorText;
        const auto text = platform::readFile(docs("avatar.jpg"));
        ASSERT_TRUE(text);
        // Size tells the two files apart: "old" has 3 bytes, while the picture must have more than
        // 1000, which also puts it over the 500 limit of the first case.
        EXPECT_EQ(text->size() > 1000, c.ok);
        // The partial file must be gone after a failure as well as after a success.
        EXPECT_FALSE(std::filesystem::exists(docs("avatar.jpg.download")));
    }
}

TEST(HttpAddresses, WhereASecretMayTravel) {
    struct Case {
        const char* url;
        bool accepted, loopback, secure;
        const char* shown;
    };
    // An address counts as secure when it is https or loopback, so plain http to game.example is
    // accepted but not secure. The shown form drops the query, the fragment and any user and
    // password.
    const Case cases[] = {
        {"https://game.example/a?t=1", true, false, true, "https://game.example/a"},
        {"http://game.example/a?access_token=x#f", true, false, false, "http://game.example/a"},
        {"http://127.0.0.1:8089/login.php?uid=1", true, true, true, "http://127.0.0.1:8089/login.php"},
        {"http://127.9.9.9/", true, true, true, "http://127.9.9.9/"},
        {"http://localhost/", true, true, true, "http://localhost/"},
        {"http://[::1]:80/", true, true, true, "http://[::1]:80/"},
        {"http://user:pw@game.example/", true, false, false, "http://game.example/"},
        {"file:///etc/passwd", false, false, false, "file:///etc/passwd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(http::acceptsAddress(c.url), c.accepted);
        EXPECT_EQ(http::isLoopback(c.url), c.loopback);
        EXPECT_EQ(http::isSecureOrLoopback(c.url), c.secure);
        EXPECT_EQ(http::withoutQuery(c.url), c.shown);
    }
    // An origin always names its port: https without one becomes 443, while an explicit 81 is
    // kept.
    EXPECT_EQ(http::originOf("https://a.example/x"), "https://a.example:443");
    EXPECT_EQ(http::originOf("http://127.0.0.1:81/x?y"), "http://127.0.0.1:81");
}

TEST_F(NetworkTest, TheProbeAnswersWithinItsTimeout) {
    EXPECT_TRUE(platform::device::canConnect("127.0.0.1", server.port(), 300));
    // The port is noted while the server still runs, then probed again once nothing listens there.
    const int port = server.port();
    server.stop();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(platform::device::canConnect("127.0.0.1", port, 300));
    EXPECT_FALSE(platform::device::canConnect("", port, 300));
    // Both failing probes are timed together, so a refused connection and an empty host must
    // return early and not sit out their timeouts.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(NetworkTest, TheWebPopupReportsEveryAddressBeforeItLoads) {
    std::vector<std::string> heard;
    platform::webpopup::show(10, 35, 460, 275, server.origin() + "/logout.php", [&](const std::string& url) {
        heard.push_back(url);
        return true;
    });
    // A title that is no longer empty serves as the sign that the page has loaded.
    ASSERT_TRUE(pump([] { return !platform::webpopup::pageTitle().empty(); }));
    EXPECT_THAT(heard, testing::ElementsAre(server.origin() + "/logout.php",
                                            server.origin() + "/logout.php?LO_AFTER_LOGGED=1"));
    EXPECT_EQ(platform::webpopup::pageTitle(), "Logged out");
    EXPECT_EQ(platform::webpopup::shownAddress(), server.origin() + "/logout.php");  // no query shown

    // A refused address is not fetched, and the listener may close the pop-up.
    heard.clear();
    // The first address has no "step=" and is let through. The next one has it, so the listener
    // closes the pop-up from inside its own call and refuses the address.
    platform::webpopup::show(10, 35, 460, 275, server.origin() + "/login.php", [&](const std::string& url) {
        heard.push_back(url);
        if (url.find("step=") == std::string::npos) return true;
        platform::webpopup::close();
        return false;
    });
    ASSERT_TRUE(pump([&] { return heard.size() == 2; }));
    // These extra frames give a fetch of the refused address time to show up. The server's list
    // then ends with /login.php, although the listener heard one address more.
    platform::clock::advance(200);
    EXPECT_FALSE(platform::webpopup::showing());
    EXPECT_THAT(server.pagesVisited(),
                testing::ElementsAre("/logout.php", "/logout.php?LO_AFTER_LOGGED=1", "/login.php"));
}

TEST_F(NetworkTest, TheDeviceIdIsMadeOnceAndKept) {
    const std::string id = platform::device::id();
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    // The reset drops the id held in memory, so the next call has to find it elsewhere.
    platform::device::reset();
    EXPECT_EQ(platform::device::id(), id);  // read back from the documents folder
    platform::writeFile(docs("deviceId"), "garbage\n");
    platform::device::reset();
    EXPECT_NE(platform::device::id(), id);
    platform::device::overrideModel("iPad");
    platform::device::overridePlatformName("iPhone OS");
    EXPECT_EQ(platform::device::model(), "iPad");
    EXPECT_EQ(platform::device::platformName(), "iPhone OS");
    platform::device::reset();
    EXPECT_EQ(platform::device::model(), "Desktop");
}

TEST_F(NetworkTest, TheBrowserIsHandedOnlyWebAddresses) {
    EXPECT_TRUE(platform::browser::openURL("https://apps.example/review?id=1"));
    EXPECT_FALSE(platform::browser::openURL("file:///etc/passwd"));
    EXPECT_FALSE(platform::browser::openURL("javascript:alert(1)"));
    // A refused address leaves no entry in the list of opened ones.
    EXPECT_THAT(platform::browser::openedURLs(), testing::ElementsAre("https://apps.example/review?id=1"));
}

TEST_F(NetworkTest, ATextFieldTakesTypedTextAndSubmits) {
    platform::TextField a(10, 10, 200, 24), b(10, 40, 200, 24);
    std::vector<std::pair<platform::TextFieldEvent::Phase, std::string>> heard;
    a.setListener([&](const platform::TextFieldEvent& e) { heard.push_back({e.phase, e.text}); });
    // "Caf" and "too long!" make 12 characters, over the limit of 8. The whole insertion is
    // refused and not cut to fit, so the text stays "Caf".
    a.setMaxLength(8);
    platform::TextField::typeText("lost");     // nobody has the focus
    platform::input::injectMouseDown(50, 20);  // a tap gives it
    platform::input::injectMouseUp(50, 20);
    EXPECT_TRUE(a.focused());
    platform::TextField::typeText("Ca");
    platform::TextField::typeText("f\xC3\xA9");  // "fé"
    platform::TextField::pressBackspace();       // the whole "é"
    platform::TextField::typeText("too long!");  // over the limit: refused
    platform::TextField::pressReturn();
    EXPECT_EQ(a.text(), "Caf");
    using P = platform::TextFieldEvent::Phase;
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().first, P::Began);
    EXPECT_EQ(heard.back(), std::make_pair(P::Submitted, std::string("Caf")));
    // Giving one field the focus takes it from the other, whose listener hears Ended.
    b.setFocus(true);
    EXPECT_FALSE(a.focused());
    EXPECT_EQ(heard.back().first, P::Ended);
}

}  // namespace
