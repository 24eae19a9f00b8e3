// Computed fields: one evaluation at a point, the three field grids of the last grid
// run and the extremal tables that give the colour ranges.
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "viewer/mode/view_box.h"

namespace viewer {

// Slots 1..8: x, y, z, r, theta, norm, Bloch slot (always 0 here), region code.
using PointField = std::array<std::complex<double>, 8>;

// Allocates without initialising the elements: the worker writes every element of the
// grids it allocates, and a serial zero fill of three 128 MB grids would hold up the
// parallel run. assign() and resize() with a value still initialise.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// Complex (N, N, 8): element (i, j, c) at ((c-1)*N + (j-1))*N + (i-1), i along x.
struct FieldGrid {
  std::int32_t side = 0;
  std::vector<std::complex<double>, UninitialisedAllocator<std::complex<double>>> values;

  std::complex<double>& at(int i, int j, int c) {
    return values[(std::size_t(c - 1) * side + (j - 1)) * side + (i - 1)];
  }
  const std::complex<double>& at(int i, int j, int c) const {
    return values[(std::size_t(c - 1) * side + (j - 1)) * side + (i - 1)];
  }
  bool present() const { return side > 0; }
};

struct FieldGridSet {
  FieldGrid e_grid, h_grid, s_grid;  // a field grid exists when e_grid is present
  std::int32_t computed_resolution = 5;
  ViewBox computed_box;
  float box_width = 0.0f;
  float box_height = 0.0f;
};

// The grid of field 1 E, 2 H or 3 S.
inline const FieldGrid& field_grid(const FieldGridSet& grids, int field) {
  return field == 1 ? grids.e_grid : field == 2 ? grids.h_grid : grids.s_grid;
}

// Per field (1 E, 2 H, 3 S) a minimum and a maximum table of 240 doubles indexed
// (component 1..8, part 1..5, region 1..3, mode 1..2), component fastest.
struct ExtremalTables {
  std::array<std::array<double, 240>, 3> min_table{};
  std::array<std::array<double, 240>, 3> max_table{};

  static constexpr std::size_t index(int c, int p, int r, int m) {
    return std::size_t((c - 1) + 8 * (p - 1) + 40 * (r - 1) + 120 * (m - 1));
  }
  double& min_at(int f, int c, int p, int r, int m) { return min_table[f - 1][index(c, p, r, m)]; }
  double& max_at(int f, int c, int p, int r, int m) { return max_table[f - 1][index(c, p, r, m)]; }
  double min_at(int f, int c, int p, int r, int m) const {
    return min_table[f - 1][index(c, p, r, m)];
  }
  double max_at(int f, int c, int p, int r, int m) const {
    return max_table[f - 1][index(c, p, r, m)];
  }
};

}  // namespace viewer
