#include "viewer/mode/mode_records.h"

#include <algorithm>

namespace viewer {

int members_in_group(const CylinderTable& table, int g) {
  // A table whose cells do not cover its extents has no group to walk.
  if (g < 1 || g > walkable_group_count(table) || table.member_extent < 1) return 0;
  if (!table.expanded) return 1;
  const std::int32_t code = table.cell(g, 1).code;
  if (code < -1 || code > 8) return 0;
  return std::clamp(table.members_by_code[std::size_t(code + 1)], 0, table.member_extent);
}

int walkable_group_count(const CylinderTable& table) {
  if (table.group_count <= 0 || table.member_extent <= 0) return 0;
  const std::size_t needed = std::size_t(table.group_count) * std::size_t(table.member_extent);
  return table.cells.size() < needed ? 0 : table.group_count;
}

}  // namespace viewer
