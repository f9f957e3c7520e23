#pragma once

// Colours as the widgets draw them, for tests of how the windows look under a dark desktop
// theme.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace testsupport {

// The contrast ratio of two colours as WCAG 2 defines it, from 1 to 21.
inline double ContrastRatio(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& colour) {
    const auto channel = [](double value) {
      return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
  };
  const double lighter = std::max(luminance(a), luminance(b));
  const double darker = std::min(luminance(a), luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

// A dark desktop palette: light text on dark grounds in every role.
inline QPalette DarkPalette() {
  QPalette palette;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const auto set = [&](QPalette::ColorRole role, QColor colour) { palette.setColor(group, role, colour); };
    const QColor text = group == QPalette::Disabled ? QColor(0x7F, 0x7F, 0x7F) : QColor(0xF0, 0xF0, 0xF0);
    set(QPalette::Window, QColor(0x35, 0x35, 0x35));
    set(QPalette::WindowText, text);
    set(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
    set(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    set(QPalette::Text, text);
    set(QPalette::PlaceholderText, QColor(0x7F, 0x7F, 0x7F));
    set(QPalette::Button, QColor(0x35, 0x35, 0x35));
    set(QPalette::ButtonText, text);
    set(QPalette::BrightText, QColor(0xFF, 0x55, 0x55));
    set(QPalette::Light, QColor(0x50, 0x50, 0x50));
    set(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    set(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    set(QPalette::Dark, QColor(0x23, 0x23, 0x23));
    set(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
    set(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    set(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    set(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
    set(QPalette::ToolTipText, text);
  }
  return palette;
}

// Puts a dark desktop theme on the application for its lifetime: the dark palette or, when
// one is named and installed, a style with its own palette (dark for a dark style such as
// Adwaita-Dark, light for Adwaita); the theme before comes back afterwards.
class DarkTheme {
 public:
  explicit DarkTheme(const char* style = nullptr)
      : palette_(QApplication::palette()), style_(QApplication::style()->name()) {
    if (style != nullptr) {
      QApplication::setStyle(QStyleFactory::create(style));
      QApplication::setPalette(QApplication::style()->standardPalette());
    } else {
      QApplication::setPalette(DarkPalette());
    }
  }
  ~DarkTheme() {
    QApplication::setStyle(QStyleFactory::create(style_));
    QApplication::setPalette(palette_);
  }
  DarkTheme(const DarkTheme&) = delete;
  DarkTheme& operator=(const DarkTheme&) = delete;

 private:
  QPalette palette_;
  QString style_;
};

// The colour a widget's text is drawn in and the colour drawn behind it, in `group`, from
// the palette roles the widget paints with: a push button its ButtonText on its Button
// colour; a text area (a scroll area) the Text of its viewport on the viewport's Base;
// any other widget its foreground role on its own background when it fills it, or else
// on the background of the nearest widget behind it that fills its own (the window, at
// the latest).
struct TextColours {
  QColor text;
  QColor ground;
};

inline TextColours ColoursOf(const QWidget& widget, QPalette::ColorGroup group) {
  if (qobject_cast<const QPushButton*>(&widget) != nullptr) {
    return {widget.palette().color(group, QPalette::ButtonText), widget.palette().color(group, QPalette::Button)};
  }
  if (const auto* area = qobject_cast<const QAbstractScrollArea*>(&widget)) {
    const QWidget& view = *area->viewport();
    return {view.palette().color(group, QPalette::Text), view.palette().color(group, view.backgroundRole())};
  }
  const QWidget* behind = &widget;
  while (!behind->autoFillBackground() && !behind->isWindow() && behind->parentWidget() != nullptr) {
    behind = behind->parentWidget();
  }
  return {widget.palette().color(group, widget.foregroundRole()),
          behind->palette().color(group, behind->backgroundRole())};
}

// The ground that `widget` really draws its text on, as its style paints it (for a scroll
// area, its viewport's): of all the pixels it draws, the one of median lightness, which
// neither the thin strokes of text, frames and outlines nor a gradient's shades move far.
inline QColor DrawnGround(QWidget& widget) {
  QWidget* drawn = &widget;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) drawn = area->viewport();
  const QImage image = drawn->grab().toImage();
  std::vector<QColor> pixels;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) pixels.emplace_back(image.pixel(x, y));
  }
  if (pixels.empty()) return {};
  const auto middle = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
  std::nth_element(pixels.begin(), middle, pixels.end(),
                   [](const QColor& a, const QColor& b) { return a.lightness() < b.lightness(); });
  return *middle;
}

// The number of pixels in which two images of the same size differ.
inline int DifferingPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return count;
}

// Whether two colours are the same but for each channel's rounding in antialiased drawing.
inline bool SameColour(const QColor& a, const QColor& b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether `image` holds a frame in `colour` around its middle: on each of its four sides,
// a pixel of that colour on the line from the middle of the side to the centre of the
// image, in the outer half of the line.
inline bool HasFrameIn(const QImage& image, const QColor& colour) {
  const int w = image.width();
  const int h = image.height();
  const auto onLine = [&](int x0, int y0, int dx, int dy, int steps) {
    for (int i = 0; i < steps; ++i) {
      if (SameColour(QColor(image.pixel(x0 + i * dx, y0 + i * dy)), colour)) return true;
    }
    return false;
  };
  return w > 0 && h > 0 && onLine(w / 2, 0, 0, 1, h / 4) && onLine(w / 2, h - 1, 0, -1, h / 4) &&
         onLine(0, h / 2, 1, 0, w / 4) && onLine(w - 1, h / 2, -1, 0, w / 4);
}

}  // namespace testsupport
