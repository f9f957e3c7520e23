// The windows keep their light look under a dark desktop theme: the text of every control
// stands out from what is drawn behind it.
#include <optional>
#include <string>
#include <vector>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include "framework/window_test_support.h"
#include "help/description_wnd.h"
#include "mainwindow/control_wnd.h"
#include "shell/about_wnd.h"
#include "support/colours.h"
#include "support/program_window_test.h"

namespace {

using testsupport::ColoursOf;
using testsupport::ContrastRatio;

// WCAG's least contrast ratio for text.
constexpr double kLeastContrast = 4.5;

struct ThemeCase {
  const char* name;
  const char* style;  // the desktop's style, or none for the application's own with a dark palette
  bool beforeTheWindowsOpen;
};

void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }

class DarkThemeTest : public testsupport::ProgramWindowTest, public testing::WithParamInterface<ThemeCase> {};

// Every widget that draws text in the window: its controls, its menu bar and its menus.
std::vector<std::pair<std::string, QWidget*>> TextWidgets(const framework::Window& window) {
  std::vector<std::pair<std::string, QWidget*>> widgets;
  for (framework::Control* control : window.Controls()) {
    auto* visual = dynamic_cast<framework::RectControl*>(control);
    if (visual != nullptr && dynamic_cast<framework::Canvas*>(control) == nullptr) {
      widgets.emplace_back(control->Name(), &visual->Widget());
    }
  }
  QMenuBar* bar = window.QtWindow().menuBar();
  widgets.emplace_back("menu bar", bar);
  for (const QAction* action : bar->actions()) {
    if (action->menu() != nullptr) widgets.emplace_back("menu " + action->text().toStdString(), action->menu());
  }
  return widgets;
}

TEST_P(DarkThemeTest, TheTextOfEveryControlContrastsWithItsGround) {
  if (GetParam().style != nullptr) {
    ASSERT_TRUE(QStyleFactory::keys().contains(GetParam().style)) << "the style " << GetParam().style << " is missing";
  }
  std::optional<testsupport::DarkTheme> theme;
  if (GetParam().beforeTheWindowsOpen) theme.emplace(GetParam().style);
  const std::vector<framework::Window*> windows = {&AboutWnd(), &ControlWnd(), &DescriptionWnd()};
  if (!GetParam().beforeTheWindowsOpen) theme.emplace(GetParam().style);
  windowtest::ProcessEvents();

  for (const framework::Window* window : windows) {
    for (const auto& [name, widget] : TextWidgets(*window)) {
      for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const testsupport::TextColours colours = ColoursOf(*widget, group);
        EXPECT_GE(ContrastRatio(colours.text, colours.ground), kLeastContrast)
            << window->ClassName() << " " << name << (group == QPalette::Active ? " (active)" : " (inactive)")
            << ": text " << colours.text.name().toStdString() << " on " << colours.ground.name().toStdString();
      }
      // The style paints the ground in those colours, not in dark colours of its own.
      const QColor text = ColoursOf(*widget, QPalette::Active).text;
      const QColor drawn = testsupport::DrawnGround(*widget);
      EXPECT_GE(ContrastRatio(text, drawn), kLeastContrast)
          << window->ClassName() << " " << name << ": text " << text.name().toStdString() << " on a drawn "
          << drawn.name().toStdString();
    }
  }
  // The designed grounds stay: the main and the About window white, the report white.
  EXPECT_EQ(ControlWnd().ContentWidget().palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(AboutWnd().ContentWidget().palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(ColoursOf(ControlWnd().OutFld().Widget(), QPalette::Active).ground, QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Themes, DarkThemeTest,
                         testing::Values(ThemeCase{"DarkPalette", nullptr, true},
                                         ThemeCase{"DarkPaletteChosenWhileTheWindowsAreOpen", nullptr, false},
                                         ThemeCase{"AdwaitaDark", "Adwaita-Dark", true}),
                         [](const testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.name); });

}  // namespace
