#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "framework/dialogs.h"
#include "framework/printing.h"

namespace testsupport {

// A dialog provider that answers from a script and records what the program showed.
// It installs itself for its lifetime. A dialog that the script does not answer fails
// the test and is answered as cancelled (No for a question).
class ScriptedDialogs : public framework::DialogProvider {
 public:
  ScriptedDialogs() { framework::SetDialogProvider(this); }
  ~ScriptedDialogs() override { framework::SetDialogProvider(nullptr); }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // The script: answers to the open dialog (none = cancelled), to questions, and the
  // printers the print dialog hands over (none = cancelled), each used once in order.
  std::deque<std::optional<framework::FolderItem>> filesToOpen;
  std::deque<framework::Integer> answers;
  std::deque<std::unique_ptr<framework::Graphics>> printers;

  // What the program showed, in order.
  std::vector<framework::String> messages;
  std::vector<framework::String> questions;
  std::vector<framework::String> openDialogFileTypes;
  int beeps = 0;

  // Answers the next open dialog with the file at `path`.
  void WillOpen(const framework::String& path) { filesToOpen.emplace_back(framework::FolderItem(path)); }
  // Answers the next open dialog as cancelled.
  void WillCancelOpen() { filesToOpen.emplace_back(std::nullopt); }

  void ShowMessage(const framework::String& text) override { messages.push_back(text); }

  framework::Integer AskQuestion(const framework::String& text, framework::Integer, const framework::String&) override {
    questions.push_back(text);
    if (answers.empty()) {
      ADD_FAILURE() << "Unscripted question: " << text;
      return 7;
    }
    const framework::Integer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  void Beep() override { ++beeps; }

  std::optional<framework::FolderItem> ChooseFileToOpen(const framework::String& fileTypeName) override {
    openDialogFileTypes.push_back(fileTypeName);
    if (filesToOpen.empty()) {
      ADD_FAILURE() << "Unscripted open dialog for the file type " << fileTypeName;
      return std::nullopt;
    }
    std::optional<framework::FolderItem> file = std::move(filesToOpen.front());
    filesToOpen.pop_front();
    return file;
  }

  std::unique_ptr<framework::Graphics> ChoosePrinter() override {
    if (printers.empty()) {
      ADD_FAILURE() << "Unscripted print dialog";
      return nullptr;
    }
    std::unique_ptr<framework::Graphics> printer = std::move(printers.front());
    printers.pop_front();
    return printer;
  }
};

}  // namespace testsupport
