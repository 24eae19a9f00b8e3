// The binary coefficient file (".fbb"): records 1-12 before the symmetry expansion,
// records 13-19 after it.
#pragma once

#include <cstdint>
#include <string>

#include "viewer/mode/framed_file.h"
#include "viewer/mode/loaded_mode.h"

namespace viewer {

struct BinaryHeader {
  std::int32_t operation_kind = 0;
  std::string position_file_name;  // read and not used
};

// Records 1-12 into the mode constants, the structure and the input list. An outer
// radius that gives no view box fails with a failure that names it.
BinaryHeader read_binary_header(FramedReader& file, LoadedMode& m);

// Allocates the arrays for the expanded table (groups x members of the loaded class)
// and reads records 13-19 into a1, a2, o1..o5; o6 is left zero. Arrays that the rest
// of the file cannot hold fail with "input statement requires too much data" before
// anything is allocated.
void read_binary_coefficients(FramedReader& file, LoadedMode& m, std::int32_t members);

}  // namespace viewer
