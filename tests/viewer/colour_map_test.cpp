/*
 * Checks how a value becomes a colour and how a field sample becomes the number to be coloured. A
 * value is scaled to t between 0 and 1 over the given range, optionally snapped to a band or
 * inverted, then sent through a colour or grey ramp and packed. The tests unpack both byte orders
 * into one type, so a single expected colour serves both. The last two tests cover the step before
 * that, where a part of a complex sample is taken and may be divided by an extremal table entry.
 */
#include "viewer/colour_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace viewer {
namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Red is the low byte here and the high byte in the bitmap form. The top channel is shifted but
// not masked, so stray bits above 24 would show up as a value over 255.
Rgb from_colorref(std::uint32_t c) {
  return {int(c & 0xFF), int((c >> 8) & 0xFF), int(c >> 16)};
}
Rgb from_dib(std::uint32_t c) {
  return {int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF)};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Rgb.
void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

struct RampCase {
  double value;
  bool inverse;
  Rgb expected;
};

// The colours fit a ramp truncated to whole numbers. At t = 0.25 blue is 255(1 - 2t) = 127.5,
// giving 127. At 0.3 it would be 102, but the single-precision t lies slightly above 0.3, giving
// 101. Inverse uses 1 - t: 0.6 becomes just under 0.4, so green 255(4t - 1) lands just below 153
// and gives 152.
TEST(ColourMap, RampOnUnitRange) {
  const RampCase cases[] = {
      {0.0, false, {0, 0, 255}},
      {0.25, false, {0, 0, 127}},
      {0.5, false, {0, 255, 0}},
      {0.75, false, {255, 255, 0}},
      {1.0, false, {255, 0, 0}},
      // t is rounded to single precision first, and blue again.
      {0.3, false, {0, 51, 101}},
      {0.6, false, {102, 255, 0}},
      {0.6, true, {0, 152, 51}},
      {0.0, true, {255, 0, 0}},
      {1.0, true, {0, 0, 255}},
  };
  for (const auto& c : cases) {
    ColourSettings s;
    s.colour = true;
    s.inverse_colours = c.inverse;
    EXPECT_EQ(from_colorref(value_to_colorref(s, c.value, 0.0, 1.0)), c.expected)
        << "value " << c.value << " inverse " << c.inverse;
    EXPECT_EQ(from_dib(value_to_dib_pixel(s, c.value, 0.0, 1.0)), c.expected)
        << "value " << c.value << " inverse " << c.inverse;
  }
}

// With nine bands 0.6 x 9 = 5.4 gives band 5, so t = 5/8 = 0.625 and red is 255(4t - 2) = 127.5,
// cut to 127. At 1.0 the band is 9 and 9/8 lies above the range, hence black.
TEST(ColourMap, ContourBands) {
  ColourSettings s;
  s.colour = true;
  s.contour = true;
  // Nine bands mapped to eighths in the bitmap form: 0.6 falls in band 5/8.
  EXPECT_EQ(from_dib(value_to_dib_pixel(s, 0.6, 0.0, 1.0)), (Rgb{127, 255, 0}));
  // The GDI form bands only with interpolation on (eight bands: 4/8).
  EXPECT_EQ(from_colorref(value_to_colorref(s, 0.6, 0.0, 1.0)), (Rgb{102, 255, 0}));
  s.interpolate = true;
  EXPECT_EQ(from_colorref(value_to_colorref(s, 0.6, 0.0, 1.0)), (Rgb{0, 255, 0}));
  // The top of the range leaves the nine-band map.
  EXPECT_EQ(value_to_dib_pixel(s, 1.0, 0.0, 1.0), 0u);
  // With eight bands the top value gives 8/8 = 1, which is still in range and stays red.
  EXPECT_EQ(from_colorref(value_to_colorref(s, 1.0, 0.0, 1.0)), (Rgb{255, 0, 0}));
}

TEST(ColourMap, GreyAndOutOfRange) {
  ColourSettings grey;
  EXPECT_EQ(from_colorref(value_to_colorref(grey, 1.0, 0.0, 1.0)), (Rgb{255, 255, 255}));
  EXPECT_EQ(from_colorref(value_to_colorref(grey, 0.5, 0.0, 1.0)), (Rgb{127, 127, 127}));
  // 1.0000001 stays above 1 even in single precision, where the next number after 1 is about
  // 1.00000012. NaN has to fail the range test too.
  for (double v : {-0.5, 1.0000001, std::nan("")}) {
    EXPECT_EQ(value_to_colorref(grey, v, 0.0, 1.0), 0u) << v;
    EXPECT_EQ(value_to_dib_pixel(grey, v, 0.0, 1.0), 0u) << v;
  }
  // An empty range paints everything black.
  EXPECT_EQ(value_to_colorref(grey, 2.0, 2.0, 2.0), 0u);
}

// Pins the raw words, independently of the unpacking helpers above.
TEST(ColourMap, Packings) {
  ColourSettings s;
  s.colour = true;
  EXPECT_EQ(value_to_colorref(s, 1.0, 0.0, 1.0), 0x0000FFu);
  EXPECT_EQ(value_to_dib_pixel(s, 1.0, 0.0, 1.0), 0xFF0000u);
}

TEST(ColourMap, RgbBandsAlwaysBandAndKeepOutOfRange) {
  ColourSettings s;
  s.colour = true;
  int rgb[3] = {7, 8, 9};
  value_to_rgb_bands(rgb, s, 0.6, 0.0, 1.0);
  EXPECT_EQ((Rgb{rgb[0], rgb[1], rgb[2]}), (Rgb{127, 255, 0}));
  // Distinct start values show that an out-of-range value leaves the caller's array alone, where
  // the packed forms return black.
  int kept[3] = {7, 8, 9};
  value_to_rgb_bands(kept, s, 1.0, 0.0, 1.0);
  EXPECT_EQ((Rgb{kept[0], kept[1], kept[2]}), (Rgb{7, 8, 9}));
}

TEST(DisplayedValue, PartsOfASample) {
  ExtremalTables tables;
  std::complex<double> sample[8] = {{3.0, 4.0}};
  EXPECT_DOUBLE_EQ(display_part_value(sample, tables, 1, 1, 1, kPartReal, 0), 3.0);
  EXPECT_DOUBLE_EQ(display_part_value(sample, tables, 1, 1, 1, kPartImag, 0), 4.0);
  EXPECT_DOUBLE_EQ(display_part_value(sample, tables, 1, 1, 1, kPartAbs, 0), 5.0);
  EXPECT_DOUBLE_EQ(display_part_value(sample, tables, 1, 1, 1, kPartPhase, 0), 0.9272952180016122);
  std::complex<double> zero[8] = {};
  EXPECT_EQ(display_part_value(zero, tables, 1, 1, 1, kPartPhase, 0), 0.0);
  EXPECT_DOUBLE_EQ(display_part_value(zero, tables, 1, 1, 1, kPartLog, 0), -10.0);
  // The log replaces an exact zero by 1e-10 in the caller's own sample, hence -10. The phase is
  // therefore checked first, while the sample is still zero.
  EXPECT_EQ(zero[0], std::complex<double>(1e-10, 0.0));
}

TEST(DisplayedValue, NormalisedByTheLargerTableEntry) {
  ExtremalTables tables;
  tables.max_at(2, 3, kPartAbs, 1, 1) = 4.0;
  tables.min_at(2, 3, kPartAbs, 1, 1) = 1.0;
  std::complex<double> sample[8] = {};
  // Components count from 1, so component 3 is element 2. The last argument of the call picks the
  // fourth table index, and 0 in the test above means no division: here 2 / max(4, 1) = 0.5.
  sample[2] = {2.0, 0.0};
  EXPECT_DOUBLE_EQ(display_part_value(sample, tables, 1, 2, 3, kPartAbs, 1), 0.5);
  // A region that received no point normalises by the minimum's initial 1e100.
  tables.max_at(2, 3, kPartAbs, 2, 1) = -1e100;
  tables.min_at(2, 3, kPartAbs, 2, 1) = 1e100;
  EXPECT_DOUBLE_EQ(display_part_value(sample, tables, 1, 2, 3, kPartAbs, 2), 2e-100);
}

}  // namespace
}  // namespace viewer
