#include "framework/printing.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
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

// A text area's font is sized in logical pixels, one to the point; on a printer's much
// smaller pixels that size would print tiny, so the copy takes it in points.
void SizeDefaultFontInPoints(QTextDocument& text) {
  QFont font = text.defaultFont();
  if (font.pixelSize() <= 0) return;
  font.setPointSizeF(font.pixelSize());
  text.setDefaultFont(font);
}

}  // namespace

// The copy of the text is laid out with the printer's own font metrics, in device
// units, with no margin of its own: the block's corner is where its first line begins.
StyledTextPrinter::StyledTextPrinter(Graphics& g, const QTextDocument& text, Integer width)
    : graphics_(g), layout_(text.clone()) {
  SizeDefaultFontInPoints(*layout_);
  QAbstractTextDocumentLayout* documentLayout = layout_->documentLayout();
  documentLayout->setPaintDevice(&g.Device());
  layout_->setDocumentMargin(0);
  layout_->setTextWidth(width * g.Scale());
  if (layout_->isEmpty()) return;

  for (QTextBlock block = layout_->begin(); block.isValid(); block = block.next()) {
    const QPointF origin = documentLayout->blockBoundingRect(block).topLeft();
    const QTextLayout* lines = block.layout();
    for (int i = 0; i < lines->lineCount(); ++i) {
      const QRectF rect = lines->lineAt(i).rect();
      lines_.push_back({origin.y() + rect.top(), origin.y() + rect.bottom()});
    }
  }
}

StyledTextPrinter::~StyledTextPrinter() = default;

bool StyledTextPrinter::Eof() const { return next_ >= lines_.size(); }

void StyledTextPrinter::DrawBlock(Integer x, Integer y, Integer height) {
  if (Eof()) return;
  const double scale = graphics_.Scale();
  const double top = lines_[next_].top;
  const double limit = top + height * scale;

  std::size_t end = next_ + 1;  // at least one line, so that every call makes progress
  while (end < lines_.size() && lines_[end].bottom <= limit) ++end;
  const double bottom = std::min(lines_[end - 1].bottom, limit);
  next_ = end;

  QPainter& painter = graphics_.Painter();
  painter.save();
  painter.translate(x * scale, y * scale - top);
  const QRectF block(0, top, layout_->textWidth(), bottom - top);
  painter.setClipRect(block);
  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = block;
  context.palette.setColor(QPalette::Text, Qt::black);  // paper is white, whatever the screen's theme
  layout_->documentLayout()->draw(&painter, context);
  painter.restore();
}

}  // namespace framework
