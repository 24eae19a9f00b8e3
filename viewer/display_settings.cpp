/*
 * Moves the main dialog's controls into the view settings and decides what a change costs. A
 * reading pass corrects what it finds, by keeping, clamping, swapping or rounding values, and
 * writes corrected text back so that dialog and settings agree. Selections are settled before the
 * colour range, which looks them up in the extremal tables. The change handler then compares the
 * settings with the computed grid and either starts a new computation or only redraws.
 */
#include "viewer/display_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "textio/fixed_form.h"
#include "textio/free_form.h"
#include "viewer/mode/field_grid.h"
#include "viewer/number_text.h"

namespace viewer {
namespace {

using platform::kIndexEnabled;

// Holds references only, so it must not outlive the layer and the dialog; it is made anew for one
// reading pass.
struct Controls {
  platform::DialogLayer& layer;
  platform::Dialog& dialog;

  bool logical(int id, bool current) {
    layer.get_logical(dialog, id, current);
    return current;
  }
  void enable(int id, bool on) { layer.set_logical(dialog, id, on, kIndexEnabled); }
  // The edit's text, or nothing when it is empty.
  std::optional<std::string> text(int id) {
    int length = 0;
    layer.get_integer(dialog, id, length, platform::kIndexTextLength);
    if (length <= 0) return std::nullopt;
    std::string value;
    layer.get_text(dialog, id, value);
    return value;
  }
};

// An edit read free-form into a single-precision field; an empty edit keeps the value.
void read_float_edit(ViewerState& state, Controls& c, int id, std::string_view field,
                     float& value) {
  const auto text = c.text(id);
  if (!text) return;
  const auto v = read_double_text(*text, value);
  // The size test precedes the narrowing, so 1E39, too large for single precision, is reported and
  // the old value stays.
  if (!v || std::abs(*v) > double(std::numeric_limits<float>::max())) {
    report_not_a_number(state, field);
    return;
  }
  value = float(*v);
}

// Swaps a reversed pair; widens an empty one by 0.1 in single precision.
void order_pair(float& lo, float& hi) {
  // (2, 1) becomes (1, 2) and (3, 3) becomes (3, 3.1), so the range has a width.
  if (hi < lo) std::swap(lo, hi);
  if (hi == lo) hi = hi + 0.1f;
}

// Rounds the value to four significant digits through its ES10.3 text, which goes
// into the edit.
void round_into_edit(Controls& c, int id, float& value) {
  // 12.3456 becomes 1.235E+01 and the setting 12.35. The edit then reads back to the same value,
  // so an untouched box still equals the computed one in on_view_setting_changed.
  const std::string text = textio::format_fields("(ES10.3)", {double(value)});
  if (const auto v = read_double_text(text)) value = float(*v);
  c.layer.set_text(c.dialog, id, text);
}

// A colour-range edit: read with a status, a failure gives 0.
void read_colour_edit(Controls& c, int id, float& value) {
  if (const auto text = c.text(id)) {
    const auto v = read_double_text(*text, value);
    // Nothing is reported here, unlike in read_float_edit: an unreadable text or 1E39 gives 0,
    // while an empty edit keeps the value.
    value = v && std::abs(*v) <= double(std::numeric_limits<float>::max()) ? float(*v) : 0.0f;
  }
}

// Guards the lookup in the extremal tables, whose indices start at 1; a combo without a valid
// selection must not reach them.
bool valid_table_index(const ViewSettings& s) {
  return s.field_sel >= 1 && s.field_sel <= 3 && s.component_sel >= 1 && s.component_sel <= 8 &&
         s.part_sel >= 1 && s.part_sel <= 5 && s.region_sel >= 1 && s.region_sel <= 3 &&
         s.flux_norm_mode >= 1 && s.flux_norm_mode <= 2;
}

void read_colour_range(ViewerState& state, Controls& c) {
  ViewSettings& s = state.settings;
  s.use_extremal_values = c.logical(main_ids::kUseExtremal, s.use_extremal_values);
  if (!s.use_extremal_values) {
    c.enable(main_ids::kColourMin, true);
    c.enable(main_ids::kColourMax, true);
    read_colour_edit(c, main_ids::kColourMax, s.colour_max);
    read_colour_edit(c, main_ids::kColourMin, s.colour_min);
    // Ordered before the text is written, so a swapped or widened pair shows up in the edits.
    order_pair(s.colour_min, s.colour_max);
    c.layer.set_text(c.dialog, main_ids::kColourMax,
                     textio::format_fields("(E10.3)", {double(s.colour_max)}));
    c.layer.set_text(c.dialog, main_ids::kColourMin,
                     textio::format_fields("(E10.3)", {double(s.colour_min)}));
    return;
  }
  c.enable(main_ids::kColourMin, false);
  c.enable(main_ids::kColourMax, false);
  // The worker rewrites the tables while it runs.
  if (state.run.computation_busy || !valid_table_index(s)) return;
  const int f = s.field_sel;
  // The tables' range goes into the edits only; when the tick is removed, the next pass reads that
  // text as the new colour range.
  double lo = state.extremal.min_at(f, s.component_sel, s.part_sel, s.region_sel, s.flux_norm_mode);
  double hi = state.extremal.max_at(f, s.component_sel, s.part_sel, s.region_sel, s.flux_norm_mode);
  if (lo == hi) hi = lo + 0.1;
  c.layer.set_text(c.dialog, main_ids::kColourMin, textio::format_fields("(E10.3)", {lo}));
  c.layer.set_text(c.dialog, main_ids::kColourMax, textio::format_fields("(E10.3)", {hi}));
}

bool invalidates_interpolation(int control_id) {
  switch (control_id) {
    case main_ids::kUseExtremal:
    case main_ids::kRefresh:
    case main_ids::kNoJacket:
    case main_ids::kNoCladding:
    case main_ids::kContour:
    case main_ids::kColour:
    case main_ids::kInverseColours:
      return true;
    default:
      return false;
  }
}

void recompute(ViewerState& state) {
  start_field_grid_thread(state);
  if (state.hooks.redraw_map) state.hooks.redraw_map(state);
}

}  // namespace

void report_not_a_number(ViewerState& state, std::string_view field) {
  if (!state.message_boxes) return;
  const std::string text =
      "The text of \"" + std::string(field) + "\" is not a number; the previous value is kept.";
  state.message_boxes->show({text, "Lumorra Error:", platform::Buttons::ok, platform::Icon::error});
}

void read_view_settings(ViewerState& state) {
  if (!state.dialogs || !state.dlg_main) return;
  Controls c{*state.dialogs, *state.dlg_main};
  ViewSettings& s = state.settings;

  s.colour = c.logical(main_ids::kColour, s.colour);
  s.inverse_colours = c.logical(main_ids::kInverseColours, s.inverse_colours);
  s.no_cladding = c.logical(main_ids::kNoCladding, s.no_cladding);
  s.ignore_cladding = c.logical(main_ids::kIgnoreCladding, s.ignore_cladding);
  s.flux_norm = c.logical(main_ids::kFluxNorm, s.flux_norm);
  s.interpolate = c.logical(main_ids::kInterpolate, s.interpolate);
  // The extremal tables are indexed by this number, 1 without and 2 with the flux norm.
  s.flux_norm_mode = s.flux_norm ? 2 : 1;

  c.enable(main_ids::kContour, s.interpolate);
  s.contour = c.logical(main_ids::kContour, s.contour);

  if (s.ignore_cladding) {
    c.layer.set_logical(c.dialog, main_ids::kNoJacket, false);
    c.layer.set_logical(c.dialog, main_ids::kNoCladding, false);
    c.enable(main_ids::kNoJacket, false);
    c.enable(main_ids::kNoCladding, false);
    s.no_cladding = false;
    s.no_jacket = false;
  } else {
    c.enable(main_ids::kNoCladding, true);
    if (s.no_cladding) {
      // Leaving out the cladding implies leaving out the jacket. The tick is set before kNoJacket
      // is read below, so the setting follows it.
      c.layer.set_logical(c.dialog, main_ids::kNoJacket, true);
      c.enable(main_ids::kNoJacket, false);
    } else {
      c.enable(main_ids::kNoJacket, true);
    }
    s.no_jacket = c.logical(main_ids::kNoJacket, s.no_jacket);
  }

  // The later test wins: no_cladding comes with no_jacket, and region 3 must override 2.
  s.region_sel = 1;
  if (s.no_jacket) s.region_sel = 2;
  if (s.no_cladding) s.region_sel = 3;

  ViewBox& b = s.view_box;
  read_float_edit(state, c, main_ids::kXmin, "Left", b.xmin);
  read_float_edit(state, c, main_ids::kYmin, "Bottom", b.ymin);
  read_float_edit(state, c, main_ids::kXmax, "Right", b.xmax);
  // Both edges must be read before they are ordered, and ordered before rounding writes them back:
  // Left 4 and Right 1 show as 1 and 4.
  order_pair(b.xmin, b.xmax);
  round_into_edit(c, main_ids::kXmax, b.xmax);
  round_into_edit(c, main_ids::kXmin, b.xmin);
  read_float_edit(state, c, main_ids::kYmax, "Top", b.ymax);
  order_pair(b.ymin, b.ymax);
  round_into_edit(c, main_ids::kYmax, b.ymax);
  round_into_edit(c, main_ids::kYmin, b.ymin);

  c.layer.get_integer(c.dialog, main_ids::kComponentCombo, s.component_sel);
  c.layer.get_integer(c.dialog, main_ids::kPartCombo, s.part_sel);
  c.layer.get_integer(c.dialog, main_ids::kFieldCombo, s.field_sel);
  s.draw_cylinders = c.logical(main_ids::kDrawCylinders, s.draw_cylinders);
  s.fill_cylinders = c.logical(main_ids::kFillCylinders, s.fill_cylinders);

  // Component 7 has data for two fields only, so field 3 falls back to component 3 in the setting
  // and the combo alike. Otherwise the tools dialog follows the chosen field.
  if (s.component_sel == 7) {
    if (s.field_sel == 3) {
      s.component_sel = 3;
      c.layer.set_integer(c.dialog, main_ids::kComponentCombo, 3);
    } else {
      s.bloch_field_sel = s.field_sel;
      if (state.dlg_tools) {
        c.layer.set_integer(*state.dlg_tools, tools_ids::kBlochField, s.field_sel);
        c.layer.flush_dialog(*state.dlg_tools);
      }
    }
  }

  // Comes after the field, component, part and region are final, since they index the tables.
  read_colour_range(state, c);

  if (const auto text = c.text(main_ids::kZoom)) {
    const auto v = read_double_text(*text, s.zoom_factor);
    if (!v || std::abs(*v) > double(std::numeric_limits<float>::max()))
      report_not_a_number(state, "Zoom Factor :");
    else
      s.zoom_factor = float(*v);
    // Negated so that a NaN is caught too; 0 and -2 also give 1.
    if (!(s.zoom_factor > 0.0f)) s.zoom_factor = 1.0f;
  } else {
    // An empty zoom edit means 1, whereas the empty box edits above keep their previous value.
    s.zoom_factor = 1.0f;
  }
  c.layer.set_text(c.dialog, main_ids::kZoom, textio::list_text({s.zoom_factor}));

  if (const auto text = c.text(main_ids::kResolution)) {
    if (const auto v = read_integer_text(*text, s.grid_resolution))
      s.grid_resolution = *v;
    else
      report_not_a_number(state, "Resolution :");
  }
  // Also bounds a value that was read correctly: 3 becomes 5 and 1200 becomes 999, and the edit
  // shows the result.
  s.grid_resolution = std::clamp(s.grid_resolution, 5, 999);
  c.layer.set_text(c.dialog, main_ids::kResolution, textio::list_text({s.grid_resolution}));

  c.layer.set_text(c.dialog, main_ids::kWindowWidth,
                   textio::trim_right(textio::list_text({state.map.client_width})));
  c.layer.set_text(c.dialog, main_ids::kWindowHeight,
                   textio::trim_right(textio::list_text({state.map.client_height})));

  c.layer.flush_dialog(c.dialog);
}

void on_view_setting_changed(ViewerState& state, platform::Dialog& /*dialog*/, int control_id,
                             int kind) {
  if (kind != platform::kKindClick && kind != platform::kKindSelectionChange) return;
  read_view_settings(state);
  // A new resolution needs a new grid whatever control was used, so it is tested first.
  if (state.settings.grid_resolution != state.grids.computed_resolution) {
    recompute(state);
    return;
  }
  if (state.settings.interpolate)
    state.run.interp_cache_invalid = invalidates_interpolation(control_id);
  // A grid computed for the same box can be drawn again, so a colour or part change costs a redraw
  // only. Toggling kIgnoreCladding recomputes even then.
  if (control_id != main_ids::kIgnoreCladding &&
      state.settings.view_box == state.grids.computed_box) {
    if (state.hooks.redraw_map) state.hooks.redraw_map(state);
    return;
  }
  recompute(state);
}

}  // namespace viewer
