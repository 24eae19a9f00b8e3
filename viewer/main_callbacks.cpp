/*
 * Answers the main dialog's buttons and the map's keys. The handlers change the shared settings
 * and run flags, copy the new state to the dialog's controls, and leave the painting to
 * redraw_map. One flag in the run state records whether the tools dialog is open, and its open and
 * close handlers keep it in step.
 */
#include "viewer/display_settings.h"
#include "viewer/front_end.h"
#include "viewer/map_render.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {
namespace {

constexpr int kPresetSize = 400;
// The outer size exceeds the 400 x 400 picture by 8 pixels across and 33 down, the room for the
// window's frame and caption.
constexpr int kPresetOuterWidth = 408, kPresetOuterHeight = 433;

// Gives the map its preset size and makes colour and contour exclusive, in the controls and in the
// settings alike. The controls are set before read_view_settings runs, so the two agree by then.
void size_preset(ViewerState& state, bool colour) {
  if (!state.dialogs || !state.dlg_main) return;
  platform::DialogLayer& layer = *state.dialogs;
  platform::Dialog& main = *state.dlg_main;
  // Keeps a worker from starting and the redraws out while the window changes size.
  const bool was_busy = state.run.computation_busy.exchange(true);
  if (state.map_window) {
    state.map_window->bring_to_top();
    state.map_window->set_outer_geometry(600, 200, kPresetOuterWidth, kPresetOuterHeight);
  }
  layer.set_logical(main, main_ids::kContour, true, platform::kIndexEnabled);
  layer.set_logical(main, main_ids::kContour, !colour);
  layer.set_logical(main, main_ids::kColour, colour);
  state.map.client_width = state.map.client_height = kPresetSize;
  state.map.viewport_width = state.map.viewport_height = kPresetSize;
  state.settings.colour = colour;
  state.settings.contour = !colour;
  read_view_settings(state);
  // Only the call that raised the flag lowers it, so a computation already running stays marked as
  // busy. This has to precede redraw_map, which returns at once while the flag is set.
  if (!was_busy) state.run.computation_busy = false;
  redraw_map(state);
}

}  // namespace

void on_more_options(ViewerState& state, platform::Dialog&, int, int kind) {
  if (kind != platform::kKindClick || !state.dialogs || !state.dlg_tools) return;
  // One tools dialog at a time. The flag is raised only when the dialog was really shown, so a
  // failed attempt can be repeated.
  if (state.run.tools_dialog_open) return;
  if (state.dialogs->show_modeless(*state.dlg_tools, platform::kShowNormal, state.dlg_main))
    state.run.tools_dialog_open = true;
}

void on_tools_close(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  // On a destroy notice the window is already going, so only the flag is cleared. A click has to
  // close the dialog itself first.
  if (kind == platform::kKindDestroy) {
    state.run.tools_dialog_open = false;
    return;
  }
  if (kind != platform::kKindClick || !state.dialogs) return;
  state.dialogs->close_dialog(dialog);
  state.run.tools_dialog_open = false;
}

void on_preset_colour_400(ViewerState& state, platform::Dialog&, int, int kind) {
  if (kind == platform::kKindClick) size_preset(state, true);
}

void on_preset_bw_400(ViewerState& state, platform::Dialog&, int, int kind) {
  if (kind == platform::kKindClick) size_preset(state, false);
}

void on_main_dialog_destroy(ViewerState& state, platform::Dialog&, int, int kind) {
  if (kind != platform::kKindDestroy) return;
  // Ends the process at once, with any worker still running.
  if (state.map_window) state.map_window->quit();
}

void on_key_refresh(ViewerState& state) {
  // With interpolation on, the cached picture is marked as stale; with it off, the mark is
  // cleared. Nothing is painted here.
  state.run.interp_cache_invalid = state.settings.interpolate;
  if (!state.dialogs || !state.dlg_main) return;
  state.dialogs->set_logical(*state.dlg_main, main_ids::kInterpolate, state.settings.interpolate);
  state.dialogs->flush_dialog(*state.dlg_main);
}

void on_key_toggle_interpolate(ViewerState& state) {
  state.settings.interpolate = !state.settings.interpolate;
  state.run.interp_cache_invalid = state.settings.interpolate;
  // The control takes the new value before read_view_settings runs; an old value left in it would
  // contradict the setting just toggled.
  if (state.dialogs && state.dlg_main)
    state.dialogs->set_logical(*state.dlg_main, main_ids::kInterpolate, state.settings.interpolate);
  read_view_settings(state);
}

void on_key_escape(ViewerState& state) {
  // Passes the destroy kind because the handler ignores all others. Without a main dialog the key
  // does nothing.
  if (state.dlg_main) on_main_dialog_destroy(state, *state.dlg_main, 0, platform::kKindDestroy);
}

}  // namespace viewer
