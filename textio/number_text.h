// Number fields shared by the free-form and the fixed-width writers. Every function
// appends exactly w characters to out (w asterisks when the value does not fit).
// Rounding is that of std::to_chars with a precision: the exact binary value rounded
// to the nearest decimal, ties to even.
#pragma once

#include <cstdint>
#include <string>

namespace textio::detail {

// Iw.m; m = 1 gives Iw.
void append_integer(std::string& out, int w, int m, std::int64_t value);
// Fw.d
void append_fixed(std::string& out, int w, int d, double x);
// Ew.d (scientific = false) or ESw.d (scientific = true).
void append_exponent(std::string& out, int w, int d, double x, bool scientific);
// The free-form general rule: s significant digits, e exponent digits.
void append_general(std::string& out, int w, int s, int e, double x);

}  // namespace textio::detail
