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

String RightAligned(const String& text, Integer width) { return framework::Right(kPad + text, width); }

}  // namespace Module1
