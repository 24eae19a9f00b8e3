/*
 * Sizes the coefficient arrays from orders and counts, and refuses sizes beyond a budget of
 * complex values. Each allocator checks its whole size before it touches the target, and the
 * combined one tests the centre size first, so a refusal leaves the arrays as they were.
 */
#include "viewer/mode/coefficient_arrays.h"

#include <limits>

namespace viewer {

std::int64_t expansion_terms(std::int64_t k) {
  // The limit is the largest k whose count fits: 536870911 gives 2147483646, one below the int32
  // maximum.
  if (k < 0 || k > (std::numeric_limits<std::int32_t>::max() - 2) / 4) return -1;
  return 4 * k + 2;
}

bool allocate_centre_coefficients(ExpansionCoefficients& c, std::int64_t gorder,
                                  std::uint64_t max_values) {
  const std::int64_t terms = expansion_terms(gorder);
  if (terms < 0 || std::uint64_t(terms) * 6 > max_values) return false;
  c.centre_terms = std::int32_t(terms);
  for (auto* o : {&c.o1, &c.o2, &c.o3, &c.o4, &c.o5, &c.o6}) o->assign(std::size_t(terms), {});
  return true;
}

bool allocate_cylinder_coefficients(ExpansionCoefficients& c, std::int64_t groups,
                                    std::int64_t members, std::int64_t order,
                                    std::uint64_t max_values) {
  const std::int64_t terms = expansion_terms(order);
  if (groups < 0 || members < 0 || terms < 0) return false;
  // Every factor is below 2^31; dividing the bound first keeps the products exact.
  const std::uint64_t per_array_limit = max_values / 2;
  // Zero groups skip the division. With max_values 100, 2 groups, 3 members and order 2, each
  // array may hold 50 values; 6 cells leave room for 8 terms, so the 10 terms needed are refused
  // below.
  if (groups != 0 && std::uint64_t(members) > per_array_limit / std::uint64_t(groups)) return false;
  const std::uint64_t cells = std::uint64_t(groups) * std::uint64_t(members);
  if (cells != 0 && std::uint64_t(terms) > per_array_limit / cells) return false;
  const std::uint64_t per_array = cells * std::uint64_t(terms);
  c.groups = std::int32_t(groups);
  c.members = std::int32_t(members);
  c.cylinder_terms = std::int32_t(terms);
  c.a1.assign(std::size_t(per_array), {});
  c.a2.assign(std::size_t(per_array), {});
  return true;
}

bool allocate_coefficients(ExpansionCoefficients& c, std::int64_t groups, std::int64_t members,
                           std::int64_t order, std::int64_t gorder, std::uint64_t max_values) {
  const std::int64_t centre = expansion_terms(gorder);
  if (centre < 0 || std::uint64_t(centre) * 6 > max_values) return false;
  // The cylinder arrays get what the six centre arrays leave of the budget.
  if (!allocate_cylinder_coefficients(c, groups, members, order,
                                      max_values - std::uint64_t(centre) * 6))
    return false;
  return allocate_centre_coefficients(c, gorder, max_values);
}

}  // namespace viewer
