#pragma once

#include <QPalette>

class QWidget;

namespace framework {

// The colours every window of the program is drawn in, whatever the desktop's theme: dark
// text on light grounds, as the windows were designed. Every role of every colour group
// is set, so that a window given this palette takes nothing from the desktop's palette.
// Text stands at a contrast ratio of at least 4.5:1 against the ground it is drawn on,
// disabled text too.
QPalette LightPalette();

// Draws `widget` and the widgets now in it in a style that paints in their palette's
// colours. The application's style does, unless it is the dark variant of a desktop style
// (its own palette dark), which paints buttons and indicators in dark colours of its own
// whatever the palette says: then the widgets take Qt's Fusion style.
void UseLightStyle(QWidget& widget);

// Gives a window (a top-level widget) and the widgets now in it the light look: the light
// palette, which the widgets in it inherit, and a style that paints in it.
void UseLightLook(QWidget& window);

}  // namespace framework
