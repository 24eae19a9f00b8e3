// One number read free-form from a dialog text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace viewer {

// The value starts as `kept`, so a null value ("," or "/") gives it back unchanged.
// Nothing when the text does not read as one integer.
std::optional<std::int32_t> read_integer_text(std::string_view text, std::int32_t kept = 0);
// Nothing when the text does not read as one finite double: not a number or an
// infinity would poison every computation after it.
std::optional<double> read_double_text(std::string_view text, double kept = 0.0);

}  // namespace viewer
