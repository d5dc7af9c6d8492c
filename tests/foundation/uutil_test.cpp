// Containers, the small utilities and the vector functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/containers.h"
#include "foundation/urandom.h"
#include "foundation/ustack.h"
#include "foundation/uutilfunctions.h"
#include "foundation/uvectormath.h"

using namespace tindora;

namespace {

TEST(Util, SecondsSplit) {
    struct Case {
        double in, h, m, s;
    };
    const Case cases[] = {
        {125, 0, 2, 5}, {-125, 0, -2, -5}, {90000, 25, 0, 0}, {3725.5, 1, 2, 5.5}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        auto r = Util::secondsToHoursMinutesSeconds(c.in);
        EXPECT_DOUBLE_EQ(r.hours, c.h);
        EXPECT_DOUBLE_EQ(r.minutes, c.m);
        EXPECT_DOUBLE_EQ(r.seconds, c.s);
    }
}

TEST(Util, NRandomNumbersAreDistinctAndInRange) {
    // Three distinct numbers cannot come from 1..2, so the result is empty.
    EXPECT_FALSE(Util::getNRandomNumbers(3, 2).has_value());
    for (int seed = 0; seed < 20; ++seed) {
        Random::seed(static_cast<std::uint64_t>(seed));
        // Asking for as many numbers as the range holds leaves only the order to chance; sorted,
        // the result must be exactly 1, 2 for every seed.
        auto two = Util::getNRandomNumbers(2, 2);
        ASSERT_TRUE(two.has_value());
        auto sorted = *two;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2}));

        auto five = *Util::getNRandomNumbers(5, 7);
        std::sort(five.begin(), five.end());
        // adjacent_find compares neighbours only, so it proves there are no duplicates just
        // because the values were sorted first.
        EXPECT_EQ(std::adjacent_find(five.begin(), five.end()), five.end());
        EXPECT_GE(five.front(), 1);
        EXPECT_LE(five.back(), 7);
    }
}

TEST(Util, EscapingOfServerReplies) {
    struct Case {
        std::string escaped, plain;
    };
    const Case cases[] = {
        {"%7B%22a%22:%201%2E5%7D", "{\"a\": 1.5}"},
        {"x\\\"y", "x\"y"},
        {"%7b%2e", "%7b%2e"},  // lower-case codes are not the server's
        {"100%25", "100%25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(Util::unescapeSymbols(c.escaped), c.plain);
    }
    // The colon, percent sign and backslash pass through unchanged, while braces, quotes, spaces
    // and dots become upper-case codes.
    EXPECT_EQ(Util::escapeSymbols("{\"a\": 1.5} 5%\\"), "%7B%22a%22:%201%2E5%7D%205%\\");
    EXPECT_EQ(Util::unescapeSymbols(Util::escapeSymbols("{\"k\": \"v w.\"}")), "{\"k\": \"v w.\"}");
}

TEST(Util, SortInsertsByTheNeighbourPredicate) {
    // Ascending by value: before the first current that is larger.
    auto ascending = [](int v, const int*, int current) { return v < current; };
    const std::vector<int> in{5, 1, 4, 1, 3};
    // Each value is inserted into the result built so far: 5, then 1 5, then 1 4 5. The second 1
    // is not less than the first, so it goes after it, and 3 lands before 4.
    EXPECT_EQ(Util::sort(in, ascending), (std::vector<int>{1, 1, 3, 4, 5}));
    EXPECT_EQ(in, (std::vector<int>{5, 1, 4, 1, 3}));

    // A predicate that needs the previous element: place a value right after its
    // own kind (same tens), else at the end.
    auto afterOwnKind = [](int v, const int* previous, int current) {
        return previous && *previous / 10 == v / 10 && current / 10 != v / 10;
    };
    // 12 goes between 11 and 21. For 13 the slot before 12 is refused, since 12 has the same tens,
    // and the slot before 21 is taken.
    EXPECT_EQ(Util::sort(std::vector<int>{11, 21, 12, 22, 13}, afterOwnKind),
              (std::vector<int>{11, 12, 13, 21, 22}));
    // At the first position previous is null.
    std::vector<bool> firstSawNull;
    // The predicate runs once in all: the first value has no neighbour to be compared with, and 2
    // is tested only against 1. Returning false everywhere appends the value.
    Util::sort(std::vector<int>{1, 2}, [&](int, const int* previous, int) {
        firstSawNull.push_back(previous == nullptr);
        return false;
    });
    EXPECT_EQ(firstSawNull, (std::vector<bool>{true}));
}

TEST(Util, AddAllAppendsInOrder) {
    std::vector<int> target{1};
    // The source comes first and the target, which is changed in place, second.
    Util::addAll(std::vector<int>{2, 3}, target);
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3}));
}

TEST(Containers, SetOperations) {
    Set<int> a(std::vector<int>{1, 2, 3});
    Set<int> b(std::vector<int>{3, 4});
    auto u = Set<int>::unite(a, b);
    auto i = Set<int>::intersection(a, b);
    // Three and two members share the 3, which counts once: 3 + 2 - 1 = 4.
    EXPECT_EQ(u.size(), 4u);
    EXPECT_EQ(i.toString(), "{3}");
    a.remove(2);
    EXPECT_FALSE(a.contains(2));
    EXPECT_TRUE(a.contains(1));

    Set<int> empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.any().has_value());
    EXPECT_FALSE(empty.getRandom().has_value());
    EXPECT_EQ(empty.toString(), "{}");

    // Every member can come out of getRandom.
    std::vector<bool> seen(5, false);
    Set<int> s(std::vector<int>{0, 1, 2, 3, 4});
    // The members double as indexes into seen, so they must stay within 0..4. With even draws, the
    // chance that 200 of them miss some member is about 5 * 0.8^200, which is negligible.
    for (int k = 0; k < 200; ++k) seen[static_cast<std::size_t>(*s.getRandom())] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 5);

    // Objects are members by identity; a null handle is not added.
    auto node = std::make_shared<int>(1);
    Set<std::shared_ptr<int>> nodes;
    nodes.add(node);
    nodes.add(nullptr);
    EXPECT_EQ(nodes.size(), 1u);
    EXPECT_FALSE(nodes.contains(std::make_shared<int>(1)));
}

TEST(Containers, StackPopsLastFirstAndNothingWhenEmpty) {
    Stack<std::string> s;
    EXPECT_FALSE(s.pop().has_value());
    // A pop on an empty stack must leave the container empty as well as return nothing.
    EXPECT_TRUE(s.items.empty());
    s.push("a");
    s.push("b");
    EXPECT_EQ(s.pop(), "b");
    EXPECT_EQ(s.pop(), "a");
    EXPECT_FALSE(s.pop().has_value());
}

TEST(VectorMath, DistanceToSegmentInItsThreeRegions) {
    struct Case {
        Vec2 p;
        double want;
    };
    const Vec2 a{0, 0}, b{4, 0};
    const Case cases[] = {
        {{-3, 4}, 5},  // before a: distance to a
        {{7, 4}, 5},   // beyond b along the direction: distance to b
        {{2, 3}, 3},   // over the segment: perpendicular
        {{0, -2}, 2},  // at a's end itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p[0] << "," << c.p[1]);
        EXPECT_DOUBLE_EQ(distanceToSegment(c.p, a, b), c.want);
    }
    // Both ends coincide, so the squared length is zero and cannot serve as a divisor for the
    // projection; the answer is the plain distance to the point, 5.
    EXPECT_DOUBLE_EQ(distanceToSegment({3, 4}, {0, 0}, {0, 0}), 5);  // a point-like segment
}

TEST(VectorMath, LinesAndProjection) {
    Line l = lineFromTwoPoints({0, 0}, {2, 2});  // y = x
    // The coefficients satisfy A*x + B*y + C = 0 and are not normalised, so a distance has to
    // divide by the root of A*A + B*B: |2*0 - 2*2| / sqrt(8) = sqrt(2).
    EXPECT_DOUBLE_EQ(l.A, 2);
    EXPECT_DOUBLE_EQ(l.B, -2);
    EXPECT_DOUBLE_EQ(l.C, 0);
    EXPECT_NEAR(distanceToLine({0, 2}, l.A, l.B, l.C), std::sqrt(2.0), 1e-12);
    // The two extra arguments equal A*A and B*B here, and the result matches the call without
    // them.
    EXPECT_NEAR(distanceToLine({0, 2}, l.A, l.B, l.C, 4, 4), std::sqrt(2.0), 1e-12);
    // |A| = |B|: the foot of the perpendicular.
    Vec2 f = projectionToLine({0, 2}, l.A, l.B, l.C);
    // The foot (1, 1) lies on y = x, and the step to it from (0, 2) is (1, -1), at right angles to
    // the line.
    EXPECT_DOUBLE_EQ(f[0], 1);
    EXPECT_DOUBLE_EQ(f[1], 1);
}

}  // namespace
