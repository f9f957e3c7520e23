#include "mainwindow/module1.h"

#include <gtest/gtest.h>

namespace {

using framework::Integer;
using framework::String;

TEST(Module1Test, StateWordsAreEmptyBeforeTheMainWindowOpens) {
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

TEST(Module1Test, RightAlignedPadsTheTextAndNeverCutsIt) {
  const struct {
    String text;
    Integer width;
    String field;
  } cases[] = {
      {"123456834.85", 11, " 123456834.85"},  // wider: whole, after one space
      {"123456789", 9, "123456789"},     // exactly the width: no space before it
      {"1.9", 7, "    1.9"},
      {"1.", 5, "   1."},
      {"", 5, "     "},
      {"7", 21, String(20, ' ') + "7"},
      {"", 21, String(20, ' ')},  // only 20 spaces of padding
      {"\u00e9", 3, "  \u00e9"},  // counts characters, not bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Module1::RightAligned(c.text, c.width), c.field) << '"' << c.text << "\" in " << c.width;
  }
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
    framework::TextArea report;
    report.SetText(c.report);
    Module1::AppendToReport(report, c.text);
    EXPECT_EQ(report.Text(), c.result);
  }
}

}  // namespace
