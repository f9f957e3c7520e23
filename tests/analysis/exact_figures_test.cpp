// The report's figures against their exact values: for each data set of exact/, the
// figures that exact/make_fixtures.py computed with rational arithmetic from the scores
// as the file writes them.
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/bias_analysis_run.h"
#include "analysis/fprob.h"
#include "framework/text.h"
#include "mainwindow/data_loader.h"
#include "mainwindow/module1.h"
#include "support/free_standing_window.h"
#include "support/scripted_dialogs.h"

namespace {

const std::string kFolder = std::string(VERIMOND_TEST_DATA_DIR) + "/exact/";

// Splits on any whitespace, so runs of spaces used to align columns vanish; an empty or blank line
// gives no words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// (block, row, field) -> the text the report shows there.
using Figures = std::map<std::tuple<std::string, std::string, std::string>, std::string>;

// The report's figures, read by words: a row whose values ran together would not split
// into its fields. Also checks that every listing line splits into its four fields.
Figures ReportFigures(const std::string& report) {
  // The order of the six columns that follow the group label in a group row.
  static const char* const kGroupFields[] = {"n", "meanX", "meanY", "slope", "intercept", "r"};
  Figures figures;
  std::string block;
  std::istringstream lines(report);
  // Lines are cut at '\r' because the test sets the line end to "\r" before the report is written.
  for (std::string line; std::getline(lines, line, '\r');) {
    const std::vector<std::string> words = Words(line);
    if (line == "Based on raw data") block = "raw";
    if (line == "Based on grand mean centering of X") block = "centred";
    // Until the first block heading is seen, every line belongs to the case listing, which is only
    // checked for its shape, never stored.
    if (block.empty()) {
      // A listing line is one whose first word ends in a period, and it must split into exactly
      // four words.
      if (!words.empty() && words[0].back() == '.') {
        EXPECT_EQ(words.size(), 4u) << "listing line: " << line;
      }
      continue;
    }
    // A group row is "Total" or a single digit followed by six values. A row whose values ran
    // together has fewer than seven words, so it is not stored and the lookup in the test fails
    // for it.
    if (words.size() == 7 && (words[0] == "Total" || (words[0].size() == 1 && std::isdigit(words[0][0])))) {
      for (int i = 0; i < 6; ++i) figures[{block, words[0], kGroupFields[i]}] = words[static_cast<std::size_t>(i) + 1];
    } else if (words.size() == 4 && (words[0] == "Simultaneous" || words[0] == "Slopes" || words[0] == "Intercepts")) {
      figures[{block, words[0], "F"}] = words[1];
      figures[{block, words[0], "df"}] = words[2];
      figures[{block, words[0], "p"}] = words[3];
    }
  }
  return figures;
}

class ExactFigures : public testing::TestWithParam<const char*> {};

TEST_P(ExactFigures, EveryFigureIsTheExactValueRounded) {
  const std::string name = GetParam();
  testsupport::ScriptedDialogs dialogs;
  dialogs.WillOpen(kFolder + name + ".txt");
  testsupport::FreeStandingWindow window;
  // Resets the shared data and sets the CR line end before loading, so the report's lines split
  // where ReportFigures expects.
  Module1::InitializeData();
  Module1::kEOL = "\r";
  LoadBtn_Action(window);
  // "yes" marks a successful load; on failure the dialog messages show why.
  ASSERT_EQ(Module1::dirtyData, "yes") << testing::PrintToString(dialogs.messages);
  // Both buttons are clicked before the report is read; the headings of the two blocks file each
  // figure under "raw" or "centred".
  BiasAnalysis::RawRadioButton_MouseDown(window, 0, 0);
  BiasAnalysis::CenterRadioButton_MouseDown(window, 0, 0);
  const Figures shown = ReportFigures(window.outFld.Text());
  for (const char* word : {"Infinity", "NaN"}) {
    EXPECT_EQ(window.outFld.Text().find(word), std::string::npos) << word;
  }

  std::ifstream expected(kFolder + name + ".figures");
  ASSERT_TRUE(expected) << name;
  int checked = 0;
  for (std::string line; std::getline(expected, line);) {
    const std::vector<std::string> words = Words(line);
    ASSERT_GE(words.size(), 4u) << line;
    SCOPED_TRACE(line);
    const auto figure = shown.find({words[0], words[1], words[2]});
    ASSERT_NE(figure, shown.end());
    EXPECT_EQ(figure->second, words[3]);
    ++checked;
    // F lines carry a fifth word, the exact F, which is used to check p.
    if (words[2] != "F") continue;
    // The probability is fprob's of the exact F.
    const std::string df = shown.at({words[0], words[1], "df"});
    // df reads as "df1,df2"; for example "2,5" gives 2 and 5.
    const double df1 = std::stod(df.substr(0, df.find(',')));
    const double df2 = std::stod(df.substr(df.find(',') + 1));
    const std::string p =
        words[3] == "n/a" ? "n/a" : framework::Format(ProbModule::fprob(std::stod(words[4]), df1, df2), ".0000");
    EXPECT_EQ(shown.at({words[0], words[1], "p"}), p);
  }
  // Guards against an empty figures file passing with nothing checked.
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(DataSets, ExactFigures,
                         testing::Values("ordinary", "groups_far_apart", "near_perfect_fit_9999_k002",
                                         "near_perfect_fit_9999_k001", "perfect_fit_offset_1e8",
                                         "perfect_fit_offset_1e12", "parallel_lines_far_from_origin",
                                         "separate_lines_far_from_origin", "scores_near_1e300",
                                         "scores_near_1e-160", "ordinary_times_1e300", "ordinary_times_1e80",
                                         "ordinary_x_times_1e-160", "ordinary_times_1e-300", "tie_of_halves",
                                         "tie_of_whole_numbers", "values_that_fill_their_columns",
                                         "more_digits_than_a_double", "slope_beyond_a_double",
                                         "intercept_beyond_a_double", "f_beyond_a_double"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             // Test names allow only letters, digits and underscores, so
                             // "scores_near_1e-160" becomes "scores_near_1e_160".
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
