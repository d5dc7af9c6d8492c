// A set of members (objects, numbers or texts). Traversal order is the hash order:
// `any` and `getRandom` promise no particular member.
#pragma once
#include <cstddef>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "foundation/urandom.h"

namespace tindora {

// Uniqueness rests on Hash and on the == of T, so a T without a std::hash needs a Hash of its own.
// An insertion may rehash, which invalidates iterators taken from begin().
template <typename T, typename Hash = std::hash<T>>
class Set {
  public:
    Set() = default;
    // Goes through add, so repeats collapse and null handles drop out: {3, 3, 5} gives two
    // members.
    explicit Set(const std::vector<T>& list) {
        for (const auto& x : list) add(x);
    }

    static Set unite(const Set& a, const Set& b) {
        Set s = a;
        for (const auto& x : b.members_) s.add(x);
        return s;
    }
    // Looks up each member of a in b: {1, 2, 3} and {2, 3, 4} give {2, 3}.
    static Set intersection(const Set& a, const Set& b) {
        Set s;
        for (const auto& x : a.members_)
            if (b.contains(x)) s.add(x);
        return s;
    }

    // Adding a null handle does nothing.
    void add(const T& x) {
        // Decided for each T at compile time: a number has no comparison with nullptr, so the test
        // must vanish there for the class to build.
        if constexpr (requires { x == nullptr; }) {
            if (x == nullptr) return;
        }
        members_.insert(x);
    }
    void remove(const T& x) { members_.erase(x); }
    bool contains(const T& x) const { return members_.count(x) > 0; }
    bool isEmpty() const { return members_.empty(); }
    std::size_t size() const { return members_.size(); }

    std::optional<T> any() const {
        if (members_.empty()) return std::nullopt;
        return *members_.begin();
    }
    std::optional<T> getRandom() const {
        if (members_.empty()) return std::nullopt;
        // Positions count from 1, hence the k - 1 steps below: with three members, k = 3 moves two
        // steps, to the last. The iterator only goes forward, so the cost grows with the size.
        int k = Random::range(1, static_cast<int>(members_.size()));
        auto it = members_.begin();
        std::advance(it, k - 1);
        return *it;
    }

    // Members must be texts or numbers.
    std::string toString() const {
        std::ostringstream out;
        out << "{";
        bool first = true;
        for (const auto& x : members_) {
            if (!first) out << ", ";
            first = false;
            out << x;
        }
        out << "}";
        return out.str();
    }
    void print() const { std::cout << toString() << "\n"; }

    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

  private:
    std::unordered_set<T, Hash> members_;
};

}  // namespace tindora
