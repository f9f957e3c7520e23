#pragma once

#include <memory>
#include <optional>

#include "framework/files.h"
#include "framework/types.h"

namespace framework {

class Graphics;

// The user's side of the framework's dialogs. The application installs the one that
// shows Qt's dialogs; tests install one that answers from a script.
class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  virtual void ShowMessage(const String& text) = 0;
  // Returns the code of the button pressed (6 for Yes).
  virtual Integer AskQuestion(const String& text, Integer buttons, const String& title) = 0;
  virtual void Beep() = 0;
  // The file the user picked among the files of the registered type, or none.
  virtual std::optional<FolderItem> ChooseFileToOpen(const String& fileTypeName) = 0;
  // The page surface of the printer the user chose, or none when cancelled.
  virtual std::unique_ptr<Graphics> ChoosePrinter() = 0;
};

// Installs the provider that the dialog functions use (not owned; nullptr removes it).
void SetDialogProvider(DialogProvider* provider);

// A modal message box with an OK button. The text shows as written: "<b>5</b>" is not bold.
void MsgBox(const String& text);
// A modal question box; the button set 36 offers Yes and No. Returns 6 for Yes, 7 for No.
// Its text, too, shows as written.
Integer MsgBox(const String& text, Integer buttons, const String& title);
// The system beep.
void Beep();
// The open dialog limited to the files of the named file type; none when cancelled. It
// opens in the folder of the file last chosen in this run, the first time in the home folder.
std::optional<FolderItem> GetOpenFolderItem(const String& fileTypeName);

}  // namespace framework
