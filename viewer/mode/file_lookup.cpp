#include "viewer/mode/file_lookup.h"

#include <filesystem>

#include "textio/records.h"
#include "textio/system_reason.h"
#include "viewer/mode/load_refusal.h"
#include "viewer/mode/symmetry_file.h"

namespace viewer {
namespace {

// A folder of the same name is no file: taking it would fail the read instead of
// trying the next place or naming the missing file.
bool file_exists(const std::string& path) {
  // With the error code, a path that cannot be examined counts as missing instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string bare_file_name(std::string_view name) {
  // Both separators count: "modes\run/rod.dat" gives "rod.dat", and a name without one is returned
  // whole.
  const auto cut = name.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

std::string find_symmetry_file(const std::string& data_folder,
                               const std::function<std::string()>& install_folder,
                               int symmetry_order) {
  const std::string name = symmetry_file_name(symmetry_order);
  std::string path = std::string(textio::trim_right(data_folder)) + name;
  if (file_exists(path)) return path;
  const std::string folder = install_folder ? install_folder() : std::string();
  if (!folder.empty()) {
    path = std::string(textio::trim_right(folder)) + name;
    if (file_exists(path)) return path;
  }
  // The last place tried: the installation folder's copy is the one normally used.
  throw LoadRefusal{textio::with_reason("The symmetry file " + name + " could not be found.",
                                        textio::path_reason(path))};
}

}  // namespace viewer
