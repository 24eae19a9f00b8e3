/*
 * Copies a resource bitmap's pixels one by one into a newly allocated Qt image of the same size.
 */
#include "platform/qt/bitmap_image.h"

namespace platform::qt {

QImage bitmap_image(const resources::Bitmap& bitmap) {
  QImage image(bitmap.width, bitmap.height,
               bitmap.has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // Without alpha the top byte is forced to FF, so 0x00123456 is stored as 0xFF123456.
  const std::uint32_t opaque = bitmap.has_alpha ? 0u : 0xFF000000u;
  for (int y = 0; y < bitmap.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < bitmap.width; ++x) {
      line[x] = opaque | bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
    }
  }
  return image;
}

}  // namespace platform::qt
