#include "framework/printing.h"

#include <fstream>
#include <regex>
#include <sstream>

#include <QPdfWriter>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "support/pdf_pages.h"
#include "support/temp_dir.h"

namespace {

using framework::Graphics;
using framework::Integer;
using framework::StyledTextPrinter;

// A text of `lines` short paragraphs in a 10 point font: each line is 10 to 13 points high.
std::unique_ptr<QTextDocument> Lines(int lines) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(QFont("DejaVu Sans", 10));
  QStringList text;
  for (int i = 1; i <= lines; ++i) text << QString("Line %1").arg(i);
  document->setPlainText(text.join('\n'));
  return document;
}

// Prints like the program does: one block per page, a new page only between blocks.
// Returns the number of pages in the PDF written.
int PrintPages(const QTextDocument& text, Integer width, Integer height) {
  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "out.pdf").string();
  {
    Graphics g(std::make_unique<QPdfWriter>(QString::fromStdString(path)));
    StyledTextPrinter printer(g, text, width);
    while (!printer.Eof()) {
      printer.DrawBlock(0, 0, height);
      if (!printer.Eof()) g.NextPage();
    }
  }
  return testsupport::PdfPageCount(path);
}

struct PrintCase {
  const char* what;
  int lines;
  Integer height;
  int pages;
};

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.what; }

class StyledTextPrinterPages : public testing::TestWithParam<PrintCase> {};

TEST_P(StyledTextPrinterPages, PrintsOneBlockOfWholeLinesPerPage) {
  const PrintCase& c = GetParam();
  EXPECT_EQ(PrintPages(*Lines(c.lines), 540, c.height), c.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StyledTextPrinterPages,
    testing::Values(PrintCase{"fits one block", 3, 720, 1},
                    // Three whole lines fit in 40 points; cutting lines would need only 3 pages.
                    PrintCase{"ten lines, three per block", 10, 40, 4},
                    PrintCase{"exactly three blocks", 9, 40, 3},
                    // A line taller than the block is drawn alone, so printing still ends.
                    PrintCase{"lines taller than the block", 2, 4, 2}),
    [](const testing::TestParamInfo<PrintCase>& info) {
      std::string name = info.param.what;
      std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

// A text area's font is sized in pixels, one to the point; the printer's pixels are far smaller.
TEST(StyledTextPrinter, FontSizedInPixelsPrintsAtThatSizeInPoints) {
  std::unique_ptr<QTextDocument> text = Lines(9);
  QFont font = text->defaultFont();
  font.setPixelSize(10);
  text->setDefaultFont(font);
  EXPECT_EQ(PrintPages(*text, 540, 40), 3);
}

TEST(StyledTextPrinter, EmptyTextIsAtItsEndAtOnce) {
  testsupport::TempDir dir;
  Graphics g(std::make_unique<QPdfWriter>(QString::fromStdString((dir.Path() / "out.pdf").string())));
  QTextDocument empty;
  StyledTextPrinter printer(g, empty, 540);
  EXPECT_TRUE(printer.Eof());
}

TEST(StyledTextPrinter, NarrowerWidthWrapsIntoMoreBlocks) {
  QTextDocument paragraph;
  paragraph.setDefaultFont(QFont("DejaVu Sans", 10));
  paragraph.setPlainText(QString("regression ").repeated(60));
  const int wide = PrintPages(paragraph, 540, 40);
  const int narrow = PrintPages(paragraph, 100, 40);
  EXPECT_GE(wide, 1);
  EXPECT_GT(narrow, wide);
}

TEST(Graphics, UnwritableOutputIsAnError) {
  EXPECT_THROW(Graphics(std::make_unique<QPdfWriter>("/nonexistent-folder/out.pdf")), framework::IOException);
}

}  // namespace
