/*
 * Reduces a complex field sample to the single number that is shown, and turns such a number into
 * a packed or split colour. The three public colour functions share one mapping and differ in how
 * contours are banded and in the channel order of the result. The mapping scales the value to
 * 0..1, bands it, inverts it if asked, and only then checks the range and picks the channels.
 * Nothing is kept between calls, so a changed setting or range takes effect with the next value.
 */
#include "viewer/colour_map.h"

#include <algorithm>
#include <cmath>

namespace viewer {
namespace {

constexpr ColourRampThresholds kRamp{};

struct Rgb {
  int r, g, b;
};

enum class Banding { colorref, dib, bands };

// The shared steps of the three colour maps; false for a value outside the range.
bool map_to_rgb(const ColourSettings& s, Banding banding, double value, double min, double max,
                Rgb& out) {
  float t = static_cast<float>((value - min) / (max - min));
  switch (banding) {
    case Banding::colorref:
      // Contours here need interpolation switched on as well. A t of 0.3 gives floor(2.4) / 8 =
      // 0.25, and t = 1 stays 1.
      if (s.contour && s.interpolate) t = std::floor(8.0f * t) / 8.0f;
      break;
    case Banding::dib:
      // Nine levels, 0 to 1 in steps of 1/8: a t of 0.95 gives floor(8.55) / 8 = 1.
      if (s.contour) t = std::floor(9.0f * t) / 8.0f;
      break;
    case Banding::bands:
      t = std::floor(9.0f * t) / 8.0f;
      break;
  }
  if (s.inverse_colours) t = 1.0f - t;
  // Equal min and max make t NaN or infinite; both stop here, before any conversion to int.
  if (!(t >= 0.0f && t <= 1.0f)) return false;  // also NaN
  const double td = t;
  if (!s.colour) {
    const int g = static_cast<int>(std::floor(255.0 * td));
    out = {g, g, g};
    return true;
  }
  // Falls from 1 at t = 0 to 0 at t = 0.5 and would go negative beyond, hence the clamp. At t =
  // 0.125 it is 0.75, which becomes byte 191.
  double blue = static_cast<float>((kRamp.t_blue - td) / kRamp.t_blue);
  blue = std::clamp(blue, 0.0, 1.0);
  double red;
  if (td < kRamp.t_red_low) {
    red = 0.0;
  } else if (td < kRamp.t_red_top) {
    red = static_cast<float>((td - kRamp.t_red_low) / (double(kRamp.t_red_top) - kRamp.t_red_low));
  } else {
    red = 1.0;
  }
  // Green keeps double precision.
  double green;
  if (td < kRamp.t_green_low) {
    green = 0.0;
  } else if (td < kRamp.t_green_mid) {
    green = (td - kRamp.t_green_low) / (double(kRamp.t_green_mid) - kRamp.t_green_low);
  } else if (td < kRamp.t_green_top) {
    green = 1.0;
  } else {
    // Falls back to 0 at t = 1 while red stays full: t = 0.875 gives green 0.5 and so the colour
    // (255, 127, 0).
    green = (1.0 - td) / (1.0 - kRamp.t_green_top);
  }
  out = {static_cast<int>(std::floor(255.0 * red)), static_cast<int>(std::floor(255.0 * green)),
         static_cast<int>(std::floor(255.0 * blue))};
  return true;
}

}  // namespace

double displayed_part(std::complex<double> z, int part) {
  const double re = z.real(), im = z.imag();
  switch (part) {
    case kPartReal:
      return re;
    case kPartImag:
      return im;
    case kPartAbs:
      return std::sqrt(re * re + im * im);
    case kPartPhase:
      // atan2 of signed zeros can return plus or minus pi, so an exact zero gets phase 0
      // explicitly.
      return (re == 0.0 && im == 0.0) ? 0.0 : std::atan2(im, re);
    default: {
      const double m = std::sqrt(re * re + im * im);
      return std::log10(m == 0.0 ? 1e-60 : m);
    }
  }
}

double display_part_value(std::complex<double>* sample, const ExtremalTables& tables,
                          int flux_norm_mode, int field, int component, int part, int region) {
  // A reference, so the replacement of a zero below reaches the caller's sample. The log of such a
  // zero is therefore -10 here, against -60 from displayed_part.
  std::complex<double>& z = sample[component - 1];
  double value;
  if (part == kPartLog) {
    if (std::sqrt(z.real() * z.real() + z.imag() * z.imag()) == 0.0) z = {1e-10, 0.0};
    value = std::log10(std::sqrt(z.real() * z.real() + z.imag() * z.imag()));
  } else {
    value = displayed_part(z, part);
  }
  if (region < 1 || region > 3) return value;
  const int mode = table_mode(flux_norm_mode);
  const double normaliser = std::max(tables.max_at(field, component, part, region, mode),
                                     tables.min_at(field, component, part, region, mode));
  return value / normaliser;
}

std::uint32_t value_to_colorref(const ColourSettings& settings, double value, double min,
                                double max) {
  Rgb c{};
  // An out-of-range value gives 0, which is also the code of black, so callers cannot tell the two
  // apart.
  if (!map_to_rgb(settings, Banding::colorref, value, min, max, c)) return 0;
  return std::uint32_t(c.r) + 256u * std::uint32_t(c.g) + 65536u * std::uint32_t(c.b);
}

std::uint32_t value_to_dib_pixel(const ColourSettings& settings, double value, double min,
                                 double max) {
  Rgb c{};
  if (!map_to_rgb(settings, Banding::dib, value, min, max, c)) return 0;
  return std::uint32_t(c.b) + 256u * std::uint32_t(c.g) + 65536u * std::uint32_t(c.r);
}

void value_to_rgb_bands(int rgb[3], const ColourSettings& settings, double value, double min,
                        double max) {
  Rgb c{};
  if (!map_to_rgb(settings, Banding::bands, value, min, max, c)) return;
  rgb[0] = c.r;
  rgb[1] = c.g;
  rgb[2] = c.b;
}

}  // namespace viewer
