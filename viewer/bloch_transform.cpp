/*
 * Sums the cylinders' coefficients with plane-wave phases on a square grid of wave vectors and
 * scales the sums for display. The rows run in parallel and write raw values into arrays sized
 * beforehand, adding the squared moduli of all orders into one extra slot. Normalisation and the
 * peak search follow once the rows are done, since the extra slot needs the raw values. A separate
 * routine gives component 7 its fixed display ranges.
 */
#include "viewer/bloch_transform.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "viewer/map_transforms.h"
#include "viewer/mode/parallel_rows.h"
#include "viewer/mode/worker_threads.h"

namespace viewer {
namespace {

struct Centre {
  double x, y;
};

// Normalises one order and part in place; a zero coefficient sum stores zeros.
void normalise(BlochResult& b, int f, int m, double sum, double cylinders) {
  const std::size_t n = std::size_t(b.computed_resolution) * b.computed_resolution;
  const std::size_t base = bloch_index(b, 1, 1, f, m);
  // Written as negated comparisons so that a NaN also ends here and cannot reach the division.
  if (!(sum > 0.0) || !(cylinders > 0.0)) {
    std::fill_n(b.amplitudes.begin() + base, n, std::complex<double>(0.0, 0.0));
    std::fill_n(b.intensities.begin() + base, n, 0.0);
    return;
  }
  // Both arrays end up with the same modulus. Two cylinders with coefficients 1 and phase factors
  // 1 give a sum of 2 and an amplitude of 2: 2 / sqrt(2 * 2) = 1, and sqrt(4 / 2 / 2) = 1.
  const double amp_scale = std::sqrt(sum * cylinders);
  for (std::size_t k = base; k < base + n; ++k) {
    b.amplitudes[k] /= amp_scale;
    b.intensities[k] = std::sqrt(b.intensities[k] / sum / cylinders);
  }
}

// The first largest value, i fastest then j.
void find_peak(BlochResult& b, int f, int m) {
  const int r = b.computed_resolution;
  const std::size_t base = bloch_index(b, 1, 1, f, m);
  std::size_t best = 0;
  for (std::size_t k = 1; k < std::size_t(r) * r; ++k) {
    if (b.intensities[base + k] > b.intensities[base + best]) best = k;
  }
  // Turns the flat offset into 1-based indices: with r = 5, best = 7 gives i = 3 and j = 2.
  b.peak_index[bloch_peak_index(b, 1, f, m)] = std::int32_t(best % r) + 1;
  b.peak_index[bloch_peak_index(b, 2, f, m)] = std::int32_t(best / r) + 1;
}

}  // namespace

void compute_bloch_result(const LoadedMode& loaded, const WorkerSeams& seams, int resolution,
                          int threads, BlochResult& result,
                          const std::function<void(int)>& progress) {
  const int order = std::max(loaded.structure.order, 0);
  const int r = std::max(resolution, 0);
  // One slot for each order from -M to M and one for "All": M = 2 gives 6.
  const std::size_t slots = std::size_t(2 * order + 2);
  const std::size_t elements = std::size_t(r) * r * 2 * slots;
  before_allocation(seams, elements * (sizeof(std::complex<double>) + sizeof(double)));
  result = BlochResult{};
  result.present = true;
  result.computed_resolution = r;
  result.order = order;
  result.amplitudes.assign(elements, {0.0, 0.0});
  result.intensities.assign(result.amplitudes.size(), 0.0);
  result.peak_index.assign(2 * 2 * slots, 1);
  std::optional<ThreadRoom> room;
  // The calling thread takes a share, hence the minus one: 8 threads for 5 rows ask for 4 helpers.
  // The inner std::max keeps the clamp's upper bound at 1 when there are no rows.
  const int helpers =
      ThreadRoom::take_largest(seams, std::clamp(threads, 1, std::max(r, 1)) - 1, room);
  if (r < 1) return;

  // Cylinders in table order with their coefficient columns.
  const CylinderTable& table = loaded.structure.cylinders;
  const ExpansionCoefficients& co = loaded.coefficients;
  std::vector<Centre> centres;
  std::vector<std::pair<int, int>> cells;
  for (int g = 1; g <= table.group_count; ++g) {
    for (int c = 1; c <= members_in_group(table, g); ++c) {
      // A cylinder without a place in the coefficient tables is left out; centres and cells grow
      // together and share the index k.
      if (g > co.groups || c > co.members) continue;
      const Cylinder& cyl = table.cell(g, c);
      centres.push_back({cyl.rho * std::cos(cyl.phi), cyl.rho * std::sin(cyl.phi)});
      cells.emplace_back(g, c);
    }
  }
  const std::size_t nc = centres.size();
  const int orders = 2 * order + 1;
  // coef[(o * 2 + f) * nc + k]: the E_z (f = 0) or H_z (f = 1) coefficient of order
  // o - M of cylinder k.
  std::vector<std::complex<double>> coef(std::size_t(orders) * 2 * nc);
  std::vector<double> sums(std::size_t(orders) * 2, 0.0);
  // Each cylinder has 2M + 1 E_z terms followed by as many H_z terms: for M = 2, terms 1 to 5 and
  // 6 to 10. With fewer terms the sums stay zero and normalise stores zeros.
  const bool have_coefficients = co.present && co.cylinder_terms >= 4 * order + 2;
  for (int o = 0; o < orders && have_coefficients; ++o) {
    const int m = o - order;
    for (std::size_t k = 0; k < nc; ++k) {
      const auto [g, c] = cells[k];
      const std::complex<double> e = co.at(co.a1, g, c, order + 1 + m);
      const std::complex<double> h = co.at(co.a1, g, c, 3 * order + 2 + m);
      coef[(std::size_t(o) * 2 + 0) * nc + k] = e;
      coef[(std::size_t(o) * 2 + 1) * nc + k] = h;
      sums[std::size_t(o) * 2 + 0] += std::norm(e);
      sums[std::size_t(o) * 2 + 1] += std::norm(h);
    }
  }

  // The k-window of the lattice alone: the view box and the window, which the main
  // thread changes meanwhile, play no part.
  MapFrame frame;
  frame.bloch_r = r;
  frame.k_offset = loaded.lattice.k_offset;
  frame.k_span = loaded.lattice.k_span;

  // Each row i is computed by one thread; the exponential of a cylinder's phase is
  // shared by every order and both parts of the same wave vector.
  auto row = [&](int row_index) {
    const int i = row_index + 1;
    std::vector<std::complex<double>> w(nc);
    for (int j = 1; j <= r; ++j) {
      double kx, ky;
      bloch_index_to_kspace(frame, i, j, kx, ky);
      for (std::size_t k = 0; k < nc; ++k) {
        w[k] = std::exp(std::complex<double>(0.0, kx * centres[k].x + ky * centres[k].y));
      }
      for (int o = 0; o < orders; ++o) {
        for (int f = 1; f <= 2; ++f) {
          const std::complex<double>* cf = &coef[(std::size_t(o) * 2 + (f - 1)) * nc];
          std::complex<double> amp(0.0, 0.0);
          for (std::size_t k = 0; k < nc; ++k) amp += cf[k] * w[k];
          const std::size_t at = bloch_index(result, i, j, f, o - order);
          result.amplitudes[at] = amp;
          const double intensity = std::norm(amp);
          result.intensities[at] = intensity;
          // Several orders add into this element, but all of them within row i, which one thread
          // owns, so no lock is needed.
          result.intensities[bloch_index(result, i, j, f, order + 1)] += intensity;
        }
      }
    }
  };
  // Held through the allocations above and given up only here, just before the threads are asked
  // for.
  room->release();
  parallel_rows(seams, r, helpers + 1, row, [&](int row_index) {
    if (progress) progress(row_index + 1);
  });

  for (int o = 0; o < orders; ++o) {
    for (int f = 1; f <= 2; ++f) {
      normalise(result, f, o - order, sums[std::size_t(o) * 2 + (f - 1)],
                loaded.lattice.cylinder_total);
      find_peak(result, f, o - order);
    }
  }
  // "All": the summed squared moduli over the orders, divided by their largest value.
  const std::size_t n = std::size_t(r) * r;
  for (int f = 1; f <= 2; ++f) {
    const std::size_t base = bloch_index(result, 1, 1, f, order + 1);
    // The range is never empty, as r < 1 returned earlier, so the iterator can be dereferenced.
    const double peak =
        *std::max_element(result.intensities.begin() + base, result.intensities.begin() + base + n);
    for (std::size_t k = base; k < base + n; ++k) {
      const double v = peak > 0.0 ? result.intensities[k] / peak : 0.0;
      result.amplitudes[k] = {v, 0.0};
      result.intensities[k] = v;
    }
    find_peak(result, f, order + 1);
  }
}

void write_bloch_display_constants(ExtremalTables& tables) {
  for (int field = 1; field <= 3; ++field) {
    for (int region = 1; region <= 3; ++region) {
      for (int mode = 1; mode <= 2; ++mode) {
        for (int part = 1; part <= 5; ++part) {
          // Part 5 is the logarithm, which is 0 for a full value of 1 and so lies just under its
          // maximum of 0.1; the other parts get 1.01.
          const bool log = part == 5;
          tables.max_at(field, 7, part, region, mode) = log ? double(0.1f) : double(1.01f);
          tables.min_at(field, 7, part, region, mode) =
              log ? -60.0 : (field == 3 ? -0.01 : -0.0001);
        }
      }
    }
  }
}

}  // namespace viewer
