// The incident plane wave of a diffraction run: the regular jacket expansion o6 and
// the propagation constant, from the incidence angles and the jacket medium.
#pragma once

#include "viewer/mode/mode_records.h"

namespace viewer {

// Writes all 4N+2 entries of c.o6 (N = gorder) and replaces mode.beta.
void build_incident_wave(const FibreStructure& structure, ModeData& mode, ExpansionCoefficients& c);

}  // namespace viewer
