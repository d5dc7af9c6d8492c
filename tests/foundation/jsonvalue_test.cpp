#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "foundation/json.h"

namespace tindora {
namespace {

TEST(JsonValue, CopiesAreDeepAndAMovedFromValueReadsAsNull) {
    JsonValue original(Json{{"minLevel", 3}});
    JsonValue copy = original;
    copy.get()["minLevel"] = 4;
    EXPECT_EQ(original.get()["minLevel"], 3);

    JsonValue moved = std::move(original);
    EXPECT_EQ(moved.get()["minLevel"], 3);
    EXPECT_TRUE(
        original.get().is_null());  // NOLINT(bugprone-use-after-move): the state after a move is the point

    original = copy;
    EXPECT_EQ(static_cast<const Json&>(original)["minLevel"], 4);
    EXPECT_TRUE(JsonValue().get().is_null());
}

// Code that only asks whether a held id is null, or a test comparing it, reads the
// holder as it read the value.
TEST(JsonValue, AsksNullAndComparesAsTheValueDoes) {
    struct Case {
        Json value;
        bool null;
        int number;
        bool equal;
    };
    const Case cases[] = {
        {Json(), true, 0, false},     {Json(0), false, 0, true},        {Json(7), false, 7, true},
        {Json("7"), false, 7, false}, {Json::array(), false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const JsonValue held(c.value);
        EXPECT_EQ(held.is_null(), c.null);
        EXPECT_EQ(held == c.number, c.equal);
        EXPECT_EQ(c.number == held, c.equal);
        EXPECT_TRUE(held == c.value);
    }
}

}  // namespace
}  // namespace tindora
