/*
 * Handles presses of the two analysis buttons: each handler fills a RunKind and passes it to
 * RunAnalysis, which needs loaded data, computes the statistics from Module1::gArray, appends the
 * report block and records the finished runs in Module1::dirtyc.
 */
#include "analysis/bias_analysis_run.h"

#include "analysis/bias_report.h"
#include "analysis/bias_statistics.h"
#include "framework/dialogs.h"
#include "mainwindow/module1.h"

namespace BiasAnalysis {
namespace {

using framework::String;

// What sets the raw run and the centred run apart.
struct RunKind {
  XOrigin xOrigin;
  framework::RadioButton& button;
  String ownWord;
  String partnerWord;
  String basisLine;
};

bool RunAnalysis(MainWindowControls& window, const RunKind& run) {
  using Module1::dirtyc;
  if (Module1::dirtyData == "no") {
    framework::MsgBox("Load data file before compting statistics.");
    // Without data, the pressed button is set back to off and nothing is appended.
    run.button.SetValue(false);
    return false;
  }
  // dirtyc holds "raw", "center" or "rawcenter", so a repeat press of the same button, or any
  // press after both runs, appends nothing.
  if (dirtyc == run.ownWord || dirtyc == "rawcenter") return false;

  const BiasStatistics stats = ComputeBiasStatistics(Module1::gArray, run.xOrigin);
  AppendBiasReport(window.OutFld(), stats, run.basisLine);
  // Only once the whole block is in the report.
  dirtyc = dirtyc == run.partnerWord ? "rawcenter" : run.ownWord;
  return false;
}

}  // namespace

bool RawRadioButton_MouseDown(MainWindowControls& window, framework::Integer, framework::Integer) {
  return RunAnalysis(window, {XOrigin::AsLoaded, window.RawRadioButton(), "raw", "center", "Based on raw data"});
}

bool CenterRadioButton_MouseDown(MainWindowControls& window, framework::Integer, framework::Integer) {
  return RunAnalysis(window, {XOrigin::GrandMean, window.CenterRadioButton(), "center", "raw",
                              "Based on grand mean centering of X"});
}

}  // namespace BiasAnalysis
