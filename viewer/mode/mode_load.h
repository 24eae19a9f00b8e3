// Loading one mode (or, in the structure-only view, one bare structure): the reader
// chosen by the file's name, the companion files, the cylinder table, the lattice
// and, for a mode that asks for one, the incident wave.
//
// The load reads into records of its own and returns them whole: whoever started it
// decides what becomes of them. A missing file, a refused mode class or a malformed
// file throws a LoadRefusal, and nothing of the previous mode has been touched.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "viewer/mode/load_refusal.h"
#include "viewer/mode/loaded_mode.h"

namespace viewer {

struct LoadRequest {
  std::string name;  // the file, trailing blanks removed
  bool structure_view = false;
  std::string data_folder;     // where the companion files are
  std::string install_folder;  // as known before the load
  // Reads the installation folder afresh; asked only when the data folder has no
  // symmetry file. May be empty.
  std::function<std::string()> reread_install_folder;
};

// What a completed load found.
struct LoadFound {
  LoadedMode mode;
  std::string name;  // the coefficient file as read; empty in the structure-only view
  std::optional<std::string> position_label;  // the position file's bare name, or "-"
  std::optional<double> box_radius;           // the half-width of the new view box
  // The three media are equal: "Ignore Cladding" goes on (shown at once for a text
  // mode, whose reader shows it as it reads).
  bool equal_media = false;
  bool show_equal_media_at_once = false;
  std::int32_t operation_kind = 1;
};

// Reads the mode `request` names, starting from the records of `previous` (the
// structure-only view keeps the previous constants) but never its coefficients.
// Throws LoadRefusal.
LoadFound load_mode(const LoadRequest& request, const LoadedMode& previous);

// True when the name's last extension begins with ".fbb" (case-sensitive).
bool is_binary_coefficient_name(const std::string& name);

}  // namespace viewer
