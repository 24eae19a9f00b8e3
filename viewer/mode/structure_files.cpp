/*
 * Carries a load from position file to cylinder table: the stored input list and symmetry order
 * feed both the size check, which allocates nothing, and the expansion.
 */
#include "viewer/mode/structure_files.h"

#include <algorithm>
#include <cstdlib>
#include <span>

#include "viewer/mode/position_file.h"
#include "viewer/mode/symmetry_expansion.h"

namespace viewer {

void read_position_records(const std::string& path, LoadedMode& m) {
  store_position_data(read_position_file(path), m.structure, m.input_list);
}

bool structure_fits(const LoadedMode& m, std::int32_t member_count, std::uint64_t capacity_cells) {
  const std::int64_t count = std::max<std::int64_t>(m.input_list.count, 0);
  if (count == 0) return true;
  // A negative member count wraps to a huge unsigned value and is refused here too.
  if (std::uint64_t(member_count) > capacity_cells) return false;
  // Code -1: one group per cylinder, no images.
  if (!m.input_list.items.empty() && m.input_list.items[0].code == -1) return true;
  // Widened before llabs so the lowest 32-bit order has an absolute value; order 0 counts as 1.
  // Order 6 with 10 cylinders needs 60 cells.
  const std::uint64_t n = std::uint64_t(
      std::max<std::int64_t>(std::llabs(std::int64_t(m.structure.symmetry_order)), 1));
  // Images of the expansion: at most 2n per cylinder; cells: at least half of them.
  return n * std::uint64_t(count) <= capacity_cells;
}

bool expand_structure(LoadedMode& m, const SymmetryClass& cls) {
  const CylinderInputList& list = m.input_list;
  // A count of 5 over 3 items becomes 3, so kCountOutOfRange cannot arise.
  const int count = int(std::min<std::int64_t>(std::max(list.count, 0), list.items.size()));
  return expand_cylinders_by_symmetry(std::span<const Cylinder>(list.items), count, cls,
                                      m.structure.symmetry_order,
                                      m.structure.cylinders) == ExpansionStatus::kDone;
}

}  // namespace viewer
