// A matrix indexed [x][y] from 1, as the islands count their cells and subcells:
// the terrain matrix, the pathfinding map. x is the column, y the row within it.
#pragma once
#include <cassert>
#include <vector>

namespace tindora {

template <class T>
class Grid {
  public:
    Grid() = default;
    Grid(int columns, int rows, const T& fill = T{})
        : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows, fill) {}

    int columns() const { return columns_; }  // the number of x values
    int rows() const { return rows_; }        // the length of a column
    bool contains(int x, int y) const { return x >= 1 && y >= 1 && x <= columns_ && y <= rows_; }

    T& at(int x, int y) {
        assert(contains(x, y));
        return cells_[index(x, y)];
    }
    const T& at(int x, int y) const {
        assert(contains(x, y));
        return cells_[index(x, y)];
    }
    // The entry, or nothing outside the matrix.
    const T* find(int x, int y) const { return contains(x, y) ? &cells_[index(x, y)] : nullptr; }

    bool operator==(const Grid&) const = default;

  private:
    size_t index(int x, int y) const { return static_cast<size_t>(x - 1) * rows_ + (y - 1); }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<T> cells_;
};

}  // namespace tindora
