// The records of one loaded mode. A load reads into a LoadedMode of its own and
// moves it into the ViewerState only when it completes, so a load that stops leaves
// the previous mode whole.
#pragma once

#include "viewer/mode/mode_records.h"

namespace viewer {

struct LoadedMode {
  FibreStructure structure;
  CylinderInputList input_list;
  SymmetryTable symmetry;
  ModeData mode;
  ExpansionCoefficients coefficients;
  LatticeGeometry lattice;
};

}  // namespace viewer
