#include "framework/printing.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextLayout>

#include "framework/exceptions.h"

namespace framework {

Graphics::Graphics(std::unique_ptr<QPagedPaintDevice> device)
    : device_(std::move(device)), painter_(std::make_unique<QPainter>()) {
  if (!painter_->begin(device_.get())) throw IOException("The printer could not be opened.");
}

Graphics::~Graphics() { painter_->end(); }

void Graphics::NextPage() {
  if (!device_->newPage()) throw IOException("The printer could not start a new page.");
}

QPainter& Graphics::Painter() { return *painter_; }

QPagedPaintDevice& Graphics::Device() { return *device_; }

double Graphics::Scale() const { return device_->logicalDpiY() / 72.0; }

namespace {

// Paper is white, whatever the screen's theme: text is printed black.
const QColor kInk(Qt::black);

// A text area's font is sized in logical pixels, one to the point; on a printer's much
// smaller pixels that size would print tiny, so the copy takes it in points.
void SizeDefaultFontInPoints(QTextDocument& text) {
  QFont font = text.defaultFont();
  if (font.pixelSize() <= 0) return;
  font.setPointSizeF(font.pixelSize());
  text.setDefaultFont(font);
}

// A line wider than the paper goes on in the next line, broken after a space where it has
// one and anywhere otherwise: a text area scrolls to show a long line, paper cannot. That
// holds for paragraphs marked not to break, such as preformatted text pasted in, too. A
// line that fits is laid out as before.
void WrapLinesWiderThanThePage(QTextDocument& text) {
  QTextOption option = text.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text.setDefaultTextOption(option);
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    if (!format.nonBreakableLines()) continue;
    format.setNonBreakableLines(false);
    QTextCursor(block).setBlockFormat(format);
  }
}

// A paragraph that prints nothing: no character, and nothing drawn with it (a list's mark,
// a background, a rule, a table's cell).
bool PrintsNothing(const QTextBlock& block) {
  const QTextBlockFormat format = block.blockFormat();
  return block.length() <= 1 && block.textList() == nullptr && format.background().style() == Qt::NoBrush &&
         !format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
         block.document()->frameAt(block.position()) == block.document()->rootFrame();
}

}  // namespace

// The copy of the text is laid out with the printer's own font metrics, in device
// units, with no margin of its own: the block's corner is where its first line begins.
StyledTextPrinter::StyledTextPrinter(Graphics& g, const QTextDocument& text, Integer width)
    : graphics_(g), layout_(text.clone()) {
  SizeDefaultFontInPoints(*layout_);
  WrapLinesWiderThanThePage(*layout_);
  QAbstractTextDocumentLayout* documentLayout = layout_->documentLayout();
  documentLayout->setPaintDevice(&g.Device());
  layout_->setDocumentMargin(0);
  layout_->setTextWidth(width * g.Scale());

  for (QTextBlock block = layout_->begin(); block.isValid(); block = block.next()) {
    const QPointF origin = documentLayout->blockBoundingRect(block).topLeft();
    const QTextLayout* lines = block.layout();
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QRectF rect = lines->lineAt(i).rect();
      lines_.push_back({origin.y() + rect.top(), origin.y() + rect.bottom(), block.blockNumber(), i});
    }
  }
  // Empty paragraphs at the end print nothing, so they are no text left: a page of nothing
  // but them would come out a blank sheet.
  while (!lines_.empty() && PrintsNothing(layout_->findBlockByNumber(lines_.back().block))) lines_.pop_back();
}

StyledTextPrinter::~StyledTextPrinter() = default;

bool StyledTextPrinter::Eof() const { return next_ >= lines_.size(); }

// The painter's clip hides what lies beyond the block, but a PDF keeps the text of all
// that is painted, clipped or not, where a search or a copy finds it. Qt's document layout
// paints each paragraph and line that meets its paint context's clip, an edge that touches
// the clip counting as meeting it, and within a paragraph it also paints the last line
// wholly above the clip. So the block paints the rest of a paragraph begun on an earlier
// page itself, line by line as the layout would, and the paragraphs that begin in it
// through the layout, with a context clip from a quarter into their first line to a
// quarter short of the end of their last, which meets no line of another block. The
// painter's clip is the block's rectangle, as ever: each line comes out where and as it
// always did.
void StyledTextPrinter::DrawBlock(Integer x, Integer y, Integer height) {
  if (Eof()) return;
  const double scale = graphics_.Scale();
  const std::size_t first = next_;
  const double top = lines_[first].top;
  const double limit = top + height * scale;

  std::size_t end = first + 1;  // at least one line, so that every call makes progress
  while (end < lines_.size() && lines_[end].bottom <= limit) ++end;
  const double bottom = std::min(lines_[end - 1].bottom, limit);
  next_ = end;
  if (bottom <= top) return;  // a block of no height shows nothing

  // The lines that go on with a paragraph begun on an earlier page.
  std::size_t begun = first;
  if (lines_[first].number > 0) {
    while (begun < end && lines_[begun].block == lines_[first].block) ++begun;
  }

  QPainter& painter = graphics_.Painter();
  painter.save();
  painter.translate(x * scale, y * scale - top);
  const double width = layout_->textWidth();
  painter.setClipRect(QRectF(0, top, width, bottom - top));
  if (begun > first) DrawLinesOfAParagraph(painter, first, begun);
  if (begun < end) {
    const double clipTop = lines_[begun].top + (std::min(lines_[begun].bottom, bottom) - lines_[begun].top) / 4;
    const double clipBottom = bottom - (bottom - lines_[end - 1].top) / 4;
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, clipTop, width, clipBottom - clipTop);
    context.palette.setColor(QPalette::Text, kInk);
    layout_->documentLayout()->draw(&painter, context);
  }
  painter.restore();
}

// Lines `from` to `to` (not included) of one paragraph, painted as the document layout
// paints its paragraphs: the paragraph's background, if it has one, over the whole
// paragraph, then the lines in the text colour. A list item's mark goes with its first
// line, which is on an earlier page.
void StyledTextPrinter::DrawLinesOfAParagraph(QPainter& painter, std::size_t from, std::size_t to) const {
  const QTextBlock block = layout_->findBlockByNumber(lines_[from].block);
  const QTextLayout* lines = block.layout();
  const QPointF position = layout_->documentLayout()->blockBoundingRect(block).topLeft();
  const QBrush background = block.blockFormat().background();
  if (background.style() != Qt::NoBrush) {
    const QRectF whole = lines->boundingRect().translated(position);
    painter.save();
    const bool gradient =
        background.style() >= Qt::LinearGradientPattern && background.style() <= Qt::ConicalGradientPattern;
    if (!gradient) painter.setBrushOrigin(whole.topLeft());
    painter.fillRect(whole, background);
    painter.restore();
  }
  painter.setPen(kInk);
  for (std::size_t i = from; i < to; ++i) lines->lineAt(lines_[i].number).draw(&painter, position);
}

}  // namespace framework
