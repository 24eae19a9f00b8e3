// The outer radius R_b of a structure is also the half-width of the view box that a
// load sets, [-R_b, R_b]^2 in single precision; a radius that gives no such box is
// refused with the file that holds it.
#pragma once

#include <string>

namespace viewer {

// Empty when the box is finite and not empty (R_b rounds to a positive float whose
// double, the box's width, is finite); otherwise the failure that names the value.
std::string box_radius_refusal(double outer_radius);

}  // namespace viewer
