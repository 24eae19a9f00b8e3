// Whether two sets of field grids hold the same samples, bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "viewer/mode/field_records.h"

namespace viewer::testing {

// Compares the raw bytes of the values only, so 0.0 and -0.0 count as different and NaNs with
// equal bits as the same. The first grid that differs is named.
inline ::testing::AssertionResult same_grid_bits(const FieldGridSet& a, const FieldGridSet& b) {
  const char* names[3] = {"E", "H", "S"};
  const FieldGrid* left[3] = {&a.e_grid, &a.h_grid, &a.s_grid};
  const FieldGrid* right[3] = {&b.e_grid, &b.h_grid, &b.s_grid};
  for (int f = 0; f < 3; ++f) {
    const auto& u = left[f]->values;
    const auto& v = right[f]->values;
    if (u.size() != v.size())
      return ::testing::AssertionFailure() << names[f] << " grids differ in size";
    // The sizes are equal by now, so memcmp stays within both buffers.
    if (std::memcmp(u.data(), v.data(), u.size() * sizeof(u[0])) != 0)
      return ::testing::AssertionFailure() << names[f] << " grids differ";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace viewer::testing
