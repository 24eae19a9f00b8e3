#include "resources/bitmaps.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Bitmaps, SizesAndPixelFormat) {
  struct Case {
    const resources::Bitmap* bitmap;
    int width, height;
  };
  const Case cases[] = {{resources::find_bitmap(111), 11, 11},
                        {resources::find_bitmap(112), 200, 200},
                        {resources::find_icon("LUMORRA"), 32, 32}};
  for (const auto& c : cases) {
    ASSERT_NE(c.bitmap, nullptr);
    EXPECT_EQ(c.bitmap->width, c.width);
    EXPECT_EQ(c.bitmap->height, c.height);
    ASSERT_EQ(c.bitmap->pixels.size(), static_cast<std::size_t>(c.width) * c.height);
    for (auto p : c.bitmap->pixels) ASSERT_EQ(p & 0xFF000000u, 0u);
  }
  EXPECT_EQ(resources::find_bitmap(110), nullptr);
  EXPECT_EQ(resources::find_icon("lumorra"), nullptr);
}

// The placeholder must read as a picture: many colours, and the name in light pixels
// in the band below the fibre, on a dark ground.
TEST(Bitmaps, PlaceholderShowsTheFibreAndTheName) {
  const auto& b = *resources::find_bitmap(112);
  std::set<std::uint32_t> colours(b.pixels.begin(), b.pixels.end());
  EXPECT_GT(colours.size(), 100u);
  int light_in_band = 0;
  for (int y = 170; y < 196; ++y) {
    for (int x = 0; x < 200; ++x) {
      const auto p = b.pixels[y * 200 + x];
      if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) ++light_in_band;
    }
  }
  EXPECT_GT(light_in_band, 200);
  EXPECT_EQ(b.pixels[0], b.pixels[199]);  // corners are background
}

}  // namespace

// Transparent corners, an opaque centre and a soft edge, at every desktop size.
TEST(Bitmaps, DesktopIconsAreTransparentOutsideTheFibre) {
  for (const int size : resources::kDesktopIconSizes) {
    SCOPED_TRACE(size);
    const resources::Bitmap icon = resources::desktop_icon(size);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size) * size);
    EXPECT_TRUE(icon.has_alpha);
    auto alpha = [&](int x, int y) { return icon.pixels[y * size + x] >> 24; };
    EXPECT_EQ(alpha(0, 0), 0u);
    EXPECT_EQ(alpha(size - 1, size - 1), 0u);
    EXPECT_EQ(alpha(size / 2, size / 2), 255u);
    // The edge, about 2 pi r pixels long, is partly transparent.
    int partly = 0;
    for (const auto p : icon.pixels) partly += (p >> 24) > 0 && (p >> 24) < 255;
    EXPECT_GE(partly, 2 * size);
  }
}
