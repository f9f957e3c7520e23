#pragma once

#include "framework/array.h"
#include "framework/controls.h"
#include "framework/types.h"

// The data shared by the main window's handlers for the whole run: the loaded data set,
// the group sizes, the slopes and intercepts of the last analysis, the state words and the
// report's line end.
namespace Module1 {

using framework::Array;
using framework::Array2D;
using framework::Integer;
using framework::String;

// Rows 1..N are the cases in file order; column 1 the group code, 2 the predictor X,
// 3 the criterion Y. Row 0 and column 0 hold no data.
extern Array2D<double> gArray;
// Entry g (1..9) counts the cases whose group code truncates to g.
extern Array<Integer> gN;
extern Integer gNoCases;       // N
extern Integer gNoCategories;  // K, the number of group codes 1..9 with a case
// Slope and intercept of each group g (1..9) from the last analysis; entry 0 for all cases.
extern Array<double> gBeta;
extern Array<double> gConstant;

// "yes" while a complete, valid data set is loaded, else "no" (empty before the main window opens).
extern String dirtyData;
// Which analyses the report holds since the last load or confirmed clear:
// "no", "raw", "center" or "rawcenter" (empty before the main window opens).
extern String dirtyc;
// The line end of every line appended to the report: CR once the main window is active.
extern String kEOL;

// Twenty spaces: the padding behind right-aligned fields.
inline const String kPad(20, ' ');

// Gives every global its initial value (run once at start-up; tests run it again).
void InitializeData();

// Appends `text` to the end of the report. Nothing is put between the report and `text`:
// a report that the user left without a line end is continued on its last line.
void AppendToReport(framework::TextArea& report, const String& text);

// Appends `text` to `line` right-aligned in a field of `width` characters: preceded by as
// many spaces of kPad as it is shorter than the field. A text that fills the field or is
// wider is not cut: it stands whole, after one space where anything but a space or a line
// end precedes it, so that it never runs into the field before; the line then grows.
void AppendRightAligned(String& line, const String& text, Integer width);
// `text` alone in the field of AppendRightAligned, as the first field of a line.
String RightAligned(const String& text, Integer width);

}  // namespace Module1
