// "Compute" of the Bloch Transform group, and its worker.
#include "viewer/bloch_tool.h"

#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include "platform/process.h"
#include "textio/free_form.h"
#include "textio/records.h"
#include "viewer/bloch_transform.h"
#include "viewer/map_render.h"
#include "viewer/mode/display_settings.h"
#include "viewer/mode/field_grid.h"
#include "viewer/tool_callbacks.h"
#include "viewer/tool_support.h"

namespace viewer {
namespace {

constexpr int kBlochComponent = 7;

// A null value ("," or "/") leaves the setting as it was, as for any free-form read.
std::optional<std::int32_t> read_integer_keeping(std::string_view text, std::int32_t kept) {
  try {
    textio::read_list(text, {&kept});
  } catch (const textio::Failure&) {
    return std::nullopt;
  }
  return kept;
}

}  // namespace

void bloch_transform_thread(ViewerState& state, int threads) {
  platform::DialogLayer* layer = state.dialogs;
  platform::Dialog* main = state.dlg_main;
  const int r = state.bloch.computed_resolution;
  const int orders = 2 * std::max(state.structure.order, 0) + 1;
  MainProgress progress{state};
  progress.start(orders * r);
  // Every row carries all orders, so a row done moves the bar by the order count.
  bool computed = true;
  try {
    compute_bloch_result(state, r, threads, state.bloch,
                         [&](int rows) { progress.at(rows * orders); });
  } catch (const std::bad_alloc&) {
    // A resolution too large for the memory: no result, and the viewer stays up.
    state.bloch = BlochResult{};
    computed = false;
  }
  if (layer && main) {
    layer->set_integer(*main, kControlProgress, 0, platform::kIndexProgressPos);
    layer->set_text(*main, kControlStatus,
                    computed ? "Ready" : "Not enough memory for this resolution.");
  }
  write_bloch_display_constants(state.extremal);
  if (layer && main) layer->flush_dialog(*main);
  call_hook(state.hooks.enable_compute_controls, state);
  if (layer && main) {
    layer->set_integer(*main, ids::kComponentCombo, kBlochComponent);
    state.settings.component_sel = kBlochComponent;
    layer->set_integer(*main, ids::kPartCombo, kPartAbs);
    state.settings.part_sel = kPartAbs;
    layer->set_integer(*main, ids::kFieldCombo, state.settings.bloch_field_sel);
  } else {
    state.settings.component_sel = kBlochComponent;
    state.settings.part_sel = kPartAbs;
  }
  state.run.interp_cache_invalid = true;
  state.run.computation_busy = false;
  call_hook(state.hooks.redraw_map, state);
}

void bloch_compute_clicked(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind != platform::kKindClick || !state.dialogs) return;
  platform::DialogLayer& layer = *state.dialogs;
  const int m_max = std::max(state.structure.order, 0);

  // Both edits are read before anything changes, so a refused text changes nothing.
  const int field = selected_item(state, dialog, tool_ids::kBlochField);
  std::string order_text;
  layer.get_text(dialog, tool_ids::kBlochOrder, order_text);
  order_text = textio::pad_to(order_text, 34);
  std::int32_t order = m_max + 1;
  if (textio::trim_right(order_text) != "All") {
    const auto read = read_integer_keeping(order_text, state.settings.bloch_order_sel);
    if (!read) {
      show_input_message(state, "The text of \"Order :\" is not a number.", kErrorCaption);
      return;
    }
    order = *read;
  }
  std::string resolution_text;
  layer.get_text(dialog, tool_ids::kBlochResolution, resolution_text);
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
  const bool all = std::abs(std::int64_t(order)) > m_max;
  v.bloch_order_sel = all ? m_max + 1 : order;
  layer.set_text(dialog, tool_ids::kBlochOrder, all ? std::string("All") : free_form(order));
  v.bloch_resolution = *resolution;

  if (state.dlg_main) {
    platform::Dialog& main = *state.dlg_main;
    layer.set_logical(main, ids::kUseExtremal, true);
    layer.set_text(main, ids::kColourMin, free_form(-0.01));
    layer.set_text(main, ids::kColourMax, free_form(1.01));
    layer.set_logical(main, ids::kColourMax, false, platform::kIndexEnabled);
    layer.set_logical(main, ids::kColourMin, false, platform::kIndexEnabled);
  }
  v.use_extremal_values = true;
  v.colour_min = -0.01f;
  v.colour_max = 1.01f;

  if (!state.coefficients.present || state.run.structure_view) return;

  if (state.dlg_main) layer.set_integer(*state.dlg_main, ids::kComponentCombo, kBlochComponent);
  v.component_sel = kBlochComponent;

  const bool needed = !state.bloch.present || v.bloch_resolution != state.bloch.computed_resolution;
  bool idle = false;
  if (needed && state.run.computation_busy.compare_exchange_strong(idle, true)) {
    state.bloch.computed_resolution = v.bloch_resolution;
    call_hook(state.hooks.disable_compute_controls, state);
    // Never joined: the worker ends by itself and clears the busy flag as it goes.
    state.run.worker_thread = std::thread([&state] {
      platform::set_thread_priority(platform::ThreadPriority::below_normal);
      bloch_transform_thread(state, default_grid_threads());
    });
    state.run.worker_thread.detach();
  }

  // component_sel is 7 already; writing it again here would race with a worker that
  // has just been started and writes it at its end.
  if (state.dlg_main) layer.set_integer(*state.dlg_main, ids::kFieldCombo, v.bloch_field_sel);
  state.run.interp_cache_invalid = true;
  if (!state.run.computation_busy) redraw_map(state);
}

}  // namespace viewer
