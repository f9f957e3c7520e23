/*
 * Clear and Print handlers for the report, working on any MainWindowControls. Clear uses dirtyc to
 * decide whether to ask before erasing: with no analysis in the report it only empties the text.
 * On Yes it also resets dirtyc, dirtyData and both radio buttons, and empties gArray. Print passes
 * the report to a styled-text printer from the print dialog and draws it page by page.
 */
#include "mainwindow/report_actions.h"

#include "framework/dialogs.h"
#include "framework/printing.h"
#include "framework/text.h"
#include "mainwindow/module1.h"

namespace {

constexpr framework::Integer kYesNoQuestion = 36;
constexpr framework::Integer kYes = 6;

// Only the three analysis words count: "no", and the empty value before the main window opens,
// both give false.
bool ReportHoldsAnAnalysis() {
  const framework::String& dirtyc = Module1::dirtyc;
  return dirtyc == "raw" || dirtyc == "center" || dirtyc == "rawcenter";
}

}  // namespace

void ClearBtn_Action(MainWindowControls& window) {
  if (!ReportHoldsAnAnalysis()) {
    // Only the text goes: a loaded data set stays loaded for the analyses.
    window.OutFld().SetText("");
    return;
  }
  if (framework::MsgBox("Are you sure you want to erase all?", kYesNoQuestion, "") != kYes) {
    framework::Beep();
    return;
  }
  window.OutFld().SetText("");
  Module1::dirtyc = "no";
  window.RawRadioButton().SetValue(false);
  window.CenterRadioButton().SetValue(false);
  Module1::dirtyData = "no";
  // Shrinks the data set to nothing, as a new load does before it reads.
  Module1::gArray.Redim(-1, -1);
}

void PrintBtn_Action(MainWindowControls& window) {
  if (framework::Len(window.OutFld().Text()) == 0) {
    framework::Beep();
    framework::MsgBox("Nothing to print.");
    return;
  }
  const std::unique_ptr<framework::Graphics> g = framework::OpenPrinterDialog();
  // With no printer graphics nothing is printed and no message is shown.
  if (!g) return;
  const std::unique_ptr<framework::StyledTextPrinter> printer = window.OutFld().styledTextPrinter(*g, 540);
  // One block per page, and no page after the last block.
  while (!printer->Eof()) {
    printer->DrawBlock(0, 0, 720);
    if (!printer->Eof()) g->NextPage();
  }
}
