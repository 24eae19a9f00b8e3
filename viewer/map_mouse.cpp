/*
 * Turns mouse events on the map into a cursor readout, a highlighted cylinder or a zoom. A click
 * is mapped from pixels to world or k-space coordinates and to a grid index; the position and the
 * sample there go into state.cursor and the dialog edits. The left button also locates the point
 * in the structure and then runs the right-button readout. Zooming takes its centre from the
 * cursor edits, so zoom_at_cursor fills these before it calls on_zoom_now.
 */
#include <complex>
#include <optional>
#include <string>

#include "textio/fixed_form.h"
#include "textio/free_form.h"
#include "textio/records.h"
#include "viewer/bloch_transform.h"
#include "viewer/colour_map.h"
#include "viewer/front_end.h"
#include "viewer/map_render.h"
#include "viewer/map_transforms.h"
#include "viewer/mode/display_settings.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/structure_location.h"

namespace viewer {
namespace {

using namespace front_ids;

constexpr std::size_t kStatusWidth = 64;

bool valid_part(int part) {
  return part >= kPartReal && part <= kPartLog;
}

// The grid sample under (i, j) of the selected field and component, or nothing when
// there is none to read (no grid, a run rewriting it, outside).
std::optional<std::complex<double>> grid_sample(const ViewerState& s, int i, int j) {
  const FieldGrid& f = field_grid(s.grids, s.settings.field_sel);
  const int n = s.grids.computed_resolution;
  const int c = s.settings.component_sel;
  // The busy test comes first, before any sample is read. Indices are 1-based: for n = 50, 1 to 50
  // pass while 0 and 51 give nothing.
  if (s.run.computation_busy || n < 1 || f.side != n || c < 1 || c > 8) return std::nullopt;
  if (i < 1 || i > n || j < 1 || j > n) return std::nullopt;
  return f.at(i, j, c);
}

std::optional<std::complex<double>> bloch_sample(const ViewerState& s, int i, int j) {
  const BlochResult& b = s.bloch;
  const int f = s.settings.bloch_field_sel, m = s.settings.bloch_order_sel;
  const int r = b.computed_resolution;
  if (s.run.computation_busy || !b.present || r < 1) return std::nullopt;
  // The order may go one past b.order, as in the Bloch redraw: for order 2, -2 to 3 are valid.
  if (i < 1 || i > r || j < 1 || j > r || f < 1 || f > 2 || m < -b.order || m > b.order + 1)
    return std::nullopt;
  return b.amplitudes[bloch_index(b, i, j, f, m)];
}

void show_readout(ViewerState& state) {
  if (!state.dialogs || !state.dlg_main) return;
  platform::DialogLayer& layer = *state.dialogs;
  platform::Dialog& main = *state.dlg_main;
  // on_zoom_now reads these edits back, so a zoom after a click is centred on coordinates rounded
  // to four decimals. A value too wide for eight characters, such as -123.4567, shows as
  // asterisks.
  layer.set_text(main, kCursorX, textio::format_fields("(F8.4)", {state.cursor.cursor_x}));
  layer.set_text(main, kCursorY, textio::format_fields("(F8.4)", {state.cursor.cursor_y}));
  layer.set_text(main, kCursorValue,
                 textio::format_fields("(ES11.4)", {state.cursor.cursor_value}));
  layer.flush_dialog(main);
}

std::string location_text(const ViewerState& state, int kind, int g, int m) {
  const FibreStructure& st = state.structure;
  switch (kind) {
    case kInJacket:
      return "In jacket " + medium_text(st.jacket_index);
    case kInCladding:
      return "In cladding " + medium_text(st.cladding.cladding_index);
    case kInMatrix:
      return "In matrix " + medium_text(st.matrix_index);
    default:
      break;
  }
  // Reached for the cylinder kinds only, so g and m must name an existing cell; the three media
  // above do not use them. Cell (5, 2) reads "Cylinder (005,02) " followed by its medium.
  const std::complex<double> index = st.cylinders.cell(g, m).index;
  return textio::format_fields("('Cylinder (',I3.3,',',I2.2,') ')", {g, m}) + medium_text(index);
}

// An exact comparison is enough because -1 is represented exactly in a double.
bool is_silica_sentinel(std::complex<double> v) {
  return v.real() == -1.0 && v.imag() == -1.0;
}

// A number of edit 1022 or 1023; the message names the field when it is not one.
std::optional<double> read_cursor_edit(ViewerState& state, int id, const char* field) {
  std::string text;
  state.dialogs->get_text(*state.dlg_main, id, text);
  double value = 0.0;
  try {
    textio::read_list(text, {&value});
  } catch (const textio::Failure&) {
    report_not_a_number(state, field);
    return std::nullopt;
  }
  // Text can parse and still be infinite or not a number; such a value must not reach the view
  // box.
  if (!std::isfinite(value)) {
    report_not_a_number(state, field);
    return std::nullopt;
  }
  return value;
}

// ES10.3 and back: the box edits hold four significant digits.
float rounded_into_edit(ViewerState& state, int id, double value) {
  // The text is read back so that the view box agrees with what the edit shows: 12.34567 is shown
  // as 1.235E+01, and the box gets 12.35.
  const std::string text = textio::format_fields("(ES10.3)", {value});
  double back = value;
  try {
    textio::read_list(text, {&back});
  } catch (const textio::Failure&) {
    // An overflowing coordinate shows as asterisks; the box keeps the unrounded value.
  }
  state.dialogs->set_text(*state.dlg_main, id, text);
  return float(back);
}

}  // namespace

std::string medium_text(std::complex<double> value) {
  if (is_silica_sentinel(value)) return "[n=n_silica(lambda)]";
  // The stored value is the square of the refractive index, hence the root: 2.25 is shown as n =
  // 1.50000.
  const std::complex<double> n = std::sqrt(value);
  return std::string(textio::trim_right(
      textio::format_fields("('[n=',F8.5,'+i',ES11.4,']')", {n.real(), n.imag()})));
}

void on_map_right_button_down(ViewerState& state, const platform::MouseEventRecord& event) {
  const MapFrame f = map_frame(state);
  const int part = state.settings.part_sel;
  // Stays empty when there is no sample to read. The coordinates are still updated then, while the
  // cursor value keeps its last content.
  std::optional<std::complex<double>> z;
  if (state.settings.component_sel == 7) {
    pixel_to_kspace(f, event.x, event.y, state.cursor.cursor_x, state.cursor.cursor_y);
    std::int32_t i = 0, j = 0;
    pixel_to_bloch_index(f, event.x, event.y, i, j);
    z = bloch_sample(state, i, j);
  } else {
    pixel_to_world(f, event.x, event.y, state.cursor.cursor_x, state.cursor.cursor_y);
    std::int32_t i = 0, j = 0;
    pixel_to_grid_index(f, event.x, event.y, i, j);
    z = grid_sample(state, i, j);
  }
  if (z && valid_part(part)) state.cursor.cursor_value = displayed_part(*z, part);
  show_readout(state);
}

void on_map_left_button_up(ViewerState& state, const platform::MouseEventRecord& event) {
  if (state.settings.component_sel == 7) {
    // A point in k-space has no place in the structure, so only the readout is done.
    on_map_right_button_down(state, event);
    return;
  }
  const MapFrame f = map_frame(state);
  pixel_to_world(f, event.x, event.y, state.cursor.cursor_x, state.cursor.cursor_y);
  int g = 0, m = 0;
  const int kind =
      locate_point_in_structure(state, state.cursor.cursor_x, state.cursor.cursor_y, g, m);
  // All cylinders are reset first, so a click outside any of them removes the old highlight and a
  // click on another one moves it.
  for (Cylinder& c : state.structure.cylinders.cells) c.colour = kColourPlain;

  if (state.dialogs && state.dlg_main && kind >= kInJacket && kind <= kOnCylinderSurface) {
    const std::string text = location_text(state, kind, g, m);
    state.dialogs->set_text(*state.dlg_main, kStatusLine, textio::pad_to(text, kStatusWidth));
  }
  if (kind == kInsideCylinder || kind == kOnCylinderSurface) {
    state.structure.cylinders.cell(g, m).colour = kColourHighlight;
    if (state.dialogs && state.dlg_tools) {
      state.dialogs->set_text(*state.dlg_tools, kToolsPrimary, textio::list_text({g}));
      state.dialogs->set_text(*state.dlg_tools, kToolsSecondary, textio::list_text({m}));
      state.dialogs->flush_dialog(*state.dlg_tools);
    }
  }
  // The structure alone first, so the highlight shows at once; a worker that holds
  // the busy flag would skip the paint anyway, and must not see the flag flip.
  if (!state.run.computation_busy) {
    const bool was_structure_view = state.run.structure_view.exchange(true);
    redraw_map(state);
    // Put back so that later redraws show the view that was active before the click.
    state.run.structure_view = was_structure_view;
  }
  on_map_right_button_down(state, event);
}

void on_zoom_now(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind != platform::kKindClick || !state.dialogs || !state.dlg_main) return;
  (void)dialog;
  read_view_settings(state);
  ViewSettings& s = state.settings;
  // Taken from the old box before it is overwritten: a box from -10 to 10 with zoom factor 4 gives
  // a width of 5, and a centre at x = 3 then gives 0.5 to 5.5.
  const float w = (s.view_box.xmax - s.view_box.xmin) / s.zoom_factor;
  const float h = (s.view_box.ymax - s.view_box.ymin) / s.zoom_factor;
  const std::optional<double> x = read_cursor_edit(state, kCursorX, "X :");
  const std::optional<double> y = read_cursor_edit(state, kCursorY, "Y :");
  // Both edits are read before this test, so two bad entries are both reported. Neither the cursor
  // nor the box has changed up to here.
  if (!x || !y) return;
  state.cursor.cursor_x = *x;
  state.cursor.cursor_y = *y;
  ViewBox& b = s.view_box;
  b.xmax = rounded_into_edit(state, ids::kXmax, *x + w / 2.0);
  b.xmin = rounded_into_edit(state, ids::kXmin, *x - w / 2.0);
  b.ymax = rounded_into_edit(state, ids::kYmax, *y + h / 2.0);
  b.ymin = rounded_into_edit(state, ids::kYmin, *y - h / 2.0);
  state.dialogs->flush_dialog(*state.dlg_main);
  // The box has moved, so the fields are computed again and the interpolated image is marked
  // stale.
  start_field_grid_thread(state);
  state.run.interp_cache_invalid = true;
}

void zoom_at_cursor(ViewerState& state, const platform::MouseEventRecord& event) {
  const MapFrame f = map_frame(state);
  pixel_to_world(f, event.x, event.y, state.cursor.cursor_x, state.cursor.cursor_y);
  std::int32_t i = 0, j = 0;
  pixel_to_grid_index(f, event.x, event.y, i, j);
  const int part = state.settings.part_sel;
  // The value is refreshed only if the chosen resolution is the computed one and the part is not
  // the logarithm; otherwise the previous value is shown again.
  if (state.settings.grid_resolution == state.grids.computed_resolution && part != kPartLog &&
      valid_part(part)) {
    if (const auto z = grid_sample(state, i, j))
      state.cursor.cursor_value = displayed_part(*z, part);
  }
  if (!state.dialogs || !state.dlg_main) return;
  platform::DialogLayer& layer = *state.dialogs;
  layer.set_text(*state.dlg_main, kCursorX, textio::list_text({state.cursor.cursor_x}));
  layer.set_text(*state.dlg_main, kCursorY, textio::list_text({state.cursor.cursor_y}));
  layer.set_text(*state.dlg_main, kCursorValue, textio::list_text({state.cursor.cursor_value}));
  // Passed on as a click, because on_zoom_now ignores every other kind.
  on_zoom_now(state, *state.dlg_main, 0, platform::kKindClick);
}

}  // namespace viewer
