// The records of one loaded mode: geometry and media, the cylinders expanded by
// symmetry, the symmetry table, the mode's constants, its coefficients and the
// lattice derived from the cylinder centres. Lengths are in the unit of the input
// files, angles in radians; medium values are relative permittivities.
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <vector>

namespace viewer {

using Complex = std::complex<double>;

inline constexpr std::uint32_t kColourPlain = 0x00FFFFFF;
inline constexpr std::uint32_t kColourHighlight = 0x000000FF;

// One cylinder; also the 56-byte element of the binary file's cylinder record.
struct Cylinder {
  double rho = 0.0;
  double phi = 0.0;
  double radius = 0.0;
  Complex index{1.0, 0.0};
  std::int32_t code = 8;
  std::int32_t flag = 0;
  std::uint32_t colour = kColourPlain;
  std::int32_t reserved = 0;
};

// Also the 40-byte record 7 of the binary coefficient file.
struct CladdingRecord {
  double outer_radius = 0.0;  // R_b
  double inner_radius = 0.0;  // R_a
  Complex cladding_index{0.0, 0.0};
  std::array<unsigned char, 8> reserved{};
};

// The cylinders as a file gives them (transient during a load).
struct CylinderInputList {
  std::int32_t count = 0;
  std::vector<Cylinder> items;
};

// The expanded cylinders: groups 1..group_count, members 1..member_extent, 1-based.
struct CylinderTable {
  std::vector<Cylinder> cells;  // group fastest: cell(g, m) = cells[(m-1)*group_count + g-1]
  std::int32_t group_count = 0;
  std::int32_t member_extent = 0;
  // Indexed by code + 1 for codes -1..8.
  std::array<std::int32_t, 10> members_by_code{};
  // False when the first input cylinder had code -1: then every group has one member.
  bool expanded = false;

  Cylinder& cell(int g, int m) { return cells[std::size_t(m - 1) * group_count + (g - 1)]; }
  const Cylinder& cell(int g, int m) const {
    return cells[std::size_t(m - 1) * group_count + (g - 1)];
  }
};

// Number of members of group g as every reader must walk it: by the code of the
// group's first member, never above the member extent.
int members_in_group(const CylinderTable& table, int g);

// Groups a reader may walk: group_count, or 0 when the cells do not cover the
// table's extents (a table left half-built), so that no reader indexes past them.
int walkable_group_count(const CylinderTable& table);

struct SymmetryClass {
  std::int32_t member_count = 0;
  std::int32_t mirror_parity_1 = 0;
  std::int32_t mirror_parity_2 = 0;
};

struct SymmetryTable {
  std::int32_t class_count = 0;
  std::int32_t header_value = 0;
  std::vector<SymmetryClass> classes;  // 1-based class k is classes[k-1]
};

struct FibreStructure {
  std::int32_t symmetry_order = 0;
  std::int32_t order = 0;   // M
  std::int32_t gorder = 0;  // N
  Complex matrix_index{0.0, 0.0};
  Complex jacket_index{0.0, 0.0};
  CladdingRecord cladding;
  CylinderTable cylinders;
};

struct IncidenceData {
  std::int32_t incidence_param = 0;
  double incidence_phi = 0.0;
  double incidence_psi = 0.0;
  double incidence_theta = 0.0;
};

struct ModeData {
  std::int32_t mode_class = 0;
  Complex n_eff{0.0, 0.0};
  double wavelength = 0.0;
  double k0 = 0.0;
  double omega = 0.0;
  Complex beta{0.0, 0.0};
  IncidenceData incidence;
  Complex kt_matrix{0.0, 0.0};
  Complex kt_jacket{0.0, 0.0};
  Complex kt_cladding{0.0, 0.0};
};

// Expansion coefficients. Entries 1..2K+1 of a vector are the orders -K..K of the
// E_z part, entries 2K+2..4K+2 those of the H_z part.
struct ExpansionCoefficients {
  bool present = false;  // a mode is loaded
  std::int32_t groups = 0;
  std::int32_t members = 0;
  std::int32_t cylinder_terms = 0;  // 4M+2
  std::int32_t centre_terms = 0;    // 4N+2
  // a1(g, j, t) = a1[((t-1)*members + (j-1))*groups + (g-1)], the binary file's order.
  std::vector<Complex> a1, a2;
  std::vector<Complex> o1, o2, o3, o4, o5, o6;

  Complex& at(std::vector<Complex>& a, int g, int j, int t) {
    return a[(std::size_t(t - 1) * members + (j - 1)) * groups + (g - 1)];
  }
  const Complex& at(const std::vector<Complex>& a, int g, int j, int t) const {
    return a[(std::size_t(t - 1) * members + (j - 1)) * groups + (g - 1)];
  }
};

struct LatticeGeometry {
  double pitch = 0.0;
  std::array<double, 2> lattice_vec_1{}, lattice_vec_2{};
  std::array<double, 2> recip_vec_1{}, recip_vec_2{};
  std::array<std::array<double, 2>, 6> zone_vertices{};
  std::array<std::array<double, 2>, 6> zone_edge_midpoints{};
  double cylinder_total = 0.0;
  float k_offset = 0.0f;
  float k_span = 0.0f;
};

}  // namespace viewer
