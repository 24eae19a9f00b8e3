// Test-only reading of the example modes: the binary coefficient file as the solver
// writes it and the symmetry file beside it.
#pragma once

#include <string>

#include "viewer/mode/viewer_state.h"

namespace viewer::testing {

// The real factor examples/make_step_index.py scales the step-index mode by (it prints
// it): E_x at the core's centre is 1 before the scaling, this factor after it.
inline constexpr double kStepIndexScale = 6.8376458065098271;

// Fills the mode records of `state` (structure, table, constants, coefficients) and
// ticks "Ignore Cladding" when the three media are equal. Returns false on any
// shortfall of the file.
bool load_example(ViewerState& state, const std::string& fbb_path);

std::string example_path(const std::string& relative);

}  // namespace viewer::testing
