/*
 * Turns outside text and JSON into map ids and back. fromJson sends texts to parse and checks each
 * numeric storage kind itself, so 12, 12.0 and "12" in JSON give the same id. Input that fails a
 * check yields nothing rather than a clamped or cut value.
 */
#include "foundation/dmapid.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tindora {

// Leading zeros pass and are lost: "007" gives 7, whose key() is "7".
std::optional<MapId> MapId::parse(std::string_view text) {
    if (text == kHomeIslandKey) return homeIsland();
    // Digits only: from_chars alone would take a sign and stop short of a fraction.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A digit string past int is reported through ec: "2147483648" gives nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return MapId(value);
}

std::optional<MapId> MapId::fromJson(const Json& value) {
    if (value.is_string()) return parse(value.get_ref<const std::string&>());
    // Must precede the integer test, which is also true for unsigned values. The range is checked
    // before the cast, which could otherwise wrap a large number into a valid id.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return MapId(static_cast<int>(n));
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < 0 || n > std::numeric_limits<int>::max()) return std::nullopt;
        return MapId(static_cast<int>(n));
    }
    if (value.is_number_float()) {
        // A reply may write a whole number as 12.0.
        const double d = value.get<double>();
        if (!std::isfinite(d) || d < 0 || d > std::numeric_limits<int>::max() || std::floor(d) != d)
            return std::nullopt;
        return MapId(static_cast<int>(d));
    }
    return std::nullopt;
}

std::string MapId::key() const { return number_ ? std::to_string(*number_) : std::string(kHomeIslandKey); }

Json MapId::toJson() const { return number_ ? Json(*number_) : Json(kHomeIslandKey); }

}  // namespace tindora
