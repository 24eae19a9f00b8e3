// "Compute" of the Bloch Transform group, and its worker.
#include "viewer/bloch_tool.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/process.h"
#include "textio/free_form.h"
#include "textio/records.h"
#include "viewer/bloch_transform.h"
#include "viewer/display_settings.h"
#include "viewer/map_render.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/worker_threads.h"
#include "viewer/tool_callbacks.h"
#include "viewer/tool_support.h"

namespace viewer {
namespace {

// read_view_settings tests for this number and write_bloch_display_constants fills the extremal
// tables at it, so the three places must change together.
constexpr int kBlochComponent = 7;

// A null value ("," or "/") leaves the setting as it was, as for any free-form read.
std::optional<std::int32_t> read_integer_keeping(std::string_view text, std::int32_t kept) {
  // kept is a copy, so the caller's setting is untouched when the text is refused. Returning
  // nullopt keeps a refused text apart from a null value, which returns the old number: with 40
  // stored, "," gives 40.
  try {
    textio::read_list(text, {&kept});
  } catch (const textio::Failure&) {
    return std::nullopt;
  }
  return kept;
}

// Must be called before the combos are switched. Without a main dialog the two items stay at their
// default of 1.
BlochViewBefore view_before(ViewerState& state) {
  BlochViewBefore b;
  b.component_sel = state.settings.component_sel;
  if (state.dlg_main) {
    b.field_item = selected_item(state, *state.dlg_main, main_ids::kFieldCombo);
    b.component_item = selected_item(state, *state.dlg_main, main_ids::kComponentCombo);
  }
  return b;
}

void switch_combo(ViewerState& state, int id, int item) {
  if (state.dialogs && state.dlg_main) state.dialogs->set_integer(*state.dlg_main, id, item);
}

// The busy flag first: the controls enabled after it start a run at once.
void end_bloch_run(ViewerState& state, BlochResult result) {
  state.bloch = std::move(result);
  // Written while the busy flag is still set, because read_colour_range leaves the extremal tables
  // alone during a run.
  write_bloch_display_constants(state.extremal);
  state.run.computation_busy = false;
  call_hook(state.hooks.enable_compute_controls, state);
  switch_combo(state, main_ids::kComponentCombo, kBlochComponent);
  state.settings.component_sel = kBlochComponent;
  switch_combo(state, main_ids::kPartCombo, kPartAbs);
  state.settings.part_sel = kPartAbs;
  switch_combo(state, main_ids::kFieldCombo, state.settings.bloch_field_sel);
  state.run.interp_cache_invalid = true;
  call_hook(state.hooks.redraw_map, state);
}

// The present result (if any) stays, and the combos go back to what they showed
// before the click.
void end_bloch_run_without_memory(ViewerState& state, const BlochViewBefore& before,
                                  int resolution) {
  state.run.computation_busy = false;
  call_hook(state.hooks.enable_compute_controls, state);
  switch_combo(state, main_ids::kComponentCombo, before.component_item);
  switch_combo(state, main_ids::kFieldCombo, before.field_item);
  state.settings.component_sel = before.component_sel;
  state.run.interp_cache_invalid = true;
  call_hook(state.hooks.redraw_map, state);
  // Shown last, when the flag, the controls and the map have already been dealt with.
  if (state.message_boxes) {
    const std::string r = std::to_string(resolution);
    const std::string text =
        "Not enough memory for a Bloch transform of " + r + " x " + r + " wave vectors.";
    state.message_boxes->show({text, kErrorCaption, platform::Buttons::ok, platform::Icon::error});
  }
}

}  // namespace

void bloch_transform_thread(ViewerState& state, int resolution, int threads,
                            const BlochViewBefore& before) {
  // One step of progress is one order of one row: order 2 at resolution 40 gives 5 orders and 200
  // steps, and a finished row adds 5.
  const int orders = 2 * std::max(state.loaded.structure.order, 0) + 1;
  MainProgress progress{state};
  progress.start(orders * resolution);
  // Computed aside: the present result stays until the end step replaces it.
  auto result = std::make_shared<BlochResult>();
  bool computed = true;
  try {
    // Every row carries all orders, so a row done moves the bar by the order count.
    compute_bloch_result(state.loaded, state.run.seams, resolution, threads, *result,
                         [&](int rows) { progress.at(rows * orders); });
  } catch (const std::bad_alloc&) {
    *result = BlochResult{};
    computed = false;
  }
  // The status text is set before the end step clears the busy flag, so code waiting for the end
  // has to test both.
  MainProgress{state}.end(computed ? "Ready" : "Not enough memory for this resolution.");
  // before and resolution are captured by value, since the step may run after the caller's object
  // is gone. state is captured by reference and must outlive the step.
  end_on_main_thread(state, [&state, result, computed, before, resolution] {
    if (computed) {
      end_bloch_run(state, std::move(*result));
    } else {
      end_bloch_run_without_memory(state, before, resolution);
    }
  });
}

void bloch_compute_clicked(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind != platform::kKindClick || !state.dialogs) return;
  platform::DialogLayer& layer = *state.dialogs;
  const int m_max = std::max(state.loaded.structure.order, 0);

  // Both edits are read before anything changes, so a refused text changes nothing.
  const int field = selected_item(state, dialog, tools_ids::kBlochField);
  std::string order_text;
  layer.get_text(dialog, tools_ids::kBlochOrder, order_text);
  order_text = textio::pad_to(order_text, 34);
  // One above the highest order is the slot that holds the sum over the orders, so it stands for
  // "All".
  std::int32_t order = m_max + 1;
  // Trailing blanks do not matter but case does: "all" goes on to the number read.
  if (textio::trim_right(order_text) != "All") {
    const auto read = read_integer_keeping(order_text, state.settings.bloch_order_sel);
    if (!read) {
      show_input_message(state, "The text of \"Order :\" is not a number.", kErrorCaption);
      return;
    }
    order = *read;
  }
  std::string resolution_text;
  layer.get_text(dialog, tools_ids::kBlochResolution, resolution_text);
  const auto resolution = read_integer_keeping(resolution_text, state.settings.bloch_resolution);
  if (!resolution) {
    show_input_message(state, "The text of \"Resolution :\" is not a number.", kErrorCaption);
    return;
  }
  // One wave vector per side has no spacing, and the interpolated view needs three.
  if (*resolution < 2) {
    show_input_message(state, "The resolution must be at least 2.", kErrorCaption);
    return;
  }

  ViewSettings& v = state.settings;
  v.bloch_field_sel = field;
  // Widened to 64 bits because the smallest 32-bit integer has no positive counterpart. With a
  // highest order of 2, -2 is kept, while 3 or -5 becomes 3 and shows as "All".
  const bool all = std::abs(std::int64_t(order)) > m_max;
  v.bloch_order_sel = all ? m_max + 1 : order;
  layer.set_text(dialog, tools_ids::kBlochOrder, all ? std::string("All") : free_form(order));
  v.bloch_resolution = *resolution;

  if (state.dlg_main) {
    platform::Dialog& main = *state.dlg_main;
    layer.set_logical(main, main_ids::kUseExtremal, true);
    layer.set_text(main, main_ids::kColourMin, free_form(-0.01));
    layer.set_text(main, main_ids::kColourMax, free_form(1.01));
    layer.set_logical(main, main_ids::kColourMax, false, platform::kIndexEnabled);
    layer.set_logical(main, main_ids::kColourMin, false, platform::kIndexEnabled);
  }
  v.use_extremal_values = true;
  v.colour_min = -0.01f;
  v.colour_max = 1.01f;

  if (!state.loaded.coefficients.present || state.run.structure_view) return;

  const BlochViewBefore before = view_before(state);
  switch_combo(state, main_ids::kComponentCombo, kBlochComponent);
  v.component_sel = kBlochComponent;

  // Order and field play no part: a result holds all orders and both parts, so only a new
  // resolution calls for another run.
  const bool needed = !state.bloch.present || v.bloch_resolution != state.bloch.computed_resolution;
  bool idle = false;
  // The exchange tests and claims the flag in one step, so two runs cannot both start. If another
  // run holds it, this click starts none and the new resolution stays in the settings.
  if (needed && state.run.computation_busy.compare_exchange_strong(idle, true)) {
    call_hook(state.hooks.disable_compute_controls, state);
    // The run's resolution goes with it; the present result and its computed_resolution
    // stay until the run's end replaces them.
    const int resolution = v.bloch_resolution;
    // The priority is lowered only when the body runs on another thread than the click's, so the
    // main thread keeps its own.
    const std::thread::id caller = std::this_thread::get_id();
    start_worker(state, [&state, resolution, before, caller] {
      if (std::this_thread::get_id() != caller)
        platform::set_thread_priority(platform::ThreadPriority::below_normal);
      bloch_transform_thread(state, resolution, default_grid_threads(), before);
    });
  }

  switch_combo(state, main_ids::kFieldCombo, v.bloch_field_sel);
  state.run.interp_cache_invalid = true;
  // A Bloch run still going redraws in its end step; with no run, the present result is drawn now
  // with the new order and field.
  if (!state.run.computation_busy) redraw_map(state);
}

}  // namespace viewer
