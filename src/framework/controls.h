#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "framework/delegate.h"
#include "framework/layout_record.h"
#include "framework/picture.h"
#include "framework/types.h"
#include "framework/unhandled_exception.h"

class QTextDocument;
class QTextEdit;
class QWidget;

namespace framework {

class Graphics;
class StyledTextPrinter;
class Window;

// Base of everything that a window holds: the visual controls and the timer. A window
// owns its controls, each registered under its name. A control created without a window
// keeps its state itself and works all the same; it has no Qt widget until it needs one.
class Control {
 public:
  static constexpr const char* kClassName = "Control";

  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The name the control is registered under with its window; empty before that.
  const String& Name() const { return name_; }
  // The window that holds the control, or nullptr.
  Window* OwnerWindow() const { return window_; }
  virtual String ClassName() const = 0;

  // Attaches `handler` to the named event. TypeMismatchException when the handler's
  // signature text is not the event's; RuntimeException when the class has no such event
  // or the event has a handler already.
  void AddEventHandler(const String& eventName, Delegate handler);

  // Sets one property read from a layout record (SetProperties). Keys without a meaning
  // for the control are read and left alone.
  virtual void SetProperty(const String& key, const PropertyValue& value);

  // Called by the window that registers the control, and by the window when it closes.
  virtual void PlaceOn(Window& window, const String& name);
  virtual void WindowClosed() {}

 protected:
  Control() = default;

  // The signature text of the named event's handlers; empty when the class has no such event.
  virtual String EventSignature(const String& eventName) const;

  // The handler attached to the named event, or nullptr when there is none or the
  // control's window has been closed.
  template <class Signature>
  const std::function<Signature>* Handler(const String& eventName) const {
    const Delegate* handler = FindHandler(eventName);
    return handler == nullptr ? nullptr : handler->Function<Signature>();
  }

  // Raises an event whose handler takes only the control, on behalf of Qt's event loop:
  // runs the handler if there is one, and reports an exception that leaves it.
  template <class Self>
  void RaiseEvent(const String& eventName, Self& self) const {
    if (const auto* handler = Handler<void(Self&)>(eventName)) RunEventHandler([&] { (*handler)(self); });
  }

 private:
  const Delegate* FindHandler(const String& eventName) const;

  String name_;
  Window* window_ = nullptr;
  std::map<String, Delegate> handlers_;
};

// Base of the visual controls. The position is in the window's coordinates, also for a
// control placed inside another (InitialParent). A control locked to an edge keeps its
// distance to that edge when the window is resized; locked to two opposite edges, it
// grows and shrinks with the window.
class RectControl : public Control {
 public:
  static constexpr const char* kClassName = "RectControl";

  ~RectControl() override;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  Integer Left() const { return left_; }
  Integer Top() const { return top_; }
  Integer Width() const { return width_; }
  Integer Height() const { return height_; }

  void SetProperty(const String& key, const PropertyValue& value) override;
  void PlaceOn(Window& window, const String& name) override;

  // The Qt widget that shows the control, made on first use; a QApplication must exist.
  QWidget& Widget();
  bool HasWidget() const { return widget_ != nullptr; }

  // Follows a change of the window's content size by (dx, dy) as the edge locks say.
  void FollowWindowResize(Integer dx, Integer dy);
  // Places the widget in its parent (the window or the InitialParent control).
  void UpdateGeometry();

  Integer TabIndex() const { return tabIndex_; }
  bool TabStop() const { return tabStop_; }

 protected:
  RectControl();

  // Makes the control's widget, showing the control's current state.
  virtual std::unique_ptr<QWidget> MakeWidget() = 0;
  // Shows the control's current state in its widget (called whenever it has one).
  virtual void UpdateWidget() = 0;
  // The widget, or nullptr before it is made.
  QWidget* ExistingWidget() const { return widget_.get(); }
  // The parent control (InitialParent), or nullptr for a control placed on the window.
  RectControl* ParentControl() const { return parent_; }

  // The font, text colour and background colour that the records of several classes
  // carry, applied to a widget by ApplyAppearance.
  struct Appearance {
    String fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<Color> textColor;
    // A background colour shows when the record gives one, unless HasBackgroundColor is false.
    std::optional<bool> hasBackgroundColor;
    std::optional<Color> backgroundColor;
    bool transparent = true;

    bool ShowsBackgroundColor() const { return backgroundColor && hasBackgroundColor.value_or(true); }
  };
  const Appearance& Look() const { return look_; }
  void ApplyAppearance(QWidget& widget) const;

 private:
  void SetInitialParent(const String& parentName);
  void ApplyCommon();

  std::unique_ptr<QWidget> widget_;
  RectControl* parent_ = nullptr;
  String initialParent_;
  bool visible_ = true;
  bool enabled_ = true;
  Integer left_ = 0;
  Integer top_ = 0;
  Integer width_ = 80;
  Integer height_ = 22;
  bool lockLeft_ = false;
  bool lockTop_ = false;
  bool lockRight_ = false;
  bool lockBottom_ = false;
  Integer tabIndex_ = 0;
  bool tabStop_ = true;
  bool allowFocus_ = true;
  String tooltip_;
  Appearance look_;
};

// A drawing area that shows a backdrop picture at its top left corner. Events: MouseDown
// (a press in it; a canvas without a MouseDown handler passes the press on to its
// window), MouseEnter and MouseExit.
class Canvas : public RectControl {
 public:
  static constexpr const char* kClassName = "Canvas";
  using MouseDownEvent = bool(Canvas&, Integer, Integer);
  using MouseEvent = void(Canvas&);

  String ClassName() const override { return kClassName; }
  const PicturePtr& Backdrop() const { return backdrop_; }
  void SetBackdrop(PicturePtr picture);

 protected:
  String EventSignature(const String& eventName) const override;
  std::unique_ptr<QWidget> MakeWidget() override;
  void UpdateWidget() override;

 private:
  PicturePtr backdrop_;
};

// A line of static text. Unless it is selectable or has a tooltip, the pointer passes
// through it to the controls under it, which keep their MouseEnter and MouseExit.
class Label : public RectControl {
 public:
  static constexpr const char* kClassName = "Label";

  String ClassName() const override { return kClassName; }
  const String& Text() const { return text_; }
  void SetText(const String& text);
  void SetProperty(const String& key, const PropertyValue& value) override;

 protected:
  std::unique_ptr<QWidget> MakeWidget() override;
  void UpdateWidget() override;

 private:
  String text_;
  Integer textAlignment_ = 0;
  bool multiline_ = false;
  bool selectable_ = false;
};

// A push button. Event: Action (the button was clicked).
class PushButton : public RectControl {
 public:
  static constexpr const char* kClassName = "PushButton";
  using ActionEvent = void(PushButton&);

  String ClassName() const override { return kClassName; }
  const String& Caption() const { return caption_; }
  void SetProperty(const String& key, const PropertyValue& value) override;

 protected:
  String EventSignature(const String& eventName) const override;
  std::unique_ptr<QWidget> MakeWidget() override;
  void UpdateWidget() override;

 private:
  String caption_;
  bool default_ = false;
};

// A radio button. A click switches it on and the other radio buttons with the same
// parent off; the program may switch all of them off. Event: MouseDown, which runs when
// the mouse is pressed on the button, before the click takes effect: when the handler
// returns true, or switches the button off, the press does not switch it on. A key that
// presses the button (Space) raises MouseDown in the same way, with the button's centre
// as the position, and so does any other click that would switch the button on: the
// user never switches a button on without its MouseDown having run. The arrow keys only
// move the focus.
class RadioButton : public RectControl {
 public:
  static constexpr const char* kClassName = "RadioButton";
  using MouseDownEvent = bool(RadioButton&, Integer, Integer);

  String ClassName() const override { return kClassName; }
  // Whether the button is on.
  bool Value() const { return value_; }
  // Switching a button on switches the other radio buttons with the same parent off.
  void SetValue(bool value);
  const String& Caption() const { return caption_; }
  void SetProperty(const String& key, const PropertyValue& value) override;

  // The mouse was pressed on the button: raises MouseDown and says whether the press
  // must go no further.
  bool MousePressed(Integer x, Integer y);

 protected:
  String EventSignature(const String& eventName) const override;
  std::unique_ptr<QWidget> MakeWidget() override;
  void UpdateWidget() override;

 private:
  bool value_ = false;
  String caption_;
  bool inMouseDown_ = false;
  bool switchedOffInMouseDown_ = false;
};

// A button with an icon and a caption. Event: Action (the button was clicked).
class BevelButton : public RectControl {
 public:
  static constexpr const char* kClassName = "BevelButton";
  using ActionEvent = void(BevelButton&);

  String ClassName() const override { return kClassName; }
  const PicturePtr& Icon() const { return icon_; }
  void SetIcon(PicturePtr picture);
  const String& Caption() const { return caption_; }
  void SetProperty(const String& key, const PropertyValue& value) override;

 protected:
  String EventSignature(const String& eventName) const override;
  std::unique_ptr<QWidget> MakeWidget() override;
  void UpdateWidget() override;

 private:
  PicturePtr icon_;
  String caption_;
  Integer captionPosition_ = 0;
  Integer buttonStyle_ = 0;
  bool value_ = false;
};

// A multi-line text area with styled text. Its Text is the whole text; line ends in the
// text area are CR, so text that the user has edited comes back with CR between lines.
// With HideSelection (on unless a record sets it off) the selection is not shown while
// the area does not have the focus; it is kept, and shows again with the focus.
class TextArea : public RectControl {
 public:
  static constexpr const char* kClassName = "TextArea";

  String ClassName() const override { return kClassName; }

  // Cheap for large texts: the plain text is kept as last set and read back from the
  // styled text only after the user has edited it.
  String Text() const;
  void SetText(const String& text);
  // Adds `text` at the end, as SetText(Text() + text) would, at the cost of `text` alone.
  // The appends that the program makes before control returns to the event loop (one
  // block of the report, made in several appends, say) form one run: after each, the
  // view shows the run from its first line, at the top of the area (or as near as the end
  // of the text allows) and scrolled to the left edge, and the cursor stands at its start.
  void AppendText(const String& text);

  // The selection, in characters from the start of the text.
  Integer SelStart();
  void SetSelStart(Integer start);
  Integer SelLength();
  void SetSelLength(Integer length);
  // Makes the selected text bold or plain.
  void SetSelBold(bool bold);

  // A printer of the text area's styled text on `g`, in lines `width` points wide.
  std::unique_ptr<StyledTextPrinter> styledTextPrinter(Graphics& g, Integer width);

  void SetProperty(const String& key, const PropertyValue& value) override;

  // The styled text; makes the widget when there is none yet.
  QTextDocument& Document();

 protected:
  std::unique_ptr<QWidget> MakeWidget() override;
  void UpdateWidget() override;

 private:
  QTextEdit& Editor();
  // The text, read back from the styled text once after the user has edited it.
  const String& CurrentText() const;
  // Scrolls the line that holds `position` to the top of the view, and to its left edge.
  void ShowFromTop(int position);
  // Shows the selection, or hides it while the area does not have the focus.
  void ApplyHideSelection(QTextEdit& editor);

  mutable String text_;
  mutable bool textStale_ = false;
  // Where the program's current run of appends began, in the styled text; -1 when none.
  int appendRunStart_ = -1;
  bool readOnly_ = false;
  bool hideSelection_ = true;
  bool selectionHidden_ = false;  // the widget's palette hides the selection now
  bool hasBorder_ = true;
  bool horizontalScrollbar_ = false;
  bool verticalScrollbar_ = true;
  bool allowStyledText_ = true;
  bool allowTabs_ = true;
  Integer textAlignment_ = 0;
};

}  // namespace framework
