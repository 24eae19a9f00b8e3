#include "viewer/mode/radial_hankel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "amos/amos.h"

namespace viewer {

namespace {

using C = std::complex<double>;

constexpr int kNodes = kRadialDegree + 1;
// Intervals down to a 1/64 part of the first ones: where even those miss the tolerance
// (the recurrence loses digits far below the real axis, and at |z| above about 60 the
// library's own rounding exceeds it) the library is asked, and the table stays cheap
// to make (a few hundred fits at most).
constexpr int kMaxDepth = 6;
constexpr double kTailShare = 1e-15;

// The library's orders 0..n-1 at kappa rho; false on any error code.
bool library_orders(C z, int n, C* out) {
  double re[64], im[64];
  std::vector<double> re_big, im_big;
  double* r = re;
  double* i = im;
  if (n > 64) {
    re_big.resize(std::size_t(n));
    im_big.resize(std::size_t(n));
    r = re_big.data();
    i = im_big.data();
  }
  int nz = 0, ierr = 0;
  amos::zbesh(z.real(), z.imag(), 0.0, 1, 1, n, r, i, &nz, &ierr);
  if (ierr != 0) return false;
  for (int k = 0; k < n; ++k) out[k] = {r[k], i[k]};
  return true;
}

// Orders 0..nmax at rho from the series of the interval holding it.
void evaluate(C kappa, int nmax, const double* series, double t, double rho, C* out) {
  double v[4];
  radial_clenshaw(series, t, v);
  out[0] = {v[0], v[1]};
  if (nmax >= 1) out[1] = {v[2], v[3]};
  if (nmax < 2) return;
  const C z = kappa * rho;
  radial_recurrence(SplitComplex<double>{v[0], v[1]}, SplitComplex<double>{v[2], v[3]},
                    {z.real(), z.imag()}, nmax, [out](int n, SplitComplex<double> h) {
                      out[n] = {h.re, h.im};
                    });
}

// Fits [a, b] into `series`; true when every order agrees with the library at the
// checks: between the nodes and at both ends.
bool fit(const RadialHankel& t, double a, double b, std::vector<double>& series) {
  const double mid = 0.5 * (a + b), half = 0.5 * (b - a);
  double f[kNodes][4];
  C h[2];
  for (int j = 0; j < kNodes; ++j) {
    const double x = std::cos(std::numbers::pi * (j + 0.5) / kNodes);
    if (!library_orders(t.kappa * (mid + half * x), 2, h)) return false;
    f[j][0] = h[0].real(), f[j][1] = h[0].imag(), f[j][2] = h[1].real(), f[j][3] = h[1].imag();
  }
  series.assign(4 * kNodes, 0.0);
  double largest = 0.0, tail = 0.0;
  for (int k = 0; k < kNodes; ++k) {
    double* ck = series.data() + 4 * k;
    for (int j = 0; j < kNodes; ++j) {
      const double tk = std::cos(std::numbers::pi * k * (j + 0.5) / kNodes);
      for (int p = 0; p < 4; ++p) ck[p] += f[j][p] * tk;
    }
    for (int p = 0; p < 4; ++p) {
      ck[p] *= (k == 0 ? 1.0 : 2.0) / kNodes;
      largest = std::max(largest, std::abs(ck[p]));
      if (k >= kNodes - 2) tail = std::max(tail, std::abs(ck[p]));
    }
  }
  // Converged: the last two terms below the rounding of the largest.
  if (!(tail <= kTailShare * largest)) return false;
  std::vector<C> want(std::size_t(t.nmax + 1)), got(std::size_t(t.nmax + 1));
  for (int j = 0; j <= kNodes; ++j) {
    const double x = std::cos(std::numbers::pi * j / kNodes);
    const double rho = mid + half * x;
    if (!library_orders(t.kappa * rho, t.nmax + 1, want.data())) return false;
    // As radial_hankel maps rho.
    evaluate(t.kappa, t.nmax, series.data(), (rho - mid) * (2.0 / (b - a)), rho, got.data());
    for (int n = 0; n <= t.nmax; ++n) {
      const double e = std::abs(got[std::size_t(n)] - want[std::size_t(n)]);
      if (!(e <= kRadialTolerance * std::abs(want[std::size_t(n)]))) return false;
    }
  }
  return true;
}

void split(RadialHankel& t, double a, double b, int depth, std::vector<double>& series) {
  const double mid = 0.5 * (a + b);
  if (fit(t, a, b, series)) {
    t.intervals.push_back({a, mid, 2.0 / (b - a), int(t.coefficients.size())});
    t.coefficients.insert(t.coefficients.end(), series.begin(), series.end());
  } else if (depth >= kMaxDepth) {
    t.intervals.push_back({a, mid, 2.0 / (b - a), -1});
  } else {
    split(t, a, mid, depth + 1, series);
    split(t, mid, b, depth + 1, series);
  }
}

}  // namespace

void tabulate_radial_hankel(RadialHankel& table, C kappa, int nmax, double lo, double hi) {
  table = RadialHankel{};
  if (!(lo > 0.0 && hi > lo && std::isfinite(hi)) || nmax < 0 || kappa == C(0.0, 0.0)) return;
  table.kappa = kappa;
  table.nmax = nmax;
  table.hi = hi;
  // Doubling first: near the lower end H_1 and the higher orders vary like powers of
  // 1 / rho.
  std::vector<double> series;
  for (double a = lo; a < hi;) {
    const double b = std::min(2.0 * a, hi);
    split(table, a, b, 0, series);
    a = b;
  }
  const int cells = 4 * int(table.intervals.size());
  table.cell_scale = cells / (hi - lo);
  table.cells.resize(std::size_t(cells));
  std::size_t i = 0;
  for (int c = 0; c < cells; ++c) {
    const double start = lo + c / table.cell_scale;
    while (i + 1 < table.intervals.size() && table.intervals[i + 1].lo <= start) ++i;
    table.cells[std::size_t(c)] = int(i);
  }
}

const double* radial_series(const RadialHankel& t, double rho, double& u) {
  if (t.nmax < 0 || !(rho >= t.intervals.front().lo && rho <= t.hi)) return nullptr;
  const RadialHankel::Interval* first = t.intervals.data();
  const int cell = std::min(int((rho - first->lo) * t.cell_scale), int(t.cells.size()) - 1);
  // The last interval starting at or below rho.
  std::size_t i = std::size_t(t.cells[std::size_t(cell)]);
  while (i > 0 && first[i].lo > rho) --i;
  while (i + 1 < t.intervals.size() && first[i + 1].lo <= rho) ++i;
  const RadialHankel::Interval& in = first[i];
  if (in.series < 0) return nullptr;
  u = (rho - in.mid) * in.inv_half;
  return t.coefficients.data() + in.series;
}

bool radial_hankel(const RadialHankel& t, double rho, C* out) {
  double u = 0.0;
  const double* series = radial_series(t, rho, u);
  if (!series) return false;
  evaluate(t.kappa, t.nmax, series, u, rho, out);
  return true;
}

}  // namespace viewer
