/*
 * Lets the user pick a coefficient or position file and makes it the current view. Both button
 * callbacks go through open_and_load, where the kind decides the remembered name, the filters, the
 * structure_view flag and the state of the tool buttons. take_chosen_file sets the data folder
 * before open_mode runs.
 */
#include <string>

#include "viewer/front_end.h"
#include "viewer/mode/file_lookup.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/open_mode.h"

namespace viewer {
namespace {

enum class OpenKind { coefficients, positions };

void open_and_load(ViewerState& state, platform::Dialog& dialog, OpenKind kind) {
  // The worker reads structure_view and the mode; nothing of them changes while it runs.
  if (!state.file_dialogs || !state.dialogs || state.run.computation_busy) return;
  const bool positions = kind == OpenKind::positions;
  std::string& name = positions ? state.files.position_file_name : state.files.open_file_name;
  platform::FileDialogRequest request;
  if (positions) {
    request.filters = {{"Position Files", "*.txt"}, {"All Files", "*.*"}};
    request.filter_index = 1;
  } else {
    request.filters = {{"Bessel files", "*b.dat;*.bcf;*.fbb"}, {"All Files", "*.*"}};
    request.filter_index = 0;
  }
  request.initial_name = name;
  request.file_must_exist = true;
  request.no_change_dir = true;
  const std::optional<std::string> chosen = state.file_dialogs->open_file(request);
  // The file dialog can stay open for long, so the busy flag is read again; a cancel or a busy run
  // leaves the remembered name and the view as they were.
  if (!chosen || state.run.computation_busy) return;
  name = *chosen;

  platform::Dialog& main = state.dlg_main ? *state.dlg_main : dialog;
  take_chosen_file(state, main, name);
  state.run.structure_view = positions;
  if (positions)
    disable_tool_buttons(state);
  else
    enable_tool_buttons(state);
  open_mode(state, name);
}

}  // namespace

void take_chosen_file(ViewerState& state, platform::Dialog& main, const std::string& path) {
  state.dialogs->set_title(main, "Lumorra : " + bare_file_name(path));
  state.dialogs->set_text(main, main_ids::kFileName, path);
  const std::size_t cut = path.find_last_of("\\/");
  // The separator stays in the folder: "D:\modes\a.dat" gives "D:\modes\", and a bare name gives
  // an empty folder.
  state.files.data_folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

void on_open_file_dialog(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind == platform::kKindClick) open_and_load(state, dialog, OpenKind::coefficients);
}

void on_view_position_file(ViewerState& state, platform::Dialog& dialog, int, int kind) {
  if (kind == platform::kKindClick) open_and_load(state, dialog, OpenKind::positions);
}

}  // namespace viewer
