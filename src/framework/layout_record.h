#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "framework/types.h"

namespace framework {

class Control;
class Window;

// A colour as a record stores it: red, green and blue, then a fourth byte that every
// record leaves 0 and that is not used.
struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t fourth = 0;
  bool operator==(const Color&) const = default;
};

// The kinds of value in a record and their stored widths: integer 8 bytes (signed,
// little-endian), boolean 1 byte (0 or 1), font unit 1 byte, single 4 and double 8 bytes
// (IEEE 754, little-endian), colour 4 bytes, string a 32-bit little-endian byte count
// followed by that many bytes of UTF-8.
enum class ValueKind { Integer, Boolean, FontUnit, Single, Double, Colour, String };

// A property value read from a record; the alternative's index is its ValueKind.
using PropertyValue = std::variant<Integer, bool, std::uint8_t, float, double, Color, String>;

// The kind of `key` in a record of the class named `className` ("Window", "Canvas",
// "Label", "PushButton", "RadioButton", "BevelButton", "TextArea" or "Timer"). A key that
// such a record does not carry throws UnsupportedFormatException: without its kind the
// rest of the record cannot be read.
ValueKind KindOf(std::string_view className, std::string_view key);

// A layout record in its stored form: a length byte (the text's length in bytes, or 255
// for a text of 255 bytes or more), the text, then a zero byte. The text's full length is
// given beside these bytes. The text is a run of entries, each a property name, one blank
// and the value in the width of the key's kind, with nothing between entries.
class LayoutRecord {
 public:
  // Takes stored bytes; throws UnsupportedFormatException when they do not have the form
  // above for a text of `length` bytes.
  LayoutRecord(std::vector<std::uint8_t> stored, std::uint32_t length);

  const std::vector<std::uint8_t>& Bytes() const { return stored_; }
  // The text's full length: every stored byte but the length byte and the zero byte.
  std::uint32_t Length() const { return static_cast<std::uint32_t>(stored_.size() - 2); }
  std::string_view Text() const;

 private:
  std::vector<std::uint8_t> stored_;
};

// A value as the program's source writes it in a record; EncodeRecord turns it into the
// kind of its key. Integer literals serve integer, font-unit and floating-point keys,
// floating-point literals single and double keys.
class SourceValue {
 public:
  template <class T>
    requires std::is_integral_v<T> && (!std::is_same_v<T, bool>)
  SourceValue(T value) : value_(static_cast<Integer>(value)) {}
  SourceValue(bool value) : value_(value) {}
  SourceValue(double value) : value_(value) {}
  SourceValue(Color value) : value_(value) {}
  SourceValue(const char* value) : value_(String(value)) {}
  SourceValue(String value) : value_(std::move(value)) {}

  const std::variant<Integer, bool, double, Color, String>& Get() const { return value_; }

 private:
  std::variant<Integer, bool, double, Color, String> value_;
};

// One entry of a record as the program's source writes it.
struct RecordEntry {
  String key;
  SourceValue value;
};

// The stored form of a record of the class named `className` with these entries, in this
// order. A key the class does not carry, or a value that does not fit its key's kind,
// throws UnsupportedFormatException.
LayoutRecord EncodeRecord(std::string_view className, const std::vector<RecordEntry>& entries);

// The same for the class of T (a control class or Window).
template <class T>
LayoutRecord EncodeRecord(const std::vector<RecordEntry>& entries) {
  return EncodeRecord(T::kClassName, entries);
}

// One entry read back from a record.
struct DecodedEntry {
  String key;
  PropertyValue value;
};

// Reads every entry of `record` for the class named `className`. Throws
// UnsupportedFormatException for a key of unknown kind, a value cut short or a boolean
// other than 0 or 1.
std::vector<DecodedEntry> DecodeRecord(const LayoutRecord& record, std::string_view className);

// Applies a record to a window or a control: reads it whole, then sets each property in
// stored order. A key that occurs twice is set twice, so the later value stays.
void SetProperties(Window& window, const LayoutRecord& record);
void SetProperties(Control& control, const LayoutRecord& record);

}  // namespace framework
