/*
 * Stores a path as one flat list of alternating x and y, so that point i, counted from 1, begins
 * at entry 2 * (i - 1).
 */
#include "world/ppath.h"

#include <iostream>

namespace tindora {

void Path::addPoint(int x, int y) {
    entries_.push_back(x);
    entries_.push_back(y);
}

std::optional<Isometry::Cell> Path::getPoint(int i) const {
    if (i < 1 || i > pointCount()) return std::nullopt;
    return Isometry::Cell{entries_[2 * (i - 1)], entries_[2 * (i - 1) + 1]};
}

std::string Path::toString() const {
    std::string text = "{";
    for (int i = 0; i < length(); i += 2) {
        text += "(" + std::to_string(entries_[i]) + "," + std::to_string(entries_[i + 1]) + ")";
    }
    return text + "}";
}

void Path::print() const { std::cout << toString() << '\n'; }

void Path::reverse() {
    // Swaps whole pairs, so (1,2)(3,4)(5,6) becomes (5,6)(3,4)(1,2). An empty path starts with hi
    // = -2 and skips the loop.
    for (int lo = 0, hi = length() - 2; lo < hi; lo += 2, hi -= 2) {
        std::swap(entries_[lo], entries_[hi]);
        std::swap(entries_[lo + 1], entries_[hi + 1]);
    }
}

}  // namespace tindora
