#include "mainwindow/report_actions.h"

#include <optional>
#include <vector>

#include <QPdfWriter>

#include <gtest/gtest.h>

#include "analysis/bias_analysis_run.h"
#include "framework/printing.h"
#include "framework/text.h"
#include "mainwindow/data_loader.h"
#include "mainwindow/module1.h"
#include "support/free_standing_window.h"
#include "support/pdf_pages.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

namespace {

using framework::Integer;
using framework::String;

constexpr Integer kYes = 6;
constexpr Integer kNo = 7;
const String kRefusal = "Load data file before compting statistics.";

// Two groups of three cases.
const String kData = "1\t10\t12\n1\t12\t15\n1\t14\t15\n2\t11\t10\n2\t13\t14\n2\t16\t15\n";

// Scripted dialogs that also keep the order of beeps and messages.
class OrderedDialogs : public testsupport::ScriptedDialogs {
 public:
  void Beep() override {
    ScriptedDialogs::Beep();
    shown.push_back("beep");
  }
  void ShowMessage(const String& text) override {
    ScriptedDialogs::ShowMessage(text);
    shown.push_back(text);
  }
  std::vector<String> shown;
};

// The report's handlers as the main window runs them, after it has opened and become active.
class ReportTest : public testing::Test {
 protected:
  void SetUp() override {
    Module1::InitializeData();
    Module1::dirtyc = "no";
    Module1::dirtyData = "no";
    Module1::kEOL = framework::Chr(13);
  }

  void Load() {
    dialogs.WillOpen(dir.Write("data.txt", kData));
    LoadBtn_Action(window);
  }

  OrderedDialogs dialogs;
  testsupport::TempDir dir;
  testsupport::FreeStandingWindow window;
};

// ---------------------------------------------------------------------------------------
// Clear

enum class Analysis { Raw, Center };

// What a press on "Raw data" does after the Clear.
enum class RawAfterwards { Appends, Refuses, DoesNothing };

struct ClearCase {
  const char* what;
  bool load;
  std::vector<Analysis> analyses;  // run before the Clear, each with its button switched on
  String typed;                    // the user's own text, added to the report before the Clear
  std::optional<Integer> answer;   // to the question, when one is to be asked
  // After the Clear:
  int beeps;
  bool reportEmptied;
  const char* dirtyc;
  const char* dirtyData;
  bool dataSetKept;
  bool rawOn;
  bool centerOn;
  RawAfterwards raw;
};

void PrintTo(const ClearCase& c, std::ostream* out) { *out << c.what; }

class Clear : public ReportTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(Clear, ErasesTheReportAndAsksFirstOnceAnAnalysisIsInIt) {
  const ClearCase& c = GetParam();
  if (c.load) Load();
  for (Analysis analysis : c.analyses) {
    if (analysis == Analysis::Raw) {
      BiasAnalysis::RawRadioButton_MouseDown(window, 0, 0);
      window.rawRadioButton.SetValue(true);
    } else {
      BiasAnalysis::CenterRadioButton_MouseDown(window, 0, 0);
      window.centerRadioButton.SetValue(true);
    }
  }
  Module1::AppendToReport(window.outFld, c.typed);
  if (c.answer) dialogs.answers.push_back(*c.answer);
  const String reportBefore = window.outFld.Text();
  const Integer rowsBefore = Module1::gArray.Ubound(1);
  const Integer casesBefore = Module1::gNoCases;
  ASSERT_FALSE(reportBefore.empty());

  ClearBtn_Action(window);

  if (c.answer) {
    EXPECT_EQ(dialogs.questions, std::vector<String>{"Are you sure you want to erase all?"});
  } else {
    EXPECT_TRUE(dialogs.questions.empty());
  }
  EXPECT_EQ(dialogs.beeps, c.beeps);
  EXPECT_EQ(window.outFld.Text(), c.reportEmptied ? "" : reportBefore);
  EXPECT_EQ(Module1::dirtyc, c.dirtyc);
  EXPECT_EQ(Module1::dirtyData, c.dirtyData);
  EXPECT_EQ(window.rawRadioButton.Value(), c.rawOn);
  EXPECT_EQ(window.centerRadioButton.Value(), c.centerOn);
  if (c.dataSetKept) {
    EXPECT_EQ(Module1::gArray.Ubound(1), rowsBefore);
  } else {
    EXPECT_EQ(Module1::gArray.Ubound(1), -1);
    EXPECT_EQ(Module1::gArray.Ubound(2), -1);
  }
  EXPECT_EQ(Module1::gNoCases, casesBefore);  // the counts are left alone

  const String reportAfterClear = window.outFld.Text();
  const std::size_t messagesBefore = dialogs.messages.size();
  BiasAnalysis::RawRadioButton_MouseDown(window, 0, 0);
  switch (c.raw) {
    case RawAfterwards::Appends:
      EXPECT_EQ(window.outFld.Text().rfind(reportAfterClear, 0), 0u);
      EXPECT_NE(window.outFld.Text().find("Based on raw data"), String::npos);
      EXPECT_EQ(dialogs.messages.size(), messagesBefore);
      break;
    case RawAfterwards::Refuses:
      EXPECT_EQ(window.outFld.Text(), reportAfterClear);
      ASSERT_EQ(dialogs.messages.size(), messagesBefore + 1);
      EXPECT_EQ(dialogs.messages.back(), kRefusal);
      break;
    case RawAfterwards::DoesNothing:
      EXPECT_EQ(window.outFld.Text(), reportAfterClear);
      EXPECT_EQ(dialogs.messages.size(), messagesBefore);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, Clear,
    testing::Values(
        // The data set stays loaded, so the analysis appends to the emptied report.
        ClearCase{"after_a_load_before_any_analysis", true, {}, "", std::nullopt, 0, true, "no", "yes", true, false,
                  false, RawAfterwards::Appends},
        ClearCase{"after_one_analysis_answered_No", true, {Analysis::Raw}, "", kNo, 1, false, "raw", "yes", true, true,
                  false, RawAfterwards::DoesNothing},
        ClearCase{"after_both_analyses_answered_Yes", true, {Analysis::Raw, Analysis::Center}, "notes\r", kYes, 0,
                  true, "no", "no", false, false, false, RawAfterwards::Refuses},
        // The user's own typing goes without a question.
        ClearCase{"with_nothing_loaded", false, {}, "typed by hand", std::nullopt, 0, true, "no", "no", true, false,
                  false, RawAfterwards::Refuses}),
    [](const testing::TestParamInfo<ClearCase>& info) { return String(info.param.what); });

// ---------------------------------------------------------------------------------------
// Print

TEST_F(ReportTest, PrintingAnEmptyReportBeepsThenSaysSoWithoutAPrintDialog) {
  PrintBtn_Action(window);  // an unscripted print dialog would fail the test

  EXPECT_EQ(dialogs.shown, (std::vector<String>{"beep", "Nothing to print."}));
}

TEST_F(ReportTest, ACancelledPrintDialogEndsThePrintingSilently) {
  window.outFld.SetText("a report\r");
  dialogs.printers.push_back(nullptr);

  PrintBtn_Action(window);

  EXPECT_TRUE(dialogs.printers.empty());
  EXPECT_TRUE(dialogs.shown.empty());
}

// `lines` numbered lines, each ended by CR.
String Lines(int lines) {
  String text;
  for (int i = 1; i <= lines; ++i) text += "Line " + std::to_string(i) + "\r";
  return text;
}

struct PrintCase {
  const char* what;
  String report;
  int pages;
};

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.what; }

class Print : public ReportTest, public testing::WithParamInterface<PrintCase> {};

// Every block is at most 720 points high: a page holds between 50 and 100 lines of
// ordinary text, so 40 lines fit one block and 100 lines need two.
TEST_P(Print, PrintsOneBlockPerPageAndNoPageAfterTheLast) {
  const PrintCase& c = GetParam();
  window.outFld.SetText(c.report);
  const std::string pdf = (dir.Path() / "report.pdf").string();
  dialogs.printers.push_back(std::make_unique<framework::Graphics>(std::make_unique<QPdfWriter>(QString::fromStdString(pdf))));

  PrintBtn_Action(window);

  EXPECT_TRUE(dialogs.printers.empty());
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(testsupport::PdfPageCount(pdf), c.pages);
}

INSTANTIATE_TEST_SUITE_P(Reports, Print,
                         testing::Values(PrintCase{"one_line", "Only line\r", 1},
                                         PrintCase{"forty_lines_in_one_block", Lines(40), 1},
                                         PrintCase{"a_hundred_lines_in_two_blocks", Lines(100), 2},
                                         // Line ends alone have a length and are printed.
                                         PrintCase{"only_line_ends", "\r\r\r", 1},
                                         PrintCase{"only_spaces", "   ", 1}),
                         [](const testing::TestParamInfo<PrintCase>& info) { return String(info.param.what); });

}  // namespace
