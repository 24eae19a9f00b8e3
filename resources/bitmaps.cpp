#include "resources/bitmaps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace resources {

namespace {

struct Colour {
  double r, g, b;
};

Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

std::uint32_t pack(Colour c) {
  auto byte = [](double v) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(v * 255.0), 0L, 255L));
  };
  return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

// Blue, cyan, yellow, red: the look of the viewer's own colour maps.
Colour ramp(double t) {
  static constexpr std::array<Colour, 4> stops = {
      Colour{0.10, 0.20, 0.85}, Colour{0.10, 0.85, 0.90}, Colour{1.00, 0.90, 0.15},
      Colour{0.95, 0.15, 0.10}};
  t = std::clamp(t, 0.0, 1.0) * 3.0;
  const int i = std::min(static_cast<int>(t), 2);
  return mix(stops[i], stops[i + 1], t - i);
}

// A holey fibre in units of its outer radius: jacket ring, two hexagonal rings of
// holes around a solid core, and the core's mode as a glow.
Colour fibre_scene(double x, double y) {
  const Colour background{0.02, 0.04, 0.08};
  const Colour jacket{0.42, 0.48, 0.56};
  const Colour cladding{0.12, 0.17, 0.28};
  const Colour hole{0.03, 0.05, 0.10};
  const double r = std::hypot(x, y);
  if (r > 1.0) return background;
  if (r > 0.9) return mix(jacket, cladding, (1.0 - r) * 4.0);
  constexpr double pitch = 0.22;
  constexpr double hole_radius = 0.075;
  for (int i = -2; i <= 2; ++i) {
    for (int j = -2; j <= 2; ++j) {
      if (i == 0 && j == 0) continue;
      if (std::abs(i + j) > 2) continue;  // keeps the two hexagonal rings
      const double hx = pitch * (i + 0.5 * j);
      const double hy = pitch * (std::sqrt(3.0) / 2.0) * j;
      const double d = std::hypot(x - hx, y - hy);
      if (d < hole_radius) return d > hole_radius - 0.012 ? mix(hole, jacket, 0.5) : hole;
    }
  }
  const double glow = std::exp(-(r * r) / (0.12 * 0.12));
  return glow > 0.02 ? mix(cladding, ramp(glow), std::min(1.0, glow * 1.6)) : cladding;
}

// Pixel (px, py) of a square of `size` pixels centred on (cx, cy) with the fibre's
// outer radius `radius`, averaged over 4 x 4 samples for smooth edges.
Colour sample_scene(int px, int py, double cx, double cy, double radius) {
  Colour sum{0, 0, 0};
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const double x = (px + (sx + 0.5) / 4.0 - cx) / radius;
      const double y = (cy - (py + (sy + 0.5) / 4.0)) / radius;
      const Colour c = fibre_scene(x, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
    }
  }
  return {sum.r / 16.0, sum.g / 16.0, sum.b / 16.0};
}

// Like sample_scene, with the share of the samples inside the fibre as the alpha
// and the colour averaged over those samples only.
std::uint32_t sample_icon(int px, int py, double centre, double radius) {
  Colour sum{0, 0, 0};
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const double x = (px + (sx + 0.5) / 4.0 - centre) / radius;
      const double y = (centre - (py + (sy + 0.5) / 4.0)) / radius;
      if (std::hypot(x, y) > 1.0) continue;
      const Colour c = fibre_scene(x, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      ++inside;
    }
  }
  if (inside == 0) return 0;
  const std::uint32_t alpha = static_cast<std::uint32_t>(std::lround(inside * 255.0 / 16.0));
  return (alpha << 24) | pack({sum.r / inside, sum.g / inside, sum.b / inside});
}

Bitmap fibre_bitmap(int width, int height, double cx, double cy, double radius) {
  Bitmap b{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      b.pixels[static_cast<std::size_t>(y) * width + x] = pack(sample_scene(x, y, cx, cy, radius));
    }
  }
  return b;
}

// 5 x 7 glyphs of the letters of the program's name, one row per byte, bit 4 leftmost.
using Glyph = std::array<std::uint8_t, 7>;

Glyph glyph(char c) {
  switch (c) {
    case 'L':
      return {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F};
    case 'U':
      return {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};
    case 'M':
      return {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11};
    case 'O':
      return {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};
    case 'R':
      return {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11};
    case 'A':
      return {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    default:
      return {};
  }
}

void draw_text(Bitmap& b, std::string_view text, int left, int top, int scale, Colour colour) {
  const std::uint32_t pixel = pack(colour);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const Glyph g = glyph(text[k]);
    const int x0 = left + static_cast<int>(k) * 7 * scale;
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (((g[row] >> (4 - col)) & 1) == 0) continue;
        for (int dy = 0; dy < scale; ++dy) {
          for (int dx = 0; dx < scale; ++dx) {
            const int x = x0 + col * scale + dx;
            const int y = top + row * scale + dy;
            if (x >= 0 && x < b.width && y >= 0 && y < b.height) {
              b.pixels[static_cast<std::size_t>(y) * b.width + x] = pixel;
            }
          }
        }
      }
    }
  }
}

Bitmap make_placeholder() {
  Bitmap b = fibre_bitmap(200, 200, 100.0, 86.0, 78.0);
  // Seven letters at a pitch of 14 pixels, less the gap after the last one.
  draw_text(b, "LUMORRA", (200 - (7 * 14 - 4)) / 2, 176, 2, {0.91, 0.93, 0.97});
  return b;
}

// A small colour scale framed in dark grey.
Bitmap make_small_picture() {
  Bitmap b{11, 11, std::vector<std::uint32_t>(121)};
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 11; ++x) {
      const bool edge = x == 0 || y == 0 || x == 10 || y == 10;
      b.pixels[y * 11 + x] = edge ? 0x404040u : pack(ramp((9 - (y - 1)) / 9.0));
    }
  }
  return b;
}

}  // namespace

const Bitmap* find_bitmap(int resource_id) {
  static const Bitmap small = make_small_picture();
  static const Bitmap placeholder = make_placeholder();
  if (resource_id == 111) return &small;
  if (resource_id == 112) return &placeholder;
  return nullptr;
}

const Bitmap* find_icon(std::string_view name) {
  static const Bitmap icon = fibre_bitmap(32, 32, 16.0, 16.0, 15.5);
  return name == "LUMORRA" ? &icon : nullptr;
}

Bitmap desktop_icon(int size) {
  Bitmap b{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size), true};
  const double centre = size / 2.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      b.pixels[static_cast<std::size_t>(y) * size + x] = sample_icon(x, y, centre, centre);
    }
  }
  return b;
}

}  // namespace resources
