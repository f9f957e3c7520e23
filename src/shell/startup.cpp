/*
 * Takes the process from entry to exit. ProcessMain initialises the runtime and the modules' data
 * around Main. Main runs start-up and the event loop inside one catch-all. The remaining functions
 * are the start-up steps, in the order EarlyStartup and LateStartup call them.
 */
#include "shell/startup.h"

#include "framework/runtime.h"
#include "mainwindow/module1.h"
#include "shell/about_wnd.h"
#include "shell/app.h"
#include "shell/file_types.h"
#include "shell/menu.h"

namespace {

// The data initialisers of the program's modules, in the order main runs them.
const framework::ModuleInitializer kModuleInitializers[] = {Module1::InitializeData, FileTypes::InitializeData};

const char* const kCreditLine = "Verimond 4.0, regression bias analysis: does a test predict a criterion equally well in every group?";

}  // namespace

int ProcessMain(int argc, char** argv, char** envp) {
  framework::RuntimeInit(argc, argv, envp);
  // FileTypes::InitializeData runs here, before InitFileTypes fills the file type in during
  // EarlyStartup.
  framework::RuntimePerformInitializers(kModuleInitializers);
  Main();
  framework::RuntimePerformFinalizers();
  return static_cast<int>(framework::RuntimeExit());
}

void Main() {
  try {
    framework::RuntimeRaisePendingException();
    EarlyStartup();
    framework::RunFrameworkInitialization(LateStartup);
    framework::RuntimeRun();
  } catch (...) {
    framework::RuntimeReportFatalException();
  }
}

void EarlyStartup() {
  framework::SetSupportsHiDPI(true);
  framework::RuntimeInitExternalClasses();
  framework::InitPluginEntrypoints();
  InitFileTypes();
  NewAppInstance();
  ApplicationAddMenuHandlers();
}

void LateStartup() { MakeDefaultView(); }

// The About window's record makes it visible; nothing else shows it.
void MakeDefaultView() { AboutWnd(); }

void NewAppInstance() {
  auto app = std::make_unique<class App>();
  // Setting this up before registration means that the menu accessors, which reach the bar through
  // App(), find it as soon as App() returns the object.
  app->x_SetVersionData(4, 0, 0, 0, 3, kCreditLine, "4.0", "Verimond");
  app->SetMenuBar(Menu());
  framework::RuntimeRegisterAppObject(std::move(app));
}

void InitFileTypes() { FileTypes::Initialize(); }

void ApplicationAddMenuHandlers() {}
