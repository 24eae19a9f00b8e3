// Displayed values and colour maps: a complex field sample reduced to the number
// that is shown, and that number mapped to a colour by the current colour range.
#pragma once

#include <complex>
#include <cstdint>

#include "viewer/mode/field_records.h"

namespace viewer {

// The thresholds of the four-segment blue-green-yellow-red ramp (fixed).
struct ColourRampThresholds {
  float t_green_top = 0.75f;
  float t_green_mid = 0.5f;
  float t_green_low = 0.25f;
  float t_red_top = 0.75f;
  float t_red_low = 0.5f;
  float t_blue = 0.5f;
};

// The settings the colour map reads at the moment of each call.
struct ColourSettings {
  bool colour = false;  // ramp, else grey
  bool inverse_colours = false;
  bool contour = false;
  bool interpolate = false;
};

// Part codes of the main dialog's part combo.
inline constexpr int kPartReal = 1;
inline constexpr int kPartImag = 2;
inline constexpr int kPartAbs = 3;
inline constexpr int kPartPhase = 4;
inline constexpr int kPartLog = 5;

// The normalisation mode index of the extremal tables: 2 with "Flux norm", else 1
// (also before the settings have first been read).
inline int table_mode(int flux_norm_mode) {
  return flux_norm_mode == 2 ? 2 : 1;
}

// The displayed part of one complex value (log of an exact zero taken as 1e-60).
double displayed_part(std::complex<double> z, int part);

// Component `component` of one field sample in the displayed part; region 0 returns
// the value, region 1..3 divides it by the larger of the two table entries. The log part (5) of
// an exact zero overwrites the sample element with (1e-10, 0).
double display_part_value(std::complex<double>* sample, const ExtremalTables& tables,
                          int flux_norm_mode, int field, int component, int part, int region);

// GDI colour: R + 256 G + 65536 B.
std::uint32_t value_to_colorref(const ColourSettings& settings, double value, double min,
                                double max);
// Bitmap pixel: B + 256 G + 65536 R (bytes B, G, R, 0).
std::uint32_t value_to_dib_pixel(const ColourSettings& settings, double value, double min,
                                 double max);
// R, G, B into rgb[0..2]; left unchanged for a value outside the range.
void value_to_rgb_bands(int rgb[3], const ColourSettings& settings, double value, double min,
                        double max);

}  // namespace viewer
