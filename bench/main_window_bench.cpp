// The main road in the real main window, clicked as a user clicks it: "Load Data" with the
// largest data file, then "Raw data" and "X Centered", ten rounds into one report. A step
// must cost the same however much the report already holds.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

#include <QApplication>

#include "bench_support.h"
#include "framework/application.h"
#include "framework/window.h"
#include "mainwindow/control_wnd.h"
#include "mainwindow/module1.h"
#include "shell/app.h"
#include "shell/menu.h"
#include "support/qt_events.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::Click;
using testsupport::ProcessEvents;

constexpr int kRounds = 10;

// Clicks a control and lets Qt do what the click left to do (layout, painting).
void ClickAndSettle(framework::RectControl& control, QPoint position) {
  Click(control.Widget(), position);
  ProcessEvents();
}

void BM_MainWindowTenRounds(benchmark::State& state) {
  QApplication::setQuitOnLastWindowClosed(false);
  Module1::InitializeData();
  auto app = std::make_unique<class App>();
  app->SetMenuBar(Menu());
  framework::RuntimeRegisterAppObject(std::move(app));
  testsupport::TempDir dir;
  benchsupport::OpenDialogAnswer dialogs(dir.Write("cases.txt", benchsupport::MostCasesFile()));
  class ControlWnd& window = ControlWnd();
  ProcessEvents();

  std::array<double, kRounds> roundSeconds{};
  double lastAnalysesSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window.OutFld().SetText("");
    ProcessEvents();
    state.ResumeTiming();
    for (int round = 0; round < kRounds; ++round) {
      const Clock::time_point start = Clock::now();
      ClickAndSettle(window.LoadBtn(), QPoint(60, 25));
      const Clock::time_point loaded = Clock::now();
      ClickAndSettle(window.RawRadioButton(), QPoint(5, 10));
      ClickAndSettle(window.CenterRadioButton(), QPoint(5, 10));
      const Clock::time_point analysed = Clock::now();
      roundSeconds[round] += std::chrono::duration<double>(analysed - start).count();
      if (round == kRounds - 1) lastAnalysesSeconds += std::chrono::duration<double>(analysed - loaded).count();
    }
  }
  if (Module1::dirtyc != "rawcenter" || Module1::gNoCases != 9999) state.SkipWithError("the rounds did not run");

  const auto perIteration = [&](double seconds) { return 1000 * seconds / static_cast<double>(state.iterations()); };
  state.counters["first_round_ms"] = perIteration(roundSeconds.front());
  state.counters["tenth_round_ms"] = perIteration(roundSeconds.back());
  state.counters["tenth_over_first"] = roundSeconds.back() / roundSeconds.front();
  state.counters["tenth_analyses_ms"] = perIteration(lastAnalysesSeconds);

  framework::CloseAllWindows();
  ProcessEvents();
  framework::RuntimeRegisterAppObject(nullptr);
}
BENCHMARK(BM_MainWindowTenRounds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
