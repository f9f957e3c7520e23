#include "mainwindow/control_wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMainWindow>
#include <QPdfWriter>
#include <QTimer>

#include <gtest/gtest.h>

#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window_test_support.h"
#include "mainwindow/module1.h"
#include "shell/about_wnd.h"
#include "shell/menu.h"
#include "support/pdf_pages.h"
#include "support/pdf_text.h"
#include "support/program_window_test.h"
#include "support/temp_dir.h"
#include "support/whole_text_printing.h"

namespace {

using framework::Integer;
using framework::String;
using windowtest::Click;
using windowtest::ProcessEvents;

class ControlWndTest : public testsupport::ProgramWindowTest {};

struct ControlPlace {
  const char* name;
  QRect geometry;
  const char* caption;  // empty for a control without one
};

String CaptionOf(framework::Control& control) {
  if (auto* button = dynamic_cast<framework::PushButton*>(&control)) return button->Caption();
  if (auto* radio = dynamic_cast<framework::RadioButton*>(&control)) return radio->Caption();
  if (auto* bevel = dynamic_cast<framework::BevelButton*>(&control)) return bevel->Caption();
  return "";
}

TEST_F(ControlWndTest, IsBuiltFromItsRecordsWithTheControlsInPlace) {
  class ControlWnd& window = ControlWnd();
  ProcessEvents();

  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Title(), "Verimond");
  EXPECT_EQ(window.ContentWidget().size(), QSize(560, 580));
  EXPECT_EQ(window.QtWindow().minimumSize(), window.QtWindow().maximumSize());  // not resizable
  EXPECT_FALSE(window.QtWindow().windowFlags() & Qt::WindowMaximizeButtonHint);

  // In creation order.
  const ControlPlace places[] = {
      {"VMtitle", QRect(1, 0, 555, 59), ""},
      {"ClearBtn", QRect(20, 530, 90, 30), "Clear"},
      {"OutFld", QRect(20, 200, 520, 300), ""},
      {"cTxt", QRect(1, 54, 555, 20), ""},
      {"LoadBtn", QRect(20, 140, 120, 50), "Load Data"},
      {"QuesBtn", QRect(259, 531, 42, 23), ""},
      {"PrintBtn", QRect(450, 530, 90, 30), "Print"},
      {"BevelButton1", QRect(215, 140, 168, 50), "Compute Statistics"},
      {"RawRadioButton", QRect(388, 140, 90, 20), "Raw data"},
      {"CenterRadioButton", QRect(388, 172, 100, 20), "X Centered"},
  };
  const std::vector<framework::Control*> controls = window.Controls();
  ASSERT_EQ(controls.size(), std::size(places));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlPlace& place = places[i];
    auto& control = dynamic_cast<framework::RectControl&>(*controls[i]);
    EXPECT_EQ(control.Name(), place.name);
    EXPECT_EQ(control.Widget().geometry(), place.geometry) << place.name;
    EXPECT_EQ(CaptionOf(control), place.caption) << place.name;
  }

  EXPECT_FALSE(window.cTxt().Visible());
  EXPECT_FALSE(window.cTxt().Text().empty());
  EXPECT_EQ(window.OutFld().Text(), "");
  EXPECT_FALSE(window.RawRadioButton().Value());
  EXPECT_FALSE(window.CenterRadioButton().Value());
  // The pictures of the application's resources.
  EXPECT_TRUE(window.VMtitle().Backdrop());
  EXPECT_TRUE(window.QuesBtn().Backdrop());
  EXPECT_TRUE(window.LoadBtn().Icon());
  EXPECT_TRUE(window.BevelButton1().Icon());
  // Tab goes Clear, Print, Raw data, X Centered.
  EXPECT_EQ(window.ClearBtn().Widget().nextInFocusChain(), &window.PrintBtn().Widget());
  EXPECT_EQ(window.PrintBtn().Widget().nextInFocusChain(), &window.RawRadioButton().Widget());
  EXPECT_EQ(window.RawRadioButton().Widget().nextInFocusChain(), &window.CenterRadioButton().Widget());
}

TEST_F(ControlWndTest, OpeningSetsBothStateWordsToNo) {
  ASSERT_EQ(Module1::dirtyc, "");
  ASSERT_EQ(Module1::dirtyData, "");

  ControlWnd();

  EXPECT_EQ(Module1::dirtyc, "no");
  EXPECT_EQ(Module1::dirtyData, "no");
}

TEST_F(ControlWndTest, ActivationHidesTheAboutWindowAndMakesCRTheLineEnd) {
  class AboutWnd& about = AboutWnd();
  class ControlWnd& window = ControlWnd();
  about.Show();
  ASSERT_TRUE(about.Visible());
  ASSERT_EQ(Module1::kEOL, "");

  window.WindowActivated();

  EXPECT_FALSE(about.Visible());
  EXPECT_EQ(&AboutWnd(), &about);
  EXPECT_EQ(Module1::kEOL, "\r");
}

TEST_F(ControlWndTest, ActivationWithNoAboutWindowOpenBuildsOneAndHidesIt) {
  class ControlWnd& window = ControlWnd();
  AboutWnd().Close();
  ASSERT_EQ(framework::GetImplicitWindow("AboutWnd.AboutWnd"), nullptr);

  window.WindowActivated();

  framework::Window* about = framework::GetImplicitWindow("AboutWnd.AboutWnd");
  ASSERT_NE(about, nullptr);
  EXPECT_FALSE(about->Visible());
}

TEST_F(ControlWndTest, EnablesDescriptionAndAboutDisablesControlAndLeavesPrintAlone) {
  class ControlWnd& window = ControlWnd();
  for (bool printEnabled : {false, true}) {
    ControlMenuItem()->SetEnabled(true);
    DescriptionMenuItem()->SetEnabled(false);
    AboutMenuItem()->SetEnabled(false);
    FilePrint()->SetEnabled(printEnabled);

    window.RaiseEnableMenuItems();

    EXPECT_FALSE(ControlMenuItem()->Enabled());
    EXPECT_TRUE(DescriptionMenuItem()->Enabled());
    EXPECT_TRUE(AboutMenuItem()->Enabled());
    EXPECT_EQ(FilePrint()->Enabled(), printEnabled);
  }
}

TEST_F(ControlWndTest, TheCreditShowsOnlyWhileThePointerIsOverTheBanner) {
  class ControlWnd& window = ControlWnd();
  QWidget& banner = window.VMtitle().Widget();

  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&banner, &enter);
  EXPECT_TRUE(window.cTxt().Visible());

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&banner, &leave);
  EXPECT_FALSE(window.cTxt().Visible());
}

// The pointer moves as the user moves it, and Qt sends the enter and leave events to the
// widget under it. The credit covers the banner's lowest rows (54 to 58) and the rows
// below the banner (59 to 73).
TEST_F(ControlWndTest, TheCreditStaysShownWhereverThePointerIsOverTheBannerEvenUnderTheCredit) {
  class ControlWnd& window = ControlWnd();
  ProcessEvents();
  const struct {
    const char* where;
    QPoint point;
    bool shown;
  } moves[] = {
      {"off the window", {-50, -50}, false},
      {"on the banner", {100, 20}, true},
      {"on the banner's rows under the credit", {100, 56}, true},
      {"on the banner's lowest row", {300, 58}, true},
      {"below the banner, on the credit", {300, 60}, false},
      {"back on the rows under the credit, from below", {200, 57}, true},
      {"below the banner, off the credit", {200, 120}, false},
  };
  for (const auto& move : moves) {
    QCursor::setPos(window.ContentWidget().mapToGlobal(move.point));
    ProcessEvents();
    EXPECT_EQ(window.cTxt().Visible(), move.shown) << move.where;
  }
}

TEST_F(ControlWndTest, TheHelpButtonAndTheDescriptionItemShowTheOneHelpWindow) {
  class ControlWnd& window = ControlWnd();

  Click(window.QuesBtn().Widget(), QPoint(10, 10));
  framework::Window* help = framework::GetImplicitWindow("DescriptionWnd.DescriptionWnd");
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->Visible());

  help->Hide();
  EXPECT_FALSE(window.RunMenuHandler("DescriptionMenuItem"));
  EXPECT_EQ(framework::GetImplicitWindow("DescriptionWnd.DescriptionWnd"), help);
  EXPECT_TRUE(help->Visible());

  help->Hide();
  Click(window.QuesBtn().Widget(), QPoint(30, 15));
  EXPECT_EQ(framework::GetImplicitWindow("DescriptionWnd.DescriptionWnd"), help);
  EXPECT_TRUE(help->Visible());
}

TEST_F(ControlWndTest, TheAboutItemShowsTheAboutWindow) {
  class AboutWnd& about = AboutWnd();
  class ControlWnd& window = ControlWnd();
  about.Hide();

  EXPECT_FALSE(window.RunMenuHandler("AboutMenuItem"));

  EXPECT_EQ(&AboutWnd(), &about);
  EXPECT_TRUE(about.Visible());
}

TEST_F(ControlWndTest, TheButtonsLoadAnalyseClearAndPrintTheReport) {
  class ControlWnd& window = ControlWnd();
  window.WindowActivated();
  testsupport::TempDir dir;
  dialogs.WillOpen(dir.Write("scores.txt", "1\t10\t12\n1\t12\t15\n1\t14\t15\n2\t11\t10\n2\t13\t14\n2\t16\t15\n"));

  Click(window.LoadBtn().Widget(), QPoint(60, 25));
  ASSERT_EQ(Module1::dirtyData, "yes");
  EXPECT_NE(window.OutFld().Text().find("scores.txt"), String::npos);

  Click(window.RawRadioButton().Widget(), QPoint(5, 10));
  EXPECT_NE(window.OutFld().Text().find("Based on raw data"), String::npos);
  EXPECT_EQ(Module1::dirtyc, "raw");
  EXPECT_TRUE(window.RawRadioButton().Value());

  Click(window.CenterRadioButton().Widget(), QPoint(5, 10));
  EXPECT_NE(window.OutFld().Text().find("Based on grand mean centering of X"), String::npos);
  EXPECT_EQ(Module1::dirtyc, "rawcenter");

  // A cancelled print dialog; then Clear, answered Yes.
  dialogs.printers.push_back(nullptr);
  Click(window.PrintBtn().Widget(), QPoint(45, 15));
  EXPECT_TRUE(dialogs.printers.empty());
  dialogs.answers.push_back(6);
  Click(window.ClearBtn().Widget(), QPoint(45, 15));
  EXPECT_EQ(window.OutFld().Text(), "");
  EXPECT_FALSE(window.RawRadioButton().Value());
  EXPECT_FALSE(window.CenterRadioButton().Value());
  EXPECT_EQ(Module1::dirtyData, "no");

  EXPECT_TRUE(dialogs.messages.empty());
}

// Clicks Print and picks a PDF printer in the print dialog, which writes to `pdf`.
void PrintToPdf(class ControlWnd& window, testsupport::ScriptedDialogs& dialogs, const std::string& pdf) {
  dialogs.printers.push_back(
      std::make_unique<framework::Graphics>(std::make_unique<QPdfWriter>(QString::fromStdString(pdf))));
  Click(window.PrintBtn().Widget(), QPoint(45, 15));
  ASSERT_TRUE(dialogs.printers.empty());
}

// Loads `cases` cases of a simple data set, runs both analyses and prints the report to the
// PDF file at `pdf`.
void PrintReportOfCases(class ControlWnd& window, testsupport::ScriptedDialogs& dialogs,
                        const testsupport::TempDir& dir, int cases, const std::string& pdf) {
  std::string data;
  for (int i = 0; i < cases; ++i) {
    data += std::to_string(1 + i % 3) + "\t" + std::to_string(90 + i * 7 % 23) + "\t" +
            std::to_string(95 + i * 5 % 17 + i % 3) + "\n";
  }
  dialogs.WillOpen(dir.Write("scores.txt", data));
  Click(window.LoadBtn().Widget(), QPoint(60, 25));
  Click(window.RawRadioButton().Widget(), QPoint(5, 10));
  Click(window.CenterRadioButton().Widget(), QPoint(5, 10));
  ASSERT_EQ(Module1::dirtyc, "rawcenter");
  PrintToPdf(window, dialogs, pdf);
}

// A listing of 300 cases and both analyses, printed to a PDF file: a search of the file
// finds each line of the report once, and each page looks as the whole report does seen
// through that page's block (540 points wide and at most 720 high, at the page's corner).
TEST_F(ControlWndTest, APrintedReportHoldsEachLineOnceAndEachPageLooksAsTheReportThere) {
  class ControlWnd& window = ControlWnd();
  window.WindowActivated();
  testsupport::TempDir dir;
  const std::string printed = (dir.Path() / "report.pdf").string();

  PrintReportOfCases(window, dialogs, dir, 300, printed);

  ASSERT_GE(testsupport::PdfPageCount(printed), 5);
  EXPECT_TRUE(testsupport::SameWords(testsupport::Words(testsupport::PdfText(printed)),
                                     testsupport::Words(window.OutFld().Text())));
  const std::string whole = (dir.Path() / "whole.pdf").string();
  testsupport::PrintWholeTextThroughBlocks(window.OutFld().Document(), whole, 0, 0, 540, 720);
  EXPECT_TRUE(testsupport::SamePages(printed, whole, 150));
}

// A report with lines wider than the paper: a file name of 170 characters without a space,
// and F values and figures of a hundred digits and more (groups whose lines are each all
// but exact, one with scores near 1e-9 and one with scores near 1e25). The printed copy
// holds every character of the report, in order, and each page looks as the whole report
// does, wrapped to the paper's width, seen through that page's block.
TEST_F(ControlWndTest, APrintedReportHoldsEveryCharacterOfItsWideLines) {
  class ControlWnd& window = ControlWnd();
  window.WindowActivated();
  testsupport::TempDir dir;
  String name = "differential_prediction";
  for (int year = 2001; name.size() < 166; ++year) name += "_cohort" + std::to_string(year);
  name = name.substr(0, 166) + ".txt";
  ASSERT_EQ(name.size(), 170u);
  dialogs.WillOpen(dir.Write(name,
                             "1\t1\t1e-9\n1\t2\t2e-9\n1\t3\t3.0000000000000004e-9\n1\t4\t4e-9\n"
                             "2\t1\t1e25\n2\t2\t2e25\n2\t3\t3e25\n2\t4\t4e25\n"));
  Click(window.LoadBtn().Widget(), QPoint(60, 25));
  Click(window.RawRadioButton().Widget(), QPoint(5, 10));
  Click(window.CenterRadioButton().Widget(), QPoint(5, 10));
  ASSERT_EQ(Module1::dirtyc, "rawcenter");
  const String report = window.OutFld().Text();
  ASSERT_NE(report.find("File: " + name + "\r"), String::npos);
  ASSERT_NE(report.find("Simultaneous 2678571428571428571428571428571428035714285714285692857142857142857169642857142857"
                        "1450000000000000000.43 "),
            String::npos);
  const std::string printed = (dir.Path() / "report.pdf").string();

  PrintToPdf(window, dialogs, printed);

  EXPECT_EQ(testsupport::WithoutBlanks(testsupport::PdfText(printed)), testsupport::WithoutBlanks(report));
  const std::string whole = (dir.Path() / "whole.pdf").string();
  testsupport::PrintWholeTextThroughBlocks(window.OutFld().Document(), whole, 0, 0, 540, 720,
                                           testsupport::Lines::Wrapped);
  EXPECT_TRUE(testsupport::SamePages(printed, whole, 150));
}

class ControlWndReportLengthTest : public testsupport::ProgramWindowTest,
                                   public testing::WithParamInterface<int> {};

// A report ends in empty lines. Where they alone would spill past the last block, as they do
// in reports of these lengths, the printed copy still ends on the page of its last visible
// line, with no blank sheet after it, and each page looks as the report does through it.
TEST_P(ControlWndReportLengthTest, APrintedReportEndsOnThePageOfItsLastVisibleLine) {
  class ControlWnd& window = ControlWnd();
  window.WindowActivated();
  testsupport::TempDir dir;
  const std::string printed = (dir.Path() / "report.pdf").string();

  PrintReportOfCases(window, dialogs, dir, GetParam(), printed);

  const std::string whole = (dir.Path() / "whole.pdf").string();
  testsupport::PrintWholeTextThroughBlocks(window.OutFld().Document(), whole, 0, 0, 540, 720);
  ASSERT_GT(testsupport::PdfPageCount(whole), testsupport::PdfPageCount(printed)) << "no empty lines spilled";
  EXPECT_TRUE(testsupport::SamePages(printed, whole, 150));
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlWndReportLengthTest, testing::Values(8, 10, 70, 132),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "_cases"; });

struct FileLineCase {
  int nameLength;
  bool printedOnOneLine;
};

class ControlWndFileLineTest : public testsupport::ProgramWindowTest,
                               public testing::WithParamInterface<FileLineCase> {};

// A file's name of 84 characters makes a "File:" line of 90, which prints on one line; with
// a name of 85 characters it no longer fits, and the name goes on in the next printed line.
TEST_P(ControlWndFileLineTest, TheFileLinePrintsOnOneLineWhereItFits) {
  class ControlWnd& window = ControlWnd();
  window.WindowActivated();
  testsupport::TempDir dir;
  const String name =
      String("regression_bias_cohort_2001_2024_").append(100, 'x').substr(0, GetParam().nameLength - 4) + ".txt";
  dialogs.WillOpen(dir.Write(name, "1\t1\t2\n1\t2\t3\n2\t1\t1\n2\t2\t4\n"));
  Click(window.LoadBtn().Widget(), QPoint(60, 25));
  const std::string printed = (dir.Path() / "report.pdf").string();

  PrintToPdf(window, dialogs, printed);

  const std::string text = testsupport::PdfText(printed);
  const std::string fileLine = GetParam().printedOnOneLine ? "\nFile: " + name + "\n" : "\nFile:\n" + name + "\n";
  EXPECT_NE(text.find(fileLine), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Names, ControlWndFileLineTest,
                         testing::Values(FileLineCase{84, true}, FileLineCase{85, false}),
                         [](const testing::TestParamInfo<FileLineCase>& info) {
                           return std::to_string(info.param.nameLength) + "_characters";
                         });

TEST_F(ControlWndTest, ARadioButtonBeforeAnyLoadIsRefused) {
  class ControlWnd& window = ControlWnd();

  Click(window.RawRadioButton().Widget(), QPoint(5, 10));

  EXPECT_EQ(dialogs.messages, std::vector<String>{"Load data file before compting statistics."});
  EXPECT_FALSE(window.RawRadioButton().Value());
  EXPECT_EQ(window.OutFld().Text(), "");
}

TEST_F(ControlWndTest, ClosingTheMainWindowQuitsWithZero) {
  class ControlWnd& window = ControlWnd();
  QTimer::singleShot(0, [&window] { window.QtWindow().close(); });
  QTimer guard;  // ends a loop that nothing quit
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  guard.start(2000);

  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(framework::GetImplicitWindow("ControlWnd.ControlWnd"), nullptr);
}

}  // namespace
