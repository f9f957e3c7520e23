// The report's view after the program appends to it, and the analysis buttons pressed from
// the keyboard, in the real main window.
#include <algorithm>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMainWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "framework/window_test_support.h"
#include "mainwindow/control_wnd.h"
#include "mainwindow/module1.h"
#include "support/program_window_test.h"
#include "support/temp_dir.h"

namespace {

using framework::String;
using windowtest::Click;
using windowtest::ProcessEvents;
using windowtest::TypeKey;

const String kRefusal = "Load data file before compting statistics.";

// A data file of `perGroup` cases in each of the groups 1 to `groups`. With `negativeGroup`
// the X scores of that group sum to less than 0, which adds a warning line to the listing.
std::string DataFile(int groups, int perGroup, int negativeGroup = 0) {
  std::string file;
  for (int g = 1; g <= groups; ++g) {
    for (int i = 0; i < perGroup; ++i) {
      const int x = g == negativeGroup ? -10 - i : 90 + (i * 7 + g * 3) % 20;
      const int y = 95 + (i * 5 + g) % 17 + g;
      file += std::to_string(g) + "\t" + std::to_string(x) + "\t" + std::to_string(y) + "\n";
    }
  }
  return file;
}

class ReportKeysTest : public testsupport::ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    window = &ControlWnd();
    // Its first activation builds the About window, which shows itself and is hidden
    // again; the main window is then brought to the front, as the user sees it.
    window->WindowActivated();
    window->Show();
    ProcessEvents();
    ASSERT_EQ(QApplication::activeWindow(), &window->QtWindow());
  }

  QTextEdit& Report() { return static_cast<QTextEdit&>(window->OutFld().Widget()); }

  // The number of lines in the report, which ends each of its lines with CR: the line that
  // the next append starts.
  int NextLine() {
    const String text = window->OutFld().Text();
    return static_cast<int>(std::count(text.begin(), text.end(), '\r'));
  }

  // Clicks "Load Data", answering the open dialog with `data`, and lets the event loop run.
  void Load(const std::string& data) {
    dialogs.WillOpen(dir.Write("cases" + std::to_string(loads++) + ".txt", data));
    Click(window->LoadBtn().Widget(), QPoint(60, 25));
    ProcessEvents();
    ASSERT_EQ(Module1::dirtyData, "yes");
  }

  // The user types a line wider than the report at its end and scrolls the report to the
  // bottom right; the program's next append must bring the view back to the left edge.
  void TypeAWideLineAndScrollAway() {
    QTextCursor end(&window->OutFld().Document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString(200, QLatin1Char('w')) + QLatin1Char('\n'));
    ProcessEvents();
    Report().verticalScrollBar()->setValue(Report().verticalScrollBar()->maximum());
    Report().horizontalScrollBar()->setValue(Report().horizontalScrollBar()->maximum());
    ASSERT_GT(Report().horizontalScrollBar()->value(), 0);
  }

  // The line `line` stands at the top of the report's view, at its left edge, and the
  // report's lines from there on fill the view.
  void ExpectShownFromTheTop(int line) {
    QTextEdit& report = Report();
    EXPECT_EQ(report.cursorForPosition(QPoint(1, 1)).blockNumber(), line);
    EXPECT_EQ(report.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(report.textCursor().blockNumber(), line);
    const QTextDocument& document = *report.document();
    const QRectF last = document.documentLayout()->blockBoundingRect(document.lastBlock());
    EXPECT_GE(last.bottom() - report.verticalScrollBar()->value(), report.viewport()->height());
  }

  // Sends a key press and release to the widget that has the focus.
  void Type(int key, const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    TypeKey(*focus, key, text);
    ProcessEvents();
  }

  class ControlWnd* window = nullptr;
  testsupport::TempDir dir;
  int loads = 0;
};

// The listing (with its warning line, appended after it) shows from its date line, and
// each analysis block from its first line, though the report is far longer than the area.
TEST_F(ReportKeysTest, EachAppendShowsTheAppendedTextFromItsFirstLine) {
  Load(DataFile(9, 6, 9));
  EXPECT_EQ(Report().verticalScrollBar()->value(), 0);
  TypeAWideLineAndScrollAway();

  int start = NextLine();
  Load(DataFile(9, 6, 9));
  ExpectShownFromTheTop(start);
  EXPECT_EQ(Report().textCursor().block().text().left(6), "Date: ");
  EXPECT_NE(window->OutFld().Text().find("The X scores for category #9 sum to 0."), String::npos);

  for (framework::RadioButton* button : {&window->RawRadioButton(), &window->CenterRadioButton()}) {
    TypeAWideLineAndScrollAway();
    start = NextLine();
    Click(button->Widget(), QPoint(5, 10));
    ProcessEvents();
    ExpectShownFromTheTop(start);
    EXPECT_EQ(Report().document()->findBlockByNumber(start + 2).text(), "Number of cases:  54");
  }
  EXPECT_EQ(Module1::dirtyc, "rawcenter");
  EXPECT_TRUE(dialogs.messages.empty());
}

// Space on a focused analysis button does what a mouse press does: without data, the
// refusal and the button off; with data, the block appended, shown, and the button on.
TEST_F(ReportKeysTest, SpaceOnAFocusedAnalysisButtonRunsItsAnalysis) {
  window->RawRadioButton().Widget().setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &window->RawRadioButton().Widget());
  Type(Qt::Key_Space, " ");
  EXPECT_EQ(dialogs.messages, std::vector<String>{kRefusal});
  EXPECT_FALSE(window->RawRadioButton().Value());
  EXPECT_FALSE(static_cast<QRadioButton&>(window->RawRadioButton().Widget()).isChecked());
  EXPECT_EQ(window->OutFld().Text(), "");

  Load(DataFile(9, 3));
  dialogs.messages.clear();
  window->RawRadioButton().Widget().setFocus();
  int start = NextLine();
  Type(Qt::Key_Space, " ");
  EXPECT_TRUE(window->RawRadioButton().Value());
  EXPECT_EQ(Module1::dirtyc, "raw");
  EXPECT_NE(window->OutFld().Text().find("Based on raw data"), String::npos);
  ExpectShownFromTheTop(start);

  // Tab goes on to "X Centered", as before.
  Type(Qt::Key_Tab, "\t");
  ASSERT_EQ(QApplication::focusWidget(), &window->CenterRadioButton().Widget());
  start = NextLine();
  Type(Qt::Key_Space, " ");
  EXPECT_TRUE(window->CenterRadioButton().Value());
  EXPECT_FALSE(window->RawRadioButton().Value());
  EXPECT_EQ(Module1::dirtyc, "rawcenter");
  EXPECT_NE(window->OutFld().Text().find("Based on grand mean centering of X"), String::npos);
  EXPECT_EQ(Report().textCursor().blockNumber(), start);
  EXPECT_TRUE(dialogs.messages.empty());
}

struct KeyCase {
  const char* name;
  int key;
  const char* text;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ReportKeys : public ReportKeysTest, public testing::WithParamInterface<KeyCase> {};

// Whatever key the user presses on either analysis button, with or without data, no
// button is left on unless its analysis is in the report.
TEST_P(ReportKeys, NoKeyLeavesAButtonOnWithoutItsAnalysis) {
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "with data" : "without data");
    if (loaded) Load(DataFile(2, 3));
    for (framework::RadioButton* button : {&window->RawRadioButton(), &window->CenterRadioButton()}) {
      button->Widget().setFocus();
      Type(GetParam().key, GetParam().text);
      const bool rawDone = Module1::dirtyc == "raw" || Module1::dirtyc == "rawcenter";
      const bool centredDone = Module1::dirtyc == "center" || Module1::dirtyc == "rawcenter";
      EXPECT_TRUE(!window->RawRadioButton().Value() || rawDone);
      EXPECT_TRUE(!window->CenterRadioButton().Value() || centredDone);
      EXPECT_EQ(static_cast<QRadioButton&>(window->RawRadioButton().Widget()).isChecked(),
                window->RawRadioButton().Value());
      EXPECT_EQ(static_cast<QRadioButton&>(window->CenterRadioButton().Widget()).isChecked(),
                window->CenterRadioButton().Value());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ReportKeys,
                         testing::Values(KeyCase{"Space", Qt::Key_Space, " "}, KeyCase{"Select", Qt::Key_Select, ""},
                                         KeyCase{"Return", Qt::Key_Return, "\r"},
                                         KeyCase{"Enter", Qt::Key_Enter, "\r"}, KeyCase{"Up", Qt::Key_Up, ""},
                                         KeyCase{"Down", Qt::Key_Down, ""}, KeyCase{"Left", Qt::Key_Left, ""},
                                         KeyCase{"Right", Qt::Key_Right, ""}, KeyCase{"Letter", Qt::Key_R, "r"}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
