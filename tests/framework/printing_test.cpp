#include "framework/printing.h"

#include <fstream>
#include <regex>
#include <sstream>

#include <QPdfWriter>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "support/pdf_pages.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"
#include "support/whole_text_printing.h"

namespace {

using framework::Graphics;
using framework::Integer;
using framework::StyledTextPrinter;

// A text of `lines` short paragraphs in a 10 point font, each line 10 to 13 points high,
// and after them `emptyLines` empty ones.
std::unique_ptr<QTextDocument> Lines(int lines, int emptyLines = 0) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(QFont("DejaVu Sans", 10));
  QStringList text;
  for (int i = 1; i <= lines; ++i) text << QString("Line %1").arg(i);
  for (int i = 1; i <= emptyLines; ++i) text << "";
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
  int emptyLinesAtEnd;
  Integer height;
  int pages;
};

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.what; }

class StyledTextPrinterPages : public testing::TestWithParam<PrintCase> {};

TEST_P(StyledTextPrinterPages, PrintsOneBlockOfWholeLinesPerPage) {
  const PrintCase& c = GetParam();
  EXPECT_EQ(PrintPages(*Lines(c.lines, c.emptyLinesAtEnd), 540, c.height), c.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StyledTextPrinterPages,
    testing::Values(PrintCase{"fits one block", 3, 0, 720, 1},
                    // Three whole lines fit in 40 points; cutting lines would need only 3 pages.
                    PrintCase{"ten lines, three per block", 10, 0, 40, 4},
                    PrintCase{"exactly three blocks", 9, 0, 40, 3},
                    // A line taller than the block is drawn alone, so printing still ends.
                    PrintCase{"lines taller than the block", 2, 0, 4, 2},
                    // Empty lines at the end are no text left: they start no page of their own.
                    PrintCase{"empty lines past the last block", 9, 5, 40, 3},
                    PrintCase{"an empty line inside the last block", 8, 1, 40, 3},
                    PrintCase{"empty lines filling blocks", 4, 20, 40, 2}),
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
  for (const char* text : {"", "\n\n\n"}) {
    testsupport::TempDir dir;
    Graphics g(std::make_unique<QPdfWriter>(QString::fromStdString((dir.Path() / "out.pdf").string())));
    QTextDocument empty;
    empty.setPlainText(text);
    StyledTextPrinter printer(g, empty, 540);
    EXPECT_TRUE(printer.Eof()) << testing::PrintToString(text);
  }
}

// Empty lines that a user typed between lines of text are printed, blocks of them too.
TEST(StyledTextPrinter, EmptyLinesBetweenLinesOfTextArePrinted) {
  auto text = std::make_unique<QTextDocument>();
  text->setDefaultFont(QFont("DejaVu Sans", 10));
  text->setPlainText("Line 1" + QString("\n").repeated(7) + "Line 8");
  EXPECT_EQ(PrintPages(*text, 540, 40), 3);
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

// ---------------------------------------------------------------------------------------
// Each line once: a block draws its own lines and nothing of the lines around it, which a
// PDF would keep as text, clipped out of sight, so that searching or copying it finds
// those lines twice.

// Words numbered from `from` to `to`, one of every seven bold and one of every eleven red.
QString NumberedWords(int from, int to) {
  QStringList words;
  for (int i = from; i <= to; ++i) {
    const QString word = QString("w%1").arg(i, 3, 10, QChar('0'));
    if (i % 7 == 0) words << "<b>" + word + "</b>";
    else if (i % 11 == 0) words << "<span style=\"color:#c00000\">" + word + "</span>";
    else words << word;
  }
  return words.join(' ');
}

std::unique_ptr<QTextDocument> Html(const QString& html) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(QFont("DejaVu Sans", 10));
  document->setHtml(html);
  return document;
}

struct TextCase {
  const char* what;
  std::unique_ptr<QTextDocument> (*text)();
  Integer width;
  Integer height;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.what; }

const TextCase kTexts[] = {
    {"numbered_lines", [] { return Lines(60); }, 540, 100},
    // Paragraphs that go on from one block to the next, with a background of their own.
    {"a_paragraph_over_many_blocks",
     [] { return Html("<p style=\"background-color:#fff0c0\">" + NumberedWords(1, 150) + "</p>"); }, 300, 40},
    {"headings_lists_rules_and_backgrounds",
     [] {
       return Html("<h2>Heading " + NumberedWords(1, 3) + "</h2><p>" + NumberedWords(4, 60) + "</p><ul><li>" +
                   NumberedWords(61, 100) + "</li><li>" + NumberedWords(101, 104) + "</li></ul><hr/>" +
                   "<p style=\"background-color:#e0f0ff\">" + NumberedWords(105, 170) + "</p><p>" +
                   NumberedWords(171, 200) + "</p>");
     },
     300, 60},
};

// Prints like the program does, each block `corner` points from the page's left and top edges.
void PrintBlocks(const QTextDocument& text, const std::string& path, Integer width, Integer height,
                 Integer corner = 36) {
  Graphics g(std::make_unique<QPdfWriter>(QString::fromStdString(path)));
  StyledTextPrinter printer(g, text, width);
  while (!printer.Eof()) {
    printer.DrawBlock(corner, corner, height);
    if (!printer.Eof()) g.NextPage();
  }
}

class StyledTextPrinterText : public testing::TestWithParam<TextCase> {};

TEST_P(StyledTextPrinterText, HoldsEachLineOnceInThePdf) {
  const std::unique_ptr<QTextDocument> text = GetParam().text();
  testsupport::TempDir dir;
  const std::string pdf = (dir.Path() / "out.pdf").string();

  PrintBlocks(*text, pdf, GetParam().width, GetParam().height);

  ASSERT_GE(testsupport::PdfPageCount(pdf), 4);
  EXPECT_TRUE(testsupport::SameWords(testsupport::Words(testsupport::PdfText(pdf)),
                                     testsupport::Words(text->toPlainText().toStdString())));
}

// Every page shows just what the whole text, laid out and seen through the block, shows.
TEST_P(StyledTextPrinterText, PagesLookLikeTheWholeTextSeenThroughEachBlock) {
  const std::unique_ptr<QTextDocument> text = GetParam().text();
  testsupport::TempDir dir;
  const std::string printed = (dir.Path() / "printed.pdf").string();
  const std::string whole = (dir.Path() / "whole.pdf").string();

  PrintBlocks(*text, printed, GetParam().width, GetParam().height);
  testsupport::PrintWholeTextThroughBlocks(*text, whole, 36, 36, GetParam().width, GetParam().height);

  ASSERT_GE(testsupport::PdfPageCount(whole), 4);
  EXPECT_TRUE(testsupport::SamePages(printed, whole, 150));
}

INSTANTIATE_TEST_SUITE_P(Texts, StyledTextPrinterText, testing::ValuesIn(kTexts),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------------------------------
// Every character: a line wider than the page is wrapped, after a space where it has one
// and anywhere otherwise, where a text area that scrolls sideways shows it in one line.

// `text` as a text area with a horizontal scroll bar holds it: its lines not wrapped.
std::unique_ptr<QTextDocument> Unwrapped(std::unique_ptr<QTextDocument> text) {
  QTextOption option = text->defaultTextOption();
  option.setWrapMode(QTextOption::NoWrap);
  text->setDefaultTextOption(option);
  return text;
}

std::unique_ptr<QTextDocument> Plain(const QString& text) {
  auto document = std::make_unique<QTextDocument>();
  document->setDefaultFont(QFont("DejaVu Sans Mono", 10));
  document->setPlainText(text);
  return Unwrapped(std::move(document));
}

// A report's lines: a file name of 170 characters without a space, and lines of figures
// each over a hundred digits long between ordinary lines.
std::unique_ptr<QTextDocument> ReportWithWideLines() {
  QStringList lines = {"Date: 12 Dec 2026  10:15", "File: " + QString("cohort_2001_2002_").repeated(10), " Case"};
  for (int i = 1; i <= 12; ++i) {
    lines << QString("Simultaneous %1.43           2,4             .0000").arg(QString::number(i).repeated(110 / i))
          << QString("   %1.      1       99      100").arg(i);
  }
  return Plain(lines.join('\n'));
}

const TextCase kWideTexts[] = {
    {"a_report_with_wide_lines", ReportWithWideLines, 540, 100},
    // A word wider than the page at the very start, and one that goes on over a page break.
    {"words_wider_than_the_page", [] { return Plain(QString("0123456789").repeated(90) + " end"); }, 300, 30},
    // Preformatted text, which a text area never wraps, pasted into a text that does wrap.
    {"preformatted_text",
     [] {
       return Html("<p>" + NumberedWords(1, 40) + "</p><pre>" + NumberedWords(41, 100) + "</pre><p>" +
                   NumberedWords(101, 120) + "</p>");
     },
     300, 60},
};

class StyledTextPrinterWideLines : public testing::TestWithParam<TextCase> {};

TEST_P(StyledTextPrinterWideLines, PrintEveryCharacterOnce) {
  const std::unique_ptr<QTextDocument> text = GetParam().text();
  testsupport::TempDir dir;
  const std::string pdf = (dir.Path() / "out.pdf").string();

  PrintBlocks(*text, pdf, GetParam().width, GetParam().height);

  ASSERT_GE(testsupport::PdfPageCount(pdf), 2);
  EXPECT_EQ(testsupport::WithoutBlanks(testsupport::PdfText(pdf)),
            testsupport::WithoutBlanks(text->toPlainText().toStdString()));
}

TEST_P(StyledTextPrinterWideLines, PagesLookLikeTheWholeTextWrappedSeenThroughEachBlock) {
  const std::unique_ptr<QTextDocument> text = GetParam().text();
  testsupport::TempDir dir;
  const std::string printed = (dir.Path() / "printed.pdf").string();
  const std::string whole = (dir.Path() / "whole.pdf").string();

  PrintBlocks(*text, printed, GetParam().width, GetParam().height);
  testsupport::PrintWholeTextThroughBlocks(*text, whole, 36, 36, GetParam().width, GetParam().height,
                                           testsupport::Lines::Wrapped);

  EXPECT_TRUE(testsupport::SamePages(printed, whole, 150));
}

INSTANTIATE_TEST_SUITE_P(Texts, StyledTextPrinterWideLines, testing::ValuesIn(kWideTexts),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.what); });

// A text that wraps none of its lines but has none wider than the page prints exactly as
// laid out unwrapped.
TEST(StyledTextPrinter, LinesThatFitPrintAsTheyStand) {
  const std::unique_ptr<QTextDocument> text = Unwrapped(Lines(60));
  testsupport::TempDir dir;
  const std::string printed = (dir.Path() / "printed.pdf").string();
  const std::string whole = (dir.Path() / "whole.pdf").string();

  PrintBlocks(*text, printed, 540, 100);
  testsupport::PrintWholeTextThroughBlocks(*text, whole, 36, 36, 540, 100, testsupport::Lines::AsTheTextSays);

  EXPECT_TRUE(testsupport::SamePages(printed, whole, 150));
}

// ---------------------------------------------------------------------------------------
// A line that fits prints whole on one line. DejaVu Sans Mono, the font that stands in for
// Courier, is 6.03 points a character at 10 points, so the 90 characters that a 540 point
// block holds in Courier's 6 are 542.9 points: each begins inside the block, and the last
// prints whole, a little past it. A line that would reach a character or more past the
// block is broken, each piece inside the block.

// The lines of text of a PDF file, page after page, but the empty ones.
std::vector<std::string> PrintedLines(const std::string& pdf) {
  std::vector<std::string> lines;
  std::istringstream text(testsupport::PdfText(pdf));
  for (std::string line; std::getline(text, line);) {
    std::erase(line, '\f');
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The text of each page of a PDF file, without blanks.
std::vector<std::string> PrintedPages(const std::string& pdf) {
  std::vector<std::string> pages;
  std::istringstream text(testsupport::PdfText(pdf));
  for (std::string page; std::getline(text, page, '\f');) pages.push_back(testsupport::WithoutBlanks(page));
  return pages;
}

QString Digits(int count) { return QString("1234567890").repeated(count / 10 + 1).left(count); }

struct LineLengthCase {
  int characters;
  std::vector<int> printedLengths;
};

void PrintTo(const LineLengthCase& c, std::ostream* out) { *out << c.characters << " characters"; }

class StyledTextPrinterLineLengths : public testing::TestWithParam<LineLengthCase> {};

TEST_P(StyledTextPrinterLineLengths, BreakOnlyALineReachingACharacterPastTheBlock) {
  const QString line = Digits(GetParam().characters);
  const std::unique_ptr<QTextDocument> text = Plain("Case\n" + line + "\nEnd");
  testsupport::TempDir dir;
  const std::string pdf = (dir.Path() / "out.pdf").string();

  PrintBlocks(*text, pdf, 540, 720);

  std::vector<std::string> expected = {"Case"};
  int from = 0;
  for (int length : GetParam().printedLengths) {
    expected.push_back(line.mid(from, length).toStdString());
    from += length;
  }
  expected.push_back("End");
  EXPECT_EQ(PrintedLines(pdf), expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, StyledTextPrinterLineLengths,
                         testing::Values(LineLengthCase{89, {89}}, LineLengthCase{90, {90}},
                                         LineLengthCase{91, {89, 2}}, LineLengthCase{200, {89, 89, 22}}),
                         [](const testing::TestParamInfo<LineLengthCase>& info) {
                           return std::to_string(info.param.characters) + "_characters";
                         });

// A line of 90 characters is printed where the text lays it out, its last character whole
// (a block cut at its edge would cut off half of it), at the page's corner as a report is.
TEST(StyledTextPrinter, ALineThatFitsPrintsWholeAsItStands) {
  const std::unique_ptr<QTextDocument> text = Plain("File: " + QString("cohort_2001_").repeated(7));
  ASSERT_EQ(text->characterCount() - 1, 90);
  testsupport::TempDir dir;
  const std::string printed = (dir.Path() / "printed.pdf").string();
  const std::string whole = (dir.Path() / "whole.pdf").string();

  PrintBlocks(*text, printed, 540, 720, 0);
  testsupport::PrintWholeTextThroughBlocks(*text, whole, 0, 0, 540, 720, testsupport::Lines::AsTheTextSays,
                                           testsupport::Sides::Open);

  EXPECT_TRUE(testsupport::SamePages(printed, whole, 150));
}

// The pieces of a broken line go to the next page together where a block would end between
// them, and still print in blocks where they are together taller than one.
TEST(StyledTextPrinter, ThePiecesOfABrokenLineGoToTheNextPageTogether) {
  const Integer sixLines = 75;  // a line of 10 points of DejaVu Sans Mono is 11.6 points high
  testsupport::TempDir dir;
  const std::string pdf = (dir.Path() / "out.pdf").string();
  PrintBlocks(*Plain("1\n2\n3\n4\n5\n6\n7"), pdf, 540, sixLines);
  ASSERT_EQ(PrintedPages(pdf), (std::vector<std::string>{"123456", "7"}));

  const std::string wide = Digits(150).toStdString();  // two printed lines
  PrintBlocks(*Plain("1\n2\n3\n4\n5\n" + QString::fromStdString(wide) + "\n7"), pdf, 540, sixLines);
  EXPECT_EQ(PrintedPages(pdf), (std::vector<std::string>{"12345", wide + "7"}));

  const std::string wider = Digits(89 * 8).toStdString();  // eight printed lines
  PrintBlocks(*Plain("1\n2\n" + QString::fromStdString(wider)), pdf, 540, sixLines);
  EXPECT_EQ(PrintedPages(pdf), (std::vector<std::string>{"12" + wider.substr(0, 89 * 4), wider.substr(89 * 4)}));
}

TEST(Graphics, UnwritableOutputIsAnError) {
  EXPECT_THROW(Graphics(std::make_unique<QPdfWriter>("/nonexistent-folder/out.pdf")), framework::IOException);
}

}  // namespace
