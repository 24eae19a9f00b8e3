// The bare name of a file that another file names, and where the loader finds the
// symmetry file of a structure.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace viewer {

// A name read from a file may use either folder separator: the part after the last.
std::string bare_file_name(std::string_view name);

// The data folder, else the installation folder that `install_folder` gives (asked
// only then, since it reads the installation key). Throws LoadRefusal "The symmetry
// file ... could not be found." when neither holds it.
std::string find_symmetry_file(const std::string& data_folder,
                               const std::function<std::string()>& install_folder,
                               int symmetry_order);

}  // namespace viewer
