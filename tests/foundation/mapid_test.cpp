// Map ids as they enter from files, the database, server replies and events.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "foundation/dmapid.h"

using namespace tindora;

// Feeds MapId texts and JSON values and checks which become ids, and that an accepted id survives
// being written out and read again. An id is either an island number or the home island, which has
// no number, so the tests look at both the optional result and the optional number inside it.
// Refused input gives an empty result.
TEST(MapId, ATextIsAnIdOnlyInPlainDigitsOrAsTheHomeIslandsKey) {
    struct Case {
        const char* text;
        std::optional<int> number;  // nothing: not an exploration island
        bool home;
    };
    // 2147483647 is the largest int and still an id. One more is refused instead of wrapping to a
    // negative number.
    const Case kCases[] = {
        {"12", 12, false},
        {"0", 0, false},
        {"007", 7, false},
        {"2147483647", 2147483647, false},
        {"homeIsland", std::nullopt, true},
        {"12.0", std::nullopt, false},
        {" 12", std::nullopt, false},
        {"12 ", std::nullopt, false},
        {"+12", std::nullopt, false},
        {"1e1", std::nullopt, false},
        {"-12", std::nullopt, false},
        {"", std::nullopt, false},
        {"2147483648", std::nullopt, false},
        {"99999999999999999999", std::nullopt, false},
        {"0x1f", std::nullopt, false},
        {"homeisland", std::nullopt, false},
        {"../M12", std::nullopt, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const auto id = MapId::parse(c.text);
        ASSERT_EQ(id.has_value(), c.number.has_value() || c.home);
        // A refused text has nothing further to compare, and reading through the empty optional
        // would be undefined.
        if (!id) continue;
        EXPECT_EQ(id->number(), c.number);
        EXPECT_EQ(id->isHomeIsland(), c.home);
        EXPECT_EQ(MapId::parse(id->key()), id) << "its key reads back as the same id";
        EXPECT_EQ(MapId::fromJson(id->toJson()), id);
    }
}

TEST(MapId, AJsonValueIsAnIdWhenItIsAWholeNumberInRangeOrAText) {
    struct Case {
        Json value;
        std::optional<int> number;
    };
    // A JSON 12.0 is a whole number and passes, while the text "12.0" does not. Cutting to an int
    // would turn -0.5 into 0, and 4294967296, which is 2 to the power 32, would wrap to 0, so the
    // range has to be checked before converting.
    const Case kCases[] = {
        {12, 12},
        {12.0, 12},
        {"12", 12},
        {12.5, std::nullopt},
        {-1, std::nullopt},
        {-0.5, std::nullopt},
        {4294967296LL, std::nullopt},
        {1e300, std::nullopt},
        {"12.0", std::nullopt},
        {nullptr, std::nullopt},
        {true, std::nullopt},
        {Json::array({12}), std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value.dump());
        const auto id = MapId::fromJson(c.value);
        EXPECT_EQ(id ? id->number() : std::nullopt, c.number);
        // Needed beside the line above: the home island has no number either, so a value wrongly
        // read as home would pass that comparison.
        EXPECT_EQ(id.has_value(), c.number.has_value());
    }
    EXPECT_EQ(MapId::fromJson("homeIsland"), MapId::homeIsland());
    EXPECT_EQ(MapId::homeIsland().toJson(), "homeIsland");
    EXPECT_EQ(MapId(24).toJson(), 24);
    EXPECT_EQ(MapId(24).key(), "24");
}
