#include "framework/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QSortFilterProxyModel>

#include "framework/exceptions.h"
#include "framework/file_type.h"
#include "framework/light_look.h"
#include "framework/printing.h"
#include "framework/qt_convert.h"

namespace framework {
namespace {

QMessageBox::Icon IconOf(Integer icon) {
  switch (icon) {
    case 0: return QMessageBox::NoIcon;
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
  }
  throw UnsupportedFormatException("Unknown message box icon " + std::to_string(icon) + ".");
}

QMessageBox::StandardButtons ButtonsOf(Integer choice) {
  switch (choice) {
    case 0: return QMessageBox::Ok;
    case 4: return QMessageBox::Yes | QMessageBox::No;
  }
  throw UnsupportedFormatException("Unknown message box buttons " + std::to_string(choice) + ".");
}

Integer AnswerCode(int button) {
  switch (button) {
    case QMessageBox::Ok: return 1;
    case QMessageBox::Yes: return 6;
  }
  return 7;
}

// Hides from the file dialog the files that are not of the file type; folders stay.
class FileTypeFilter : public QSortFilterProxyModel {
 public:
  explicit FileTypeFilter(const FileType& type) : type_(type) {}

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex index = files->index(row, 0, parent);
    return files->isDir(index) || FileMatchesType(type_, QFile::encodeName(files->filePath(index)).toStdString());
  }

 private:
  const FileType& type_;
};

// The name that the open dialog gives the files of a type: "Text files" for the type "text".
QString FilterName(const FileType& type) {
  QString name = ToQt(type.Name());
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name + QStringLiteral(" files");
}

// A message box shows its text as written, never as markup (a file's "<b>5</b>" or
// "&lt;5" stays as it is), in the windows' light colours.
void Prepare(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  UseLightLook(box);
}

}  // namespace

void QtDialogs::ShowMessage(const String& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), ToQt(text), QMessageBox::Ok);
  Prepare(box);
  box.exec();
}

Integer QtDialogs::AskQuestion(const String& text, Integer buttons, const String& title) {
  QMessageBox box(IconOf(buttons / 16 * 16), ToQt(title), ToQt(text), ButtonsOf(buttons % 16));
  Prepare(box);
  return AnswerCode(box.exec());
}

void QtDialogs::Beep() { QApplication::beep(); }

std::optional<FolderItem> QtDialogs::ChooseFileToOpen(const String& fileTypeName) {
  const FileType* type = RegisteredFileType(fileTypeName);
  if (type == nullptr) throw NilObjectException("No file type named \"" + fileTypeName + "\" is registered.");

  QFileDialog dialog;
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // The platform's own dialog cannot take a filter by content.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The name filter lets every file name through, so that files without an extension
  // stay; the proxy model picks the type's files by content. The box shows only the name.
  dialog.setNameFilter(FilterName(*type) + QStringLiteral(" (*)"));
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setProxyModel(new FileTypeFilter(*type));
  // The folder of the file last chosen in this run, while it is there; else the home folder.
  const bool lastFolderThere = !lastOpenFolder_.isEmpty() && QFileInfo(lastOpenFolder_).isDir();
  dialog.setDirectory(lastFolderThere ? lastOpenFolder_ : QDir::homePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().first();
  lastOpenFolder_ = QFileInfo(chosen).absolutePath();
  return FolderItem(QFile::encodeName(chosen).toStdString());
}

std::unique_ptr<Graphics> QtDialogs::ChoosePrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get());
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return std::make_unique<Graphics>(std::move(printer));
}

bool FileMatchesType(const FileType& type, const String& path) {
  const QFileInfo file(ToQt(path));
  const QStringList extensions = ToQt(type.Extensions()).split(';', Qt::SkipEmptyParts);
  if (!file.suffix().isEmpty() && extensions.contains(file.suffix(), Qt::CaseInsensitive)) return true;

  const QString mimeName = !type.MimeType().empty() ? ToQt(type.MimeType())
                           : type.MacType() == "TEXT" ? QStringLiteral("text/plain")
                                                      : QString();
  if (mimeName.isEmpty()) return false;
  const QMimeType content = QMimeDatabase().mimeTypeForFile(file);
  return content.inherits(mimeName) ||
         (mimeName == "text/plain" && content.name() == "application/x-zerosize");
}

}  // namespace framework
