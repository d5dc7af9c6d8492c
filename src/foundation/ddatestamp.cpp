/*
 * Converts between absolute time and JSON records of local calendar fields. Writing shifts the C
 * library's offsets to calendar numbers, and toTime shifts them back before mktime applies the
 * local time zone. decode is the strict check for outside data, while toTime fills gaps with
 * defaults.
 */
#include "foundation/ddatestamp.h"

#include <nlohmann/json.hpp>

#include "platform/wallclock.h"

namespace tindora {

namespace DateStamp {

Json fromTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1. An unknown isdst
    // (negative) is stored as false.
    return {{"year", tm.tm_year + 1900}, {"month", tm.tm_mon + 1}, {"day", tm.tm_mday},
            {"hour", tm.tm_hour},        {"min", tm.tm_min},       {"sec", tm.tm_sec},
            {"wday", tm.tm_wday + 1},    {"yday", tm.tm_yday + 1}, {"isdst", tm.tm_isdst > 0}};
}

Json now() { return fromTime(platform::wallclock::now()); }

std::optional<Json> decode(const Json& stampOrText) {
    Json stamp = stampOrText;
    if (stampOrText.is_string()) {
        try {
            stamp = Json::parse(stampOrText.get<std::string>());
        } catch (const Json::parse_error&) {
            return std::nullopt;
        }
    }
    if (!stamp.is_object()) return std::nullopt;
    // contains goes first because [] on a mutable object would insert the missing key as null.
    // wday, yday and isdst are not required.
    for (const char* key : {"year", "month", "day", "hour", "min", "sec"})
        if (!stamp.contains(key) || !stamp[key].is_number()) return std::nullopt;
    return stamp;
}

namespace {
int part(const Json& stamp, const char* key, int fallback) {
    if (!stamp.is_object() || !stamp.contains(key) || !stamp[key].is_number()) return fallback;
    // Fractions are cut off: 5.9 gives 5.
    return static_cast<int>(stamp[key].get<double>());
}
}  // namespace

// An empty record gives local midnight of 1 January 1970. mktime carries overflow, so month 13
// becomes January of the next year.
std::time_t toTime(const Json& stamp) {
    std::tm tm{};
    tm.tm_year = part(stamp, "year", 1970) - 1900;
    tm.tm_mon = part(stamp, "month", 1) - 1;
    tm.tm_mday = part(stamp, "day", 1);
    tm.tm_hour = part(stamp, "hour", 0);
    tm.tm_min = part(stamp, "min", 0);
    tm.tm_sec = part(stamp, "sec", 0);
    // The stored flag settles the hour that a change back from summer time repeats.
    if (stamp.is_object() && stamp.contains("isdst") && stamp["isdst"].is_boolean())
        tm.tm_isdst = stamp["isdst"].get<bool>() ? 1 : 0;
    else
        tm.tm_isdst = -1;
    return std::mktime(&tm);
}

long long secondsSince(const Json& stamp) {
    return static_cast<long long>(platform::wallclock::now()) - static_cast<long long>(toTime(stamp));
}

}  // namespace DateStamp

}  // namespace tindora
