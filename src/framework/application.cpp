/*
 * Keeps the single application object in a function-local static, records version data and the
 * menu bar on it, and quits by closing all windows before asking Qt's event loop to end.
 */
#include "framework/application.h"

#include <QCoreApplication>

#include "framework/menu.h"
#include "framework/window.h"

namespace framework {
namespace {

// Built on first call, so registration and lookup work whenever they first happen.
std::unique_ptr<Application>& AppObject() {
  static std::unique_ptr<Application> app;
  return app;
}

}  // namespace

Application::Application() = default;

Application::~Application() = default;

void Application::x_SetVersionData(Integer majorVersion, Integer minorVersion, Integer bugVersion,
                                   Integer nonReleaseVersion, Integer stageCode, const String& longVersion,
                                   const String& shortVersion, const String& packageInfo) {
  majorVersion_ = majorVersion;
  minorVersion_ = minorVersion;
  bugVersion_ = bugVersion;
  nonReleaseVersion_ = nonReleaseVersion;
  stageCode_ = stageCode;
  longVersion_ = longVersion;
  shortVersion_ = shortVersion;
  packageInfo_ = packageInfo;
  // Dialog and window titles name the program by its package name, not its executable's.
  QCoreApplication::setApplicationName(QString::fromStdString(packageInfo));
  QCoreApplication::setApplicationVersion(QString::fromStdString(shortVersion));
}

void Application::SetMenuBar(std::shared_ptr<framework::MenuBar> menuBar) { menuBar_ = std::move(menuBar); }

bool Application::IsEventImplemented(const String&) const { return false; }

void RuntimeRegisterAppObject(std::unique_ptr<Application> app) { AppObject() = std::move(app); }

Application* GetAppObject() { return AppObject().get(); }

void Quit(Integer exitCode) {
  // Windows close first, so their Close events run before the event loop is told to end; exit only
  // makes the running loop return afterwards.
  CloseAllWindows();
  QCoreApplication::exit(static_cast<int>(exitCode));
}

}  // namespace framework
