// The records that one load fills. A load reads into a ModeSet of its own and
// moves it into the ViewerState only when it completes, so a load that stops leaves
// the previous mode whole.
#pragma once

#include "viewer/mode/mode_records.h"

namespace viewer {

struct ModeSet {
  FibreStructure structure;
  CylinderInputList input_list;
  SymmetryTable symmetry;
  ModeData mode;
  ExpansionCoefficients coefficients;
  LatticeGeometry lattice;
};

}  // namespace viewer
