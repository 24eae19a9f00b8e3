// Accuracy and error codes against the generated reference tables
// (tests/data/amos/generate.py: scipy.special, checked by mpmath at 50 and 65 digits):
// bessel_reference.txt over the whole plane, axis_reference.txt on the two axes; and
// generate_plane.py, more cases in the small-argument disc and from |z| = 25 outward.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "amos/amos.h"
#include "tests/amos/call_kind.h"

namespace amos {
namespace {

// Tolerance of the table: error relative to the scale column (|ref| for H, |J|+|Y| in
// quadrature for J and Y, so that the absolute error at a zero of J or Y on the real axis
// is measured against the size of the oscillation), for every source-checked row; above
// order 1000, kPerOrder times the order: the rounding of the upward recurrence grows with
// its steps (the decaying Hankel functions far from the axis, orders to 3500, 2.7e-13 at
// worst, where scipy is off by up to 1e-12).
constexpr double kTolerance = 1e-13;
constexpr double kPerOrder = 1e-16;
double tolerance(int order) {
  return std::max(kTolerance, kPerOrder * order);
}
// Below this |ref| (or scale) the error is absolute: values this small are flushed to
// zero as underflows.
constexpr double kAbsoluteBelow = 1e-280;

struct Row {
  std::string region;
  int kind, kode, order;
  double zr, zi;
  std::complex<double> ref;
  double scale;
  int code;
  char source;
};

std::vector<Row> read_table(std::initializer_list<const char*> names = {"bessel_reference.txt",
                                                                        "plane_reference.txt"}) {
  std::vector<Row> rows;
  for (const char* name : names) {
    std::ifstream in(std::string(LUMORRA_TEST_DATA "/amos/") + name);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream s(line);
      Row r;
      std::string zr, zi, rr, ri, sc;
      s >> r.region >> r.kind >> r.kode >> r.order >> zr >> zi >> rr >> ri >> sc >> r.code >>
          r.source;
      // strtod reads "inf" and "nan" as Python writes them.
      r.zr = std::strtod(zr.c_str(), nullptr), r.zi = std::strtod(zi.c_str(), nullptr);
      r.ref = {std::strtod(rr.c_str(), nullptr), std::strtod(ri.c_str(), nullptr)};
      r.scale = std::strtod(sc.c_str(), nullptr);
      rows.push_back(r);
    }
  }
  return rows;
}

struct Value {
  std::complex<double> v;
  int nz, ierr;
};

Value evaluate(const Row& r) {
  double cr = 0.0, ci = 0.0;
  int nz = 0, ierr = 0;
  call_kind(r.kind, r.zr, r.zi, r.order, r.kode, 1, &cr, &ci, &nz, &ierr);
  return {{cr, ci}, nz, ierr};
}

// The same value as the last entry of a table of orders 0..order, the way the field
// synthesis asks for it: the methods are chosen by the highest order of a call, so a
// table may take another path than the single order does.
Value evaluate_in_table(const Row& r) {
  const auto n = std::size_t(r.order + 1);
  std::vector<double> cr(n), ci(n);
  int nz = 0, ierr = 0;
  call_kind(r.kind, r.zr, r.zi, 0.0, r.kode, int(n), cr.data(), ci.data(), &nz, &ierr);
  return {{cr[n - 1], ci[n - 1]}, nz, ierr};
}

const char* kNames[] = {"", "J", "Y", "H1", "H2"};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  // Nearest rank: the smallest value with at least a fraction p of the set at or below it.
  const auto rank = std::size_t(std::ceil(p * double(v.size())));
  return v[std::min(v.size(), std::max<std::size_t>(rank, 1)) - 1];
}

TEST(AmosReference, TablesArePresent) {
  EXPECT_GT(read_table({"bessel_reference.txt"}).size(), 20000u);
  EXPECT_GT(read_table({"plane_reference.txt"}).size(), 2000u);
  EXPECT_GT(read_table({"axis_reference.txt"}).size(), 5000u);
}

void check_values(const std::vector<Row>& rows, int least) {
  std::map<std::string, std::vector<double>> relative, scaled;
  int checked = 0;
  for (const Row& r : rows) {
    if (r.source == 'x' || !std::isfinite(std::abs(r.ref)) || r.code == 1) continue;
    const Value v = evaluate(r);
    if (v.ierr == 2 || v.ierr == 4 || v.ierr == 1) continue;
    const double d = std::abs(v.v - r.ref);
    const double a = std::abs(r.ref);
    const double rel = a < kAbsoluteBelow ? d : d / a;
    const double e = r.scale < kAbsoluteBelow ? d : d / r.scale;
    const std::string key = std::string(kNames[r.kind]) + (r.kode == 2 ? "e" : "") + " " + r.region;
    const std::string all = std::string(kNames[r.kind]) + (r.kode == 2 ? "e" : "") + " all";
    for (const std::string& k : {key, all}) relative[k].push_back(rel), scaled[k].push_back(e);
    ++checked;
    EXPECT_LE(e, tolerance(r.order))
        << r.region << " kind " << r.kind << " kode " << r.kode << " order " << r.order << " z "
        << r.zr << " " << r.zi << " got " << v.v << " ref " << r.ref;
  }
  EXPECT_GT(checked, least);
  std::printf("%-16s %6s %10s %10s %10s\n", "function region", "count", "worst rel", "p99.9 rel",
              "worst/scale");
  for (const auto& [key, rel] : relative) {
    std::printf("%-16s %6zu %10.2e %10.2e %10.2e\n", key.c_str(), rel.size(), percentile(rel, 1.0),
                percentile(rel, 0.999), percentile(scaled[key], 1.0));
  }
}

TEST(AmosReference, ValuesWithinToleranceOfTheReference) {
  check_values(read_table(), 20000);
}

TEST(AmosReference, AxisValuesWithinToleranceOfTheReference) {
  check_values(read_table({"axis_reference.txt"}), 5000);
}

void check_table_entries(const std::vector<Row>& rows, int least) {
  int checked = 0;
  for (const Row& r : rows) {
    if (r.source == 'x' || !std::isfinite(std::abs(r.ref)) || r.code == 1 || r.order > 60) continue;
    const Value v = evaluate_in_table(r);
    if (v.ierr == 2 || v.ierr == 4 || v.ierr == 1) continue;
    const double d = std::abs(v.v - r.ref);
    const double e = r.scale < kAbsoluteBelow ? d : d / r.scale;
    ++checked;
    EXPECT_LE(e, kTolerance) << r.region << " kind " << r.kind << " kode " << r.kode << " order "
                             << r.order << " z " << r.zr << " " << r.zi << " got " << v.v << " ref "
                             << r.ref;
  }
  EXPECT_GT(checked, least);
}

TEST(AmosReference, TableEntriesWithinToleranceOfTheReference) {
  check_table_entries(read_table(), 10000);
}

TEST(AmosReference, AxisTableEntriesWithinToleranceOfTheReference) {
  check_table_entries(read_table({"axis_reference.txt"}), 3000);
}

// The reference library's codes as scipy reports them: 1 domain, 2 overflow, 3 loss,
// 4 no result, 6 a nonzero underflow count. Underflow and overflow are decided by the
// library from estimates of the result's size, so their borders are fuzzy; a row may
// disagree only within a band around them.
void check_error_codes(const std::vector<Row>& rows) {
  int agree = 0, fuzzy = 0;
  std::map<std::pair<int, int>, int> pairs;
  for (const Row& r : rows) {
    const Value v = evaluate(r);
    // An overflowed value is infinite, never NaN, in both parts.
    EXPECT_FALSE(std::isnan(v.v.real()) || std::isnan(v.v.imag()))
        << r.region << " kind " << r.kind << " kode " << r.kode << " order " << r.order << " z "
        << r.zr << " " << r.zi << " got " << v.v;
    int ours = v.ierr == 5 ? 4 : v.ierr;
    if (ours == 0 && v.nz > 0) ours = 6;
    if (ours == r.code) {
      ++agree;
      continue;
    }
    const double a = std::abs(r.ref);
    const double log_size = std::log(a);
    const auto either = [&](int x, int y) {
      return (ours == x && r.code == y) || (ours == y && r.code == x);
    };
    // The library also flags some values from exp(655) at |z| ~ 1e4 and orders 5..60.
    const bool near_overflow = either(0, 2) && (!std::isfinite(a) || log_size > 655.0);
    const bool near_underflow = either(0, 6) && a < 1e-285;
    if (near_overflow || near_underflow) {
      ++fuzzy;
      ++pairs[{ours, r.code}];
      continue;
    }
    ADD_FAILURE() << r.region << " kind " << r.kind << " kode " << r.kode << " order " << r.order
                  << " z " << r.zr << " " << r.zi << " ours " << ours << " reference " << r.code
                  << " ref " << r.ref;
  }
  std::printf("error codes: %d agree, %d differ near the overflow/underflow border, of %zu\n",
              agree, fuzzy, rows.size());
  for (const auto& [pair, count] : pairs)
    std::printf("  ours %d, reference %d: %d\n", pair.first, pair.second, count);
}

TEST(AmosReference, ErrorCodesAgreeWithTheReference) {
  check_error_codes(read_table());
}

TEST(AmosReference, AxisErrorCodesAgreeWithTheReference) {
  check_error_codes(read_table({"axis_reference.txt"}));
}

}  // namespace
}  // namespace amos
