// The installation folder, from the value "Installed" of the installation key.
#pragma once

#include <string>
#include <string_view>

#include "viewer/mode/viewer_state.h"

namespace viewer {

// The folder that an "Installed" text names: the text between its first character and
// its last double quote, trailing blanks removed, plus a separator; blank when the
// text is blank.
std::string install_folder_from(std::string_view installed);

// Sets state.files.install_folder from the key (blank when the key is missing).
void read_install_folder(ViewerState& state);

}  // namespace viewer
