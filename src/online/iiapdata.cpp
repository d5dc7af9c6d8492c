/*
 * Builds the product tables from three arrays of five and one rule for the ids. Position i of an
 * array belongs to the ids ending in i + 1, so a pack's amount and price must stay at matching
 * positions. Each table is built at its first call and kept, and callers get a reference to it.
 */
#include "online/iiapdata.h"

namespace tindora {

namespace IAPData {

namespace {
constexpr std::array<long long, 5> kStarmoney = {30, 120, 350, 1000, 2500};
// Each entry is 300 times the starmoney entry at the same position: 30 goes with 9000, 2500 with
// 750000.
constexpr std::array<long long, 5> kCaps = {9000, 36000, 105000, 300000, 750000};
constexpr std::array<const char*, 5> kPrices = {"2.99", "9.99", "24.99", "49.99", "99.99"};

std::vector<std::string> ids(const std::string& suffix) {
    std::vector<std::string> list;
    for (int i = 1; i <= 5; ++i) list.push_back(std::string(bundleId) + "." + suffix + std::to_string(i));
    return list;
}
}  // namespace

const std::vector<std::string>& starmoneyProducts() {
    static const std::vector<std::string> list = ids("sm");
    return list;
}

const std::vector<std::string>& moneyProducts() {
    static const std::vector<std::string> list = ids("coins");
    return list;
}

const std::vector<std::string>& productIds() {
    static const std::vector<std::string> list = [] {
        auto all = starmoneyProducts();
        // Both iterators must come from the same vector, which holds because moneyProducts()
        // returns a reference to its static list.
        all.insert(all.end(), moneyProducts().begin(), moneyProducts().end());
        return all;
    }();
    return list;
}

const std::map<std::string, long long>& productAmounts() {
    static const std::map<std::string, long long> amounts = [] {
        std::map<std::string, long long> m;
        for (std::size_t i = 0; i < 5; ++i) {
            // For i = 2 the id ending in sm3 gets 350 and the one ending in coins3 gets 105000.
            m[starmoneyProducts()[i]] = kStarmoney[i];
            m[moneyProducts()[i]] = kCaps[i];
        }
        return m;
    }();
    return amounts;
}

const std::vector<platform::store::Product>& builtInProducts() {
    static const std::vector<platform::store::Product> list = [] {
        std::vector<platform::store::Product> l;
        for (std::size_t i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i + 1);
            l.push_back({starmoneyProducts()[i], "SM" + n, "starmoney " + n, kPrices[i]});
        }
        for (std::size_t i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i + 1);
            l.push_back({moneyProducts()[i], "C" + n, "coins " + n, kPrices[i]});
        }
        return l;
    }();
    return list;
}

}  // namespace IAPData

}  // namespace tindora
