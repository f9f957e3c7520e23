#include "analysis/exact_figure.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace BiasAnalysis {
namespace {

// 10^exponent, for an exponent of at least 0.
mpz_class WholePowerOfTen(int exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
  return power;
}

}  // namespace

mpq_class Ratio(const mpz_class& numerator, const mpz_class& denominator) {
  mpq_class ratio(numerator, denominator);
  ratio.canonicalize();
  return ratio;
}

mpq_class PowerOfTen(int exponent) {
  const mpz_class power = WholePowerOfTen(exponent < 0 ? -exponent : exponent);
  return exponent < 0 ? Ratio(1, power) : mpq_class(power);
}

ExactFigure::ExactFigure(mpq_class value) : kind_(Kind::Rational), value_(std::move(value)) {}

ExactFigure ExactFigure::SignedRoot(int sign, mpq_class square) {
  ExactFigure figure(std::move(square));
  figure.kind_ = Kind::SignedRoot;
  figure.sign_ = sign;
  return figure;
}

double ExactFigure::Value() const {
  switch (kind_) {
    case Kind::None: return std::numeric_limits<double>::quiet_NaN();
    case Kind::Rational: return NearestDouble(value_);
    case Kind::SignedRoot: return sign_ * std::sqrt(NearestDouble(value_));
  }
  return std::numeric_limits<double>::quiet_NaN();
}

framework::String ExactFigure::Rounded(int decimals) const {
  if (kind_ == Kind::None) return {};
  const mpz_class scale = WholePowerOfTen(decimals);
  // The magnitude in units of the last place, m = |value| · 10^decimals, rounded half up:
  // k = floor(m + 1/2).
  mpz_class units;
  int sign = 1;
  if (kind_ == Kind::Rational) {
    sign = sgn(value_) < 0 ? -1 : 1;
    const mpz_class twiceNumerator = 2 * abs(value_.get_num()) * scale + value_.get_den();
    mpz_fdiv_q(units.get_mpz_t(), twiceNumerator.get_mpz_t(), mpz_class(2 * value_.get_den()).get_mpz_t());
  } else {
    // m = √(square · 10^(2·decimals)); k = ⌊√⌊m²⌋⌋ or one more, where m ≥ k + 1/2, that
    // is where 4·m² ≥ (2k + 1)².
    sign = sign_;
    const mpq_class mSquared = value_ * scale * scale;
    const mpz_class whole = mSquared.get_num() / mSquared.get_den();
    units = sqrt(whole);
    const mpz_class twiceHalfUp = 2 * units + 1;
    if (4 * mSquared >= mpq_class(twiceHalfUp * twiceHalfUp)) units += 1;
  }
  // The digits of the units, with the point set `decimals` digits from the end.
  framework::String digits = units.get_str();
  const auto places = static_cast<std::size_t>(decimals);
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  if (places > 0) digits.insert(digits.size() - places, 1, '.');
  return sign < 0 ? "-" + digits : digits;
}

double NearestDouble(const mpq_class& value) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (abs(value) > mpq_class(kLargest)) return sgn(value) < 0 ? -kInfinity : kInfinity;
  // mpq_get_d truncates toward zero; step once away from zero where the rest of the value
  // is more than half the step, or exactly half and the truncated double is odd.
  const double truncated = value.get_d();
  const double awayFromZero = std::nextafter(truncated, sgn(value) < 0 ? -kInfinity : kInfinity);
  const mpq_class rest = abs(value - mpq_class(truncated));
  const mpq_class step = abs(mpq_class(awayFromZero) - mpq_class(truncated));
  const int comparison = cmp(2 * rest, step);
  if (comparison > 0) return awayFromZero;
  if (comparison < 0) return truncated;
  const bool truncatedIsEven = (std::bit_cast<std::uint64_t>(truncated) & 1) == 0;
  return truncatedIsEven ? truncated : awayFromZero;
}

}  // namespace BiasAnalysis
