#pragma once

// What the benchmarks share: the largest data file the program accepts, and dialogs that
// pick it to open and a PDF file to print to.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QPdfWriter>

#include "framework/dialogs.h"
#include "framework/printing.h"

namespace benchsupport {

// 9999 cases in three groups, with one-decimal X scores, as a tab-delimited file.
inline std::string MostCasesFile() {
  std::string cases;
  for (int i = 1; i <= 9999; ++i) {
    cases += std::to_string(i % 3 + 1) + "\t" + std::to_string(50 + i % 97) + "." + std::to_string(i % 10) + "\t" +
             std::to_string(60 + i % 89) + "\n";
  }
  return cases;
}

// Answers every open dialog with the same file and every print dialog with the same PDF
// file (or a cancel, without one), and installs itself for its lifetime; the main road
// shows no other dialog.
class OpenDialogAnswer : public framework::DialogProvider {
 public:
  explicit OpenDialogAnswer(std::string path, std::string pdfPath = "")
      : path_(std::move(path)), pdfPath_(std::move(pdfPath)) {
    framework::SetDialogProvider(this);
  }
  ~OpenDialogAnswer() override { framework::SetDialogProvider(nullptr); }
  OpenDialogAnswer(const OpenDialogAnswer&) = delete;
  OpenDialogAnswer& operator=(const OpenDialogAnswer&) = delete;

  void ShowMessage(const framework::String&) override {}
  framework::Integer AskQuestion(const framework::String&, framework::Integer, const framework::String&) override {
    return 7;
  }
  void Beep() override {}
  std::optional<framework::FolderItem> ChooseFileToOpen(const framework::String&) override {
    return framework::FolderItem(path_);
  }
  std::unique_ptr<framework::Graphics> ChoosePrinter() override {
    if (pdfPath_.empty()) return nullptr;
    return std::make_unique<framework::Graphics>(std::make_unique<QPdfWriter>(QString::fromStdString(pdfPath_)));
  }

 private:
  std::string path_;
  std::string pdfPath_;
};

}  // namespace benchsupport
