#include "mainwindow/module1.h"

#include "framework/text.h"

namespace Module1 {

Array2D<double> gArray;
Array2D<double> gScores;
Array<Integer> gN;
Integer gNoCases = 0;
Integer gNoCategories = 0;
Array<double> gBeta;
Array<double> gConstant;
String dirtyData;
String dirtyc;
String kEOL;

void InitializeData() {
  gArray = Array2D<double>(9999, 3);
  gScores = Array2D<double>(9999, 3);
  gN = Array<Integer>(9);
  gNoCases = 0;
  gNoCategories = 0;
  gBeta = Array<double>(9);
  gConstant = Array<double>(9);
  dirtyData.clear();
  dirtyc.clear();
  kEOL.clear();
}

void AppendToReport(framework::TextArea& report, const String& text) { report.AppendText(text); }

String RightAligned(const String& text, Integer width) {
  const Integer length = framework::Len(text);
  // A number is never cut: one wider than its column keeps a space before it.
  if (length > width) return " " + text;
  return framework::Right(kPad, width - length) + text;
}

}  // namespace Module1
