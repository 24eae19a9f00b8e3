/*
 * Moves the main dialog's progress bar and status line on behalf of a computation. Without dialogs
 * or a main dialog the calls do nothing, so callers need no check of their own.
 */
#include "viewer/main_progress.h"

#include "resources/viewer_ids.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {

void MainProgress::start(int maximum) {
  if (!state.dialogs || !state.dlg_main) return;
  range(maximum);
  status("Computing...");
}

void MainProgress::range(int maximum) {
  if (!state.dialogs || !state.dlg_main) return;
  platform::Dialog& d = *state.dlg_main;
  state.dialogs->set_integer(d, main_ids::kProgress, 1, platform::kIndexProgressMin);
  state.dialogs->set_integer(d, main_ids::kProgress, maximum, platform::kIndexProgressMax);
}

void MainProgress::at(int position) {
  if (!state.dialogs || !state.dlg_main) return;
  state.dialogs->set_integer(*state.dlg_main, main_ids::kProgress, position,
                             platform::kIndexProgressPos);
  state.dialogs->flush_dialog(*state.dlg_main);
}

void MainProgress::status(std::string_view text) {
  if (!state.dialogs || !state.dlg_main) return;
  state.dialogs->set_text(*state.dlg_main, main_ids::kStatus, text);
  state.dialogs->flush_dialog(*state.dlg_main);
}

// The cleared position is not flushed by itself; the flush in status covers both changes.
void MainProgress::end(std::string_view text) {
  clear();
  status(text);
}

void MainProgress::finish(int last, std::string_view text) {
  // Shows the bar at its last position before end sets it back to 0.
  at(last);
  end(text);
}

// Leaves the flush to the caller, as range does.
void MainProgress::clear() {
  if (!state.dialogs || !state.dlg_main) return;
  state.dialogs->set_integer(*state.dlg_main, main_ids::kProgress, 0, platform::kIndexProgressPos);
}

}  // namespace viewer
