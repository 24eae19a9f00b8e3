// What the tools of the tools dialog share: reading numbers from edits, the input and
// file messages and what a tool needs loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/file_dialogs.h"
#include "resources/viewer_ids.h"
#include "textio/records.h"
#include "viewer/main_progress.h"
#include "viewer/mode/viewer_state.h"
#include "viewer/number_text.h"

namespace viewer {

inline constexpr std::string_view kErrorCaption = "Lumorra Error:";
inline constexpr std::string_view kFileErrorCaption = "Lumorra File Error";

// An input check: no icon, OK button.
void show_input_message(ViewerState& state, std::string_view text, std::string_view caption);
// A file that could not be written; the failure names the file.
void show_file_failure(ViewerState& state, const textio::Failure& failure);

// The save dialog of request, started in the folder of the last save of this run. The
// chosen name, or nothing when the user cancels (or chooses no name); its folder is
// kept for the next save dialog.
std::optional<std::string> ask_save_name(ViewerState& state, platform::FileDialogRequest request);

// The edit's text, or nothing when its text length is 0.
std::optional<std::string> edit_text(ViewerState& state, platform::Dialog& dialog, int id);
int selected_item(ViewerState& state, platform::Dialog& dialog, int id);
bool is_ticked(ViewerState& state, platform::Dialog& dialog, int id);

// Reads an edit that holds text into value (an empty edit, or a null value such as ","
// or "/", leaves it alone). A text that is not a number is reported naming the field;
// then false and value is unchanged.
bool read_integer_edit(ViewerState& state, platform::Dialog& dialog, int id, std::string_view field,
                       std::int32_t& value);
bool read_double_edit(ViewerState& state, platform::Dialog& dialog, int id, std::string_view field,
                      double& value);

// The free-form output forms (a double's 24 characters, an integer's 12).
std::string free_form(double value);
std::string free_form(std::int32_t value);

// A mode with coefficients (the structure-only view has none worth sampling).
bool mode_loaded(const ViewerState& state);
// The three grids of the last run, all of its resolution.
bool grids_computed(const ViewerState& state);

// Shown in a result edit where the quotient has a zero divisor.
inline constexpr std::string_view kNotAvailable = "n/a";

// True while a worker runs: the tools then leave the grids, the tables and the mode
// alone (and change no setting it reads). Their buttons are disabled meanwhile; this
// holds whatever the buttons show. Silent, as a disabled button is.
bool refuse_while_busy(const ViewerState& state);

// Refusals of the tools that need a mode or a grid; true when refused (with a message).
bool refuse_without_mode(ViewerState& state);
bool refuse_without_grids(ViewerState& state);

}  // namespace viewer
