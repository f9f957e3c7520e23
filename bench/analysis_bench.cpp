// The two analyses of the largest data set the program accepts, each with its report
// block, and the longest series of the F probability.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/bias_analysis_run.h"
#include "analysis/fprob.h"
#include "analysis/loaded_data.h"
#include "mainwindow/module1.h"
#include "support/free_standing_window.h"

namespace {

// 9999 cases in nine groups, Y rising with X plus a group shift and some scatter. As
// computed, most Y scores are doubles of 17 significant digits; `asAFileWritesThem` reads
// each back from its text with two decimals, as scores loaded from a data file are.
std::vector<analysistest::Case> MostCases(bool asAFileWritesThem) {
  std::vector<analysistest::Case> cases;
  for (int i = 1; i <= 9999; ++i) {
    const double x = 50 + i % 97 + 0.1 * (i % 10);
    double y = 0.8 * x + 5 * (i % 9) + i % 13;
    if (asAFileWritesThem) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", y);
      y = std::strtod(text, nullptr);
    }
    cases.push_back({static_cast<double>(i % 9 + 1), x, y});
  }
  return cases;
}

// A report of the size of the listing of 9999 cases that precedes the analyses.
std::string ListingOfMostCases() {
  std::string listing;
  for (int i = 1; i <= 9999; ++i) listing += "        " + std::to_string(i) + "    1    99.5    100\r";
  return listing;
}

// Argument 0: the scores as computed; 1: as a data file writes them.
void BM_RawAndCentredAnalyses(benchmark::State& state) {
  analysistest::LoadCases(MostCases(state.range(0) == 1));
  const std::string listing = ListingOfMostCases();
  testsupport::FreeStandingWindow window;

  for (auto _ : state) {
    state.PauseTiming();
    window.outFld.SetText(listing);
    Module1::dirtyc = "no";
    state.ResumeTiming();
    BiasAnalysis::RawRadioButton_MouseDown(window, 0, 0);
    BiasAnalysis::CenterRadioButton_MouseDown(window, 0, 0);
  }
  if (Module1::dirtyc != "rawcenter") state.SkipWithError("the analyses did not run");
}
BENCHMARK(BM_RawAndCentredAnalyses)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// F = 1 with 1 and 9996 degrees of freedom: about 10,450 terms. F comes from the
// benchmark's argument so that the call cannot be folded away.
void BM_FprobLongestSeries(benchmark::State& state) {
  const auto F = static_cast<double>(state.range(0));
  double p = 0;
  for (auto _ : state) {
    p = ProbModule::fprob(F, 1, 9996);
    benchmark::DoNotOptimize(p);
  }
  if (!(p > 0.3 && p < 0.32)) state.SkipWithError("not the longest series");
}
BENCHMARK(BM_FprobLongestSeries)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
