#include "bspline/interpolate.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "bspline/basis.h"
#include "bspline/records.h"
#include "bspline/scratch.h"

namespace bspline {

namespace {

struct Collocation {
  int failed_point = 0;  // 1-based data point without an interval, 0 if none
  int status = 1;        // of the factorisation
};

// Builds and factors the banded collocation matrix of one axis. Each point is only
// compared with the knots of its window, so this stays O(n*k).
Collocation collocate(const double* pts, const double* knot, int n, int k, double* band) {
  auto t = [&](int i) { return knot[i - 1]; };
  const int ld = 2 * k - 1;
  std::fill(band, band + static_cast<std::size_t>(ld) * n, 0.0);
  detail::Scratch value(k);
  int left = k;
  for (int i = 1; i <= n; ++i) {
    const double x = pts[i - 1];
    left = std::max(left, i);
    const int limit = std::min(i + k, n + 1);
    if (x < t(left)) return {i, 1};
    while (left < limit) {
      if (x < t(left + 1)) break;
      ++left;
    }
    if (left == limit) {
      left = limit - 1;
      if (x > t(limit)) return {i, 1};
    }
    dbs_basis(knot, k, x, left, value.data());
    for (int m = 1; m <= k; ++m) {
      const int c = left - k + m;
      band[static_cast<std::size_t>(c - 1) * ld + (i - c + k - 1)] = value(m);
    }
  }
  Collocation result;
  dbs_band_factor(band, ld, n, k - 1, k - 1, result.status);
  return result;
}

[[noreturn]] void no_solution(const char* heading) {
  detail::fail(
      {detail::record({heading}), detail::record({"no solution of linear equation system !!!"})});
}

// The interval failure of the many-line passes; axes names "x/y" or "x/y/z".
[[noreturn]] void no_interval(const char* heading, const char* axes, const char* label,
                              const double* knot, int n, int k, double x) {
  detail::fail(
      {detail::record({heading}),
       detail::record({std::string("i with knot(i) <= ") + axes + " < knot(i+1) required."}),
       detail::record({"knot(1)   = ", knot[0]}), detail::record({"knot(n+k) = ", knot[n + k - 1]}),
       detail::record({label, x})});
}

// Solves many lines of one axis at once with the factors of dbs_band_factor (kl = ku
// = k-1, ldband 2k-1): point i of line b is r[(i-1)*stride + b], b < width. Every line
// gets exactly dbs_band_solve's operations in its order, so results do not depend on
// how lines are grouped; grouping them lets the chains of dependent divisions overlap
// and the inner loops run over neighbouring memory.
void solve_lines(const double* band, int n, int k, double* r_data, std::size_t stride,
                 std::size_t width) {
  const int ld = 2 * k - 1;
  const int mid = k;
  auto a = [&](int row, int col) { return band[static_cast<std::size_t>(col - 1) * ld + row - 1]; };
  auto r = [&](int i) { return r_data + static_cast<std::size_t>(i - 1) * stride; };
  auto divide = [&](int i, double d) {
    double* here = r(i);
    for (std::size_t b = 0; b < width; ++b) here[b] = here[b] / d;
  };
  auto subtract = [&](int to_row, int from_row, double m) {
    double* to = r(to_row);
    const double* from = r(from_row);
    for (std::size_t b = 0; b < width; ++b) to[b] = to[b] - from[b] * m;
  };
  if (n == 1) {
    divide(1, a(mid, 1));
    return;
  }
  const int w = k - 1;
  if (w == 0) {
    for (int i = 1; i <= n; ++i) divide(i, a(1, i));
    return;
  }
  for (int i = 1; i <= n - 1; ++i) {
    for (int j = 1; j <= std::min(w, n - i); ++j) subtract(i + j, i, a(mid + j, i));
  }
  for (int i = n; i >= 2; --i) {
    divide(i, a(mid, i));
    for (int j = 1; j <= std::min(w, i - 1); ++j) subtract(i - j, i, a(mid - j, i));
  }
  divide(1, a(mid, 1));
}

enum class Pass { kTwo, kThree };

// Collocation of one axis of a many-line pass, with that pass's failures.
void factor_axis(Pass pass, const double* pts, const double* knot, int n, int k, double* band) {
  const Collocation c = collocate(pts, knot, n, k, band);
  if (c.failed_point != 0) {
    const double x = pts[c.failed_point - 1];
    if (pass == Pass::kTwo) no_interval("subroutine db2in:", "x/y", "      x/y = ", knot, n, k, x);
    no_interval("subroutine db3in:", "x/y/z", "    x/y/z = ", knot, n, k, x);
  }
  if (c.status != 1) {
    no_solution(pass == Pass::kTwo ? "subroutine dbs2in: error" : "subroutine dbs3in: error");
  }
}

// Lines j = 1..nline, each n consecutive values of fdata (leading extent ld), solved
// kLineBlock at a time in a small interleaved block; point i of line j goes to
// out[i*out_point + j*out_line] (0-based).
constexpr int kLineBlock = 8;

void solve_columns(const double* band, int n, int k, const double* fdata, int ld, int nline,
                   double* out, std::size_t out_point, std::size_t out_line) {
  std::vector<double> block(static_cast<std::size_t>(n) * kLineBlock, 0.0);
  auto at = [&](int i, int b) -> double& {
    return block[static_cast<std::size_t>(i) * kLineBlock + b];
  };
  for (int j0 = 0; j0 < nline; j0 += kLineBlock) {
    const int count = std::min(kLineBlock, nline - j0);
    for (int b = 0; b < count; ++b) {
      const double* line = fdata + static_cast<std::size_t>(j0 + b) * ld;
      for (int i = 0; i < n; ++i) at(i, b) = line[i];
    }
    solve_lines(band, n, k, block.data(), kLineBlock, kLineBlock);
    if (out_point == 1) {
      for (int b = 0; b < count; ++b) {
        double* line = out + static_cast<std::size_t>(j0 + b) * out_line;
        for (int i = 0; i < n; ++i) line[i] = at(i, b);
      }
    } else {
      for (int i = 0; i < n; ++i) {
        double* neighbours = out + i * out_point + j0 * out_line;
        for (int b = 0; b < count; ++b) neighbours[b * out_line] = at(i, b);
      }
    }
  }
}

}  // namespace

void dbsint(int nx, const double* xpts, const double* fdata, int kx, const double* xknot,
            double* coef) {
  std::vector<double> band(static_cast<std::size_t>(2 * kx - 1) * nx);
  const Collocation c = collocate(xpts, xknot, nx, kx, band.data());
  if (c.failed_point != 0) {
    const int ix = c.failed_point;
    detail::fail({detail::record({"subroutine dbsint:"}),
                  detail::record({"xknot(ix) <= xknot(ix+1) required."}),
                  detail::record({ix, xknot[ix - 1], xknot[ix]})});
  }
  if (c.status != 1) no_solution("subroutine dbsint: error");
  std::copy(fdata, fdata + nx, coef);
  dbs_band_solve(band.data(), 2 * kx - 1, nx, kx - 1, kx - 1, coef);
}

void db2in(const double* pts, int ldfdata, const double* fdata, const double* knot, int n, int k,
           int nline, double* /*rhs*/, double* band, double* coef) {
  factor_axis(Pass::kTwo, pts, knot, n, k, band);
  solve_columns(band, n, k, fdata, ldfdata, nline, coef, nline, 1);
}

// The two passes of db2in (x over the ny rows, then y over the nx columns) with the
// same arithmetic, but the x pass stores its coefficients x fastest and the y pass
// solves all nx columns in place, row against row: no intermediate array and no
// transposes. The x matrix is still built and factored, and fails, before y's.
void dbs2in(int nx, const double* xpts, int ny, const double* ypts, const double* fdata,
            int ldfdata, int kx, int ky, const double* xknot, const double* yknot, double* coef) {
  const std::size_t band_size = std::max(static_cast<std::size_t>(2 * kx - 1) * nx,
                                         static_cast<std::size_t>(2 * ky - 1) * ny);
  std::vector<double> band(band_size);
  factor_axis(Pass::kTwo, xpts, xknot, nx, kx, band.data());
  solve_columns(band.data(), nx, kx, fdata, ldfdata, ny, coef, 1, nx);
  factor_axis(Pass::kTwo, ypts, yknot, ny, ky, band.data());
  solve_lines(band.data(), ny, ky, coef, nx, nx);
}

void db3in(const double* pts, int ldfdata, int mdfdata, const double* fdata, const double* knot,
           int n, int k, int nx, int ny, double* /*rhs*/, double* band, double* coef, int coef_nx,
           int coef_ny, int /*coef_nz*/) {
  factor_axis(Pass::kThree, pts, knot, n, k, band);
  const std::size_t data_plane = static_cast<std::size_t>(ldfdata) * mdfdata;
  const std::size_t coef_plane = static_cast<std::size_t>(coef_nx) * coef_ny;
  for (int l = 0; l < n; ++l) {
    for (int j = 0; j < ny; ++j) {
      const double* from = fdata + l * data_plane + static_cast<std::size_t>(j) * ldfdata;
      std::copy(from, from + nx, coef + l * coef_plane + static_cast<std::size_t>(j) * coef_nx);
    }
  }
  // The z lines through one row of x run side by side, plane against plane.
  for (int j = 0; j < ny; ++j) {
    solve_lines(band, n, k, coef + static_cast<std::size_t>(j) * coef_nx, coef_plane, nx);
  }
}

void dbs3in(int nx, const double* xpts, int ny, const double* ypts, int nz, const double* zpts,
            const double* fdata, int ldfdata, int mdfdata, int kx, int ky, int kz,
            const double* xknot, const double* yknot, const double* zknot, double* coef) {
  std::vector<double> band(static_cast<std::size_t>(2 * kz - 1) * nz);
  const std::size_t plane = static_cast<std::size_t>(nx) * ny;
  std::vector<double> work(plane * nz);
  db3in(zpts, ldfdata, mdfdata, fdata, zknot, nz, kz, nx, ny, nullptr, band.data(), work.data(), nx,
        ny, nz);
  for (int l = 0; l < nz; ++l) {
    dbs2in(nx, xpts, ny, ypts, work.data() + l * plane, nx, kx, ky, xknot, yknot, coef + l * plane);
  }
}

}  // namespace bspline
