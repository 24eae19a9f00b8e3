// The viewer's one aggregate of shared state. The mode records are written by the
// mode loader on the main thread while no worker runs; a worker's results, and what
// else the main thread reads, are written at its end on the main thread; the flags
// shared with a worker are atomic words.
#pragma once

#include <atomic>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog.h"
#include "platform/file_dialogs.h"
#include "platform/main_thread.h"
#include "platform/map_window.h"
#include "platform/message_box.h"
#include "viewer/mode/bessel_orders.h"
#include "viewer/mode/field_records.h"
#include "viewer/mode/loaded_mode.h"
#include "viewer/mode/view_box.h"
#include "viewer/mode/worker_seams.h"

namespace viewer {

struct ViewSettings {
  std::int32_t field_sel = 3;
  std::int32_t component_sel = 3;
  std::int32_t part_sel = 1;
  std::int32_t region_sel = 3;
  // 1 or 2 (derived from flux_norm); starts as flux_norm off derives it, since every
  // renderer indexes the extremal tables with it.
  std::int32_t flux_norm_mode = 1;
  std::int32_t bloch_field_sel = 0;
  std::int32_t bloch_order_sel = 0;
  std::int32_t bloch_resolution = 0;
  std::int32_t grid_resolution = 5;
  ViewBox view_box;
  float zoom_factor = 1.0f;
  float colour_min = 0.0f;
  float colour_max = 0.0f;
  std::int32_t wijngaard_region = 1;
  // Read by the field synthesis while a worker runs.
  std::atomic<bool> ignore_cladding{false};
  bool inverse_colours = false;
  bool contour = false;
  bool interpolate = false;
  bool flux_norm = false;
  bool colour = false;
  bool no_cladding = true;
  bool no_jacket = true;
  bool fill_cylinders = false;
  bool use_extremal_values = true;
  bool draw_cylinders = false;
};

struct CursorReadout {
  double cursor_x = 0.0;
  double cursor_y = 0.0;
  double cursor_value = 0.0;
  // The texts of edits 1022 and 1023 that cursor_x and cursor_y stand for. While an
  // edit still holds its text, "Zoom now" takes the value itself: the program's own
  // text may be rounded, or asterisks when the value does not fit.
  std::string x_text;
  std::string y_text;
};

struct RunState {
  // Set on the main thread when a worker starts and cleared there by the worker's end
  // step; the interpolation and the size presets raise it on the main thread too.
  std::atomic<bool> computation_busy{false};
  std::atomic<bool> structure_view{false};
  std::atomic<bool> interp_cache_invalid{false};
  std::thread worker_thread;  // the last worker started; detached, never joined
  bool tools_dialog_open = false;
  // The thread that owns the windows; a redraw asked from any other thread is handed
  // to it. Default (no thread) in tests that never start the program.
  std::thread::id main_thread;
  WorkerSeams seams;
};

struct FileLocations {
  std::string current_file_path;  // blank = none
  std::string data_folder;        // with its trailing separator
  std::string install_folder;     // from the installation key, with a trailing separator
  std::string custom_filter;
  // The name buffers of the two open-file dialogs, kept so each starts with its last
  // choice.
  std::string open_file_name;
  std::string position_file_name;
  // The folder of the last file chosen in any save dialog of this run, where the next
  // one starts: a user saving a session's results keeps them together. Empty: none.
  std::string save_folder;
};

struct MapWindowState {
  std::int32_t viewport_width = 0;
  std::int32_t viewport_height = 0;
  std::int32_t client_width = 200;
  std::int32_t client_height = 200;
  std::int32_t outline_pen_width = 1;
};

// What the tools dialog keeps between clicks: the loss radius and the last names
// chosen in the save dialogs that show them again.
struct ToolMemory {
  double loss_radius = 0.0;
  std::string wijngaard_file_name;
  std::string position_file_name;
};

// Bloch transform: (R, R, 2, -M..M+1), i fastest; order slot M+1 is "All".
struct BlochResult {
  bool present = false;
  std::int32_t computed_resolution = 0;
  std::int32_t order = 0;  // M of the run
  std::vector<std::complex<double>> amplitudes;
  std::vector<double> intensities;
  std::vector<std::int32_t> peak_index;  // (2, 2, -M..M+1)
};

// The cached image of the interpolated renderer and what it was computed for.
struct InterpolationCache {
  std::vector<double> values;         // W x H, px fastest
  std::vector<std::uint32_t> pixels;  // bitmap pixels, row 0 on top
  std::int32_t key_field = 0;
  std::int32_t key_component = 0;
  std::int32_t key_part = 0;
  std::int32_t key_bloch_field = 0;
  std::int32_t key_bloch_order = 0;
  std::int32_t key_resolution = 0;
  std::string key_file_path;
  double key_box[4] = {0.0, 0.0, 0.0, 0.0};
  std::int32_t key_width = 0;
  std::int32_t key_height = 0;
  // A Bloch result too coarse to fit has been reported once; no repaint repeats it.
  bool bloch_refusal_shown = false;
};

// Services of the front end that the mode layer calls; set by the program's start-up
// (and by tests). Each may be empty.
struct ViewerState;

struct FrontEndHooks {
  void (*read_view_settings)(ViewerState&) = nullptr;
  void (*redraw_map)(ViewerState&) = nullptr;
  void (*disable_compute_controls)(ViewerState&) = nullptr;
  void (*enable_compute_controls)(ViewerState&) = nullptr;
  void (*disable_tool_buttons)(ViewerState&) = nullptr;
  void (*enable_tool_buttons)(ViewerState&) = nullptr;
};

struct ViewerState {
  LoadedMode loaded;
  // Fields.
  FieldGridSet grids;
  ExtremalTables extremal;
  // Front end.
  ViewSettings settings;
  CursorReadout cursor;
  RunState run;
  FileLocations files;
  MapWindowState map;
  BlochResult bloch;
  InterpolationCache interpolation;
  ToolMemory tools;
  // Platform services.
  platform::DialogLayer* dialogs = nullptr;
  platform::Dialog* dlg_main = nullptr;
  platform::Dialog* dlg_tools = nullptr;
  platform::MessageBoxes* message_boxes = nullptr;
  platform::FileDialogs* file_dialogs = nullptr;
  platform::MapWindow* map_window = nullptr;
  // Where workers post their end; none in tests that play the main thread themselves.
  platform::MainThreadQueue* main_queue = nullptr;
  // Where every Bessel table logs its error codes, created by the start-up; none in
  // tests that never start the program.
  std::unique_ptr<BesselErrorLog> bessel_log;
  FrontEndHooks hooks;
};

// Calls a front-end hook when one is installed.
inline void call_hook(void (*hook)(ViewerState&), ViewerState& state) {
  if (hook) hook(state);
}

}  // namespace viewer
