// The focused buttons of the real main window look focused, under a light and under a dark
// desktop theme: "Clear" and "Print", both default buttons, reached with Tab or Shift+Tab,
// and "Load Data", which a click focuses but Tab never reaches.
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPushButton>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include "framework/window_test_support.h"
#include "mainwindow/control_wnd.h"
#include "support/colours.h"
#include "support/program_window_test.h"

namespace {

using testsupport::ContrastRatio;
using testsupport::DifferingPixels;
using testsupport::HasFrameIn;
using windowtest::ProcessEvents;

// WCAG's least contrast ratio for a focus indicator against what is next to it.
constexpr double kLeastIndicatorContrast = 3.0;

// The desktop's theme while the windows open: a style of its own with the style's palette,
// light or dark, or the application's own style (Fusion here) with a light or a dark palette.
struct ThemeCase {
  const char* name;
  const char* style;
  bool darkPalette;  // without a style: the dark palette, not the application's light one
};

// The button that takes the focus, the key that moves it there, and the control that has
// the focus before: the tab order is Clear, Print, "Raw data", "X Centered", and round.
struct MoveCase {
  const char* name;
  const char* button;
  bool backtab;  // Shift+Tab, else Tab
  const char* from;
};

// How "Load Data" gets the focus, with the reason Qt gives: a click (whose open dialog is
// cancelled), the window's becoming active again after the dialog, or the program.
struct LoadFocusCase {
  const char* name;
  Qt::FocusReason reason;
  // The button has been clicked, and is drawn as under the pointer, with or without the focus.
  bool clicked;
};

void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const LoadFocusCase& c, std::ostream* os) { *os << c.name; }

constexpr ThemeCase kThemes[] = {
    {"LightDesktop", nullptr, false},
    {"LightAdwaita", "Adwaita", false},
    {"DarkPalette", nullptr, true},
    {"AdwaitaDark", "Adwaita-Dark", false},
};

const LoadFocusCase kLoadFocus[] = {
    {"Click", Qt::MouseFocusReason, true},
    {"BackFromTheOpenDialog", Qt::ActiveWindowFocusReason, false},
    {"ByTheProgram", Qt::OtherFocusReason, false},
};

constexpr MoveCase kMoves[] = {
    {"TabToClear", "ClearBtn", false, "CenterRadioButton"},
    {"BacktabToClear", "ClearBtn", true, "PrintBtn"},
    {"TabToPrint", "PrintBtn", false, "ClearBtn"},
    {"BacktabToPrint", "PrintBtn", true, "RawRadioButton"},
};

// The main window, open and active under the theme of the parameter's first half.
template <class Case>
class ThemedMainWindowTest : public testsupport::ProgramWindowTest,
                             public testing::WithParamInterface<std::tuple<ThemeCase, Case>> {
 protected:
  using testing::WithParamInterface<std::tuple<ThemeCase, Case>>::GetParam;

  void SetUp() override {
    ProgramWindowTest::SetUp();
    const ThemeCase& theme = std::get<0>(GetParam());
    if (theme.style != nullptr) {
      ASSERT_TRUE(QStyleFactory::keys().contains(theme.style)) << "the style " << theme.style << " is missing";
    }
    if (theme.style != nullptr || theme.darkPalette) desktop.emplace(theme.style);
    window = &ControlWnd();
    window->WindowActivated();
    window->Show();
    ProcessEvents();
    ASSERT_EQ(QApplication::activeWindow(), &window->QtWindow());
  }

  QWidget& ControlWidget(const char* name) { return window->ControlAs<framework::RectControl>(name).Widget(); }

  // Whether `focused`, the button drawn with the focus, differs from `unfocused`, the button
  // drawn without it, by a frame all round it in the highlight colour of its palette that
  // stands out from the button's face.
  static void ExpectAFocusFrame(QPushButton& button, const QImage& unfocused, const QImage& focused) {
    const QColor highlight = button.palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_GE(DifferingPixels(unfocused, focused), 2 * (button.width() + button.height()));
    EXPECT_TRUE(HasFrameIn(focused, highlight)) << "no frame in " << highlight.name().toStdString();
    EXPECT_FALSE(HasFrameIn(unfocused, highlight)) << "the frame is there without the focus";
    const QColor face = testsupport::DrawnGround(button);
    EXPECT_GE(ContrastRatio(highlight, face), kLeastIndicatorContrast)
        << highlight.name().toStdString() << " on " << face.name().toStdString();
  }

  std::optional<testsupport::DarkTheme> desktop;
  class ControlWnd* window = nullptr;
};

using ButtonFocusTest = ThemedMainWindowTest<MoveCase>;
using LoadButtonFocusTest = ThemedMainWindowTest<LoadFocusCase>;

// The button drawn with the focus differs from the button drawn without it by a frame in
// the highlight colour of its palette, all round it, that stands out from the button's face.
TEST_P(ButtonFocusTest, TheFocusedButtonShowsAFrameInTheHighlightColour) {
  const MoveCase& move = std::get<1>(GetParam());
  auto& button = static_cast<QPushButton&>(ControlWidget(move.button));
  ASSERT_TRUE(button.isDefault());
  QWidget& from = ControlWidget(move.from);
  from.setFocus();
  ProcessEvents();
  ASSERT_TRUE(from.hasFocus());
  const QImage unfocused = button.grab().toImage();

  windowtest::FocusReasonSpy spy(button);
  windowtest::TypeTab(move.backtab);
  ProcessEvents();
  ASSERT_EQ(QApplication::focusWidget(), &button) << "the tab order has changed";
  ASSERT_EQ(spy.reason, move.backtab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  const QImage focused = button.grab().toImage();

  ExpectAFocusFrame(button, unfocused, focused);
  // Both stay default buttons, and the frame goes with the focus.
  EXPECT_TRUE(button.isDefault());
  from.setFocus();
  ProcessEvents();
  EXPECT_EQ(button.grab().toImage(), unfocused);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndKeys, ButtonFocusTest,
                         testing::Combine(testing::ValuesIn(kThemes), testing::ValuesIn(kMoves)),
                         [](const testing::TestParamInfo<ButtonFocusTest::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// "Load Data" keeps the focus after a click, and Space then opens the dialog again: focused,
// it shows the frame; it stays out of the tab order.
TEST_P(LoadButtonFocusTest, TheFocusedLoadDataButtonShowsAFrameInTheHighlightColour) {
  const LoadFocusCase& how = std::get<1>(GetParam());
  auto& button = static_cast<QPushButton&>(ControlWidget("LoadBtn"));
  ASSERT_EQ(button.focusPolicy(), Qt::ClickFocus);
  QWidget& from = ControlWidget("ClearBtn");
  from.setFocus();
  if (how.clicked) {
    dialogs.WillCancelOpen();
    windowtest::Click(button, button.rect().center());  // an event sent, not a real click, moves no focus
    ASSERT_TRUE(dialogs.filesToOpen.empty()) << "the click did not open the dialog";
  }
  ProcessEvents();
  ASSERT_TRUE(from.hasFocus());
  const QImage unfocused = button.grab().toImage();

  windowtest::FocusReasonSpy spy(button);
  button.setFocus(how.reason);
  ProcessEvents();
  ASSERT_EQ(QApplication::focusWidget(), &button);
  ASSERT_EQ(spy.reason, how.reason);
  const QImage focused = button.grab().toImage();

  ExpectAFocusFrame(button, unfocused, focused);
  from.setFocus();
  ProcessEvents();
  EXPECT_EQ(button.grab().toImage(), unfocused);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndWays, LoadButtonFocusTest,
                         testing::Combine(testing::ValuesIn(kThemes), testing::ValuesIn(kLoadFocus)),
                         [](const testing::TestParamInfo<LoadButtonFocusTest::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
