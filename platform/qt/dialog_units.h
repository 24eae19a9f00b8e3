// Dialog units to pixels. The templates name "MS Sans Serif" 8, which this platform
// lacks; the dialogs use the system's 8-point sans serif instead (fontconfig's "Sans
// Serif", DejaVu Sans on Debian) and measure their units with it, so the layout keeps
// its proportions to the text: a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its character height.
#pragma once

#include <QFont>
#include <QRect>

namespace platform::qt {

struct DialogUnits {
  double x = 1.5;    // pixels per horizontal dialog unit
  double y = 1.625;  // pixels per vertical dialog unit
};

QFont dialog_font();

// Average width as the dialog manager of the original platform measures it: the
// width of the 52 letters A-Z a-z over 26, plus one, halved.
DialogUnits dialog_units(const QFont& font);

// Rounds each edge, so that adjacent rectangles stay adjacent.
QRect to_pixels(const DialogUnits& units, int x, int y, int width, int height);

}  // namespace platform::qt
