#pragma once

// Helpers for the tests of windows, controls and menus on the offscreen platform.

#include <QApplication>

#include <gtest/gtest.h>

#include "framework/application.h"
#include "framework/window.h"
#include "support/qt_events.h"
#include "support/scripted_dialogs.h"

namespace windowtest {

using testsupport::Click;
using testsupport::FocusReasonSpy;
using testsupport::PressKey;
using testsupport::ProcessEvents;
using testsupport::RunEventLoopFor;
using testsupport::RunEventLoopUntil;
using testsupport::TypeKey;
using testsupport::TypeTab;

// Each test starts with no window, no application object and scripted dialogs that
// record the messages shown; windows left open are closed afterwards.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override { QApplication::setQuitOnLastWindowClosed(false); }
  void TearDown() override {
    framework::CloseAllWindows();
    ProcessEvents();
    framework::RuntimeRegisterAppObject(nullptr);
  }

  testsupport::ScriptedDialogs dialogs;
};

}  // namespace windowtest
