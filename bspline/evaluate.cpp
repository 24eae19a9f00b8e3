/*
 * Evaluates splines and their derivatives in one to three variables by reducing one axis at a
 * time. The interval holding the point selects k coefficients per axis; the inner axes collapse to
 * k values, which then act as the coefficients of a one-variable spline on the outer axis. That
 * last spline needs only the 2*k knots around the point, where its interval has index k. Points
 * without an interval and decreasing knots end in a failure, though how many knots are tested
 * differs between the routines.
 */
#include "bspline/evaluate.h"

#include <array>
#include <cstddef>

#include "bspline/basis.h"
#include "bspline/interval.h"
#include "bspline/records.h"

namespace bspline {

namespace detail {

// Differences the k active coefficients d times, then combines the k - d that remain with
// B-splines of order k - d. It needs 1 <= d <= k - 1, which dbs_eval_interval ensures.
double derivative_on(int d, double x, int k, const double* knot, const double* coef, int i) {
  auto t = [&](int m) { return knot[m - 1]; };
  Scratch a(k);
  Scratch dl(k);
  Scratch dr(k);
  Scratch b(k);
  // The order k-d B-splines of interval i at x: the same recurrence as dbs_basis.
  const int kk = k - d;
  dbs_basis(knot, kk, x, i, b.data());
  for (int j = 1; j <= k; ++j) {
    a(j) = coef[i - k + j - 1];
    dr(j) = t(i + j) - x;
    dl(j) = x - t(i - k + j);
  }
  // The factor is the degree before each differentiation: k - 1, then k - 2 and so on. With k = 3,
  // unit knot spacing and coefficients 1, 3, 6, the first pass divides by 2 and multiplies by 2,
  // leaving 2 and 3.
  double f = k - 1;
  for (int p = 1; p <= d; ++p) {
    // The differences overwrite a in place, so the old value of the left neighbour has to be kept.
    double prev = a(p);
    for (int j = p + 1; j <= k; ++j) {
      const double cur = a(j);
      // x cancels in the denominator, which is the knot distance across k - p intervals.
      a(j) = ((cur - prev) * f) / (dl(j) + dr(j - p));
      prev = cur;
    }
    f = f - 1.0;
  }
  double sum = 0.0;
  // The first d entries of a are left over from earlier passes and are skipped.
  for (int j = 1; j <= kk; ++j) sum += b(j) * a(d + j);
  return sum;
}

}  // namespace detail

namespace {

using detail::fail;
using detail::record;

using detail::usable_interval;

// The index at counts from 1, so knot[at - 1] and knot[at] are the decreasing pair itself.
[[noreturn]] void order_failure(const char* heading, const char* text, const double* knot, int at) {
  fail({record({heading}), record({text}), record({at, knot[at - 1], knot[at]})});
}

[[noreturn]] void range_failure(const char* heading, const char* text, const char* label,
                                double x) {
  fail({record({heading}), record({text}), record({label, x})});
}

// dbs2vl's sum with the orders fixed at compile time: every scheme is inlined and
// the rows' independent divisions overlap. The arithmetic is the general path's.
template <int KX, int KY>
double tensor_value(double x, double y, int kx, int ky, const double* xknot, const double* window,
                    int nx, const double* coef, int leftx, int lefty) {
  std::array<double, KY> w;
  for (int j = 1; j <= KY; ++j) {
    // Rows lefty - KY + 1 to lefty of the coefficients are the ones active at y. The cast makes
    // the product with nx run in size_t instead of int.
    const double* row = coef + static_cast<std::size_t>(lefty - KY + j - 1) * nx;
    w[j - 1] = detail::value_scheme<KX>(x, kx, xknot, row, leftx);
  }
  return detail::value_scheme<KY>(y, ky, window, w.data(), KY);
}

constexpr const char* kXOrder = "xknot(ix) <= xknot(ix+1) required.";
constexpr const char* kYOrder = "yknot(iy) <= yknot(iy+1) required.";
constexpr const char* kZOrder = "zknot(iz) <= zknot(iz+1) required.";
constexpr const char* kXRange = "ix with xknot(ix) <= x < xknot(ix+1) required.";
constexpr const char* kYRange = "iy with yknot(iy) <= y < yknot(iy+1) required.";
constexpr const char* kZRange = "iz with zknot(iz) <= z < zknot(iz+1) required.";

// The order test and then the search of one axis, as the testing routines do them:
// a decreasing pair anywhere wins over a point without an interval.
int tested_interval(const char* heading, const char* order_text, const char* range_text,
                    const char* label, const double* knot, int n, int k, double x) {
  // This scans the whole knot sequence on each call, so its cost grows with n.
  if (const int at = detail::first_decrease(knot, n + k)) {
    order_failure(heading, order_text, knot, at);
  }
  const int left = usable_interval(knot, n, k, x);
  if (left == 0) range_failure(heading, range_text, label, x);
  return left;
}

}  // namespace

// Takes the interval as given and searches nothing. Orders outside 0 to kx - 1 return 0: a
// piecewise polynomial of degree kx - 1 has no higher derivatives, and negative orders take the
// same path.
double dbs_eval_interval(int ider, double x, int kx, const double* xknot, int /*nx*/,
                         const double* coef, int left) {
  if (ider == 0) return detail::value_on(x, kx, xknot, coef, left);
  if (ider >= 1 && ider <= kx - 1) return detail::derivative_on(ider, x, kx, xknot, coef, left);
  return 0.0;
}

double dbsval(double x, int kx, const double* xknot, int nx, const double* coef) {
  const int left =
      tested_interval("subroutine dbsval:", kXOrder, kXRange, "x = ", xknot, nx, kx, x);
  return detail::value_on(x, kx, xknot, coef, left);
}

double dbsder(int ider, double x, int kx, const double* xknot, int nx, const double* coef) {
  const char* heading = "subroutine dbsder:";
  if (detail::first_decrease(xknot, nx + kx) != 0) fail({record({heading}), record({kXOrder})});
  const int left = usable_interval(xknot, nx, kx, x);
  if (left == 0) {
    // Unlike dbsval, the failure also reports the first and last knot, which shows the range x had
    // to meet.
    fail({record({heading}), record({kXRange}), record({"xknot(1)     = ", xknot[0]}),
          record({"xknot(nx+kx) = ", xknot[nx + kx - 1]}), record({"         x   = ", x})});
  }
  return dbs_eval_interval(ider, x, kx, xknot, nx, coef, left);
}

double dbs2vl(double x, double y, int kx, int ky, const double* xknot, const double* yknot, int nx,
              int ny, const double* coef) {
  const char* heading = "subroutine dbs2vl:";
  // No order test of the full knot sequences is made here, unlike in dbs2dr; only the knots around
  // y are tested below. This spares a scan of both sequences per point.
  const int leftx = usable_interval(xknot, nx, kx, x);
  if (leftx == 0) {
    fail({record({heading}), record({kXRange}), record({"x = ", x}), std::string(),
          detail::doubles_record(xknot, nx + kx)});
  }
  const int lefty = usable_interval(yknot, ny, ky, y);
  if (lefty == 0) range_failure(heading, kYRange, "y = ", y);
  // With ky = 3 and lefty = 5 the window holds knots 3 to 8, and y lies between its third and
  // fourth.
  const double* window = yknot + (lefty - ky);
  // The last step is dbsval on the window of 2*ky knots around y. When the window
  // does not decrease, y lies in its interval ky and dbsval's search would find just
  // that; otherwise dbsval raises its order failure.
  const bool ordered = detail::first_decrease(window, 2 * ky) == 0;
  // Orders 3 and 4 in both directions take the inlined path; mixed or other orders fall through to
  // the general loop.
  if (kx == 3 && ky == 3 && ordered) {
    return tensor_value<3, 3>(x, y, kx, ky, xknot, window, nx, coef, leftx, lefty);
  }
  if (kx == 4 && ky == 4 && ordered) {
    return tensor_value<4, 4>(x, y, kx, ky, xknot, window, nx, coef, leftx, lefty);
  }
  detail::Scratch w(ky);
  for (int j = 1; j <= ky; ++j) {
    const double* row = coef + static_cast<std::size_t>(lefty - ky + j - 1) * nx;
    w(j) = detail::value_on(x, kx, xknot, row, leftx);
  }
  // The failure then carries dbsval's heading and an index counted from the start of the window,
  // not of yknot.
  if (!ordered) return dbsval(y, ky, window, ky, w.data());
  return detail::value_on(y, ky, window, w.data(), ky);
}

double dbs2dr(int iderx, int idery, double x, double y, int kx, int ky, const double* xknot,
              const double* yknot, int nx, int ny, const double* coef) {
  const char* heading = "subroutine dbs2dr:";
  // x is tested fully before y, so when both axes are wrong the failure names x.
  const int leftx = tested_interval(heading, kXOrder, kXRange, "x = ", xknot, nx, kx, x);
  const int lefty = tested_interval(heading, kYOrder, kYRange, "y = ", yknot, ny, ky, y);
  detail::Scratch w(ky);
  for (int j = 1; j <= ky; ++j) {
    const double* row = coef + static_cast<std::size_t>(lefty - ky + j - 1) * nx;
    w(j) = dbs_eval_interval(iderx, x, kx, xknot, nx, row, leftx);
  }
  // The x derivative is already in w, so differentiating along y gives the mixed derivative.
  // Passing ky as the coefficient count makes dbsder test just the 2*ky knots of the window.
  return dbsder(idery, y, ky, yknot + (lefty - ky), ky, w.data());
}

double dbs3vl(double x, double y, double z, int kx, int ky, int kz, const double* xknot,
              const double* yknot, const double* zknot, int nx, int ny, int nz,
              const double* coef) {
  // z is tested before dbs2vl looks at x and y, so a bad z is reported first.
  const int leftz =
      tested_interval("subroutine dbs3vl:", kZOrder, kZRange, "z = ", zknot, nz, kz, z);
  const std::size_t plane = static_cast<std::size_t>(nx) * ny;
  detail::Scratch w(kz);
  for (int l = 1; l <= kz; ++l) {
    // Each of the kz active planes is evaluated at the same (x, y). The searches in x and y are
    // repeated per plane with the same result.
    w(l) = dbs2vl(x, y, kx, ky, xknot, yknot, nx, ny, coef + (leftz - kz + l - 1) * plane);
  }
  // The kz plane values are the coefficients of a spline in z on the 2*kz knots from leftz - kz +
  // 1 onwards.
  return dbsval(z, kz, zknot + (leftz - kz), kz, w.data());
}

double dbs3dr(int iderx, int idery, int iderz, double x, double y, double z, int kx, int ky, int kz,
              const double* xknot, const double* yknot, const double* zknot, int nx, int ny, int nz,
              const double* coef) {
  const int leftz =
      tested_interval("subroutine dbs3dr:", kZOrder, kZRange, "z = ", zknot, nz, kz, z);
  const std::size_t plane = static_cast<std::size_t>(nx) * ny;
  detail::Scratch w(kz);
  for (int l = 1; l <= kz; ++l) {
    // Derivatives in x and y are taken within each plane and the z derivative last, over the plane
    // results. The order of partial derivatives does not matter for a tensor product.
    w(l) = dbs2dr(iderx, idery, x, y, kx, ky, xknot, yknot, nx, ny,
                  coef + (leftz - kz + l - 1) * plane);
  }
  return dbsder(iderz, z, kz, zknot + (leftz - kz), kz, w.data());
}

}  // namespace bspline
