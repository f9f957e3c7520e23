#include "mainwindow/module1.h"

#include "framework/text.h"

namespace Module1 {

Array2D<double> gArray;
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

void AppendRightAligned(String& line, const String& text, Integer width) {
  const Integer length = framework::Len(text);
  if (length >= width) {
    // A number is never cut, and never touches what stands before it on its line.
    if (!line.empty() && line.back() != ' ' && line.back() != '\r' && line.back() != '\n') line += ' ';
  } else {
    // The spaces of kPad that the text leaves free (all of it is spaces, one byte each).
    line.append(kPad, 0, static_cast<std::size_t>(std::min<Integer>(width - length, kPad.size())));
  }
  line += text;
}

String RightAligned(const String& text, Integer width) {
  String field;
  AppendRightAligned(field, text, width);
  return field;
}

}  // namespace Module1
