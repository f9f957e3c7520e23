/*
 * Tests the one- and two-dimensional arrays: indices run from zero up to the upper bound
 * inclusive, and any index outside throws OutOfBoundsException. New elements start at zero. Redim
 * keeps the values at indices that the old and new bounds share, drops the rest, and an upper
 * bound of -1 leaves the array empty.
 */
#include "framework/array.h"

#include <gtest/gtest.h>

namespace {

using framework::Array;
using framework::Array2D;
using framework::Integer;
using framework::OutOfBoundsException;

TEST(ArrayTest, BoundsAreInclusiveFromZero) {
  Array<Integer> counts(9);
  EXPECT_EQ(counts.Ubound(), 9);
  // An upper bound of 9 gives ten elements, 0 through 9.
  for (Integer i = 0; i <= 9; ++i) EXPECT_EQ(counts(i), 0);
  counts(9) = 4;
  EXPECT_EQ(counts(9), 4);
  EXPECT_THROW(counts(-1), OutOfBoundsException);
  EXPECT_THROW(counts(10), OutOfBoundsException);
}

TEST(ArrayTest, RedimKeepsCommonValuesAndZeroesNewOnes) {
  Array<double> values(3);
  values(3) = 7.5;
  values.Redim(5);
  EXPECT_EQ(values(3), 7.5);
  EXPECT_EQ(values(5), 0);
  // Shrinking to 2 drops index 3, so growing back to 3 finds zero, not 7.5.
  values.Redim(2);
  EXPECT_THROW(values(3), OutOfBoundsException);
  values.Redim(3);
  EXPECT_EQ(values(3), 0) << "a value cut off does not come back";
}

TEST(ArrayTest, RedimToMinusOneEmpties) {
  Array<double> values(9);
  values.Redim(-1);
  EXPECT_EQ(values.Ubound(), -1);
  EXPECT_THROW(values(0), OutOfBoundsException);
}

TEST(Array2DTest, EveryIndexOutsideTheBoundsThrows) {
  Array2D<double> data(9999, 3);
  EXPECT_EQ(data.Ubound(1), 9999);
  EXPECT_EQ(data.Ubound(2), 3);
  data(9999, 3) = 1;
  data(0, 0) = 2;
  const struct {
    Integer row;
    Integer column;
  } outside[] = {{-1, 0}, {10000, 0}, {0, -1}, {0, 4}, {10000, 4}};
  for (const auto& index : outside) {
    EXPECT_THROW(data(index.row, index.column), OutOfBoundsException) << index.row << ", " << index.column;
  }
}

TEST(Array2DTest, RedimKeepsEachValueAtItsIndex) {
  Array2D<double> data(4, 3);
  for (Integer r = 0; r <= 4; ++r) {
    for (Integer c = 0; c <= 3; ++c) data(r, c) = 10.0 * r + c;
  }
  data.Redim(3, 2);  // fewer rows and fewer columns
  data.Redim(6, 5);  // then more of both
  for (Integer r = 0; r <= 6; ++r) {
    for (Integer c = 0; c <= 5; ++c) {
      // Only cells inside the smallest bounds used, rows 0 to 3 and columns 0 to 2, keep their
      // values: (3, 2) keeps 32, while (4, 2) is 0 because Redim(3, 2) cut row 4.
      const double expected = r <= 3 && c <= 2 ? 10.0 * r + c : 0;
      EXPECT_EQ(data(r, c), expected) << r << ", " << c;
    }
  }
}

TEST(Array2DTest, EmptiedThenRedimensionedIsAllZero) {
  Array2D<double> data(2, 3);
  data(1, 1) = 5;
  data.Redim(-1, -1);
  EXPECT_EQ(data.Ubound(1), -1);
  EXPECT_THROW(data(0, 0), OutOfBoundsException);
  data.Redim(2, 3);
  EXPECT_EQ(data(1, 1), 0);
}

}  // namespace
