#pragma once

#include "mainwindow/main_window_controls.h"

// "Clear": erases the report. Once an analysis is in the report it asks first; on Yes it
// also discards the loaded data set and resets the state words, and on No it beeps and
// changes nothing.
void ClearBtn_Action(MainWindowControls& window);

// "Print": prints the whole report through the print dialog, one block 540 points wide
// and at most 720 high per page. An empty report is refused with a beep and a message.
void PrintBtn_Action(MainWindowControls& window);
