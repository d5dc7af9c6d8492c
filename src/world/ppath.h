// A path of subcells, as the walker takes them: the walker's own subcell first,
// the target last. The points are kept flat, x1, y1, x2, y2, ...
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "world/isometry.h"

namespace tindora {

class Path {
  public:
    void addPoint(int x, int y);
    // The i-th point, counted from 1; nothing past either end.
    std::optional<Isometry::Cell> getPoint(int i) const;
    // The number of entries: twice the number of points. Paths are compared by it.
    int length() const { return static_cast<int>(entries_.size()); }
    int pointCount() const { return length() / 2; }
    // The points as (x,y) pairs between braces, without separators: {(3,4)(3,5)}.
    std::string toString() const;
    // Writes toString() to standard output.
    void print() const;
    void reverse();

    bool operator==(const Path&) const = default;

  private:
    std::vector<int> entries_;
};

}  // namespace tindora
