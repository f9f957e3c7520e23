/*
 * Builds one fixed light palette and, when the application's style is a dark one, moves a window
 * and the widgets it holds onto a single shared Fusion style. UseLightLook sets the palette first
 * and then makes the style check. Widgets added to the window after the call get neither the style
 * nor a check.
 */
#include "framework/light_look.h"

#include <QApplication>
#include <QColor>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace framework {

QPalette LightPalette() {
  const QColor ground(0xEF, 0xEF, 0xEF);  // windows and buttons
  const QColor white(0xFF, 0xFF, 0xFF);   // text areas
  const QColor black(0x00, 0x00, 0x00);
  const QColor highlight(0x1E, 0x64, 0xB4);     // white on it: 5.9:1
  const QColor disabledText(0x69, 0x69, 0x69);  // 4.8:1 on the ground, 5.5:1 on white

  QPalette palette;
  // Each of the three groups gets every role; the Disabled group differs only in text, base,
  // highlight and highlighted text.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const QColor text = disabled ? disabledText : black;
    const auto set = [&](QPalette::ColorRole role, const QColor& colour) { palette.setColor(group, role, colour); };
    set(QPalette::Window, ground);
    set(QPalette::WindowText, text);
    set(QPalette::Base, disabled ? ground : white);
    set(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    set(QPalette::Text, text);
    set(QPalette::PlaceholderText, disabledText);
    set(QPalette::Button, ground);
    set(QPalette::ButtonText, text);
    set(QPalette::BrightText, white);
    set(QPalette::Light, white);
    set(QPalette::Midlight, QColor(0xCA, 0xCA, 0xCA));
    set(QPalette::Mid, QColor(0xB8, 0xB8, 0xB8));
    set(QPalette::Dark, QColor(0x9F, 0x9F, 0x9F));
    set(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    set(QPalette::Highlight, disabled ? QColor(0x91, 0x91, 0x91) : highlight);
    set(QPalette::HighlightedText, disabled ? black : white);
    set(QPalette::Link, QColor(0x00, 0x00, 0xEE));
    set(QPalette::LinkVisited, QColor(0x55, 0x1A, 0x8B));
    set(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xDC));
    set(QPalette::ToolTipText, black);
  }
  return palette;
}

void UseLightStyle(QWidget& widget) {
  // The test reads the style's own standard palette, not the widget's. A window colour of
  // lightness 128 or more (out of 255) means the style already paints light, and nothing changes.
  if (QApplication::style()->standardPalette().color(QPalette::Window).lightness() >= 128) return;
  // The QPointer reads null if the style object is ever deleted, so a new one is then made.
  // Parenting it to qApp keeps the one instance alive for every widget that uses it.
  static QPointer<QStyle> fusion;
  if (fusion.isNull()) {
    fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    fusion->setParent(qApp);
  }
  widget.setStyle(fusion);
  // Each child that exists now is given the style explicitly, one by one.
  for (QWidget* inner : widget.findChildren<QWidget*>()) inner->setStyle(fusion);
}

void UseLightLook(QWidget& window) {
  window.setPalette(LightPalette());
  UseLightStyle(window);
}

}  // namespace framework
