// The tracing game's figure files read as points and drawn as a line.
#include <gtest/gtest.h>

#include <vector>

#include "minigames/tracer/imsvgpathparser.h"

using namespace tindora;
using platform::Point;

// Parses polyline texts into points and builds a spline from points given directly. The first
// point is subtracted from all, so 30,40.25 after a start of 10.5,20 becomes 19.5,20.25. Tabs,
// newlines and repeated spaces separate points, and a second polyline is ignored.
TEST(SvgPathParser, ReadsTheFirstPointsAttributeShiftedToTheOrigin) {
    struct Case {
        const char* text;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {R"(<polyline points="100,50 300,50 300,200"/>)", {{0, 0}, {200, 0}, {200, 150}}},
        {"<svg><polyline fill=\"none\" points=\"10.5,20\n\t30,40.25  15,20\"/>"
         "<polyline points=\"1,1 2,2\"/></svg>",
         {{0, 0}, {19.5, 20.25}, {4.5, 0}}},
        {"<svg/>", {}},
        {R"(<polyline points="7,7"/>)", {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = SvgPathParser::parseText(c.text);
        // Fatal, because the loop indexes the expected points by the parsed count.
        ASSERT_EQ(got.size(), c.points.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].x, c.points[i].x);
            EXPECT_DOUBLE_EQ(got[i].y, c.points[i].y);
        }
    }
    // One point makes no line, so the result is empty and callers must test it before use.
    EXPECT_FALSE(SvgPathParser::createSpline({{0, 0}}));
    auto spline = SvgPathParser::createSpline({{0, 0}, {10, 0}, {10, 10}});
    ASSERT_TRUE(spline);
    EXPECT_EQ(spline->points().size(), 3u);
    EXPECT_EQ(spline->color.r, 255);
    EXPECT_EQ(spline->color.a, 100);
    EXPECT_EQ(spline->strokeWidth, 5);
}
