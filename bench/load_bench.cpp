// Loading the largest data file the program accepts: 9999 cases read, checked, listed
// in the report and stored with the X-centred copy.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/printing.h"
#include "framework/text.h"
#include "mainwindow/data_loader.h"
#include "mainwindow/module1.h"
#include "support/free_standing_window.h"
#include "support/temp_dir.h"

namespace {

// Answers every open dialog with the same file; the load shows no other dialog.
class OpenDialogAnswer : public framework::DialogProvider {
 public:
  explicit OpenDialogAnswer(std::string path) : path_(std::move(path)) {}
  void ShowMessage(const framework::String&) override {}
  framework::Integer AskQuestion(const framework::String&, framework::Integer, const framework::String&) override {
    return 7;
  }
  void Beep() override {}
  std::optional<framework::FolderItem> ChooseFileToOpen(const framework::String&) override {
    return framework::FolderItem(path_);
  }
  std::unique_ptr<framework::Graphics> ChoosePrinter() override { return nullptr; }

 private:
  std::string path_;
};

void BM_LoadMostCases(benchmark::State& state) {
  testsupport::TempDir dir;
  std::string cases;
  for (int i = 1; i <= 9999; ++i) {
    cases += std::to_string(i % 3 + 1) + "\t" + std::to_string(50 + i % 97) + "." + std::to_string(i % 10) + "\t" +
             std::to_string(60 + i % 89) + "\n";
  }
  OpenDialogAnswer dialogs(dir.Write("cases.txt", cases));
  framework::SetDialogProvider(&dialogs);
  Module1::InitializeData();
  Module1::kEOL = framework::Chr(13);
  testsupport::FreeStandingWindow window;

  for (auto _ : state) {
    window.outFld.SetText("");
    LoadBtn_Action(window);
  }
  framework::SetDialogProvider(nullptr);
  if (Module1::dirtyData != "yes" || Module1::gNoCases != 9999) state.SkipWithError("the file did not load");
}
BENCHMARK(BM_LoadMostCases)->Unit(benchmark::kMillisecond);

}  // namespace
