#pragma once

#include <array>
#include <cstdint>

#include <gmpxx.h>

#include "framework/array.h"
#include "framework/types.h"

namespace BiasAnalysis {

// A score as digits · 10^exponent: the shortest decimal text that reads back as the stored
// double (for scores of up to 15 significant digits, the text of the data file).
struct DecimalScore {
  std::int64_t digits = 0;
  int exponent = 0;
};
DecimalScore DecimalOf(double score);

// Sums of the scores of some cases, exact: each X score is an integer times 10^xExponent
// and each Y score an integer times 10^yExponent (see ScoreSumsByGroup), and the sums hold
// those integers, their squares and their products.
struct ScoreSums {
  framework::Integer n = 0;
  mpz_class x, y, xx, yy, xy;

  ScoreSums& operator+=(const ScoreSums& other);
};

// The exact sums of the cases of each group code, 0 to 9, code 0 holding the cases of no
// group. A score is taken as the shortest decimal text that reads back as its stored
// double, which for scores of up to 15 significant digits is the text of the data file:
// 0.1 is one tenth, not the binary fraction nearest to it.
struct ScoreSumsByGroup {
  std::array<ScoreSums, 10> group;
  // The powers of ten of the X and of the Y scores' integers.
  int xExponent = 0;
  int yExponent = 0;
};

// The sums of rows 1..cases of `data` (group code, X, Y); codes must truncate to 0..9.
ScoreSumsByGroup SumScores(const framework::Array2D<double>& data, framework::Integer cases);

}  // namespace BiasAnalysis
