#pragma once

#include <algorithm>
#include <vector>

#include "framework/exceptions.h"
#include "framework/types.h"

namespace framework {

// A one-dimensional array with index bounds 0..Ubound(), inclusive.
// An upper bound of -1 means the array has no elements.
template <typename T>
class Array {
 public:
  explicit Array(Integer ubound = -1) { Redim(ubound); }

  Integer Ubound() const { return static_cast<Integer>(items_.size()) - 1; }

  // New upper bound: elements within both bounds keep their values, new ones are zero.
  void Redim(Integer ubound) { items_.resize(static_cast<std::size_t>(std::max<Integer>(ubound + 1, 0))); }

  T& operator()(Integer i) { return items_[Checked(i)]; }
  const T& operator()(Integer i) const { return items_[Checked(i)]; }

 private:
  std::size_t Checked(Integer i) const {
    if (i < 0 || i > Ubound()) [[unlikely]] ThrowOutOfBounds(i);
    return static_cast<std::size_t>(i);
  }

  // Kept out of line, so that the check itself is small enough to inline.
  [[noreturn, gnu::noinline]] void ThrowOutOfBounds(Integer i) const {
    throw OutOfBoundsException("Index " + std::to_string(i) + " is outside the array's bounds 0.." +
                               std::to_string(Ubound()) + ".");
  }

  std::vector<T> items_;
};

// A two-dimensional array with index bounds 0..Ubound(1) by 0..Ubound(2), inclusive.
template <typename T>
class Array2D {
 public:
  explicit Array2D(Integer ubound1 = -1, Integer ubound2 = -1) { Redim(ubound1, ubound2); }

  Integer Ubound(int dimension) const { return (dimension == 1 ? rows_ : columns_) - 1; }

  // New upper bounds: elements within both the old and the new bounds keep their
  // values, new ones are zero. Redim(-1, -1) empties the array.
  void Redim(Integer ubound1, Integer ubound2) {
    const Integer rows = std::max<Integer>(ubound1 + 1, 0);
    const Integer columns = std::max<Integer>(ubound2 + 1, 0);
    if (columns == columns_) {
      // Rows are stored one after another, so the rows kept stay where they are.
      items_.resize(static_cast<std::size_t>(rows * columns));
      rows_ = rows;
      return;
    }
    std::vector<T> items(static_cast<std::size_t>(rows * columns));
    for (Integer r = 0; r < std::min(rows, rows_); ++r) {
      for (Integer c = 0; c < std::min(columns, columns_); ++c) {
        items[static_cast<std::size_t>(r * columns + c)] = items_[static_cast<std::size_t>(r * columns_ + c)];
      }
    }
    items_ = std::move(items);
    rows_ = rows;
    columns_ = columns;
  }

  T& operator()(Integer row, Integer column) { return items_[Checked(row, column)]; }
  const T& operator()(Integer row, Integer column) const { return items_[Checked(row, column)]; }

 private:
  std::size_t Checked(Integer row, Integer column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) [[unlikely]] ThrowOutOfBounds(row, column);
    return static_cast<std::size_t>(row * columns_ + column);
  }

  // Kept out of line, so that the check itself is small enough to inline.
  [[noreturn, gnu::noinline]] void ThrowOutOfBounds(Integer row, Integer column) const {
    throw OutOfBoundsException("Index (" + std::to_string(row) + ", " + std::to_string(column) +
                               ") is outside the array's bounds 0.." + std::to_string(rows_ - 1) + " by 0.." +
                               std::to_string(columns_ - 1) + ".");
  }

  Integer rows_ = 0;
  Integer columns_ = 0;
  std::vector<T> items_;
};

}  // namespace framework
