/*
 * Loads JSON resource files as checked tables and reads loosely typed JSON values as numbers or
 * map keys. loadTable reads, parses, tests the shape and then runs the caller's check; the first
 * fault found is the one reported. The name of a refused required table is kept in the Modules
 * state, where refusedRequiredTable finds it.
 */
#include "foundation/ufiles.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>

#include "foundation/dmodules.h"
#include "platform/files.h"

namespace tindora {

namespace {
struct TableState {
    std::optional<std::string> refusedRequired;
};

// What keeps a text from being a table of that shape, or nothing.
std::optional<std::string> tableFault(const std::optional<std::string>& text, TableShape shape, Json& out) {
    if (!text) return "cannot be read";
    // The parser counts bytes from 1 and reports the end of the input as one past the last byte.
    // The 6 bytes {"a":1 therefore fail at byte 7 and count as cut short.
    try {
        out = Json::parse(*text);
    } catch (const Json::parse_error& e) {
        // The parser's own message quotes the bytes it read; only the place is given.
        if (e.byte >= text->size())
            return "is cut short (parse error at its end, byte " + std::to_string(text->size()) + ")";
        return "is not valid JSON (parse error at byte " + std::to_string(e.byte) + ")";
    }
    if (shape == TableShape::object && !out.is_object()) return std::string("is not an object of records");
    if (shape == TableShape::list && !out.is_array()) return std::string("is not a list of records");
    return std::nullopt;
}
}  // namespace

std::optional<Json> loadTable(const std::string& file, TableShape shape, TableNeed need, TableCheck check) {
    Json table;
    auto fault = tableFault(platform::readFile(platform::resourcePath(file)), shape, table);
    // The check only runs on a table that was parsed and has the asked shape, so it may rely on
    // both.
    if (!fault && check) fault = check(table);
    if (!fault) return table;
    auto& refused = Modules::state<TableState>().refusedRequired;
    if (need == TableNeed::required) {
        // Later required tables are still refused, but neither reported nor noted, so the state
        // keeps the first name.
        if (refused) return std::nullopt;  // the launch stops on the first: one line
        refused = file;
        std::cerr << "The resource file " << file << " " << *fault << "; the game cannot run without it\n";
    } else {
        std::cerr << "The resource file " << file << " " << *fault << "\n";
    }
    return std::nullopt;
}

std::optional<std::string> refusedRequiredTable() { return Modules::state<TableState>().refusedRequired; }

std::optional<Json> loadInfo(const std::string& file) { return loadTable(file); }

// Text must be used up to its last character: "12.5" gives 12.5, but "12px" gives nothing because
// stod stops after 2 of 4 characters.
std::optional<double> dataNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    // stod throws when the text does not start with a number or the number is out of range; both
    // end as nothing.
    try {
        std::size_t used = 0;
        const double d = std::stod(text, &used);
        if (used == text.size()) return d;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::string idText(const Json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.get<std::int64_t>());
    if (id.is_number_unsigned()) return std::to_string(id.get<std::uint64_t>());
    if (id.is_number_float()) {
        // Only a whole number inside the range of long long has a text without a fraction.
        const double d = id.get<double>();
        // The bound lies just under the largest long long, about 9.22e18, since casting a double
        // beyond it is undefined. So 12.0 becomes "12", while 12.5 falls through to its JSON text.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18)
            return std::to_string(static_cast<long long>(d));
    }
    return id.dump();
}

}  // namespace tindora
