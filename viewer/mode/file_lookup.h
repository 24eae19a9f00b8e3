// The bare name of a file that another file names, and where the loader finds the
// symmetry file of a structure; a missing one is reported in a message box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "viewer/mode/viewer_state.h"

namespace viewer {

// A name read from a file may use either folder separator: the part after the last.
std::string bare_file_name(std::string_view name);

// The data folder, else the installation folder from the key (read here); or the
// message "The symmetry file ... could not be found." and nothing.
std::optional<std::string> find_symmetry_file(ViewerState& state, int symmetry_order);

}  // namespace viewer
