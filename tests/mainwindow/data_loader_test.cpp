#include "mainwindow/data_loader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "framework/date.h"
#include "framework/text.h"
#include "mainwindow/module1.h"
#include "support/free_standing_window.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/utf16_file.h"

namespace {

using framework::Integer;
using framework::String;

const String kFieldCountMessage = "Some cases had more than 3 variables. Please check data for accuracy.";
const String kCaseCountMessage = "Number of cases must be 3-9999";
const String kGroupCountMessage = "Number of categories must be 2-9";
const String kCaseForm = " Each case needs a group code, an X score and a Y score, separated by tabs.";
const String kTooLarge =
    "is too large a number: it lies further from zero than the largest double, 1.7976931348623157e308.";
const String kTooSmall =
    "is too small a number: it lies nearer to zero than the smallest normal double, 2.2250738585072014e-308, where "
    "a double holds it with fewer digits, or as 0.";

// The report's lines, split at its CR line ends (the text after the last one is dropped).
std::vector<String> ReportLines(const String& report) {
  std::vector<String> lines;
  for (std::size_t begin = 0, end; (end = report.find('\r', begin)) != String::npos; begin = end + 1) {
    lines.push_back(report.substr(begin, end - begin));
  }
  return lines;
}

String Repeated(const String& text, std::size_t times) {
  String repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// A data file of `cases` lines, codes 1 and 2 alternating, X and Y both the line number.
String NumberedCases(Integer cases) {
  String text;
  for (Integer i = 1; i <= cases; ++i) {
    text += std::to_string(i % 2 + 1) + "\t" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
  }
  return text;
}

// Runs the loader as the main window does: after the window has opened and become active,
// with a report that already holds text and a data set with both analyses in the report.
class LoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    Module1::InitializeData();
    Module1::kEOL = framework::Chr(13);
    Module1::dirtyData = "yes";
    Module1::dirtyc = "rawcenter";
    window.rawRadioButton.SetValue(true);
    window.centerRadioButton.SetValue(true);
    window.outFld.SetText(kEarlierReport);
  }

  // Writes `contents` to the file `name`, picks it in the open dialog and loads it.
  void Load(const String& contents, const String& name = "data.txt") {
    dialogs.WillOpen(dir.Write(name, contents));
    LoadBtn_Action(window);
  }

  // The state of every load that does not succeed: nothing of it anywhere.
  void ExpectNothingLoaded() {
    EXPECT_EQ(Module1::dirtyData, "no");
    EXPECT_EQ(Module1::dirtyc, "no");
    EXPECT_FALSE(window.rawRadioButton.Value());
    EXPECT_FALSE(window.centerRadioButton.Value());
    EXPECT_EQ(window.outFld.Text(), kEarlierReport);
  }

  // Left without a line end, as the user may leave the report after editing it.
  const String kEarlierReport = "typed by hand";
  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
  testsupport::FreeStandingWindow window;
};

TEST_F(LoaderTest, ListsTheWorkedExampleAndStoresItsDataSet) {
  const String file =
      "1\t99\t100\r\n1\t100\t102\r\n1\t87\t92\r\n1\t94\t97\r\n"
      "2\t95\t106\r\n2\t99\t107\r\n2\t100\t108\r\n2\t98\t103\r\n2\t99\t105\r\n";
  const framework::Date before;
  Load(file, "example.txt");
  const framework::Date after;

  EXPECT_EQ(dialogs.openDialogFileTypes, std::vector<String>{"text"});
  EXPECT_TRUE(dialogs.messages.empty());
  const String report = window.outFld.Text();
  ASSERT_EQ(report.rfind(kEarlierReport + "Date: ", 0), 0u) << report;
  const std::size_t dateLineEnd = report.find('\r');
  const String dateLine = report.substr(kEarlierReport.size(), dateLineEnd - kEarlierReport.size());
  EXPECT_TRUE(dateLine == "Date: " + before.ShortDate() + "  " + before.ShortTime() ||
              dateLine == "Date: " + after.ShortDate() + "  " + after.ShortTime())
      << dateLine;
  EXPECT_EQ(report.substr(dateLineEnd + 1),
            "File: example.txt\r"
            " Case   Category    X        Y\r"
            "   1.      1       99      100\r"
            "   2.      1      100      102\r"
            "   3.      1       87       92\r"
            "   4.      1       94       97\r"
            "   5.      2       95      106\r"
            "   6.      2       99      107\r"
            "   7.      2      100      108\r"
            "   8.      2       98      103\r"
            "   9.      2       99      105\r");

  EXPECT_EQ(Module1::dirtyData, "yes");
  EXPECT_EQ(Module1::dirtyc, "no");
  EXPECT_FALSE(window.rawRadioButton.Value());
  EXPECT_FALSE(window.centerRadioButton.Value());
  EXPECT_EQ(Module1::gNoCases, 9);
  EXPECT_EQ(Module1::gNoCategories, 2);
  EXPECT_EQ(Module1::gN(1), 4);
  EXPECT_EQ(Module1::gN(2), 5);
  EXPECT_EQ(Module1::gArray.Ubound(1), 9);
  EXPECT_EQ(Module1::gArray(5, 2), 95);
}

TEST_F(LoaderTest, ListingFieldsKeepTheirWidthAndWiderScoresStandWhole) {
  Load("1.9\t1234567.125\t0.5\n1\t3\t-0.000123456\n2\t5\t6\n");
  const std::vector<String> lines = ReportLines(window.outFld.Text());
  ASSERT_EQ(lines.size(), 6u);
  // The code as stored, not truncated; a score wider than its 9 characters is not cut but
  // stands whole after one space, and its line grows.
  EXPECT_EQ(lines[3], "   1.    1.9 1234567.125      0.5");
  EXPECT_EQ(lines[4], "   2.      1        3 -0.000123456");
  EXPECT_EQ(lines[5], "   3.      2        5        6");
  EXPECT_EQ(Module1::gN(1), 2);
}

struct LoadCase {
  const char* name = "";
  String file{};
  std::vector<String> messages{};
  bool loads = false;
  // For a load that succeeds: N, K, gN(1..9) (entry 0 unused) and rows 1..N of gArray.
  Integer cases = 0;
  Integer groups = 0;
  std::array<Integer, 10> groupSizes{};
  std::vector<std::array<double, 3>> rows{};
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadCaseTest : public LoaderTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCaseTest, ChecksAndStoresTheCases) {
  const LoadCase& c = GetParam();
  Load(c.file);
  EXPECT_EQ(dialogs.messages, c.messages);
  if (!c.loads) {
    ExpectNothingLoaded();
    return;
  }
  EXPECT_EQ(Module1::dirtyData, "yes");
  EXPECT_EQ(Module1::dirtyc, "no");
  EXPECT_EQ(Module1::gNoCases, c.cases);
  EXPECT_EQ(Module1::gNoCategories, c.groups);
  for (Integer g = 1; g <= 9; ++g) EXPECT_EQ(Module1::gN(g), c.groupSizes[g]) << "group " << g;
  ASSERT_EQ(Module1::gArray.Ubound(1), c.cases);
  ASSERT_EQ(static_cast<Integer>(c.rows.size()), c.cases);
  for (Integer i = 1; i <= c.cases; ++i) {
    for (Integer j = 1; j <= 3; ++j) EXPECT_EQ(Module1::gArray(i, j), c.rows[i - 1][j - 1]) << i << ", " << j;
  }
  EXPECT_EQ(ReportLines(window.outFld.Text()).size(), static_cast<std::size_t>(3 + c.cases));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadCaseTest,
    testing::Values(
        LoadCase{.name = "EmptyFile", .file = "", .messages = {kCaseCountMessage}},
        LoadCase{.name = "OnlyBlankLines", .file = "\n \n\t\n\n", .messages = {kCaseCountMessage}},
        LoadCase{.name = "TwoCases", .file = "1\t1\t1\n2\t2\t2\n", .messages = {kCaseCountMessage}},
        LoadCase{.name = "TooFewCasesAfterFieldCount",
                 .file = "1\t2\t3\t4\n",
                 .messages = {kFieldCountMessage, kCaseCountMessage}},
        LoadCase{.name = "ThreeCasesTwoGroups",
                 .file = "1\t10\t20\n1\t11\t21\n2\t12\t22\n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 10, 20}, {1, 11, 21}, {2, 12, 22}}},
        LoadCase{.name = "OneGroup", .file = "1\t1\t1\n1\t2\t2\n1\t3\t3\n", .messages = {kGroupCountMessage}},
        // The codes need not run from 1 without gaps.
        LoadCase{.name = "CodesOneAndThree",
                 .file = "1\t1\t1\n3\t2\t2\n3\t3\t3\n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 1, 0, 2},
                 .rows = {{1, 1, 1}, {3, 2, 2}, {3, 3, 3}}},
        LoadCase{.name = "CodeZeroIsNoGroup",
                 .file = "0\t5\t6\n1\t1\t1\n2\t2\t2\n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 1, 1},
                 .rows = {{0, 5, 6}, {1, 1, 1}, {2, 2, 2}}},
        LoadCase{.name = "CodeZeroDoesNotMakeAGroup",
                 .file = "0\t5\t6\n1\t1\t1\n1\t2\t2\n",
                 .messages = {kGroupCountMessage}},
        LoadCase{.name = "CodeOnePointNineIsGroupOne",
                 .file = "1.9\t1\t1\n2\t2\t2\n1\t3\t3\n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1.9, 1, 1}, {2, 2, 2}, {1, 3, 3}}},
        LoadCase{.name = "CodesTruncateTowardZero",
                 .file = "0.99\t1\t1\n-0.99\t2\t2\n9.5\t3\t3\n1\t4\t4\n",
                 .loads = true,
                 .cases = 4,
                 .groups = 2,
                 .groupSizes = {0, 1, 0, 0, 0, 0, 0, 0, 0, 1},
                 .rows = {{0.99, 1, 1}, {-0.99, 2, 2}, {9.5, 3, 3}, {1, 4, 4}}},
        LoadCase{.name = "CodeTen",
                 .file = "1\t1\t1\n10\t2\t2\n2\t3\t3\n",
                 .messages = {"Group codes must lie between 0 and 9: case 2, on line 2 of the file, has the code 10."}},
        LoadCase{.name = "CodeMinusOne",
                 .file = "1\t1\t1\n2\t2\t2\n-1\t3\t3\n",
                 .messages = {"Group codes must lie between 0 and 9: case 3, on line 3 of the file, has the code -1."}},
        // Blank lines count as lines of the file but not as cases.
        LoadCase{.name = "CodeTenPointFiveAfterBlankLines",
                 .file = "\n\n10.5\t1\t1\n2\t2\t2\n1\t3\t3\n",
                 .messages = {"Group codes must lie between 0 and 9: case 1, on line 3 of the file, has the code 10.5."}},
        LoadCase{.name = "FourFields",
                 .file = "1\t2\t3\t4\n1\t5\t6\n2\t7\t8\n",
                 .messages = {kFieldCountMessage},
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 2, 3}, {1, 5, 6}, {2, 7, 8}}},
        // A line that is empty or holds only blanks is no case, wherever it stands.
        LoadCase{.name = "BlankLinesInTheMiddleAndAtTheEnd",
                 .file = "1\t2\t3\n\n \t \n2\t4\t5\n1\t3\t3\n\n\n  \n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 2, 3}, {2, 4, 5}, {1, 3, 3}}},
        // Blanks around a number are allowed, and so are a sign, a point and an exponent.
        LoadCase{.name = "NumberForms",
                 .file = " 1 \t+2.5\t 3e2\n2\t.5\t4.\n1\t5E-1 \t6\n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 2.5, 300}, {2, 0.5, 4}, {1, 0.5, 6}}},
        // A line that is not a case ends the load, naming the line and showing the text.
        LoadCase{.name = "TwoFields",
                 .file = "1\t2\n1\t5\t6\n2\t7\t8\n",
                 .messages = {"Line 1: \"1\t2\" does not hold three fields." + kCaseForm}},
        LoadCase{.name = "SpacesInsteadOfTabs",
                 .file = "1\t2\t3\n1 5 6\n2\t7\t8\n",
                 .messages = {"Line 2: \"1 5 6\" does not hold three fields." + kCaseForm}},
        LoadCase{.name = "DecimalComma",
                 .file = "1\t2\t3\n\n1\t10,5\t6\n2\t7\t8\n",
                 .messages = {"Line 3: \"10,5\" is not a number." + kCaseForm}},
        LoadCase{.name = "NotANumber",
                 .file = "1\t2\t3\n1\t5\tnan\n2\t7\t8\n",
                 .messages = {"Line 2: \"nan\" is not a number." + kCaseForm}},
        LoadCase{.name = "Infinity",
                 .file = "inf\t2\t3\n1\t5\t6\n2\t7\t8\n",
                 .messages = {"Line 1: \"inf\" is not a number." + kCaseForm}},
        LoadCase{.name = "TextAfterANumber",
                 .file = "1\t2\t3\n1\t3abc\t6\n2\t7\t8\n",
                 .messages = {"Line 2: \"3abc\" is not a number." + kCaseForm}},
        LoadCase{.name = "NulByte",
                 .file = String("1\t2\t3\n1\t5\t6\0\n2\t7\t8\n", 18),
                 .messages = {"Line 2: \"6?\" is not a number." + kCaseForm}},
        LoadCase{.name = "EmptyField",
                 .file = "1\t2\t3\n1\t\t6\n2\t7\t8\n",
                 .messages = {"Line 2: \"1\t\t6\" has an empty field." + kCaseForm}},
        // A number that rounds beyond the largest double, or, other than 0, to a double nearer
        // to zero than the smallest normal one, which holds fewer digits or is 0, is refused,
        // and the message names the bound.
        LoadCase{.name = "NumberBeyondADoublesRange",
                 .file = "1\t2\t3\n1\t5\t1e999\n2\t7\t8\n",
                 .messages = {"Line 2: \"1e999\" " + kTooLarge + kCaseForm}},
        LoadCase{.name = "NegativeNumberBeyondADoublesRange",
                 .file = "1\t2\t3\n1\t-1e999\t6\n2\t7\t8\n",
                 .messages = {"Line 2: \"-1e999\" " + kTooLarge + kCaseForm}},
        // Past the midpoint between the largest double and 2^1024, a number rounds beyond it.
        LoadCase{.name = "NumberThatRoundsBeyondTheLargestDouble",
                 .file = "1\t2\t3\n1\t5\t6\n2\t7\t1.7976931348623159e308\n",
                 .messages = {"Line 3: \"1.7976931348623159e308\" " + kTooLarge + kCaseForm}},
        LoadCase{.name = "NumberBelowADoublesRange",
                 .file = "1\t2\t3\n1\t5\t6\n2\t-1e-400\t8\n",
                 .messages = {"Line 3: \"-1e-400\" " + kTooSmall + kCaseForm}},
        LoadCase{.name = "SubnormalNumber",
                 .file = "1\t1.0000e-320\t3\n1\t1.0001e-320\t6\n2\t1.0002e-320\t8\n",
                 .messages = {"Line 1: \"1.0000e-320\" " + kTooSmall + kCaseForm}},
        LoadCase{.name = "NumberJustBelowTheSmallestNormalDouble",
                 .file = "1\t2\t3\n1\t2.21e-308\t6\n2\t7\t8\n",
                 .messages = {"Line 2: \"2.21e-308\" " + kTooSmall + kCaseForm}},
        LoadCase{.name = "NumberThatRoundsToTheLargestSubnormalDouble",
                 .file = "1\t2\t3\n1\t5\t6\n2\t7\t2.2250738585072011e-308\n",
                 .messages = {"Line 3: \"2.2250738585072011e-308\" " + kTooSmall + kCaseForm}},
        // A number just beyond a bound that rounds onto it loads as the bound.
        LoadCase{.name = "NumbersThatRoundOntoTheBounds",
                 .file = "1\t2.2250738585072012e-308\t3\n1\t5\t1.7976931348623158e308\n2\t7\t8\n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 2.2250738585072014e-308, 3}, {1, 5, 1.7976931348623157e308}, {2, 7, 8}}},
        // Zero in any form, and the smallest normal double, load.
        LoadCase{.name = "ZeroInAnyFormAndTheSmallestNormalNumber",
                 .file = "0.000\t-0\t0e-999\n1\t2.2250738585072014e-308\t5\n2\t7\t2.2250738585072014e-308\n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 1, 1},
                 .rows = {{0, -0.0, 0}, {1, 2.2250738585072014e-308, 5}, {2, 7, 2.2250738585072014e-308}}},
        LoadCase{.name = "LongTextShownShortened",
                 .file = "1\t2\t3\n1\t5\t" + String(100, 'x') + "\n2\t7\t8\n",
                 .messages = {"Line 2: \"" + String(40, 'x') + "...\" is not a number." + kCaseForm}},
        // A character that cannot be seen, or that would turn the message around, is written out.
        LoadCase{.name = "ByteOrderMarkInside",
                 .file = "1\t1\t1\n\xEF\xBB\xBF" "2\t2\t2\n1\t3\t3\n",
                 .messages = {"Line 2: \"<U+FEFF>2\" is not a number." + kCaseForm}},
        LoadCase{.name = "NoBreakSpace",
                 .file = "1\t2\t3\n1\t5\u00A0\t6\n2\t7\t8\n",
                 .messages = {"Line 2: \"5<U+00A0>\" is not a number." + kCaseForm}},
        LoadCase{.name = "ZeroWidthSpace",
                 .file = "1\t2\u200B\t3\n1\t5\t6\n2\t7\t8\n",
                 .messages = {"Line 1: \"2<U+200B>\" is not a number." + kCaseForm}},
        LoadCase{.name = "RightToLeftOverride",
                 .file = "1\t2\t3\n\u202E" "1\t5\t6\n2\t7\t8\n",
                 .messages = {"Line 2: \"<U+202E>1\" is not a number." + kCaseForm}},
        // A long text is shortened by characters, before they are written out.
        LoadCase{.name = "LongTextShortenedByCharacters",
                 .file = "1\t2\t3\n1\t5\t" + Repeated("\u00E9", 39) + "\u00A0zz\n2\t7\t8\n",
                 .messages = {"Line 2: \"" + Repeated("\u00E9", 39) + "<U+00A0>...\" is not a number." + kCaseForm}},
        LoadCase{.name = "OverLongLine",
                 .file = "1\t2\t3\n1\t5\t6" + String(70000, ' ') + "\n2\t7\t8\n",
                 .messages = {"Line 2 is longer than 65536 bytes, too long to be a case." + kCaseForm}},
        // The limit counts bytes: 40000 characters of two bytes each are beyond it.
        LoadCase{.name = "OverLongLineOfTwoByteCharacters",
                 .file = "1\t2\t" + Repeated("\u00e9", 40000) + "\n1\t5\t6\n2\t7\t8\n",
                 .messages = {"Line 1 is longer than 65536 bytes, too long to be a case." + kCaseForm}},
        // A file read as UTF-16 has its lines measured as their text takes them in UTF-8, and
        // the message says so: 22,000 CJK characters (44,000 bytes in the file) are 66,000
        // bytes in UTF-8, and 60,000 spaces (120,000 bytes in the file) are 60,000.
        LoadCase{.name = "OverLongUtf16Line",
                 .file = testsupport::Utf16File(u"1\t2\t3\n1\t5\t" + std::u16string(22000, u'\u6570') +
                                                    u"\n2\t7\t8\n",
                                                false),
                 .messages = {"Line 2 is longer than 65536 bytes in UTF-8, too long to be a case." + kCaseForm}},
        LoadCase{.name = "LongUtf16LineOfSpaces",
                 .file = testsupport::Utf16File(u"1\t2\t3\n" + std::u16string(60000, u' ') + u"\n1\t5\t6\n2\t7\t8\n",
                                                true),
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 2, 3}, {1, 5, 6}, {2, 7, 8}}},
        // Reading stops after a million lines, blank ones included, and refuses the file.
        LoadCase{.name = "AFloodOfBlankLines",
                 .file = String(1'000'001, '\n'),
                 .messages = {"The file \"data.txt\" has more than 1000000 lines, counting blank ones: far too many "
                              "for a data file of at most 9999 cases."}},
        LoadCase{.name = "AMillionLines",
                 .file = String(999'997, '\n') + "1\t1\t1\n2\t2\t2\n1\t3\t3\n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 1, 1}, {2, 2, 2}, {1, 3, 3}}},
        // The line after the 9999th case is checked as a case before the count refuses the file.
        LoadCase{.name = "NotANumberAfterTheMostCases",
                 .file = NumberedCases(9999) + "x\ty\tz\n",
                 .messages = {"Line 10000: \"x\" is not a number." + kCaseForm}},
        LoadCase{.name = "TwoFieldsAfterTheMostCasesAndABlankLine",
                 .file = NumberedCases(9999) + "\n1\t2\n",
                 .messages = {"Line 10001: \"1\t2\" does not hold three fields." + kCaseForm}},
        // A line end at the end of the file adds no case, whatever the line ends.
        LoadCase{.name = "CrLineEnds",
                 .file = "1\t1\t1\r2\t2\t2\r1\t3\t3\r",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 1, 1}, {2, 2, 2}, {1, 3, 3}}},
        LoadCase{.name = "ByteOrderMark",
                 .file = "\xEF\xBB\xBF" "1\t1\t1\n2\t2\t2\n1\t3\t3\n",
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 1, 1}, {2, 2, 2}, {1, 3, 3}}},
        // A spreadsheet's "Unicode text" is UTF-16, in either byte order, and loads like UTF-8.
        LoadCase{.name = "Utf16LittleEndian",
                 .file = testsupport::Utf16File(u"1\t1\t1\r\n2\t2.5\t2\r\n\r\n1\t3\t3\r\n", false),
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 1, 1}, {2, 2.5, 2}, {1, 3, 3}}},
        LoadCase{.name = "Utf16BigEndian",
                 .file = testsupport::Utf16File(u"1\t1\t1\r2\t2.5\t2\r1\t3\t3", true),
                 .loads = true,
                 .cases = 3,
                 .groups = 2,
                 .groupSizes = {0, 2, 1},
                 .rows = {{1, 1, 1}, {2, 2.5, 2}, {1, 3, 3}}},
        LoadCase{.name = "Utf16WithALineThatIsNotACase",
                 .file = testsupport::Utf16File(u"1\t1\t1\n2\t\u00e9\u00A0\t2\n", false),
                 .messages = {"Line 2: \"\u00e9<U+00A0>\" is not a number." + kCaseForm}},
        // Another program's own file, such as a spreadsheet's, has NULs from its first line on.
        LoadCase{.name = "NulBytesInTheFirstLine",
                 .file = String("PK\x03\x04\x14\x00\x06\x00\x08\x00\n1\t2\t3\n", 16),
                 .messages = {"The file \"data.txt\" is not a plain-text file. Save the data as tab-delimited "
                              "text, one case to a line, and load that file."}},
        // However far into the first line the NUL stands, in UTF-8 or UTF-16.
        LoadCase{.name = "NulFarIntoTheFirstLine",
                 .file = String(70000, ' ') + String("\0\n1\t2\t3\n", 8),
                 .messages = {"The file \"data.txt\" is not a plain-text file. Save the data as tab-delimited "
                              "text, one case to a line, and load that file."}},
        LoadCase{.name = "Utf16NulFarIntoTheFirstLine",
                 .file = testsupport::Utf16File(std::u16string(40000, u' ') + std::u16string(u"\0\n1\t2\t3\n", 8), false),
                 .messages = {"The file \"data.txt\" is not a plain-text file. Save the data as tab-delimited "
                              "text, one case to a line, and load that file."}}),
    [](const auto& info) { return String(info.param.name); });

// The warnings test the exact sums of the scores as the file writes them.
TEST_F(LoaderTest, WarnsOfEachGroupWhoseScoresSumToZeroOrLess) {
  const String x1 = "The X scores for category #1 sum to 0. Check your data for accuracy.";
  const String x2 = "The X scores for category #2 sum to 0. Check your data for accuracy.";
  const String y2 = "The Y scores for category #2 sum to 0. Check your data for accuracy.";
  const struct {
    String file;
    Integer cases;
    std::vector<String> warnings;
  } cases[] = {
      // Group 1: X sums to 0. Group 2: X and Y negative. Group 3: fine. Code 0: in no group.
      {"1\t0\t5\n1\t0\t6\n2\t-1\t-3\n2\t-2\t0\n3\t1\t1\n0\t-9\t-9\n", 6, {x1, x2, y2}},
      // Exactly 0, though not in doubles; exactly 1, though 0 in doubles.
      {"1\t-0.25\t1\n1\t0.23\t1\n1\t0.02\t1\n2\t1e16\t1\n2\t1\t1\n2\t-1e16\t1\n", 6, {x1}},
      {"1\t1\t1e16\n1\t1\t1\n1\t1\t-1e16\n2\t1\t0.1\n2\t1\t0.2\n2\t1\t-0.3\n", 6, {y2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    window.outFld.SetText("");
    Load(c.file);
    EXPECT_EQ(Module1::dirtyData, "yes");
    const std::vector<String> lines = ReportLines(window.outFld.Text());
    ASSERT_GE(lines.size(), static_cast<std::size_t>(3 + c.cases));
    EXPECT_EQ(std::vector<String>(lines.begin() + 3 + c.cases, lines.end()), c.warnings);
  }
}

TEST_F(LoaderTest, LoadsTheMostCasesAndNumbersThemInFull) {
  Load(NumberedCases(9999));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Module1::gNoCases, 9999);
  const std::vector<String> lines = ReportLines(window.outFld.Text());
  ASSERT_EQ(lines.size(), 3u + 9999u);
  EXPECT_EQ(lines[2 + 999], " 999.      2      999      999");
  EXPECT_EQ(lines[2 + 1000], "1000.      1     1000     1000");
  EXPECT_EQ(lines[2 + 9999], "9999.      2     9999     9999");
}

TEST_F(LoaderTest, RefusesOneCaseTooManyWithoutStoringIt) {
  Load(NumberedCases(10000));
  EXPECT_EQ(dialogs.messages, std::vector<String>{kCaseCountMessage});
  ExpectNothingLoaded();
  EXPECT_EQ(Module1::gArray.Ubound(1), 9999);
  EXPECT_EQ(Module1::gArray(9999, 2), 9999);
}

// Once more than 9999 cases are seen the answer is known: what follows is not read, so
// neither a line that is no case nor an endless line changes it.
TEST_F(LoaderTest, StopsReadingOnceThereAreTooManyCases) {
  Load(NumberedCases(10000) + "not a case\n" + String(1 << 20, '1'));
  EXPECT_EQ(dialogs.messages, std::vector<String>{kCaseCountMessage});
  ExpectNothingLoaded();
}

// The same cases saved as UTF-16, in either byte order, list as they do from UTF-8.
TEST_F(LoaderTest, AUtf16FileListsLikeTheSameFileInUtf8) {
  const auto listingAfterTheDate = [this](const String& file) {
    window.outFld.SetText("");
    Load(file);
    const String report = window.outFld.Text();
    return report.substr(report.find('\r') + 1);
  };
  const String utf8 = listingAfterTheDate("1\t99\t100\r\n1\t100.5\t102\r\n2\t95\t106\r\n");
  ASSERT_EQ(ReportLines(utf8).size(), 5u);
  for (const bool bigEndian : {false, true}) {
    EXPECT_EQ(listingAfterTheDate(testsupport::Utf16File(u"1\t99\t100\r\n1\t100.5\t102\r\n2\t95\t106\r\n", bigEndian)),
              utf8);
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

// A file far larger than any data file is refused before it is read. (The file is sparse:
// it takes no room on the disk.)
TEST_F(LoaderTest, RefusesAFileLargerThan64MegabytesBeforeReadingIt) {
  const String path = dir.Write("large.txt", "1\t1\t1\n2\t2\t2\n1\t3\t3\n");
  std::filesystem::resize_file(path, 64 * 1024 * 1024 + 1);
  dialogs.WillOpen(path);
  LoadBtn_Action(window);
  EXPECT_EQ(dialogs.messages, std::vector<String>{"The file \"large.txt\" is larger than 64 MB: far too large for "
                                                  "a data file of at most 9999 cases."});
  ExpectNothingLoaded();
}

TEST_F(LoaderTest, CancelledDialogAfterALoadKeepsTheListingButNoDataSet) {
  Load("1\t1\t1\n2\t2\t2\n1\t3\t3\n");
  const String listed = window.outFld.Text();
  Module1::dirtyc = "raw";
  window.rawRadioButton.SetValue(true);

  dialogs.WillCancelOpen();
  LoadBtn_Action(window);

  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(window.outFld.Text(), listed);
  EXPECT_EQ(Module1::dirtyData, "no");
  EXPECT_EQ(Module1::dirtyc, "no");
  EXPECT_FALSE(window.rawRadioButton.Value());
}

TEST_F(LoaderTest, AFileThatNoLongerExistsEndsTheLoadSilently) {
  dialogs.WillOpen((dir.Path() / "gone.txt").string());
  LoadBtn_Action(window);
  EXPECT_TRUE(dialogs.messages.empty());
  ExpectNothingLoaded();
}

TEST_F(LoaderTest, TwoLoadsAppendTwoBlocks) {
  Load("1\t1\t1\n2\t2\t2\n1\t3\t3\n", "first.txt");
  const String afterFirst = window.outFld.Text();
  Load("2\t4\t4\n1\t5\t5\n2\t6\t6\n2\t7\t7\n", "second.txt");

  const String report = window.outFld.Text();
  ASSERT_EQ(report.rfind(afterFirst, 0), 0u);
  const std::vector<String> second = ReportLines(report.substr(afterFirst.size()));
  ASSERT_EQ(second.size(), 3u + 4u);
  EXPECT_EQ(second[0].rfind("Date: ", 0), 0u);
  EXPECT_EQ(second[1], "File: second.txt");
  EXPECT_EQ(second[6], "   4.      2        7        7");
  EXPECT_EQ(Module1::gNoCases, 4);
}

// The file's name keeps to its line of the listing: a line end cannot start a line that looks
// like a case, and a direction override cannot reverse the rest of the line.
TEST_F(LoaderTest, TheListingWritesOutWhatCannotBeSeenInTheFilesName) {
  const struct {
    String name;
    String shown;
  } cases[] = {
      {"plain name.txt", "plain name.txt"},
      {"r\u00e9sum\u00e9 \u6570\u636e.txt", "r\u00e9sum\u00e9 \u6570\u636e.txt"},
      {"a\n   1.      1        1        1", "a?   1.      1        1        1"},
      {"b\r.txt", "b?.txt"},
      {"\u202Etxt.sesac", "<U+202E>txt.sesac"},
      {"c\u2028d\u200B.txt", "c<U+2028>d<U+200B>.txt"},
      {"\u2800\u3164.txt", "<U+2800><U+3164>.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    window.outFld.SetText("");
    Load("1\t1\t1\n2\t2\t2\n1\t3\t3\n", c.name);
    const std::vector<String> lines = ReportLines(window.outFld.Text());
    ASSERT_EQ(lines.size(), 3u + 3u);
    EXPECT_EQ(lines[1], "File: " + c.shown);
    EXPECT_EQ(lines[2], " Case   Category    X        Y");
  }
}

// Only regular files are data files; anything else is refused at once, without waiting on
// a named pipe or reading a device without end.
TEST_F(LoaderTest, RefusesWhatIsNotARegularFile) {
  const std::filesystem::path folder = dir.Path() / "cases";
  std::filesystem::create_directory(folder);
  // A name that would turn the message around is written out.
  const std::filesystem::path reversingFolder = dir.Path() / "\u202Etxt.sesac";
  std::filesystem::create_directory(reversingFolder);
  const std::filesystem::path pipe = dir.Path() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::filesystem::path path;
    String message;
  } cases[] = {
      {folder, "The file \"cases\" cannot be read as a data file: it is a folder."},
      {reversingFolder, "The file \"<U+202E>txt.sesac\" cannot be read as a data file: it is a folder."},
      {pipe, "The file \"pipe\" cannot be read as a data file: it is a named pipe."},
      {"/dev/zero", "The file \"zero\" cannot be read as a data file: it is a device."},
  };
  for (const auto& c : cases) {
    dialogs.messages.clear();
    dialogs.WillOpen(c.path.string());
    LoadBtn_Action(window);
    EXPECT_EQ(dialogs.messages, std::vector<String>{c.message});
    ExpectNothingLoaded();
  }
}

TEST_F(LoaderTest, AFileWithoutReadPermissionCannotBeRead) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  const String path = dir.Write("locked.txt", "1\t1\t1\n2\t2\t2\n1\t3\t3\n");
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  dialogs.WillOpen(path);
  LoadBtn_Action(window);
  EXPECT_EQ(dialogs.messages, std::vector<String>{"The file \"locked.txt\" could not be read: Permission denied."});
  ExpectNothingLoaded();
}

}  // namespace
