// Sprite sheets and sprites: frame data, clip timing on the virtual clock, the
// phases reported, and where trimmed frames are drawn.
#include "platform/sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "support/scratchdir.h"
#include "support/testsheet.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// SetUp writes a strip of 30 frames to the scratch folder and loads it back through the real frame
// reader and image loader, so each test starts from a sheet that went through files. Clock and
// display are reset on both sides because they are shared by all tests.
class SpriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock::reset();
        display::reset();
        testsupport::writeTestSheet(dir_.string(), "strip", 30);
        auto frames = loadSheetFrames((dir_ / "strip.frames.json").string());
        // The check must stop SetUp here, since the next line dereferences the frames.
        ASSERT_TRUE(frames);
        sheet_ = newImageSheet((dir_ / "strip.png").string(), *frames);
        ASSERT_TRUE(sheet_->loaded());
    }
    void TearDown() override {
        clock::reset();
        display::reset();
    }

    // Records the phases a sprite reports, with the clock time of each.
    void listen(const std::shared_ptr<Sprite>& sprite) {
        // Both lists grow together, so the same index gives the phase and the time of one event.
        sprite->addSpriteListener([this](SpriteEvent& e) {
            phases_.push_back(spritePhaseName(e.phase));
            times_.push_back(getTimer());
        });
    }
    int countOf(const std::string& phase) const {
        return static_cast<int>(std::count(phases_.begin(), phases_.end(), phase));
    }

    testsupport::ScratchDir scratch_{"sprites"};
    // This is initialized from `scratch_`, so it has to be declared after it.
    const fs::path dir_ = scratch_.path();
    std::shared_ptr<ImageSheet> sheet_;
    std::vector<std::string> phases_;
    std::vector<double> times_;
};

TEST_F(SpriteTest, ClipWithTwoPassesEndsAfterBothOnItsLastFrame) {
    auto set = newSpriteSet(sheet_, 1, 30);
    // The clip starts at frame 1, has 28 frames, takes 800 ms a pass and runs twice, so it is due
    // to end at 1600 ms.
    set->addClip("dig", {1, 28, 800, 2});
    auto sprite = display::newSprite(set);
    listen(sprite);
    sprite->prepare("dig");
    sprite->play();
    // At 1590 ms the second pass is almost over: one restart at 800 ms has been reported, and no
    // end yet.
    clock::advance(1590);
    EXPECT_EQ(countOf("end"), 0);
    EXPECT_EQ(countOf("loop"), 1) << "one restart between the two passes";
    EXPECT_GT(countOf("next"), 20);
    clock::advance(100);
    ASSERT_EQ(countOf("end"), 1);
    EXPECT_EQ(phases_.back(), "end");
    EXPECT_GE(times_.back(), 1600);
    // The end is reported on the first display frame at or after 1600 ms, hence a window one frame
    // wide.
    EXPECT_LT(times_.back(), 1600 + clock::kFrameMs);
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->currentFrame(), 28);
    clock::advance(2000);
    EXPECT_EQ(countOf("end"), 1) << "it stays paused on its last frame";
    EXPECT_EQ(sprite->currentFrame(), 28);

    sprite->play();  // a finished clip starts over
    clock::advance(clock::kFrameMs);
    EXPECT_TRUE(sprite->isPlaying());
    // A clip frame lasts 800 / 28, about 28.6 ms, so one display frame after the restart the
    // sprite can have reached frame 2 at most.
    EXPECT_LE(sprite->currentFrame(), 2);
}

TEST_F(SpriteTest, ClipWithLoopZeroNeverEnds) {
    auto set = newSpriteSet(sheet_, 1, 30);
    set->addClip("point", {1, 30, 600, 0});
    auto sprite = display::newSprite(set);
    listen(sprite);
    sprite->prepare("point");
    sprite->play();
    // Ten passes of 600 ms end at 6000 ms. The extra 10 ms puts the clock safely past the tenth
    // restart, which is why ten loops are expected.
    clock::advance(6000 + 10);
    EXPECT_EQ(countOf("end"), 0);
    EXPECT_EQ(countOf("loop"), 10);
    EXPECT_TRUE(sprite->isPlaying());
}

TEST_F(SpriteTest, DefaultClipPlaysTheSetsFramesOnePerDisplayFrame) {
    auto set = newSpriteSet(sheet_, 3, 4);  // sheet frames 3 to 6
    // No clip is added or prepared, so `play` falls back on the set's own frames.
    auto sprite = display::newSprite(set);
    listen(sprite);
    EXPECT_EQ(sprite->sheetFrame(), 3);
    sprite->play();
    std::vector<int> shown;
    for (int i = 0; i < 9; ++i) {
        clock::advance(clock::kFrameMs);
        shown.push_back(sprite->sheetFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 6, 3, 4, 5, 6, 3, 4}));
    // Nine steps give nine events: the two that wrap from sheet frame 6 to 3 report "loop" in
    // place of "next", which leaves seven.
    EXPECT_EQ(countOf("loop"), 2);
    EXPECT_EQ(countOf("next"), 7);
}

TEST_F(SpriteTest, PauseHoldsTheFrameAndSetFrameJumps) {
    auto set = newSpriteSet(sheet_, 1, 30);
    // Ten frames in 1000 ms make 100 ms each. At 350 ms the fourth is showing, and as the clip
    // starts at sheet frame 11, that is sheet frame 11 + 4 - 1 = 14.
    set->addClip("slow", {11, 10, 1000, 1});
    auto sprite = display::newSprite(set);
    sprite->prepare("slow");
    sprite->play();
    clock::advance(350);
    EXPECT_EQ(sprite->currentFrame(), 4);
    EXPECT_EQ(sprite->sheetFrame(), 14);
    sprite->pause();
    clock::advance(1000);
    EXPECT_EQ(sprite->currentFrame(), 4);
    // Play resumes from the start of frame 9, so 150 ms later frame 10 is showing and the clip has
    // not yet run out.
    sprite->setFrame(9);
    sprite->play();
    clock::advance(150);
    EXPECT_EQ(sprite->currentFrame(), 10);
    sprite->setFrame(99);
    EXPECT_EQ(sprite->currentFrame(), 10) << "clamped to the clip";
}

TEST_F(SpriteTest, SizeFollowsTheCurrentFramesUntrimmedBox) {
    // Both frames have a 4 x 4 texture but different untrimmed boxes, 30 x 12 and 16 x 40, so a
    // size taken from the texture would fail.
    std::vector<SheetFrame> frames(2);
    frames[0] = {"a.png", {0, 0, 4, 4}, {1, 1, 4, 4}, 30, 12, true, false};
    frames[1] = {"b.png", {4, 0, 4, 4}, {0, 0, 4, 4}, 16, 40, true, false};
    auto sheet = newImageSheet((dir_ / "strip.png").string(), frames);
    auto sprite = display::newSprite(newSpriteSet(sheet, 1, 2));
    sprite->setReferencePoint(ReferencePoint::BottomCenter);
    sprite->x = 100;
    sprite->y = 200;
    EXPECT_DOUBLE_EQ(sprite->width(), 30);
    EXPECT_DOUBLE_EQ(sprite->height(), 12);
    sprite->setFrame(2);
    EXPECT_DOUBLE_EQ(sprite->width(), 16);
    EXPECT_DOUBLE_EQ(sprite->height(), 40);
    // With the bottom centre held at y 200 and a box 40 high, the top must lie at 160.
    Bounds b = sprite->contentBounds();
    EXPECT_DOUBLE_EQ(b.yMax, 200) << "the reference point follows the box";
    EXPECT_DOUBLE_EQ(b.yMin, 160);
}

TEST_F(SpriteTest, TrimmedFramesAreDrawnAtTheirColourRectangle) {
    auto sprite = display::newSprite(newSpriteSet(sheet_, 1, 30));
    sprite->x = 100;
    sprite->y = 100;  // the 20 x 20 box spans 90..110
    const fs::path shot = dir_ / "shot.png";
    for (int frame : {1, 2, 7}) {
        SCOPED_TRACE(frame);
        sprite->setFrame(frame);
        // The drawing is judged from a saved picture, so this covers the whole path from sheet to
        // screen.
        ASSERT_TRUE(display::saveScreenshot(shot.string()));
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        ASSERT_NE(loaded, nullptr);
        // This format puts the bytes in the order red, green, blue, alpha on any machine, which
        // the pixel reader below relies on.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        auto pixel = [&](int x, int y) {
            // Rows are stepped by the pitch, because a surface may pad its rows beyond 4 bytes a
            // pixel.
            const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 4;
            return testsupport::Rgb{p[0], p[1], p[2]};
        };
        auto o = testsupport::frameOffset(frame);
        auto c = testsupport::frameColor(frame);
        // Inside the visible part, near its corners, and just outside it.
        for (auto [dx, dy] : {std::pair{1, 1}, {8, 6}}) {
            auto p = pixel(90 + o.x + dx, 90 + o.y + dy);
            EXPECT_NEAR(p.r, c.r, 2);
            EXPECT_NEAR(p.g, c.g, 2);
            EXPECT_NEAR(p.b, c.b, 2);
        }
        // Two pixels to the left still lie inside the 20 x 20 box only when the offset is at least
        // 2; otherwise the point would test what is outside the sprite.
        if (o.x > 1) {
            EXPECT_EQ(pixel(90 + o.x - 2, 90 + o.y + 3).g, 0);
        }
        // Ten pixels below the top of the visible part is past its lower edge, so none of the
        // frame's colour may appear.
        EXPECT_EQ(pixel(90 + o.x + 4, 90 + o.y + 10).g, 0);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(loaded);
    }
}

TEST_F(SpriteTest, RemovedSpriteStopsAndListenersMayRemoveIt) {
    // The local pointer keeps the object alive after its listener removes it, so `removed` can
    // still be asked at the end.
    auto sprite = display::newSprite(newSpriteSet(sheet_, 1, 30));
    int heard = 0;
    sprite->addSpriteListener([&](SpriteEvent& e) {
        ++heard;
        e.target->removeSelf();
    });
    sprite->play();
    clock::advance(500);
    // The first event removes the sprite, and the remaining frames of the 500 ms must bring no
    // second one.
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(sprite->removed());
}

struct BadFrames {
    const char* what;
    const char* json;
    const char* error;
};
// The expected texts fix the order of the checks too: the row without a name also has an empty
// textureRect, yet the name is reported. In the colour row, x 3 plus width 4 gives 7, beyond the
// source width of 6.
const BadFrames kBadFrames[] = {
    {"no list", R"({"frame": []})", "no \"frames\" list"},
    {"no name", R"({"frames": [{"textureRect": {}}]})", "frame 1 has no name"},
    {"no texture rect",
     R"({"frames": [{"name": "a.png", "spriteColorRect": {"x":0,"y":0,"width":1,"height":1}, "spriteSourceSize": {"width":1,"height":1}}]})",
     "frame 1 (a.png) has no textureRect"},
    {"text numbers",
     R"({"frames": [{"name": "a.png", "textureRect": {"x":"0","y":0,"width":1,"height":1}, "spriteColorRect": {"x":0,"y":0,"width":1,"height":1}, "spriteSourceSize": {"width":1,"height":1}}]})",
     "frame 1 (a.png) has a textureRect without whole, non-negative numbers"},
    {"colour rect outside the box",
     R"({"frames": [{"name": "a.png", "textureRect": {"x":0,"y":0,"width":4,"height":4}, "spriteColorRect": {"x":3,"y":0,"width":4,"height":4}, "spriteSourceSize": {"width":6,"height":6}}]})",
     "frame 1 (a.png) has a spriteColorRect outside its spriteSourceSize"},
    {"rotated",
     R"({"frames": [{"name": "a.png", "textureRect": {"x":0,"y":0,"width":4,"height":4}, "spriteColorRect": {"x":0,"y":0,"width":4,"height":4}, "spriteSourceSize": {"width":6,"height":6}, "rotated": true}]})",
     "frame 1 (a.png) is stored rotated, which sheets never are"},
};

TEST(SheetFrames, BadFrameDataIsRefusedWithTheFrameAndRule) {
    for (const auto& c : kBadFrames) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(parseSheetFrames(nlohmann::json::parse(c.json), error));
        // The whole message is compared, and frames in it are counted from 1.
        EXPECT_EQ(error, c.error);
    }
}

TEST(SheetFrames, ReadsTheSharedFormat) {
    std::string error;
    auto frames = parseSheetFrames(nlohmann::json::parse(R"({"frames": [
        {"name": "bag001.png", "textureRect": {"x": 5, "y": 6, "width": 7, "height": 8},
         "spriteColorRect": {"x": 1, "y": 2, "width": 7, "height": 8},
         "spriteSourceSize": {"width": 9, "height": 10}, "trimmed": true, "rotated": false}]})"),
                                   error);
    ASSERT_TRUE(frames) << error;
    ASSERT_EQ(frames->size(), 1u);
    // The numbers differ from field to field within each rectangle, so a swapped x and y or width
    // and height would show.
    const SheetFrame& f = (*frames)[0];
    EXPECT_EQ(f.name, "bag001.png");
    EXPECT_EQ(f.textureRect.x, 5);
    EXPECT_EQ(f.textureRect.height, 8);
    EXPECT_EQ(f.spriteColorRect.y, 2);
    EXPECT_EQ(f.sourceWidth, 9);
    EXPECT_EQ(f.sourceHeight, 10);
    EXPECT_TRUE(f.trimmed);
}

}  // namespace
