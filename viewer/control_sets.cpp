/*
 * Enables and disables the buttons of the main and tools dialogs around a computation, and
 * connects these routines to the hooks through which other code calls them. Two sets exist, the
 * smaller leaving the file and zoom buttons alone. A dialog's changes are followed by one flush,
 * and a redraw asked for by a worker becomes a paint request instead of a direct drawing.
 */
#include <thread>

#include "viewer/display_settings.h"
#include "viewer/front_end.h"
#include "viewer/map_render.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {
namespace {

constexpr int kComputeMain[] = {main_ids::kRedraw, main_ids::kOpenFile, main_ids::kOpenFileDialog,
                                main_ids::kZoomNow, main_ids::kViewPositionFile};
constexpr int kToolButtonsMain[] = {main_ids::kRedraw};
constexpr int kToolButtons[] = {tools_ids::kBlochCompute, tools_ids::kWriteFile,
                                tools_ids::kWijngaardCheck, tools_ids::kLossCompute,
                                tools_ids::kAeffCompute};

// The arrays are taken by reference so that their lengths are deduced and the loops match the
// tables. A dialog that does not exist is skipped.
template <std::size_t A, std::size_t B>
void set_enabled(ViewerState& state, const int (&main)[A], const int (&tools)[B], bool on) {
  if (!state.dialogs) return;
  // Workers call these from their own thread; the layer hands each set to the window.
  if (state.dlg_main) {
    for (int id : main)
      state.dialogs->set_logical(*state.dlg_main, id, on, platform::kIndexEnabled);
    state.dialogs->flush_dialog(*state.dlg_main);
  }
  if (state.dlg_tools) {
    for (int id : tools)
      state.dialogs->set_logical(*state.dlg_tools, id, on, platform::kIndexEnabled);
    state.dialogs->flush_dialog(*state.dlg_tools);
  }
}

}  // namespace

void disable_compute_controls(ViewerState& state) {
  set_enabled(state, kComputeMain, kToolButtons, false);
}

void enable_compute_controls(ViewerState& state) {
  set_enabled(state, kComputeMain, kToolButtons, true);
}

void disable_tool_buttons(ViewerState& state) {
  set_enabled(state, kToolButtonsMain, kToolButtons, false);
}

void enable_tool_buttons(ViewerState& state) {
  set_enabled(state, kToolButtonsMain, kToolButtons, true);
}

void request_redraw(ViewerState& state) {
  const std::thread::id owner = state.run.main_thread;
  // A default id means no main thread was recorded, and the caller then draws directly.
  if (owner == std::thread::id() || owner == std::this_thread::get_id()) {
    redraw_map(state);
  } else if (state.map_window) {
    // The paint runs the display routine on the main thread, after every dialog update
    // the worker asked for before.
    state.map_window->invalidate();
  }
}

void install_front_end_hooks(ViewerState& state) {
  state.hooks.read_view_settings = read_view_settings;
  // The hook gets request_redraw rather than redraw_map itself, so that a call from a worker does
  // not draw on the worker's thread.
  state.hooks.redraw_map = request_redraw;
  state.hooks.disable_compute_controls = disable_compute_controls;
  state.hooks.enable_compute_controls = enable_compute_controls;
  state.hooks.disable_tool_buttons = disable_tool_buttons;
  state.hooks.enable_tool_buttons = enable_tool_buttons;
}

}  // namespace viewer
