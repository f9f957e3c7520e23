#pragma once

#include <memory>

#include "framework/types.h"

namespace framework {

class MenuBar;

// The application object: the program's version data and the menu bar that every window
// shows. One is registered for the whole run.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Sets all version data at once; the package information and the short version also
  // become the name and version that Qt shows for the program.
  void x_SetVersionData(Integer majorVersion, Integer minorVersion, Integer bugVersion, Integer nonReleaseVersion,
                        Integer stageCode, const String& longVersion, const String& shortVersion,
                        const String& packageInfo);
  Integer MajorVersion() const { return majorVersion_; }
  Integer MinorVersion() const { return minorVersion_; }
  Integer BugVersion() const { return bugVersion_; }
  Integer NonReleaseVersion() const { return nonReleaseVersion_; }
  Integer StageCode() const { return stageCode_; }
  const String& LongVersion() const { return longVersion_; }
  const String& ShortVersion() const { return shortVersion_; }
  const String& PackageInfo() const { return packageInfo_; }

  // The menu bar that windows built from now on show; none until one is installed.
  const std::shared_ptr<framework::MenuBar>& MenuBar() const { return menuBar_; }
  void SetMenuBar(std::shared_ptr<framework::MenuBar> menuBar);

  // Whether this application class handles the named application event. The framework
  // raises no application events, so the answer is false.
  virtual bool IsEventImplemented(const String& eventName) const;

 private:
  Integer majorVersion_ = 0;
  Integer minorVersion_ = 0;
  Integer bugVersion_ = 0;
  Integer nonReleaseVersion_ = 0;
  Integer stageCode_ = 0;
  String longVersion_;
  String shortVersion_;
  String packageInfo_;
  std::shared_ptr<framework::MenuBar> menuBar_;
};

// Makes `app` the application object for the rest of the run (nullptr removes it).
void RuntimeRegisterAppObject(std::unique_ptr<Application> app);
// The registered application object, or nullptr before one is registered.
Application* GetAppObject();

// Quits the application: closes every open window (each gets its Close event) and ends
// the event loop, which then returns `exitCode`.
void Quit(Integer exitCode = 0);

}  // namespace framework
