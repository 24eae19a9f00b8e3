// "Write file..." and "write pos file..." of the tools dialog.
#include <string>

#include "textio/records.h"
#include "viewer/field_exports.h"
#include "viewer/tool_callbacks.h"
#include "viewer/tool_support.h"

namespace viewer {
namespace {

// The longest name a save dialog's 256-character buffer can hand back.
constexpr std::size_t kNameCapacity = 255;

}  // namespace

void on_write_field_file(ViewerState& state, platform::Dialog& dialog, int control_id, int kind) {
  if (kind != platform::kKindClick || refuse_while_busy(state)) return;
  if (!state.grids.e_grid.present()) return;
  const int layout = selected_item(state, dialog, tools_ids::kExportFormat);
  if (layout == kExportBitmap) {
    write_map_bitmap(state, dialog, control_id, kind);
    return;
  }
  // The list starts with no entry chosen.
  if (layout < kExportPartXyz || layout > kExportCoordinateMatrix) {
    show_input_message(state, "No format is chosen: please choose one under \"Format :\" first.",
                       kErrorCaption);
    return;
  }
  // The grids must match the resolution they were computed with before any reader
  // indexes them.
  if (!grids_computed(state)) return;
  // No filter, no name and no question before replacing a file.
  const auto chosen = ask_save_name(state, {});
  if (!chosen) return;
  const std::string name(textio::trim_right(*chosen));
  const bool two_files = layout == kExportComplexMatrix || layout == kExportCoordinateMatrix;
  if (two_files && name.size() + 2 > kNameCapacity) {
    show_input_message(state,
                       "The file name is too long to take the suffix \"" +
                           std::string(layout == kExportComplexMatrix ? "_r" : "_x") +
                           "\"; nothing was written.",
                       kFileErrorCaption);
    return;
  }
  const ViewSettings& v = state.settings;
  const ExportSelection selection{v.field_sel, v.component_sel, v.part_sel, v.no_cladding,
                                  v.no_jacket};
  try {
    write_field_export(layout, name, state.grids, v.view_box, selection);
  } catch (const textio::Failure& failure) {
    show_file_failure(state, failure);
  }
}

void on_write_position_file(ViewerState& state, platform::Dialog&, int, int kind) {
  if (kind != platform::kKindClick) return;
  platform::FileDialogRequest request;
  request.initial_name = state.tools.position_file_name;
  request.prompt_overwrite = true;
  const auto chosen = ask_save_name(state, request);
  if (!chosen) return;
  state.tools.position_file_name = *chosen;
  try {
    write_position_list(std::string(textio::trim_right(*chosen)), state.loaded.structure);
  } catch (const textio::Failure& failure) {
    show_file_failure(state, failure);
  }
}

}  // namespace viewer
