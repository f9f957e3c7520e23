#pragma once

#include <optional>

#include "framework/types.h"

namespace framework {

// Text functions. Lengths and positions count characters (Unicode code points), not bytes.

// The one-character text of a character code.
String Chr(Integer code);

// The number of fields that `separator` divides `text` into; an empty text has none.
Integer CountFields(const String& text, const String& separator);

// Field `n` (counted from 1) of `text` divided by `separator`; empty when there is no such field.
String NthField(const String& text, const String& separator, Integer n);

// The longest decimal number at the start of `text`, after leading spaces and tabs: an
// optional sign, digits with an optional decimal point (always '.', whatever the locale) and
// an optional exponent. 0 when the text does not start with a number; beyond a double's
// range, infinity (too large) or 0 (too small).
double Val(const String& text);

// How a number, rounded to the nearest double as it is read, stands to what a double holds.
enum class NumberRange {
  // Zero, written in any form, or a number that rounds to a normal double: one from the
  // smallest, 2.2250738585072014e-308, to the largest, 1.7976931348623157e308, in magnitude.
  Held,
  // A number that rounds beyond the largest double: read as infinity.
  TooLarge,
  // Not zero, yet rounded to a double nearer to zero than the smallest normal double: to a
  // subnormal double, which keeps fewer digits, or to 0.
  TooSmall,
};

// A number read from a text, as Val reads it, and how it stands to what a double holds.
struct ReadNumber {
  double value = 0;
  NumberRange range = NumberRange::Held;
};

// The number that `text` is as a whole: the form Val reads, with nothing but spaces and tabs
// around it. None for anything else: an empty text, "10,5", "nan", "3abc".
std::optional<ReadNumber> WholeNumber(const String& text);

// The decimal digits of an integer, with a minus sign before a negative one.
String Str(Integer value);
// The shortest text that reads back as the same double: 1.9 gives "1.9", 99 gives "99",
// 1000000 gives "1000000"; below 1e-7 and from 1e21 on, in exponent form ("1e-08", "1e+21").
String Str(double value);
String Str(int value);

// The first `count` characters of `text`; the whole text when it is shorter.
String Left(const String& text, Integer count);

// The last `count` characters of `text`; the whole text when it is shorter.
String Right(const String& text, Integer count);

// The number of characters of `text`.
Integer Len(const String& text);

// `text` with every character that cannot be seen, or that would change the direction of the
// text around it, written out: a control character below 32 other than the tab as "?", any
// other as its code ("<U+00A0>" for a no-break space, "<U+202E>" for a right-to-left
// override), and a byte that is no part of well-formed UTF-8 as its value ("<0xE9>").
String ShowInvisibleCharacters(const String& text);

// `value` written by a pattern such as "#########.00", "-.000" or ".0000": rounded to as many
// decimals as the pattern has digits after the point (halfway away from zero); the integer
// part without leading zeros, and nothing for a zero integer part under "#". A value that
// does not round to zero carries its minus sign whether or not the pattern begins with "-".
String Format(double value, const String& pattern);
// The same for `decimal`, the text of an exact decimal number of any number of digits: an
// optional minus sign, digits and an optional point with more digits ("-1234567890123456789.5").
String Format(const String& decimal, const String& pattern);

}  // namespace framework
