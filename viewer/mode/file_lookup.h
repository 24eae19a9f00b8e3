// Where the loader finds the position file that a text coefficient file names and
// the symmetry file of a structure; a missing one is reported in a message box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "viewer/mode/viewer_state.h"

namespace viewer {

inline constexpr int kLabelPositionFile = 1043;

// A name read from a file may use either folder separator: the part after the last.
std::string bare_file_name(std::string_view name);

// Shows the bare name in label 1043 and returns the data folder + bare name, or shows
// "The position file ... could not be found." and returns nothing.
std::optional<std::string> find_position_file(ViewerState& state, std::string_view named);

// The data folder, else the installation folder from the key (read here); or the
// message "The symmetry file ... could not be found." and nothing.
std::optional<std::string> find_symmetry_file(ViewerState& state, int symmetry_order);

}  // namespace viewer
