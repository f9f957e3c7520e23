#include "framework/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "framework/utf8.h"

namespace framework {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset at which the last `count` characters of `text` begin.
std::size_t OffsetOfLastCharacters(const String& text, Integer count) {
  std::size_t offset = text.size();
  while (count > 0 && offset > 0) {
    --offset;
    if (!IsContinuationByte(text[offset])) --count;
  }
  return offset;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the first `separator` at or after `from` begins. A separator of one character, such
// as the tab between the few characters of a field, is looked for character by character,
// which for short texts is several times faster than a general search.
std::size_t FindSeparator(const String& text, const String& separator, std::size_t from) {
  if (separator.size() != 1) return text.find(separator, from);
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == separator[0]) return i;
  }
  return String::npos;
}

// The offset of the first character from `i` on that is neither a space nor a tab.
std::size_t SkipBlanks(const String& text, std::size_t i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i;
}

// Moves `i` past the digits that start at it; returns how many there were.
std::size_t SkipDigits(const String& text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i - start;
}

// Whether a non-zero decimal number, given as its digits with an optional point and its
// exponent text ("e-12", or empty), is 1 or more in magnitude. Tells a number too large for
// a double from one too small, whatever the number of digits.
bool IsOneOrMore(std::string_view mantissa, std::string_view exponent) {
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  // The power of ten of the first significant digit, before the exponent.
  Integer order = static_cast<Integer>(point) - static_cast<Integer>(first) - (first < point ? 1 : 0);
  const bool negativeExponent = exponent.size() > 1 && exponent[1] == '-';
  Integer shift = 0;
  for (char c : exponent) {
    if (IsDigit(c)) shift = std::min<Integer>(shift * 10 + (c - '0'), 1'000'000'000);
  }
  order += negativeExponent ? -shift : shift;
  return order >= 0;
}

// The decimal number at the start of `text`, after spaces and tabs: an optional sign, digits
// with an optional point and an optional exponent. `end` is set to the offset just after it.
std::optional<ReadNumber> LeadingNumber(const String& text, std::size_t& end) {
  std::size_t i = SkipBlanks(text, 0);
  if (i == text.size()) return std::nullopt;
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  const std::size_t mantissaAt = i;
  std::size_t digits = SkipDigits(text, i);
  if (i < text.size() && text[i] == '.') digits += SkipDigits(text, ++i);
  if (digits == 0) return std::nullopt;
  const std::size_t mantissaEnd = i;
  // An exponent counts only when it has digits: "2e" and "2e+" read as 2.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (SkipDigits(text, j) > 0) i = j;
  }
  const std::string_view mantissa(text.data() + mantissaAt, mantissaEnd - mantissaAt);
  double magnitude = 0;
  const auto result = std::from_chars(text.data() + mantissaAt, text.data() + i, magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    const std::string_view exponent(text.data() + mantissaEnd, i - mantissaEnd);
    magnitude = IsOneOrMore(mantissa, exponent) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  end = i;
  ReadNumber number{negative ? -magnitude : magnitude, NumberRange::Held};
  if (std::isinf(magnitude)) {
    number.range = NumberRange::TooLarge;
  } else if (magnitude < std::numeric_limits<double>::min() && mantissa.find_first_of("123456789") != mantissa.npos) {
    number.range = NumberRange::TooSmall;
  }
  return number;
}

// Rounds the decimal digits `digits` (an integer part and `decimals` fraction digits of
// the exact value, then further exact digits) half away from zero, keeping `kept` digits;
// zeros stand for the digits missing where `digits` is shorter.
String RoundDigits(String digits, std::size_t kept) {
  const bool up = digits.size() > kept && digits[kept] >= '5';
  digits.resize(kept, '0');
  if (!up) return digits;
  for (std::size_t i = kept; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

// The text of `value` when it is a decimal of at most six places below a billion, as the
// scores of data files are; none for any other value. Cheaper than the general search for
// the shortest digits, and the same text: below a billion neighbouring doubles lie closer
// together than decimals of six places, so at most one decimal of the fewest places that
// reads back as `value` exists, and the general search finds that one.
std::optional<String> ShortDecimal(double value) {
  static constexpr std::array<double, 7> kPowersOfTen = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
  // Zero is left to the general way, which keeps the sign of -0.
  if (!(std::fabs(value) < 1e9) || value == 0) return std::nullopt;
  for (std::size_t places = 0; places < kPowersOfTen.size(); ++places) {
    // At most 1e15 in magnitude, so the product errs by far less than a half.
    const double scaled = std::nearbyint(value * kPowersOfTen[places]);
    // Division is correctly rounded, as reading the decimal back is.
    if (scaled / kPowersOfTen[places] != value) continue;
    char digits[24];
    const char* const end =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(std::fabs(scaled))).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    const std::size_t integerDigits = count > places ? count - places : 0;
    String text = value < 0 ? "-" : "";
    if (integerDigits == 0) {
      text += '0';
    } else {
      text.append(digits, integerDigits);
    }
    if (places > 0) {
      text += '.';
      text.append(places - (count - integerDigits), '0');
      text.append(digits + integerDigits, count - integerDigits);
    }
    return text;
  }
  return std::nullopt;
}

// The characters that cannot be seen, or that change the direction of the text around
// them, from DEL on: controls, spaces other than the plain one, format controls that draw
// no mark of their own (those that do, such as the Arabic number signs, are left out),
// direction controls, the characters that Unicode lets fonts ignore
// (Default_Ignorable_Code_Point, all of them), and the characters drawn blank: fillers, the
// blank braille pattern, the null notehead, and the object replacement character, which a
// text shows as nothing.
constexpr std::pair<char32_t, char32_t> kInvisibleRanges[] = {
    {0x007F, 0x00A0},    // DEL, the C1 controls, no-break space
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x061C, 0x061C},    // Arabic letter mark
    {0x115F, 0x1160},    // Hangul fillers
    {0x1680, 0x1680},    // Ogham space mark
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180B, 0x180F},    // Mongolian variation selectors and vowel separator
    {0x2000, 0x200F},    // spaces, zero-width characters, left-to-right and right-to-left marks
    {0x2028, 0x202F},    // line and paragraph separators, embeddings and overrides, narrow no-break space
    {0x205F, 0x206F},    // medium space, word joiner, invisible operators, isolates
    {0x2800, 0x2800},    // braille pattern blank
    {0x3000, 0x3000},    // ideographic space
    {0x3164, 0x3164},    // Hangul filler
    {0xFE00, 0xFE0F},    // variation selectors
    {0xFEFF, 0xFEFF},    // zero-width no-break space, the byte-order mark
    {0xFFA0, 0xFFA0},    // halfwidth Hangul filler
    {0xFFF0, 0xFFFC},    // unassigned specials, interlinear annotation controls, object replacement
    {0x13430, 0x1343F},  // Egyptian hieroglyph format controls
    {0x1BCA0, 0x1BCA3},  // shorthand format controls
    {0x1D159, 0x1D159},  // musical symbol null notehead
    {0x1D173, 0x1D17A},  // musical symbol format controls
    {0xE0000, 0xE0FFF},  // tags and variation selectors
};

bool IsInvisible(char32_t code) {
  return std::any_of(std::begin(kInvisibleRanges), std::end(kInvisibleRanges),
                     [code](const auto& range) { return code >= range.first && code <= range.second; });
}

// `value` in upper-case hexadecimal, with leading zeros up to `digits` digits.
String Hex(std::uint32_t value, std::size_t digits) {
  String hex;
  do {
    hex.insert(hex.begin(), "0123456789ABCDEF"[value % 16]);
    value /= 16;
  } while (value > 0 || hex.size() < digits);
  return hex;
}

}  // namespace

String Chr(Integer code) {
  String out;
  utf8::Append(out, static_cast<char32_t>(code));
  return out;
}

Integer CountFields(const String& text, const String& separator) {
  if (text.empty()) return 0;
  if (separator.empty()) return 1;
  Integer count = 1;
  for (std::size_t at = FindSeparator(text, separator, 0); at != String::npos;
       at = FindSeparator(text, separator, at + separator.size())) {
    ++count;
  }
  return count;
}

String NthField(const String& text, const String& separator, Integer n) {
  if (n < 1 || separator.empty()) return n == 1 && separator.empty() ? text : String();
  std::size_t begin = 0;
  for (Integer field = 1; field < n; ++field) {
    const std::size_t at = FindSeparator(text, separator, begin);
    if (at == String::npos) return {};
    begin = at + separator.size();
  }
  const std::size_t end = FindSeparator(text, separator, begin);
  return text.substr(begin, end == String::npos ? String::npos : end - begin);
}

double Val(const String& text) {
  std::size_t end = 0;
  const std::optional<ReadNumber> number = LeadingNumber(text, end);
  return number ? number->value : 0;
}

std::optional<ReadNumber> WholeNumber(const String& text) {
  std::size_t end = 0;
  const std::optional<ReadNumber> number = LeadingNumber(text, end);
  if (!number || SkipBlanks(text, end) != text.size()) return std::nullopt;
  return number;
}

String Str(Integer value) { return std::to_string(value); }

String Str(int value) { return std::to_string(value); }

String Str(double value) {
  if (std::optional<String> text = ShortDecimal(value)) return *text;
  // Plain digits for everyday magnitudes (1000000 as "1000000", 0.0001 as "0.0001"),
  // exponent form only for very large or very small values.
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0 || (magnitude >= 1e-7 && magnitude < 1e21);
  char buffer[400];
  const auto result = plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                            : std::to_chars(buffer, buffer + sizeof buffer, value);
  return String(buffer, result.ptr);
}

String Left(const String& text, Integer count) {
  std::size_t offset = 0;
  for (Integer kept = 0; offset < text.size(); ++offset) {
    if (!IsContinuationByte(text[offset]) && kept++ >= count) break;
  }
  return text.substr(0, offset);
}

String Right(const String& text, Integer count) { return text.substr(OffsetOfLastCharacters(text, count)); }

Integer Len(const String& text) {
  Integer count = 0;
  for (char c : text) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

String ShowInvisibleCharacters(const String& text) {
  String shown;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const std::int32_t code = utf8::Decode(text, i);
    if (code < 0) {
      shown += "<0x" + Hex(static_cast<unsigned char>(text[start]), 2) + ">";
    } else if (code < 32 && code != '\t') {
      shown += '?';
    } else if (IsInvisible(static_cast<char32_t>(code))) {
      shown += "<U+" + Hex(static_cast<std::uint32_t>(code), 4) + ">";
    } else {
      shown.append(text, start, i - start);
    }
  }
  return shown;
}

String Format(double value, const String& pattern) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // The exact decimal expansion of the double (at most 1074 fraction digits), so that
  // rounding sees the true value and a halfway value really rounds away from zero.
  char buffer[1500];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1074);
  return Format(String(buffer, result.ptr), pattern);
}

String Format(const String& decimal, const String& pattern) {
  const std::size_t point = pattern.find('.');
  const String integerPattern = pattern.substr(0, point);
  std::size_t decimals = 0;
  if (point != String::npos) {
    while (point + 1 + decimals < pattern.size() && (pattern[point + 1 + decimals] == '#' || pattern[point + 1 + decimals] == '0')) {
      ++decimals;
    }
  }
  const bool zeroIntegerShown = integerPattern.find('0') != String::npos;

  const bool negative = decimal.starts_with('-');
  const String magnitude = decimal.substr(negative ? 1 : 0);
  const std::size_t decimalPoint = std::min(magnitude.find('.'), magnitude.size());
  const String integerDigits = magnitude.substr(0, decimalPoint);
  const String fractionDigits = decimalPoint < magnitude.size() ? magnitude.substr(decimalPoint + 1) : String();
  const String rounded = RoundDigits(integerDigits + fractionDigits, integerDigits.size() + decimals);

  String integerPart = rounded.substr(0, rounded.size() - decimals);
  const String fractionPart = rounded.substr(rounded.size() - decimals);
  integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size()));
  // Built, not assigned from "0": GCC 12 at -O3 takes that assignment for an overlapping copy
  // and raises a false -Wrestrict.
  if (integerPart.empty() && zeroIntegerShown) integerPart = String(1, '0');

  const bool roundsToZero = rounded.find_first_not_of('0') == String::npos;
  String out = negative && !roundsToZero ? "-" : "";
  out += integerPart;
  if (point != String::npos) out += "." + fractionPart;
  return out;
}

}  // namespace framework
