#include "framework/text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using framework::Integer;
using framework::String;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ValTest, ReadsTheLongestLeadingNumber) {
  const struct {
    String text;
    double value;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"0x10", 0},
      {"12", 12},
      {"  -3.5", -3.5},
      {"\t7", 7},
      {"+2", 2},
      {".5", 0.5},
      {"-.25", -0.25},
      {"5.", 5},
      {"1.9abc", 1.9},
      {"1.2.3", 1.2},
      {"12 34", 12},
      {"1,5", 1},  // the decimal point is always '.'
      {"1e3", 1000},
      {"2E-2", 0.02},
      {"2e+1x", 20},
      {"2e", 2},  // an exponent without digits is not part of the number
      {"2e+", 2},
      {"1e999", kInfinity},
      {"-1e999", -kInfinity},
      {"1e-999", 0},
      {"0." + String(400, '0') + "1", 0},  // far below a double's range, not infinity
      {"1" + String(400, '0'), kInfinity},
      {"0.000000000000000000000001e400", kInfinity},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(framework::Val(c.text), c.value) << '"' << c.text << '"';
  }
}

// A whole number's text, and where it stands to the range of doubles: zero in any form is
// held; a number other than 0 nearer to zero than the smallest normal double is too small.
TEST(WholeNumberTest, TellsNumbersTooLargeAndTooSmallForADouble) {
  using framework::NumberRange;
  const double smallestNormal = std::numeric_limits<double>::min();
  const struct {
    String text;
    double value;
    NumberRange range;
  } cases[] = {
      {" 12.5 ", 12.5, NumberRange::Held},
      {"0", 0, NumberRange::Held},
      {"-0.000", -0.0, NumberRange::Held},
      {"0e-999", 0, NumberRange::Held},
      {"+.0E+5", 0, NumberRange::Held},
      {"2.2250738585072014e-308", smallestNormal, NumberRange::Held},
      {"-1.7976931348623157e308", -std::numeric_limits<double>::max(), NumberRange::Held},
      {"1e999", kInfinity, NumberRange::TooLarge},
      {"-1" + String(400, '0'), -kInfinity, NumberRange::TooLarge},
      {"1e-400", 0, NumberRange::TooSmall},
      {"-1e-400", -0.0, NumberRange::TooSmall},
      {"0." + String(400, '0') + "1", 0, NumberRange::TooSmall},
      {"1.0001e-320", std::strtod("1.0001e-320", nullptr), NumberRange::TooSmall},
      {"2.2250738585072009e-308", std::nextafter(smallestNormal, 0.0), NumberRange::TooSmall},
      // A number rounds to the nearest double, so that one just beyond a bound may round onto it.
      {"2.2250738585072012e-308", smallestNormal, NumberRange::Held},
      {"2.2250738585072011e-308", std::nextafter(smallestNormal, 0.0), NumberRange::TooSmall},
      {"1.79769313486231580793728971405303e308", std::numeric_limits<double>::max(), NumberRange::Held},
      {"1.79769313486231580793728971405304e308", kInfinity, NumberRange::TooLarge},
  };
  for (const auto& c : cases) {
    const std::optional<framework::ReadNumber> number = framework::WholeNumber(c.text);
    ASSERT_TRUE(number) << '"' << c.text << '"';
    EXPECT_EQ(std::bit_cast<std::uint64_t>(number->value), std::bit_cast<std::uint64_t>(c.value)) << c.text;
    EXPECT_EQ(number->range, c.range) << c.text;
  }
  for (const String text : {"", " ", "10,5", "nan", "inf", "3abc", "1e-400x"}) {
    EXPECT_FALSE(framework::WholeNumber(text)) << '"' << text << '"';
  }
}

TEST(StrTest, WritesTheShortestTextThatReadsBack) {
  const struct {
    double value;
    String text;
  } cases[] = {
      {1.9, "1.9"}, {99, "99"}, {-0.5, "-0.5"}, {0, "0"}, {123456789, "123456789"}, {0.1 + 0.2, "0.30000000000000004"},
      {1000000, "1000000"}, {0.0001, "0.0001"}, {-2.5e-7, "-0.00000025"}, {1e21, "1e+21"}, {1e-8, "1e-08"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(framework::Str(c.value), c.text);
  }
  for (double value : {1.9, 96.77777777777777, -1e-300, 6.02214076e23, 1.0 / 3}) {
    EXPECT_EQ(framework::Val(framework::Str(value)), value) << framework::Str(value);
  }
}

// Decimals of a few places, as data files hold them, take a shorter way to their text;
// it must give the text of the general search for the shortest digits, plain as Str
// writes them in this range.
TEST(StrTest, DecimalsOfAFewPlacesGetTheTextOfTheGeneralSearch) {
  const auto general = [](double value) {
    char buffer[400];
    return String(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
  };
  std::mt19937_64 random(20261212);
  std::vector<double> values = {-0.0, 0.05, -0.05, 0.000001, 0.0000015, 999999999.999999, 1e9, -1e9, 123456.7,
                                0.1 + 0.2, 2.675, 1.0 / 3, 9007199254740993.0};
  for (int places = 0; places <= 8; ++places) {
    for (int i = 0; i < 2000; ++i) {
      const auto digits = static_cast<double>(random() % 2000000000) - 1e9;
      values.push_back(digits / std::pow(10.0, places));
    }
  }
  for (int i = 0; i < 2000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value) && std::fabs(value) >= 1e-7 && std::fabs(value) < 1e21) values.push_back(value);
  }
  for (const double value : values) {
    EXPECT_EQ(framework::Str(value), general(value));
  }
}

TEST(StrTest, WritesIntegersInFull) {
  EXPECT_EQ(framework::Str(Integer{0}), "0");
  EXPECT_EQ(framework::Str(Integer{9999}), "9999");
  EXPECT_EQ(framework::Str(Integer{-42}), "-42");
  EXPECT_EQ(framework::Str(std::numeric_limits<Integer>::min()), "-9223372036854775808");
}

TEST(FormatTest, FollowsThePattern) {
  const struct {
    double value;
    String pattern;
    String text;
  } cases[] = {
      // Decimals as the pattern says; no digit for a zero integer part.
      {1234.5678, "#########.00", "1234.57"},
      {0.5, "#########.00", ".50"},
      {0, "#########.00", ".00"},
      {2.5, "#########.000", "2.500"},
      {1234567890.1234, "#########.000", "1234567890.123"},
      {3.14159, "-#########.000", "3.142"},
      {0.4567, "-.000", ".457"},
      {0.25, ".0000", ".2500"},
      // A negative value prints its sign under every pattern.
      {-3.14159, "-#########.000", "-3.142"},
      {-2.5, "#########.00", "-2.50"},
      {-0.4567, "-.000", "-.457"},
      {-0.0001, ".0000", "-.0001"},
      // Exactly halfway rounds away from zero.
      {0.125, "#########.00", ".13"},
      {-0.125, "#########.00", "-.13"},
      {0.0625, "-.000", ".063"},
      {0.03125, ".0000", ".0313"},
      // 0.995 is stored a little below the half, so it rounds down.
      {0.995, "#########.00", ".99"},
      // 1 or more under "-.000" keeps its integer digits.
      {1, "-.000", "1.000"},
      {12.3456, "-.000", "12.346"},
      {0.9996, "-.000", "1.000"},
      {-1.5, "-.000", "-1.500"},
      // A value that rounds to zero has no sign.
      {-0.00004, ".0000", ".0000"},
      {-0.004, "#########.00", ".00"},
      {-0.0, "-#########.000", ".000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(framework::Format(c.value, c.pattern), c.text) << c.value << " under " << c.pattern;
  }
}

// Decimal texts are written digit for digit, however many digits they have.
TEST(FormatTest, WritesADecimalTextByThePattern) {
  const struct {
    String decimal;
    String pattern;
    String text;
  } cases[] = {
      {"333333333333333.67", "#########.00", "333333333333333.67"},
      {"50000000000000000000.50", "#########.00", "50000000000000000000.50"},
      {"-1" + String(400, '0') + ".000", "#########.000", "-1" + String(400, '0') + ".000"},
      // Rounded half away from zero, as for a double; a short or missing fraction is
      // filled with zeros.
      {"2.0005", "#########.000", "2.001"},
      {"-99.995", "#########.00", "-100.00"},
      {"0.5", ".0000", ".5000"},
      {"12", "#########.00", "12.00"},
      // A value that rounds to zero has no sign.
      {"-0.000", "-.000", ".000"},
      {"-0.0004", "-.000", ".000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(framework::Format(c.decimal, c.pattern), c.text) << c.decimal << " under " << c.pattern;
  }
}

TEST(FieldsTest, CountsAndPicksTabSeparatedFields) {
  const String tab = framework::Chr(9);
  const struct {
    String text;
    Integer count;
    String fields[4];  // fields 1..4
  } cases[] = {
      {"", 0, {"", "", "", ""}},
      {"1", 1, {"1", "", "", ""}},
      {"1\t2", 2, {"1", "2", "", ""}},
      {"1\t99\t100", 3, {"1", "99", "100", ""}},
      {"1\t2\t3\t4", 4, {"1", "2", "3", "4"}},
      {"1\t\t3", 3, {"1", "", "3", ""}},
      {"\t\t", 3, {"", "", "", ""}},
      {"1 2 3", 1, {"1 2 3", "", "", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(framework::CountFields(c.text, tab), c.count) << c.text;
    for (Integer n = 1; n <= 4; ++n) {
      EXPECT_EQ(framework::NthField(c.text, tab, n), c.fields[n - 1]) << c.text << " field " << n;
    }
    EXPECT_EQ(framework::NthField(c.text, tab, 0), "");
  }
}

TEST(CharactersTest, RightAndLenCountCharactersNotBytes) {
  const struct {
    String text;
    Integer length;
    Integer count;
    String right;
  } cases[] = {
      {"", 0, 3, ""},
      {"abc", 3, 5, "abc"},
      {"abc", 3, 0, ""},
      {"abc", 3, -1, ""},
      {"Gr\u00f6\u00dfe", 5, 3, "\u00f6\u00dfe"},
      {"\u65e5\u672c\u8a9e", 3, 2, "\u672c\u8a9e"},
      {"a\U0001F600", 2, 1, "\U0001F600"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(framework::Len(c.text), c.length) << c.text;
    EXPECT_EQ(framework::Right(c.text, c.count), c.right) << c.text << " " << c.count;
  }
}

TEST(CharactersTest, ChrGivesTheCharacterOfACode) {
  EXPECT_EQ(framework::Chr(9), "\t");
  EXPECT_EQ(framework::Chr(13), "\r");
  EXPECT_EQ(framework::Chr(0xE9), "\u00e9");
  EXPECT_EQ(framework::Chr(0x1F600), "\U0001F600");
}

TEST(CharactersTest, ShowInvisibleCharactersWritesOutWhatCannotBeSeen) {
  const struct {
    String text;
    String shown;
  } cases[] = {
      // Visible text, letters of any script and the tab stay as they are.
      {"", ""},
      {"1\t-2.5 e", "1\t-2.5 e"},
      {"caf\u00e9 \u05e9\u05dc\u05d5\u05dd \U0001F600", "caf\u00e9 \u05e9\u05dc\u05d5\u05dd \U0001F600"},
      // Control characters below 32 show as "?".
      {String("6\0", 2), "6?"},
      {"a\x1b" "b", "a?b"},
      {"\x7f\u0085", "<U+007F><U+0085>"},
      {"5\u00a0", "5<U+00A0>"},
      {"ab\u00adc", "ab<U+00AD>c"},
      {"\ufeff" "1", "<U+FEFF>1"},
      {"1\u200b" "2", "1<U+200B>2"},
      {"\u200e\u200f\u061c", "<U+200E><U+200F><U+061C>"},
      {"\u202e" "321", "<U+202E>321"},
      {"\u2066\u2069\u202a", "<U+2066><U+2069><U+202A>"},
      {"\u2003\u2028\u2029\u202f\u205f\u3000", "<U+2003><U+2028><U+2029><U+202F><U+205F><U+3000>"},
      {"\u2060\U000E0041", "<U+2060><U+E0041>"},
      // Characters that are drawn blank, and the object replacement character, which a text
      // shows as nothing.
      {"a\u2800b", "a<U+2800>b"},
      {"\u3164\uFFA0\u115F\u1160", "<U+3164><U+FFA0><U+115F><U+1160>"},
      {"\U0001D159\uFFFC\U00013430", "<U+1D159><U+FFFC><U+13430>"},
      // Their neighbours are seen.
      {"\u2801\u3165\uFFFD\U0001D15A", "\u2801\u3165\uFFFD\U0001D15A"},
      // Bytes that are no part of well-formed UTF-8: stray, cut short, overlong, a surrogate.
      {"caf\xe9", "caf<0xE9>"},
      {"\xe2\x80", "<0xE2><0x80>"},
      {"\xc0\xaf", "<0xC0><0xAF>"},
      {"\xed\xa0\x80", "<0xED><0xA0><0x80>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(framework::ShowInvisibleCharacters(c.text), c.shown) << c.shown;
  }
}

}  // namespace
