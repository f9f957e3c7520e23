#include "framework/runtime.h"

#include <exception>
#include <memory>
#include <utility>

#include <QApplication>

#include "framework/application.h"
#include "framework/dialogs.h"
#include "framework/qt_dialogs.h"
#include "framework/unhandled_exception.h"

namespace framework {
namespace {

// What the runtime set up itself, and so takes down again.
struct RuntimeState {
  std::unique_ptr<QApplication> application;  // none when a test's application was adopted
  std::unique_ptr<QtDialogs> dialogs;          // none with an adopted application
  std::exception_ptr pendingException;
  Integer exitStatus = 0;
  // Qt keeps references to the argument count and vector for the application's life.
  int argc = 0;
  char** argv = nullptr;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

}  // namespace

void RuntimeInit(int argc, char** argv, char** /*envp: the program reads no environment itself*/) {
  RuntimeState& state = State();
  state = {};
  state.argc = argc;
  state.argv = argv;
  if (QApplication::instance() != nullptr) return;
  state.application = std::make_unique<QApplication>(state.argc, state.argv);
  state.dialogs = std::make_unique<QtDialogs>();
  SetDialogProvider(state.dialogs.get());
}

void RuntimePerformInitializers(std::span<const ModuleInitializer> initializers) {
  try {
    for (const ModuleInitializer& initialize : initializers) initialize();
  } catch (...) {
    State().pendingException = std::current_exception();
  }
}

void RuntimeRaisePendingException() {
  std::exception_ptr pending = std::exchange(State().pendingException, nullptr);
  if (pending) std::rethrow_exception(pending);
}

void SetSupportsHiDPI(bool /*supported*/) {}

void RuntimeInitExternalClasses() {}

void InitPluginEntrypoints() {}

void RunFrameworkInitialization(const std::function<void()>& lateStartup) { lateStartup(); }

void RuntimeRun() { State().exitStatus = QApplication::exec(); }

void RuntimeReportFatalException() {
  ReportCurrentException();
  State().exitStatus = 1;
}

void RuntimePerformFinalizers() {}

Integer RuntimeExit() {
  RuntimeState& state = State();
  const Integer status = state.exitStatus;
  // The application object and its menu bar go before the Qt application does.
  RuntimeRegisterAppObject(nullptr);
  if (state.dialogs) SetDialogProvider(nullptr);
  state = {};
  return status;
}

}  // namespace framework
