#include "textio/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

namespace textio::detail {
namespace {

// Large enough for any double in fixed form with the precisions used here.
constexpr int kMaxPrecision = 100;
constexpr std::size_t kBuffer = 512;

void append_justified(std::string& out, int w, std::string_view text) {
  if (static_cast<int>(text.size()) > w) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  out.append(static_cast<std::size_t>(w) - text.size(), ' ');
  out.append(text);
}

// Not-a-number and infinities: "NaN", "Infinity" or "Inf", as wide as the field allows.
void append_special(std::string& out, int w, double x) {
  if (std::isnan(x)) {
    append_justified(out, w, "NaN");
    return;
  }
  const bool neg = std::signbit(x);
  std::string_view longer = neg ? "-Infinity" : "Infinity";
  std::string_view shorter = neg ? "-Inf" : "Inf";
  append_justified(out, w, static_cast<int>(longer.size()) <= w ? longer : shorter);
}

// Digits of |x| in scientific form with p digits after the point, and the decimal
// exponent of the leading digit.
struct Scientific {
  // Holds the leading digit and up to kMaxPrecision more, without the point; count tells how many.
  char digits[kMaxPrecision + 2];
  int count;
  int exponent;
};

// For 9.99 and p = 1 the text is 1.0e+01, giving digits 10 and exponent 1, so a carry from
// rounding is already in the exponent.
Scientific scientific_digits(double ax, int p) {
  char buf[kBuffer];
  auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, p);
  Scientific s{};
  const char* c = buf;
  for (; c < r.ptr && *c != 'e'; ++c) {
    if (*c != '.') s.digits[s.count++] = *c;
  }
  ++c;  // past 'e'
  // std::from_chars takes no plus sign for an integer.
  if (*c == '+') ++c;
  std::from_chars(c, r.ptr, s.exponent);
  return s;
}

// The exponent part of the E and ES forms: E+dd, or +ddd without the letter.
bool append_exponent_part(char*& p, int exponent) {
  const int mag = exponent < 0 ? -exponent : exponent;
  if (mag > 999) return false;
  // Dropping the letter keeps the part at four characters: E+05, but +123.
  if (mag <= 99) *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  if (mag > 99) *p++ = static_cast<char>('0' + mag / 100);
  *p++ = static_cast<char>('0' + mag / 10 % 10);
  *p++ = static_cast<char>('0' + mag % 10);
  return true;
}

}  // namespace

void append_integer(std::string& out, int w, int m, std::int64_t value) {
  const std::uint64_t mag =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, mag);
  const int n = static_cast<int>(r.ptr - digits);
  // Written straight into out: m and w come from the layout, which may be any size.
  const int zeros = m > n ? m - n : 0;
  const int length = (value < 0 ? 1 : 0) + zeros + n;
  if (m > w || length > w) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  out.append(static_cast<std::size_t>(w - length), ' ');
  if (value < 0) out += '-';
  out.append(static_cast<std::size_t>(zeros), '0');
  out.append(digits, static_cast<std::size_t>(n));
}

void append_fixed(std::string& out, int w, int d, double x) {
  if (!std::isfinite(x)) return append_special(out, w, x);
  const double ax = std::fabs(x);
  // The buffer holds any double's 309 integer digits with up to kMaxPrecision decimals.
  if (d > kMaxPrecision) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  char buf[kBuffer];
  char* p = buf;
  if (std::signbit(x)) *p++ = '-';
  auto r = std::to_chars(p, buf + sizeof buf, ax, std::chars_format::fixed, d);
  char* end = r.ptr;
  // std::to_chars writes no point at precision 0, but the field has one even then.
  if (d == 0) *end++ = '.';
  // Below one the leading zero is dropped unless the field has a character for it.
  if (*p == '0') {
    std::memmove(p, p + 1, static_cast<std::size_t>(end - p - 1));
    --end;
    // 0.50 in four characters keeps its zero; in three it is written .50.
    if (end - buf < w) {
      std::memmove(p + 1, p, static_cast<std::size_t>(end - p));
      *p = '0';
      ++end;
    }
  }
  append_justified(out, w, std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

void append_exponent(std::string& out, int w, int d, double x, bool scientific) {
  if (!std::isfinite(x)) return append_special(out, w, x);
  // The E form has all its d digits after the point and so needs at least one.
  if (d < (scientific ? 0 : 1) || d > kMaxPrecision) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  const double ax = std::fabs(x);
  Scientific s = scientific_digits(ax, scientific ? d : d - 1);
  int exponent = s.exponent;
  // 1250 with d = 3 has digits 125 and exponent 3, written 0.125E+04; a zero keeps exponent 0.
  if (!scientific && ax != 0) ++exponent;  // 0.d1d2... rather than d1.d2...
  char buf[kBuffer];
  char* p = buf;
  if (std::signbit(x)) *p++ = '-';
  char* zero_at = p;
  const char* digit = s.digits;
  if (scientific) *p++ = *digit++;
  *p++ = '.';
  std::memcpy(p, digit, static_cast<std::size_t>(s.count - (digit - s.digits)));
  p += s.count - (digit - s.digits);
  if (!append_exponent_part(p, exponent)) {
    out.append(static_cast<std::size_t>(w), '*');
    return;
  }
  if (!scientific && p - buf < w) {
    std::memmove(zero_at + 1, zero_at, static_cast<std::size_t>(p - zero_at));
    *zero_at = '0';
    ++p;
  }
  append_justified(out, w, std::string_view(buf, static_cast<std::size_t>(p - buf)));
}

void append_general(std::string& out, int w, int s, int e, double x) {
  if (!std::isfinite(x)) return append_special(out, w, x);
  const double ax = std::fabs(x);
  bool use_scientific = ax == 0 || ax < 0.1;
  int before_point = 0;
  if (!use_scientific) {
    // The exponent is taken after rounding to s digits: with s = 7, 9999999.6 becomes
    // 1.000000e+07, and 7 >= s selects the scientific form.
    const int exponent = scientific_digits(ax, s - 1).exponent;
    use_scientific = exponent >= s;
    before_point = exponent < 0 ? 0 : exponent + 1;
  }
  char buf[kBuffer];
  char* p = buf;
  if (std::signbit(x)) *p++ = '-';
  if (use_scientific) {
    // Rounded to s digits like the fixed form, and shown with one more, a zero.
    auto r = std::to_chars(p, buf + sizeof buf, ax, std::chars_format::scientific, s - 1);
    char* ep = static_cast<char*>(std::memchr(p, 'e', static_cast<std::size_t>(r.ptr - p)));
    int exponent = 0;
    std::from_chars(ep + (ep[1] == '+' ? 2 : 1), r.ptr, exponent);
    p = ep;
    *p++ = '0';
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    int mag = exponent < 0 ? -exponent : exponent;
    // Filled from the last digit back, with leading zeros: exponent 12 and e = 3 give 012. Higher
    // digits would be lost, so e has to cover the exponents of the type: 2 for float, 3 for
    // double.
    for (int i = e - 1; i >= 0; --i) {
      p[i] = static_cast<char>('0' + mag % 10);
      mag /= 10;
    }
    p += e;
    append_justified(out, w, std::string_view(buf, static_cast<std::size_t>(p - buf)));
    return;
  }
  const int decimals = s - before_point;
  auto r = std::to_chars(p, buf + sizeof buf, ax, std::chars_format::fixed, decimals);
  p = r.ptr;
  if (decimals == 0) *p++ = '.';
  // The number is set against the place where an exponent would begin, and blanks fill that place.
  // 12.5 with w = 15, s = 7 and e = 2 gives 12.50000 right-justified in 11 characters, then 4
  // blanks.
  append_justified(out, w - e - 2, std::string_view(buf, static_cast<std::size_t>(p - buf)));
  out.append(static_cast<std::size_t>(e + 2), ' ');
}

}  // namespace textio::detail
