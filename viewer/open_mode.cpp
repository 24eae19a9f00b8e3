/*
 * Takes a file name from the main dialog or a direct caller, loads that mode and brings state and
 * dialogs in line with it. load_mode collects its findings in a LoadFound; commit moves them into
 * the state only when no refusal was thrown. The field grid run starts last, because its worker
 * reads the records and settings written before it.
 */
#include "viewer/open_mode.h"

#include <algorithm>
#include <complex>
#include <utility>

#include "textio/free_form.h"
#include "textio/records.h"
#include "viewer/install_folder.h"
#include "viewer/mode/field_grid.h"
#include "viewer/mode/mode_load.h"
#include "viewer/mode_info.h"

namespace viewer {
namespace {

void show_refusal(ViewerState& state, const LoadRefusal& refusal) {
  if (!state.message_boxes) return;
  state.message_boxes->show({refusal.text, refusal.caption, platform::Buttons::ok,
                             refusal.error_icon ? platform::Icon::error : platform::Icon::none});
}

// Everything the load has read becomes the loaded mode, and the dialogs show it.
void commit(ViewerState& state, LoadFound& found) {
  state.loaded = std::move(found.mode);
  // An empty name keeps the path of the file opened before.
  if (!found.name.empty()) state.files.current_file_path = found.name;

  platform::DialogLayer* layer = state.dialogs;
  platform::Dialog* main = state.dlg_main;
  if (layer && main && found.position_label)
    layer->set_text(*main, main_ids::kPositionFileLabel, *found.position_label);
  if (found.box_radius) set_view_box_radius(state, *found.box_radius);
  if (found.equal_media) {
    // Set even without dialogs, as the field synthesis reads this flag and not the check box.
    state.settings.ignore_cladding = true;
    if (layer && main) {
      layer->set_logical(*main, main_ids::kIgnoreCladding, true);
      if (found.show_equal_media_at_once) layer->flush_dialog(*main);
    }
  }
}

// A grid that is already present keeps its size and only has its values zeroed, so its side and
// computed_resolution still agree.
void clear_structure_grid(ViewerState& state) {
  FieldGrid& e = state.grids.e_grid;
  if (!e.present()) {
    // One point of all eight components, so that any reader's index stays inside.
    e.side = 1;
    e.values.assign(8, {});
    state.grids.computed_resolution = 1;
  }
  std::fill(e.values.begin(), e.values.end(), std::complex<double>{});
}

}  // namespace

void open_mode(ViewerState& state, const std::string& typed) {
  if (typed.empty() || !state.dialogs) return;
  // A running worker reads the mode the load would replace; its buttons are disabled,
  // but a load must not start whatever they show.
  if (state.run.computation_busy) return;

  LoadRequest request;
  request.name = std::string(textio::trim_right(typed));
  request.structure_view = state.run.structure_view;
  request.data_folder = state.files.data_folder;
  request.install_folder = state.files.install_folder;
  // Rereading updates the folder in the state as well, so later loads start from the new one.
  request.reread_install_folder = [&state] {
    read_install_folder(state);
    return state.files.install_folder;
  };
  LoadFound found;
  try {
    found = load_mode(request, state.loaded);
  } catch (const LoadRefusal& refusal) {
    // Returning here skips commit, so the current file path and the view box stay those of the
    // earlier mode.
    show_refusal(state, refusal);
    return;
  }

  const std::int32_t operation_kind = found.operation_kind;
  commit(state, found);
  if (request.structure_view) {
    clear_structure_grid(state);
  } else {
    // The Bloch result belongs to the mode just replaced. In structure view it is kept, along with
    // the information fields.
    state.bloch = BlochResult{};
    write_information_fields(state);
    apply_operation_kind(state, operation_kind);
  }
  // Runs after commit has filled the dialog's edits and before the worker starts, so the run
  // begins with the settings the hook leaves.
  call_hook(state.hooks.read_view_settings, state);
  start_field_grid_thread(state);
}

void load_mode_file(ViewerState& state, platform::Dialog& dialog, int /*control_id*/, int kind) {
  if (kind != platform::kKindClick || !state.dialogs) return;
  // open_mode tests this again for callers that do not come through the dialog.
  if (state.run.computation_busy) return;
  platform::DialogLayer& layer = *state.dialogs;
  int length = 0;
  layer.get_integer(dialog, main_ids::kFileName, length, platform::kIndexTextLength);
  if (length <= 0) return;
  std::string typed;
  layer.get_text(dialog, main_ids::kFileName, typed);
  open_mode(state, typed);
}

// Makes the box a square centred on the origin: 7.5 gives -7.5 to 7.5 on both axes. A negative r
// would swap minimum and maximum.
void set_view_box_radius(ViewerState& state, double r) {
  const float rb = static_cast<float>(r);
  ViewBox& box = state.settings.view_box;
  box.xmin = -rb;
  box.ymin = -rb;
  box.xmax = rb;
  box.ymax = rb;
  if (state.dialogs != nullptr && state.dlg_main != nullptr) {
    const std::pair<int, float> edits[] = {{main_ids::kXmin, box.xmin},
                                           {main_ids::kYmin, box.ymin},
                                           {main_ids::kXmax, box.xmax},
                                           {main_ids::kYmax, box.ymax}};
    for (const auto& [id, value] : edits) {
      // The text is made from the narrowed float, so the edit shows the value the box holds and
      // not the digits of the double.
      const std::string text = textio::list_text({value});
      state.dialogs->set_text(*state.dlg_main, id, textio::trim_right(text));
    }
  }
}

}  // namespace viewer
