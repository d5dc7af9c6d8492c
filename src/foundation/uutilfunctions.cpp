/*
 * Splits times, draws distinct numbers and translates the server's escape codes, both ways through
 * one table.
 */
#include "foundation/uutilfunctions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/urandom.h"

namespace tindora {

namespace Util {
namespace {
// The search resumes behind each replacement, so inserted text is not replaced again. `from` must
// not be empty, or the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}
}  // namespace

HoursMinutesSeconds secondsToHoursMinutesSeconds(double seconds) {
    // The size is split first and the sign put back after, since floor would push negative parts
    // away from zero: -90 gives -1 minute and -30 seconds.
    double sign = seconds < 0 ? -1 : 1;
    double rest = std::abs(seconds);
    double hours = std::floor(rest / 3600);
    rest -= hours * 3600;
    double minutes = std::floor(rest / 60);
    rest -= minutes * 60;
    return {sign * hours, sign * minutes, sign * rest};
}

std::optional<std::vector<int>> getNRandomNumbers(int n, int max) {
    if (max < n) return std::nullopt;
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(std::max(0, n)));
    // Repeats are drawn again. This can end because max >= n always leaves an unused number.
    while (static_cast<int>(out.size()) < n) {
        int k = Random::range(1, max);
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    }
    return out;
}

// The server's codes, in the order both directions apply them.
constexpr std::pair<const char*, const char*> kEscapes[] = {
    {"%22", "\""}, {"%7B", "{"}, {"%7D", "}"}, {"%2E", "."}, {"%20", " "},
};

std::string unescapeSymbols(const std::string& text) {
    std::string s = text;
    for (const auto& [code, symbol] : kEscapes) s = replaceAll(s, code, symbol);
    // Backslashes are dropped for good; escapeSymbols does not restore them.
    std::erase(s, '\\');
    return s;
}

std::string escapeSymbols(const std::string& text) {
    std::string s = text;
    for (const auto& [code, symbol] : kEscapes) s = replaceAll(s, symbol, code);
    return s;
}
}  // namespace Util

}  // namespace tindora
