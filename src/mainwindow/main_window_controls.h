#pragma once

#include "framework/controls.h"

// The main window's controls that loading, the analyses, clearing and printing work on.
// The main window provides them; tests provide free-standing controls.
class MainWindowControls {
 public:
  virtual framework::TextArea& OutFld() = 0;
  virtual framework::RadioButton& RawRadioButton() = 0;
  virtual framework::RadioButton& CenterRadioButton() = 0;

 protected:
  ~MainWindowControls() = default;
};
