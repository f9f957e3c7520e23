/*
 * Tests the Qt dialogs (message boxes, yes/no questions, the open-file dialog and the print
 * dialog) and the FileMatchesType check that the open dialog's filter relies on. Each call under
 * test opens a modal dialog and blocks until it closes, so a test first arms WhenDialogOpens with
 * what the user would do. It then makes the call, and the armed action runs inside the dialog's
 * own event loop. Show and ListedNames copy what a dialog displays into local values before it is
 * closed. The TextFileType fixture registers the "text" type that ChooseFileToOpen looks up, and
 * each test gets its own temporary folder.
 */
#include "framework/qt_dialogs.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "framework/file_type.h"
#include "framework/printing.h"
#include "support/colours.h"
#include "support/temp_dir.h"
#include "window_test_support.h"

namespace {

using framework::FileType;
using framework::Integer;
using framework::QtDialogs;

// Acts, as the user would, on the modal dialog that the code under test opens next.
template <typename Dialog>
void WhenDialogOpens(std::function<void(Dialog&)> act) {
  // The timer is created on the heap and frees itself. It polls every 10 ms so that it keeps
  // firing inside the modal dialog's event loop while the call under test is blocked.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // qobject_cast gives null when no modal widget is active or it is another kind of dialog, so
    // polling goes on until the wanted one appears.
    if (dialog == nullptr) return;
    // Stopping before acting makes the action run once, even when it spins the event loop itself,
    // as ListedNames does. deleteLater is used because this runs inside the timer's own timeout.
    poll->deleteLater();
    poll->stop();
    act(*dialog);
  });
  // Must be armed before the blocking call, because that call only returns once the dialog has
  // been closed.
  poll->start(10);
}

void Press(QMessageBox& box, QMessageBox::StandardButton button) { box.button(button)->click(); }

struct AnswerCase {
  const char* what;
  Integer buttons;
  std::function<void(QMessageBox&)> user;
  Integer answer;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.what; }

class QtQuestion : public testing::TestWithParam<AnswerCase> {};

TEST_P(QtQuestion, AnswersWithThePressedButtonsCode) {
  const AnswerCase& c = GetParam();
  WhenDialogOpens<QMessageBox>(c.user);
  EXPECT_EQ(QtDialogs().AskQuestion("Are you sure you want to erase all?", c.buttons, ""), c.answer);
}

// Code 36 shows Yes and No, as the next test checks. Yes answers 6, while No and closing without a
// choice both answer 7. Code 0 gives a box whose Ok answers 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, QtQuestion,
    testing::Values(AnswerCase{"Yes", 36, [](QMessageBox& box) { Press(box, QMessageBox::Yes); }, 6},
                    AnswerCase{"No", 36, [](QMessageBox& box) { Press(box, QMessageBox::No); }, 7},
                    AnswerCase{"ClosedWithoutChoice", 36, [](QMessageBox& box) { box.reject(); }, 7},
                    AnswerCase{"Ok", 0, [](QMessageBox& box) { Press(box, QMessageBox::Ok); }, 1}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.what); });

TEST(QtQuestion, YesNoBoxShowsTheQuestionWithYesAndNo) {
  QString shown;
  QMessageBox::StandardButtons buttons;
  WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
    shown = box.text();
    buttons = box.standardButtons();
    Press(box, QMessageBox::No);
  });
  QtDialogs().AskQuestion("Are you sure you want to erase all?", 36, "");
  EXPECT_EQ(shown, "Are you sure you want to erase all?");
  EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
}

// These button codes are refused with an exception instead of a box being shown, so no dialog
// action is armed.
TEST(QtQuestion, UnknownButtonSetIsRefused) {
  EXPECT_THROW(QtDialogs().AskQuestion("?", 3, ""), framework::UnsupportedFormatException);
  EXPECT_THROW(QtDialogs().AskQuestion("?", 4 + 80, ""), framework::UnsupportedFormatException);
}

TEST(QtMessage, ShowsTheTextUntilOk) {
  QString shown;
  WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
    shown = box.text();
    Press(box, QMessageBox::Ok);
  });
  QtDialogs().ShowMessage("Nothing to print.");
  EXPECT_EQ(shown, "Nothing to print.");
}

// How the program shows a text in a message box: as a message, or as a question.
struct BoxCase {
  const char* what;
  std::function<void(QtDialogs&, const std::string&)> show;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.what; }

// The text that a message box shows, its format, and the colours of its text and buttons.
struct ShownBox {
  // AutoText is the default, so a box whose label was never read cannot pass the PlainText check.
  Qt::TextFormat format = Qt::AutoText;
  QString text;
  std::vector<std::pair<std::string, testsupport::TextColours>> colours;
};

// The captured `shown` is filled while c.show is blocked in the box, so it is complete by the time
// c.show returns. The colours are taken for the label and every button, in both the active and
// inactive groups, and as actually drawn.
ShownBox Show(const BoxCase& c, const std::string& text) {
  ShownBox shown;
  WhenDialogOpens<QMessageBox>([&](QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    shown.format = label->textFormat();
    shown.text = label->text();
    std::vector<std::pair<std::string, QWidget*>> parts = {{"text", box.findChild<QLabel*>("qt_msgbox_label")}};
    for (QAbstractButton* button : box.buttons()) parts.emplace_back(button->text().toStdString(), button);
    for (const auto& [what, widget] : parts) {
      for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        shown.colours.emplace_back(what, testsupport::ColoursOf(*widget, group));
      }
      // As the box's style really paints the ground.
      const QColor text = testsupport::ColoursOf(*widget, QPalette::Active).text;
      shown.colours.emplace_back(what + " as drawn", testsupport::TextColours{text, testsupport::DrawnGround(*widget)});
    }
    // The first button closes either kind of box; the answer of a question is ignored here.
    box.buttons().first()->click();
  });
  QtDialogs dialogs;
  c.show(dialogs, text);
  return shown;
}

class QtMessageBox : public testing::TestWithParam<BoxCase> {};

// Text from a data file that looks like markup shows as written.
TEST_P(QtMessageBox, ShowsItsTextAsWrittenNotAsMarkup) {
  // The text holds a tag and an entity, so Qt would take it for rich text. Shown as plain text,
  // "&lt;5" must stay literal rather than become "<5".
  const std::string text = "Line 2: \"<b>5</b>\" is not a number. Line 3: \"&lt;5\" is not a number.";
  ASSERT_TRUE(Qt::mightBeRichText(QString::fromStdString(text)));
  const ShownBox shown = Show(GetParam(), text);
  EXPECT_EQ(shown.format, Qt::PlainText);
  EXPECT_EQ(shown.text.toStdString(), text);
}

// The box keeps the windows' light look under a dark desktop theme: a dark palette, and
// a dark style that paints in colours of its own.
TEST_P(QtMessageBox, ItsTextAndButtonsContrastWithTheirGroundUnderADarkTheme) {
  // A null style tries the dark palette alone; the second pass also applies a dark style. Each
  // DarkTheme lasts for one pass only.
  for (const char* style : {static_cast<const char*>(nullptr), "Adwaita-Dark"}) {
    SCOPED_TRACE(style == nullptr ? "dark palette" : style);
    testsupport::DarkTheme dark(style);
    const ShownBox shown = Show(GetParam(), "Number of cases must be 3-9999");
    ASSERT_FALSE(shown.colours.empty());
    for (const auto& [what, colours] : shown.colours) {
      // 4.5 to 1 is the WCAG AA minimum contrast for normal text.
      EXPECT_GE(testsupport::ContrastRatio(colours.text, colours.ground), 4.5)
          << what << ": " << colours.text.name().toStdString() << " on " << colours.ground.name().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, QtMessageBox,
    testing::Values(BoxCase{"Message", [](QtDialogs& dialogs, const std::string& text) { dialogs.ShowMessage(text); }},
                    BoxCase{"Question",
                            [](QtDialogs& dialogs, const std::string& text) { dialogs.AskQuestion(text, 36, ""); }}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.what); });

// The registered file type of the open dialog, as start-up registers it.
class TextFileType : public testing::Test {
 protected:
  // Registers the type before any test body runs, so that ChooseFileToOpen("text") can find it.
  TextFileType() {
    text.SetName("text");
    text.SetMacType("TEXT");
    text.SetImported(true);
    text.Operator_Convert();
  }
  FileType text;
  testsupport::TempDir dir;
};

TEST_F(TextFileType, ShowsPlainTextDataFilesWithOrWithoutExtension) {
  // The files are judged by content, not by name. Plain text counts, even without an extension,
  // with CR line ends, or empty; PNG and other binary bytes do not.
  const std::string cases = "1\t99\t100\n1\t100\t102\n2\t95\t106\n";
  const struct {
    const char* name;
    std::string bytes;
    bool shown;
  } files[] = {
      {"cases.txt", cases, true},
      {"cases", cases, true},
      {"cases.dat", cases, true},
      {"cases.tsv", cases, true},
      {"cases.csv", "1,99,100\n", true},
      {"mac-cases", "1\t99\t100\r1\t100\t102\r", true},
      {"empty.txt", "", true},
      {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
      {"binary", std::string("\x00\x01\x02\xff\xfe\x00\x10", 7), false},
  };
  for (const auto& file : files) {
    EXPECT_EQ(framework::FileMatchesType(text, dir.Write(file.name, file.bytes)), file.shown) << file.name;
  }
}

TEST(FileMatchesType, TypeWithExtensionsShowsThoseFiles) {
  testsupport::TempDir dir;
  FileType data;
  data.SetName("data");
  data.SetExtensions("dat;obs");
  // For a type with extensions, the extension decides regardless of content and case: a.DAT holds
  // binary bytes and still matches.
  EXPECT_TRUE(framework::FileMatchesType(data, dir.Write("a.DAT", std::string("\x00\x01", 2))));
  EXPECT_TRUE(framework::FileMatchesType(data, dir.Write("a.obs", "1\n")));
  EXPECT_FALSE(framework::FileMatchesType(data, dir.Write("a.txt", "1\n")));
}

// Types the path of a file into the open dialog's file name box and presses Open, as a
// user does. (Selecting the file through the dialog leaves the box alone while it has
// the focus, which it may have by then.)
void ChooseFile(QFileDialog& dialog, const std::string& path) {
  auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  name->setText(QString::fromStdString(path));
  // Accepting through QDialog makes the dialog read the typed name, as a user's Open would.
  static_cast<QDialog&>(dialog).accept();  // QFileDialog hides accept(), as a user's OK reaches it
}

TEST_F(TextFileType, OpenDialogGivesTheChosenFile) {
  const std::string path = dir.Write("cases.txt", "1\t99\t100\n");
  WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) { ChooseFile(dialog, path); });
  const std::optional<framework::FolderItem> chosen = QtDialogs().ChooseFileToOpen("text");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->NativePath(), path);
}

// The names that the open dialog lists in `folder`, once it has read the `count` entries there.
std::vector<std::string> ListedNames(QFileDialog& dialog, const std::filesystem::path& folder, int count) {
  // Setting the directory makes the file model read the folder in the background. The loop waits
  // until `count` entries have been read, whether or not they will be shown.
  const QString path = QString::fromStdString(folder.string());
  dialog.setDirectory(path);
  const auto* files = dialog.findChild<QFileSystemModel*>();
  windowtest::RunEventLoopUntil([&] { return files->rowCount(files->index(path)) >= count; });
  const QAbstractProxyModel& shown = *dialog.proxyModel();
  // The proxy model holds only what the filter lets through; column 0 gives the names.
  const QModelIndex shownFolder = shown.mapFromSource(files->index(path));
  std::vector<std::string> names;
  for (int row = 0; row < shown.rowCount(shownFolder); ++row) {
    names.push_back(shown.index(row, 0, shownFolder).data().toString().toStdString());
  }
  return names;
}

TEST_F(TextFileType, OpenDialogNamesItsFilterAfterTheTypeAndListsTheTypesFilesByContent) {
  dir.Write("cases", "1\t99\t100\n");
  dir.Write("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  std::vector<std::string> filterNames;
  std::vector<std::string> listed;
  WhenDialogOpens<QFileDialog>([&](QFileDialog& dialog) {
    const auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    for (int i = 0; types != nullptr && i < types->count(); ++i) {
      filterNames.push_back(types->itemText(i).toStdString());
    }
    // Both files have been read, but only "cases" is expected to be listed, so the filter goes by
    // content rather than by extension.
    listed = ListedNames(dialog, dir.Path(), 2);
    dialog.reject();
  });

  QtDialogs().ChooseFileToOpen("text");

  // The single filter is named after the type name "text".
  EXPECT_EQ(filterNames, std::vector<std::string>{"Text files"});
  EXPECT_EQ(listed, std::vector<std::string>{"cases"});
}

// The open dialog starts in the home folder, then in the folder of the file chosen last
// (a cancelled dialog chooses none), and in the home folder again once that folder is gone.
TEST_F(TextFileType, OpenDialogStartsAtHomeThenWhereTheLastChosenFileIs) {
  const std::filesystem::path folder = dir.Path() / "data";
  std::filesystem::create_directories(folder);
  const std::string first = (folder / "first.txt").string();
  dir.Write("data/first.txt", "1\t99\t100\n");
  std::vector<QString> startedIn;
  // The action runs after choose has returned, so the path is captured by value; an empty path
  // means the user cancels.
  const auto choose = [&](const std::string& path) {
    WhenDialogOpens<QFileDialog>([&startedIn, path](QFileDialog& dialog) {
      startedIn.push_back(dialog.directory().absolutePath());
      if (path.empty()) {
        dialog.reject();
        return;
      }
      ChooseFile(dialog, path);
    });
  };
  QtDialogs dialogs;

  // The expected start folders are: home at first, then data after a file is chosen there, and
  // data again after a cancel. Once the folder is removed, the dialog starts at home again.
  choose(first);
  ASSERT_TRUE(dialogs.ChooseFileToOpen("text").has_value());
  choose("");
  EXPECT_FALSE(dialogs.ChooseFileToOpen("text").has_value());
  choose("");
  dialogs.ChooseFileToOpen("text");
  std::filesystem::remove_all(folder);
  choose("");
  dialogs.ChooseFileToOpen("text");

  const QString home = QDir::homePath();
  const QString data = QString::fromStdString(folder.string());
  EXPECT_EQ(startedIn, (std::vector<QString>{home, data, data, home}));
}

TEST_F(TextFileType, CancelledOpenDialogGivesNoFile) {
  WhenDialogOpens<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(QtDialogs().ChooseFileToOpen("text").has_value());
}

TEST(QtOpenDialog, UnregisteredFileTypeIsAnError) {
  // An unknown type name throws before any dialog opens.
  EXPECT_THROW(QtDialogs().ChooseFileToOpen("no such type"), framework::NilObjectException);
}

TEST(QtPrintDialog, CancelGivesNoPrinter) {
  WhenDialogOpens<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
  // A cancelled print dialog gives an empty pointer rather than a Graphics.
  EXPECT_EQ(QtDialogs().ChoosePrinter(), nullptr);
}

TEST(QtPrintDialog, PrintsToAPdfFileWithNoPrinterInstalled) {
  testsupport::TempDir dir;
  const QString pdf = QString::fromStdString((dir.Path() / "report.pdf").string());
  // The printer combo box and the file-name box are found by their object names.
  WhenDialogOpens<QPrintDialog>([&](QPrintDialog& dialog) {
    // With no printer installed the dialog offers printing to a PDF file; the user picks
    // it (the only choice then) and names the file.
    auto* printers = dialog.findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
    auto* fileName = dialog.findChild<QLineEdit*>("filename");
    ASSERT_NE(fileName, nullptr);
    fileName->setText(pdf);
    dialog.accept();
  });
  std::unique_ptr<framework::Graphics> printer = QtDialogs().ChoosePrinter();
  ASSERT_NE(printer, nullptr);
  // The Graphics is released before the file is looked for.
  printer.reset();
  EXPECT_TRUE(QFile::exists(pdf));
}

}  // namespace
