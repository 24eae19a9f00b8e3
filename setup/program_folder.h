// Where the running program's file lies: the package's scripts sit beside it.
#pragma once

#include <string>

namespace setup {

// The canonical folder of the running program; empty when it cannot be found.
std::string own_program_folder();

}  // namespace setup
