// Printing the largest report to a PDF file, as a click on "Print" does: the listing of
// 9999 cases and both analyses, about 140 pages.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "analysis/bias_analysis_run.h"
#include "bench_support.h"
#include "framework/text.h"
#include "mainwindow/data_loader.h"
#include "mainwindow/module1.h"
#include "mainwindow/report_actions.h"
#include "support/free_standing_window.h"
#include "support/temp_dir.h"

namespace {

// Everything before the loop is setup: the file is loaded and both analyses run once, so each
// timed print covers the same full report, and the dialog answer gives PrintBtn_Action the PDF
// path as its printer.
void BM_PrintMostCasesReport(benchmark::State& state) {
  testsupport::TempDir dir;
  const std::string pdf = (dir.Path() / "report.pdf").string();
  benchsupport::OpenDialogAnswer dialogs(dir.Write("cases.txt", benchsupport::MostCasesFile()), pdf);
  Module1::InitializeData();
  Module1::kEOL = framework::Chr(13);
  testsupport::FreeStandingWindow window;
  LoadBtn_Action(window);
  BiasAnalysis::RawRadioButton_MouseDown(window, 0, 0);
  BiasAnalysis::CenterRadioButton_MouseDown(window, 0, 0);
  // A report without both analyses would time a smaller job than the full report.
  if (Module1::dirtyc != "rawcenter" || Module1::gNoCases != 9999) state.SkipWithError("the report was not made");

  for (auto _ : state) PrintBtn_Action(window);
  if (!std::filesystem::exists(pdf)) state.SkipWithError("nothing was printed");
  // The byte count is that of the file as the last iteration left it.
  state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
}
BENCHMARK(BM_PrintMostCasesReport)->Unit(benchmark::kMillisecond);

}  // namespace
