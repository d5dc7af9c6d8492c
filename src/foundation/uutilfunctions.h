// Small shared functions with no game rule of their own.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tindora {

namespace Util {

struct HoursMinutesSeconds {
    double hours = 0;
    double minutes = 0;
    double seconds = 0;  // keeps any fraction
};
// No day part: 90000 s are 25 hours. A negative time gives three negative parts.
HoursMinutesSeconds secondsToHoursMinutesSeconds(double seconds);

// n distinct numbers from 1 to max in the order drawn; nothing when max < n.
std::optional<std::vector<int>> getNRandomNumbers(int n, int max);

// Insertion into a new list: each value goes before the first position whose
// neighbours satisfy belongsBefore(value, previous, current), where previous is
// null at the first position; else it is appended. The predicate sees both
// neighbours on purpose: callers place items between matching ones.
template <typename T, typename Pred>
std::vector<T> sort(const std::vector<T>& items, Pred belongsBefore) {
    std::vector<T> out;
    out.reserve(items.size());
    for (const auto& v : items) {
        std::size_t at = out.size();
        for (std::size_t i = 0; i < out.size(); ++i) {
            const T* previous = i == 0 ? nullptr : &out[i - 1];
            if (belongsBefore(v, previous, out[i])) {
                at = i;
                break;
            }
        }
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), v);
    }
    return out;
}

// The rule the game's lists are sorted by: a value goes before the head when its key
// is strictly lower, between two neighbours when strictly above the one's and strictly
// below the other's. Distinct keys come out rising; a key equal to one already placed
// in front of a larger one goes to the end.
template <typename T, typename Key>
std::vector<T> sortByRisingKey(const std::vector<T>& items, Key key) {
    return sort(items, [&key](const T& value, const T* previous, const T& current) {
        const auto k = key(value);
        return k < key(current) && (!previous || k > key(*previous));
    });
}

template <typename T>
void addAll(const std::vector<T>& source, std::vector<T>& target) {
    target.insert(target.end(), source.begin(), source.end());
}

// The game server escapes quotes, braces, points and blanks in its JSON replies
// (upper-case codes only) and adds backslashes; this undoes both.
std::string unescapeSymbols(const std::string& text);
std::string escapeSymbols(const std::string& text);

}  // namespace Util

}  // namespace tindora
