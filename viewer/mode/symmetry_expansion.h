// Rebuilds the solver's grouping of the cylinders from the fundamental-sector list
// of a position or coefficient file and the loaded mode class: all images under the
// C_nv group, the leaders that fall into the class sector, and each group's further
// members at fixed angles.
#pragma once

#include <span>

#include "viewer/mode/mode_records.h"

namespace viewer {

enum class ExpansionStatus {
  kDone,
  // The class has no member count (below 1): nothing can be sized by it.
  kNoMemberCount,
  // The count is negative or exceeds the cylinders given.
  kCountOutOfRange,
  // The list places more leaders than the group count of its codes allows, or
  // that count is not a sensible number: the cylinders do not follow the
  // position-file conventions, and the coefficients cannot be matched to them.
  kGroupCountMismatch,
  // The class's member count leaves a group with members the rules cannot place
  // (unplaced, beyond the extent, or a mirror-line group without members).
  kMembersUnfilled,
  // The table or the image list would exceed the size limit below.
  kTooLarge,
};

// Limit on the cells of the table and on the images built on the way; real
// structures stay many orders of magnitude below it.
inline constexpr long long kMaxExpansionCells = 1LL << 24;

// Replaces table only on kDone; on every refusal the table is left as it was, so a
// load can keep its previous mode. Reads list[0..count-1] only; an empty list gives
// an empty unexpanded table.
ExpansionStatus expand_cylinders_by_symmetry(std::span<const Cylinder> list, int count,
                                             const SymmetryClass& mode_class, int symmetry_order,
                                             CylinderTable& table);

}  // namespace viewer
