#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "textio/fixed_form.h"
#include "textio/free_form.h"
#include "textio/records.h"
#include "viewer/bloch_transform.h"
#include "viewer/colour_map.h"
#include "viewer/display_settings.h"
#include "viewer/front_end.h"
#include "viewer/map_render.h"
#include "viewer/map_transforms.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/number_text.h"
#include "viewer/structure_location.h"
#include "viewer/tool_support.h"

namespace viewer {
namespace {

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
  show_cursor_coordinates(state, textio::format_fields("(F8.4)", {state.cursor.cursor_x}),
                          textio::format_fields("(F8.4)", {state.cursor.cursor_y}));
  state.dialogs->set_text(*state.dlg_main, main_ids::kCursorValue,
                          textio::format_fields("(ES11.4)", {state.cursor.cursor_value}));
  state.dialogs->flush_dialog(*state.dlg_main);
}

std::string location_text(const ViewerState& state, int kind, int g, int m) {
  const FibreStructure& st = state.loaded.structure;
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
  const std::complex<double> index = st.cylinders.cell(g, m).index;
  return textio::format_fields("('Cylinder (',I3.3,',',I2.2,') ')", {g, m}) + medium_text(index);
}

// An exact comparison is enough because -1 is represented exactly in a double.
bool is_silica_sentinel(std::complex<double> v) {
  return v.real() == -1.0 && v.imag() == -1.0;
}

// Texts compared as shown: an edit may drop the blanks a fixed-width field leads with.
std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view()
                                         : textio::trim_right(text.substr(first));
}

struct CentreCoordinate {
  double value;
  std::string text;  // the edit's text that the value stands for
};

// A coordinate of the zoom centre: the held value while edit id still holds the text
// written for it, else the edit's text read free-form (a null value keeps the held
// value); the message names the field when the text is no number.
std::optional<CentreCoordinate> centre_coordinate(ViewerState& state, int id, const char* field,
                                                  double held, const std::string& held_text) {
  std::string text;
  state.dialogs->get_text(*state.dlg_main, id, text);
  if (without_blanks(text) == without_blanks(held_text)) return CentreCoordinate{held, text};
  const std::optional<double> value = read_double_text(text, held);
  if (!value) {
    report_not_a_number(state, field);
    return std::nullopt;
  }
  return CentreCoordinate{*value, text};
}

// One coordinate of a zoomed box: its ES10.3 text (four significant digits, as the box
// edits hold it) and the single-precision value read back from that text.
struct BoxCoordinate {
  int id = 0;
  std::string text;
  float value = 0.0f;
};

// Nothing when the rounded value has no finite single-precision form.
std::optional<BoxCoordinate> box_coordinate(int id, double v) {
  const std::string text = textio::format_fields("(ES10.3)", {v});
  const std::optional<double> back = read_double_text(text);
  if (!back || std::abs(*back) > double(std::numeric_limits<float>::max())) return std::nullopt;
  return BoxCoordinate{id, text, float(*back)};
}

// The zoomed box, each coordinate as its edit will hold it.
struct ZoomedBox {
  BoxCoordinate xmax, xmin, ymax, ymin;  // in the order the edits are written
};

// The box of width w and height h about (x, y); nothing when it would not be finite
// with a positive width and height in single precision, where every reader of the box
// works: a far zoom-out or a far centre overflows it, a deep zoom-in shrinks it to a
// point.
std::optional<ZoomedBox> zoomed_box(double x, double y, float w, float h) {
  const auto xmax = box_coordinate(main_ids::kXmax, x + w / 2.0);
  const auto xmin = box_coordinate(main_ids::kXmin, x - w / 2.0);
  const auto ymax = box_coordinate(main_ids::kYmax, y + h / 2.0);
  const auto ymin = box_coordinate(main_ids::kYmin, y - h / 2.0);
  if (!xmax || !xmin || !ymax || !ymin) return std::nullopt;
  const float width = xmax->value - xmin->value, height = ymax->value - ymin->value;
  if (!(std::isfinite(width) && width > 0.0f && std::isfinite(height) && height > 0.0f))
    return std::nullopt;
  return ZoomedBox{*xmax, *xmin, *ymax, *ymin};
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
    on_map_right_button_down(state, event);
    return;
  }
  const MapFrame f = map_frame(state);
  pixel_to_world(f, event.x, event.y, state.cursor.cursor_x, state.cursor.cursor_y);
  int g = 0, m = 0;
  const int kind =
      locate_point_in_structure(state, state.cursor.cursor_x, state.cursor.cursor_y, g, m);
  for (Cylinder& c : state.loaded.structure.cylinders.cells) c.colour = kColourPlain;

  if (state.dialogs && state.dlg_main && kind >= kInJacket && kind <= kOnCylinderSurface) {
    const std::string text = location_text(state, kind, g, m);
    state.dialogs->set_text(*state.dlg_main, main_ids::kStatus, textio::pad_to(text, kStatusWidth));
  }
  if (kind == kInsideCylinder || kind == kOnCylinderSurface) {
    state.loaded.structure.cylinders.cell(g, m).colour = kColourHighlight;
    if (state.dialogs && state.dlg_tools) {
      state.dialogs->set_text(*state.dlg_tools, tools_ids::kWijngaardPrimary,
                              textio::list_text({g}));
      state.dialogs->set_text(*state.dlg_tools, tools_ids::kWijngaardSecondary,
                              textio::list_text({m}));
      state.dialogs->flush_dialog(*state.dlg_tools);
    }
  }
  // The structure alone first, so the highlight shows at once; a worker that holds
  // the busy flag would skip the paint anyway, and must not see the flag flip.
  if (!state.run.computation_busy) {
    const bool was_structure_view = state.run.structure_view.exchange(true);
    redraw_map(state);
    state.run.structure_view = was_structure_view;
  }
  on_map_right_button_down(state, event);
}

void show_cursor_coordinates(ViewerState& state, std::string x_text, std::string y_text) {
  if (state.dialogs && state.dlg_main) {
    state.dialogs->set_text(*state.dlg_main, main_ids::kCursorX, x_text);
    state.dialogs->set_text(*state.dlg_main, main_ids::kCursorY, y_text);
  }
  state.cursor.x_text = std::move(x_text);
  state.cursor.y_text = std::move(y_text);
}

void on_zoom_now(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind != platform::kKindClick || !state.dialogs || !state.dlg_main) return;
  // No new box while a run covers the present one, whatever the button shows.
  if (state.run.computation_busy) return;
  (void)dialog;
  read_view_settings(state);
  ViewSettings& s = state.settings;
  CursorReadout& cursor = state.cursor;
  const float w = (s.view_box.xmax - s.view_box.xmin) / s.zoom_factor;
  const float h = (s.view_box.ymax - s.view_box.ymin) / s.zoom_factor;
  const auto x =
      centre_coordinate(state, main_ids::kCursorX, "X :", cursor.cursor_x, cursor.x_text);
  const auto y =
      centre_coordinate(state, main_ids::kCursorY, "Y :", cursor.cursor_y, cursor.y_text);
  if (!x || !y) return;
  // A refused box takes neither the box nor the centre.
  const auto box = zoomed_box(x->value, y->value, w, h);
  if (!box) {
    show_input_message(state,
                       "With this Zoom Factor and these X and Y the view box would be too "
                       "large or too small to show; the view box is kept.",
                       kErrorCaption);
    return;
  }
  cursor.cursor_x = x->value;
  cursor.cursor_y = y->value;
  cursor.x_text = x->text;
  cursor.y_text = y->text;
  for (const BoxCoordinate* c : {&box->xmax, &box->xmin, &box->ymax, &box->ymin})
    state.dialogs->set_text(*state.dlg_main, c->id, c->text);
  s.view_box = {box->xmin.value, box->xmax.value, box->ymin.value, box->ymax.value};
  state.dialogs->flush_dialog(*state.dlg_main);
  start_field_grid_thread(state);
  state.run.interp_cache_invalid = true;
}

void zoom_at_cursor(ViewerState& state, const platform::MouseEventRecord& event) {
  const MapFrame f = map_frame(state);
  pixel_to_world(f, event.x, event.y, state.cursor.cursor_x, state.cursor.cursor_y);
  std::int32_t i = 0, j = 0;
  pixel_to_grid_index(f, event.x, event.y, i, j);
  const int part = state.settings.part_sel;
  if (state.settings.grid_resolution == state.grids.computed_resolution && part != kPartLog &&
      valid_part(part)) {
    if (const auto z = grid_sample(state, i, j))
      state.cursor.cursor_value = displayed_part(*z, part);
  }
  if (!state.dialogs || !state.dlg_main) return;
  show_cursor_coordinates(state, textio::list_text({state.cursor.cursor_x}),
                          textio::list_text({state.cursor.cursor_y}));
  state.dialogs->set_text(*state.dlg_main, main_ids::kCursorValue,
                          textio::list_text({state.cursor.cursor_value}));
  on_zoom_now(state, *state.dlg_main, 0, platform::kKindClick);
}

}  // namespace viewer
