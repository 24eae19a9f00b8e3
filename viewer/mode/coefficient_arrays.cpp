/*
 * Works out how many complex values the expansion arrays need and allocates them. Extents are
 * tested against the caller's limit before they are multiplied, so oversized ones are turned down
 * before any array is touched.
 */
#include "viewer/mode/coefficient_arrays.h"

#include <limits>

namespace viewer {

std::int64_t expansion_terms(std::int64_t k) {
  // The largest k accepted is 536870911, which gives 2147483646 terms; one more would pass the
  // int32 maximum.
  if (k < 0 || k > (std::numeric_limits<std::int32_t>::max() - 2) / 4) return -1;
  return 4 * k + 2;
}

std::optional<std::uint64_t> cylinder_values(std::int64_t groups, std::int64_t members,
                                             std::int64_t order, std::uint64_t max_values) {
  const std::int64_t terms = expansion_terms(order);
  if (groups < 0 || members < 0 || terms < 0) return std::nullopt;
  // Every factor is below 2^31; dividing the bound first keeps the products exact.
  if (groups != 0 && std::uint64_t(members) > max_values / std::uint64_t(groups))
    return std::nullopt;
  // No groups or no members is a valid count of 0 values, not a refusal; the zero tests also keep
  // the divisions defined.
  const std::uint64_t cells = std::uint64_t(groups) * std::uint64_t(members);
  if (cells != 0 && std::uint64_t(terms) > max_values / cells) return std::nullopt;
  return cells * std::uint64_t(terms);
}

bool allocate_coefficients(ExpansionCoefficients& c, std::int64_t groups, std::int64_t members,
                           std::int64_t order, std::int64_t gorder, std::uint64_t max_values) {
  const std::int64_t centre = expansion_terms(gorder);
  if (centre < 0 || std::uint64_t(centre) * 6 > max_values) return false;
  // The six centre arrays are paid for first, and a1 and a2 share the rest. With a limit of 1000
  // and gorder 5, 6 * 22 = 132 go to the centre and (1000 - 132) / 2 = 434 remain for each. The
  // test above keeps the subtraction from wrapping.
  const auto per_array =
      cylinder_values(groups, members, order, (max_values - std::uint64_t(centre) * 6) / 2);
  if (!per_array) return false;
  c.groups = std::int32_t(groups);
  c.members = std::int32_t(members);
  c.cylinder_terms = std::int32_t(expansion_terms(order));
  c.centre_terms = std::int32_t(centre);
  c.a1.assign(std::size_t(*per_array), {});
  c.a2.assign(std::size_t(*per_array), {});
  for (auto* o : {&c.o1, &c.o2, &c.o3, &c.o4, &c.o5, &c.o6}) o->assign(std::size_t(centre), {});
  return true;
}

}  // namespace viewer
