#pragma once

#include "framework/types.h"
#include "mainwindow/main_window_controls.h"

// The two analysis runs of the main window: a press on "Raw data" or "X Centered" appends
// the analysis of the loaded data set to the report, at most once per data set each.
namespace BiasAnalysis {

// MouseDown handlers of the two radio buttons; the position of the press is not used.
// Both return false.
bool RawRadioButton_MouseDown(MainWindowControls& window, framework::Integer x, framework::Integer y);
bool CenterRadioButton_MouseDown(MainWindowControls& window, framework::Integer x, framework::Integer y);

}  // namespace BiasAnalysis
