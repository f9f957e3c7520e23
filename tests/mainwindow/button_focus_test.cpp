// The focused push button of the real main window looks focused: "Clear" and "Print", both
// default buttons, reached with Tab or Shift+Tab, under a light and under a dark desktop theme.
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

void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

using FocusCase = std::tuple<ThemeCase, MoveCase>;

constexpr ThemeCase kThemes[] = {
    {"LightDesktop", nullptr, false},
    {"LightAdwaita", "Adwaita", false},
    {"DarkPalette", nullptr, true},
    {"AdwaitaDark", "Adwaita-Dark", false},
};

constexpr MoveCase kMoves[] = {
    {"TabToClear", "ClearBtn", false, "CenterRadioButton"},
    {"BacktabToClear", "ClearBtn", true, "PrintBtn"},
    {"TabToPrint", "PrintBtn", false, "ClearBtn"},
    {"BacktabToPrint", "PrintBtn", true, "RawRadioButton"},
};

class ButtonFocusTest : public testsupport::ProgramWindowTest, public testing::WithParamInterface<FocusCase> {
 protected:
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

  std::optional<testsupport::DarkTheme> desktop;
  class ControlWnd* window = nullptr;
};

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

  const QColor highlight = button.palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_GE(DifferingPixels(unfocused, focused), 2 * (button.width() + button.height()));
  EXPECT_TRUE(HasFrameIn(focused, highlight)) << "no frame in " << highlight.name().toStdString();
  EXPECT_FALSE(HasFrameIn(unfocused, highlight)) << "the frame is there without the focus";
  const QColor face = testsupport::DrawnGround(button);
  EXPECT_GE(ContrastRatio(highlight, face), kLeastIndicatorContrast)
      << highlight.name().toStdString() << " on " << face.name().toStdString();
  // Both stay default buttons, and the frame goes with the focus.
  EXPECT_TRUE(button.isDefault());
  from.setFocus();
  ProcessEvents();
  EXPECT_EQ(button.grab().toImage(), unfocused);
}

INSTANTIATE_TEST_SUITE_P(ThemesAndKeys, ButtonFocusTest,
                         testing::Combine(testing::ValuesIn(kThemes), testing::ValuesIn(kMoves)),
                         [](const testing::TestParamInfo<FocusCase>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
