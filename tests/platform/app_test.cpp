// The executable's command line and its frame loop, driven headless in process.
#include "platform/app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "support/scratchdir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Runs the program's entry point inside the test process. Argv turns a list of strings into the
// argc and argv pair that parseArgs and runApp take, with the program name in front; its pointers
// refer to its own strings, so it has to stay alive and in place during the call. The runs pass a
// launch callback that builds a scene or adds frame listeners, and then check the exit status,
// standard error or the screenshot.
struct Argv {
    explicit Argv(std::vector<std::string> a) : args(std::move(a)) {
        args.insert(args.begin(), "tindora");
        // Pointers are taken only after the insert above, which moves the strings and would leave
        // earlier pointers dangling.
        for (auto& s : args) ptrs.push_back(s.data());
    }
    int argc() { return static_cast<int>(ptrs.size()); }
    char** argv() { return ptrs.data(); }
    std::vector<std::string> args;
    std::vector<char*> ptrs;
};

// runApp works on the clock and display of this process, so both are reset before and after each
// run.
class AppRun : public ::testing::Test {
  protected:
    void SetUp() override {
        clock::reset();
        display::reset();
    }
    void TearDown() override {
        clock::reset();
        display::reset();
    }
    testsupport::ScratchDir scratch_{"app"};
    // Initialised from scratch_, which therefore has to be declared first.
    const fs::path dir_ = scratch_.path();
};

}  // namespace

TEST(AppArgs, FlagsAndTheirErrors) {
    std::string error;
    // Mixes both ways of giving a value: as the next argument and after an equals sign.
    Argv full(
        {"--headless", "--frames", "12", "--screenshot", "a.png", "--resources=res", "--documents", "docs"});
    auto o = parseArgs(full.argc(), full.argv(), error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->resources, "res");
    EXPECT_EQ(o->documents, "docs");
    Argv none({});
    o = parseArgs(none.argc(), none.argv(), error);
    ASSERT_TRUE(o);
    // -1 means that no frame count was given; typing it on the command line is rejected, as the
    // list below shows.
    EXPECT_EQ(o->frames, -1);
    EXPECT_FALSE(o->headless);

    // Covers values that are missing, negative, followed by other text or empty, an unknown flag,
    // and a value given to a flag that takes none.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},     {"--frames", "-1"}, {"--frames", "3x"}, {"--frames", ""},
        {"--screenshot"}, {"--bogus"},        {"--headless=1"},   {"--resources="},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.front());
        Argv a(args);
        // Cleared so that a message left by the previous case cannot satisfy the check below.
        error.clear();
        EXPECT_FALSE(parseArgs(a.argc(), a.argv(), error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(AppRun, HeadlessRunsExactlyTheFramesAskedAndLeavesAScreenshot) {
    std::vector<std::string> events;
    int frames = 0;
    double lastTime = -1;
    auto shot = (dir_ / "out.png").string();
    Argv a({"--headless", "--frames", "30", "--screenshot", shot, "--resources", dir_.string()});
    int status = runApp(a.argc(), a.argv(), [&] {
        events.push_back("launch");
        EXPECT_TRUE(isHeadless());
        // Spans -100 to 580 by -100 to 420, so it covers the 480 x 320 content with a margin on
        // each side.
        auto bg = display::newRect(-100, -100, 680, 520);
        bg->setFillColor(13, 176, 218);
        addFrameListener([&](double t) {
            ++frames;
            lastTime = t;
        });
        performWithDelay(30, [&](const TimerEvent&) { events.push_back("timer"); });
        return true;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frames, 30);
    // The first frame is heard at time 0, so the 30th comes 29 frame lengths later.
    EXPECT_NEAR(lastTime, 29 * clock::kFrameMs, 1e-6);  // on the virtual clock, not real time
    EXPECT_EQ(events, (std::vector<std::string>{"launch", "timer"}));
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png);
    // A PNG starts with an 8-byte signature, a 4-byte chunk length and the name IHDR; width and
    // height follow at bytes 16 and 20, high byte first. A width of 480 is stored as 0, 0, 1, 224,
    // that is 256 + 224.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), 24);
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(be32(16), 480);
    EXPECT_EQ(be32(20), 320);
}

TEST_F(AppRun, BadStartsEndWithAClearLineAndANonZeroStatus) {
    bool launched = false;
    auto launch = [&] {
        launched = true;
        return true;
    };
    std::string missing = (dir_ / "no-such-dir").string();
    Argv noResources({"--headless", "--frames", "1", "--resources", missing});
    testing::internal::CaptureStderr();
    EXPECT_NE(runApp(noResources.argc(), noResources.argv(), launch), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(missing), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    // The resource folder is checked before launch is called, so a bad path never reaches the
    // game's own start.
    EXPECT_FALSE(launched);

    Argv ok({"--headless", "--frames", "5", "--resources", dir_.string()});
    EXPECT_EQ(runApp(ok.argc(), ok.argv(), [] { return false; }), 1);

    // A screenshot that cannot be written is not a success.
    Argv badShot({"--headless", "--frames", "1", "--resources", dir_.string(), "--screenshot",
                  (dir_ / "missing-dir/out.png").string()});
    testing::internal::CaptureStderr();
    // This launch returns true, so the status of 1 comes from the screenshot alone.
    EXPECT_EQ(runApp(badShot.argc(), badShot.argv(), launch), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("out.png"), std::string::npos);

    Argv unknown({"--frobnicate"});
    testing::internal::CaptureStderr();
    // A command line that cannot be parsed gives 2, which sets it apart from the 1 of a failed
    // run.
    EXPECT_EQ(runApp(unknown.argc(), unknown.argv(), launch), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("--frobnicate"), std::string::npos);
}

TEST_F(AppRun, QuitEndsTheLoopWithItsStatus) {
    int frames = 0;
    Argv a({"--headless", "--frames", "100", "--resources", dir_.string()});
    int status = runApp(a.argc(), a.argv(), [&] {
        addFrameListener([&](double) {
            // Quitting in the third frame keeps a fourth from starting, although 100 were asked
            // for.
            if (++frames == 3) quit(7);
        });
        return true;
    });
    EXPECT_EQ(status, 7);
    EXPECT_EQ(frames, 3);
}
