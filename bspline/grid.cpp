/*
 * Evaluates splines on whole grids, doing the work of a direction once for its points where it
 * can. A call packs each direction into an Axis and runs check on all of them first, because the
 * later steps rely on ordered knots. For values, locate finds the intervals, basis_table the k
 * B-splines at each point, and the results are sums of products with coefficients. Derivatives in
 * one and two variables pass the same intervals to dbs_eval_interval; those in three go to dbs3dr.
 */
#include "bspline/grid.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "bspline/evaluate.h"
#include "bspline/records.h"

namespace bspline {

namespace {

using detail::fail;
using detail::record;

// One direction of a grid call.
struct Axis {
  // Reported after the heading when a knot pair decreases; range_text takes that place for a
  // rejected point, with label before its value.
  const char* order_text;
  const char* range_text;
  const char* label;
  const double* knot;
  int n;  // coefficients
  int k;
  const double* pts;
  int npts;
};

// Knot order, then every point in index order; the first broken one ends the call.
void check(const char* heading, const Axis& a) {
  auto t = [&](int i) { return a.knot[i - 1]; };
  for (int i = 1; i <= a.n + a.k - 1; ++i) {
    if (t(i + 1) < t(i)) {
      fail({record({heading}), record({a.order_text}), record({i, t(i), t(i + 1)}), std::string(),
            detail::doubles_record(a.knot, a.n + a.k)});
    }
  }
  // The range test is a negated conjunction, so a NaN point fails too. Without points nothing is
  // tested here, and n < k passes.
  for (int i = 0; i < a.npts; ++i) {
    const double p = a.pts[i];
    // With fewer coefficients than the order no piece exists to evaluate a point on.
    if (!(t(1) <= p && p <= t(a.n + a.k)) || a.n < a.k) {
      fail({record({heading}), record({a.range_text}), record({a.label, p})});
    }
  }
}

// Intervals of the points, reusing the previous point's where it (or the next one)
// holds the point, so ascending points cost at most two tests each.
std::vector<int> locate(const Axis& a) {
  auto t = [&](int i) { return a.knot[i - 1]; };
  std::vector<int> left(a.npts);
  // Without points there is no pts[0] to read, and dbs_find_interval would throw if n < k, which
  // check lets through in that case.
  if (a.npts == 0) return left;
  int l = 0;
  dbs_find_interval(a.knot, a.n + a.k, a.k, a.pts[0], l);
  left[0] = l;
  for (int i = 1; i < a.npts; ++i) {
    const double p = a.pts[i];
    // Both ends count, so a point on a shared knot stays with the current piece. With knots 1, 2,
    // 3, the point 2 keeps [1, 2] after 1.5 but [2, 3] after 2.5.
    if (t(l) <= p && p <= t(l + 1)) {
      // keeps l
    } else if (l + 1 <= a.n && t(l + 1) <= p && p <= t(l + 2)) {
      // The test l + 1 <= n keeps the new interval within k..n and the read of t(l + 2) within the
      // n + k knots.
      l = l + 1;
    } else {
      l = l + 1;
      dbs_find_interval(a.knot, a.n + a.k, a.k, p, l);
    }
    left[i] = l;
  }
  return left;
}

// B(i, r), r = 1..k, the order-k B-splines of interval left(i) at point i, stored
// r-major so that every step of the recurrence runs over all points in the inner loop.
std::vector<double> basis_table(const Axis& a, const std::vector<int>& left) {
  auto t = [&](int i) { return a.knot[i - 1]; };
  const std::size_t np = a.npts;
  std::vector<double> b(np * a.k);
  std::vector<double> dr(np * a.k);
  std::vector<double> dl(np * a.k);
  std::vector<double> saved(np);
  auto at = [&](std::vector<double>& table, std::size_t i, int r) -> double& {
    return table[(r - 1) * np + i];
  };
  // Order 1 has a single B-spline, equal to 1. Round j then turns the j entries of order j into j
  // + 1 entries of order j + 1, in place.
  for (std::size_t i = 0; i < np; ++i) at(b, i, 1) = 1.0;
  for (int j = 1; j <= a.k - 1; ++j) {
    for (std::size_t i = 0; i < np; ++i) {
      at(dr, i, j) = t(left[i] + j) - a.pts[i];
      at(dl, i, j) = a.pts[i] - t(left[i] + 1 - j);
      saved[i] = 0.0;
    }
    for (int r = 1; r <= j; ++r) {
      for (std::size_t i = 0; i < np; ++i) {
        // The divisor is t(left + r) - t(left + r - j), a span containing the interval. For k = 2
        // on [1, 3] at 1.5, dr = 1.5, dl = 0.5 and term = 0.5, so entry 1 becomes 0.75 and saved,
        // 0.25, becomes entry 2.
        const double term = at(b, i, r) / (at(dr, i, r) + at(dl, i, j + 1 - r));
        at(b, i, r) = saved[i] + at(dr, i, r) * term;
        saved[i] = at(dl, i, j + 1 - r) * term;
      }
    }
    for (std::size_t i = 0; i < np; ++i) at(b, i, j + 1) = saved[i];
  }
  return b;
}

constexpr const char* kXRange = "ix with xknot(ix) <= x < xknot(ix+1) required.";
constexpr const char* kYRange = "iy with yknot(iy) <= y < yknot(iy+1) required.";
constexpr const char* kZRange = "iz with zknot(iz) <= z < zknot(iz+1) required.";

}  // namespace

// Brackets x between lo and hi, by hunting from a usable guess or else with the full range, then
// bisects until they are neighbours. The outer bounds are not compared with x, so a point below
// t(k) gets k and one beyond t(nknot - k + 1) gets nknot - k.
void dbs_find_interval(const double* knot, int nknot, int k, double x, int& left) {
  auto t = [&](int i) { return knot[i - 1]; };
  const int n = nknot;
  if (n - k < k) {
    fail({record({"subroutine dbs_find_interval:"}), record({"2*k <= nknot required."})});
  }
  int lo = 0;
  int hi = 0;
  if (!(k < left && left <= n - k)) {
    lo = k;
    hi = n - k + 1;
  } else {
    int step = 1;
    lo = left;
    if (t(lo) <= x) {
      hi = lo + 1;
      // The bound is tested before t(hi) is read, since a doubled step can pass the last knot.
      // From left = 5 the brackets are 5..6, 6..8, 8..12.
      while (hi <= n - k && t(hi) <= x) {
        lo = hi;
        step *= 2;
        hi = lo + step;
      }
      if (hi > n - k) hi = n - k + 1;
    } else {
      hi = lo;
      lo = lo - 1;
      while (lo > k && t(lo) > x) {
        step *= 2;
        hi = lo;
        lo = hi - step;
      }
      if (lo <= k) lo = k;
    }
  }
  while (hi - lo != 1) {
    const int mid = (lo + hi) / 2;
    // Equality goes left here but right in the upward hunt. With k = 2, knots 0, 0, 1, 2, 3, 3 and
    // x = 2, an ignored guess gives 3 and the guess 3 gives 4.
    if (x > t(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  left = lo;
}

void dbs1gd(int ider, int npts, const double* xpts, int kx, const double* xknot, int nx,
            const double* coef, double* vals) {
  const Axis ax{"xknot(ix) <= xknot(ix+1) required.", kXRange, "x = ", xknot, nx, kx, xpts, npts};
  check("subroutine dbs1gd:", ax);
  // The zeros are both the result for an order outside 0..kx-1 and the start of the sums for ider
  // 0.
  std::fill(vals, vals + std::max(npts, 0), 0.0);
  if (ider < 0 || ider >= kx) return;
  const std::vector<int> lx = locate(ax);
  if (ider == 0) {
    const std::vector<double> bx = basis_table(ax, lx);
    for (int jj = 1; jj <= kx; ++jj) {
      for (int i = 0; i < npts; ++i) {
        // Only kx coefficients act on an interval: for kx = 3 and lx = 5 these are coef[2],
        // coef[3] and coef[4].
        vals[i] += bx[static_cast<std::size_t>(jj - 1) * npts + i] * coef[lx[i] - kx + jj - 1];
      }
    }
    return;
  }
  for (int i = 0; i < npts; ++i) {
    vals[i] = dbs_eval_interval(ider, xpts[i], kx, xknot, nx, coef, lx[i]);
  }
}

void dbs2gd(int iderx, int idery, int nxpts, const double* xpts, int nypts, const double* ypts,
            int kx, int ky, const double* xknot, const double* yknot, int nx, int ny,
            const double* coef, double* vals, int ldvals) {
  const char* heading = "subroutine dbs2gd:";
  const Axis ax{"xknot(i) <= xknot(i+1) required.", kXRange, "x = ", xknot, nx, kx, xpts, nxpts};
  const Axis ay{"yknot(i) <= yknot(i+1) required.", kYRange, "y = ", yknot, ny, ky, ypts, nypts};
  check(heading, ax);
  check(heading, ay);
  auto v = [&](int i, int j) -> double& { return vals[static_cast<std::size_t>(j) * ldvals + i]; };
  // Filling column by column leaves the entries between nxpts and ldvals untouched.
  for (int j = 0; j < nypts; ++j) std::fill(&v(0, j), &v(0, j) + nxpts, 0.0);
  const bool value = iderx == 0 && idery == 0;
  // With (0, 0) set apart as value, two orders at or below 0 include a negative one, so the zeros
  // stand.
  if (!value && ((iderx <= 0 && idery <= 0) || iderx >= kx || idery >= ky)) return;
  const std::vector<int> lx = locate(ax);
  const std::vector<int> ly = locate(ay);
  if (value) {
    const std::vector<double> bx = basis_table(ax, lx);
    const std::vector<double> by = basis_table(ay, ly);
    for (int jj = 1; jj <= ky; ++jj) {
      for (int ii = 1; ii <= kx; ++ii) {
        const double* bxi = bx.data() + static_cast<std::size_t>(ii - 1) * nxpts;
        for (int j = 0; j < nypts; ++j) {
          const double byj = by[static_cast<std::size_t>(jj - 1) * nypts + j];
          const double* column = coef + static_cast<std::size_t>(ly[j] - ky + jj - 1) * nx;
          double* out = &v(0, j);
          for (int i = 0; i < nxpts; ++i) out[i] += bxi[i] * byj * column[lx[i] - kx + ii - 1];
        }
      }
    }
    return;
  }
  std::vector<double> w(ky);
  for (int j = 0; j < nypts; ++j) {
    for (int i = 0; i < nxpts; ++i) {
      for (int m = 1; m <= ky; ++m) {
        const double* row = coef + static_cast<std::size_t>(ly[j] - ky + m - 1) * nx;
        w[m - 1] = dbs_eval_interval(iderx, xpts[i], kx, xknot, nx, row, lx[i]);
      }
      // w holds the ky rows already reduced in x. Moving the knot pointer makes them a small
      // spline in y whose interval is ky: for ly = 5 and ky = 3 it sees knots 3..8, and its third
      // is knot 5.
      v(i, j) = dbs_eval_interval(idery, ypts[j], ky, yknot + (ly[j] - ky), ky, w.data(), ky);
    }
  }
}

void dbs3gd(int iderx, int idery, int iderz, int nxpts, const double* xpts, int nypts,
            const double* ypts, int nzpts, const double* zpts, int kx, int ky, int kz,
            const double* xknot, const double* yknot, const double* zknot, int nx, int ny, int nz,
            const double* coef, double* vals, int ldvals, int mdvals) {
  const char* heading = "subroutine dbs3gd:";
  const Axis ax{"xknot(i) <= xknot(i+1) required.", kXRange, "x = ", xknot, nx, kx, xpts, nxpts};
  const Axis ay{"yknot(i) <= yknot(i+1) required.", kYRange, "y = ", yknot, ny, ky, ypts, nypts};
  const Axis az{"zknot(i) <= zknot(i+1) required.", kZRange, "z = ", zknot, nz, kz, zpts, nzpts};
  check(heading, ax);
  check(heading, ay);
  check(heading, az);
  auto v = [&](int i, int j, int l) -> double& {
    return vals[(static_cast<std::size_t>(l) * mdvals + j) * ldvals + i];
  };
  // One nonzero order is enough to come here. No zero fill is needed, since every point is
  // assigned, not summed.
  if (iderx != 0 || idery != 0 || iderz != 0) {
    for (int l = 0; l < nzpts; ++l) {
      for (int j = 0; j < nypts; ++j) {
        for (int i = 0; i < nxpts; ++i) {
          v(i, j, l) = dbs3dr(iderx, idery, iderz, xpts[i], ypts[j], zpts[l], kx, ky, kz, xknot,
                              yknot, zknot, nx, ny, nz, coef);
        }
      }
    }
    return;
  }
  for (int l = 0; l < nzpts; ++l) {
    for (int j = 0; j < nypts; ++j) std::fill(&v(0, j, l), &v(0, j, l) + nxpts, 0.0);
  }
  const std::vector<int> lx = locate(ax);
  const std::vector<int> ly = locate(ay);
  const std::vector<int> lz = locate(az);
  const std::vector<double> bx = basis_table(ax, lx);
  const std::vector<double> by = basis_table(ay, ly);
  const std::vector<double> bz = basis_table(az, lz);
  const std::size_t plane = static_cast<std::size_t>(nx) * ny;
  // Each point collects kx * ky * kz terms, 64 when all orders are 4. Points run innermost over
  // adjacent memory; reordering the three outer loops can change the rounding.
  for (int kk = 1; kk <= kz; ++kk) {
    for (int jj = 1; jj <= ky; ++jj) {
      for (int ii = 1; ii <= kx; ++ii) {
        const double* bxi = bx.data() + static_cast<std::size_t>(ii - 1) * nxpts;
        for (int l = 0; l < nzpts; ++l) {
          const double bzl = bz[static_cast<std::size_t>(kk - 1) * nzpts + l];
          for (int j = 0; j < nypts; ++j) {
            const double byj = by[static_cast<std::size_t>(jj - 1) * nypts + j];
            const double* column = coef + (lz[l] - kz + kk - 1) * plane +
                                   static_cast<std::size_t>(ly[j] - ky + jj - 1) * nx;
            double* out = &v(0, j, l);
            for (int i = 0; i < nxpts; ++i) {
              out[i] += bxi[i] * byj * bzl * column[lx[i] - kx + ii - 1];
            }
          }
        }
      }
    }
  }
}

}  // namespace bspline
