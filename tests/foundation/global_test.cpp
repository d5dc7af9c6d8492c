// The display layers, icons, scene coordinates and the connectivity probe.
#include "foundation/global.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>

#include "foundation/dmodules.h"
#include "foundation/systemconstants.h"
#include "platform/display.h"
#include "platform/files.h"
#include "support/scratchdir.h"
#include "support/testpicture.h"

using namespace tindora;

namespace {

// Checks the display tree that Global::load() builds, and the helpers for icons, coordinates,
// copying and the network that go with it. The layers and the probe settings are shared by the
// whole program, so the fixture resets modules and display both before and after each test.
// Pictures are written into a scratch directory that serves as the resource directory, and
// createIcon() is then given paths relative to it.
class GlobalTest : public ::testing::Test {
  protected:
    // Both resets come before load(), so the layers are built on a fresh stage and the child
    // counts below hold whichever test ran before.
    void SetUp() override {
        Modules::resetAll();
        platform::display::reset();
        scratch_.useAsResources();
        Global::load();
    }
    void TearDown() override {
        Modules::resetAll();
        platform::display::reset();
    }
    // Takes a path relative to the resource directory and creates its missing folders first, as
    // the icon paths are several levels deep.
    void picture(const std::string& path, int w, int h) {
        std::filesystem::create_directories(std::filesystem::path(dir_ + "/" + path).parent_path());
        testsupport::writeSolidPng(dir_ + "/" + path, w, h);
    }
    testsupport::ScratchDir scratch_{"global"};
    // Initialised from scratch_, which therefore has to be declared above it.
    const std::string dir_ = scratch_.path().string();
};

TEST_F(GlobalTest, LayersInTheirOrder) {
    auto stage = platform::display::stage();
    // Fatal, because the lines below reach for three children. Children are counted from 1, and a
    // higher number lies further in front.
    ASSERT_EQ(stage->numChildren(), 3);
    EXPECT_EQ(stage->child(1), background);
    EXPECT_EQ(stage->child(2), root);
    EXPECT_EQ(stage->child(3), invis);
    EXPECT_FALSE(invis->isVisible);
    EXPECT_EQ(root->child(1), scene);
    EXPECT_EQ(root->child(2), sceneScroller);
    EXPECT_EQ(root->child(3), interface);
    EXPECT_EQ(root->child(4), screen);

    auto box = background->contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, -100);
    EXPECT_DOUBLE_EQ(box.yMax, 420);
    EXPECT_TRUE(interface->hasEventListener("touch"));

    // The transparent covers are hit: `screen` tops everything at a bare point.
    auto hits = platform::display::hitTest(240, 160);
    // Hits are listed from the front to the back. Further layers may follow, so only the first two
    // are fixed.
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0], screen);
    EXPECT_EQ(hits[1], sceneScroller);

    // Loading again builds nothing new.
    Global::load();
    EXPECT_EQ(stage->numChildren(), 3);
}

TEST_F(GlobalTest, IconSizes) {
    // The files are deliberately not the size expected of the icons: Background.png is 10 by 10 on
    // disk but must come out at 480 by 320. Only Odd.png, which has no entry in the size table,
    // keeps its own 37 by 23.
    picture("Pictures/Odd.png", 37, 23);
    picture("zzResources/Interface/MainMenu/Background.png", 10, 10);
    picture("zzResources/Elsewhere/Background.png", 12, 14);
    picture("zzResources/Interface/Icons/Money.png", 8, 8);

    struct Case {
        const char* path;
        double w, h;
    };
    const Case cases[] = {
        {"Pictures/Odd.png", 37, 23},  // no entry: the picture's own size
        {"zzResources/Interface/MainMenu/Background.png", 480, 320},
        {"zzResources/Elsewhere/Background.png", 480, 320},  // the base name decides, not the folder
        {"zzResources/Interface/Icons/Money.png", 19, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto icon = createIcon(c.path);
        EXPECT_DOUBLE_EQ(icon->width(), c.w);
        EXPECT_DOUBLE_EQ(icon->height(), c.h);
        auto box = icon->contentBounds();  // top-left corner at the parent's origin
        EXPECT_DOUBLE_EQ(box.xMin, 0);
        EXPECT_DOUBLE_EQ(box.yMin, 0);
    }

    // A given size is for this image only.
    auto big = createIcon("zzResources/Interface/Icons/Money.png", 50, 40);
    EXPECT_DOUBLE_EQ(big->width(), 50);
    EXPECT_DOUBLE_EQ(big->contentBounds().xMin, 0);
    // Asking again without a size shows that the 50 by 40 above was not written into the shared
    // table.
    auto again = createIcon("zzResources/Interface/Icons/Money.png");
    EXPECT_DOUBLE_EQ(again->width(), 19);
    // One of the two sizes alone does not count as a size.
    EXPECT_DOUBLE_EQ(createIcon("Pictures/Odd.png", 50)->width(), 37);

    // Pins the number of entries, so adding or removing an icon size means changing this number
    // too.
    EXPECT_EQ(IconSizesByName().size(), 147u);
    EXPECT_DOUBLE_EQ(IconSizesByName().at("Full12").height, 21);
    EXPECT_DOUBLE_EQ(IconSizesByName().at("sm5").width, 112);
}

TEST_F(GlobalTest, SceneCoordinatesUndoTheScene) {
    scene->x = 100;
    scene->y = 50;
    scene->xScale = scene->yScale = 2;
    // The offset is taken off first, then the scale: x is (300 - 100) / 2 = 100 and y is (250 -
    // 50) / 2 = 100.
    auto p = getSceneCoordinates(300, 250);
    EXPECT_DOUBLE_EQ(p.x, 100);
    EXPECT_DOUBLE_EQ(p.y, 100);
    scene->yScale = 0.5;
    // Each axis uses its own scale: (250 - 50) / 0.5 = 400.
    EXPECT_DOUBLE_EQ(getSceneCoordinates(300, 250).y, 400);
}

TEST_F(GlobalTest, TableCopyIsShallow) {
    std::map<std::string, std::shared_ptr<std::map<std::string, int>>> t{
        {"inner", std::make_shared<std::map<std::string, int>>()}};
    auto copy = tableCopy(t);
    (*copy["inner"])["x"] = 1;
    copy["other"] = nullptr;
    // The copy has its own keys but shares the inner map through the shared_ptr. The value written
    // through the copy is therefore seen here, while the key "other" is not.
    EXPECT_EQ(t["inner"]->at("x"), 1);
    EXPECT_EQ(t.count("other"), 0u);
}

TEST_F(GlobalTest, NetworkProbeOnLoopback) {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below. The test thus
    // cannot clash with a port in use.
    addr.sin_port = 0;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Nothing ever calls accept: the system completes the connection from the listen queue, so the
    // probe succeeds without a second thread.
    ASSERT_EQ(::listen(listener, 1), 0);
    // Has to hold the size of the buffer before the call, which replaces it with the size of the
    // address.
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);

    SystemConstants::networkProbeHost = "127.0.0.1";
    SystemConstants::networkProbePort = ntohs(addr.sin_port);
    SystemConstants::networkProbeTimeoutMs = 300;
    EXPECT_TRUE(haveNetworkConnection());
    ::close(listener);
    EXPECT_FALSE(haveNetworkConnection());  // refused
    SystemConstants::networkProbeHost = "";
    EXPECT_FALSE(haveNetworkConnection());
}

}  // namespace
