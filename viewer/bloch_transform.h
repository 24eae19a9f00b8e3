// The Bloch transform of the cylinders' outgoing-wave coefficients: for every order m
// and both longitudinal parts, the sum of the coefficients weighted with the
// plane-wave phase of each cylinder's centre, on a square grid of wave vectors.
#pragma once

#include <complex>
#include <functional>

#include "viewer/mode/viewer_state.h"

namespace viewer {

// Flat index of (i, j, f, m) in the result's arrays (i fastest; m from -M to M+1).
inline std::size_t bloch_index(const BlochResult& b, int i, int j, int f, int m) {
  const std::size_t r = std::size_t(b.computed_resolution);
  return ((std::size_t(m + b.order) * 2 + std::size_t(f - 1)) * r + std::size_t(j - 1)) * r +
         std::size_t(i - 1);
}
inline std::size_t bloch_peak_index(const BlochResult& b, int axis, int f, int m) {
  return (std::size_t(m + b.order) * 2 + std::size_t(f - 1)) * 2 + std::size_t(axis - 1);
}

// Computes the whole result for resolution R (at least 2) and order M of the loaded
// structure into `result`, whose arrays are allocated anew. Rows of wave vectors are
// split over `threads` threads (fewer when not all can start); every element is
// computed by the same arithmetic in the same order whatever the split, so the result
// does not depend on it. `progress` (may be empty) receives the number of rows done,
// 1..R, in increasing order, on the calling thread. Reads the
// structure, the coefficients and the lattice only. A result too large for the memory
// throws std::bad_alloc, and `result` is then not to be used.
void compute_bloch_result(const LoadedMode& loaded, const WorkerSeams& seams, int resolution,
                          int threads, BlochResult& result,
                          const std::function<void(int)>& progress);

// The display constants of component 7 written after every run.
void write_bloch_display_constants(ExtremalTables& tables);

}  // namespace viewer
