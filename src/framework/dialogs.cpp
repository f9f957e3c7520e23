/*
 * Forwards each dialog function to the DialogProvider installed through SetDialogProvider, kept in
 * a file-level pointer that is not owned. Any call made while none is installed throws
 * NilObjectException and shows nothing.
 */
#include "framework/dialogs.h"

#include "framework/exceptions.h"
#include "framework/printing.h"

namespace framework {
namespace {

DialogProvider* gProvider = nullptr;

DialogProvider& Provider() {
  if (gProvider == nullptr) throw NilObjectException("No dialog provider is installed.");
  return *gProvider;
}

}  // namespace

// The provider must stay alive while installed, since later calls dereference it.
void SetDialogProvider(DialogProvider* provider) { gProvider = provider; }

void MsgBox(const String& text) { Provider().ShowMessage(text); }

Integer MsgBox(const String& text, Integer buttons, const String& title) {
  return Provider().AskQuestion(text, buttons, title);
}

void Beep() { Provider().Beep(); }

std::optional<FolderItem> GetOpenFolderItem(const String& fileTypeName) {
  return Provider().ChooseFileToOpen(fileTypeName);
}

std::unique_ptr<Graphics> OpenPrinterDialog() { return Provider().ChoosePrinter(); }

}  // namespace framework
