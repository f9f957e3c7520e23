#pragma once

// A fixture for tests of the program's own windows on the offscreen platform.

#include <memory>

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "framework/application.h"
#include "framework/window.h"
#include "mainwindow/module1.h"
#include "shell/app.h"
#include "shell/menu.h"
#include "support/scripted_dialogs.h"

namespace testsupport {

// Each test starts as after start-up: fresh module data, the App with the menu bar, and
// scripted dialogs; no window is open. Windows left open are closed afterwards.
class ProgramWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    QApplication::setQuitOnLastWindowClosed(false);
    Module1::InitializeData();
    auto app = std::make_unique<class App>();
    app->SetMenuBar(Menu());
    framework::RuntimeRegisterAppObject(std::move(app));
  }

  void TearDown() override {
    framework::CloseAllWindows();
    QCoreApplication::processEvents();
    ClearPendingQuit();
    framework::RuntimeRegisterAppObject(nullptr);
  }

  // Closing the main window quits the application; with no event loop running, Qt keeps
  // that quit pending and ends every later local event loop at once. A short run of the
  // application's own loop takes it.
  static void ClearPendingQuit() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
  }

  ScriptedDialogs dialogs;
};

}  // namespace testsupport
