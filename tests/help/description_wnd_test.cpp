#include "help/description_wnd.h"

#include <fstream>
#include <sstream>

#include <QMainWindow>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "framework/menu.h"
#include "framework/printing.h"
#include "framework/window_test_support.h"
#include "help/help_text.h"
#include "shell/app.h"
#include "shell/menu.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"
#include "support/whole_text_printing.h"

namespace {

using framework::Integer;
using framework::String;
using windowtest::ProcessEvents;

// Whether the character at `position` of the text area is bold.
bool IsBold(framework::TextArea& area, int position) {
  QTextCursor cursor(&area.Document());
  cursor.setPosition(position + 1);  // the format of the character before the cursor
  return cursor.charFormat().fontWeight() >= QFont::Bold;
}

// A PDF printer that counts the new pages it is asked for.
class CountingPdfWriter : public QPdfWriter {
 public:
  CountingPdfWriter(const String& path, int& newPages)
      : QPdfWriter(QString::fromStdString(path)), newPages_(newPages) {}
  bool newPage() override {
    ++newPages_;
    return QPdfWriter::newPage();
  }

 private:
  int& newPages_;
};

// The number of characters of the title, the help text's first line.
int TitleLength() { return static_cast<int>(HelpText().find('\r')); }

// Each test starts with the application's menu bar installed and no window open.
class DescriptionWndTest : public windowtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    auto app = std::make_unique<class App>();
    app->SetMenuBar(Menu());
    framework::RuntimeRegisterAppObject(std::move(app));
  }

  // Closes the window as the user does and lets it be destroyed.
  static void CloseByUser(class DescriptionWnd& window) {
    window.QtWindow().close();
    ProcessEvents();
  }

  // The Window menu's and File menu's items that the windows enable themselves.
  static void SetItems(bool control, bool description, bool about, bool print) {
    ControlMenuItem()->SetEnabled(control);
    DescriptionMenuItem()->SetEnabled(description);
    AboutMenuItem()->SetEnabled(about);
    FilePrint()->SetEnabled(print);
  }
};

TEST_F(DescriptionWndTest, OpensWithTheHelpTextItsTitleBoldAndNothingSelected) {
  class DescriptionWnd& window = DescriptionWnd();

  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(window.Title(), "Description");
  EXPECT_EQ(window.Width(), 480);
  EXPECT_EQ(window.Height(), 560);
  EXPECT_EQ(window.DescribeFld().Text(), "\r");
  EXPECT_EQ(window.DescribeFld2().Text(), HelpText());

  // The whole title line is bold; the line end after it and the text below stay plain.
  ASSERT_EQ(TitleLength(), 33);
  for (int i = 0; i < TitleLength(); ++i) EXPECT_TRUE(IsBold(window.DescribeFld2(), i)) << "character " << i;
  for (int i = TitleLength(); i < TitleLength() + 10; ++i) {
    EXPECT_FALSE(IsBold(window.DescribeFld2(), i)) << "character " << i;
  }
  EXPECT_EQ(window.DescribeFld2().SelStart(), 0);
  EXPECT_EQ(window.DescribeFld2().SelLength(), 0);
}

TEST_F(DescriptionWndTest, ShowingItWhileOpenKeepsTheUsersEditsAndStyles) {
  class DescriptionWnd& window = DescriptionWnd();
  framework::TextArea& text = window.DescribeFld2();
  text.SetSelStart(0);
  text.SetSelLength(TitleLength());
  text.SetSelBold(false);
  QTextCursor(&text.Document()).insertText("My notes. ");

  DescriptionWnd().Show();

  EXPECT_EQ(&DescriptionWnd(), &window);
  EXPECT_EQ(text.Text(), "My notes. " + HelpText());
  EXPECT_FALSE(IsBold(text, 10));
}

TEST_F(DescriptionWndTest, ReopeningAfterACloseRestoresTheStoredTextAndTheBoldRun) {
  class DescriptionWnd& first = DescriptionWnd();
  first.DescribeFld2().SetText("edited away");
  CloseByUser(first);
  EXPECT_EQ(framework::GetImplicitWindow("DescriptionWnd.DescriptionWnd"), nullptr);

  class DescriptionWnd& second = DescriptionWnd();

  EXPECT_EQ(second.DescribeFld2().Text(), HelpText());
  EXPECT_TRUE(IsBold(second.DescribeFld2(), 0));
  EXPECT_TRUE(IsBold(second.DescribeFld2(), TitleLength() - 1));
  EXPECT_FALSE(IsBold(second.DescribeFld2(), TitleLength()));
}

// The help window enables its three items and leaves "Description", in either state, alone.
TEST_F(DescriptionWndTest, EnableMenuItemsEnablesControlAboutAndPrintOnly) {
  class DescriptionWnd& window = DescriptionWnd();
  for (const bool description : {false, true}) {
    SetItems(false, description, false, false);

    window.RaiseEnableMenuItems();

    EXPECT_TRUE(ControlMenuItem()->Enabled());
    EXPECT_TRUE(AboutMenuItem()->Enabled());
    EXPECT_TRUE(FilePrint()->Enabled());
    EXPECT_EQ(DescriptionMenuItem()->Enabled(), description);
  }
}

TEST_F(DescriptionWndTest, ClosingDisablesPrintAndNothingElse) {
  class DescriptionWnd& window = DescriptionWnd();
  SetItems(true, true, true, true);

  CloseByUser(window);

  EXPECT_FALSE(FilePrint()->Enabled());
  EXPECT_TRUE(ControlMenuItem()->Enabled());
  EXPECT_TRUE(DescriptionMenuItem()->Enabled());
  EXPECT_TRUE(AboutMenuItem()->Enabled());
}

TEST_F(DescriptionWndTest, WindowMenuItemsShowTheMainAndTheAboutWindow) {
  class DescriptionWnd& window = DescriptionWnd();
  const struct {
    const char* item;
    const char* windowClass;
  } items[] = {{"ControlMenuItem", "ControlWnd.ControlWnd"}, {"AboutMenuItem", "AboutWnd.AboutWnd"}};
  for (const auto& i : items) {
    EXPECT_FALSE(window.RunMenuHandler(i.item)) << i.item;
    const framework::Window* shown = framework::GetImplicitWindow(i.windowClass);
    ASSERT_NE(shown, nullptr) << i.item;
    EXPECT_TRUE(shown->Visible()) << i.item;
  }
}

// Prints the help window's text through the File menu's item on a PDF printer.
class DescriptionWndPrintTest : public DescriptionWndTest {
 protected:
  // Chooses "Print" with the PDF printer in the print dialog; returns the PDF's bytes.
  String Print(class DescriptionWnd& window) {
    auto printer = std::make_unique<framework::Graphics>(std::make_unique<CountingPdfWriter>(path, newPages));
    dialogs.printers.push_back(std::move(printer));
    EXPECT_FALSE(window.RunMenuHandler("FilePrint"));
    std::stringstream pdf;
    pdf << std::ifstream(path, std::ios::binary).rdbuf();
    return pdf.str();
  }

  testsupport::TempDir dir;
  const String path = (dir.Path() / "help.pdf").string();
  int newPages = 0;
};

// The text printed is the text as it stands in the window, edits included. Lines of an
// 11 point font are 12 to 15 points high, so 40 to 50 lines fill a 600 point block. Empty
// lines typed at the end start no page of their own.
TEST_F(DescriptionWndPrintTest, PrintsOneBlockPerPageWithNewPagesOnlyBetweenBlocks) {
  const struct {
    const char* what;
    int lines;
    int emptyLinesAtEnd;
    int newPages;
  } cases[] = {{"one block", 10, 0, 0},
               {"three blocks", 110, 0, 2},
               {"three blocks and empty lines for two more", 110, 80, 2}};
  for (const auto& c : cases) {
    class DescriptionWnd& window = DescriptionWnd();
    String text = "Line 1";
    for (int i = 2; i <= c.lines; ++i) text += "\rLine " + std::to_string(i);
    text.append(static_cast<std::size_t>(c.emptyLinesAtEnd), '\r');
    window.DescribeFld2().SetText(text);
    newPages = 0;

    Print(window);

    EXPECT_EQ(newPages, c.newPages) << c.what;
  }
}

// The help as the window opens, printed to a PDF file: a search of the file finds each
// line of the text once, and each page looks as the whole text does seen through that
// page's block (492 points wide and at most 600 high, 36 points from the left and top).
TEST_F(DescriptionWndPrintTest, ThePrintedHelpHoldsEachLineOnceAndEachPageLooksAsTheTextThere) {
  class DescriptionWnd& window = DescriptionWnd();
  ASSERT_TRUE(IsBold(window.DescribeFld2(), 0));

  Print(window);

  ASSERT_GE(newPages, 2);
  EXPECT_TRUE(testsupport::SameWords(testsupport::Words(testsupport::PdfText(path)), testsupport::Words(HelpText())));
  const String whole = (dir.Path() / "whole.pdf").string();
  testsupport::PrintWholeTextThroughBlocks(window.DescribeFld2().Document(), whole, 36, 36, 492, 600);
  EXPECT_TRUE(testsupport::SamePages(path, whole, 150));
}

// Text pasted into the help can hold lines that the window never wraps, such as a long
// preformatted line; on paper they are wrapped, and every character is printed.
TEST_F(DescriptionWndPrintTest, ALineWiderThanThePageIsPrintedWhole) {
  class DescriptionWnd& window = DescriptionWnd();
  QTextCursor end(&window.DescribeFld2().Document());
  end.movePosition(QTextCursor::End);
  end.insertHtml("<p>" + QString("https://example.org/").repeated(20) + "</p><pre>" +
                 QString("Simultaneous 8928571428571428571428 ").repeated(8) + "</pre>");
  ASSERT_TRUE(window.DescribeFld2().Document().lastBlock().blockFormat().nonBreakableLines());
  const String text = window.DescribeFld2().Text();

  Print(window);

  EXPECT_EQ(testsupport::WithoutBlanks(testsupport::PdfText(path)), testsupport::WithoutBlanks(text));
}

TEST_F(DescriptionWndPrintTest, AnEmptiedTextPrintsNoBlockAndStartsNoPage) {
  class DescriptionWnd& window = DescriptionWnd();
  window.DescribeFld2().SetText("");

  const String pdf = Print(window);

  EXPECT_EQ(newPages, 0);
  EXPECT_EQ(pdf.find("/Type /Font"), String::npos) << "text was drawn";
}

TEST_F(DescriptionWndPrintTest, ACancelledPrintDialogPrintsNothingAndKeepsPrintEnabled) {
  class DescriptionWnd& window = DescriptionWnd();
  FilePrint()->SetEnabled(true);
  dialogs.printers.push_back(nullptr);

  EXPECT_FALSE(window.RunMenuHandler("FilePrint"));

  EXPECT_TRUE(dialogs.printers.empty());
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.beeps, 0);
  EXPECT_TRUE(FilePrint()->Enabled());
}

}  // namespace
