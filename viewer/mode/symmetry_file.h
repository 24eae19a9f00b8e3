// Symmetry files (nosym.txt, c6v.txt, ...): the mode classes of a structure's
// symmetry, read through channel 10.
#pragma once

#include <string>
#include <string_view>

#include "textio/records.h"
#include "viewer/mode/mode_records.h"

namespace viewer {

inline constexpr std::string_view kSymmetryStopText =
    "Error while loading symmetry file. Check error file for details.";

// A symmetry file that exists but opens neither as given nor in the installation
// folder. Shows the stop text; the caller abandons the load instead of ending.
class SymmetryFileUnreadable : public textio::Failure {
 public:
  SymmetryFileUnreadable(std::string file, std::string reason)
      : Failure(textio::kFileNotFound, textio::kChannelStructure, std::move(file),
                std::move(reason)) {}
  const char* what() const noexcept override { return kSymmetryStopText.data(); }
};

// "nosym.txt" for order 0, else "c" + the order in decimal + "v.txt".
std::string symmetry_file_name(int symmetry_order);

// Reads the file at path, or at install_folder + path when path does not open and
// install_folder is not blank. Throws SymmetryFileUnreadable, or textio::Failure for
// a short or malformed file.
SymmetryTable read_symmetry_table(const std::string& path, std::string_view install_folder);

}  // namespace viewer
