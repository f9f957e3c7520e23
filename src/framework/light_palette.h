#pragma once

#include <QPalette>

namespace framework {

// The colours every window of the program is drawn in, whatever the desktop's theme: dark
// text on light grounds, as the windows were designed. Every role of every colour group
// is set, so that a window given this palette takes nothing from the desktop's palette.
// Text stands at a contrast ratio of at least 4.5:1 against the ground it is drawn on,
// disabled text too.
QPalette LightPalette();

}  // namespace framework
