// Symmetry files (nosym.txt, c6v.txt, ...): the mode classes of a structure's
// symmetry, read through channel 10.
#pragma once

#include <string>
#include <string_view>

#include "textio/records.h"
#include "viewer/mode/mode_records.h"

namespace viewer {

// A symmetry file that exists but opens neither as given nor in the installation
// folder; the caller shows the text, which names the last name tried (no other file
// holds details), and abandons the load instead of ending.
class SymmetryFileUnreadable : public textio::Failure {
 public:
  SymmetryFileUnreadable(const std::string& file, std::string reason)
      : Failure(textio::kFileNotFound, textio::kChannelStructure, file, std::move(reason)),
        text_("Error while loading symmetry file " + file + ".") {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// "nosym.txt" for order 0, else "c" + the order in decimal + "v.txt".
std::string symmetry_file_name(int symmetry_order);

// Reads the file at path, or at install_folder + path when path does not open and
// install_folder is not blank. Throws SymmetryFileUnreadable, or textio::Failure for
// a short or malformed file.
SymmetryTable read_symmetry_table(const std::string& path, std::string_view install_folder);

}  // namespace viewer
