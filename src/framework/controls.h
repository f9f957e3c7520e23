#pragma once

#include "framework/types.h"

namespace framework {

// Base of the visual controls. A control created without a window keeps its state itself.
class RectControl {
 public:
  virtual ~RectControl() = default;
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

 private:
  bool visible_ = true;
};

// A multi-line text area; its Text is the whole text.
class TextArea : public RectControl {
 public:
  String Text() const { return text_; }
  void SetText(const String& text) { text_ = text; }

 private:
  String text_;
};

// A radio button; its Value is whether it is on.
class RadioButton : public RectControl {
 public:
  bool Value() const { return value_; }
  void SetValue(bool value) { value_ = value; }

 private:
  bool value_ = false;
};

}  // namespace framework
