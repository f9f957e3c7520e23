/*
 * Converts between key/value entries for a window, control or timer class and a compact binary
 * record, and applies decoded records to objects. Two static tables give the keys each class may
 * carry and how each key's value is encoded. KindOf combines them, and both EncodeRecord and
 * DecodeRecord go through it, so a key unknown for the class is refused either way. The text is a
 * run of entries: the key, a blank, then the value in little-endian binary. The stored form adds a
 * leading length byte capped at 255 and a trailing zero byte.
 */
#include "framework/layout_record.h"

#include <bit>
#include <map>
#include <set>

#include "framework/controls.h"
#include "framework/exceptions.h"
#include "framework/timer.h"
#include "framework/window.h"

namespace framework {
namespace {

using KeySet = std::set<std::string_view>;

// The kind of every key but Value, whose kind depends on the class.
const std::map<std::string_view, ValueKind>& KeyKinds() {
  // Built once, on first use, by an immediately invoked lambda; a function-local static is
  // initialised only once, even when first calls are concurrent.
  static const std::map<std::string_view, ValueKind> kinds = [] {
    std::map<std::string_view, ValueKind> table;
    // Integer keys take 8 bytes each.
    for (std::string_view key :
         {"Width", "Height", "MinimumWidth", "MinimumHeight", "MaximumWidth", "MaximumHeight", "Type", "MacProcID",
          "DefaultLocation", "Index", "Left", "Top", "TabIndex", "TabPanelIndex", "MacButtonStyle", "TextAlignment",
          "MaximumCharactersAllowed", "CaptionAlignment", "CaptionPosition", "CaptionDelta", "IconAlignment",
          "IconDeltaX", "IconDeltaY", "BevelStyle", "MenuStyle", "ButtonStyle", "Period", "RunMode"}) {
      table[key] = ValueKind::Integer;
    }
    for (std::string_view key :
         {"HasCloseButton", "HasMaximizeButton", "HasMinimizeButton", "HasFullScreenButton", "Resizeable", "Composite",
          "FullScreen", "Visible", "HasBackgroundColor", "MenuBarVisible", "LiveResize", "LockLeft", "LockTop",
          "LockRight", "LockBottom", "TabStop", "AllowAutoDeactivate", "Enabled", "AllowFocusRing", "AllowFocus",
          "AllowTabs", "Transparent", "DoubleBuffer", "Cancel", "Default", "Bold", "Italic", "Underline", "Multiline",
          "Selectable", "HasBorder", "HideSelection", "HasHorizontalScrollbar", "HasVerticalScrollbar",
          "AllowStyledText", "AllowSpellChecking", "ReadOnly"}) {
      // Boolean keys take one byte, holding 0 or 1.
      table[key] = ValueKind::Boolean;
    }
    // FontUnit takes one byte. FontSize is a 4-byte float, LineSpacing and LineHeight are 8-byte
    // doubles, and colours take four bytes.
    table["FontUnit"] = ValueKind::FontUnit;
    table["FontSize"] = ValueKind::Single;
    table["LineSpacing"] = ValueKind::Double;
    table["LineHeight"] = ValueKind::Double;
    table["BackgroundColor"] = ValueKind::Colour;
    table["TextColor"] = ValueKind::Colour;
    for (std::string_view key : {"Title", "Name", "Tooltip", "InitialParent", "Caption", "FontName", "DataSource",
                                 "DataField", "Format", "ValidationMask"}) {
      // String values carry a 4-byte length before their bytes.
      table[key] = ValueKind::String;
    }
    return table;
  }();
  return kinds;
}

// The base set is taken by value, so each class gets its own copy; a key already present is left
// as it is.
KeySet Union(KeySet keys, std::initializer_list<std::string_view> more) {
  keys.insert(more);
  return keys;
}

// The keys that the records of each class carry.
const std::map<std::string_view, KeySet>& ClassKeys() {
  static const std::map<std::string_view, KeySet> classes = [] {
    // The keys common to every control class built from this set; Window and Timer list their own
    // keys instead.
    const KeySet visual = {"Name",   "Index",  "Left",     "Top",      "Width",         "Height",
                           "LockLeft", "LockTop", "LockRight", "LockBottom", "TabIndex", "TabPanelIndex",
                           "TabStop", "AllowAutoDeactivate", "Enabled", "Tooltip", "Transparent", "Visible",
                           "InitialParent"};
    // Any class name missing here makes KindOf refuse the record. Of these classes, only
    // RadioButton, Label, BevelButton and TextArea carry Value.
    return std::map<std::string_view, KeySet>{
        {Window::kClassName,
         {"Width", "Height", "MinimumWidth", "MinimumHeight", "MaximumWidth", "MaximumHeight", "Type", "Title",
          "HasCloseButton", "HasMaximizeButton", "HasMinimizeButton", "HasFullScreenButton", "Resizeable", "Composite",
          "MacProcID", "FullScreen", "DefaultLocation", "Visible", "HasBackgroundColor", "BackgroundColor",
          "MenuBarVisible", "LiveResize"}},
        {Canvas::kClassName, Union(visual, {"AllowFocus", "AllowFocusRing", "AllowTabs", "DoubleBuffer"})},
        {PushButton::kClassName, Union(visual, {"Bold", "Cancel", "Caption", "Default", "FontName", "FontSize",
                                                "FontUnit", "Italic", "MacButtonStyle", "Underline"})},
        {RadioButton::kClassName,
         Union(visual, {"Bold", "Caption", "FontName", "FontSize", "FontUnit", "Italic", "Underline", "Value"})},
        {Label::kClassName, Union(visual, {"Bold", "DataField", "DataSource", "FontName", "FontSize", "FontUnit",
                                           "Italic", "Multiline", "Selectable", "TextAlignment", "TextColor",
                                           "Underline", "Value"})},
        {BevelButton::kClassName,
         Union(visual, {"AllowFocus", "BackgroundColor", "BevelStyle", "Bold", "ButtonStyle", "Caption",
                        "CaptionAlignment", "CaptionDelta", "CaptionPosition", "FontName", "FontSize", "FontUnit",
                        "HasBackgroundColor", "IconAlignment", "IconDeltaX", "IconDeltaY", "Italic", "MenuStyle",
                        "TextColor", "Underline", "Value"})},
        {TextArea::kClassName,
         Union(visual, {"AllowFocusRing", "AllowSpellChecking", "AllowStyledText", "AllowTabs", "BackgroundColor",
                        "Bold", "DataField", "DataSource", "FontName", "FontSize", "FontUnit", "Format", "HasBorder",
                        "HasHorizontalScrollbar", "HasVerticalScrollbar", "HideSelection", "Italic", "LineHeight",
                        "LineSpacing", "MaximumCharactersAllowed", "Multiline", "ReadOnly", "TextAlignment",
                        "TextColor", "Underline", "ValidationMask", "Value"})},
        {Timer::kClassName, {"Period", "RunMode"}},
    };
  }();
  return classes;
}

// Every format error leaves through here, with a prefix that names the layout record as its
// source.
[[noreturn]] void Refuse(const String& reason) { throw UnsupportedFormatException("Layout record: " + reason); }

[[noreturn]] void RefuseValue(const String& key) { Refuse("the value given for " + key + " does not fit its kind"); }

// Appends `value` as `width` little-endian bytes.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
  // For example, 258 with width 4 appends 02 01 00 00, lowest byte first; bytes above the width
  // are dropped.
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Checks that the value's alternative fits the key's kind before appending its bytes. On a
// mismatch it throws, and the caller's partly built text is discarded.
void PutValue(std::vector<std::uint8_t>& out, ValueKind kind, const SourceValue& source, const String& key) {
  const auto& value = source.Get();
  const auto* integer = std::get_if<Integer>(&value);
  const auto* number = std::get_if<double>(&value);
  switch (kind) {
    case ValueKind::Integer:
      if (integer == nullptr) RefuseValue(key);
      // A negative integer goes through the unsigned cast as two's complement: -1 becomes eight
      // 0xFF bytes.
      PutLittleEndian(out, static_cast<std::uint64_t>(*integer), 8);
      break;
    case ValueKind::Boolean:
      if (!std::holds_alternative<bool>(value)) RefuseValue(key);
      out.push_back(std::get<bool>(value) ? 1 : 0);
      break;
    case ValueKind::FontUnit:
      // Range-checked because one byte cannot hold more: 300 is refused rather than wrapped to 44.
      if (integer == nullptr || *integer < 0 || *integer > 255) RefuseValue(key);
      out.push_back(static_cast<std::uint8_t>(*integer));
      break;
    case ValueKind::Single:
      if (integer == nullptr && number == nullptr) RefuseValue(key);
      // Accepts an integer or a double, narrows it to float and stores the float's bit pattern, so
      // precision beyond a float's is lost.
      PutLittleEndian(out, std::bit_cast<std::uint32_t>(static_cast<float>(integer ? *integer : *number)), 4);
      break;
    case ValueKind::Double:
      if (integer == nullptr && number == nullptr) RefuseValue(key);
      PutLittleEndian(out, std::bit_cast<std::uint64_t>(integer ? static_cast<double>(*integer) : *number), 8);
      break;
    case ValueKind::Colour: {
      if (!std::holds_alternative<Color>(value)) RefuseValue(key);
      const Color& colour = std::get<Color>(value);
      // Written as red, green, blue, fourth, the order in which Value reads them back.
      out.insert(out.end(), {colour.red, colour.green, colour.blue, colour.fourth});
      break;
    }
    case ValueKind::String: {
      if (!std::holds_alternative<String>(value)) RefuseValue(key);
      const String& text = std::get<String>(value);
      // For example, "abc" becomes 03 00 00 00 61 62 63.
      PutLittleEndian(out, text.size(), 4);
      out.insert(out.end(), text.begin(), text.end());
      break;
    }
  }
}

// Reads the text of a record from its start to its end.
class RecordReader {
 public:
  // Holds a view of the text, not a copy, so the text must outlive the reader; position_ only
  // moves forward and never passes the end.
  explicit RecordReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }

  // Reads up to the next blank. The key is empty when the blank comes first, and KindOf then
  // refuses it, since no class carries an empty key.
  String Key() {
    const std::size_t blank = text_.find(' ', position_);
    if (blank == std::string_view::npos) Refuse("an entry has no blank after its name");
    String key(text_.substr(position_, blank - position_));
    position_ = blank + 1;
    return key;
  }

  // Reads as many bytes as the kind's width, the same width PutValue wrote, so the next entry
  // starts at the right byte.
  PropertyValue Value(ValueKind kind, const String& key) {
    switch (kind) {
      case ValueKind::Integer:
        return static_cast<Integer>(LittleEndian(8, key));
      case ValueKind::Boolean: {
        const std::uint64_t flag = LittleEndian(1, key);
        // PutValue writes only 0 or 1, so any other byte marks a damaged record.
        if (flag > 1) Refuse("the boolean " + key + " holds " + std::to_string(flag) + ", not 0 or 1");
        return flag == 1;
      }
      case ValueKind::FontUnit:
        return static_cast<std::uint8_t>(LittleEndian(1, key));
      case ValueKind::Single:
        return std::bit_cast<float>(static_cast<std::uint32_t>(LittleEndian(4, key)));
      case ValueKind::Double:
        return std::bit_cast<double>(LittleEndian(8, key));
      case ValueKind::Colour: {
        const std::string_view bytes = Take(4, key);
        return Color{static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                     static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3])};
      }
      case ValueKind::String: {
        // Take checks this length against the bytes left before slicing, so a damaged length is
        // refused instead of read past the end.
        const std::uint64_t count = LittleEndian(4, key);
        return String(Take(count, key));
      }
    }
    Refuse("unknown kind of value");
  }

 private:
  std::string_view Take(std::uint64_t count, const String& key) {
    // Compares count with what is left rather than adding it to position_, so a huge count cannot
    // overflow the sum.
    if (count > text_.size() - position_) Refuse("the value of " + key + " is cut short by the end of the record");
    const std::string_view bytes = text_.substr(position_, count);
    position_ += count;
    return bytes;
  }

  std::uint64_t LittleEndian(int width, const String& key) {
    const std::string_view bytes = Take(static_cast<std::uint64_t>(width), key);
    std::uint64_t value = 0;
    // Builds the value from the last byte down: 02 01 read with width 2 gives 0x0102, which is
    // 258.
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
    return value;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace

// Refuses an unknown class first, then a key that class does not carry, so the message says which
// of the two is wrong.
ValueKind KindOf(std::string_view className, std::string_view key) {
  const auto keys = ClassKeys().find(className);
  if (keys == ClassKeys().end()) Refuse("there are no records of the class " + String(className));
  if (!keys->second.contains(key)) {
    Refuse("the key \"" + String(key) + "\" has no known kind in a record of a " + String(className));
  }
  // Value is a string for Label and TextArea and a boolean for RadioButton and BevelButton, the
  // only other classes that carry it.
  if (key == "Value") {
    return className == Label::kClassName || className == TextArea::kClassName ? ValueKind::String
                                                                               : ValueKind::Boolean;
  }
  return KeyKinds().at(key);
}

// Checks the stored form against the given length: one length byte, the text, then a zero byte. A
// 300-byte text must be stored in 302 bytes that begin with 255, because the length byte holds
// min(length, 255).
LayoutRecord::LayoutRecord(std::vector<std::uint8_t> stored, std::uint32_t length)
    : stored_(std::move(stored)) {
  if (stored_.size() != std::size_t{length} + 2) Refuse("the stored bytes do not hold a text of the given length");
  if (stored_.front() != std::min<std::uint32_t>(length, 255)) Refuse("the length byte does not match the text");
  if (stored_.back() != 0) Refuse("the text is not followed by a zero byte");
}

// Skips the leading length byte; the view points into stored_, so it is valid only as long as the
// record is.
std::string_view LayoutRecord::Text() const { return {reinterpret_cast<const char*>(stored_.data()) + 1, Length()}; }

// Entries are written in the given order, and a repeated key is written again. KindOf runs before
// any of an entry is appended, so an unknown key throws before its bytes are written.
LayoutRecord EncodeRecord(std::string_view className, const std::vector<RecordEntry>& entries) {
  std::vector<std::uint8_t> text;
  for (const RecordEntry& entry : entries) {
    const ValueKind kind = KindOf(className, entry.key);
    text.insert(text.end(), entry.key.begin(), entry.key.end());
    text.push_back(' ');
    PutValue(text, kind, entry.value, entry.key);
  }
  // Guards the 32-bit length; above 255 the stored length byte no longer tells the length exactly.
  if (text.size() > UINT32_MAX) Refuse("the text is too long");
  const auto length = static_cast<std::uint32_t>(text.size());
  std::vector<std::uint8_t> stored;
  stored.reserve(text.size() + 2);
  stored.push_back(static_cast<std::uint8_t>(std::min<std::uint32_t>(length, 255)));
  stored.insert(stored.end(), text.begin(), text.end());
  stored.push_back(0);
  return LayoutRecord(std::move(stored), length);
}

// Reads entries until the text is used up exactly. A value that runs past the end, or a key with
// no blank, throws UnsupportedFormatException, and no partial list is returned.
std::vector<DecodedEntry> DecodeRecord(const LayoutRecord& record, std::string_view className) {
  std::vector<DecodedEntry> entries;
  RecordReader reader(record.Text());
  while (!reader.AtEnd()) {
    String key = reader.Key();
    PropertyValue value = reader.Value(KindOf(className, key), key);
    entries.push_back({std::move(key), std::move(value)});
  }
  return entries;
}

void SetProperties(Window& window, const LayoutRecord& record) {
  // The whole record is decoded before the first SetProperty, so a malformed record changes no
  // property.
  for (const DecodedEntry& entry : DecodeRecord(record, Window::kClassName)) window.SetProperty(entry.key, entry.value);
}

void SetProperties(Control& control, const LayoutRecord& record) {
  // The control's own ClassName decides which keys and kinds apply, so the record must have been
  // encoded for that class.
  for (const DecodedEntry& entry : DecodeRecord(record, control.ClassName())) {
    control.SetProperty(entry.key, entry.value);
  }
}

}  // namespace framework
