#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "bspline/failure.h"
#include "bspline/interpolate.h"
#include "bspline/knots.h"
#include "bspline/value_grid.h"
#include "textio/records.h"
#include "viewer/bloch_transform.h"
#include "viewer/colour_map.h"
#include "viewer/main_progress.h"
#include "viewer/map_render.h"
#include "viewer/map_transforms.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/parallel_rows.h"
#include "viewer/mode/regions.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {
namespace {

// Order 3 means piecewise quadratics, which need at least 3 points per side; both views test for
// that before they fit.
constexpr int kOrder = 3;
// 1.01 and 0.1 rounded to single precision and widened again, so they differ from the decimal
// values by about one part in 10^8.
constexpr double kSingleOnePointZeroOne = 1.0099999904632568;
constexpr double kSingleTenth = 0.10000000149011612;

// The spline fitted to the grid of displayed values.
struct Fit {
  int n = 0;
  // coef has two roles: grid values before fit(), spline coefficients after it. In both, the x
  // index runs fastest. The knot vectors hold n + kOrder entries each and are empty until fit().
  std::vector<double> x, y, xknot, yknot, coef;
};

// A fit of n points per side, its abscissae and grid values still to be filled.
Fit sized_fit(int n) {
  Fit f;
  f.n = n;
  f.x.resize(std::size_t(n));
  f.y.resize(std::size_t(n));
  f.coef.resize(std::size_t(n) * n);
  return f;
}

struct Range {
  double min, max;
};

// Turns the grid values in f.coef into spline coefficients in place. x and y must be complete
// beforehand, since the knots are derived from them, and evaluate() may be called only afterwards.
void fit(Fit& f) {
  f.xknot.resize(std::size_t(f.n) + kOrder);
  f.yknot.resize(std::size_t(f.n) + kOrder);
  f.coef.resize(std::size_t(f.n) * f.n);
  bspline::dbsnak(f.n, f.x.data(), kOrder, f.xknot.data());
  bspline::dbsnak(f.n, f.y.data(), kOrder, f.yknot.data());
  // f.coef holds the grid values on entry; dbs2in reads them before writing.
  const std::vector<double> values = f.coef;
  bspline::dbs2in(f.n, f.x.data(), f.n, f.y.data(), values.data(), f.n, kOrder, kOrder,
                  f.xknot.data(), f.yknot.data(), f.coef.data());
}

// Runs body(first, last) over the pixel columns, in runs of at most `run` neighbouring
// columns that the threads, started once, take one at a time in order. The progress
// bar moves once per block of columns, in block order, from the calling thread, once
// every column of the block is done; with progress, no run crosses a block. A failure
// of body on any thread stops the runs and is thrown again here, on the calling thread.
template <typename Body>
void for_column_runs(ViewerState& s, int width, bool progress, int run, Body body) {
  const int threads = default_grid_threads();
  const int block = std::max(1, threads * 4);
  std::vector<int> starts;
  for (int px = 0; px < width;) {
    starts.push_back(px);
    px = std::min(px + std::max(run, 1), width);
    if (progress) px = std::min(px, (starts.back() / block + 1) * block);
  }
  starts.push_back(width);
  const int runs = int(starts.size()) - 1;
  parallel_rows(
      s.run.seams, runs, threads,
      [&](int k) { body(starts[std::size_t(k)], starts[std::size_t(k) + 1]); },
      [&](int k) {
        // With progress no run crosses a block, so a block is done with its last run.
        const int end = starts[std::size_t(k) + 1];
        if (!progress || (end % block != 0 && end != width)) return;
        MainProgress{s}.at(end - 1);
      });
}

// Columns per run of the passes over the pixels: a run walks its rows in turn, along
// the row-major arrays rather than down them, and threads rarely share a cache line.
constexpr int kColumnRun = 8;

// The pixels' points form a tensor grid: x follows the column, y the row.
struct PixelPoints {
  std::vector<double> x, y;
};

template <typename Sample>
PixelPoints pixel_points(int w, int h, Sample sample) {
  PixelPoints p;
  p.x.resize(std::size_t(std::max(w, 0)));
  p.y.resize(std::size_t(std::max(h, 0)));
  double unused;
  for (int px = 0; px < w; ++px) sample(px, 0, p.x[std::size_t(px)], unused);
  for (int py = 0; py < h; ++py) sample(0, py, unused, p.y[std::size_t(py)]);
  return p;
}

// dbs2vl's value at every pixel, evaluated as one grid in bands of columns, one band
// per thread; each band writes its own columns of `values` only. The failure thrown is
// that of the lowest failing band, which is the first one met column by column.
void evaluate_pixels(ViewerState& s, const Fit& f, const PixelPoints& p,
                     std::vector<double>& values) {
  const int w = int(p.x.size()), h = int(p.y.size());
  const int threads = default_grid_threads();
  const int band = std::max(1, (w + threads - 1) / threads);
  std::vector<std::exception_ptr> failures(std::size_t(std::max(w, 0) / band + 1));
  for_column_runs(s, w, false, band, [&](int first, int last) {
    try {
      bspline::dbs2vl_grid(last - first, p.x.data() + first, h, p.y.data(), kOrder, kOrder,
                           f.xknot.data(), f.yknot.data(), f.n, f.n, f.coef.data(),
                           values.data() + first, w);
    } catch (const bspline::Failure&) {
      failures[std::size_t(first / band)] = std::current_exception();
    }
  });
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// The two passes over the pixels: interpolated values (widening the range where
// asked), then colours. `masked` is evaluated per pixel.
template <typename Sample, typename Masked>
void compute_image(ViewerState& s, const Fit& f, Range& range, bool widen, bool second_progress,
                   Sample sample, Masked masked) {
  InterpolationCache& c = s.interpolation;
  const int w = s.map.viewport_width, h = s.map.viewport_height;
  std::vector<unsigned char> mask(std::size_t(w) * h, 0);
  std::vector<Range> column_range(std::size_t(std::max(w, 0)), Range{range.min, range.max});
  MainProgress{s}.range(w);
  const PixelPoints points = pixel_points(w, h, sample);
  evaluate_pixels(s, f, points, c.values);
  // Each column's range still meets its pixels from the top row down.
  for_column_runs(s, w, true, kColumnRun, [&](int first, int last) {
    for (int py = 0; py < h; ++py) {
      const double y = points.y[std::size_t(py)];
      for (int px = first; px < last; ++px) {
        const std::size_t at = std::size_t(py) * w + px;
        const double v = c.values[at];
        mask[at] = masked(points.x[std::size_t(px)], y) ? 1 : 0;
        if (widen && !mask[at]) {
          Range& r = column_range[std::size_t(px)];
          if (v > r.max) r.max = v;
          if (v < r.min) r.min = v;
        }
      }
    }
  });
  for (const Range& r : column_range) {
    range.max = std::max(range.max, r.max);
    range.min = std::min(range.min, r.min);
  }
  const ColourSettings colours = colour_settings(s);
  for_column_runs(s, w, second_progress, kColumnRun, [&](int first, int last) {
    for (int py = 0; py < h; ++py) {
      for (int px = first; px < last; ++px) {
        const std::size_t at = std::size_t(py) * w + px;
        c.pixels[at] =
            mask[at] ? 0u : value_to_dib_pixel(colours, c.values[at], range.min, range.max);
      }
    }
  });
}

void start_computation(ViewerState& s) {
  InterpolationCache& c = s.interpolation;
  s.run.computation_busy = true;
  call_hook(s.hooks.disable_compute_controls, s);
  s.run.interp_cache_invalid = false;
  const std::size_t n = std::size_t(std::max(s.map.viewport_width, 0)) *
                        std::size_t(std::max(s.map.viewport_height, 0));
  c.values.assign(n, 0.0);
  c.pixels.assign(n, 0u);
  MainProgress{s}.status("Interpolating...");
}

void finish_computation(ViewerState& s) {
  InterpolationCache& c = s.interpolation;
  c.key_width = s.map.viewport_width;
  c.key_height = s.map.viewport_height;
  call_hook(s.hooks.enable_compute_controls, s);
  MainProgress{s}.status("Ready");
  s.run.computation_busy = false;
}

// A failure of the spline library: reported instead of ending. The image is black
// and stays until what it shows changes, so a repaint does not fail and ask again.
void abandon_computation(ViewerState& s, const bspline::Failure& failure) {
  std::fill(s.interpolation.pixels.begin(), s.interpolation.pixels.end(), 0u);
  std::fill(s.interpolation.values.begin(), s.interpolation.values.end(), 0.0);
  // Finishing comes before the message box, so the controls are enabled and the busy flag is clear
  // while the box is open.
  finish_computation(s);
  if (s.message_boxes) {
    const std::string text = std::string("The map could not be interpolated: ") +
                             std::string(textio::trim_right(failure.what()));
    s.message_boxes->show({text, "Lumorra Error:", platform::Buttons::ok, platform::Icon::error});
  }
}

// Tests only the stale flag, an empty buffer and the size. The selection keys are compared in the
// two redraw functions, which raise the flag on a mismatch before calling this.
bool needs_image(const ViewerState& s) {
  const InterpolationCache& c = s.interpolation;
  return s.run.interp_cache_invalid || c.pixels.empty() || c.key_width != s.map.viewport_width ||
         c.key_height != s.map.viewport_height;
}

void paint_image(ViewerState& s, platform::Canvas& canvas) {
  const InterpolationCache& c = s.interpolation;
  if (c.pixels.empty()) return;
  // Drawn at the size it was computed for, not the current viewport size: the two can differ when
  // the image was stale but could not be recomputed.
  platform::draw_bitmap(canvas, 0, 0, c.key_width, c.key_height, c.pixels);
}

void finish_painting(ViewerState& s) {
  MainProgress{s}.clear();
  update_window_size_labels(s);
}

void redraw_field_view(ViewerState& s) {
  if (!s.loaded.coefficients.present) return;
  const ViewSettings& v = s.settings;
  Range range{v.colour_min, v.colour_max};
  if (v.use_extremal_values) {
    range.min = s.extremal.min_at(v.field_sel, v.component_sel, v.part_sel, v.region_sel,
                                  table_mode(v.flux_norm_mode));
    range.max =
        kSingleOnePointZeroOne * s.extremal.max_at(v.field_sel, v.component_sel, v.part_sel,
                                                   v.region_sel, table_mode(v.flux_norm_mode));
    // A constant quantity: the range runs downwards from max + 0.1.
    if (range.min == range.max) range.min = range.max + kSingleTenth;
  }
  {
    platform::DeviceContext dc(*s.map_window);
    platform::Canvas& canvas = dc.canvas();
    if (!s.run.structure_view) {
      InterpolationCache& c = s.interpolation;
      const int n = s.grids.computed_resolution;
      const double box[4] = {v.view_box.xmin, v.view_box.xmax, v.view_box.ymin, v.view_box.ymax};
      if (c.key_field != v.field_sel || c.key_component != v.component_sel ||
          c.key_part != v.part_sel || c.key_resolution != n ||
          c.key_file_path != s.files.current_file_path || !std::equal(box, box + 4, c.key_box)) {
        s.run.interp_cache_invalid = true;
      }
      const FieldGrid& grid = field_grid(s.grids, v.field_sel);
      if (needs_image(s) && grid.side == n && n >= kOrder) {
        c.key_field = v.field_sel;
        c.key_component = v.component_sel;
        c.key_part = v.part_sel;
        c.key_resolution = n;
        c.key_file_path = s.files.current_file_path;
        std::copy(box, box + 4, c.key_box);
        start_computation(s);
        try {
          Fit f = sized_fit(n);
          const MapFrame frame = map_frame(s);
          // x follows i only and y j only; row by row, the grid's planes and the values
          // are met in memory order.
          double unused;
          for (int i = 1; i <= n; ++i) grid_to_world(frame, i, 1, f.x[std::size_t(i - 1)], unused);
          for (int j = 1; j <= n; ++j) grid_to_world(frame, 1, j, unused, f.y[std::size_t(j - 1)]);
          std::complex<double> sample[8];  // all of it refilled for every point
          for (int j = 1; j <= n; ++j) {
            for (int i = 1; i <= n; ++i) {
              for (int k = 0; k < 8; ++k) sample[k] = grid.at(i, j, k + 1);
              f.coef[std::size_t(j - 1) * n + std::size_t(i - 1)] =
                  display_part_value(sample, s.extremal, v.flux_norm_mode, v.field_sel,
                                     v.component_sel, v.part_sel, 0);
            }
          }
          fit(f);
          const bool no_cladding = v.no_cladding, no_jacket = v.no_jacket;
          compute_image(
              s, f, range, v.use_extremal_values, true,
              [&](int px, int py, double& x, double& y) { pixel_to_world(frame, px, py, x, y); },
              [&](double x, double y) {
                if (!no_cladding && !no_jacket) return false;
                const int code = point_region(s.loaded.structure, x, y);
                return (no_cladding && code == kRegionCladding) ||
                       (no_jacket && code == kRegionJacket);
              });
          finish_computation(s);
        } catch (const bspline::Failure& failure) {
          abandon_computation(s, failure);
        }
      }
      paint_image(s, canvas);
    }
    if (v.draw_cylinders || s.run.structure_view) draw_cylinder_outlines(s, canvas);
  }
  finish_painting(s);
}

void redraw_bloch_view(ViewerState& s) {
  BlochResult& b = s.bloch;
  const ViewSettings& v = s.settings;
  const int fsel = v.bloch_field_sel, msel = v.bloch_order_sel;
  // Orders run from -b.order to b.order + 1, so for order 2 the values -2 to 3 pass. Any other
  // selection returns before the window is touched.
  if (!b.present || fsel < 1 || fsel > 2 || msel < -b.order || msel > b.order + 1) return;
  const int r = b.computed_resolution;
  Range range{v.colour_min, v.colour_max};
  if (v.use_extremal_values) {
    // The stored peak position, i under 1 and j under 2, gives the largest intensity without a
    // search; the range then runs from 0 to 1.01 times it.
    const int pi = b.peak_index[bloch_peak_index(b, 1, fsel, msel)];
    const int pj = b.peak_index[bloch_peak_index(b, 2, fsel, msel)];
    range = {0.0, kSingleOnePointZeroOne * b.intensities[bloch_index(b, pi, pj, fsel, msel)]};
  }
  {
    platform::DeviceContext dc(*s.map_window);
    platform::Canvas& canvas = dc.canvas();
    InterpolationCache& c = s.interpolation;
    if (!s.run.structure_view) {
      // Both views share one cache. The component is 7 here and something else in the field view,
      // so the component key alone makes an image of the other view stale.
      if (c.key_bloch_field != fsel || c.key_bloch_order != msel ||
          c.key_component != v.component_sel || c.key_part != v.part_sel ||
          c.key_resolution != s.grids.computed_resolution ||
          c.key_file_path != s.files.current_file_path) {
        s.run.interp_cache_invalid = true;
      }
      if (r < kOrder) {
        // Too few wave vectors for the spline: say so once, paint nothing.
        if (!c.bloch_refusal_shown && s.message_boxes) {
          s.message_boxes->show(
              {"The Bloch transform needs a resolution of at least 3 to be "
               "interpolated.",
               "Lumorra Error:", platform::Buttons::ok, platform::Icon::none});
        }
        // The flag keeps repaints from showing the box again until an image is next computed.
        // Clearing the pixels makes paint_image do nothing and needs_image ask for an image once r
        // is large enough.
        c.bloch_refusal_shown = true;
        c.pixels.clear();
      } else if (needs_image(s)) {
        c.bloch_refusal_shown = false;
        c.key_bloch_field = fsel;
        c.key_bloch_order = msel;
        c.key_component = v.component_sel;
        c.key_part = v.part_sel;
        c.key_resolution = s.grids.computed_resolution;
        c.key_file_path = s.files.current_file_path;
        start_computation(s);
        try {
          Fit f = sized_fit(r);
          const MapFrame frame = map_frame(s);
          for (int i = 1; i <= r; ++i) {
            for (int j = 1; j <= r; ++j) {
              bloch_index_to_kspace(frame, i, j, f.x[std::size_t(i - 1)], f.y[std::size_t(j - 1)]);
              std::complex<double>& a = b.amplitudes[bloch_index(b, i, j, fsel, msel)];
              double value;
              if (v.part_sel == kPartLog) {
                // This writes into the stored Bloch result: a zero amplitude becomes 1e-60, and a
                // later pass recognises that marker. It is drawn at range.min, since its logarithm
                // of -60 would pull a widened range far down.
                if (std::abs(a) == 0.0) a = {1e-60, 0.0};
                value = a == std::complex<double>(1e-60, 0.0) ? range.min : std::log10(std::abs(a));
              } else {
                value = displayed_part(a, v.part_sel);
              }
              f.coef[std::size_t(j - 1) * r + std::size_t(i - 1)] = value;
            }
          }
          fit(f);
          // No pixel is masked here, and the colour pass leaves the progress bar alone.
          compute_image(
              s, f, range, v.use_extremal_values, false,
              [&](int px, int py, double& x, double& y) { pixel_to_kspace(frame, px, py, x, y); },
              [](double, double) { return false; });
          finish_computation(s);
        } catch (const bspline::Failure& failure) {
          abandon_computation(s, failure);
        }
      }
    }
    paint_image(s, canvas);
    if (v.draw_cylinders || s.run.structure_view) draw_zone_polygon(s, canvas);
  }
  finish_painting(s);
}

}  // namespace

// Component 7 selects the Bloch transform; all other values go to the field view. Without a map
// window nothing is computed.
void redraw_map_interpolated(ViewerState& state) {
  if (!state.map_window) return;
  if (state.settings.component_sel == 7) {
    redraw_bloch_view(state);
  } else {
    redraw_field_view(state);
  }
}

}  // namespace viewer
