/*
 * Supplies the dialogs' font, measures it into pixels per dialog unit and converts template
 * rectangles with the result.
 */
#include "platform/qt/dialog_units.h"

#include <QFontMetricsF>
#include <cmath>

namespace platform::qt {

QFont dialog_font() {
  QFont font(QStringLiteral("Sans Serif"), 8);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

DialogUnits dialog_units(const QFont& font) {
  const QFontMetricsF metrics(font);
  const double letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const double average = (letters / 26.0 + 1.0) / 2.0;
  // Letters 338 pixels wide give (13 + 1) / 2 = 7 and so 1.75 pixels per horizontal unit; a height
  // of 12.4 is raised to 13 and gives 1.625.
  return {average / 4.0, std::ceil(metrics.height()) / 8.0};
}

QRect to_pixels(const DialogUnits& units, int x, int y, int width, int height) {
  const int left = static_cast<int>(std::lround(x * units.x));
  const int top = static_cast<int>(std::lround(y * units.y));
  const int right = static_cast<int>(std::lround((x + width) * units.x));
  const int bottom = static_cast<int>(std::lround((y + height) * units.y));
  // At 1.5 pixels per unit, x 1 and width 1 run from 2 to 3, and a neighbour at x 2 starts at 3.
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace platform::qt
