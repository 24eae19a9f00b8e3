// The structure steps of the mode load, on records of the load's own so that a load
// that stops leaves the loaded structure whole.
#pragma once

#include <cstdint>
#include <string>

#include "viewer/mode/loaded_mode.h"

namespace viewer {

// The position file at path into m.structure and m.input_list (channel 10).
void read_position_records(const std::string& path, LoadedMode& m);

// Whether the expansion of m.input_list by a class of member_count members can be
// matched by a coefficient file that holds at most capacity_cells cells (a1 and a2
// carry every cell of every group). The table has at least one cell per two images
// of the input cylinders, so an absurd symmetry order or member count is refused
// before the expansion allocates for it.
bool structure_fits(const LoadedMode& m, std::int32_t member_count, std::uint64_t capacity_cells);

// Expands m.input_list by the class into m.structure.cylinders; false when the class
// cannot be expanded.
bool expand_structure(LoadedMode& m, const SymmetryClass& cls);

}  // namespace viewer
