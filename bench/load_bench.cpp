// Loading the largest data file the program accepts: 9999 cases read, checked, listed
// in the report and stored with the X-centred copy.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "framework/text.h"
#include "mainwindow/data_loader.h"
#include "mainwindow/module1.h"
#include "support/free_standing_window.h"
#include "support/temp_dir.h"

namespace {

void BM_LoadMostCases(benchmark::State& state) {
  testsupport::TempDir dir;
  benchsupport::OpenDialogAnswer dialogs(dir.Write("cases.txt", benchsupport::MostCasesFile()));
  Module1::InitializeData();
  Module1::kEOL = framework::Chr(13);
  testsupport::FreeStandingWindow window;

  for (auto _ : state) {
    window.outFld.SetText("");
    LoadBtn_Action(window);
  }
  if (Module1::dirtyData != "yes" || Module1::gNoCases != 9999) state.SkipWithError("the file did not load");
}
BENCHMARK(BM_LoadMostCases)->Unit(benchmark::kMillisecond);

}  // namespace
