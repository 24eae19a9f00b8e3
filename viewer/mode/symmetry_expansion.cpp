#include "viewer/mode/symmetry_expansion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace viewer {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// 2 pi c / mc with c a whole number held as a double, in this order.
double sector_angle(double c, int mc) {
  return (c * kTwoPi) / mc;
}

int mirror_code(int parity, bool further_member) {
  if (further_member) return parity == 1 ? 4 : 5;
  return parity == 1 ? 1 : 2;
}

void append_images(const Cylinder& c, int n, std::vector<Cylinder>& images) {
  images.push_back(c);
  if (c.code == 1 || c.code == 2) {
    for (int j = 1; j <= n - 1; ++j) {
      Cylinder rotated = c;
      rotated.phi = c.phi + double(j) * (kTwoPi / n);
      rotated.code = 4;
      images.push_back(rotated);
    }
  } else if (c.code == 3) {
    Cylinder mirror = c;
    mirror.phi = -c.phi;
    mirror.code = 6;
    images.push_back(mirror);
    for (int j = 1; j <= n - 1; ++j) {
      Cylinder rotated = c;
      rotated.phi = c.phi + double(j) * (kTwoPi / n);
      rotated.code = 6;
      images.push_back(rotated);
      Cylinder rotated_mirror = mirror;
      rotated_mirror.phi = mirror.phi + double(j) * (kTwoPi / n);
      images.push_back(rotated_mirror);
    }
  }
}

// The group count the codes of the input call for. Kept in double so that a
// wild angle cannot overflow an integer on the way.
double counted_groups(std::span<const Cylinder> list, int n, int mc) {
  const float r = float(double(n) / double(mc));
  double on_axis = 0, on_line_1 = 0, on_line_2 = 0, general = 0;
  for (const Cylinder& c : list) {
    if (c.code == 0) {
      on_axis += 1;
    } else if (c.code == 1 || c.code == 2) {
      (c.flag == 1 ? on_line_1 : on_line_2) += 1;
    } else if (c.code == 3) {
      const double x = n * c.phi / kTwoPi;
      general += std::floor(r + x) + std::floor(r - x) + 1;
    }
  }
  return (std::floor(r - 0.5) + 1) * on_line_2 + double(n / mc + 1) * on_line_1 + on_axis + general;
}

// Sets leader to the image as a group's first member; false drops the image.
bool make_leader(const Cylinder& t, double sector, const SymmetryClass& cls, Cylinder& leader) {
  leader = t;
  if (t.rho == 0.0) {
    leader.code = 0;
  } else if (t.phi == 0.0) {
    leader.code = mirror_code(cls.mirror_parity_1, false);
    leader.flag = 1;
  } else if (std::abs(t.phi - sector) < 1e-6) {
    leader.code = mirror_code(cls.mirror_parity_2, false);
    leader.flag = 2;
  } else if (t.phi > 0.0 && t.phi < sector) {
    leader.code = 3;
  } else {
    return false;
  }
  return true;
}

class GroupFiller {
 public:
  GroupFiller(CylinderTable& table, int g)
      : table_(table), g_(g), placed_(std::size_t(table.member_extent), false) {}

  // False when m lies beyond the member extent; nothing is written then.
  bool place(int m, double phi, int code) {
    if (m < 1 || m > table_.member_extent) return false;
    Cylinder member = table_.cell(g_, 1);
    member.phi = phi;
    member.code = code;
    table_.cell(g_, m) = member;
    placed_[std::size_t(m - 1)] = true;
    return true;
  }
  void mark_leader() { placed_[0] = true; }
  bool complete(int walked) const {
    if (walked < 1 || walked > table_.member_extent) return false;
    for (int m = 1; m <= walked; ++m) {
      if (!placed_[std::size_t(m - 1)]) return false;
    }
    return true;
  }

 private:
  CylinderTable& table_;
  int g_;
  std::vector<bool> placed_;
};

// Places the further members of group g; false when the class cannot hold them.
bool fill_members(CylinderTable& table, int g, const SymmetryClass& cls) {
  const int mc = table.member_extent;
  const int q = mc / 4;
  const Cylinder leader = table.cell(g, 1);
  GroupFiller filler(table, g);
  filler.mark_leader();
  bool ok = true;
  if ((leader.code == 1 || leader.code == 2) && (leader.flag == 1 || leader.flag == 2)) {
    const bool line_1 = leader.flag == 1;
    const int code = mirror_code(line_1 ? cls.mirror_parity_1 : cls.mirror_parity_2, true);
    // Line phi = 0: c = 4, 8, ... then 2, 6, ...; line phi = W: c = 5, 9, ... then -1, 3, ...
    const int first_start = line_1 ? 4 : 5;
    const int second_start = line_1 ? 2 : -1;
    for (int m = 2; m <= q; ++m) {
      ok = ok && filler.place(m, sector_angle(first_start + 4.0 * (m - 2), mc), code);
    }
    for (int i = 0; i < q; ++i) {
      ok = ok && filler.place(q + 1 + i, sector_angle(second_start + 4.0 * i, mc), code);
    }
  } else if (leader.code == 3) {
    const double p = leader.phi;
    for (int i = 0; i <= std::max(q - 1, 0); ++i) {
      ok = ok && filler.place(2 + i, sector_angle(4.0 * i, mc) - p, 6);
      ok = ok && filler.place(q + 2 + i, sector_angle(4.0 * i + 2.0, mc) - p, 6);
    }
    if (!ok) return false;
    // The last two families are mirrored about member 2, whose angle is -p.
    const double second = table.cell(g, 2).phi;
    for (int i = 1; i <= q - 1; ++i) {
      ok = ok && filler.place(mc / 2 + 1 + i, sector_angle(4.0 * i, mc) - second, 6);
    }
    for (int i = 0; i <= q - 1; ++i) {
      ok = ok && filler.place(3 * mc / 4 + 1 + i, sector_angle(4.0 * i + 2.0, mc) - second, 6);
    }
  } else if (leader.code != 0) {
    return true;  // an unfilled (default) group: no members to walk
  }
  return ok && filler.complete(table.members_by_code[std::size_t(leader.code + 1)]);
}

}  // namespace

ExpansionStatus expand_cylinders_by_symmetry(std::span<const Cylinder> list, int count,
                                             const SymmetryClass& mode_class, int symmetry_order,
                                             CylinderTable& table) {
  const int mc = mode_class.member_count;
  const int n = symmetry_order;
  if (mc < 1) return ExpansionStatus::kNoMemberCount;
  if (count < 0 || std::size_t(count) > list.size()) return ExpansionStatus::kCountOutOfRange;
  const std::span<const Cylinder> input = list.first(std::size_t(count));

  CylinderTable fresh;
  if (input.empty() || input.front().code == -1) {
    fresh.cells.assign(input.begin(), input.end());
    fresh.group_count = count;
    fresh.member_extent = 1;
    fresh.expanded = false;
    // The other entries stay as they were; readers of an unexpanded table never
    // use them.
    fresh.members_by_code = table.members_by_code;
    fresh.members_by_code[0] = 1;
    table = std::move(fresh);
    return ExpansionStatus::kDone;
  }

  const double images_needed = 2.0 * std::max(n, 1) * count;
  if (images_needed > double(kMaxExpansionCells)) return ExpansionStatus::kTooLarge;
  std::vector<Cylinder> images;
  images.reserve(std::size_t(images_needed));
  for (const Cylinder& c : input) append_images(c, n, images);

  const double sector = kTwoPi / mc;
  std::vector<Cylinder> leaders;
  for (const Cylinder& t : images) {
    Cylinder leader;
    if (make_leader(t, sector, mode_class, leader)) leaders.push_back(leader);
  }

  // Leaders are counted before the table is sized so that a list breaking the
  // conventions is refused instead of written beyond the counted groups.
  const double groups = counted_groups(input, n, mc);
  if (!std::isfinite(groups) || groups < double(leaders.size())) {
    return ExpansionStatus::kGroupCountMismatch;
  }
  if (groups * mc > double(kMaxExpansionCells)) return ExpansionStatus::kTooLarge;

  fresh.group_count = int(groups);
  fresh.member_extent = mc;
  fresh.expanded = true;
  fresh.cells.assign(std::size_t(fresh.group_count) * std::size_t(mc), Cylinder{});
  fresh.members_by_code[0] = 1;
  fresh.members_by_code[1] = 1;
  fresh.members_by_code[2] = mc / 2;
  fresh.members_by_code[3] = mc / 2;
  fresh.members_by_code[4] = mc;
  fresh.members_by_code[9] = 0;
  for (std::size_t g = 0; g < leaders.size(); ++g) fresh.cell(int(g) + 1, 1) = leaders[g];
  for (int g = 1; g <= fresh.group_count; ++g) {
    if (!fill_members(fresh, g, mode_class)) return ExpansionStatus::kMembersUnfilled;
  }
  table = std::move(fresh);
  return ExpansionStatus::kDone;
}

}  // namespace viewer
