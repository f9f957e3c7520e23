#include "framework/printing.h"

#include <algorithm>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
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

// Whether the text shows each line of a paragraph whole, however wide, by paragraph number:
// a text area with a horizontal scroll bar wraps no line, and none wraps a paragraph marked
// not to break, such as preformatted text.
std::vector<bool> ParagraphsShownWhole(const QTextDocument& text) {
  const QTextOption::WrapMode mode = text.defaultTextOption().wrapMode();
  if (mode == QTextOption::NoWrap || mode == QTextOption::ManualWrap) {
    return std::vector<bool>(static_cast<std::size_t>(text.blockCount()), true);
  }
  std::vector<bool> shownWhole;
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    shownWhole.push_back(block.blockFormat().nonBreakableLines());
  }
  return shownWhole;
}

void SetNonBreakableLines(const QTextBlock& block, bool nonBreakable) {
  QTextBlockFormat format = block.blockFormat();
  format.setNonBreakableLines(nonBreakable);
  QTextCursor(block).setBlockFormat(format);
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
    if (block.blockFormat().nonBreakableLines()) SetNonBreakableLines(block, false);
  }
}

// Whether the layout broke the paragraph's text after `line`: not at a line separator,
// where the text itself goes on in a new line, nor at the paragraph's end.
bool BrokenAfter(const QTextBlock& block, const QTextLine& line) {
  const int end = line.textStart() + line.textLength();
  return end < block.length() - 1 && block.text().at(end - 1) != QChar::LineSeparator;
}

bool AnyLineBroken(const QTextBlock& block) {
  const QTextLayout* lines = block.layout();
  for (int i = 0; i + 1 < lines->lineCount(); ++i) {
    if (BrokenAfter(block, lines->lineAt(i))) return true;
  }
  return false;
}

double WidestLine(const QTextLayout& lines) {
  double widest = 0;
  for (int i = 0; i < lines.lineCount(); ++i) widest = std::max(widest, lines.lineAt(i).naturalTextWidth());
  return widest;
}

// Lays the text out, and lays each line that the text shows whole but the layout broke out
// whole again where it reaches past the text's width by less than `reach`. Returns how far
// the lines reach.
double KeepWholeTheLinesThatReachPastByLittle(QTextDocument& text, const std::vector<bool>& shownWhole,
                                              double reach) {
  QAbstractTextDocumentLayout* layout = text.documentLayout();
  layout->documentSize();  // lays the whole text out
  std::vector<QTextBlock> broken;
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    if (shownWhole[static_cast<std::size_t>(block.blockNumber())] && AnyLineBroken(block)) broken.push_back(block);
  }
  if (broken.empty()) return text.textWidth();
  const double limit = text.textWidth() + reach;
  for (const QTextBlock& block : broken) SetNonBreakableLines(block, true);
  layout->documentSize();
  for (const QTextBlock& block : broken) {
    if (WidestLine(*block.layout()) >= limit) SetNonBreakableLines(block, false);
  }
  return limit;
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
//
// A line that the text shows whole is broken for print only where it reaches past the
// block by a character or more, the width of a figure of the text's font (that of every
// character of a monospaced font). A block is often a whole number of a monospaced font's
// characters wide, as 540 points are 90 of Courier's 6-point characters, and the font that
// stands in for it may be a little wider: 90 characters of DejaVu Sans Mono are 542.9
// points. Each character of such a line begins inside the block, and the last one prints
// whole, a little past its edge. The pieces of a line that is broken lie inside the block.
StyledTextPrinter::StyledTextPrinter(Graphics& g, const QTextDocument& text, Integer width)
    : graphics_(g), layout_(text.clone()) {
  SizeDefaultFontInPoints(*layout_);
  const std::vector<bool> shownWhole = ParagraphsShownWhole(*layout_);
  WrapLinesWiderThanThePage(*layout_);
  QAbstractTextDocumentLayout* documentLayout = layout_->documentLayout();
  documentLayout->setPaintDevice(&g.Device());
  layout_->setDocumentMargin(0);
  layout_->setTextWidth(width * g.Scale());
  clipWidth_ = KeepWholeTheLinesThatReachPastByLittle(
      *layout_, shownWhole, QFontMetricsF(layout_->defaultFont(), &g.Device()).horizontalAdvance(QChar('0')));

  for (QTextBlock block = layout_->begin(); block.isValid(); block = block.next()) {
    const QPointF origin = documentLayout->blockBoundingRect(block).topLeft();
    const QTextLayout* lines = block.layout();
    const bool whole = shownWhole[static_cast<std::size_t>(block.blockNumber())];
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QRectF rect = lines->lineAt(i).rect();
      const bool continues = whole && i > 0 && BrokenAfter(block, lines->lineAt(i - 1));
      lines_.push_back({origin.y() + rect.top(), origin.y() + rect.bottom(), block.blockNumber(), i, continues});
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
// painter's clip is the block's rectangle, as wide as its lines reach: each line comes out
// where and as it always did.
void StyledTextPrinter::DrawBlock(Integer x, Integer y, Integer height) {
  if (Eof()) return;
  const double scale = graphics_.Scale();
  const std::size_t first = next_;
  const double top = lines_[first].top;
  const double limit = top + height * scale;

  std::size_t end = first + 1;  // at least one line, so that every call makes progress
  while (end < lines_.size() && lines_[end].bottom <= limit) ++end;
  // The pieces of a line broken for print go to the next page together, where they fit on one.
  if (end < lines_.size() && lines_[end].continues) {
    std::size_t start = end - 1;
    while (lines_[start].continues) --start;
    std::size_t stop = end + 1;
    while (stop < lines_.size() && lines_[stop].continues) ++stop;
    if (start > first && lines_[stop - 1].bottom - lines_[start].top <= height * scale) end = start;
  }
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
  painter.setClipRect(QRectF(0, top, clipWidth_, bottom - top));
  if (begun > first) DrawLinesOfAParagraph(painter, first, begun);
  if (begun < end) {
    const double clipTop = lines_[begun].top + (std::min(lines_[begun].bottom, bottom) - lines_[begun].top) / 4;
    const double clipBottom = bottom - (bottom - lines_[end - 1].top) / 4;
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, clipTop, clipWidth_, clipBottom - clipTop);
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
