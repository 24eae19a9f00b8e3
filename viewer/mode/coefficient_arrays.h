// Allocation of the coefficient arrays, bounded by what the file can still hold.
#pragma once

#include <cstdint>
#include <optional>

#include "viewer/mode/mode_records.h"

namespace viewer {

// Terms of an expansion of highest order k: 4k+2, or -1 when k is negative or so
// large that the count does not fit an int32.
std::int64_t expansion_terms(std::int64_t k);

// The values of a1 (groups x members x (4M+2)), or nothing when an extent is negative
// or the count exceeds max_values.
std::optional<std::uint64_t> cylinder_values(std::int64_t groups, std::int64_t members,
                                             std::int64_t order, std::uint64_t max_values);

// Releases and allocates a1, a2 (groups x members x (4M+2)) and o1..o6 (4N+2), all
// zero. Returns false, allocating nothing, when an extent is negative or when the
// arrays would need more than max_values complex values.
bool allocate_coefficients(ExpansionCoefficients& c, std::int64_t groups, std::int64_t members,
                           std::int64_t order, std::int64_t gorder, std::uint64_t max_values);

}  // namespace viewer
