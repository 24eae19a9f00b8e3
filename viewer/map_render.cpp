/*
 * Paints the Map window from the current state. redraw_map chooses one picture: the interpolated
 * map, the Bloch view, a placeholder when there are no grids, or the field cells with the cylinder
 * outlines. Cells are coloured by reducing a complex sample to its displayed part and placing that
 * within a minimum and maximum, which are either set by the user or taken from stored extremes.
 * The reshape callback keeps the viewport size and pen width that later paints use, and the two
 * direct views end by refreshing the window size labels.
 */
#include "viewer/map_render.h"

#include <cmath>

#include "resources/bitmaps.h"
#include "resources/viewer_ids.h"
#include "textio/free_form.h"
#include "textio/records.h"
#include "viewer/bloch_transform.h"
#include "viewer/colour_map.h"
#include "viewer/map_transforms.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {
namespace {

platform::ColorRef outline_colour(const ViewerState& s) {
  return s.settings.inverse_colours ? 0x000000 : kOutlineWhite;
}

// The displayed value of a cell; log of an exact zero (or of the statistics' 1e-60)
// shows the range minimum.
double cell_value(std::complex<double> z, int part, double min) {
  // The comparison is exact and applies to the log part alone; other parts show a zero as it is.
  if (part == kPartLog &&
      ((z.real() == 0.0 && z.imag() == 0.0) || (z.real() == 1e-60 && z.imag() == 0.0))) {
    return min;
  }
  return displayed_part(z, part);
}

// A bitmap that is not found leaves the picture as constructed; redraw_map paints nothing when the
// width is 0.
platform::Picture placeholder_picture() {
  platform::Picture p;
  if (const resources::Bitmap* b = resources::find_bitmap(kPlaceholderBitmap)) {
    p.width = b->width;
    p.height = b->height;
    p.pixels = b->pixels;
  }
  return p;
}

void paint_field_cells(ViewerState& s, platform::Canvas& canvas, double min, double max) {
  const FieldGrid& f = field_grid(s.grids, s.settings.field_sel);
  const FieldGrid& e = s.grids.e_grid;
  const int n = s.grids.computed_resolution;
  // Both grids are read up to n in each direction below, so a grid of another size would be
  // indexed wrongly. The map is then left as it was.
  if (f.side != n || e.side != n) return;
  const MapFrame frame = map_frame(s);
  const ColourSettings colours = colour_settings(s);
  const int component = s.settings.component_sel, part = s.settings.part_sel;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      const PixelRect r = grid_cell_rect(frame, i, j);
      // Component 8 of the E grid holds the region code, whichever field is displayed: 2 marks
      // cladding and 1 marks jacket. Cells of a hidden region are painted black.
      const double code = e.at(i, j, 8).real();
      platform::ColorRef colour;
      if ((s.settings.no_cladding && code == 2.0) || (s.settings.no_jacket && code == 1.0)) {
        colour = 0;
      } else {
        colour = value_to_colorref(colours, cell_value(f.at(i, j, component), part, min), min, max);
      }
      platform::fill_rect(canvas, {r.left, r.top, r.right, r.bottom}, colour);
    }
  }
}

void paint_bloch_view(ViewerState& s) {
  const BlochResult& b = s.bloch;
  const int f = s.settings.bloch_field_sel, m = s.settings.bloch_order_sel;
  // Guards the array indexing below. Orders run from -order to order + 1, so an order of 2 allows
  // -2 to 3.
  if (!b.present || b.computed_resolution < 1 || f < 1 || f > 2 || m < -b.order ||
      m > b.order + 1) {
    return;
  }
  double min = s.settings.colour_min, max = s.settings.colour_max;
  // The range runs from 0 to the intensity at the peak cell of this field and order, found through
  // its two stored indices.
  if (s.settings.use_extremal_values) {
    min = 0.0;
    const int pi = b.peak_index[bloch_peak_index(b, 1, f, m)];
    const int pj = b.peak_index[bloch_peak_index(b, 2, f, m)];
    max = b.intensities[bloch_index(b, pi, pj, f, m)];
  }
  {
    // The inner block ends the device context before the labels are updated.
    platform::DeviceContext dc(*s.map_window);
    platform::Canvas& canvas = dc.canvas();
    if (!s.run.structure_view) {
      const MapFrame frame = map_frame(s);
      const ColourSettings colours = colour_settings(s);
      const int r = b.computed_resolution, part = s.settings.part_sel;
      for (int i = 1; i <= r; ++i) {
        for (int j = 1; j <= r; ++j) {
          const PixelRect rect = bloch_cell_rect(frame, i, j);
          const double v = cell_value(b.amplitudes[bloch_index(b, i, j, f, m)], part, min);
          platform::fill_rect(canvas, {rect.left, rect.top, rect.right, rect.bottom},
                              value_to_colorref(colours, v, min, max));
        }
      }
    }
    if (s.settings.draw_cylinders || s.run.structure_view) draw_zone_polygon(s, canvas);
  }
  update_window_size_labels(s);
}

}  // namespace

ColourSettings colour_settings(const ViewerState& s) {
  return {s.settings.colour, s.settings.inverse_colours, s.settings.contour,
          s.settings.interpolate};
}

void map_display_callback(ViewerState& state) {
  redraw_map(state);
}

// Only records the new size and what depends on it; the painting is left to a later redraw.
void map_reshape_callback(ViewerState& state, int width, int height) {
  state.map.viewport_width = width;
  state.map.viewport_height = height;
  // Every resize returns the map to direct painting.
  state.settings.interpolate = false;
  if (state.dialogs && state.dlg_main) {
    state.dialogs->set_logical(*state.dlg_main, main_ids::kInterpolate, false);
  }
  const std::int32_t area = width * height;
  // One pixel plus one for each full 200 pixels of the mean side: 400 x 400 gives 3, and 190 x 190
  // gives 1.
  state.map.outline_pen_width = int(std::floor(std::sqrt(double(area)) / 200.0)) + 1;
}

void set_map_title(ViewerState& state) {
  if (!state.map_window) return;
  const std::string path(textio::trim_right(state.files.current_file_path));
  if (path.empty()) {
    state.map_window->set_title("Lumorra: No file open");
    return;
  }
  // Names from the files may use either separator.
  const std::size_t cut = path.find_last_of("\\/");
  // Keeps what follows the last separator of either kind; a path with none is shown whole.
  state.map_window->set_title(cut == std::string::npos ? path : path.substr(cut + 1));
}

// The caller must have made sure that there is a map window, as redraw_map does. The client size
// is stored even when no dialog can show it.
void update_window_size_labels(ViewerState& state) {
  const platform::ClientSize size = state.map_window->client_size();
  state.map.client_width = size.width;
  state.map.client_height = size.height;
  if (!state.dialogs || !state.dlg_main) return;
  state.dialogs->set_text(*state.dlg_main, main_ids::kWindowWidth,
                          textio::trim_right(textio::list_text({std::int32_t(size.width)})));
  state.dialogs->set_text(*state.dlg_main, main_ids::kWindowHeight,
                          textio::trim_right(textio::list_text({std::int32_t(size.height)})));
}

// Draws on a canvas that the caller owns, and puts its pen and brush back at the end because the
// colours change from one cylinder to the next.
void draw_cylinder_outlines(ViewerState& s, platform::Canvas& canvas) {
  const platform::ColorRef outline = outline_colour(s);
  const platform::Pen old_pen = canvas.pen;
  const platform::Brush old_brush = canvas.brush;
  const platform::Pen pen{outline, s.map.outline_pen_width};
  // The second value is set when filling is off, so that just the outline shows.
  const platform::Brush brush{outline, !s.settings.fill_cylinders};
  const MapFrame frame = map_frame(s);
  const CylinderTable& t = s.loaded.structure.cylinders;
  const int groups = walkable_group_count(t);
  for (int g = 1; g <= groups; ++g) {
    for (int m = 1; m <= members_in_group(t, g); ++m) {
      const Cylinder& c = t.cell(g, m);
      const double cx = c.rho * std::cos(c.phi), cy = c.rho * std::sin(c.phi);
      platform::Rect box;
      // World y grows upwards and pixel y downwards, so the top left corner takes cy + radius. A
      // cylinder at rho 2, phi 0 with radius 0.5 has the corners (1.5, 0.5) and (2.5, -0.5).
      world_to_pixel(frame, cx - c.radius, cy + c.radius, box.left, box.top);
      world_to_pixel(frame, cx + c.radius, cy - c.radius, box.right, box.bottom);
      if (c.colour != kColourPlain) {
        // The highlighted cylinder in its own colour.
        canvas.pen = {c.colour, s.map.outline_pen_width};
        canvas.brush = {c.colour, !s.settings.fill_cylinders};
      } else {
        canvas.pen = pen;
        canvas.brush = brush;
      }
      platform::draw_ellipse(canvas, box);
    }
  }
  canvas.pen = old_pen;
  canvas.brush = old_brush;
}

void draw_zone_polygon(ViewerState& s, platform::Canvas& canvas) {
  const platform::Pen old_pen = canvas.pen;
  canvas.pen = {outline_colour(s), s.map.outline_pen_width};
  const MapFrame frame = map_frame(s);
  platform::Point points[7];
  for (int k = 0; k < 7; ++k) {
    // The seventh point repeats vertex 0 (6 % 6), which closes the hexagon, since a polyline does
    // not close itself.
    const auto& v = s.loaded.lattice.zone_vertices[k % 6];
    kspace_to_pixel(frame, v[0], v[1], points[k].x, points[k].y);
  }
  platform::draw_polyline(canvas, points);
  canvas.pen = old_pen;
}

void redraw_map(ViewerState& s) {
  // While the busy flag is set a run may be rewriting the grids, so the window keeps its old
  // picture.
  if (s.run.computation_busy || !s.map_window) return;
  set_map_title(s);
  // Nothing to show yet: said in words, or the previous picture would pass for it.
  if (s.settings.component_sel == 7 && !s.bloch.present && s.dialogs && s.dlg_main)
    s.dialogs->set_text(*s.dlg_main, main_ids::kStatus,
                        "No Bloch transform has been computed yet.");
  // Comes before the Bloch and grid tests, so the interpolated painter also receives component 7
  // and states without grids.
  if (s.settings.interpolate) {
    redraw_map_interpolated(s);
    return;
  }
  if (s.settings.component_sel == 7) {
    paint_bloch_view(s);
    return;
  }
  // Applies to the structure view too: without an E grid the placeholder is stretched over the
  // viewport and no outlines are drawn.
  if (!s.grids.e_grid.present()) {
    const platform::Picture picture = placeholder_picture();
    if (picture.width == 0) return;
    platform::DeviceContext dc(*s.map_window);
    platform::stretch_picture(dc.canvas(), {0, 0, s.map.viewport_width, s.map.viewport_height},
                              picture);
    return;
  }
  double min, max;
  if (s.settings.use_extremal_values) {
    const ViewSettings& v = s.settings;
    min = s.extremal.min_at(v.field_sel, v.component_sel, v.part_sel, v.region_sel,
                            table_mode(v.flux_norm_mode));
    max = s.extremal.max_at(v.field_sel, v.component_sel, v.part_sel, v.region_sel,
                            table_mode(v.flux_norm_mode));
    // A flat field would give a range of no width, so the minimum is lowered by 0.1: both at 3
    // become 2.9 to 3.
    if (min == max) min = max - double(0.1f);
  } else {
    min = s.settings.colour_min;
    max = s.settings.colour_max;
  }
  {
    platform::DeviceContext dc(*s.map_window);
    platform::Canvas& canvas = dc.canvas();
    if (!s.run.structure_view) paint_field_cells(s, canvas, min, max);
    if (s.settings.draw_cylinders || s.run.structure_view) {
      if (s.run.structure_view) {
        // No cells were painted in this view, so the old picture is blacked out before the
        // outlines go on top.
        platform::fill_rect(canvas, {0, 0, s.map.viewport_width, s.map.viewport_height}, 0);
      }
      draw_cylinder_outlines(s, canvas);
    }
  }
  update_window_size_labels(s);
}

}  // namespace viewer
