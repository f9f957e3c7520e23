#pragma once

#include "mainwindow/main_window_controls.h"

// The "Load Data" button's Action: lets the user pick a tab-delimited data file, reads and
// checks its cases, stores the data set with the group sizes, N and K,
// and appends the file's header, its case listing and the sum warnings to the report.
// Any load that does not succeed leaves no data set loaded (dirtyData "no").
void LoadBtn_Action(MainWindowControls& window);
