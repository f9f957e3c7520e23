#include "shell/startup.h"

#include <functional>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "framework/application.h"
#include "framework/exceptions.h"
#include "framework/file_type.h"
#include "framework/runtime.h"
#include "framework/window.h"
#include "shell/about_wnd.h"
#include "shell/app.h"
#include "shell/file_types.h"
#include "shell/menu.h"
#include "support/scripted_dialogs.h"

namespace {

// A window of another class under the About window's class name: late start-up finds it
// open and cannot take it for the About window.
class Impostor : public framework::Window {
 public:
  static const framework::WindowClass& Class() {
    static const framework::WindowClass windowClass("AboutWnd.AboutWnd", framework::WindowEvents<Impostor>{});
    return windowClass;
  }
  Impostor() : Window(Class()) {}
};

// The About window of the run, when one was built.
class AboutWnd* OpenAboutWindow() {
  return dynamic_cast<class AboutWnd*>(framework::GetImplicitWindow("AboutWnd.AboutWnd"));
}

bool AnyWindowVisible() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
}

class Startup : public testing::Test {
 protected:
  ~Startup() override { framework::CloseAllWindows(); }

  int RunProcess() {
    char name[] = "verimond";
    char* argv[] = {name, nullptr};
    return ProcessMain(1, argv, nullptr);
  }

  testsupport::ScriptedDialogs dialogs;
};

TEST_F(Startup, RunsToTheEventLoopWithTheAboutWindowFirstAndBackToTheExitStatus) {
  bool aboutWindowShown = false;
  bool mainWindowOpen = true;
  bool fileTypeRegistered = false;
  bool appHasTheMenuBar = false;
  QTimer::singleShot(0, [&] {
    const class AboutWnd* about = OpenAboutWindow();
    aboutWindowShown = about != nullptr && about->Visible();
    mainWindowOpen = framework::GetImplicitWindow("ControlWnd.ControlWnd") != nullptr;
    fileTypeRegistered = framework::RegisteredFileType("text") != nullptr;
    appHasTheMenuBar = App() != nullptr && App()->MenuBar() == Menu();
    framework::Quit(3);
  });

  EXPECT_EQ(RunProcess(), 3);

  // In the event loop: the file type and the App with its menu bar from early start-up,
  // and the About window alone on the screen; the main window comes with its hand-over.
  EXPECT_TRUE(fileTypeRegistered);
  EXPECT_TRUE(appHasTheMenuBar);
  EXPECT_TRUE(aboutWindowShown);
  EXPECT_FALSE(mainWindowOpen);
  EXPECT_TRUE(dialogs.messages.empty());
  // The shutdown released the application object.
  EXPECT_EQ(framework::GetAppObject(), nullptr);
}

TEST_F(Startup, AppCarriesItsVersionData) {
  QTimer::singleShot(0, [] {
    const class App* app = App();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->MajorVersion(), 4);
    EXPECT_EQ(app->MinorVersion(), 0);
    EXPECT_EQ(app->BugVersion(), 0);
    EXPECT_EQ(app->NonReleaseVersion(), 0);
    EXPECT_EQ(app->StageCode(), 3);
    EXPECT_EQ(app->ShortVersion(), "4.0");
    EXPECT_EQ(app->PackageInfo(), "Verimond");
    EXPECT_FALSE(app->LongVersion().empty());
    EXPECT_FALSE(app->IsEventImplemented("Open"));
    // Qt's dialogs and window titles name the program "Verimond".
    EXPECT_EQ(QCoreApplication::applicationName(), "Verimond");
    EXPECT_EQ(QCoreApplication::applicationVersion(), "4.0");
    framework::Quit(0);
  });
  EXPECT_EQ(RunProcess(), 0);
}

struct FailureCase {
  const char* what;
  // Makes one step of start-up fail; a test's own file type "text" is at hand.
  std::function<void(framework::FileType& clash)> arrange;
  // What the report names.
  const char* reported;
  // What start-up had done when it stopped.
  bool fileTypeRegistered;
  bool appRegistered;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class StartupFailure : public Startup, public testing::WithParamInterface<FailureCase> {};

// An exception before the event loop is reported, opens no window, skips the event loop
// and ends the run with status 1; the shutdown still runs.
TEST_P(StartupFailure, IsReportedAndEndsTheRunWithoutAWindow) {
  const FailureCase& c = GetParam();
  char name[] = "verimond";
  char* argv[] = {name, nullptr};
  framework::RuntimeInit(1, argv, nullptr);
  FileTypes::InitializeData();
  framework::FileType clash;
  c.arrange(clash);

  bool loopRan = false;
  QTimer loopGuard;  // ends an event loop that should not have run
  loopGuard.setSingleShot(true);
  QObject::connect(&loopGuard, &QTimer::timeout, [&] {
    loopRan = true;
    framework::Quit(0);
  });
  loopGuard.start(0);
  Main();

  EXPECT_FALSE(loopRan);
  EXPECT_FALSE(AnyWindowVisible());
  EXPECT_EQ(OpenAboutWindow(), nullptr);
  EXPECT_EQ(FileTypes::Text() != nullptr && FileTypes::Text()->IsRegistered(), c.fileTypeRegistered);
  EXPECT_EQ(framework::GetAppObject() != nullptr, c.appRegistered);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find(c.reported), std::string::npos) << dialogs.messages[0];

  framework::RuntimePerformFinalizers();
  EXPECT_EQ(framework::RuntimeExit(), 1);
  EXPECT_EQ(framework::GetAppObject(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartupFailure,
    testing::Values(
        // Left pending by the module initialisers: found before any step of start-up.
        FailureCase{"initializer",
                    [](framework::FileType&) {
                      const framework::ModuleInitializer failing[] = {
                          [] { throw framework::OutOfBoundsException("Index 10000 is out of bounds."); }};
                      framework::RuntimePerformInitializers(failing);
                    },
                    "OutOfBoundsException", false, false},
        // Building the file types fails: the application object is never made.
        FailureCase{"file type",
                    [](framework::FileType& clash) {
                      clash.SetName("text");
                      clash.Operator_Convert();
                    },
                    "Another file type", false, false},
        // Late start-up fails: early start-up is done, but no window shows.
        FailureCase{"first window",
                    [](framework::FileType&) { framework::OpenNewWindow(std::make_unique<Impostor>()); },
                    "TypeMismatchException", true, true}),
    [](const testing::TestParamInfo<FailureCase>& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
