#include "framework/controls.h"

#include <algorithm>
#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>

#include "framework/exceptions.h"
#include "framework/light_look.h"
#include "framework/printing.h"
#include "framework/qt_convert.h"
#include "framework/unhandled_exception.h"
#include "framework/window.h"

namespace framework {
namespace {

// The widget of a canvas: paints the backdrop and reports the mouse to the canvas.
class CanvasWidget : public QWidget {
 public:
  std::function<const PicturePtr&()> backdrop;
  std::function<bool(Integer, Integer)> mousePressed;  // true: the press goes no further
  std::function<void()> mouseEntered;
  std::function<void()> mouseExited;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (const PicturePtr& picture = backdrop()) QPainter(this).drawImage(0, 0, picture->Image());
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint position = event->position().toPoint();
    if (mousePressed(position.x(), position.y())) {
      event->accept();
    } else {
      event->ignore();
    }
  }
  void enterEvent(QEnterEvent*) override { mouseEntered(); }
  void leaveEvent(QEvent*) override { mouseExited(); }
};

// The widget of a radio button. A click switches it on, never off. Whatever starts the
// click, the MouseDown event runs before the click takes effect and may stop it: a mouse
// press and a key press that presses the button (Space) raise it as they begin, and a
// click that comes some other way (an accessibility action, say) raises it just before
// the button would switch on. So no press switches the button on without MouseDown.
class RadioWidget : public QRadioButton {
 public:
  std::function<bool(Integer, Integer)> mousePressed;  // true: the press goes no further

  RadioWidget() { setAutoExclusive(false); }

 protected:
  void nextCheckState() override {
    const bool raised = std::exchange(mouseDownRaised_, false);
    if (!raised && RaiseMouseDown(rect().center())) return;
    if (!isChecked()) setChecked(true);
  }
  void mousePressEvent(QMouseEvent* event) override {
    mouseDownRaised_ = false;
    if (event->button() == Qt::LeftButton) {
      if (RaiseMouseDown(event->position().toPoint())) {
        event->accept();
        return;
      }
      mouseDownRaised_ = true;
    }
    QRadioButton::mousePressEvent(event);
    ForgetEndedPress();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QRadioButton::mouseReleaseEvent(event);
    ForgetEndedPress();
  }
  // The keys that press a button are Qt's to choose (Space, and Select where there is
  // one): a key press that leaves the button down has begun a press. A key press raises
  // MouseDown as a mouse press does, at the button's centre.
  void keyPressEvent(QKeyEvent* event) override {
    const bool wasDown = isDown();
    QRadioButton::keyPressEvent(event);
    if (wasDown || !isDown()) return;
    if (RaiseMouseDown(rect().center())) {
      setDown(false);
      mouseDownRaised_ = false;
    } else {
      mouseDownRaised_ = true;
    }
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    QRadioButton::keyReleaseEvent(event);
    ForgetEndedPress();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QRadioButton::focusOutEvent(event);
    ForgetEndedPress();
  }

 private:
  bool RaiseMouseDown(QPoint position) { return mousePressed(position.x(), position.y()); }
  // A press that ended without a click (released off the button, or cancelled) has used
  // up its MouseDown: the next click must raise its own.
  void ForgetEndedPress() {
    if (!isDown()) mouseDownRaised_ = false;
  }

  bool mouseDownRaised_ = false;  // by the press that holds the button down
};

// The widget of a push button and of a bevel button: the style's button and, while it has
// the focus, a ring in the palette's highlight colour. Fusion, the style of the windows on a
// desktop without a style of its own and under the dark variant of a desktop style, shows a
// push button's focus only in the colour of its outline, and only after a Tab or Shift+Tab
// (with State_KeyboardFocusChange); it draws no focus rectangle on a push button, and a
// default button has the focused outline already, so a focused default button looks exactly
// like an unfocused one, and a button focused by a click looks unfocused. The ring stands
// where a style draws a push button's focus rectangle (Adwaita its dashed one, which the ring
// covers), whatever the style and however the focus came: the button that Space presses can
// always be seen. An unfocused button is drawn by its style alone.
class PushWidget : public QPushButton {
 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (hasFocus()) DrawFocusRing();
  }

 private:
  void DrawFocusRing() {
    QStyleOptionButton option;
    initStyleOption(&option);
    const qreal inset = kRingWidth / 2;
    const QRectF ring = QRectF(style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this))
                            .adjusted(inset, inset, -inset, -inset);
    if (ring.width() <= 0 || ring.height() <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(option.palette.color(QPalette::Highlight), kRingWidth));
    painter.drawRoundedRect(ring, kRingRadius, kRingRadius);
  }

  static constexpr qreal kRingWidth = 2;
  static constexpr qreal kRingRadius = 2;
};

// The font a record describes; "System" is the platform's own font. The size is in the
// unit of the records' positions and sizes (the point of a 72 dpi screen, one logical
// pixel), so that the text fits the controls as it was laid out.
QFont FontFor(const String& name, double size, bool bold, bool italic, bool underline) {
  QFont font = QApplication::font();
  if (!name.empty() && name != "System") {
    font.setFamily(ToQt(name));
    if (name == "Courier") font.setStyleHint(QFont::TypeWriter);
    if (name == "Times") font.setStyleHint(QFont::Serif);
  }
  if (size > 0) font.setPixelSize(std::max(1, qRound(size)));
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

// The horizontal alignment of a text alignment code: 0 default and 1 left, 2 centre, 3 right.
Qt::Alignment HorizontalAlignment(Integer code) {
  switch (code) {
    case 2:
      return Qt::AlignHCenter;
    case 3:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// Text with CR, CRLF or LF line ends as Qt shows it, with LF between lines.
QString WithQtLineEnds(const String& text) {
  QString shown = ToQt(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

// The position in UTF-16 units of the character at `characters` in `text`, kept within the text.
int Utf16Position(const QString& text, Integer characters) {
  int position = 0;
  for (Integer i = 0; i < characters && position < text.size(); ++i) {
    position += text.at(position).isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
  }
  return position;
}

// The number of characters in the first `units` UTF-16 units of `text`.
Integer CharacterPosition(const QString& text, int units) {
  Integer characters = 0;
  for (int position = 0; position < units && position < text.size(); ++position) {
    if (!text.at(position).isLowSurrogate()) ++characters;
  }
  return characters;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Control

Control::~Control() = default;

void Control::AddEventHandler(const String& eventName, Delegate handler) {
  const String expected = EventSignature(eventName);
  if (expected.empty()) throw RuntimeException("A " + ClassName() + " has no " + eventName + " event.");
  CheckSignature(handler, expected, "the " + eventName + " event of a " + ClassName());
  if (handlers_.contains(eventName)) {
    throw RuntimeException("The " + eventName + " event of " + name_ + " has a handler already.");
  }
  handlers_.emplace(eventName, std::move(handler));
}

void Control::SetProperty(const String& key, const PropertyValue& value) {
  if (key != "Name") return;
  const String& name = std::get<String>(value);
  if (name_.empty()) {
    name_ = name;
  } else if (name != name_) {
    throw UnsupportedFormatException("Layout record: the record of " + name_ + " names the control " + name + ".");
  }
}

void Control::PlaceOn(Window& window, const String& name) {
  window_ = &window;
  name_ = name;
}

String Control::EventSignature(const String&) const { return {}; }

const Delegate* Control::FindHandler(const String& eventName) const {
  if (window_ != nullptr && window_->IsClosed()) return nullptr;
  const auto handler = handlers_.find(eventName);
  return handler == handlers_.end() ? nullptr : &handler->second;
}

// ---------------------------------------------------------------------------------------
// RectControl

RectControl::RectControl() = default;

RectControl::~RectControl() = default;

void RectControl::SetVisible(bool visible) {
  visible_ = visible;
  if (widget_ && widget_->parentWidget() != nullptr) widget_->setVisible(visible);
}

void RectControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (widget_) widget_->setEnabled(enabled);
}

void RectControl::SetProperty(const String& key, const PropertyValue& value) {
  const auto* integer = std::get_if<Integer>(&value);
  const auto* boolean = std::get_if<bool>(&value);
  const auto* text = std::get_if<String>(&value);
  const auto* colour = std::get_if<Color>(&value);
  if (key == "Left") {
    left_ = *integer;
  } else if (key == "Top") {
    top_ = *integer;
  } else if (key == "Width") {
    width_ = *integer;
  } else if (key == "Height") {
    height_ = *integer;
  } else if (key == "LockLeft") {
    lockLeft_ = *boolean;
  } else if (key == "LockTop") {
    lockTop_ = *boolean;
  } else if (key == "LockRight") {
    lockRight_ = *boolean;
  } else if (key == "LockBottom") {
    lockBottom_ = *boolean;
  } else if (key == "TabIndex") {
    tabIndex_ = *integer;
  } else if (key == "TabStop") {
    tabStop_ = *boolean;
  } else if (key == "AllowFocus") {
    allowFocus_ = *boolean;
  } else if (key == "Enabled") {
    enabled_ = *boolean;
  } else if (key == "Visible") {
    visible_ = *boolean;
  } else if (key == "Tooltip") {
    tooltip_ = *text;
  } else if (key == "Transparent") {
    look_.transparent = *boolean;
  } else if (key == "FontName") {
    look_.fontName = *text;
  } else if (key == "FontSize") {
    look_.fontSize = std::get<float>(value);
  } else if (key == "Bold") {
    look_.bold = *boolean;
  } else if (key == "Italic") {
    look_.italic = *boolean;
  } else if (key == "Underline") {
    look_.underline = *boolean;
  } else if (key == "TextColor") {
    look_.textColor = *colour;
  } else if (key == "HasBackgroundColor") {
    look_.hasBackgroundColor = *boolean;
  } else if (key == "BackgroundColor") {
    look_.backgroundColor = *colour;
  } else if (key == "InitialParent") {
    SetInitialParent(*text);
  } else {
    Control::SetProperty(key, value);
  }
  if (widget_) {
    ApplyCommon();
    UpdateWidget();
  }
}

void RectControl::PlaceOn(Window& window, const String& name) {
  Control::PlaceOn(window, name);
  Widget().setParent(parent_ != nullptr ? &parent_->Widget() : &window.ContentWidget());
  ApplyCommon();
}

QWidget& RectControl::Widget() {
  if (!widget_) {
    widget_ = MakeWidget();
    UseLightStyle(*widget_);
    ApplyCommon();
    UpdateWidget();
  }
  return *widget_;
}

void RectControl::FollowWindowResize(Integer dx, Integer dy) {
  if (lockRight_) (lockLeft_ ? width_ : left_) += dx;
  if (lockBottom_) (lockTop_ ? height_ : top_) += dy;
}

void RectControl::UpdateGeometry() {
  if (!widget_) return;
  const Integer parentLeft = parent_ != nullptr ? parent_->left_ : 0;
  const Integer parentTop = parent_ != nullptr ? parent_->top_ : 0;
  widget_->setGeometry(static_cast<int>(left_ - parentLeft), static_cast<int>(top_ - parentTop),
                       static_cast<int>(std::max<Integer>(width_, 0)), static_cast<int>(std::max<Integer>(height_, 0)));
}

void RectControl::SetInitialParent(const String& parentName) {
  if (parentName == initialParent_) return;
  RectControl* parent = nullptr;
  if (!parentName.empty()) {
    if (OwnerWindow() == nullptr) {
      throw NilObjectException("The control " + Name() + " has no window to find its parent " + parentName + " in.");
    }
    parent = &OwnerWindow()->ControlAs<RectControl>(parentName);
    if (parent == this) throw UnsupportedFormatException("Layout record: " + Name() + " cannot lie inside itself.");
  }
  initialParent_ = parentName;
  parent_ = parent;
  if (widget_ && OwnerWindow() != nullptr) {
    widget_->setParent(parent_ != nullptr ? &parent_->Widget() : &OwnerWindow()->ContentWidget());
  }
}

// Shows the state that every visual control has in its widget.
void RectControl::ApplyCommon() {
  UpdateGeometry();
  widget_->setEnabled(enabled_);
  widget_->setToolTip(ToQt(tooltip_));
  widget_->setFocusPolicy(!allowFocus_ ? Qt::NoFocus : tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
  // A widget without a parent would be a window of its own: only a placed one is shown.
  if (widget_->parentWidget() != nullptr) widget_->setVisible(visible_);
}

void RectControl::ApplyAppearance(QWidget& widget) const {
  widget.setFont(FontFor(look_.fontName, look_.fontSize, look_.bold, look_.italic, look_.underline));
  QPalette palette = widget.palette();
  if (look_.textColor) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(role, ToQt(*look_.textColor));
    }
  }
  if (look_.ShowsBackgroundColor()) {
    palette.setColor(QPalette::Base, ToQt(*look_.backgroundColor));
    palette.setColor(QPalette::Button, ToQt(*look_.backgroundColor));
  }
  widget.setPalette(palette);
}

// ---------------------------------------------------------------------------------------
// Canvas

void Canvas::SetBackdrop(PicturePtr picture) {
  backdrop_ = std::move(picture);
  if (QWidget* widget = ExistingWidget()) widget->update();
}

String Canvas::EventSignature(const String& eventName) const {
  if (eventName == "MouseDown") return SignatureText<MouseDownEvent>::Get();
  if (eventName == "MouseEnter" || eventName == "MouseExit") return SignatureText<MouseEvent>::Get();
  return {};
}

std::unique_ptr<QWidget> Canvas::MakeWidget() {
  auto widget = std::make_unique<CanvasWidget>();
  widget->backdrop = [this]() -> const PicturePtr& { return backdrop_; };
  widget->mousePressed = [this](Integer x, Integer y) {
    const auto* handler = Handler<MouseDownEvent>("MouseDown");
    if (handler == nullptr) return false;
    RunEventHandler([&] { return (*handler)(*this, x, y); }, true);
    return true;
  };
  widget->mouseEntered = [this] { RaiseEvent("MouseEnter", *this); };
  widget->mouseExited = [this] { RaiseEvent("MouseExit", *this); };
  return widget;
}

void Canvas::UpdateWidget() { ExistingWidget()->update(); }

// ---------------------------------------------------------------------------------------
// Label

void Label::SetText(const String& text) {
  text_ = text;
  if (QWidget* widget = ExistingWidget()) static_cast<QLabel*>(widget)->setText(WithQtLineEnds(text_));
}

void Label::SetProperty(const String& key, const PropertyValue& value) {
  if (key == "Value") text_ = std::get<String>(value);
  else if (key == "TextAlignment") textAlignment_ = std::get<Integer>(value);
  else if (key == "Multiline") multiline_ = std::get<bool>(value);
  else if (key == "Selectable") selectable_ = std::get<bool>(value);
  RectControl::SetProperty(key, value);
}

std::unique_ptr<QWidget> Label::MakeWidget() {
  auto label = std::make_unique<QLabel>();
  label->setTextFormat(Qt::PlainText);
  return label;
}

void Label::UpdateWidget() {
  auto& label = static_cast<QLabel&>(*ExistingWidget());
  label.setText(WithQtLineEnds(text_));
  label.setAlignment(HorizontalAlignment(textAlignment_) | Qt::AlignTop);
  label.setWordWrap(multiline_);
  label.setTextInteractionFlags(selectable_ ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
  // Text that is neither selectable nor has a tooltip (set on the widget before this)
  // leaves the pointer to the control under it: a label shown over a canvas must not take
  // the pointer off the canvas.
  label.setAttribute(Qt::WA_TransparentForMouseEvents, !selectable_ && label.toolTip().isEmpty());
  label.setAutoFillBackground(!Look().transparent);
  ApplyAppearance(label);
}

// ---------------------------------------------------------------------------------------
// PushButton

void PushButton::SetProperty(const String& key, const PropertyValue& value) {
  if (key == "Caption") caption_ = std::get<String>(value);
  else if (key == "Default") default_ = std::get<bool>(value);
  RectControl::SetProperty(key, value);
}

String PushButton::EventSignature(const String& eventName) const {
  return eventName == "Action" ? SignatureText<ActionEvent>::Get() : String();
}

std::unique_ptr<QWidget> PushButton::MakeWidget() {
  auto button = std::make_unique<PushWidget>();
  QObject::connect(button.get(), &QPushButton::clicked, [this] { RaiseEvent("Action", *this); });
  return button;
}

void PushButton::UpdateWidget() {
  auto& button = static_cast<QPushButton&>(*ExistingWidget());
  button.setText(ToQt(caption_));
  button.setDefault(default_);
  ApplyAppearance(button);
}

// ---------------------------------------------------------------------------------------
// RadioButton

void RadioButton::SetValue(bool value) {
  value_ = value;
  if (!value && inMouseDown_) switchedOffInMouseDown_ = true;
  if (value && OwnerWindow() != nullptr) {
    for (Control* control : OwnerWindow()->Controls()) {
      auto* sibling = dynamic_cast<RadioButton*>(control);
      if (sibling != nullptr && sibling != this && sibling->ParentControl() == ParentControl()) {
        sibling->SetValue(false);
      }
    }
  }
  if (ExistingWidget() != nullptr) UpdateWidget();
}

void RadioButton::SetProperty(const String& key, const PropertyValue& value) {
  if (key == "Caption") caption_ = std::get<String>(value);
  RectControl::SetProperty(key, value);
  if (key == "Value") SetValue(std::get<bool>(value));
}

bool RadioButton::MousePressed(Integer x, Integer y) {
  const auto* handler = Handler<MouseDownEvent>("MouseDown");
  if (handler == nullptr) return false;
  inMouseDown_ = true;
  switchedOffInMouseDown_ = false;
  // A handler that failed leaves the button as it was.
  const bool handled = RunEventHandler([&] { return (*handler)(*this, x, y); }, true);
  inMouseDown_ = false;
  return handled || switchedOffInMouseDown_;
}

String RadioButton::EventSignature(const String& eventName) const {
  return eventName == "MouseDown" ? SignatureText<MouseDownEvent>::Get() : String();
}

std::unique_ptr<QWidget> RadioButton::MakeWidget() {
  auto button = std::make_unique<RadioWidget>();
  button->mousePressed = [this](Integer x, Integer y) { return MousePressed(x, y); };
  QObject::connect(button.get(), &QRadioButton::toggled, [this](bool on) {
    if (on) RunEventHandler([&] { SetValue(true); });
  });
  return button;
}

void RadioButton::UpdateWidget() {
  auto& button = static_cast<QRadioButton&>(*ExistingWidget());
  const QSignalBlocker quiet(button);
  button.setText(ToQt(caption_));
  button.setChecked(value_);
  ApplyAppearance(button);
}

// ---------------------------------------------------------------------------------------
// BevelButton

void BevelButton::SetIcon(PicturePtr picture) {
  icon_ = std::move(picture);
  if (ExistingWidget() != nullptr) UpdateWidget();
}

void BevelButton::SetProperty(const String& key, const PropertyValue& value) {
  if (key == "Caption") caption_ = std::get<String>(value);
  else if (key == "CaptionPosition") captionPosition_ = std::get<Integer>(value);
  else if (key == "ButtonStyle") buttonStyle_ = std::get<Integer>(value);
  else if (key == "Value") value_ = std::get<bool>(value);
  RectControl::SetProperty(key, value);
}

String BevelButton::EventSignature(const String& eventName) const {
  return eventName == "Action" ? SignatureText<ActionEvent>::Get() : String();
}

std::unique_ptr<QWidget> BevelButton::MakeWidget() {
  auto button = std::make_unique<PushWidget>();
  QObject::connect(button.get(), &QPushButton::clicked, [this](bool checked) {
    if (buttonStyle_ != 0) value_ = checked;
    RaiseEvent("Action", *this);
  });
  return button;
}

// The caption and the icon stand together in the middle of the button; caption position 2
// puts the caption left of the icon, any other to its right. A button style other than 0
// makes a toggle.
void BevelButton::UpdateWidget() {
  auto& button = static_cast<QPushButton&>(*ExistingWidget());
  const QSignalBlocker quiet(button);
  button.setText(ToQt(caption_));
  if (icon_) {
    button.setIcon(QIcon(QPixmap::fromImage(icon_->Image())));
    button.setIconSize(icon_->Image().size());
  } else {
    button.setIcon(QIcon());
  }
  button.setLayoutDirection(captionPosition_ == 2 ? Qt::RightToLeft : Qt::LeftToRight);
  button.setCheckable(buttonStyle_ != 0);
  button.setChecked(buttonStyle_ != 0 && value_);
  button.setAutoFillBackground(Look().ShowsBackgroundColor());
  ApplyAppearance(button);
}

// ---------------------------------------------------------------------------------------
// TextArea

String TextArea::Text() const { return CurrentText(); }

const String& TextArea::CurrentText() const {
  if (textStale_) {
    QString text = static_cast<QTextEdit&>(*ExistingWidget()).document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    text.replace(QChar::LineSeparator, QLatin1Char('\r'));
    text_ = FromQt(text);
    textStale_ = false;
  }
  return text_;
}

void TextArea::SetText(const String& text) {
  if (ExistingWidget() != nullptr) Editor().setPlainText(WithQtLineEnds(text));
  text_ = text;
  textStale_ = false;
  appendRunStart_ = -1;
}

void TextArea::AppendText(const String& text) {
  if (ExistingWidget() != nullptr) {
    QTextEdit& editor = Editor();
    // The text as the user left it, brought up to date before it grows.
    const String& before = CurrentText();
    QString shown = WithQtLineEnds(text);
    // CR at the end of the text before and LF at the start of `text` make one CRLF line
    // end, as in SetText.
    if (before.ends_with('\r') && text.starts_with('\n')) shown.remove(0, 1);
    QTextDocument& document = *editor.document();
    // Setting the text forgets the undo history; so does an append, which also keeps the
    // history from holding a second copy of the report.
    const bool undoRedoEnabled = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    const int start = end.position();
    end.insertText(shown, QTextCharFormat());
    document.setUndoRedoEnabled(undoRedoEnabled);
    // The run of appends ends when control returns to the event loop; the editor, which
    // goes with this text area, carries the call.
    if (appendRunStart_ < 0) {
      appendRunStart_ = start;
      QMetaObject::invokeMethod(&editor, [this] { appendRunStart_ = -1; }, Qt::QueuedConnection);
    }
    ShowFromTop(appendRunStart_);
  }
  text_ += text;
  // The insert marked the text stale; the cache now holds it.
  textStale_ = false;
}

// The document layout gives the line's place as the append laid it out: only the new
// text is laid out, and the scroll bars already know the text's new height.
void TextArea::ShowFromTop(int position) {
  QTextEdit& editor = Editor();
  QTextDocument& document = *editor.document();
  QTextCursor cursor(&document);
  cursor.setPosition(position);
  editor.setTextCursor(cursor);
  const QTextBlock block = document.findBlock(position);
  qreal top = document.documentLayout()->blockBoundingRect(block).top();
  int row = 0;
  if (const QTextLayout* lines = block.layout(); lines != nullptr && lines->lineCount() > 0) {
    const QTextLine line = lines->lineForTextPosition(position - block.position());
    if (line.isValid()) {
      top += line.y() - lines->lineAt(0).y();
      row = line.lineNumber();
    }
  }
  // The text's first line keeps the margin above it, as when the text is set. The scroll
  // bar stops at its end, where the last line of the text reaches the bottom of the view.
  const bool firstLine = block == document.firstBlock() && row == 0;
  editor.verticalScrollBar()->setValue(firstLine ? 0 : qFloor(top));
  editor.horizontalScrollBar()->setValue(editor.horizontalScrollBar()->minimum());
}

Integer TextArea::SelStart() {
  const QString text = Document().toRawText();
  return CharacterPosition(text, Editor().textCursor().selectionStart());
}

void TextArea::SetSelStart(Integer start) {
  QTextCursor cursor = Editor().textCursor();
  cursor.setPosition(Utf16Position(Document().toRawText(), std::max<Integer>(start, 0)));
  Editor().setTextCursor(cursor);
}

Integer TextArea::SelLength() {
  const QString text = Document().toRawText();
  const QTextCursor cursor = Editor().textCursor();
  return CharacterPosition(text, cursor.selectionEnd()) - CharacterPosition(text, cursor.selectionStart());
}

void TextArea::SetSelLength(Integer length) {
  const QString text = Document().toRawText();
  QTextCursor cursor = Editor().textCursor();
  const int start = cursor.selectionStart();
  const Integer end = CharacterPosition(text, start) + std::max<Integer>(length, 0);
  cursor.setPosition(start);
  cursor.setPosition(Utf16Position(text, end), QTextCursor::KeepAnchor);
  Editor().setTextCursor(cursor);
}

void TextArea::SetSelBold(bool bold) {
  QTextCharFormat format;
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  QTextCursor cursor = Editor().textCursor();
  if (cursor.hasSelection()) {
    cursor.mergeCharFormat(format);
  } else {
    Editor().mergeCurrentCharFormat(format);
  }
}

std::unique_ptr<StyledTextPrinter> TextArea::styledTextPrinter(Graphics& g, Integer width) {
  return std::make_unique<StyledTextPrinter>(g, Document(), width);
}

void TextArea::SetProperty(const String& key, const PropertyValue& value) {
  if (key == "Value") SetText(std::get<String>(value));
  else if (key == "ReadOnly") readOnly_ = std::get<bool>(value);
  else if (key == "HideSelection") hideSelection_ = std::get<bool>(value);
  else if (key == "HasBorder") hasBorder_ = std::get<bool>(value);
  else if (key == "HasHorizontalScrollbar") horizontalScrollbar_ = std::get<bool>(value);
  else if (key == "HasVerticalScrollbar") verticalScrollbar_ = std::get<bool>(value);
  else if (key == "AllowStyledText") allowStyledText_ = std::get<bool>(value);
  else if (key == "AllowTabs") allowTabs_ = std::get<bool>(value);
  else if (key == "TextAlignment") textAlignment_ = std::get<Integer>(value);
  RectControl::SetProperty(key, value);
}

QTextDocument& TextArea::Document() { return *Editor().document(); }

QTextEdit& TextArea::Editor() { return static_cast<QTextEdit&>(Widget()); }

std::unique_ptr<QWidget> TextArea::MakeWidget() {
  auto editor = std::make_unique<QTextEdit>();
  editor->setPlainText(WithQtLineEnds(text_));
  QObject::connect(editor->document(), &QTextDocument::contentsChanged, [this] { textStale_ = true; });
  return editor;
}

// A horizontal scroll bar means long lines are not wrapped.
void TextArea::UpdateWidget() {
  auto& editor = static_cast<QTextEdit&>(*ExistingWidget());
  editor.setReadOnly(readOnly_);
  editor.setFrameShape(hasBorder_ ? QFrame::StyledPanel : QFrame::NoFrame);
  editor.setHorizontalScrollBarPolicy(horizontalScrollbar_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  editor.setVerticalScrollBarPolicy(verticalScrollbar_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  editor.setLineWrapMode(horizontalScrollbar_ ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
  editor.setAcceptRichText(allowStyledText_);
  editor.setTabChangesFocus(!allowTabs_);
  QTextOption option = editor.document()->defaultTextOption();
  option.setAlignment(HorizontalAlignment(textAlignment_));
  editor.document()->setDefaultTextOption(option);
  ApplyAppearance(editor);
  ApplyHideSelection(editor);
}

// The editor paints the selection in the Highlight colours of the Active group while it
// has the focus, and of the Inactive group while it does not (in an inactive window too).
// Inactive colours that are the text's own make the selection invisible there.
void TextArea::ApplyHideSelection(QTextEdit& editor) {
  if (!hideSelection_ && !selectionHidden_) return;
  QPalette palette = editor.palette();
  const auto use = [&](QPalette::ColorRole role, QPalette::ColorGroup from, QPalette::ColorRole fromRole) {
    palette.setBrush(QPalette::Inactive, role, palette.brush(from, fromRole));
  };
  if (hideSelection_) {
    use(QPalette::Highlight, QPalette::Inactive, QPalette::Base);
    use(QPalette::HighlightedText, QPalette::Inactive, QPalette::Text);
  } else {
    use(QPalette::Highlight, QPalette::Active, QPalette::Highlight);
    use(QPalette::HighlightedText, QPalette::Active, QPalette::HighlightedText);
  }
  selectionHidden_ = hideSelection_;
  editor.setPalette(palette);
}

}  // namespace framework
