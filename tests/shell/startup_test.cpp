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
#include "shell/app.h"
#include "shell/file_types.h"
#include "shell/menu.h"
#include "support/scripted_dialogs.h"

namespace {

// Stands in for the About window, the first window that start-up opens: an empty
// window that its layout makes visible.
class StandInAboutWnd : public framework::Window {
 public:
  static constexpr const char* kClassName = "AboutWnd";
  static const framework::WindowClass& Class() {
    static const framework::WindowClass windowClass("AboutWnd.AboutWnd",
                                                    framework::WindowEvents<StandInAboutWnd>{.Layout = &StandInAboutWnd::Layout});
    return windowClass;
  }
  StandInAboutWnd() : Window(Class()) {}
  void Layout() { SetProperty("Visible", framework::PropertyValue(true)); }
};

// What late start-up found when it asked for the first window.
struct FirstWindowRequest {
  int count = 0;
  bool fileTypeRegistered = false;
  class App* app = nullptr;
  bool appHasTheMenuBar = false;
  // Set by a test to make asking for the first window fail.
  bool fail = false;
};
FirstWindowRequest gRequest;

void StandInAccessor() {
  ++gRequest.count;
  gRequest.fileTypeRegistered = framework::RegisteredFileType("text") != nullptr;
  gRequest.app = App();
  gRequest.appHasTheMenuBar = gRequest.app != nullptr && gRequest.app->MenuBar() == Menu();
  if (gRequest.fail) throw framework::NilObjectException("The About window could not be built.");
  framework::ImplicitWindow<StandInAboutWnd>();
}

bool AnyWindowVisible() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
}

class Startup : public testing::Test {
 protected:
  Startup() {
    gRequest = {};
    SetFirstWindow(StandInAccessor);
  }
  ~Startup() override {
    framework::CloseAllWindows();
    SetFirstWindow(nullptr);
  }

  int RunProcess() {
    char name[] = "verimond";
    char* argv[] = {name, nullptr};
    return ProcessMain(1, argv, nullptr);
  }

  testsupport::ScriptedDialogs dialogs;
};

TEST_F(Startup, RunsToTheEventLoopWithTheFirstWindowAndBackToTheExitStatus) {
  bool firstWindowShownInLoop = false;
  QTimer::singleShot(0, [&] {
    firstWindowShownInLoop = framework::GetImplicitWindow("AboutWnd.AboutWnd") != nullptr && AnyWindowVisible();
    framework::Quit(3);
  });

  EXPECT_EQ(RunProcess(), 3);

  // Early start-up had registered the file type and the App, with its version data and
  // the menu bar, before late start-up asked for the first window, once.
  EXPECT_EQ(gRequest.count, 1);
  EXPECT_TRUE(gRequest.fileTypeRegistered);
  ASSERT_NE(gRequest.app, nullptr);
  EXPECT_TRUE(gRequest.appHasTheMenuBar);
  EXPECT_TRUE(firstWindowShownInLoop);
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
  int firstWindowRequests;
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
  EXPECT_EQ(framework::GetImplicitWindow("AboutWnd.AboutWnd"), nullptr);
  EXPECT_EQ(gRequest.count, c.firstWindowRequests);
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
                    "OutOfBoundsException", false, false, 0},
        // Building the file types fails: the application object is never made.
        FailureCase{"file type",
                    [](framework::FileType& clash) {
                      clash.SetName("text");
                      clash.Operator_Convert();
                    },
                    "Another file type", false, false, 0},
        // Late start-up fails: early start-up is done, but no window opens.
        FailureCase{"first window", [](framework::FileType&) { gRequest.fail = true; }, "NilObjectException", true,
                    true, 1}),
    [](const testing::TestParamInfo<FailureCase>& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
