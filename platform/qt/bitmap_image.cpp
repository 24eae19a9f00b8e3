/*
 * Copies a bitmap resource pixel by pixel into a 32-bit Qt image, setting the top byte to 0xFF, as
 * Format_RGB32 expects of its pixels.
 */
#include "platform/qt/bitmap_image.h"

namespace platform::qt {

QImage bitmap_image(const resources::Bitmap& bitmap) {
  QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
  for (int y = 0; y < bitmap.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.width; ++x) {
      line[x] = 0xFF000000u | bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
    }
  }
  return image;
}

}  // namespace platform::qt
