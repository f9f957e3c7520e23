#pragma once

#include <QString>

#include "framework/dialogs.h"

namespace framework {

class FileType;

// The dialogs the user sees: Qt's message boxes, file dialog and print dialog. A message
// box shows its text as plain text, never as markup, in the windows' light colours.
class QtDialogs : public DialogProvider {
 public:
  void ShowMessage(const String& text) override;
  // The button set is a button choice plus an icon: 0 OK or 4 Yes and No; 0 no icon,
  // 16 critical, 32 question, 48 warning or 64 information. The answer is the pressed
  // button's code: 1 OK, 6 Yes, 7 No (also when the box is closed without a choice).
  // Throws UnsupportedFormatException for any other button set.
  Integer AskQuestion(const String& text, Integer buttons, const String& title) override;
  void Beep() override;
  // Shows the files of the registered file type of that name, and the folders to move
  // through, under a filter named after the type ("Text files" for "text"); throws
  // NilObjectException when no such type is registered. The dialog opens in the folder
  // of the file last chosen through this object (the run's dialogs are one object), or,
  // the first time or when that folder is gone, in the user's home folder.
  std::optional<FolderItem> ChooseFileToOpen(const String& fileTypeName) override;
  std::unique_ptr<Graphics> ChoosePrinter() override;

 private:
  QString lastOpenFolder_;
};

// Whether the open dialog shows the file at `path` for the file type: its extension is
// one of the type's Extensions (separated by ";"), or its content type (by name, and by
// content where the name tells nothing) is the type's MimeType or a kind of it. The Mac
// file type "TEXT" stands for plain text, which takes in CSV and tab-separated files and
// text files without an extension; an empty file counts as text.
bool FileMatchesType(const FileType& type, const String& path);

}  // namespace framework
