#include "analysis/score_sums.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

// The decimal value digits · 10^exponent as text without trailing zeros in its digits, so
// that equal values give equal texts.
std::string Normalized(std::int64_t digits, int exponent) {
  while (digits != 0 && digits % 10 == 0) {
    digits /= 10;
    ++exponent;
  }
  return std::to_string(digits) + "e" + std::to_string(digits == 0 ? 0 : exponent);
}

// The value of the shortest text that reads back as `score`, from the standard library.
std::string ShortestText(double score) {
  char text[32];
  const char* const end = std::to_chars(text, text + sizeof text, score, std::chars_format::scientific).ptr;
  const std::string s(static_cast<const char*>(text), end);
  const std::size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  const std::size_t point = mantissa.find('.');
  int places = 0;
  if (point != std::string::npos) {
    places = static_cast<int>(mantissa.size() - point - 1);
    mantissa.erase(point, 1);
  }
  return Normalized(std::stoll(mantissa), std::stoi(s.substr(e + 1)) - places);
}

void ExpectShortest(double score) {
  const BiasAnalysis::DecimalScore decimal = BiasAnalysis::DecimalOf(score);
  ASSERT_EQ(Normalized(decimal.digits, decimal.exponent), ShortestText(score)) << score;
}

// The quick route for scores of a few decimal places must give the same value as the
// general shortest-digits search, on scores as files write them and on arbitrary doubles.
TEST(DecimalOf, IsTheValueOfTheShortestTextThatReadsBackAsTheScore) {
  std::mt19937_64 random(20261212);
  std::uniform_int_distribution<int> places(0, 9), magnitude(0, 15);
  std::uniform_int_distribution<std::int64_t> digits(-999999999999999, 999999999999999);
  for (int i = 0; i < 20000; ++i) {
    // A decimal of up to 9 places and up to 15 significant digits, read as a file's text.
    const std::int64_t d = digits(random) % static_cast<std::int64_t>(std::pow(10.0, magnitude(random)) + 1);
    const std::string text = std::to_string(d) + "e-" + std::to_string(places(random));
    ExpectShortest(std::stod(text));
    // Any finite double.
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any)) ExpectShortest(any);
  }
  for (const double score : {0.0, -0.0, 0.1, -0.1, 1e-300, 5e-324, 1e300, 1.7976931348623157e308, 9007199254740993.0,
                             1125899906842624.5, 0.30000000000000004, 100000000.0001, 1000000000000.01}) {
    ExpectShortest(score);
  }
}

}  // namespace
