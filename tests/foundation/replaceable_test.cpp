// Operations swapped for a while: the newest swap in force is called, and ending
// any swap, in any order, leaves the others as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/dreplaceable.h"

using namespace tindora;

namespace {

using Greeting = Replaceable<std::string(int)>;
auto saying(const std::string& text) {
    return [text](int n) { return text + std::to_string(n); };
}

TEST(Replaceable, NestedSwapsEndInAnyOrder) {
    struct Case {
        const char* what;
        int firstToEnd;  // 0: the outer swap, 1: the inner one
        const char* afterFirstEnd;
    };
    const Case kCases[] = {{"inner first", 1, "outer1"}, {"outer first", 0, "inner1"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Greeting greet(saying("base"));
        Override swaps[2] = {greet.override(saying("outer")), greet.override(saying("inner"))};
        EXPECT_EQ(greet(1), "inner1");
        swaps[c.firstToEnd].reset();
        EXPECT_EQ(greet(1), c.afterFirstEnd);
        EXPECT_TRUE(greet.isSwapped());
        swaps[1 - c.firstToEnd].reset();
        EXPECT_EQ(greet(1), "base1");
        EXPECT_FALSE(greet.isSwapped());
    }
}

TEST(Replaceable, ANewBaseStaysUnderTheSwapsInForce) {
    Greeting greet;
    EXPECT_EQ(greet(3), "") << "no operation: a default value";
    Override swap = greet.override(saying("swap"));
    greet = saying("base");
    EXPECT_EQ(greet(3), "swap3");
    swap.reset();
    EXPECT_EQ(greet(3), "base3");
}

// The swapper and the operation may end in either order; a swap may end itself
// while it runs.
TEST(Replaceable, AnOverrideOutlivingItsOperationOrEndingInsideItIsHarmless) {
    Override lasting;
    {
        Greeting greet(saying("base"));
        lasting = greet.override(saying("swap"));
        EXPECT_TRUE(lasting.active());
    }
    EXPECT_FALSE(lasting.active());
    lasting.reset();

    Greeting greet(saying("base"));
    Override self;
    self = greet.override([&](int n) {
        self.reset();
        return "once" + std::to_string(n);
    });
    EXPECT_EQ(greet(1), "once1");
    EXPECT_EQ(greet(1), "base1");
}

}  // namespace
