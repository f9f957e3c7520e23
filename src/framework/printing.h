#pragma once

#include <memory>
#include <vector>

#include "framework/types.h"

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace framework {

// A printer's page surface, as the print dialog hands it over. Drawing goes to the
// current page; the output is finished when the Graphics is destroyed. Positions and
// sizes given to the printing functions are in points (1/72 inch).
class Graphics {
 public:
  // Starts painting on the device (a QPrinter or a QPdfWriter); throws IOException
  // when the device cannot be opened.
  explicit Graphics(std::unique_ptr<QPagedPaintDevice> device);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Ends the current page and starts a new one.
  void NextPage();

  QPainter& Painter();
  QPagedPaintDevice& Device();
  // Device units per point.
  double Scale() const;

 private:
  std::unique_ptr<QPagedPaintDevice> device_;
  std::unique_ptr<QPainter> painter_;
};

// Prints a styled text block by block: each DrawBlock draws the next run of whole lines
// that fits the width given at construction and the height given to the call. A line
// wider than that width is wrapped, at a space where it has one, so that every character
// is printed; a line that the text shows whole may reach past the width by less than a
// character before it is. Empty paragraphs at the text's end are not printed.
class StyledTextPrinter {
 public:
  // Lays out a copy of the text `width` points wide for the printer of `g`.
  StyledTextPrinter(Graphics& g, const QTextDocument& text, Integer width);
  ~StyledTextPrinter();
  StyledTextPrinter(const StyledTextPrinter&) = delete;
  StyledTextPrinter& operator=(const StyledTextPrinter&) = delete;

  // Whether every line has been drawn but the empty paragraphs at the end (true at once
  // for a text of nothing else).
  bool Eof() const;
  // Draws the next block with its top left corner at (x, y), at most `height` points
  // high. A single line taller than `height` is drawn alone, cut at the height, so
  // that printing always comes to an end. The pieces of a line broken for print are not
  // parted between blocks unless they are together taller than `height`. Only the block's
  // own lines are drawn: no glyph of a line before or after it reaches the printer, even
  // out of sight.
  void DrawBlock(Integer x, Integer y, Integer height);

 private:
  struct Line {
    double top;
    double bottom;
    int block;       // the number of its paragraph in the text
    int number;      // its number within the paragraph
    bool continues;  // it goes on with the line before: one line of the text, broken for print
  };

  void DrawLinesOfAParagraph(QPainter& painter, std::size_t from, std::size_t to) const;

  Graphics& graphics_;
  std::unique_ptr<QTextDocument> layout_;
  std::vector<Line> lines_;  // in document order, in device units
  double clipWidth_ = 0;     // the width that lines reach, in device units
  std::size_t next_ = 0;     // the first line not yet drawn
};

// The print dialog of the installed dialog provider (Qt's, where printing to a PDF file
// works with no printer installed). Returns the chosen printer's page surface, or none
// when the user cancels.
std::unique_ptr<Graphics> OpenPrinterDialog();

}  // namespace framework
