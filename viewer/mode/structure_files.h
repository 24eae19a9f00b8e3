// The structure files as the mode load reads them: into records of the load's own,
// so that a load that stops leaves the loaded structure whole.
#pragma once

#include <string>

#include "viewer/mode/mode_set.h"
#include "viewer/mode/symmetry_file.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {

// The position file at path into m.structure and m.input_list (channel 10).
void read_position_records(const std::string& path, ModeSet& m);

// The symmetry file at path into m.symmetry (channel 10).
void read_symmetry_records(const std::string& path, ModeSet& m);

// Reads the installation key into state.files.install_folder.
void refresh_install_folder(ViewerState& state);

// Expands m.input_list by the class into m.structure.cylinders; false when the class
// cannot be expanded.
bool expand_structure(ModeSet& m, const SymmetryClass& cls);

// The lattice of m's cylinder table into m.lattice.
void compute_lattice(ModeSet& m);

// Relative permittivity of fused silica at the wavelength in micrometres.
Complex silica_permittivity(double wavelength);

}  // namespace viewer
