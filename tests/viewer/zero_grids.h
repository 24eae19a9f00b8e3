// Test grids: the three field grids of side n, every value zero.
#pragma once

#include <cstddef>

#include "viewer/mode/field_records.h"

namespace viewer {

inline void zero_grids(FieldGridSet& grids, int n) {
  grids.computed_resolution = n;
  for (FieldGrid* f : {&grids.e_grid, &grids.h_grid, &grids.s_grid}) {
    f->side = n;
    f->values.assign(std::size_t(n) * n * 8, {0.0, 0.0});
  }
}

}  // namespace viewer
