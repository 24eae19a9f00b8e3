#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

std::size_t offset(const Canvas& canvas, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width) +
         static_cast<std::size_t>(x);
}

// Fills columns x0..x1 of row y, clipped.
void fill_span(Canvas& canvas, int y, int x0, int x1, Pixel pixel) {
  if (y < 0 || y >= canvas.height) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, canvas.width - 1);
  if (x0 > x1) return;
  std::fill_n(canvas.pixels.begin() + static_cast<std::ptrdiff_t>(offset(canvas, x0, y)),
              x1 - x0 + 1, pixel);
}

int pen_width(const Pen& pen) {
  return std::max(pen.width, 1);
}

// One axis of an ellipse's box, in edge coordinates: the box edges low..high span the
// pixels low..high-1, so pixel p has its centre at p + 0.5.
struct Axis {
  int sum;  // low + high, twice the centre
  double centre;
  double half;  // semi-axis
};

Axis make_axis(int low, int high) {
  return {low + high, 0.5 * (low + high), 0.5 * (high - low)};
}

// The pixels of one line across the ellipse (semi-axes a along `along`, b across it)
// whose centres lie inside it, at the line whose centre is `at` across. The far end
// is the mirror image of the near one, so the shape is exactly symmetric whatever the
// rounding. With keep_centre a line that crosses the ellipse keeps at least its centre
// pixels, so thin ellipses still touch every edge of their box.
bool ellipse_line(const Axis& along, const Axis& across, double a, double b, int at,
                  bool keep_centre, int& p0, int& p1) {
  if (a <= 0 || b <= 0) return false;
  const double d = at + 0.5 - across.centre;
  const double q = 1.0 - (d * d) / (b * b);
  if (q < 0) return false;
  const double half = a * std::sqrt(q);
  p0 = static_cast<int>(std::ceil(along.centre - half - 0.5));
  if (keep_centre) p0 = std::min(p0, static_cast<int>(std::floor(0.5 * (along.sum - 1))));
  p1 = along.sum - 1 - p0;
  return p0 <= p1;
}

void fill_column(Canvas& canvas, int x, int y0, int y1, Pixel pixel) {
  if (x < 0 || x >= canvas.width) return;
  y0 = std::max(y0, 0);
  y1 = std::min(y1, canvas.height - 1);
  for (int y = y0; y <= y1; ++y) canvas.pixels[offset(canvas, x, y)] = pixel;
}

void fill_line(Canvas& canvas, bool by_columns, int at, int p0, int p1, Pixel pixel) {
  if (by_columns) {
    fill_column(canvas, at, p0, p1, pixel);
  } else {
    fill_span(canvas, at, p0, p1, pixel);
  }
}

// The ring between the outer and the inner ellipse, scanned by rows or by columns.
void draw_ring(Canvas& canvas, const Axis& ax, const Axis& ay, double half_width, bool by_columns,
               Pixel ink) {
  const Axis& along = by_columns ? ay : ax;
  const Axis& across = by_columns ? ax : ay;
  const double outer_a = along.half - 0.5 + half_width, outer_b = across.half - 0.5 + half_width;
  const double inner_a = along.half - 0.5 - half_width, inner_b = across.half - 0.5 - half_width;
  const int limit = (by_columns ? canvas.width : canvas.height) - 1;
  const int first = std::max(static_cast<int>(std::floor(across.centre - outer_b)) - 1, 0);
  const int last = std::min(static_cast<int>(std::ceil(across.centre + outer_b)) + 1, limit);
  for (int at = first; at <= last; ++at) {
    int o0 = 0, o1 = 0;
    if (!ellipse_line(along, across, outer_a, outer_b, at, true, o0, o1)) continue;
    int i0 = 0, i1 = 0;
    if (ellipse_line(along, across, inner_a, inner_b, at, false, i0, i1)) {
      fill_line(canvas, by_columns, at, o0, i0 - 1, ink);
      fill_line(canvas, by_columns, at, i1 + 1, o1, ink);
    } else {
      fill_line(canvas, by_columns, at, o0, o1, ink);
    }
  }
}

void plot_pen(Canvas& canvas, int x, int y, int width, Pixel pixel) {
  // Square footprint; a one-pixel pen touches only (x, y).
  const int lo = -(width - 1) / 2;
  for (int dy = lo; dy < lo + width; ++dy)
    fill_span(canvas, y + dy, x + lo, x + lo + width - 1, pixel);
}

}  // namespace

void resize_canvas(Canvas& canvas, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == canvas.width && height == canvas.height) return;
  std::vector<Pixel> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const int w = std::min(width, canvas.width);
  const int h = std::min(height, canvas.height);
  for (int y = 0; y < h; ++y) {
    std::copy_n(canvas.pixels.begin() + static_cast<std::ptrdiff_t>(offset(canvas, 0, y)), w,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  }
  canvas.pixels = std::move(pixels);
  canvas.width = width;
  canvas.height = height;
}

void fill_rect(Canvas& canvas, const Rect& rect, ColorRef colour) {
  const int x0 = std::max(rect.left, 0);
  const int x1 = std::min(rect.right, canvas.width);
  const int y0 = std::max(rect.top, 0);
  const int y1 = std::min(rect.bottom, canvas.height);
  if (x0 >= x1 || y0 >= y1) return;
  const Pixel pixel = colorref_to_pixel(colour);
  for (int y = y0; y < y1; ++y) {
    std::fill_n(canvas.pixels.begin() + static_cast<std::ptrdiff_t>(offset(canvas, x0, y)), x1 - x0,
                pixel);
  }
}

void draw_ellipse(Canvas& canvas, const Rect& box) {
  int left = box.left, right = box.right, top = box.top, bottom = box.bottom;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return;
  const Axis ax = make_axis(left, right), ay = make_axis(top, bottom);

  if (!canvas.brush.hollow) {
    const Pixel fill = colorref_to_pixel(canvas.brush.colour);
    for (int y = std::max(top, 0); y < std::min(bottom, canvas.height); ++y) {
      int x0 = 0, x1 = 0;
      if (ellipse_line(ax, ay, ax.half, ay.half, y, true, x0, x1))
        fill_span(canvas, y, x0, x1, fill);
    }
  }

  // The outline is the ring of pixel centres within half the pen width of the path
  // through the centres of the box's edge pixels. Scanning it both ways keeps the
  // pixels at the ends of both axes, which one direction alone can miss.
  const double half_width = 0.5 * pen_width(canvas.pen);
  const Pixel ink = colorref_to_pixel(canvas.pen.colour);
  draw_ring(canvas, ax, ay, half_width, false, ink);
  draw_ring(canvas, ax, ay, half_width, true, ink);
}

void draw_polyline(Canvas& canvas, std::span<const Point> points) {
  const int width = pen_width(canvas.pen);
  const Pixel ink = colorref_to_pixel(canvas.pen.colour);
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Bresenham from the segment's start up to, not including, its end.
    int x = points[i - 1].x, y = points[i - 1].y;
    const int x_end = points[i].x, y_end = points[i].y;
    const int dx = std::abs(x_end - x), dy = -std::abs(y_end - y);
    const int sx = x < x_end ? 1 : -1, sy = y < y_end ? 1 : -1;
    int err = dx + dy;
    while (x != x_end || y != y_end) {
      plot_pen(canvas, x, y, width, ink);
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  }
}

void stretch_picture(Canvas& canvas, const Rect& dest, const Picture& picture) {
  const long long dw = dest.right - dest.left, dh = dest.bottom - dest.top;
  if (dw <= 0 || dh <= 0 || picture.width <= 0 || picture.height <= 0) return;
  if (picture.pixels.size() <
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
    return;
  const int x0 = std::max(dest.left, 0), x1 = std::min(dest.right, canvas.width);
  const int y0 = std::max(dest.top, 0), y1 = std::min(dest.bottom, canvas.height);
  for (int y = y0; y < y1; ++y) {
    // The source pixel whose area holds the centre of the destination pixel.
    const long long sy = (2LL * (y - dest.top) + 1) * picture.height / (2 * dh);
    const Pixel* row = picture.pixels.data() + sy * picture.width;
    Pixel* out = canvas.pixels.data() + offset(canvas, 0, y);
    for (int x = x0; x < x1; ++x) {
      const long long sx = (2LL * (x - dest.left) + 1) * picture.width / (2 * dw);
      out[x] = row[sx];
    }
  }
}

void draw_bitmap(Canvas& canvas, int x, int y, int width, int height,
                 std::span<const Pixel> bitmap) {
  if (width <= 0 || height <= 0) return;
  if (bitmap.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return;
  const int x0 = std::max(x, 0), x1 = std::min(x + width, canvas.width);
  const int y0 = std::max(y, 0), y1 = std::min(y + height, canvas.height);
  if (x0 >= x1) return;
  for (int row = y0; row < y1; ++row) {
    const Pixel* src = bitmap.data() + static_cast<std::size_t>(row - y) * width + (x0 - x);
    std::copy_n(src, x1 - x0,
                canvas.pixels.begin() + static_cast<std::ptrdiff_t>(offset(canvas, x0, row)));
  }
}

std::vector<Pixel> read_pixels(const Canvas& canvas, int x, int y, int width, int height,
                               bool bottom_up) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<Pixel> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const int x0 = std::max(x, 0), x1 = std::min(x + width, canvas.width);
  if (x0 >= x1) return out;
  for (int row = 0; row < height; ++row) {
    const int src_y = y + row;
    if (src_y < 0 || src_y >= canvas.height) continue;
    const int out_row = bottom_up ? height - 1 - row : row;
    std::copy_n(canvas.pixels.begin() + static_cast<std::ptrdiff_t>(offset(canvas, x0, src_y)),
                x1 - x0, out.begin() + static_cast<std::ptrdiff_t>(out_row) * width + (x0 - x));
  }
  return out;
}

}  // namespace platform
