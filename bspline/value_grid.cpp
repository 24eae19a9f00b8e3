#include "bspline/value_grid.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "bspline/evaluate.h"
#include "bspline/interval.h"

namespace bspline {

namespace {

// The distances of the value scheme for a run of points: each point's own (dl(m) of
// point i at dl[m * n + i]), or one set that all of them share (dl[m]).
template <bool kShared>
struct Distances {
  const double* dl;
  const double* dr;
  std::size_t n;
  double left(int m, std::size_t i) const { return kShared ? dl[m] : dl[m * n + i]; }
  double right(int m, std::size_t i) const { return kShared ? dr[m] : dr[m * n + i]; }
};

// The triangle of the value scheme for n points at once, one step over all points at
// a time, so that the divisions of neighbouring points overlap and the loops run over
// neighbouring memory. in[m][i] is coefficient m+1 of point i; work holds k-1 runs of
// n values; the values go to out. Step p updates a(j) for j from k down to p+1 from
// the a(j-1) not yet updated, which is what scheme_triangle's prev holds: every point
// gets exactly its operations.
template <bool kShared>
void triangle_run(int k, const double* const* in, const Distances<kShared>& d, double* work,
                  std::size_t n, double* out) {
  if (k == 1) {
    for (std::size_t i = 0; i < n; ++i) out[i] = in[0][i];
    return;
  }
  auto a = [&](int p, int j) -> const double* {  // a(j) before step p (1-based j)
    return p == 1 ? in[j - 1] : work + static_cast<std::size_t>(j - 2) * n;
  };
  for (int p = 1; p <= k - 1; ++p) {
    for (int j = k; j >= p + 1; --j) {
      const double* prev = a(p, j - 1);
      const double* cur = a(p, j);
      double* to = p == k - 1 ? out : work + static_cast<std::size_t>(j - 2) * n;
      for (std::size_t i = 0; i < n; ++i) {
        to[i] = detail::scheme_step(prev[i], cur[i], d.left(j - 1, i), d.right(j - p - 1, i));
      }
    }
  }
}

struct Grid {
  int nxpts;
  const double* xpts;
  int nypts;
  const double* ypts;
  int kx, ky;
  const double* xknot;
  const double* yknot;
  int nx;
  const double* coef;
  double* vals;
  int ldvals;
};

// dbs2vl's value is the y scheme over the x values of ky coefficient rows, and those
// depend on the column only: each row's values along x are computed once for all
// columns and kept while the following points still need them. Row r sits in slot
// r % ky, so points that move by one interval at a time compute each row once. The
// distances of each column's and each row's scheme are found once.
void separable(const Grid& g, const std::vector<int>& lx, const std::vector<int>& ly) {
  const int kx = g.kx, ky = g.ky;
  const std::size_t np = static_cast<std::size_t>(g.nxpts);
  const std::size_t skx = static_cast<std::size_t>(kx), sky = static_cast<std::size_t>(ky);
  std::vector<double> dlx(skx * np), drx(skx * np);
  {
    detail::Scratch dl(kx), dr(kx);
    for (std::size_t i = 0; i < np; ++i) {
      detail::scheme_distances<0>(g.xpts[i], kx, g.xknot, lx[i], dl.data(), dr.data());
      for (std::size_t m = 0; m < skx; ++m) {
        dlx[m * np + i] = dl(int(m) + 1);
        drx[m * np + i] = m + 1 < skx ? dr(int(m) + 1) : 0.0;
      }
    }
  }
  const Distances<false> dx{dlx.data(), drx.data(), np};
  const std::size_t work_runs = std::max(skx, sky);
  std::vector<double> gathered(skx * np), work(work_runs * np), along(sky * np);
  std::vector<const double*> in(work_runs);
  std::vector<int> held(sky, -1);
  detail::Scratch dly(ky), dry(ky);
  for (int j = 0; j < g.nypts; ++j) {
    const int first = ly[static_cast<std::size_t>(j)] - ky;  // 0-based row of w(1)
    for (int m = 0; m < ky; ++m) {
      const int r = first + m;
      const std::size_t slot = static_cast<std::size_t>(r % ky);
      if (held[slot] == r) continue;
      held[slot] = r;
      const double* row = g.coef + static_cast<std::size_t>(r) * g.nx;
      for (std::size_t q = 0; q < skx; ++q) {
        double* to = gathered.data() + q * np;
        for (std::size_t i = 0; i < np; ++i) to[i] = row[lx[i] - kx + int(q)];
        in[q] = to;
      }
      triangle_run(kx, in.data(), dx, work.data(), np, along.data() + slot * np);
    }
    // dbs2vl's last step runs on the window of 2*ky knots around y.
    detail::scheme_distances<0>(g.ypts[j], ky, g.yknot + first, ky, dly.data(), dry.data());
    for (int m = 0; m < ky; ++m) {
      in[static_cast<std::size_t>(m)] =
          along.data() + static_cast<std::size_t>((first + m) % ky) * np;
    }
    const Distances<true> dy{dly.data(), dry.data(), np};
    triangle_run(ky, in.data(), dy, work.data(), np,
                 g.vals + static_cast<std::size_t>(j) * g.ldvals);
  }
}

}  // namespace

void dbs2vl_grid(int nxpts, const double* xpts, int nypts, const double* ypts, int kx, int ky,
                 const double* xknot, const double* yknot, int nx, int ny, const double* coef,
                 double* vals, int ldvals) {
  if (nxpts <= 0 || nypts <= 0) return;
  bool fails = false;
  std::vector<int> lx(static_cast<std::size_t>(nxpts)), ly(static_cast<std::size_t>(nypts));
  for (int i = 0; i < nxpts && !fails; ++i) {
    lx[static_cast<std::size_t>(i)] = detail::usable_interval(xknot, nx, kx, xpts[i]);
    fails = lx[static_cast<std::size_t>(i)] == 0;
  }
  for (int j = 0; j < nypts && !fails; ++j) {
    const int l = detail::usable_interval(yknot, ny, ky, ypts[j]);
    ly[static_cast<std::size_t>(j)] = l;
    // A decreasing pair among the 2*ky knots around y: dbs2vl raises dbsval's failure.
    fails = l == 0 || detail::first_decrease(yknot + (l - ky), 2 * ky) != 0;
  }
  if (fails) {
    // Point by point, in the order that decides which failure is raised.
    for (int i = 0; i < nxpts; ++i) {
      for (int j = 0; j < nypts; ++j) {
        vals[static_cast<std::size_t>(j) * ldvals + i] =
            dbs2vl(xpts[i], ypts[j], kx, ky, xknot, yknot, nx, ny, coef);
      }
    }
    return;
  }
  separable({nxpts, xpts, nypts, ypts, kx, ky, xknot, yknot, nx, coef, vals, ldvals}, lx, ly);
}

}  // namespace bspline
