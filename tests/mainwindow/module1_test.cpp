/*
 * Tests Module1's shared state and its two text helpers. InitializeData must leave both state
 * words and kEOL empty, with gArray's upper bounds at 9999 and 3 and gN's at 9. AppendRightAligned
 * is driven through a table of preceding line, text and width. AppendToReport must join the report
 * and the new text with nothing between them.
 */
#include "mainwindow/module1.h"

#include <gtest/gtest.h>

namespace {

using framework::Integer;
using framework::String;

TEST(Module1Test, StateWordsAreEmptyBeforeTheMainWindowOpens) {
  // The statics are shared between tests, so they are reset first; the checks then see
  // InitializeData's values, not another test's.
  Module1::InitializeData();
  for (const String* word : {&Module1::dirtyData, &Module1::dirtyc}) {
    EXPECT_EQ(*word, "");
    EXPECT_NE(*word, "no");
    EXPECT_NE(*word, "yes");
  }
  EXPECT_EQ(Module1::kEOL, "");
  EXPECT_EQ(Module1::gArray.Ubound(1), 9999);
  EXPECT_EQ(Module1::gArray.Ubound(2), 3);
  EXPECT_EQ(Module1::gN.Ubound(), 9);
}

TEST(Module1Test, AFieldIsPaddedNeverCutAndNeverRunsIntoWhatPrecedesIt) {
  const struct {
    String line;  // what precedes the field
    String text;
    Integer width;
    String result;
  } cases[] = {
      {"     2", "1.9", 7, "     2    1.9"},
      {"", "1.", 5, "   1."},
      {"", "", 5, "     "},
      {"x", "7", 21, "x" + String(20, ' ') + "7"},
      {"x", "", 21, "x" + String(20, ' ')},  // only 20 spaces of padding
      {"x", "\u00e9", 3, "x  \u00e9"},      // counts characters, not bytes
      // Wider than the field: whole, after one space.
      {"     2", "123456834.85", 11, "     2 123456834.85"},
      // Exactly the width: one space too, unless a space or the start of a line precedes it.
      {"     2", "-12345.67", 9, "     2 -12345.67"},
      {"Simultaneous", "191283994040.05", 15, "Simultaneous 191283994040.05"},
      {"", "9999.", 5, "9999."},
      {"line\r", "9999.", 5, "line\r9999."},
      {"ends in a space ", "123456789", 9, "ends in a space 123456789"},
  };
  for (const auto& c : cases) {
    String line = c.line;
    // For example, "1.9" in width 7 gets four spaces, giving "     2    1.9". A text wider than
    // the field gets a single separating space instead.
    Module1::AppendRightAligned(line, c.text, c.width);
    EXPECT_EQ(line, c.result) << '"' << c.text << "\" in " << c.width << " after \"" << c.line << '"';
  }
  // With no preceding line, a text exactly the width comes back unchanged.
  EXPECT_EQ(Module1::RightAligned("1.9", 7), "    1.9");
  EXPECT_EQ(Module1::RightAligned("123456789", 9), "123456789");
}

TEST(Module1Test, AppendingPutsNothingBetweenReportAndText) {
  const struct {
    String report;
    String text;
    String result;
  } cases[] = {
      {"", "Date: x\r", "Date: x\r"},
      {"first\r", "second\r", "first\rsecond\r"},
      {"typed by hand", "Date: x\r", "typed by handDate: x\r"},  // continues the last line
  };
  for (const auto& c : cases) {
    // Each case gets a fresh TextArea, so no text carries over between cases.
    framework::TextArea report;
    report.SetText(c.report);
    Module1::AppendToReport(report, c.text);
    EXPECT_EQ(report.Text(), c.result);
  }
}

}  // namespace
