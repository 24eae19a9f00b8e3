// The raster canvas that stands in for a GDI device context: a 32-bit pixel buffer
// that the Map window shows. Pixels are 0x00RRGGBB (in memory the bytes B, G, R, 0),
// the top row first. Colours come in as GDI colours (red in the low byte) and are
// repacked on the way in. Every operation clips to the buffer and needs no display.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// GDI colour: R + 256 G + 65536 B.
using ColorRef = std::uint32_t;
// Buffer pixel: B + 256 G + 65536 R, high byte 0.
using Pixel = std::uint32_t;

constexpr Pixel colorref_to_pixel(ColorRef c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr ColorRef pixel_to_colorref(Pixel p) {
  return colorref_to_pixel(p);
}

// Edges run left..right-1 and top..bottom-1, as GDI rectangles do.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct Point {
  int x = 0;
  int y = 0;
};

// A solid pen; widths below 1 draw one pixel wide, as GDI's width 0 does.
struct Pen {
  ColorRef colour = 0;
  int width = 1;
};

struct Brush {
  ColorRef colour = 0;
  bool hollow = false;
};

// A picture to stretch onto the canvas (a bitmap resource): pixels as in the canvas.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // width * height, row 0 on top
  Pen pen;                    // selected into the context
  Brush brush;
};

// Sets the size; the overlapping part of the old content stays, the rest is black.
void resize_canvas(Canvas& canvas, int width, int height);

inline Pixel pixel_at(const Canvas& canvas, int x, int y) {
  return canvas.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width) +
                       static_cast<std::size_t>(x)];
}

// FillRect with a solid brush of the given colour.
void fill_rect(Canvas& canvas, const Rect& rect, ColorRef colour);

// Ellipse in the box left..right-1, top..bottom-1: the inside with the selected brush
// (none when hollow), then the outline with the selected pen. A wide pen is centred
// on the outline and so reaches (width - 1) / 2 pixels beyond the box.
void draw_ellipse(Canvas& canvas, const Rect& box);

// Polyline with the selected pen; like GDI, the last point itself is not drawn.
void draw_polyline(Canvas& canvas, std::span<const Point> points);

// StretchBlt of the whole picture onto dest with a plain copy, nearest pixel.
void stretch_picture(Canvas& canvas, const Rect& dest, const Picture& picture);

// Transfer of a top-down 32-bit bitmap (width x height pixels, bytes B, G, R, 0)
// with its top-left corner at (x, y).
void draw_bitmap(Canvas& canvas, int x, int y, int width, int height,
                 std::span<const Pixel> bitmap);

// Reads the pixels of (x, y, width, height) back, top row first, or bottom row first
// when bottom_up is set (the row order of a bitmap file). Pixels outside the buffer
// read as black.
std::vector<Pixel> read_pixels(const Canvas& canvas, int x, int y, int width, int height,
                               bool bottom_up = false);

}  // namespace platform
