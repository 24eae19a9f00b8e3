// One load of a file in a data folder, without an installation key to fall back on:
// the reading, the expansion and the lattice only.
#pragma once

#include <string>
#include <vector>

#include "viewer/mode/mode_load.h"

namespace viewer::testing {

// The text of the refusal (none for a load that completed).
inline std::vector<std::string> quiet_load(const std::string& data_folder,
                                           const std::string& path) {
  LoadRequest request;
  request.name = path;
  request.data_folder = data_folder;
  try {
    load_mode(request, LoadedMode{});
  } catch (const LoadRefusal& refusal) {
    return {refusal.text};
  }
  return {};
}

}  // namespace viewer::testing
