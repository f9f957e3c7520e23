#include "shell/about_wnd.h"

#include <functional>

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>

#include <gtest/gtest.h>

#include "framework/window_test_support.h"
#include "mainwindow/control_wnd.h"
#include "support/program_window_test.h"

namespace {

using framework::GetImplicitWindow;
using windowtest::Click;
using windowtest::PressKey;
using windowtest::ProcessEvents;

class AboutWndTest : public testsupport::ProgramWindowTest {
 protected:
  static framework::Window* OpenMainWindow() { return GetImplicitWindow("ControlWnd.ControlWnd"); }
};

TEST_F(AboutWndTest, IsBuiltVisibleAndUntitledWithPictureNoticeAndTimer) {
  class AboutWnd& about = AboutWnd();
  ProcessEvents();

  EXPECT_TRUE(about.Visible());
  EXPECT_EQ(about.Title(), "");
  EXPECT_EQ(about.ContentWidget().size(), QSize(329, 269));
  EXPECT_EQ(about.Canvas1().Widget().geometry(), QRect(10, 10, 309, 229));
  EXPECT_TRUE(about.Canvas1().Backdrop());
  // The notice holds a two-byte character, counted in the record by its bytes.
  const auto& notice = static_cast<QLabel&>(about.StaticText1().Widget());
  EXPECT_EQ(notice.geometry(), QRect(3, 245, 325, 14));
  EXPECT_TRUE(notice.text().startsWith(QChar(0xA9))) << notice.text().toStdString();
  EXPECT_EQ(about.StaticText1().Text().rfind("\xC2\xA9 ", 0), 0u);
  EXPECT_EQ(about.Timer1().Period(), 4000);
  EXPECT_EQ(about.Timer1().RunMode(), framework::Timer::kSingle);
  EXPECT_EQ(OpenMainWindow(), nullptr);  // not before the hand-over
}

struct HandOverCase {
  const char* what;
  std::function<void(class AboutWnd&)> act;
};

void PrintTo(const HandOverCase& c, std::ostream* out) { *out << c.what; }

class HandOver : public AboutWndTest, public testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, HidesTheAboutWindowAndShowsTheMainWindow) {
  class AboutWnd& about = AboutWnd();

  GetParam().act(about);

  EXPECT_FALSE(about.Visible());
  EXPECT_EQ(GetImplicitWindow("AboutWnd.AboutWnd"), &about);  // hidden, still open
  ASSERT_NE(OpenMainWindow(), nullptr);
  EXPECT_TRUE(OpenMainWindow()->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, HandOver,
    testing::Values(HandOverCase{"letter_key", [](class AboutWnd& w) { PressKey(w.QtWindow(), Qt::Key_X, "x"); }},
                    HandOverCase{"arrow_key", [](class AboutWnd& w) { PressKey(w.QtWindow(), Qt::Key_Down, ""); }},
                    HandOverCase{"press_beside_the_picture",
                                 [](class AboutWnd& w) { Click(w.ContentWidget(), QPoint(3, 3)); }},
                    HandOverCase{"press_on_the_picture",
                                 [](class AboutWnd& w) { Click(w.Canvas1().Widget(), QPoint(100, 100)); }},
                    HandOverCase{"press_on_the_notice",
                                 [](class AboutWnd& w) { Click(w.StaticText1().Widget(), QPoint(10, 5)); }}),
    [](const testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.what); });

// Runs in real time: the timer fires 4000 ms after the window was built (less at most the
// 5% of Qt's coarse timers), and a key that handed over earlier has not stopped it. The
// clock starts before the window is built, so it never shows less time than the timer's.
TEST_F(AboutWndTest, TheTimerHandsOverAfterFourSecondsEvenAfterAnEarlierHandOver) {
  QElapsedTimer sinceBuilt;
  sinceBuilt.start();
  class AboutWnd& about = AboutWnd();
  PressKey(about.QtWindow(), Qt::Key_Space, " ");
  ASSERT_NE(OpenMainWindow(), nullptr);
  framework::Window& main = *OpenMainWindow();
  main.Hide();

  ASSERT_TRUE(windowtest::RunEventLoopUntil([&] { return main.Visible(); }, 30000));
  EXPECT_GE(sinceBuilt.elapsed(), 3800);
  EXPECT_FALSE(about.Visible());
  EXPECT_EQ(OpenMainWindow(), &main);
}

TEST_F(AboutWndTest, TheAboutItemShowsTheSameWindowWhichStays) {
  class AboutWnd& about = AboutWnd();
  PressKey(about.QtWindow(), Qt::Key_Return, "\r");
  ProcessEvents();  // the main window becomes active
  ASSERT_FALSE(about.Visible());

  EXPECT_FALSE(about.RunMenuHandler("AboutMenuItem"));
  ProcessEvents();

  EXPECT_EQ(&AboutWnd(), &about);
  EXPECT_TRUE(about.Visible());
}

TEST_F(AboutWndTest, AfterItWasClosedTheMainWindowsActivationBuildsANewOneHidden) {
  class AboutWnd& about = AboutWnd();
  Click(about.ContentWidget(), QPoint(3, 3));
  ProcessEvents();  // the main window becomes active
  about.Close();
  ASSERT_EQ(GetImplicitWindow("AboutWnd.AboutWnd"), nullptr);

  ControlWnd().WindowActivated();

  auto* rebuilt = dynamic_cast<class AboutWnd*>(GetImplicitWindow("AboutWnd.AboutWnd"));
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_FALSE(rebuilt->Visible());
  EXPECT_EQ(rebuilt->Timer1().RunMode(), framework::Timer::kSingle);  // its own timer runs
}

}  // namespace
