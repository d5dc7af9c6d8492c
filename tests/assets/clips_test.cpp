// The game's sheets cut by the sprite grabber with the clips their users define: each clip
// runs its frames in its time and reports "end" after its passes, or never.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "foundation/dmodules.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/timer.h"
#include "sprites/uspritegrabber.h"

using namespace tindora;

using namespace platform;

namespace {

struct ClipCase {
    const char* sheet;
    const char* clip;  // "" : the users' sequence of all frames
    SpriteClip numbers;
    double endsAt;  // ms after play; 0: never ends
};

const ClipCase kClips[] = {
    {"holywood", "gods_gift", {1, 72, 3000, 1}, 3000},
    {"pointingarrow", "point", {1, 30, 600, 0}, 0},
    {"treasuremsg", "treasuremsg", {1, 15, 500, 1}, 500},
    {"spritesheet_aqualung", "tool", {1, 26, 1040, 2}, 2080},
    {"spritesheet_cloud", "cloud", {1, 28, 800, 2}, 1600},
    {"spritesheet_cloud", "cloud", {1, 28, 1167, 0}, 0},  // the developer tools' test
    {"coinbag", "", {}, 0},
    {"glow", "", {}, 0},
    {"spinner", "", {}, 0},
    {"fire", "", {}, 0},
    {"shark", "", {}, 0},
};

class ClipsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clock::reset();
        display::reset();
        Modules::resetAll();
        setResourceDirectory(TINDORA_TEST_RESOURCE_DIR);
    }
    void TearDown() override {
        display::reset();
        clock::reset();
        Modules::resetAll();
    }
};

}  // namespace

TEST_F(ClipsTest, ClipsEndAfterTheirPassesOrNever) {
    for (const auto& c : kClips) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.clip + " " + std::to_string(c.numbers.time));
        auto sheet = grabSheet(c.sheet);
        ASSERT_TRUE(sheet);
        ClipTable clips;
        if (*c.clip) clips[c.clip] = c.numbers;
        auto sprite = sheet->grabSprite("", true, clips);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->spriteSet()->count(), sheet->getSheet()->frameCount());
        int ends = 0, loops = 0;
        double endTime = -1, start = platform::getTimer();
        std::set<int> framesSeen;
        sprite->addSpriteListener([&](SpriteEvent& e) {
            framesSeen.insert(e.frame);
            if (e.phase == SpritePhase::End) {
                ++ends;
                endTime = platform::getTimer() - start;
            }
            if (e.phase == SpritePhase::Loop) ++loops;
        });
        sprite->playClip(c.clip);
        clock::advance(c.endsAt > 0 ? c.endsAt + 400 : 5000);
        if (c.endsAt > 0) {
            EXPECT_EQ(ends, 1);
            EXPECT_NEAR(endTime, c.endsAt, 2 * clock::kFrameMs);
            EXPECT_EQ(sprite->currentFrame(), c.numbers.count);  // stands on the last frame
            EXPECT_EQ(loops, c.numbers.loops - 1);
        } else {
            EXPECT_EQ(ends, 0);
            EXPECT_GT(loops, 0);
        }
        EXPECT_GT(framesSeen.size(), 1u) << "the frames move";
        sprite->removeSelf();
    }
}

// The gift and the treasure message begin with frames that show nothing: 1 x 1 boxes.
TEST_F(ClipsTest, BlankOpeningFrames) {
    for (auto [name, blanks] : {std::pair{"holywood", 8}, std::pair{"treasuremsg", 3}}) {
        SCOPED_TRACE(name);
        auto sprite = grabSheet(name)->grabSprite("", true);
        ASSERT_TRUE(sprite);
        for (int f = 1; f <= blanks + 1; ++f) {
            sprite->setFrame(f);
            Bounds box = sprite->localBox();
            if (f <= blanks) {
                EXPECT_EQ(box.xMax - box.xMin, 1) << f;
            } else {
                EXPECT_GT(box.xMax - box.xMin, 1) << f;
            }
        }
        sprite->removeSelf();
    }
}

// A tile picture is one frame cut by its whole name, with the outline of its picture.
TEST_F(ClipsTest, TileSpritesHaveTheirShapes) {
    auto tiles = grabSheet("spritesheet_tiles");
    struct ShapeCase {
        const char* code;
        std::array<double, 8> shape;
    };
    const ShapeCase cases[] = {
        {"e0011_1", {-44, -26, 44, -26, 44, 26, -44, 26}},
        {"e0000_1", {-44, -24, 44, -24, 44, 24, -44, 24}},
        {"e0010_1", {-40, -23, 40, -23, 40, 23, -40, 23}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto sprite = tiles->grabSprite(c.code);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->spriteSet()->count(), 1);
        auto shape = sprite->getShape();
        ASSERT_TRUE(shape.has_value());
        EXPECT_EQ(*shape, c.shape);
        sprite->removeSelf();
    }
}
