// The engine's modal alerts: drawn above everything, taking every touch while open,
// answering the pressed button's number.
#include "platform/alert.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/timer.h"
#include "platform/touch.h"
#include "support/capture.h"

using namespace platform;

namespace {

// Drives modal alerts by injecting mouse presses at the centres alert::buttonCentre reports, or by
// calling press and cancel directly, and then checks the callbacks' answers and the list of open
// alerts. Alerts, display, clock and input are state shared by the whole process, so the fixture
// resets them between tests. Screenshots are read back through pixelAt to check what was drawn.
class Alerts : public ::testing::Test {
  protected:
    void SetUp() override {
        display::reset();
        clock::reset();
        input::reset();
    }
    void TearDown() override {
        // A test may end with an alert still open, as the screenshot test does; left there, it
        // would take the next test's touches.
        alert::reset();
        display::reset();
        clock::reset();
    }
    static void tap(Point p) {
        input::injectMouseDown(p.x, p.y);
        input::injectMouseUp(p.x, p.y);
    }
};

// The colour of one content pixel of a screenshot.
SDL_Color pixelAt(const std::string& file, int x, int y) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    EXPECT_TRUE(loaded) << file;
    // ASSERT_TRUE works only in a function returning void, so the failure is recorded above and a
    // zero colour is returned here.
    if (!loaded) return {};
    // RGBA32 fixes the byte order in memory, so p[0] to p[3] are red, green, blue and alpha
    // whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // pitch is the row length in bytes and may include padding, so it is used in place of width *
    // 4. Pixel (5, 5) starts at 5 * pitch + 20.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    SDL_Color c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}

}  // namespace

TEST_F(Alerts, AButtonTapClosesTheAlertAndAnswersItsNumber) {
    for (int pressed = 1; pressed <= 3; ++pressed) {
        SCOPED_TRACE(pressed);
        std::vector<int> answers;
        const auto id = alert::show("Title", "A message long enough to need a second line in the panel",
                                    {"One", "Two", "Three"}, [&](int b) { answers.push_back(b); });
        ASSERT_EQ(alert::openAlerts().size(), 1u);
        EXPECT_THAT(alert::openAlerts()[0].buttons, testing::ElementsAre("One", "Two", "Three"));
        // Button numbers start at 1. The callback has run by the time the injected release
        // returns, so the answer is checked without advancing the clock.
        tap(*alert::buttonCentre(id, pressed));
        EXPECT_EQ(answers, std::vector<int>{pressed});
        EXPECT_FALSE(alert::isOpen(id));
        EXPECT_TRUE(alert::openAlerts().empty());
    }
}

TEST_F(Alerts, NothingBeneathHearsATouchWhileOneIsOpen) {
    int heard = 0;
    auto beneath = display::newRect(0, 0, 480, 320);
    beneath->addEventListener(events::touch, [&](TouchEvent&) { return ++heard, true; });
    beneath->addEventListener(events::tap, [&](TouchEvent&) { return ++heard, true; });
    int answers = 0;
    const auto id = alert::show("Title", "Message", {"OK"}, [&](int) { ++answers; });

    // On the dim area, and a press on the button dragged off it before the release.
    tap({20, 20});
    const Point ok = *alert::buttonCentre(id, 1);
    input::injectMouseDown(ok.x, ok.y);
    input::injectMouseMove(ok.x, ok.y + 80);
    input::injectMouseUp(ok.x, ok.y + 80);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(alert::isOpen(id));

    tap(ok);
    EXPECT_EQ(answers, 1);
    // The same point as the first tap, which the open alert swallowed; only the closing in between
    // makes it reach the rectangle.
    tap({20, 20});
    EXPECT_GT(heard, 0);  // the touch and its tap reach the stage again
}

TEST_F(Alerts, TheTopmostAnswersAndAHandlerMayOpenTheNext) {
    std::vector<std::string> answers;
    // who is captured by value because the returned callback outlives the argument; answers is a
    // local of the test and can be held by reference.
    auto record = [&](const std::string& who) {
        return [&answers, who](int b) { answers.push_back(who + " " + std::to_string(b)); };
    };
    const auto first = alert::show("First", "", {"A", "B", "C"}, record("first"));
    // An empty button list yields a single "OK" button, as checked below.
    const auto second = alert::show("Second", "", {}, [&](int b) {
        answers.push_back("second " + std::to_string(b));
        alert::show("Third", "", {"D"});
    });
    ASSERT_EQ(alert::openAlerts().size(), 2u);
    EXPECT_THAT(alert::openAlerts()[1].buttons, testing::ElementsAre("OK"));
    // The first's buttons lie under the second: a tap there is never the first's.
    for (int b = 1; b <= 3; ++b) tap(*alert::buttonCentre(first, b));
    EXPECT_THAT(answers, testing::Each(testing::Not(testing::StartsWith("first"))));
    // Depending on the layout, one of the taps above may already have hit this alert's own button.
    // The direct press covers the other case, and both must leave exactly one answer.
    if (alert::isOpen(second)) {
        // A number with no button returns false and leaves the alert open, so the next press still
        // succeeds.
        EXPECT_FALSE(alert::press(second, 2));  // no such button
        EXPECT_TRUE(alert::press(second, 1));
    }
    EXPECT_THAT(answers, testing::ElementsAre("second 1"));
    const auto open = alert::openAlerts();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].title, "First");
    EXPECT_EQ(open[1].title, "Third");
    // Cancelling closes the alert without calling its callback: a later press finds nothing and
    // the answers stay as they were.
    alert::cancel(first);
    EXPECT_FALSE(alert::press(first, 1));
    EXPECT_THAT(answers, testing::ElementsAre("second 1"));
}

TEST_F(Alerts, AFourthButtonIsDroppedWithALine) {
    // Must exist before show is called, since the line is written to std::cerr during that call.
    tindora::StreamCapture err(std::cerr);
    alert::show("Title", "", {"1", "2", "3", "4"});
    EXPECT_THAT(alert::openAlerts()[0].buttons, testing::ElementsAre("1", "2", "3"));
    EXPECT_THAT(err.text(), testing::HasSubstr("only the first 3 are shown"));
}

TEST_F(Alerts, TheAlertIsDrawnAboveTheStageInAScreenshot) {
    auto red = display::newRect(0, 0, 480, 320);
    red->setFillColor(255, 0, 0);
    const auto dir = std::filesystem::temp_directory_path() / "tindora-alert-test";
    std::filesystem::create_directories(dir);
    const std::string before = (dir / "before.png").string(), after = (dir / "after.png").string();
    // Taken before the alert opens, to prove that the centre pixel is plain red without it.
    ASSERT_TRUE(display::saveScreenshot(before));
    alert::show("Title", "Message", {"OK"});
    ASSERT_TRUE(display::saveScreenshot(after));
    const SDL_Color plain = pixelAt(before, 240, 160), covered = pixelAt(after, 240, 160),
                    corner = pixelAt(after, 5, 5);
    EXPECT_EQ(plain.r, 255);
    EXPECT_EQ(plain.g, 0);
    EXPECT_GT(covered.g, 200);  // the light panel
    // Darkening lowers red from 255 but leaves green at 0, which tells the dimmed stage from both
    // the bare stage and the light panel.
    EXPECT_LT(corner.r, 200);   // the dim over the red
    EXPECT_EQ(corner.g, 0);
    std::filesystem::remove_all(dir);
}
