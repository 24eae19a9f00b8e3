/*
 * Reads one number into a copy of `kept` and turns a reader failure into an empty optional, so a
 * caller tests the result instead of catching.
 */
#include "viewer/number_text.h"

#include <cmath>

#include "textio/free_form.h"

namespace viewer {

std::optional<std::int32_t> read_integer_text(std::string_view text, std::int32_t kept) {
  std::int32_t value = kept;
  try {
    textio::read_list(text, {&value});
  } catch (const textio::Failure&) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> read_double_text(std::string_view text, double kept) {
  double value = kept;
  try {
    textio::read_list(text, {&value});
  } catch (const textio::Failure&) {
    return std::nullopt;
  }
  // Tested after the read, so a non-finite `kept` that a null value leaves in place is refused
  // too.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace viewer
