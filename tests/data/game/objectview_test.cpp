// The views of the object table drawn headless: pictures by status, creature
// sprites held in place by their placement files, the coin bag and the
// treasure message; and a screenshot of them all for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "data/dobjectinfo.h"
#include "data/dobjectrecord.h"
#include "data/playerfixture.h"
#include "foundation/global.h"
#include "foundation/ufiles.h"
#include "platform/display.h"
#include "platform/sprite.h"
#include "platform/timer.h"
#include "sprites/spritesheetdata.h"
#include "sprites/uspritegrabber.h"
#include "world/isometry.h"
#include "world/osceneobject.h"

using namespace tindora;

using UsableObjectInfo::Status;
namespace display = platform::display;

namespace {
class ObjectViewTest : public PlayerTest {
  protected:
    // The display is cleared after the player fixture is ready, so each test starts with an empty
    // stage and nothing left over from the one before.
    void SetUp() override {
        PlayerTest::SetUp();
        display::reset();
    }
    // Undone in the reverse order of SetUp: the display objects go first, then the player data
    // beneath them.
    void TearDown() override {
        display::reset();
        PlayerTest::TearDown();
    }
};

// Sets only what picks the look. Position and width keep their defaults, so a test that needs an
// offset, such as SceneScreenshot, must fill them in itself.
UsableObject object(int id, Status status = Status::Unused) {
    UsableObject o;
    o.id = id;
    o.status = status;
    return o;
}

// For "bear" this reads AObear.json. The sheet must have a placement file, since the result is
// dereferenced at once.
Json placement(const std::string& sheet) { return *loadInfo("AO" + sheet + ".json"); }

// Returns a copy of the frame, so it stays valid whatever happens to the sheet data. The sheet
// must exist and have at least one frame.
platform::SheetFrame firstFrame(const std::string& sheet) {
    return SpriteSheetData::getSpriteSheetData(sheet)->frames.front();
}

// The length is compared first because the sizes are unsigned: with a tail longer than s, the
// subtraction would wrap to a huge position and compare would throw. Only the tail of a path is
// tested, as its start depends on where the resources lie.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

TEST_F(ObjectViewTest, StillPictureByStatus) {
    const auto& palm = ObjectInfo::getObjectInfoById(120);
    struct Case {
        Status status;
        const char* look;
        std::pair<double, double> origin;
    };
    for (const auto& c : {Case{Status::Unused, "palm_tree_1.png", palm.origin[0]},
                          Case{Status::Used, "palm_tree_2.png", palm.origin[1]}}) {
        SCOPED_TRACE(c.look);
        auto view = ObjectInfo::loadObjectView(object(120, c.status));
        // Fatal, because the checks below follow both pointers. A view holds an image for still
        // objects and a sprite for animated ones.
        ASSERT_TRUE(view && view->image);
        EXPECT_TRUE(endsWith(view->image->path(), std::string("zzResources/Objects/") + c.look))
            << view->image->path();
        ASSERT_TRUE(view->image->loaded());
        // The picture's upper left corner stands at the origin of its status.
        auto box = view->image->contentBounds();
        // The bounds are in stage coordinates, so the view's own position is taken off to compare
        // with an origin that is relative to the view.
        EXPECT_DOUBLE_EQ(box.xMin - view->x, c.origin.first);
        EXPECT_DOUBLE_EQ(box.yMin - view->y, c.origin.second);
    }
    EXPECT_EQ(ObjectInfo::loadObjectView(object(131, Status::Used)), nullptr)
        << "a broken rock leaves no picture";
    EXPECT_EQ(ObjectInfo::loadObjectView(object(99999)), nullptr) << "an id outside the catalogue";
    // The icon is the same picture as the unused look, whatever state an object of that id is in.
    auto icon = ObjectInfo::getIcon(120);
    ASSERT_TRUE(icon && icon->loaded());
    EXPECT_TRUE(endsWith(icon->path(), "zzResources/Objects/palm_tree_1.png"));
    EXPECT_EQ(ObjectInfo::getIcon(99999), nullptr);
}

TEST_F(ObjectViewTest, CreaturePlacedByItsFirstFrameStaysPut) {
    auto view = ObjectInfo::loadObjectView(object(156));
    ASSERT_TRUE(view && view->sprite);
    const Json p = placement("bear");
    const auto first = firstFrame("bear");
    // The placement file gives the top left corner, but a sprite is positioned by its centre, so
    // half the first frame's size is added. A corner at 10 with a frame 60 wide gives 40.
    const double wantX = p["x"].get<double>() + first.sourceWidth / 2.0;
    const double wantY = p["y"].get<double>() + first.sourceHeight / 2.0;
    EXPECT_TRUE(view->sprite->isPlaying());
    // Looks at the position at 0, 100, 200, 300 and 400 ms. Later frames may differ in size, and
    // the sprite must not shift with them.
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE(view->sprite->currentFrame());
        EXPECT_DOUBLE_EQ(view->sprite->x, wantX);
        EXPECT_DOUBLE_EQ(view->sprite->y, wantY);
        platform::clock::advance(100);
    }
    // Frames count from 1. Without this check the loop would also pass for a sprite stuck on its
    // first frame.
    EXPECT_GT(view->sprite->currentFrame(), 1);
    EXPECT_EQ(ObjectInfo::loadObjectView(object(156, Status::Used)), nullptr);
}

TEST_F(ObjectViewTest, FireFollowsItsFrameRectangles) {
    auto view = ObjectInfo::loadObjectView(object(158));
    ASSERT_TRUE(view && view->sprite);
    const Json p = placement("fire");
    const Json& rects = p["frameRects"];
    std::set<double> heights;
    for (int step = 0; step < 30; ++step) {
        // Read once per step, so the rectangle and the position belong to the same frame. Frames
        // start at 1 and the JSON array at 0, hence frame - 1 below.
        const int frame = view->sprite->currentFrame();
        SCOPED_TRACE(frame);
        const Json& r = rects[frame - 1];
        EXPECT_DOUBLE_EQ(view->sprite->x, p["x"].get<double>() + r[0].get<double>() / 2);
        // Half the height is subtracted here, where the bear adds it: the placement point is the
        // bottom left corner, so the fire grows upwards from a fixed base. With y at 20, a
        // rectangle 60 high gives -10 and one 40 high gives 0.
        EXPECT_DOUBLE_EQ(view->sprite->y, p["y"].get<double>() - r[1].get<double>() / 2);
        // The set keeps only distinct positions. More than one must turn up, or a fire that stood
        // still would pass.
        heights.insert(view->sprite->y);
        platform::clock::advance(platform::clock::kFrameMs);
    }
    EXPECT_GT(heights.size(), 1u) << "the fire moves with its rectangles";
    EXPECT_EQ(ObjectInfo::loadObjectView(object(158, Status::Used)), nullptr);
}

TEST_F(ObjectViewTest, BothPiratesShowThePirateSheet) {
    auto a = ObjectInfo::loadObjectView(object(162));
    auto b = ObjectInfo::loadObjectView(object(293));
    ASSERT_TRUE(a && a->sprite && b && b->sprite);
    // One pirate is checked against the file name and the other against the first. Paths are
    // compared rather than sheet objects, so the two views need not share a sheet in memory.
    EXPECT_TRUE(endsWith(a->sprite->spriteSet()->sheet()->picturePath(), "pirate.png"));
    EXPECT_EQ(a->sprite->spriteSet()->sheet()->picturePath(), b->sprite->spriteSet()->sheet()->picturePath());
    EXPECT_EQ(a->sprite->spriteSet()->count(), b->sprite->spriteSet()->count());
    EXPECT_DOUBLE_EQ(a->sprite->x, b->sprite->x);
    EXPECT_DOUBLE_EQ(a->sprite->y, b->sprite->y);
}

TEST_F(ObjectViewTest, SearchSpotShowsThePlayingCoinBag) {
    auto view = ObjectInfo::loadObjectView(object(-1));
    ASSERT_TRUE(view && view->sprite);
    EXPECT_TRUE(view->sprite->isVisible);
    EXPECT_TRUE(view->sprite->isPlaying());
    // Top-left corner of the first frame at (-33, -46).
    EXPECT_DOUBLE_EQ(view->sprite->x, -33 + 67 / 2.0);
    // The sprite's centre comes from the corner plus half of the 67 x 68 frame: -33 + 33.5 = 0.5
    // and -46 + 34 = -12.
    EXPECT_DOUBLE_EQ(view->sprite->y, -46 + 68 / 2.0);
    platform::clock::advance(1000);
    EXPECT_TRUE(view->sprite->isPlaying()) << "the bag plays for ever";
}

TEST_F(ObjectViewTest, TreasureMessageGoesASecondAfterItsClip) {
    // The message needs a parent here, so that its removal can be seen in the parent's child
    // count.
    auto holder = display::newGroup();
    auto view = ObjectInfo::getTreasureFoundMessageGraphics();
    holder->insert(view);
    ASSERT_TRUE(view->sprite);
    EXPECT_DOUBLE_EQ(view->sprite->x, 0);
    EXPECT_DOUBLE_EQ(view->sprite->y, -65);
    // Stays at -1 if no End event comes, which then fails the ASSERT_GE below instead of passing
    // unnoticed.
    double endedAt = -1;
    view->sprite->addSpriteListener([&](platform::SpriteEvent& e) {
        if (e.phase == platform::SpritePhase::End) endedAt = platform::getTimer();
    });
    platform::clock::advance(700);
    ASSERT_GE(endedAt, 500);
    ASSERT_LE(endedAt, 600);
    // Moves to 900 ms after the clip's end, whenever that was. If it ended at 550 and the clock is
    // at 700, the step is 750. The 200 ms that follow reach 1100 ms, so the removal is pinned
    // between 900 and 1100 ms.
    platform::clock::advance(endedAt + 900 - platform::getTimer());
    EXPECT_EQ(holder->numChildren(), 1) << "still shown 900 ms after the clip";
    platform::clock::advance(200);
    EXPECT_EQ(holder->numChildren(), 0);
    // The test still holds the view after its parent let go of it, so its state can be asked here.
    EXPECT_TRUE(view->removed());
    EXPECT_FALSE(view->sprite->isPlaying());
}

TEST_F(ObjectViewTest, TreasureMessageRemovedEarlyIsLeftAlone) {
    auto view = ObjectInfo::getTreasureFoundMessageGraphics();
    auto holder = display::newGroup();
    holder->insert(view);
    view->sprite->removeSelf();
    // Long enough for a clip of up to 600 ms and the second after it, so a removal still pending
    // would have happened by now.
    platform::clock::advance(2000);
    EXPECT_EQ(holder->numChildren(), 1) << "the group stays with whoever removed the sprite";
}

// A little island of 6 x 6 cells with every kind of view, each placed as a scene object
// places it (at the scene point of its first subcell plus its offset, at 0.9 of its
// size, nearer objects on top); the picture is kept for people to look at.
TEST_F(ObjectViewTest, SceneScreenshot) {
    // getObjectOffset reads this global below, so it decides how every object in the picture is
    // shifted.
    curGameState = GameState::IslandExplore;
    auto sea = display::newRect(0, 0, 480, 320);
    sea->setFillColor(63, 183, 224);
    auto world = display::newGroup();
    world->x = 240;
    world->y = 34;
    world->xScale = world->yScale = 0.8;
    for (int cx = 1; cx <= 6; ++cx) {
        for (int cy = 1; cy <= 6; ++cy) {
            const auto top = Isometry::getIsometricPointFromCellPoint(cx, cy);
            // The isometric point is the cell's top corner, while the polygon is placed by its
            // centre, half of its 44 height lower. Its first vertex (0, -22) then falls back on
            // that corner.
            auto cell =
                display::newPolygon(top.x, top.y + 22, {{0, -22}, {44, 0}, {0, 22}, {-44, 0}}, world.get());
            cell->setFillColor(242, 213, 138);
            cell->setStrokeColor(217, 176, 97);
            cell->strokeWidth = 1;
        }
    }
    struct Placed {
        int id;
        Status status;
        int x, y, width;
    };
    const Placed kScene[] = {
        {120, Status::Unused, 3, 1, 2}, {120, Status::Used, 7, 1, 2},    {156, Status::Unused, 11, 3, 2},
        {111, Status::Unused, 1, 7, 1}, {111, Status::Used, 3, 9, 1},    {-1, Status::Unused, 5, 5, 2},
        {158, Status::Unused, 9, 7, 2}, {522, Status::Unused, 1, 11, 2}, {131, Status::Unused, 9, 11, 2},
    };
    std::vector<Placed> ordered(std::begin(kScene), std::end(kScene));
    // Children inserted later are drawn on top, so a larger x + y, which is nearer to the viewer,
    // must come later. The palm at (3, 1) has sum 4 and goes in before the rock at (9, 11) with
    // sum 20.
    std::sort(ordered.begin(), ordered.end(),
              [](const Placed& a, const Placed& b) { return a.x + a.y < b.x + b.y; });
    for (const auto& p : ordered) {
        UsableObject o = object(p.id, p.status);
        o.x = p.x;
        o.y = p.y;
        o.width = o.height = p.width;
        auto view = ObjectInfo::loadObjectView(o);
        ASSERT_TRUE(view) << p.id;
        world->insert(view);
        const auto [dx, dy] = ObjectInfo::getObjectOffset(o);
        // The offset is in subcells, so it is added before the projection; added afterwards it
        // would count as screen units.
        const auto at = Isometry::getIsometricPointFromObjectPoint(o.x + dx, o.y + dy);
        view->x = at.x;
        view->y = at.y;
        view->xScale = view->yScale = 0.9;
        // Shown over the felled palm only, and inserted right after it, so it covers the palm
        // while nearer objects may still cover the message.
        if (p.id == 120 && p.status == Status::Used) {
            auto message = ObjectInfo::getTreasureFoundMessageGraphics();
            world->insert(message);
            message->x = at.x;
            message->y = at.y;
        }
    }
    // Lets the sprites move past their first frame, but stops before the message's clip ends at
    // 500 to 600 ms, so the message is still in the shot.
    platform::clock::advance(400);

    const auto dir = std::filesystem::path(TINDORA_TEST_RESOURCE_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    const auto shot = dir / "object_views.png";
    ASSERT_TRUE(display::saveScreenshot(shot.string()));
    // Only guards against an empty or broken file. The pixels are not compared with anything, so a
    // wrong picture has to be noticed by eye.
    EXPECT_TRUE(std::filesystem::file_size(shot) > 1000);
}
