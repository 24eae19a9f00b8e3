#include "viewer/mode/file_lookup.h"

#include <filesystem>

#include "platform/message_box.h"
#include "textio/records.h"
#include "textio/system_reason.h"
#include "viewer/mode/install_folder.h"
#include "viewer/mode/symmetry_file.h"

namespace viewer {
namespace {

constexpr std::string_view kCaption = "Lumorra Error:";

// A folder of the same name is no file: taking it would fail the read instead of
// trying the next place or naming the missing file.
bool file_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

void report_missing(ViewerState& state, const std::string& text) {
  if (state.message_boxes == nullptr) return;
  platform::MessageBoxRequest request;
  request.text = text;
  request.caption = kCaption;
  request.buttons = platform::Buttons::ok;
  request.icon = platform::Icon::error;
  state.message_boxes->show(request);
}

}  // namespace

std::string bare_file_name(std::string_view name) {
  const auto cut = name.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

std::optional<std::string> find_symmetry_file(ViewerState& state, int symmetry_order) {
  const std::string name = symmetry_file_name(symmetry_order);
  std::string path = std::string(textio::trim_right(state.files.data_folder)) + name;
  if (file_exists(path)) return path;
  read_install_folder(state);
  if (!state.files.install_folder.empty()) {
    path = std::string(textio::trim_right(state.files.install_folder)) + name;
    if (file_exists(path)) return path;
  }
  // The last place tried: the installation folder's copy is the one normally used.
  report_missing(state, textio::with_reason("The symmetry file " + name + " could not be found.",
                                            textio::path_reason(path)));
  return std::nullopt;
}

}  // namespace viewer
