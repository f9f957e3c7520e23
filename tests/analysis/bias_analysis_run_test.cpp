/*
 * Tests the bias-analysis report that the raw and centred radio buttons append to a window's
 * output field. Each test loads cases through LoadCases or the real loader and presses a button on
 * a FreeStandingWindow under ScriptedDialogs. It then compares the appended text with fixture
 * files, or with fields rebuilt from column widths. AnalysisPress tables how the state words
 * Module1::dirtyData and dirtyc decide whether a press is refused, appends a block or adds
 * nothing. AnalysisBlock checks the block's line layout on data that leave slopes, correlations or
 * tests undefined.
 */
#include "analysis/bias_analysis_run.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loaded_data.h"
#include "mainwindow/data_loader.h"
#include "mainwindow/module1.h"
#include "support/free_standing_window.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace {

using analysistest::Case;
using analysistest::kWorkedExample;
using analysistest::LinesThroughEveryCase;
using analysistest::LoadCases;
using analysistest::WithCase;

// A text file of this directory, its line ends turned into CR.
std::string ReportFixture(const std::string& name) {
  // Opened in binary so the fixture's bytes arrive unchanged before each LF is turned into CR to
  // match the report's line ends.
  std::ifstream file(std::string(VERIMOND_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  std::string report = text.str();
  for (char& c : report) {
    if (c == '\n') c = '\r';
  }
  return report;
}

// The message ScriptedDialogs must record for a refused press, compared character for character.
const std::string kRefusal = "Load data file before compting statistics.";

enum class Press { Raw, Centred };

// Returns the handler's own result, which the table test expects to be false in every case.
bool PressButton(testsupport::FreeStandingWindow& window, Press press) {
  return press == Press::Raw ? BiasAnalysis::RawRadioButton_MouseDown(window, 10, 10)
                             : BiasAnalysis::CenterRadioButton_MouseDown(window, 10, 10);
}

// Splits on CR only; text ending in CR gives an empty last line, so "a\rb\r" gives "a", "b" and
// "".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type begin = 0;
  for (auto end = text.find('\r'); end != std::string::npos; end = text.find('\r', begin)) {
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  lines.push_back(text.substr(begin));
  return lines;
}

std::string Lowercase(std::string text) {
  // The lambda takes unsigned char so bytes above 127 never reach tolower as negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The worked example, raw then centred, appended behind the loader's listing: the existing
// text is continued exactly, and each block is complete.
TEST(BiasAnalysisReport, WorkedExampleRawThenCentredGivesTheExactBlocks) {
  testsupport::ScriptedDialogs dialogs;
  LoadCases(kWorkedExample);
  testsupport::FreeStandingWindow window;
  // The listing ends in CR, so the first block must follow it with nothing inserted or removed.
  window.outFld.SetText("listing\r");

  BiasAnalysis::RawRadioButton_MouseDown(window, 0, 0);
  BiasAnalysis::CenterRadioButton_MouseDown(window, 0, 0);

  EXPECT_EQ(window.outFld.Text(),
            "listing\r" + ReportFixture("worked_example_raw.txt") + ReportFixture("worked_example_centered.txt"));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST(BiasAnalysisReport, CentredThenRawAppendsInThatOrder) {
  testsupport::ScriptedDialogs dialogs;
  LoadCases(kWorkedExample);
  testsupport::FreeStandingWindow window;

  BiasAnalysis::CenterRadioButton_MouseDown(window, 0, 0);
  BiasAnalysis::RawRadioButton_MouseDown(window, 0, 0);

  EXPECT_EQ(window.outFld.Text(),
            ReportFixture("worked_example_centered.txt") + ReportFixture("worked_example_raw.txt"));
  // Centred then raw leaves the same state word as raw then centred.
  EXPECT_EQ(Module1::dirtyc, "rawcenter");
}

// The centred run on the data set the real loader read from a file, rather than on
// LoadCases' copy of the loader's centring: the block appended behind the listing is exact.
TEST(BiasAnalysisReport, CentredRunAfterLoadingTheFileGivesTheExactBlock) {
  std::string file;
  // Writes one tab-separated code, x, y line per case; values are printed as ints, so the match
  // below holds only while the worked example uses whole numbers.
  for (const Case& c : kWorkedExample) {
    file += std::to_string(static_cast<int>(c.code)) + "\t" + std::to_string(static_cast<int>(c.x)) + "\t" +
            std::to_string(static_cast<int>(c.y)) + "\n";
  }
  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
  // The scripted open dialog hands this file to LoadBtn_Action when it asks for one.
  dialogs.WillOpen(dir.Write("worked_example.txt", file));
  Module1::InitializeData();
  // CR is the line end the fixtures are converted to, so the listing and the report must use it
  // too.
  Module1::kEOL = "\r";
  testsupport::FreeStandingWindow window;

  LoadBtn_Action(window);
  // Without loaded data the centred press would only be refused, so the rest of the test would
  // mean nothing.
  ASSERT_EQ(Module1::dirtyData, "yes");
  const std::string listing = window.outFld.Text();
  BiasAnalysis::CenterRadioButton_MouseDown(window, 0, 0);

  EXPECT_EQ(window.outFld.Text(), listing + ReportFixture("worked_example_centered.txt"));
  EXPECT_TRUE(dialogs.messages.empty());
}

// A value wider than its column is printed whole after one space, and only its row grows.
TEST(BiasAnalysisReport, AValueWiderThanItsColumnStandsWholeInALongerRow) {
  // In group 1, y averages 123456835.33 and the slope is 4/2 = 2.000, so the intercept is
  // 123456835.333 - 2*2 = 123456831.333.
  LoadCases({{1, 1, 123456833}, {1, 2, 123456836}, {1, 3, 123456837},
             {2, 1, 10}, {2, 2, 12}, {2, 3, 13}, {2, 4, 13}});
  testsupport::FreeStandingWindow window;
  BiasAnalysis::RawRadioButton_MouseDown(window, 0, 0);

  const std::vector<std::string> lines = Lines(window.outFld.Text());
  const auto heading = std::find(lines.begin(), lines.end(),
                                 "   Group    N      Mean X     Mean Y    Slope    Intercept      r");
  ASSERT_NE(heading, lines.end());
  // "123456835.33" is 12 characters for the 11-wide Mean Y column and "123456831.333" 13 for the
  // 11-wide Intercept column; each gets one space, pushing the later fields right.
  EXPECT_EQ(heading[2], "     1      3        2.00 123456835.33    2.000 123456831.333      .961");
  EXPECT_EQ(heading[3], "     2      4        2.50      12.00    1.000      9.500      .913");
}

// One row of the state table: the state words before a press, the button pressed, and the expected
// block, refusal and dirtyc afterwards.
struct PressCase {
  const char* name;
  const char* dirtyData;
  const char* dirtycBefore;
  Press press;
  const char* appendedBlock;  // the fixture appended, or "" for none
  bool refused;
  const char* dirtycAfter;
};

// Lets gtest print only the case's name when a parameter fails.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class AnalysisPress : public testing::TestWithParam<PressCase> {};

TEST_P(AnalysisPress, FollowsTheStateWords) {
  const PressCase& c = GetParam();
  testsupport::ScriptedDialogs dialogs;
  LoadCases(kWorkedExample);
  Module1::dirtyData = c.dirtyData;
  Module1::dirtyc = c.dirtycBefore;
  testsupport::FreeStandingWindow window;
  window.outFld.SetText("before");
  // The press itself turns the pressed button on.
  window.rawRadioButton.SetValue(c.press == Press::Raw);
  window.centerRadioButton.SetValue(c.press == Press::Centred);

  // The handler returns false whether or not the press is refused.
  EXPECT_FALSE(PressButton(window, c.press));

  // An empty appendedBlock means the field must stay exactly "before".
  const std::string appended = *c.appendedBlock ? ReportFixture(c.appendedBlock) : "";
  EXPECT_EQ(window.outFld.Text(), "before" + appended);
  EXPECT_EQ(Module1::dirtyc, c.dirtycAfter);
  // No press changes dirtyData, refused or not.
  EXPECT_EQ(Module1::dirtyData, c.dirtyData);
  EXPECT_EQ(dialogs.messages, c.refused ? std::vector<std::string>{kRefusal} : std::vector<std::string>{});
  // The test turned the pressed button on beforehand, so a refused press must turn it off again
  // and an accepted one must leave it on.
  const bool pressedButtonOn = c.press == Press::Raw ? window.rawRadioButton.Value() : window.centerRadioButton.Value();
  EXPECT_EQ(pressedButtonOn, !c.refused);
}

// With dirtyData "no" every press is refused and dirtyc kept. Otherwise a press appends its block
// only when its word is not yet recorded, and finishing the second kind sets dirtyc to
// "rawcenter".
INSTANTIATE_TEST_SUITE_P(
    Table, AnalysisPress,
    testing::Values(
        PressCase{"RawWithoutData", "no", "no", Press::Raw, "", true, "no"},
        PressCase{"CentredWithoutData", "no", "no", Press::Centred, "", true, "no"},
        PressCase{"RefusalComesBeforeTheDoneCheck", "no", "raw", Press::Centred, "", true, "raw"},
        PressCase{"RawFirst", "yes", "no", Press::Raw, "worked_example_raw.txt", false, "raw"},
        PressCase{"CentredFirst", "yes", "no", Press::Centred, "worked_example_centered.txt", false, "center"},
        PressCase{"RawAgain", "yes", "raw", Press::Raw, "", false, "raw"},
        PressCase{"CentredAfterRaw", "yes", "raw", Press::Centred, "worked_example_centered.txt", false,
                  "rawcenter"},
        PressCase{"RawAfterCentred", "yes", "center", Press::Raw, "worked_example_raw.txt", false, "rawcenter"},
        PressCase{"CentredAgain", "yes", "center", Press::Centred, "", false, "center"},
        PressCase{"RawWhenBothDone", "yes", "rawcenter", Press::Raw, "", false, "rawcenter"},
        PressCase{"CentredWhenBothDone", "yes", "rawcenter", Press::Centred, "", false, "rawcenter"}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

// The expected fields of one test row; an empty p is only checked to have a value.
struct ExpectedTestRow {
  const char* F;
  const char* df;
  const char* p;
};

struct BlockCase {
  const char* name;
  std::vector<Case> cases;
  const char* groupsLine;
  std::vector<std::vector<std::string>> rows;  // the group rows and the Total row, by field
  // One entry each for the Simultaneous, Slopes and Intercepts rows, in that order.
  ExpectedTestRow tests[3];
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

// The text must be no wider than width, since the subtraction is unsigned.
std::string Padded(const std::string& text, std::size_t width) { return std::string(width - text.size(), ' ') + text; }

// A row of the group table built from its fields and their widths.
std::string GroupRow(const std::vector<std::string>& fields) {
  // Widths of Group, N, Mean X, Mean Y, Slope, Intercept and r; Padded("1", 6) gives five spaces
  // and "1", as the table rows show.
  const std::size_t widths[] = {6, 7, 12, 11, 9, 11, 10};
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) row += Padded(fields[i], widths[i]);
  return row;
}

// Feeding the cases in reverse checks that group rows come out by ascending code, not in input
// order.
std::vector<Case> Reversed(std::vector<Case> cases) {
  std::reverse(cases.begin(), cases.end());
  return cases;
}

// The df pairs follow from N cases in g groups as 2(g-1),N-2g; g-1,N-2g; g-1,N-g-1. The first case
// has N=10 and g=3, giving 4,4; 2,4; 2,6. With N=3 and g=2 they give 2,-1; 1,-1; 1,0, and each of
// these leaves F and p as n/a.
const BlockCase kBlockCases[] = {
    {"GroupsByAscendingCodeAndNoRowForASingleCase",
     Reversed(WithCase(kWorkedExample, {3, 97, 101})),
     "Number of groups: 3",
     {{"1", "4", "95.00", "97.75", ".726", "28.741", ".993"},
      {"2", "5", "98.20", "105.80", ".284", "77.932", ".284"},
      {"Total", "10", "96.80", "102.10", ".962", "8.940", ".783"}},
     {{"4.82", "4,4", ".0785"}, {".35", "2,4", ".7226"}, {"11.83", "2,6", ".0083"}}},
    {"ThreeCasesInTwoGroups",
     {{1, 1, 1}, {1, 2, 3}, {2, 5, 4}},
     "Number of groups: 2",
     {{"1", "2", "1.50", "2.00", "2.000", "-1.000", "1.000"}, {"Total", "3", "2.67", "2.67", ".654", ".923", ".891"}},
     {{"n/a", "2,-1", "n/a"}, {"n/a", "1,-1", "n/a"}, {"n/a", "1,0", "n/a"}}},
    // As above, scaled: rounding leaves a residual of about 7e-18 where the exact one is 0.
    {"ThreeCasesInTwoGroupsWithARoundingResidual",
     {{1, 0.1, 0.1}, {1, 0.2, 0.3}, {2, 0.5, 0.4}},
     "Number of groups: 2",
     {{"1", "2", ".15", ".20", "2.000", "-.100", "1.000"}, {"Total", "3", ".27", ".27", ".654", ".092", ".891"}},
     {{"n/a", "2,-1", "n/a"}, {"n/a", "1,-1", "n/a"}, {"n/a", "1,0", "n/a"}}},
    {"FourCasesInTwoGroups",
     {{1, 1, 1}, {1, 2, 3}, {2, 1, 2}, {2, 3, 5}},
     "Number of groups: 2",
     {{"1", "2", "1.50", "2.00", "2.000", "-1.000", "1.000"},
      {"2", "2", "2.00", "3.50", "1.500", ".500", "1.000"},
      {"Total", "4", "1.75", "2.75", "1.727", "-.273", ".968"}},
     {{"n/a", "2,0", "n/a"}, {"n/a", "1,0", "n/a"}, {"4.45", "1,1", ""}}},
    {"GroupWithEqualX",
     {{1, 5, 1}, {1, 5, 2}, {1, 5, 4}, {2, 1, 1}, {2, 2, 3}, {2, 3, 2}, {2, 4, 5}},
     "Number of groups: 2",
     {{"1", "3", "5.00", "2.33", "n/a", "n/a", "n/a"},
      {"2", "4", "2.50", "2.75", "1.100", ".000", ".832"},
      {"Total", "7", "3.57", "2.57", ".236", "1.727", ".253"}},
     {{"n/a", "2,3", "n/a"}, {"n/a", "1,3", "n/a"}, {"2.97", "1,4", ""}}},
    {"AllCasesWithOneX",
     {{1, 5, 1}, {1, 5, 2}, {2, 5, 3}, {2, 5, 5}, {2, 5, 4}},
     "Number of groups: 2",
     {{"1", "2", "5.00", "1.50", "n/a", "n/a", "n/a"},
      {"2", "3", "5.00", "4.00", "n/a", "n/a", "n/a"},
      {"Total", "5", "5.00", "3.00", "n/a", "n/a", "n/a"}},
     {{"n/a", "2,1", "n/a"}, {"n/a", "1,1", "n/a"}, {"n/a", "1,2", "n/a"}}},
    // Every residual sum is zero: each test is 0/0.
    {"OneLineThroughEveryCase",
     LinesThroughEveryCase(9.05, 5.09, 10.59),
     "Number of groups: 2",
     {{"1", "3", "6.73", "7.66", "1.100", ".250", "1.000"},
      {"2", "3", "7.27", "8.24", "1.100", ".250", "1.000"},
      {"Total", "6", "7.00", "7.95", "1.100", ".250", "1.000"}},
     {{"n/a", "2,2", "n/a"}, {"n/a", "1,2", "n/a"}, {"n/a", "1,3", "n/a"}}},
    // The separate and the common-slope lines fit every case, the one line does not:
    // infinite, 0/0, infinite.
    {"ParallelLinesThroughEveryCase",
     LinesThroughEveryCase(11.05, 7.09, 12.59),
     "Number of groups: 2",
     {{"1", "3", "6.73", "7.66", "1.100", ".250", "1.000"},
      {"2", "3", "7.27", "10.24", "1.100", "2.250", "1.000"},
      {"Total", "6", "7.00", "8.95", "1.157", ".850", ".929"}},
     {{"n/a", "2,2", "n/a"}, {"n/a", "1,2", "n/a"}, {"n/a", "1,3", "n/a"}}},
    // Only the separate lines fit every case: two infinite F values, and an ordinary test
    // of the intercepts.
    {"SeparateLinesThroughEveryCase",
     LinesThroughEveryCase(6.1, 3.58, 7.08),
     "Number of groups: 2",
     {{"1", "3", "6.73", "7.66", "1.100", ".250", "1.000"},
      {"2", "3", "7.27", "5.59", ".700", ".500", "1.000"},
      {"Total", "6", "7.00", "6.62", ".834", ".785", ".803"}},
     {{"n/a", "2,2", "n/a"}, {"n/a", "1,2", "n/a"}, {"26.25", "1,3", ".0144"}}},
};

class AnalysisBlock : public testing::TestWithParam<BlockCase> {};

// Every line of the block stays in place, whatever the data leave undefined.
TEST_P(AnalysisBlock, IsCompleteWithEveryFieldInPlace) {
  const BlockCase& c = GetParam();
  testsupport::ScriptedDialogs dialogs;
  LoadCases(c.cases);
  testsupport::FreeStandingWindow window;
  BiasAnalysis::RawRadioButton_MouseDown(window, 0, 0);

  const std::string report = window.outFld.Text();
  // No "nan" or "inf" may appear in any letter case; undefined fields must come out as n/a
  // instead.
  EXPECT_EQ(Lowercase(report).find("nan"), std::string::npos) << report;
  EXPECT_EQ(Lowercase(report).find("inf"), std::string::npos) << report;

  const std::vector<std::string> lines = Lines(report);
  const std::size_t rows = c.rows.size();
  // Eight lines come before the group rows and fourteen from the plus rule to the end, the last
  // being what follows the final CR.
  ASSERT_EQ(lines.size(), 8 + rows + 13 + 1);
  const std::string equals(67, '='), plus(67, '+');
  // Concatenating the two lines checks that both are empty in one comparison.
  EXPECT_EQ(lines[0] + lines[1], "");
  EXPECT_EQ(lines[2], "Number of cases:  " + std::to_string(c.cases.size()));
  EXPECT_EQ(lines[3], c.groupsLine);
  EXPECT_EQ(lines[4], "Based on raw data");
  // These are the rules around the column heading; the heading between them, lines[6], is not
  // compared.
  EXPECT_EQ(lines[5] + lines[7], equals + equals);
  for (std::size_t i = 0; i < rows; ++i) EXPECT_EQ(lines[8 + i], GroupRow(c.rows[i]));
  const std::size_t t = 8 + rows;
  EXPECT_EQ(lines[t], plus);
  EXPECT_EQ(lines[t + 1] + lines[t + 2], "");
  EXPECT_EQ(lines[t + 3] + lines[t + 5], equals + equals);

  const char* labels[] = {"Simultaneous", "Slopes", "Intercepts"};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& row = lines[t + 6 + i];
    const ExpectedTestRow& expected = c.tests[i];
    SCOPED_TRACE(row);
    // Label and F take 27 characters, df 14 and p 18, for 59 in all.
    ASSERT_EQ(row.size(), 59u);
    // "Simultaneous" has 12 characters, so F is right-aligned in the remaining 15: "4.82" gets 11
    // spaces.
    EXPECT_EQ(row.substr(0, 27), labels[i] + Padded(expected.F, 27 - std::string(labels[i]).size()));
    EXPECT_EQ(row.substr(27, 14), Padded(expected.df, 14));
    if (*expected.p) {
      EXPECT_EQ(row.substr(41), Padded(expected.p, 18));
    } else {
      // With no p given, the field is only required not to read n/a.
      EXPECT_NE(row.substr(41), Padded("n/a", 18));
    }
  }
  EXPECT_EQ(lines[t + 9], plus);
  // Only the start of the credit line is checked.
  EXPECT_EQ(lines[t + 10].substr(0, 10), " Verimond ");
  EXPECT_EQ(lines[t + 11] + lines[t + 12] + lines[t + 13], "");
}

// Names each instantiated test after its case, as PrintTo does for failure messages.
INSTANTIATE_TEST_SUITE_P(Table, AnalysisBlock, testing::ValuesIn(kBlockCases),
                         [](const testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

}  // namespace
