/*
 * Stands between the tools' handlers and the platform services. A number goes from the edit
 * through edit_text and a parser into the caller's variable, and a text that fails to parse is
 * reported here, so that a handler only has to return. The refuse functions work in a similar way:
 * true means the handler must stop. Where a service pointer is null, the helpers show nothing or
 * return a default.
 */
#include "viewer/tool_support.h"

#include <cmath>
#include <filesystem>
#include <type_traits>

#include "textio/free_form.h"
#include "textio/system_reason.h"
#include "viewer/mode/field_grid.h"

namespace viewer {

void show_input_message(ViewerState& state, std::string_view text, std::string_view caption) {
  if (state.message_boxes)
    state.message_boxes->show({text, caption, platform::Buttons::ok, platform::Icon::none});
}

void show_file_failure(ViewerState& state, const textio::Failure& failure) {
  const std::string text = textio::with_reason("Could not write the file " +
                                                   std::string(textio::trim_right(failure.file())) +
                                                   " (" + failure.name() + ").",
                                               failure.reason());
  if (state.message_boxes)
    state.message_boxes->show(
        {text, kFileErrorCaption, platform::Buttons::ok, platform::Icon::error});
}

// Cancelling leaves save_folder as it was. The name is returned as chosen, trailing blanks
// included, so a caller trims it before creating the file; only the folder is taken from a trimmed
// copy.
std::optional<std::string> ask_save_name(ViewerState& state, platform::FileDialogRequest request) {
  if (!state.file_dialogs) return std::nullopt;
  request.initial_folder = state.files.save_folder;
  request.no_change_dir = true;
  std::optional<std::string> chosen = state.file_dialogs->save_file(request);
  if (!chosen || chosen->empty()) return std::nullopt;
  state.files.save_folder =
      std::filesystem::path(std::string(textio::trim_right(*chosen))).parent_path().string();
  return chosen;
}

std::optional<std::string> edit_text(ViewerState& state, platform::Dialog& dialog, int id) {
  if (!state.dialogs) return std::nullopt;
  int length = 0;
  state.dialogs->get_integer(dialog, id, length, platform::kIndexTextLength);
  if (length <= 0) return std::nullopt;
  std::string text;
  state.dialogs->get_text(dialog, id, text);
  return text;
}

int selected_item(ViewerState& state, platform::Dialog& dialog, int id) {
  int item = 1;
  if (state.dialogs) state.dialogs->get_integer(dialog, id, item);
  return item;
}

bool is_ticked(ViewerState& state, platform::Dialog& dialog, int id) {
  bool on = false;
  if (state.dialogs) state.dialogs->get_logical(dialog, id, on);
  return on;
}

namespace {

void report_not_a_number(ViewerState& state, std::string_view field) {
  show_input_message(state, "The text of \"" + std::string(field) + "\" is not a number.",
                     kErrorCaption);
}

// Read into a copy of the kept value: a null value ("," or "/") leaves it as it was.
template <typename Number>
bool read_number_edit(ViewerState& state, platform::Dialog& dialog, int id, std::string_view field,
                      Number& value) {
  // An empty edit counts as success and leaves value alone, so the caller's preset acts as the
  // default: the cylinder numbers of the Wijngaard test, for example, are preset to 1.
  const auto text = edit_text(state, dialog, id);
  if (!text) return true;
  std::optional<Number> number;
  // Chooses the parser at compile time. Both parsers get the old value, which a null value in the
  // text leaves standing.
  if constexpr (std::is_floating_point_v<Number>) {
    number = read_double_text(*text, value);
  } else {
    number = read_integer_text(*text, value);
  }
  if (!number) {
    report_not_a_number(state, field);
    return false;
  }
  value = *number;
  return true;
}

}  // namespace

bool read_integer_edit(ViewerState& state, platform::Dialog& dialog, int id, std::string_view field,
                       std::int32_t& value) {
  return read_number_edit(state, dialog, id, field, value);
}

bool read_double_edit(ViewerState& state, platform::Dialog& dialog, int id, std::string_view field,
                      double& value) {
  return read_number_edit(state, dialog, id, field, value);
}

std::string free_form(double value) {
  return textio::list_text({value});
}
std::string free_form(std::int32_t value) {
  return textio::list_text({value});
}

// Coefficients may still be present while the structure-only view is shown, so both conditions are
// tested.
bool mode_loaded(const ViewerState& state) {
  return state.loaded.coefficients.present && !state.run.structure_view;
}

bool grids_computed(const ViewerState& state) {
  const FieldGridSet& g = state.grids;
  // With a computed_resolution of 5, all three grids must have side 5; one grid of another size
  // makes the whole set count as not computed. A resolution below 2 does not count either.
  const int n = g.computed_resolution;
  return n >= 2 && g.e_grid.side == n && g.h_grid.side == n && g.s_grid.side == n;
}

bool refuse_while_busy(const ViewerState& state) {
  return state.run.computation_busy;
}

bool refuse_without_mode(ViewerState& state) {
  if (mode_loaded(state)) return false;
  show_input_message(state, "No mode is loaded: please open a mode file first.", kErrorCaption);
  return true;
}

bool refuse_without_grids(ViewerState& state) {
  if (grids_computed(state)) return false;
  show_input_message(state, "No field grid is computed: please compute the field first.",
                     kErrorCaption);
  return true;
}

}  // namespace viewer
