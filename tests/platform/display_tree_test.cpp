// The display tree: ordering, ownership, geometry and hit testing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

using namespace platform;

namespace {

// Builds small trees of groups and shapes and checks child order, ownership, coordinates, hit
// testing and measured sizes. Objects made without a parent go on the shared stage, so the fixture
// resets the display around each test. Child positions start at 1, bottom first, and an index of 0
// means that the object is not a child. Expected boxes are worked out by hand and compared through
// expectBounds.
class DisplayTree : public ::testing::Test {
  protected:
    void SetUp() override { display::reset(); }
    void TearDown() override { display::reset(); }

    // Children of a group as their tags, bottom first.
    static std::vector<std::string> order(const Group& g,
                                          const std::vector<std::pair<DisplayObject*, std::string>>& tags) {
        std::vector<std::string> out;
        for (const auto& c : g.children()) {
            for (const auto& [p, tag] : tags) {
                // A child without a tag is left out, so an unexpected one shows up as a missing
                // entry in the result.
                if (p == c.get()) out.push_back(tag);
            }
        }
        return out;
    }
};

void expectBounds(const Bounds& b, double xMin, double yMin, double xMax, double yMax) {
    EXPECT_NEAR(b.xMin, xMin, 1e-6);
    EXPECT_NEAR(b.yMin, yMin, 1e-6);
    EXPECT_NEAR(b.xMax, xMax, 1e-6);
    EXPECT_NEAR(b.yMax, yMax, 1e-6);
}

}  // namespace

TEST_F(DisplayTree, InsertAtIndexIsClampedToTheChildren) {
    struct Case {
        int index;
        std::vector<std::string> want;
    };
    // With three children the valid places are 1 to 4: 0 and -5 act as 1, while 5 and 99 act as 4.
    const Case cases[] = {
        {-5, {"n", "a", "b", "c"}}, {0, {"n", "a", "b", "c"}}, {1, {"n", "a", "b", "c"}},
        {2, {"a", "n", "b", "c"}},  {4, {"a", "b", "c", "n"}}, {5, {"a", "b", "c", "n"}},
        {99, {"a", "b", "c", "n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto g = display::newGroup();
        auto a = display::newRect(0, 0, 1, 1, g.get());
        auto b = display::newRect(0, 0, 1, 1, g.get());
        auto cc = display::newRect(0, 0, 1, 1, g.get());
        // Made directly and not through newRect, so that it has no parent before the insert under
        // test.
        auto n = std::make_shared<Rect>(1, 1);
        g->insert(c.index, n);
        EXPECT_EQ(order(*g, {{a.get(), "a"}, {b.get(), "b"}, {cc.get(), "c"}, {n.get(), "n"}}), c.want);
        EXPECT_EQ(n->parent(), g.get());
        EXPECT_EQ(g->child(g->indexOf(n.get())), n);
    }
}

TEST_F(DisplayTree, ReparentingMovesTheChildAndKeepsItsLocalPosition) {
    auto from = display::newGroup();
    auto to = display::newGroup();
    to->x = 100;
    to->xScale = 2;
    auto r = display::newRect(10, 20, 10, 10, from.get());
    auto other = display::newRect(0, 0, 1, 1, to.get());
    to->insert(1, r);
    EXPECT_EQ(from->numChildren(), 0);
    ASSERT_EQ(to->numChildren(), 2);
    EXPECT_EQ(to->child(1), r);
    EXPECT_EQ(to->child(2), other);
    EXPECT_EQ(r->parent(), to.get());
    // newRect takes the top-left corner while x and y hold the centre, so 10 + 10 / 2 = 15 and 20
    // + 10 / 2 = 25. Moving to another group keeps these local values, although the place on
    // screen changes.
    EXPECT_DOUBLE_EQ(r->x, 15);
    EXPECT_DOUBLE_EQ(r->y, 25);
    Point c = r->localToContent(0, 0);
    EXPECT_DOUBLE_EQ(c.x, 130);  // 100 + 2 * 15
    // Inserting again into the same group moves it within the group, not twice.
    to->insert(r);
    EXPECT_EQ(to->numChildren(), 2);
    // Without an index, insert puts the child on top, so r goes from position 1 to 2.
    EXPECT_EQ(to->child(2), r);
    // A group never goes into its own subtree.
    auto inner = display::newGroup(to.get());
    testing::internal::CaptureStderr();
    inner->insert(to);
    // Accepting the insert would make the tree a loop, so it is refused with a message and both
    // groups stay where they were.
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(to->parent(), display::stage().get());
    EXPECT_EQ(inner->numChildren(), 0);
}

TEST_F(DisplayTree, RemovedObjectsAreSafeHandles) {
    auto g = display::newGroup();
    auto child = display::newRect(0, 0, 10, 10, g.get());
    auto grandChild = display::newGroup(g.get());
    auto leaf = display::newCircle(0, 0, 5, grandChild.get());
    // A listener holding its own object must not keep it alive after removal.
    std::weak_ptr<Rect> watch = child;
    // The object owns the listener and the listener owns the object, a cycle that reference
    // counting cannot free. Removal has to drop the listeners to break it.
    child->addEventListener("touch", [child](TouchEvent&) { return child->alpha > 0; });
    g->removeSelf();
    EXPECT_TRUE(g->removed());
    // Removal reaches every level below the group, here a circle two levels down.
    EXPECT_TRUE(leaf->removed());
    EXPECT_EQ(g->parent(), nullptr);
    EXPECT_EQ(g->numChildren(), 0);
    EXPECT_EQ(display::stage()->indexOf(g.get()), 0);
    EXPECT_FALSE(child->hasEventListener("touch"));
    // Everything after removal is a no-op.
    g->removeSelf();
    g->insert(display::newRect(0, 0, 1, 1));
    EXPECT_EQ(g->numChildren(), 0);
    display::stage()->insert(leaf);
    EXPECT_EQ(display::stage()->indexOf(leaf.get()), 0);
    // An id of 0 means that no listener was registered.
    EXPECT_EQ(leaf->addEventListener("touch", [](TouchEvent&) { return true; }), 0u);
    // Lets go of the last handle outside the tree; the weak pointer then expires only if the
    // listener's copy is gone too.
    child.reset();
    EXPECT_TRUE(watch.expired());
    // Removing by index destroys too.
    auto h = display::newGroup();
    auto r = display::newRect(0, 0, 1, 1, h.get());
    h->remove(1);
    EXPECT_TRUE(r->removed());
    h->remove(7);  // out of range: nothing
    // Removal through a plain pointer when the tree holds the only reference.
    DisplayObject* onlyInTree = display::newRect(0, 0, 1, 1, h.get()).get();
    // The parent gives up the last reference while the object's own method is running, so that
    // method has to keep the object alive until it returns.
    onlyInTree->removeSelf();
    EXPECT_EQ(h->numChildren(), 0);
}

TEST_F(DisplayTree, GroupSizeIsTheBoxOfItsTransformedChildren) {
    auto g = display::newGroup();
    g->x = 50;
    g->xScale = 3;                                     // the group's own transform does not count in its size
    auto a = display::newRect(0, 0, 20, 10, g.get());  // centre (10, 5)
    a->rotation = 90;                                  // 10 x 20 about (10, 5): x 5..15, y -5..15
    auto b = display::newRect(40, 40, 10, 10, g.get());
    b->xScale = 2;    // x 35..55
    b->yScale = 0.5;  // y 42.5..47.5
    // The union of both children: a supplies the left and top edges, 5 and -5, and b the right and
    // bottom ones, 55 and 47.5. That gives a size of 50 by 52.5.
    expectBounds(g->localBox(), 5, -5, 55, 47.5);
    EXPECT_NEAR(g->width(), 50, 1e-9);
    EXPECT_NEAR(g->height(), 52.5, 1e-9);
    // A child's own size stays unscaled.
    EXPECT_DOUBLE_EQ(b->width(), 10);
    // Here the group's transform does count: x runs from 65 to 215, while y is unchanged because
    // only xScale was set.
    expectBounds(g->contentBounds(), 50 + 3 * 5, -5, 50 + 3 * 55, 47.5);
    auto rotated = display::newRect(0, 0, 10, 10);
    rotated->rotation = 45;
    // Half the diagonal of a 10 x 10 square, about 7.07. Turned by 45 degrees about (5, 5), its
    // box runs from about -2.07 to 12.07 on both axes.
    double half = 5 * std::sqrt(2.0);
    expectBounds(rotated->contentBounds(), 5 - half, 5 - half, 5 + half, 5 + half);
    EXPECT_DOUBLE_EQ(display::newGroup()->width(), 0);
}

TEST_F(DisplayTree, ReferencePointsKeepTheObjectInPlace) {
    struct Case {
        const char* code;
        double x, y;
    };
    // A 40 x 20 rectangle with its top-left corner at (100, 50).
    const Case cases[] = {{"c", 120, 60},  {"tl", 100, 50}, {"tc", 120, 50}, {"tr", 140, 50}, {"cr", 140, 60},
                          {"br", 140, 70}, {"bc", 120, 70}, {"bl", 100, 70}, {"cl", 100, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto r = display::newRect(100, 50, 40, 20);
        // x and y move to the named point while the box stays put: for "cr" they become 100 + 40 =
        // 140 and 50 + 20 / 2 = 60.
        r->setReferencePoint(c.code);
        EXPECT_NEAR(r->x, c.x, 1e-9);
        EXPECT_NEAR(r->y, c.y, 1e-9);
        expectBounds(r->contentBounds(), 100, 50, 140, 70);
    }
    // Scale and rotation turn about the reference point.
    auto r = display::newRect(100, 50, 40, 20);
    r->setReferencePoint(ReferencePoint::TopLeft);
    r->xScale = r->yScale = 2;
    expectBounds(r->contentBounds(), 100, 50, 180, 90);
    r->rotation = 90;
    // The scaled size is 80 x 40. A quarter turn about (100, 50) sends the width down and the
    // height to the left, giving x 60 to 100 and y 50 to 130.
    expectBounds(r->contentBounds(), 60, 50, 100, 130);
    // Moving it afterwards places that corner.
    r->rotation = 0;
    r->x = 0;
    r->y = 0;
    // Only the rotation was undone; the scale of 2 still applies, hence 80 x 40.
    expectBounds(r->contentBounds(), 0, 0, 80, 40);
    // A group's reference is its origin until told otherwise.
    auto g = display::newGroup();
    display::newRect(10, 10, 20, 20, g.get());
    g->xScale = 2;
    // The child spans x 10 to 30, and scaling by 2 from the group's origin gives 20 to 60.
    expectBounds(g->contentBounds(), 20, 10, 60, 30);
    g->setReferencePoint("c");
    // The middle of 20 to 60. Going back to scale 1 then shrinks the box about 40, to 30 to 50,
    // and not towards the origin.
    EXPECT_NEAR(g->x, 40, 1e-9);
    g->xScale = 1;
    expectBounds(g->contentBounds(), 30, 10, 50, 30);
    // An unknown code changes nothing.
    auto q = display::newRect(0, 0, 10, 10);
    testing::internal::CaptureStderr();
    q->setReferencePoint("middle");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("middle"), std::string::npos);
    // Still the centre of the 10-wide rectangle, so the rejected code did not move the reference.
    EXPECT_DOUBLE_EQ(q->x, 5);
    EXPECT_FALSE(referencePointFromCode("xx"));
}

TEST_F(DisplayTree, LocalAndContentCoordinatesRoundTrip) {
    auto outer = display::newGroup();
    outer->x = 100;
    outer->y = 50;
    outer->xScale = outer->yScale = 2;
    auto inner = display::newGroup(outer.get());
    inner->rotation = 90;
    inner->x = 10;
    Point c = inner->localToContent(5, 0);  // rotated onto +y
    // The inner group turns (5, 0) into (0, 5) and its x of 10 makes that (10, 5). The outer one
    // doubles it and adds (100, 50), which gives (120, 60).
    EXPECT_NEAR(c.x, 100 + 2 * 10, 1e-9);
    EXPECT_NEAR(c.y, 50 + 2 * 5, 1e-9);
    Point back = inner->contentToLocal(c.x, c.y);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // The scene-coordinates case: a group at (100, 50) scaled 2.
    Point scene = outer->contentToLocal(300, 250);
    // The outer transform undone: (300 - 100) / 2 and (250 - 50) / 2 are both 100.
    EXPECT_NEAR(scene.x, 100, 1e-9);
    EXPECT_NEAR(scene.y, 100, 1e-9);
}

TEST_F(DisplayTree, HitTestFollowsVisibilityAlphaAndTheTransformedBox) {
    auto root = display::newGroup();
    auto clear = display::newRect(0, 0, 480, 320, root.get());
    clear->setFillColor(0, 0, 0, 0);  // a transparent fill is still hit
    auto hidden = display::newGroup(root.get());
    auto insideHidden = display::newRect(0, 0, 480, 320, hidden.get());
    hidden->isVisible = false;
    auto faded = display::newRect(0, 0, 100, 100, root.get());
    faded->alpha = 0;
    auto fadedButHittable = display::newRect(0, 0, 100, 100, root.get());
    fadedButHittable->alpha = 0;
    fadedButHittable->isHitTestable = true;
    auto hiddenLeaf = display::newRect(0, 0, 100, 100, root.get());
    hiddenLeaf->isVisible = false;
    auto blocker = display::newRect(0, 0, 100, 100, root.get());  // never visible, catches touches
    blocker->isVisible = false;
    blocker->isHitTestable = true;
    auto turned = display::newRect(200, 100, 100, 10, root.get());  // centre (250, 105)
    turned->rotation = 90;                                          // now 10 wide, 100 high

    auto hits = display::hitTest(50, 50);
    // Hits come topmost first. The faded and hidden rectangles cover this point too, but are
    // skipped because isHitTestable was not set on them.
    EXPECT_EQ(hits, (std::vector<DisplayObjectPtr>{blocker, fadedButHittable, clear}));
    // Inside the rotated box only, not inside its unrotated one.
    EXPECT_EQ(display::hitTest(252, 140), (std::vector<DisplayObjectPtr>{turned, clear}));
    // The turned rectangle covers x 245 to 255 and y 55 to 155. This point lies only in the box it
    // had before the rotation, x 200 to 300 and y 100 to 110.
    EXPECT_EQ(display::hitTest(290, 105), (std::vector<DisplayObjectPtr>{clear}));
    // Invisible ancestors hide even hit-testable leaves; a group is never hit itself.
    insideHidden->isHitTestable = true;
    EXPECT_EQ(display::hitTest(400, 300), (std::vector<DisplayObjectPtr>{clear}));
    root->isVisible = false;
    EXPECT_TRUE(display::hitTest(50, 50).empty());
    // A leaf scaled to nothing cannot be hit.
    root->isVisible = true;
    // A scale of 0 cannot be inverted, so no local point corresponds to the touch. The same place
    // hit this rectangle a few lines above.
    clear->xScale = 0;
    EXPECT_EQ(display::hitTest(400, 300), (std::vector<DisplayObjectPtr>{}));
}

TEST_F(DisplayTree, LetterboxOffsetsFollowTheScreen) {
    struct Case {
        int w, h;
        double scale, originX, originY;
    };
    // The scale is the smaller of w / 480 and h / 320. For 1280 x 640 that is 2, so 640 content
    // units are visible across; the 160 beyond 480 are split between both sides and the origin
    // becomes -80.
    const Case cases[] = {{960, 640, 2, 0, 0},
                          {1280, 640, 2, -80, 0},
                          {480, 480, 1, 0, -80},
                          {1440, 960, 3, 0, 0},
                          {240, 160, 0.5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        display::setScreenSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(display::pixelScale(), c.scale);
        EXPECT_DOUBLE_EQ(display::contentScaleX(), 1 / c.scale);
        EXPECT_DOUBLE_EQ(display::screenOriginX(), c.originX);
        EXPECT_DOUBLE_EQ(display::screenOriginY(), c.originY);
        // The origin is zero or negative, so this adds the extra strips on both sides: 480 + 2 *
        // 80 = 640 in the second case.
        EXPECT_DOUBLE_EQ(display::viewableContentWidth(), 480 - 2 * c.originX);
    }
}

TEST_F(DisplayTree, LinesGrowAndPolygonsCentreOnTheirBox) {
    auto line = display::newLine(10, 10, 30, 10);
    line->append(30, 40);
    EXPECT_EQ(line->points().size(), 3u);
    // The box has to take in the appended point, which alone extends it down to y 40.
    expectBounds(line->contentBounds(), 10, 10, 30, 40);
    auto poly = display::newPolygon(100, 100, {{0, 0}, {40, 0}, {20, 30}});
    // The given position becomes the centre of the points' 40 x 30 box, so the edges lie at 100 ±
    // 20 and 100 ± 15.
    expectBounds(poly->contentBounds(), 80, 85, 120, 115);
}

TEST_F(DisplayTree, TextsMeasureTheirContent) {
    auto t = display::newText("Hello", 10, 20, "Velmarc", 15);
    // Glyph sizes depend on the font in use, so only lower limits are checked.
    EXPECT_GT(t->width(), 20);
    EXPECT_GT(t->height(), 10);
    EXPECT_NEAR(t->contentBounds().xMin, 10, 1e-9);
    EXPECT_NEAR(t->contentBounds().yMin, 20, 1e-9);
    double oneLine = t->height(), shortWidth = t->width();
    double centre = t->x;
    t->setText("Hello, islands");
    EXPECT_GT(t->width(), shortWidth);
    EXPECT_DOUBLE_EQ(t->x, centre);  // the reference point stays put
    t->setText("two\nlines");
    // The height grows by whole lines, even though the second line is a different text.
    EXPECT_NEAR(t->height(), 2 * oneLine, 1e-9);
    auto big = display::newText("Hello", 0, 0, "Helvetica", 30);
    // Twice the size should give about twice the width; the factor of 1.6 leaves room for the
    // different font name.
    EXPECT_GT(big->width(), 1.6 * shortWidth);
}
