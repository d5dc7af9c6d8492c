// The number-keyed tables' rule on the wire: a list, or a record when sparse.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "online/sserverdatatranslator.h"

using namespace tindora;
using nlohmann::json;

// Passes maps with numeric keys to writeNumberKeyedTable and compares the whole JSON value. In a
// list, key k lands at index k - 1 and gaps become null; in a record, the keys become strings.
TEST(ServerDataTranslatorTable, ListUnlessSparse) {
    struct Case {
        std::map<long long, json> table;
        json want;
    };
    // A lone key 10 still gives a list and a lone 11 a record. With highest key 12, six entries
    // keep the list while three do not.
    const Case cases[] = {
        {{}, json::array()},
        {{{1, "a"}}, json::array({"a"})},
        {{{2, "b"}}, json::array({nullptr, "b"})},
        {{{10, "x"}},
         json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "x"})},
        {{{11, "x"}}, json{{"11", "x"}}},
        {{{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}, {12, "l"}},
         json::array({"a", "b", "c", "d", "e", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "l"})},
        {{{1, "a"}, {2, "b"}, {12, "l"}}, json{{"1", "a"}, {"2", "b"}, {"12", "l"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want.dump());
        EXPECT_EQ(ServerDataTranslator::writeNumberKeyedTable(c.table), c.want);
    }
}
