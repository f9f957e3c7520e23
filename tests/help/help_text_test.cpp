/*
 * Checks the help text's shape and content. The text is split at each CR into 56 numbered lines,
 * and the tests check its length, which lines are empty, the exact example lines, the character
 * set and how much of it is prose. The worked example is also turned into a tab-separated data
 * file, loaded through the main window's loader and analysed, to confirm the F values, degrees of
 * freedom and p values the text states. Lines() splits the text again on each call, while Line()
 * keeps one split for the whole run.
 */
#include "help/help_text.h"

#include <regex>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/bias_statistics.h"
#include "framework/text.h"
#include "mainwindow/data_loader.h"
#include "mainwindow/module1.h"
#include "support/free_standing_window.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace {

using framework::String;

// The text's lines, split at CR; lines are numbered from 1 as the user reads them.
std::vector<String> Lines() {
  std::vector<String> lines;
  const String& text = HelpText();
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find('\r', begin)) != String::npos; begin = end + 1) {
    lines.push_back(text.substr(begin, end - begin));
  }
  // Keeps the text after the last CR, so a text with no CR still gives one line and a trailing CR
  // would give an empty last line.
  lines.push_back(text.substr(begin));
  return lines;
}

const String& Line(std::size_t number) {
  // Built on the first call and kept for the run; at() throws for number 0, since number - 1 wraps
  // around, and for any number past 56.
  static const std::vector<String> lines = Lines();
  return lines.at(number - 1);
}

TEST(HelpText, IsFiftySixLinesBetweenTheTitleAndTheWarrantyWithNoOuterLineEnd) {
  const String& text = HelpText();
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.front(), '\r');
  EXPECT_NE(text.back(), '\r');
  ASSERT_EQ(Lines().size(), 56u);
  EXPECT_EQ(Line(1), "Verimond Regression Bias Analysis");
  EXPECT_EQ(Line(56).rfind("This program is provided without warranty", 0), 0u) << Line(56);
}

// Each paragraph, heading and reference is said once; only the empty lines repeat.
TEST(HelpText, NoNonEmptyLineIsGivenTwice) {
  std::set<String> seen;
  for (std::size_t number = 1; number <= Lines().size(); ++number) {
    if (Line(number).empty()) continue;
    EXPECT_TRUE(seen.insert(Line(number)).second) << "line " << number << ": " << Line(number);
  }
}

TEST(HelpText, IsPlainAsciiWithoutTabsOrLineFeeds) {
  for (const unsigned char c : HelpText()) {
    EXPECT_LT(c, 128) << "code " << int{c};
    EXPECT_NE(c, '\t');
    EXPECT_NE(c, '\n');
  }
}

TEST(HelpText, EmptyLinesSeparateTheParagraphsAndNothingElse) {
  // These 20 line numbers are the only empty ones, which leaves 36 lines with text.
  const std::set<std::size_t> empty = {2, 4, 6, 9, 20, 22, 27, 30, 31, 34, 36, 38, 40, 42, 44, 45, 48, 51, 53, 55};
  for (std::size_t number = 1; number <= 56; ++number) {
    EXPECT_EQ(Line(number).empty(), empty.contains(number)) << "line " << number << ": " << Line(number);
  }
}

TEST(HelpText, HeadingsStandDirectlyAboveTheirParagraphs) {
  const struct {
    std::size_t line;
    const char* heading;
  } headings[] = {{7, "Data Input"}, {28, "Interpretation"}, {32, "References"}};
  for (const auto& h : headings) {
    EXPECT_EQ(Line(h.line), h.heading);
    // A heading with an empty line under it fails here, because the paragraph must start on the
    // very next line.
    EXPECT_FALSE(Line(h.line + 1).empty()) << h.heading;
  }
}

// The example, its results and the separator are read by people comparing them with
// the program's output, so they are fixed to the character.
TEST(HelpText, FixedLinesAreExact) {
  const struct {
    std::size_t line;
    String text;
  } fixed[] = {
      {10, "For example, if 9 cases represent data from two groups (N1=4, N2=5):"},
      {11, "     case #1---> 1  099  100"},
      {12, "     case #2---> 1  100  102"},
      {13, "     case #3---> 1  087  092"},
      {14, "     case #4---> 1  094  097"},
      {15, "     case #5---> 2  095  106"},
      {16, "     case #6---> 2  099  107"},
      {17, "     case #7---> 2  100  108"},
      {18, "     case #8---> 2  098  103"},
      {19, "     case #9---> 2  099  105"},
      {23, "Results from an analysis of the above data indicate:"},
      {24, "    Simultaneous  F = 11.72 (2,5),  p = .013"},
      {25, "    Slopes             F =    .88  (1,5),  p = .391"},
      {26, "    Intercepts        F = 23.01 (1,6),  p = .003"},
      {52, String(73, '*')},
  };
  for (const auto& f : fixed) EXPECT_EQ(Line(f.line), f.text) << "line " << f.line;
}

TEST(HelpText, MostOfItsSomeSixThousandSixHundredCharactersAreProse) {
  const std::size_t total = HelpText().size();
  EXPECT_GT(total, 6000u);
  EXPECT_LT(total, 7200u);
  std::size_t prose = 0;
  // These five paragraph lines must together hold more than half the text; with a total of 6600
  // they need over 3300 characters.
  for (const std::size_t number : {3, 5, 8, 21, 29}) prose += Line(number).size();
  EXPECT_GT(2 * prose, total);
}

// The example lines written as a data file, with tabs in place of the two spaces between
// fields, loaded and analysed as the main window does, give the results the text states.
TEST(HelpText, WorkedExampleGivesTheStatedResults) {
  String file;
  const std::regex exampleLine(R"( {5}case #\d---> (\d)  (\d{3})  (\d{3}))");
  for (std::size_t number = 11; number <= 19; ++number) {
    std::smatch fields;
    ASSERT_TRUE(std::regex_match(Line(number), fields, exampleLine)) << Line(number);
    file += fields.str(1) + "\t" + fields.str(2) + "\t" + fields.str(3) + "\r";
  }

  Module1::InitializeData();
  // Sets the line end to CR, as activating the main window does, to match the CR that ends each
  // line written above.
  Module1::kEOL = framework::Chr(13);
  testsupport::TempDir dir;
  testsupport::ScriptedDialogs dialogs;
  testsupport::FreeStandingWindow window;
  dialogs.WillOpen(dir.Write("example.txt", file));
  LoadBtn_Action(window);
  // The loader sets dirtyData to "yes" only when the load succeeds; if it fails, the dialog
  // messages recorded show why.
  ASSERT_EQ(Module1::dirtyData, "yes") << testing::PrintToString(dialogs.messages);
  EXPECT_EQ(Module1::gN(1), 4);
  EXPECT_EQ(Module1::gN(2), 5);

  const BiasAnalysis::BiasStatistics stats = BiasAnalysis::ComputeBiasStatistics(Module1::gArray, BiasAnalysis::XOrigin::AsLoaded);
  const struct {
    std::size_t line;
    const BiasAnalysis::FTest& test;
  } results[] = {{24, stats.simultaneous}, {25, stats.slopes}, {26, stats.intercepts}};
  // Reads the F value, the two degrees of freedom and the p value. The " +" runs absorb the uneven
  // spacing, so "F =    .88  (1,5),  p = .391" gives .88, 1, 5 and .391.
  const std::regex resultLine(R"(F = +([.0-9]+) +\((\d),(\d)\), +p = (\.\d{3}))");
  for (const auto& r : results) {
    SCOPED_TRACE(Line(r.line));
    std::smatch stated;
    ASSERT_TRUE(std::regex_search(Line(r.line), stated, resultLine));
    // The tolerances are half a unit in the last printed place: 0.005 for F, shown to two
    // decimals, and 0.0005 for p, shown to three.
    EXPECT_NEAR(r.test.F.Value(), std::stod(stated.str(1)), 0.005);
    EXPECT_EQ(r.test.df1, std::stoi(stated.str(2)));
    EXPECT_EQ(r.test.df2, std::stoi(stated.str(3)));
    EXPECT_NEAR(r.test.p, std::stod(stated.str(4)), 0.0005);
  }
}

}  // namespace
