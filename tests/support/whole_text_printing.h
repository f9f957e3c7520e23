#pragma once

// The pages a styled text is printed on, drawn the plain way: each page shows the whole
// text laid out, through the window of its block. That is what a page must look like, so
// a page that StyledTextPrinter prints can be held against it pixel by pixel.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "framework/printing.h"

namespace testsupport {

// How the whole text is laid out: as the text says, or with every line wrapped to the width.
enum class Lines { AsTheTextSays, Wrapped };

// What each block shows at its sides: what lies inside its width, or whatever lies left or
// right of it too, such as the end of a line that reaches past it.
enum class Sides { Clipped, Open };

// Prints `text` to a PDF file at `path` one block per page, each block's top left corner
// at (x, y) and each at most `height` points high, the text laid out `width` points wide:
// the same blocks of whole lines as StyledTextPrinter, each drawn as the whole layout
// translated and clipped to the block's rectangle, or with Sides::Open to its top and
// bottom only. Lines::AsTheTextSays leaves a line that the text does not wrap (a text area
// with a horizontal scroll bar wraps none) as wide as it is; Lines::Wrapped breaks every
// line that is wider than the page, after a space where it has one. So Lines::Wrapped
// shows what StyledTextPrinter prints only for a text with no line that reaches past the
// width by less than a character, which the printer leaves whole, and where no block ends
// between two pieces of one broken line, which the printer keeps together.
inline void PrintWholeTextThroughBlocks(const QTextDocument& text, const std::string& path, framework::Integer x,
                                        framework::Integer y, framework::Integer width, framework::Integer height,
                                        Lines lines = Lines::AsTheTextSays, Sides sides = Sides::Clipped) {
  framework::Graphics g(std::make_unique<QPdfWriter>(QString::fromStdString(path)));
  const double scale = g.Scale();
  const std::unique_ptr<QTextDocument> layout(text.clone());
  QFont font = layout->defaultFont();
  if (font.pixelSize() > 0) {  // a text area's pixels are points on paper
    font.setPointSizeF(font.pixelSize());
    layout->setDefaultFont(font);
  }
  if (lines == Lines::Wrapped) {
    QTextOption option = layout->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setDefaultTextOption(option);
    for (QTextBlock block = layout->begin(); block.isValid(); block = block.next()) {
      QTextBlockFormat format = block.blockFormat();
      format.setNonBreakableLines(false);
      QTextCursor(block).setBlockFormat(format);
    }
  }
  QAbstractTextDocumentLayout* documentLayout = layout->documentLayout();
  documentLayout->setPaintDevice(&g.Device());
  layout->setDocumentMargin(0);
  layout->setTextWidth(width * scale);
  if (layout->isEmpty()) return;

  struct Line {
    double top, bottom;
  };
  std::vector<Line> laidOut;
  for (QTextBlock block = layout->begin(); block.isValid(); block = block.next()) {
    const double origin = documentLayout->blockBoundingRect(block).top();
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QRectF rect = block.layout()->lineAt(i).rect();
      laidOut.push_back({origin + rect.top(), origin + rect.bottom()});
    }
  }

  for (std::size_t next = 0; next < laidOut.size();) {
    if (next > 0) g.NextPage();
    const double top = laidOut[next].top;
    const double limit = top + height * scale;
    std::size_t end = next + 1;
    while (end < laidOut.size() && laidOut[end].bottom <= limit) ++end;
    const double bottom = std::min(laidOut[end - 1].bottom, limit);
    next = end;

    QPainter& painter = g.Painter();
    painter.save();
    painter.translate(x * scale, y * scale - top);
    const QRectF block = sides == Sides::Clipped ? QRectF(0, top, layout->textWidth(), bottom - top)
                                                 : QRectF(-x * scale, top, g.Device().width(), bottom - top);
    painter.setClipRect(block);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = block;
    context.palette.setColor(QPalette::Text, Qt::black);
    documentLayout->draw(&painter, context);
    painter.restore();
  }
}

}  // namespace testsupport
