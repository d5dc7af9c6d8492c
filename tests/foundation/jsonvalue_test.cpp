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

}  // namespace
}  // namespace tindora
