// The engine's image buttons: the function runs as the press begins, the pressed
// picture shows while the finger holds the button, and the touch stays the button's.
#include "platform/widget.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display.h"
#include "platform/touch.h"
#include "support/scratchdir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Writes an opaque one-colour picture. The fatal assertions return from this function alone, which
// is why it has to be void.
void writePng(const fs::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
}

// Every test finds two 40 by 20 pictures in a scratch directory that serves as the resource
// directory, so buttons can name them without a path. Input and display are global and are reset
// on both sides of a test.
class Buttons : public ::testing::Test {
  protected:
    void SetUp() override {
        display::reset();
        input::reset();
        scratch_.useAsResources();
        writePng(scratch_.path() / "up.png", 40, 20);
        writePng(scratch_.path() / "down.png", 40, 20);
    }
    void TearDown() override {
        input::reset();
        display::reset();
    }
    testsupport::ScratchDir scratch_{"buttons"};
};

}  // namespace

TEST_F(Buttons, ThePressCallsTheFunctionAndTheFingerKeepsTheButton) {
    int pressed = 0, beneath = 0;
    // Covers the point of every tap in this test and counts each touch that gets past the button.
    auto under = display::newRect(0, 0, 480, 320);
    under->addEventListener(events::touch, [&](TouchEvent&) {
        ++beneath;
        return true;
    });
    // Created after the rectangle, so it lies above it and is offered the touch first.
    auto button =
        widget::newButton({.defaultFile = "up.png", .overFile = "down.png", .onPress = [&] { ++pressed; }});
    button->x = 100;
    button->y = 100;
    ASSERT_EQ(button->numChildren(), 2);
    // Children are numbered from 1: the default picture, then the pressed one. Both exist from the
    // start, and a press swaps their visibility.
    const auto& up = *button->child(1);
    const auto& down = *button->child(2);
    EXPECT_EQ(up.width(), 40);
    EXPECT_TRUE(up.isVisible);
    EXPECT_FALSE(down.isVisible);

    input::injectMouseDown(110, 105);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(down.isVisible);
    EXPECT_FALSE(up.isVisible);
    input::injectMouseMove(300, 250);  // off the button: the touch is still its own
    // The release comes over the rectangle, yet beneath stays 0 and the pictures swap back,
    // because the button holds the touch until it ends.
    input::injectMouseUp(300, 250);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(beneath, 0);
    EXPECT_TRUE(up.isVisible);
    EXPECT_FALSE(down.isVisible);

    input::injectMouseDown(300, 250);  // beside it
    input::injectMouseUp(300, 250);
    EXPECT_EQ(pressed, 1);
    // One call for the press and one for the release.
    EXPECT_EQ(beneath, 2);
}

TEST_F(Buttons, WithoutAPressedPictureTheDefaultStays) {
    int pressed = 0;
    auto button = widget::newButton({.defaultFile = "up.png", .overFile = "", .onPress = [&] { ++pressed; }});
    ASSERT_EQ(button->numChildren(), 1);
    // With a single child there is nothing to swap to, so hiding it during the press would leave
    // the button blank. The function runs all the same.
    input::injectMouseDown(0, 0);
    EXPECT_TRUE(button->child(1)->isVisible);
    input::injectMouseUp(0, 0);
    EXPECT_EQ(pressed, 1);
}
