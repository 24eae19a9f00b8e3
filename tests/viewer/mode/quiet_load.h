// One load as "Open File" starts it, through the in-memory platform, with the busy
// flag raised by the settings read at the load's end (as a running computation would
// hold it) so that the load's closing worker start does nothing: the reading, the
// expansion and the dialog texts only. (A load refuses to start while the flag is up.)
#pragma once

#include <string>
#include <vector>

#include "platform/memory_dialog_layer.h"
#include "platform/scripted_message_boxes.h"
#include "viewer/mode/display_settings.h"
#include "viewer/mode/mode_load.h"

namespace viewer::testing {

// The texts of the message boxes the load showed (none for a load that completed).
inline std::vector<std::string> quiet_load(const std::string& data_folder,
                                           const std::string& path) {
  platform::MemoryDialogLayer layer;
  platform::ScriptedMessageBoxes boxes;
  ViewerState state;
  state.dialogs = &layer;
  state.dlg_main = layer.init_dialog(101);
  state.dlg_tools = layer.init_dialog(105);
  state.message_boxes = &boxes;
  state.hooks.read_view_settings = [](ViewerState& s) {
    read_view_settings(s);
    s.run.computation_busy = true;
  };
  state.files.data_folder = data_folder;
  layer.set_text(*state.dlg_main, kFileNameEdit, path);
  load_mode_file(state, *state.dlg_main, 1013, platform::kKindClick);
  std::vector<std::string> texts;
  for (const platform::RecordedMessageBox& b : boxes.requests) texts.push_back(b.text);
  return texts;
}

}  // namespace viewer::testing
