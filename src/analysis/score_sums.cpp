#include "analysis/score_sums.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace BiasAnalysis {

using framework::Integer;

namespace {

// The shortest decimal text of `score`, parsed from std::to_chars.
DecimalScore ShortestDecimalText(double score) {
  // Scientific notation: an optional '-', one digit, then '.' and more digits where there
  // are any, then 'e' and the exponent's sign and digits; at most 17 digits in all.
  char text[32];
  const char* const end = std::to_chars(text, text + sizeof text, score, std::chars_format::scientific).ptr;
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  DecimalScore decimal;
  int fractionDigits = 0;
  bool inFraction = false;
  for (; *p != 'e'; ++p) {
    if (*p == '.') {
      inFraction = true;
      continue;
    }
    decimal.digits = decimal.digits * 10 + (*p - '0');
    if (inFraction) ++fractionDigits;
  }
  std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, decimal.exponent);
  decimal.exponent -= fractionDigits;
  if (negative) decimal.digits = -decimal.digits;
  return decimal;
}

}  // namespace

DecimalScore DecimalOf(double score) {
  if (std::fabs(score) <= 0x1p53 && score == std::trunc(score)) return {static_cast<std::int64_t>(score), 0};
  // A score of a few decimal places, without the general search: the fewest places p for
  // which the score, rounded to a whole number k of 10^-p, reads back as itself, that is
  // k / 10^p, correctly rounded as division is, gives the score. Fewer places would have
  // been found first: a decimal that reads back as the score lies within half a unit in
  // its last place of it. Below 2^50 units of 10^-p no other k reads back as the score.
  static constexpr double kPowersOfTen[] = {10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  for (int places = 1; places <= 8; ++places) {
    const double power = kPowersOfTen[places - 1];
    const double units = std::nearbyint(score * power);
    if (std::fabs(units) >= 0x1p50) break;
    if (units / power == score) return {static_cast<std::int64_t>(units), -places};
  }
  return ShortestDecimalText(score);
}

namespace {

// The smallest exponent of a column's scores other than zero: every score of the column is
// a whole multiple of 10 to that power.
int CommonExponent(const std::vector<DecimalScore>& column) {
  int exponent = std::numeric_limits<int>::max();
  for (const DecimalScore& score : column) {
    if (score.digits != 0) exponent = std::min(exponent, score.exponent);
  }
  return exponent == std::numeric_limits<int>::max() ? 0 : exponent;
}

// Integers below 2^56 in magnitude: their squares and products summed over 9999 cases stay
// below 2^126 and fit a signed 128-bit integer.
constexpr std::int64_t kSmallLimit = std::int64_t{1} << 56;

// The scores of a column as integers times 10^exponent, in 128-bit integers; for columns
// whose integers are all below kSmallLimit.
class SmallIntegers {
 public:
  explicit SmallIntegers(int exponent) : exponent_(exponent) {
    for (std::size_t k = 1; k < std::size(powerOfTen_); ++k) powerOfTen_[k] = powerOfTen_[k - 1] * 10;
  }

  // Whether every score of `column` is small enough.
  bool Hold(const std::vector<DecimalScore>& column) const {
    return std::all_of(column.begin(), column.end(), [this](const DecimalScore& score) {
      const auto shift = static_cast<std::size_t>(score.exponent - exponent_);
      return score.digits == 0 || (shift < std::size(powerOfTen_) && std::llabs(score.digits) < kSmallLimit / powerOfTen_[shift]);
    });
  }

  __int128 operator()(const DecimalScore& score) const {
    if (score.digits == 0) return 0;
    return static_cast<__int128>(score.digits) * powerOfTen_[score.exponent - exponent_];
  }

 private:
  int exponent_;
  std::int64_t powerOfTen_[17] = {1};
};

// The same in GMP's integers, for any scores. The integer returned lives until the next call.
class LargeIntegers {
 public:
  explicit LargeIntegers(int exponent) : exponent_(exponent) {}

  const mpz_class& operator()(const DecimalScore& score) {
    value_ = static_cast<long>(score.digits);
    if (score.digits != 0 && score.exponent > exponent_) value_ *= PowerOfTen(score.exponent - exponent_);
    return value_;
  }

 private:
  // 10^k, computed once for each k that the column needs.
  const mpz_class& PowerOfTen(int k) {
    const auto index = static_cast<std::size_t>(k);
    if (index >= powers_.size()) powers_.resize(index + 1);
    if (powers_[index] == 0) mpz_ui_pow_ui(powers_[index].get_mpz_t(), 10, static_cast<unsigned long>(k));
    return powers_[index];
  }

  int exponent_;
  mpz_class value_;
  std::vector<mpz_class> powers_;
};

mpz_class ToMpz(__int128 value) {
  const bool negative = value < 0;
  const auto magnitude = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
  mpz_class result(static_cast<unsigned long>(magnitude >> 64));
  result <<= 64;
  result += static_cast<unsigned long>(magnitude & ~std::uint64_t{0});
  return negative ? mpz_class(-result) : result;
}

mpz_class ToMpz(const mpz_class& value) { return value; }

void AddProduct(__int128& sum, __int128 a, __int128 b) { sum += a * b; }
void AddProduct(mpz_class& sum, const mpz_class& a, const mpz_class& b) {
  mpz_addmul(sum.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
}

// Sums the integers of each case's scores, as `xIntegers` and `yIntegers` give them, into
// the group of its code, in the integer type `Int` they come in.
template <typename Int, typename Integers>
void SumGroups(const framework::Array2D<double>& data, const std::vector<DecimalScore>& x,
               const std::vector<DecimalScore>& y, Integers xIntegers, Integers yIntegers, ScoreSumsByGroup& sums) {
  struct Sums {
    Integer n = 0;
    Int x{}, y{}, xx{}, yy{}, xy{};
  };
  std::array<Sums, 10> groups;
  for (std::size_t i = 0; i < x.size(); ++i) {
    Sums& s = groups[static_cast<std::size_t>(static_cast<Integer>(data(static_cast<Integer>(i) + 1, 1)))];
    const Int& xi = xIntegers(x[i]);
    const Int& yi = yIntegers(y[i]);
    s.n += 1;
    s.x += xi;
    s.y += yi;
    AddProduct(s.xx, xi, xi);
    AddProduct(s.yy, yi, yi);
    AddProduct(s.xy, xi, yi);
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const Sums& s = groups[g];
    sums.group[g] = {s.n, ToMpz(s.x), ToMpz(s.y), ToMpz(s.xx), ToMpz(s.yy), ToMpz(s.xy)};
  }
}

}  // namespace

ScoreSums& ScoreSums::operator+=(const ScoreSums& other) {
  n += other.n;
  x += other.x;
  y += other.y;
  xx += other.xx;
  yy += other.yy;
  xy += other.xy;
  return *this;
}

ScoreSumsByGroup SumScores(const framework::Array2D<double>& data, Integer cases) {
  std::vector<DecimalScore> x, y;
  x.reserve(static_cast<std::size_t>(cases));
  y.reserve(static_cast<std::size_t>(cases));
  for (Integer i = 1; i <= cases; ++i) {
    x.push_back(DecimalOf(data(i, 2)));
    y.push_back(DecimalOf(data(i, 3)));
  }
  ScoreSumsByGroup sums;
  sums.xExponent = CommonExponent(x);
  sums.yExponent = CommonExponent(y);
  const SmallIntegers smallX(sums.xExponent), smallY(sums.yExponent);
  if (smallX.Hold(x) && smallY.Hold(y)) {
    SumGroups<__int128>(data, x, y, smallX, smallY, sums);
  } else {
    SumGroups<mpz_class>(data, x, y, LargeIntegers(sums.xExponent), LargeIntegers(sums.yExponent), sums);
  }
  return sums;
}

}  // namespace BiasAnalysis
