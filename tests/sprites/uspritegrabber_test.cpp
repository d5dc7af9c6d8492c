// The sprite grabber: frames chosen by prefix, clips, showing and hiding, outlines.
#include "sprites/uspritegrabber.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/dmodules.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "sprites/spritesheetdata.h"
#include "support/scratchdir.h"
#include "support/testsheet.h"

using namespace tindora;

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Frame numbers in these tests are positions in this list, counted from 1. The order is
// deliberate: walk003.png is frame 6, apart from walk001.png and walk002.png at 1 and 2, and
// e0012_1.png is frame 7, apart from e0011_1.png at 3, so the matches of one prefix need not be
// neighbours.
const std::vector<std::string> kNames = {"walk001.png", "walk002.png", "e0011_1.png", "idle001.png",
                                         "idle002.png", "walk003.png", "e0012_1.png"};

class GrabberTest : public ::testing::Test {
  protected:
    // The sheet has to be on disk and the scratch folder has to be the resource directory before
    // grabSheet() looks the name up, so the grab comes last.
    void SetUp() override {
        clock::reset();
        display::reset();
        Modules::resetAll();
        testsupport::writeTestSheet(dir_.string(), "mixed", 7, "", kNames);
        scratch_.useAsResources();
        sheet_ = grabSheet("mixed");
    }
    void TearDown() override {
        display::reset();
        clock::reset();
        Modules::resetAll();
    }
    // Declared before dir_, whose initializer calls scratch_.path(): members are initialized in
    // the order of their declaration.
    testsupport::ScratchDir scratch_{"grabber"};
    const fs::path dir_ = scratch_.path();
    std::shared_ptr<GrabbedSheet> sheet_;
};

// One row of the prefix table: the frames a prefix should select, and whether the sprite should
// have an outline.
struct PrefixCase {
    const char* prefix;
    int first, count;  // of the sheet's frames; count 0: no sprite
    bool shape;
};
// The count is the number of names that match, but the frames are a run from the first match. For
// "walk" three names match, so the sprite gets frames 1 to 3 and walk003.png at 6 stays out. The
// one row that expects an outline is the one that selects a single frame.
const PrefixCase kPrefixes[] = {
    {"", 1, 7, false},        // every frame
    {"idle", 4, 2, false},    // one run
    {"e0011_1", 3, 1, true},  // a whole name: exactly that frame
    {"walk", 1, 3, false},    // matches 1, 2 and 6: three frames from the first, e0011_1 among them
    {"e001", 3, 2, false},    // matches 3 and 7: frames 3 and 4
    {"Walk", 0, 0, false},    // case counts
    {"walk001.png.", 0, 0, false},
};

TEST_F(GrabberTest, PrefixSelectsFramesFromTheFirstMatch) {
    EXPECT_EQ(sheet_->frameNames(), kNames);
    for (const auto& c : kPrefixes) {
        SCOPED_TRACE(c.prefix);
        auto sprite = sheet_->grabSprite(c.prefix);
        // A prefix that matches nothing gives a null pointer, not an empty sprite, so the row ends
        // before the checks that dereference it.
        if (c.count == 0) {
            EXPECT_EQ(sprite, nullptr);
            continue;
        }
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->spriteSet()->first(), c.first);
        EXPECT_EQ(sprite->spriteSet()->count(), c.count);
        EXPECT_EQ(sprite->sheetFrame(), c.first);
        EXPECT_EQ(sprite->getShape().has_value(), c.shape);
        // A fresh sprite stands still on its first frame until a clip is played.
        EXPECT_FALSE(sprite->isPlaying());
    }
}

// A clip's first number is a frame of the sprite, counted from 1, so the sheet frame is first +
// start - 1. For "blink" that is 4 + 2 - 1 = 5; for "tail" the sprite begins at 1, giving 1 + 6 -
// 1 = 6.
TEST_F(GrabberTest, ClipFramesCountFromTheSpritesFirstFrame) {
    auto idle = sheet_->grabSprite("idle", true, {{"blink", {2, 1, 100, 1}}});
    idle->playClip("blink");
    EXPECT_EQ(idle->sheetFrame(), 5);
    auto all = sheet_->grabSprite("", true, {{"tail", {6, 2, 200, 0}}});
    all->playClip("tail");
    EXPECT_EQ(all->sheetFrame(), 6) << "with the empty prefix, clip frames are sheet frames";
}

// The sprite holds sheet frames 4 and 5. Each clock frame moves it by one, and the value is read
// after the step, so the list begins with 5 and wraps back to 4.
TEST_F(GrabberTest, PlayClipWithoutANamePlaysAllFramesOverAndOver) {
    auto sprite = sheet_->grabSprite("idle");
    sprite->playClip();
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        clock::advance(clock::kFrameMs);
        shown.push_back(sprite->sheetFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 5, 4}));

    sprite->prepare("");
    sprite->pause();
    // Frame 2 of the sprite is sheet frame 5. No clock step follows, so the last check would read
    // 4 if playClip() without a name went back to the start.
    sprite->setFrame(2);
    sprite->playClip();  // plays on from where it stands
    EXPECT_EQ(sprite->sheetFrame(), 5);
}

// The steps build on one another: position, parent group, scale and reference point carry over
// from each call to the next.
TEST_F(GrabberTest, ShowAndHide) {
    // Without the second argument the sprite is invisible and also parked far outside the content
    // area.
    auto hidden = sheet_->grabSprite("");
    EXPECT_FALSE(hidden->isVisible);
    EXPECT_DOUBLE_EQ(hidden->x, -5000);
    EXPECT_DOUBLE_EQ(hidden->y, -5000);

    auto shown = sheet_->grabSprite("", true);
    EXPECT_TRUE(shown->isVisible);
    EXPECT_DOUBLE_EQ(shown->x, 240);
    EXPECT_DOUBLE_EQ(shown->y, 160);
    EXPECT_DOUBLE_EQ(shown->xScale, 1);
    Bounds b = shown->contentBounds();
    EXPECT_DOUBLE_EQ((b.xMin + b.xMax) / 2, 240) << "the reference point is the centre";

    // show() places the sprite in its parent's coordinates while contentBounds() answers in
    // content coordinates. With the group at 100 and the sprite's centre at 0, the left edge is
    // 100 - 10 = 90, half a 20-wide frame left of the group's origin.
    auto group = display::newGroup();
    group->x = 100;
    group->insert(shown);
    shown->show(0, 0);
    b = shown->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 100 - 10);
    EXPECT_DOUBLE_EQ(b.yMax, 10);

    shown->hide();
    EXPECT_FALSE(shown->isVisible);
    // Without coordinates show() goes back to x 240 and does not keep the 0 set before. The value
    // is local to the group, which still stands at 100.
    shown->show();
    EXPECT_DOUBLE_EQ(shown->x, 240);
    EXPECT_TRUE(shown->isVisible);

    // An omitted position with a given factor: the scale goes 1, 2, 4 over the two calls.
    shown->show(std::nullopt, std::nullopt, 2);
    shown->show(std::nullopt, std::nullopt, 2);
    EXPECT_DOUBLE_EQ(shown->xScale, 4) << "the factor multiplies the scale the sprite has";
    EXPECT_DOUBLE_EQ(shown->yScale, 4);

    // The factor brings the scale from 4 back to 4 * 0.25 = 1. With "tl" the given point is the
    // top left corner instead of the centre, so the left edge is 100 + 10 = 110 and the top edge
    // 20, with no half size taken off.
    shown->show(10, 20, 0.25, "tl");
    b = shown->contentBounds();
    EXPECT_DOUBLE_EQ(b.xMin, 100 + 10);
    EXPECT_DOUBLE_EQ(b.yMin, 20);
}

// A wide, a square and a 3:2 window must all give the middle of the same 480 x 320 content area.
// Both ways of placing a sprite are checked, the grab that shows at once and show() after hide(),
// each after the window has changed.
TEST_F(GrabberTest, ShownAtTheCentreOfTheContentAreaWhateverTheWindowsShape) {
    const int windows[][2] = {{1280, 720}, {960, 960}, {480, 320}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w[0]) + " x " + std::to_string(w[1]));
        display::setScreenSize(w[0], w[1]);
        auto sprite = sheet_->grabSprite("", true);
        EXPECT_DOUBLE_EQ(sprite->x, 240);
        EXPECT_DOUBLE_EQ(sprite->y, 160);
        sprite->hide();
        sprite->show();
        EXPECT_DOUBLE_EQ(sprite->x, 240);
        EXPECT_DOUBLE_EQ(sprite->y, 160);
    }
}

// An outline is four corners, x before y, measured from the centre. Half sizes are rounded away
// from zero: 87 x 52 gives 43.5 and 26, so 44 and 26; 88 x 47 gives 44 and 23.5, so 44 and 24; 79
// x 45 gives 39.5 and 22.5, so 40 and 23.
TEST_F(GrabberTest, OneFrameOutlinesAreWidenedToWholePixels) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when grabSheet() reads it.
    std::ofstream(dir_ / "shapes.frames.json") << R"({"frames": [
      {"name": "a.png", "textureRect": {"x": 0, "y": 0, "width": 87, "height": 52}, "spriteColorRect": {"x": 0, "y": 0, "width": 87, "height": 52}, "spriteSourceSize": {"width": 100, "height": 100}, "trimmed": true, "rotated": false},
      {"name": "b.png", "textureRect": {"x": 0, "y": 0, "width": 88, "height": 47}, "spriteColorRect": {"x": 0, "y": 0, "width": 88, "height": 47}, "spriteSourceSize": {"width": 100, "height": 100}, "trimmed": true, "rotated": false},
      {"name": "c.png", "textureRect": {"x": 0, "y": 0, "width": 79, "height": 45}, "spriteColorRect": {"x": 2, "y": 3, "width": 79, "height": 45}, "spriteSourceSize": {"width": 100, "height": 100}, "trimmed": true, "rotated": false}
    ]})";
    auto shapes = grabSheet("shapes");
    using Shape = std::array<double, 8>;
    EXPECT_EQ(*shapes->grabSprite("a")->getShape(), (Shape{-44, -26, 44, -26, 44, 26, -44, 26}));
    EXPECT_EQ(*shapes->grabSprite("b")->getShape(), (Shape{-44, -24, 44, -24, 44, 24, -44, 24}));
    EXPECT_EQ(*shapes->grabSprite("c")->getShape(), (Shape{-40, -23, 40, -23, 40, 23, -40, 23}))
        << "the trimmed size counts, not the untrimmed box";
}

// Two grabs of one name share no sheet: removing the second unloads its own and leaves the
// fixture's loaded.
TEST_F(GrabberTest, EveryGrabIsANewSheetAndMissingDataGivesNoSprites) {
    auto again = grabSheet("mixed");
    EXPECT_NE(again->getSheet(), sheet_->getSheet());
    again->remove();
    EXPECT_FALSE(again->getSheet()->loaded());
    EXPECT_TRUE(sheet_->getSheet()->loaded());

    auto data = SpriteSheetData::getSpriteSheetData("mixed");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->frames.size(), 7u);
    EXPECT_EQ(data->frames[0].sourceWidth, testsupport::kFrameBoxSize);

    EXPECT_FALSE(SpriteSheetData::getSpriteSheetData("nothing"));
    // Grabbing a name without data still returns an object. The failure shows only in
    // grabSprite(), which gives null even for the empty prefix that otherwise takes every frame.
    auto missing = grabSheet("nothing");
    EXPECT_EQ(missing->grabSprite(""), nullptr);
}

}  // namespace

namespace {

// The shipped sheets keep the rules the grabber relies on.
TEST(ShippedSheets, EverySheetGrabsWithConsistentFrames) {
    Modules::resetAll();
    const std::string saved = resourceDirectory();
    setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
    int sheets = 0;
    for (const auto& entry : fs::directory_iterator(TINDORA_TEST_RESOURCE_DIR)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".frames.json";
        // The size test comes first because the subtraction after it is unsigned and would wrap
        // for a short name. A file called just ".frames.json" is skipped too, as it would leave an
        // empty sheet name. For "mixed.frames.json", 17 - 12 = 5 characters remain: "mixed".
        if (file.size() <= suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        SCOPED_TRACE(name);
        ++sheets;
        auto data = SpriteSheetData::getSpriteSheetData(name);
        ASSERT_TRUE(data);
        ASSERT_FALSE(data->frames.empty());
        for (const auto& f : data->frames) {
            // Sizes are compared, not positions: a trimmed frame may sit anywhere in its untrimmed
            // box, but must be as large there as in the texture.
            EXPECT_EQ(f.spriteColorRect.width, f.textureRect.width) << f.name;
            EXPECT_EQ(f.spriteColorRect.height, f.textureRect.height) << f.name;
        }
        auto sheet = grabSheet(name);
        EXPECT_TRUE(sheet->getSheet()->loaded());
        auto sprite = sheet->grabSprite("");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->spriteSet()->count(), static_cast<int>(data->frames.size()));
        // Nothing here resets the display, so each sprite is taken off before the next sheet.
        sprite->removeSelf();
    }
    // Without this, a directory holding no sheets would pass with nothing checked.
    EXPECT_GT(sheets, 0);
    setResourceDirectory(saved);
    Modules::resetAll();
}

}  // namespace
