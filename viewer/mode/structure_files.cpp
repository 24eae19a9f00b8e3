#include "viewer/mode/structure_files.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "viewer/mode/lattice_geometry.h"
#include "viewer/mode/silica.h"
#include "viewer/mode/symmetry_expansion.h"

namespace viewer {

std::string symmetry_file_name(std::int32_t symmetry_order) {
  if (symmetry_order == 0) return "nosym.txt";
  return "c" + std::to_string(symmetry_order) + "v.txt";
}

bool structure_fits(const ModeSet& m, std::int32_t member_count, std::uint64_t capacity_cells) {
  const std::int64_t count = std::max<std::int64_t>(m.input_list.count, 0);
  if (count == 0) return true;
  const std::uint64_t n = std::uint64_t(
      std::max<std::int64_t>(std::llabs(std::int64_t(m.structure.symmetry_order)), 1));
  if (std::uint64_t(member_count) > capacity_cells) return false;
  // Code -1: one group per cylinder, no images.
  if (!m.input_list.items.empty() && m.input_list.items[0].code == -1) return true;
  // Images of the expansion: at most 2n per cylinder; cells: at least half of them.
  return n * std::uint64_t(count) <= capacity_cells;
}

bool expand_structure(ModeSet& m, const SymmetryClass& cls) {
  const CylinderInputList& list = m.input_list;
  const int count = std::min<std::int64_t>(list.count < 0 ? 0 : list.count, list.items.size());
  return expand_cylinders_by_symmetry(std::span<const Cylinder>(list.items), count, cls,
                                      m.structure.symmetry_order,
                                      m.structure.cylinders) == ExpansionStatus::kDone;
}

void compute_lattice(ModeSet& m) {
  compute_lattice_geometry(m.structure.cylinders, m.lattice);
}

Complex silica_permittivity(double wavelength) {
  return silica_index_sellmeier(wavelength);
}

}  // namespace viewer
