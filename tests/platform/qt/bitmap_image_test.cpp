/*
 * Converts a 3 by 2 bitmap to a QImage and checks that pixels keep their row-major place and gain
 * full alpha.
 */
#include "platform/qt/bitmap_image.h"

#include <gtest/gtest.h>

TEST(BitmapImage, KeepsEveryPixelOpaqueAndInPlace) {
  const resources::Bitmap bitmap{
      3, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF}};
  const QImage image = platform::qt::bitmap_image(bitmap);
  ASSERT_EQ(image.size(), QSize(3, 2));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(image.pixel(x, y), 0xFF000000u | bitmap.pixels[y * 3 + x]) << x << "," << y;
    }
  }
}
