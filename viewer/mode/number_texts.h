// Numbers read from dialog texts with a status, by the free-form rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace viewer {

// Nothing when the text does not read as an integer.
std::optional<std::int32_t> read_integer_text(std::string_view text);

// Nothing when the text does not read as a number, or reads as not-a-number or an
// infinity, which would poison every value computed from it.
std::optional<double> read_double_text(std::string_view text);

}  // namespace viewer
