#include "analysis/score_sums.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace BiasAnalysis {
namespace {

using framework::Integer;

// A score as digits · 10^exponent.
struct DecimalScore {
  std::int64_t digits = 0;
  int exponent = 0;
};

// The shortest decimal text that reads back as `score`, as digits and exponent. Whole
// numbers within 2^53 are their own digits and need no text.
DecimalScore DecimalOf(double score) {
  if (std::fabs(score) <= 0x1p53 && score == std::trunc(score)) return {static_cast<std::int64_t>(score), 0};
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

// Whether every score of the column, as an integer times 10^exponent, is below kSmallLimit.
bool AllSmall(const std::vector<DecimalScore>& column, int exponent) {
  std::int64_t powerOfTen[17] = {1};
  for (int k = 1; k < 17; ++k) powerOfTen[k] = powerOfTen[k - 1] * 10;
  return std::all_of(column.begin(), column.end(), [&](const DecimalScore& score) {
    const int shift = score.exponent - exponent;
    return score.digits == 0 || (shift < 17 && std::llabs(score.digits) < kSmallLimit / powerOfTen[shift]);
  });
}

// The integers of a column with their own representation: 128-bit integers where all are
// small, else GMP's.
std::vector<__int128> SmallIntegers(const std::vector<DecimalScore>& column, int exponent) {
  std::vector<__int128> integers;
  integers.reserve(column.size());
  for (const DecimalScore& score : column) {
    __int128 value = score.digits;
    for (int shift = score.digits == 0 ? 0 : score.exponent - exponent; shift > 0; --shift) value *= 10;
    integers.push_back(value);
  }
  return integers;
}

std::vector<mpz_class> LargeIntegers(const std::vector<DecimalScore>& column, int exponent) {
  std::vector<mpz_class> integers;
  integers.reserve(column.size());
  mpz_class power;
  for (const DecimalScore& score : column) {
    mpz_class value(static_cast<long>(score.digits));
    if (score.digits != 0 && score.exponent > exponent) {
      mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(score.exponent - exponent));
      value *= power;
    }
    integers.push_back(std::move(value));
  }
  return integers;
}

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

// Sums the integers `x` and `y` of each case into the group of its code, in the integer
// type the columns came in, and hands them over as GMP integers.
template <typename Int>
void SumGroups(const framework::Array2D<double>& data, const std::vector<Int>& x, const std::vector<Int>& y,
               ScoreSumsByGroup& sums) {
  struct Sums {
    Integer n = 0;
    Int x{}, y{}, xx{}, yy{}, xy{};
  };
  std::array<Sums, 10> groups;
  for (std::size_t i = 0; i < x.size(); ++i) {
    Sums& s = groups[static_cast<std::size_t>(static_cast<Integer>(data(static_cast<Integer>(i) + 1, 1)))];
    s.n += 1;
    s.x += x[i];
    s.y += y[i];
    AddProduct(s.xx, x[i], x[i]);
    AddProduct(s.yy, y[i], y[i]);
    AddProduct(s.xy, x[i], y[i]);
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
  if (AllSmall(x, sums.xExponent) && AllSmall(y, sums.yExponent)) {
    SumGroups(data, SmallIntegers(x, sums.xExponent), SmallIntegers(y, sums.yExponent), sums);
  } else {
    SumGroups(data, LargeIntegers(x, sums.xExponent), LargeIntegers(y, sums.yExponent), sums);
  }
  return sums;
}

}  // namespace BiasAnalysis
