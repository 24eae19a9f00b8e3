#include "viewer/mode/structure_files.h"

#include <span>

#include "viewer/mode/lattice_geometry.h"
#include "viewer/mode/silica.h"
#include "viewer/mode/symmetry_expansion.h"

namespace viewer {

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
