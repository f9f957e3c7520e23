/*
 * Checks how a control's properties are written to and read from a layout record. EncodeRecord
 * builds the record from key/value entries for a named control class, DecodeRecord reads it back
 * into typed values, and SetProperties applies it to a control. A stored record is a leading
 * length byte, then each key with a blank and its value in a width set by the key's kind for that
 * class, then a closing zero byte. Malformed records, keys a class lacks and values of the wrong
 * kind are refused with UnsupportedFormatException.
 */
#include "framework/layout_record.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/controls.h"
#include "framework/exceptions.h"
#include "framework/timer.h"

namespace framework {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the characters' bytes as they are, with no terminating zero.
Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Gives only the keys and values, without the leading byte and closing zero that Bytes includes.
Bytes TextOf(const LayoutRecord& record) { return BytesOf(record.Text()); }

TEST(LayoutRecordTest, TheAboutWindowsTimerRecordHasItsStoredBytes) {
  const LayoutRecord record = EncodeRecord<Timer>({{"Period", 4000}, {"RunMode", 1}});

  const Bytes expected = Concat({{0x1F},
                                 BytesOf("Period "),
                                 {0xA0, 0x0F, 0, 0, 0, 0, 0, 0},
                                 BytesOf("RunMode "),
                                 {0x01, 0, 0, 0, 0, 0, 0, 0},
                                 {0x00}});
  EXPECT_EQ(record.Bytes(), expected);
  // The length counts only the entries: "Period " (7) plus 8 value bytes and "RunMode " (8) plus 8
  // value bytes make 31. The leading and closing bytes are not counted.
  EXPECT_EQ(record.Length(), 31u);
}

// One entry of each kind, as its value is stored after "<key> ".
struct KindCase {
  const char* name;
  std::string_view className;
  RecordEntry entry;
  Bytes stored;
  // What DecodeRecord gives back, whose type can differ from the entry's: 11.0 comes back as a
  // float and a FontUnit of 0 as a single byte.
  PropertyValue read;
};

class ValueKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(ValueKindTest, IsStoredInItsWidthAndReadBack) {
  const KindCase& c = GetParam();
  // The class name picks each key's kind, so one key can differ between classes: "Value" is a
  // string for a Label and a boolean for a RadioButton.
  const LayoutRecord record = EncodeRecord(c.className, {c.entry});

  EXPECT_EQ(TextOf(record), Concat({BytesOf(c.entry.key + " "), c.stored}));
  const std::vector<DecodedEntry> entries = DecodeRecord(record, c.className);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, c.entry.key);
  EXPECT_EQ(entries[0].value, c.read);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ValueKindTest,
    testing::Values(
        KindCase{"NegativeIntegerInEightBytes", "TextArea", {"Left", -1}, Bytes(8, 0xFF), Integer{-1}},
        KindCase{"SmallestIndex", "Canvas", {"Index", -2147483648LL},
                 {0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF}, Integer{-2147483648LL}},
        KindCase{"Boolean", "Window", {"Resizeable", true}, {0x01}, true},
        KindCase{"FontUnit", "Label", {"FontUnit", 0}, {0x00}, std::uint8_t{0}},
        KindCase{"SingleFontSize", "Label", {"FontSize", 11.0}, {0x00, 0x00, 0x30, 0x41}, 11.0f},
        KindCase{"DoubleLineSpacing", "TextArea", {"LineSpacing", 1.0},
                 {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, 1.0},
        KindCase{"Colour", "Label", {"TextColor", Color{0xC2, 0, 0, 0}}, {0xC2, 0, 0, 0}, Color{0xC2, 0, 0, 0}},
        KindCase{"EmptyString", "Window", {"Title", ""}, {0, 0, 0, 0}, String()},
        KindCase{"TwoByteCharacterCountsTwo", "Label", {"Value", "\xC2\xA9 1999"},
                 {0x07, 0, 0, 0, 0xC2, 0xA9, ' ', '1', '9', '9', '9'}, String("\xC2\xA9 1999")},
        KindCase{"ValueOfARadioButtonIsABoolean", "RadioButton", {"Value", false}, {0x00}, false}),
    [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST(LayoutRecordTest, ALongRecordHasTheLengthByte255AndKeepsItsFullLength) {
  const String helpText(7000, 'x');
  const LayoutRecord record = EncodeRecord<TextArea>({{"Name", "DescribeFld2"}, {"Value", helpText}});

  const std::uint32_t length = 5 + 4 + 12 + 6 + 4 + 7000;  // "Name ", count, name, "Value ", count, text
  EXPECT_EQ(record.Length(), length);
  // The 7031 entry bytes do not fit the leading byte, so it holds 255 and Length keeps the full
  // count; Bytes then has the entry bytes plus the leading and closing ones.
  EXPECT_EQ(record.Bytes().front(), 255);
  EXPECT_EQ(record.Bytes().back(), 0);
  EXPECT_EQ(record.Bytes().size(), length + 2);
  EXPECT_EQ(std::get<String>(DecodeRecord(record, "TextArea").at(1).value), helpText);
}

TEST(LayoutRecordTest, ARepeatedKeyIsReadTwiceAndTheLaterValueStays) {
  const LayoutRecord record =
      EncodeRecord<Canvas>({{"Transparent", true}, {"Visible", true}, {"Transparent", true}, {"Visible", false}});

  // Decoding keeps every occurrence in order, so applying them leaves the last value of each key,
  // and Visible ends false.
  EXPECT_EQ(DecodeRecord(record, "Canvas").size(), 4u);
  Canvas canvas;
  SetProperties(canvas, record);
  EXPECT_FALSE(canvas.Visible());
}

// Records that cannot be read, each refused with UnsupportedFormatException.
struct BadRecordCase {
  const char* name;
  std::string_view className;
  Bytes text;
  const char* reason;  // part of the message
};

class BadRecordTest : public testing::TestWithParam<BadRecordCase> {};

TEST_P(BadRecordTest, IsRefusedWithAClearMessage) {
  const BadRecordCase& c = GetParam();
  // Builds the stored form by hand (a leading byte equal to the text's size, the text, then a
  // closing zero), so records EncodeRecord would not produce can still be decoded.
  Bytes stored = Concat({{static_cast<std::uint8_t>(c.text.size())}, c.text, {0}});
  const LayoutRecord record(stored, static_cast<std::uint32_t>(c.text.size()));
  try {
    DecodeRecord(record, c.className);
    FAIL() << "the record was read";
  } catch (const UnsupportedFormatException& error) {
    EXPECT_NE(error.Message().find(c.reason), String::npos) << error.Message();
  }
}

// Each case fails a different check: a key the class has no kind for, a value shorter than its
// width (7 of 8 bytes), a string count of 9 with 2 bytes left, a boolean byte of 2, and a key with
// no blank after it.
INSTANTIATE_TEST_SUITE_P(
    Records, BadRecordTest,
    testing::Values(
        BadRecordCase{"KeyOfUnknownKind", "Canvas", Concat({BytesOf("Shadow "), {1}}), "\"Shadow\" has no known kind"},
        BadRecordCase{"KeyOfAnotherClass", "Canvas", Concat({BytesOf("Period "), Bytes(8, 0)}),
                      "\"Period\" has no known kind in a record of a Canvas"},
        BadRecordCase{"ValueCutShort", "Timer", Concat({BytesOf("Period "), Bytes(7, 0)}), "cut short"},
        BadRecordCase{"StringLongerThanTheRecord", "Label", Concat({BytesOf("Value "), {9, 0, 0, 0}, BytesOf("ab")}),
                      "cut short"},
        BadRecordCase{"BooleanOtherThanZeroOrOne", "Window", Concat({BytesOf("Visible "), {2}}), "not 0 or 1"},
        BadRecordCase{"NameWithoutBlank", "Window", BytesOf("Visible"), "no blank"}),
    [](const testing::TestParamInfo<BadRecordCase>& info) { return info.param.name; });

TEST(LayoutRecordTest, StoredBytesThatDoNotMatchTheirLengthAreRefused) {
  EXPECT_THROW(LayoutRecord(Concat({{3}, BytesOf("abc")}), 3), UnsupportedFormatException);  // no zero byte
  // A leading byte of 4 does not match the length of 3.
  EXPECT_THROW(LayoutRecord(Concat({{4}, BytesOf("abc"), {0}}), 3), UnsupportedFormatException);
  // A leading byte of 255 defers to the given length of 300, but only three text bytes follow.
  EXPECT_THROW(LayoutRecord(Concat({{255}, BytesOf("abc"), {0}}), 300), UnsupportedFormatException);
}

TEST(LayoutRecordTest, EncodingRefusesAKeyTheClassDoesNotCarryOrAValueOfTheWrongKind) {
  // In turn: Timer does not carry Name, FontName takes no integer, Bold takes a boolean rather
  // than the integer 1, and FontUnit, stored in one byte, cannot hold 300.
  EXPECT_THROW(EncodeRecord<Timer>({{"Name", "Timer1"}}), UnsupportedFormatException);
  EXPECT_THROW(EncodeRecord<Label>({{"FontName", 12}}), UnsupportedFormatException);
  EXPECT_THROW(EncodeRecord<Label>({{"Bold", 1}}), UnsupportedFormatException);
  EXPECT_THROW(EncodeRecord<Label>({{"FontUnit", 300}}), UnsupportedFormatException);
}

TEST(LayoutRecordTest, SetPropertiesAppliesARecordToAFreeStandingControl) {
  RadioButton button;
  SetProperties(button, EncodeRecord<RadioButton>({{"Name", "RawRadioButton"}, {"Caption", "Raw data"},
                                                   {"Value", true}, {"Visible", false}, {"Left", 388}}));

  EXPECT_EQ(button.Name(), "RawRadioButton");
  EXPECT_EQ(button.Caption(), "Raw data");
  EXPECT_TRUE(button.Value());
  EXPECT_FALSE(button.Visible());
  EXPECT_EQ(button.Left(), 388);
  // The properties are kept on the control itself, with no widget made to show them.
  EXPECT_FALSE(button.HasWidget());
}

TEST(LayoutRecordTest, ARecordNamingAnotherControlIsRefused) {
  Label label;
  SetProperties(label, EncodeRecord<Label>({{"Name", "cTxt"}}));

  // Once a record has named the control, a record with a different Name is refused rather than
  // renaming it.
  EXPECT_THROW(SetProperties(label, EncodeRecord<Label>({{"Name", "StaticText1"}})), UnsupportedFormatException);
}

}  // namespace
}  // namespace framework
