#pragma once

#include "framework/controls.h"
#include "mainwindow/main_window_controls.h"

namespace testsupport {

// The main window's report text and radio buttons as free-standing controls, for running
// the main window's handlers without a window.
class FreeStandingWindow : public MainWindowControls {
 public:
  framework::TextArea& OutFld() override { return outFld; }
  framework::RadioButton& RawRadioButton() override { return rawRadioButton; }
  framework::RadioButton& CenterRadioButton() override { return centerRadioButton; }

  framework::TextArea outFld;
  framework::RadioButton rawRadioButton;
  framework::RadioButton centerRadioButton;
};

}  // namespace testsupport
