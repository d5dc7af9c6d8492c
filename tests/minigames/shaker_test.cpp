// The tracing game's colour meter, on its own.
#include <gtest/gtest.h>

#include "minigames/tracer/imsquigglyview.h"

using namespace tindora;

// Feeds distances to a meter whose limit is 100 and checks its colour and exclamation mark. Red
// grows linearly to 255 and green to 100, and both stay there beyond the limit: 50 gives 127.5 and
// 50, while 250 gives the same as 100. The mark appears at exactly 75.
TEST(DistanceMeterTest, BlackOnTheLineOrangeAtTheLimitWithTheExclamationFromThreeQuarters) {
    struct Case {
        double d;
        double r, g;
        bool exclamation;
    };
    const Case cases[] = {{0, 0, 0, false},       {50, 127.5, 50, false}, {74.9, 255 * 0.749, 74.9, false},
                          {75, 191.25, 75, true}, {100, 255, 100, true},  {250, 255, 100, true}};
    DistanceMeter meter(100);
    EXPECT_EQ(meter.meter->width(), 38);
    EXPECT_EQ(meter.meter->height(), 43);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        meter.setDistance(c.d);
        EXPECT_NEAR(meter.curColor.r, c.r, 1e-9);
        EXPECT_NEAR(meter.curColor.g, c.g, 1e-9);
        EXPECT_EQ(meter.curColor.b, 0);
        EXPECT_EQ(meter.exclamation->isVisible, c.exclamation);
    }
}
