/*
 * Brings the viewer up in one fixed order and then hands the thread to the message loop.
 * run_viewer calls start_viewer, which copies the service pointers into the ViewerState, builds
 * the dialogs, sets the defaults, creates the Map window, fills the controls and applies the
 * command line last. After that, control comes back through handlers: dialog notices find the
 * state through the process-wide binding, while the window's lambdas hold a reference to it. The
 * state and the services must therefore outlive the message loop.
 */
#include "viewer/startup.h"

#include <filesystem>
#include <memory>
#include <thread>

#include "textio/fixed_form.h"
#include "textio/free_form.h"
#include "viewer/display_settings.h"
#include "viewer/front_end.h"
#include "viewer/map_render.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/open_mode.h"
#include "viewer/process_state.h"
#include "viewer/tool_callbacks.h"

namespace viewer {
namespace {

using platform::Dialog;

// The handler is a template argument, so each one gets its own plain trampoline function and no
// user data has to travel with the callback. One handler may serve several ids; the control id
// passed to it tells them apart.
template <ViewerCallback F>
void bind(platform::DialogLayer& layer, Dialog& dialog, std::initializer_list<int> ids) {
  for (int id : ids) layer.set_callback(dialog, id, dialog_trampoline<F>);
}

void install_callbacks(platform::DialogLayer& layer, Dialog& main, Dialog& tools) {
  bind<on_main_dialog_destroy>(layer, main, {main_ids::kDialog});
  bind<on_tools_close>(layer, tools, {tools_ids::kClose});
  bind<on_wijngaard_check>(layer, tools, {tools_ids::kWijngaardCheck});
  bind<on_compute_loss>(layer, tools, {tools_ids::kLossCompute});
  bind<on_wijngaard_region>(layer, tools,
                            {tools_ids::kWijngaardCylinder, tools_ids::kWijngaardCladding,
                             tools_ids::kWijngaardContinuity, tools_ids::kWijngaardJacket});
  bind<on_write_field_file>(layer, tools, {tools_ids::kWriteFile});
  bind<on_write_position_file>(layer, tools, {tools_ids::kWritePositionFile});
  bind<on_view_setting_changed>(
      layer, main,
      {main_ids::kNoCladding, main_ids::kInverseColours, main_ids::kNoJacket, main_ids::kContour,
       main_ids::kInterpolate, main_ids::kColour});
  bind<aeff_compute_clicked>(layer, tools, {tools_ids::kAeffCompute});
  bind<write_map_bitmap>(layer, tools, {tools_ids::kWriteBitmaps});
  bind<bloch_compute_clicked>(layer, tools, {tools_ids::kBlochCompute});
  bind<show_colour_scale_clicked>(layer, tools, {tools_ids::kColourScale});
  bind<on_preset_colour_400>(layer, main, {main_ids::kPresetColour});
  bind<on_preset_bw_400>(layer, main, {main_ids::kPresetBw});
  bind<load_mode_file>(layer, main, {main_ids::kOpenFile});
  bind<on_view_position_file>(layer, main, {main_ids::kViewPositionFile});
  bind<on_zoom_now>(layer, main, {main_ids::kZoomNow});
  bind<on_view_setting_changed>(
      layer, main,
      {main_ids::kFieldCombo, main_ids::kPartCombo, main_ids::kComponentCombo,
       main_ids::kDrawCylinders, main_ids::kFillCylinders, main_ids::kIgnoreCladding,
       main_ids::kFluxNorm, main_ids::kUseExtremal});
  bind<on_open_file_dialog>(layer, main, {main_ids::kOpenFileDialog});
  bind<on_view_setting_changed>(layer, main, {main_ids::kRefresh});
  bind<on_more_options>(layer, main, {main_ids::kMoreOptions});
  // The close box and Escape close the tools dialog without "close": its destroy
  // notice clears tools_dialog_open, so "More options..." shows it again.
  bind<on_tools_close>(layer, tools, {tools_ids::kDialog});
}

// Fills the state before the controls hold their values. The selections 3, 3 and 1 for field,
// component and part appear again in set_initial_values as combo items; change both places
// together, so that the dialog shows what the state holds.
void set_defaults(ViewerState& s) {
  s.files.current_file_path.clear();
  s.cursor.cursor_x = s.cursor.cursor_y = 0.0;
  s.settings.grid_resolution = 5;
  // This number alone does not make the grids count as computed: grids_computed also compares the
  // side of all three grids with it.
  s.grids.computed_resolution = 5;
  s.settings.zoom_factor = 1.0f;
  s.map.client_width = s.map.client_height = kMapClientSize;
  s.settings.field_sel = 3;
  s.settings.component_sel = 3;
  s.settings.part_sel = 1;
  s.settings.region_sel = 3;
  s.settings.wijngaard_region = 1;
  s.settings.interpolate = s.settings.contour = s.settings.inverse_colours = false;
  s.settings.use_extremal_values = s.settings.no_cladding = s.settings.no_jacket = true;
}

// Each lambda captures the state by reference and stays with the window, so the state may not move
// or end while the window can still call back. The client size is read from the state, so
// set_defaults has to run first.
void create_map_window(ViewerState& s) {
  platform::MapWindow& w = *s.map_window;
  w.init_display_mode(0);
  w.init_position(kMapX, kMapY, s.map.client_width, s.map.client_height);
  w.init_window("Map");
  w.set_icon("LUMORRA");
  // The canvas of a new window is black, which is the clear colour.
  w.reshape_func([&s](int width, int height) { map_reshape_callback(s, width, height); });
  w.expose_func([&s](int width, int height) { map_reshape_callback(s, width, height); });
  w.mouse_func(platform::kMouseRight, platform::kMouseDown,
               [&s](const platform::MouseEventRecord& e) { on_map_right_button_down(s, e); });
  w.mouse_func(platform::kMouseLeft, platform::kMouseUp,
               [&s](const platform::MouseEventRecord& e) { on_map_left_button_up(s, e); });
  for (int key : {'r', 'R'}) w.key_func(key, [&s] { on_key_refresh(s); });
  for (int key : {'i', 'I'}) w.key_func(key, [&s] { on_key_toggle_interpolate(s); });
  w.key_func(platform::kKeyEscape, [&s] { on_key_escape(s); });
}

void set_initial_values(ViewerState& s) {
  platform::DialogLayer& l = *s.dialogs;
  Dialog& tools = *s.dlg_tools;
  Dialog& main = *s.dlg_main;
  l.set_integer(tools, tools_ids::kWijngaardField, 1);
  l.set_text(tools, tools_ids::kWijngaardPoints, "100");
  l.set_logical(tools, tools_ids::kWijngaardWriteTrace, false);
  l.set_text(tools, tools_ids::kWijngaardPrimary, "1");
  l.set_text(tools, tools_ids::kBlochOrder, "All");
  l.set_text(tools, tools_ids::kBlochResolution, "30");
  l.set_integer(tools, tools_ids::kBlochField, 1);
  l.set_text(tools, tools_ids::kWijngaardSecondary, "1");
  l.set_text(tools, tools_ids::kLossPoints, "100");
  l.set_integer(tools, tools_ids::kAeffField, 1);
  l.set_integer(tools, tools_ids::kAeffComponent, 1);
  l.set_integer(main, main_ids::kFieldCombo, 3);
  l.set_integer(main, main_ids::kComponentCombo, 3);
  l.set_integer(main, main_ids::kPartCombo, 1);
  for (int id : {main_ids::kInterpolate, main_ids::kContour, main_ids::kIgnoreCladding,
                 main_ids::kInverseColours, main_ids::kFluxNorm})
    l.set_logical(main, id, false);
  show_cursor_coordinates(s, textio::format_fields("(E8.2)", {s.cursor.cursor_x}),
                          textio::format_fields("(E8.2)", {s.cursor.cursor_y}));
  l.flush_dialog(tools);
  l.flush_dialog(main);
}

// In the folder the viewer starts in, whatever the current folder is when the first
// error code comes.
void create_bessel_log(ViewerState& s) {
  // The error_code form does not throw. If the folder cannot be found out, the bare file name is
  // used, and it is resolved against whatever folder is current when the file is opened.
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  s.bessel_log = std::make_unique<BesselErrorLog>(ec ? std::string(kBesselLogName)
                                                     : (here / kBesselLogName).string());
}

void report(ViewerState& s, const std::string& text) {
  if (s.message_boxes) s.message_boxes->show({text, "Lumorra Error:"});
}

}  // namespace

// Every argument but the last is searched for "-r"; the last is the file name and is not searched.
// With {"-r40", "a.dat"} the resolution becomes 40 and a.dat is opened, while with {"-r40"} alone
// that text is itself taken as the file name. If several arguments give a resolution, the last one
// that can be read stays.
void apply_command_line(ViewerState& state, const std::vector<std::string>& args) {
  if (args.empty() || !state.dialogs || !state.dlg_main) return;
  platform::DialogLayer& layer = *state.dialogs;
  Dialog& main = *state.dlg_main;
  const std::string& file = args.back();
  for (std::size_t k = 0; k + 1 < args.size(); ++k) {
    const std::size_t at = args[k].find("-r");
    if (at == std::string::npos) continue;
    std::int32_t resolution = 0;
    try {
      textio::read_list(std::string_view(args[k]).substr(at + 2), {&resolution});
    } catch (const textio::Failure&) {
      // A typo on the command line must not end the viewer.
      report(state, "The argument \"" + args[k] +
                        "\" gives no number of points after -r; the resolution is kept.");
      continue;
    }
    state.settings.grid_resolution = resolution;
    layer.set_text(main, main_ids::kResolution, textio::list_text({resolution}));
  }
  take_chosen_file(state, main, file);
  // open_mode takes the name as a position file while this flag is set, so it is cleared first:
  // the command line names a coefficient file.
  state.run.structure_view = false;
  read_view_settings(state);
  open_mode(state, file);
}

bool start_viewer(ViewerState& state, const PlatformServices& services,
                  const std::vector<std::string>& args, int show_state) {
  if (!services.dialogs || !services.map_window) return false;
  state.dialogs = services.dialogs;
  state.message_boxes = services.message_boxes;
  state.file_dialogs = services.file_dialogs;
  state.map_window = services.map_window;
  state.main_queue = services.main_queue;
  // Records the calling thread as the main one, so start_viewer has to be called on the thread
  // that will run the message loop.
  state.run.main_thread = std::this_thread::get_id();
  state.run.tools_dialog_open = false;
  create_bessel_log(state);
  install_front_end_hooks(state);
  // Bound before the dialogs are built, since the trampoline drops a notice that arrives while no
  // state is bound.
  bind_process_state(&state);

  state.dlg_main = state.dialogs->init_dialog(main_ids::kDialog);
  if (!state.dlg_main) return false;
  state.dlg_tools = state.dialogs->init_dialog(tools_ids::kDialog);
  if (!state.dlg_tools) return false;
  install_callbacks(*state.dialogs, *state.dlg_main, *state.dlg_tools);
  if (!state.dialogs->show_modeless(*state.dlg_main, show_state)) return false;

  set_defaults(state);
  create_map_window(state);
  // The handler of the R key serves as the first refresh. It runs on the defaults, as the controls
  // are filled further down.
  on_key_refresh(state);
  map_display_callback(state);
  // The kit's loop: the display routine for every later paint and one reshape call.
  state.map_window->main_loop([&state] { map_display_callback(state); });
  state.map_window->invalidate();

  // The controls are filled before read_view_settings runs, and the command line comes last so
  // that the defaults do not replace its resolution.
  set_initial_values(state);
  read_view_settings(state);
  apply_command_line(state, args);

  // Brings the Map window forward, as it may have gone behind other windows while the
  // file loaded.
  state.map_window->show_without_activating();
  return true;
}

int run_message_loop(ViewerState& state) {
  const int code = state.map_window->run_message_loop();
  // Freed after the loop, because handlers running inside it may still use the dialog through
  // state.dlg_main.
  if (state.dlg_main) state.dialogs->free_dialog(*state.dlg_main);
  return code;
}

int run_viewer(ViewerState& state, const PlatformServices& services,
               const std::vector<std::string>& args, int show_state) {
  if (!start_viewer(state, services, args, show_state)) {
    // Taken from services and not from the state, as start_viewer can return false before it has
    // copied the pointer.
    if (services.message_boxes)
      services.message_boxes->show({"Error initializing application lumorra", "Error"});
    return 0;
  }
  return run_message_loop(state);
}

}  // namespace viewer
