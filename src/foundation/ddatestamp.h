// The stamps of local calendar time that the database and the home-island file keep.
#pragma once
#include <ctime>
#include <optional>

#include "foundation/json.h"

namespace tindora {

// A local calendar time as stored: {year, month, day, hour, min, sec, wday, yday, isdst}
// (month 1-12, wday 1 = Sunday, yday 1 = 1 January, isdst a bool).
namespace DateStamp {
Json now();  // from the wall clock (platform::wallclock)
Json fromTime(std::time_t t);
// The stamp of a record or of its JSON text; nothing when it is not a stamp.
std::optional<Json> decode(const Json& stampOrText);
// The absolute time of a stamp, from its year, month, day, hour, min, sec and isdst.
std::time_t toTime(const Json& stamp);
// Whole seconds from the stamp to now; negative when the clock was set back.
long long secondsSince(const Json& stamp);
}  // namespace DateStamp

}  // namespace tindora
