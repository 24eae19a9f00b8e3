// The viewer's front end: the callbacks of both dialogs that start-up installs, the
// keys and mouse of the Map window, the control sets switched around a computation
// and the hooks through which the mode layer reaches the windows.
#pragma once

#include <complex>
#include <string>

#include "platform/dialog.h"
#include "platform/map_window.h"
#include "resources/viewer_ids.h"

namespace viewer {

struct ViewerState;

// Control sets of a computation.
void disable_compute_controls(ViewerState& state);
void enable_compute_controls(ViewerState& state);
void disable_tool_buttons(ViewerState& state);
void enable_tool_buttons(ViewerState& state);

// The redraw hook: paints at once on the main thread; from a worker it asks the
// main thread to paint, so paintings never overlap nor meet a replacement of the
// grids (which only the main thread starts).
void request_redraw(ViewerState& state);

// Sets every hook of state.hooks to the front end's routines.
void install_front_end_hooks(ViewerState& state);

// A coefficient or position file chosen by the user: the main dialog's title and
// file edit, and the data folder where its companion files are looked up.
void take_chosen_file(ViewerState& state, platform::Dialog& main, const std::string& path);

// Dialog callbacks (clicks only unless said).
void on_open_file_dialog(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void on_view_position_file(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void on_more_options(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
// Bound to "close" (a click closes the dialog) and to the tools dialog's own id (its
// destroy notice, also after the close box or Escape, clears tools_dialog_open).
void on_tools_close(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void on_preset_colour_400(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void on_preset_bw_400(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
// Acts on the destroy notice (-15): ends the process with code 0 through the window.
void on_main_dialog_destroy(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void on_zoom_now(ViewerState& state, platform::Dialog& dialog, int control_id, int kind);
void show_colour_scale_clicked(ViewerState& state, platform::Dialog& dialog, int control_id,
                               int kind);

// Map window keys.
void on_key_refresh(ViewerState& state);
void on_key_toggle_interpolate(ViewerState& state);
void on_key_escape(ViewerState& state);

// Map window mouse.
void on_map_right_button_down(ViewerState& state, const platform::MouseEventRecord& event);
void on_map_left_button_up(ViewerState& state, const platform::MouseEventRecord& event);
void zoom_at_cursor(ViewerState& state, const platform::MouseEventRecord& event);

// Edits 1022 and 1023 := the texts, remembered as the texts that cursor_x and cursor_y
// stand for.
void show_cursor_coordinates(ViewerState& state, std::string x_text, std::string y_text);

// The medium text of a status line: "[n=n_silica(lambda)]" for the silica sentinel,
// else "[n=" F8.5 "+i" ES11.4 "]" of the square root of the value.
std::string medium_text(std::complex<double> value);

}  // namespace viewer
