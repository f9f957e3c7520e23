#pragma once

#include <gmpxx.h>

#include "framework/types.h"

namespace BiasAnalysis {

// The exact value of one statistic of the scores: a rational number or, for a correlation,
// the square root of one with a sign; or no value at all, where the data leave the
// statistic undefined or infinite.
class ExactFigure {
 public:
  // No value.
  ExactFigure() = default;
  explicit ExactFigure(mpq_class value);
  // sign · √square, for a square of at least 0 and a sign of 1 or -1.
  static ExactFigure SignedRoot(int sign, mpq_class square);

  bool HasValue() const { return kind_ != Kind::None; }
  // The value as the nearest double (a correlation within a unit in the last place);
  // not a number where there is no value.
  double Value() const;
  // The value rounded half away from zero to `decimals` places, written out in full as a
  // decimal text: a minus sign for a negative value, every digit of the integer part, and
  // `decimals` digits after the point ("-3.688", "0.500", "50000000000000000000.50").
  // Empty where there is no value.
  framework::String Rounded(int decimals) const;

 private:
  enum class Kind { None, Rational, SignedRoot };

  Kind kind_ = Kind::None;
  int sign_ = 1;
  // The value, or the square of the root.
  mpq_class value_;
};

// numerator / denominator, in the canonical form that GMP's rational arithmetic expects.
mpq_class Ratio(const mpz_class& numerator, const mpz_class& denominator);

// 10^exponent, for any whole exponent.
mpq_class PowerOfTen(int exponent);

// The double nearest to `value`, ties to even; an infinity beyond the largest double.
double NearestDouble(const mpq_class& value);

}  // namespace BiasAnalysis
