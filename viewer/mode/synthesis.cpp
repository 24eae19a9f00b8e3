#include "viewer/mode/synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "viewer/mode/loaded_mode.h"
#include "viewer/mode/matrix_lanes.h"
#include "viewer/mode/order_phases.h"
#include "viewer/mode/order_sums.h"
#include "viewer/mode/regions.h"

namespace viewer {

namespace {

// Plain products: the library operator* checks every result for NaN, which costs
// more than the product itself in the inner loop.
inline Complex mul(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

inline SplitComplex<double> split(Complex c) {
  return {c.real(), c.imag()};
}
inline Complex joined(SplitComplex<double> c) {
  return {c.re, c.im};
}

struct Sums {
  Complex ex, ey, ez, hx, hy, hz;
  bool non_finite = false;
};

// One coefficient vector of order K with the kind of cylinder function it multiplies.
struct Pair {
  const Complex* c = nullptr;  // 4K+2 entries: E_z orders -K..K, then H_z
  int kind = kBesselJ;
  // Between entries: a cell's vector is read in place from the strided array.
  std::ptrdiff_t stride = 1;
};

struct Expansion {
  double rho = 0.0;                 // polar position about the expansion's centre
  double cos_t = 1.0, sin_t = 0.0;  // of its angle
  Complex kappa;
  Complex eps;
  int order = 0;  // K
  Pair pairs[2];
  int pair_count = 1;
  // At the centre of a regular expansion: the transverse part uses the limits of
  // J_k(kappa rho) / rho instead of skipping it (only orders +-1 are non-zero there).
  bool centre_limit = false;
};

// Per-thread working storage: the worker calls from many threads at once, and a grid
// point must not allocate.
struct Tables {
  std::vector<Complex> z[2];   // values, orders -(K+1)..K+1
  std::vector<Complex> phase;  // exp(i k angle), orders -K..K
  // i / kappa^2 of the last kappa: every cylinder of the matrix shares kt_matrix.
  Complex factor_kappa{std::numeric_limits<double>::quiet_NaN(), 0.0};
  Complex factor;
  // The cylinders' outgoing waves: the layout made here at every call when the caller
  // has none; per cylinder its polar position, per group its values and sums.
  MatrixLanes own_lanes;
  std::vector<char> summed;         // per cylinder: its wave is added
  std::vector<char> from_table;     // per cylinder: its values come from the radial table
  std::vector<Complex> own_values;  // per cylinder, orders -(M+1)..M+1
  std::vector<LaneComplex> values;
  std::vector<LaneGroup> groups;
  std::vector<LaneSeries> series;
  std::vector<ExpansionTerms<LaneValues>> group_terms;
  void reserve(int k) {
    const std::size_t n = std::size_t(2 * k + 3);
    if (phase.size() >= n) return;
    for (auto* v : {&z[0], &z[1], &phase}) v->resize(n);
  }
  void reserve_lanes(const MatrixLanes& lanes) {
    const std::size_t count = std::size_t(lanes.groups());
    const std::size_t per_group = std::size_t(2 * lanes.order + 3);
    const std::size_t cylinders = std::size_t(lanes.cylinders);
    if (summed.size() < cylinders) summed.resize(cylinders), from_table.resize(cylinders);
    if (own_values.size() < cylinders * per_group) own_values.resize(cylinders * per_group);
    if (values.size() < count * per_group) values.resize(count * per_group);
    if (groups.size() < count) groups.resize(count), series.resize(count);
    if (group_terms.size() < count) group_terms.resize(count);
  }
};

Tables& thread_tables() {
  thread_local Tables tables;
  return tables;
}

// The series of a lane that does not take the table: its values are replaced.
constexpr double kNoSeries[4 * (kRadialDegree + 1)] = {};

bool hankel_argument_is_zero(Complex z) {
  return float(z.real()) == 0.0f && float(z.imag()) == 0.0f;
}

bool all_zero(const Pair& pair, int k_max) {
  for (int i = 0; i < 4 * k_max + 2; ++i)
    if (pair.c[i * pair.stride] != Complex(0.0, 0.0)) return false;
  return true;
}

// i / kappa^2, kept for the next expansion with the same kappa.
Complex inverse_kappa_squared(Tables& t, Complex kappa) {
  if (std::memcmp(&t.factor_kappa, &kappa, sizeof(Complex)) != 0) {
    t.factor_kappa = kappa;
    t.factor = Complex(0.0, 1.0) / mul(kappa, kappa);
  }
  return t.factor;
}

MediumFactors medium_factors(Tables& t, Complex kappa, Complex eps, const ModeData& mode) {
  const Complex omega_eps = (mode.omega * kEps0) * eps;
  return {split(inverse_kappa_squared(t, kappa)), split(kappa), split(mode.beta), mode.omega * kMu0,
          split(omega_eps)};
}

void add_terms(const ExpansionTerms<double>& terms, Sums& sums) {
  sums.ez += joined(terms.ez);
  sums.hz += joined(terms.hz);
  sums.ex += joined(terms.ex);
  sums.ey += joined(terms.ey);
  sums.hx += joined(terms.hx);
  sums.hy += joined(terms.hy);
}

void accumulate_expansion(const Expansion& x, const ModeData& mode, BesselErrorLog* log, Tables& t,
                          Sums& sums) {
  const int k_max = x.order;
  const Complex arg = x.kappa * x.rho;
  if (x.kappa == Complex(0.0, 0.0)) {
    // i / kappa^2 has no value.
    sums.non_finite = true;
    return;
  }
  // The J table is made before the H(1) table.
  const int first = (x.pair_count == 2 && x.pairs[1].kind == kBesselJ) ? 1 : 0;
  bool summed[2] = {true, true};
  for (int n = 0; n < x.pair_count; ++n) {
    const int p = n == 0 ? first : 1 - first;
    if (x.pairs[p].kind == kHankel1 && hankel_argument_is_zero(arg)) {
      sums.non_finite = true;
      return;
    }
    const int ierr = bessel_orders(t.z[p].data(), x.pairs[p].kind, k_max + 1, arg, log);
    // Zero coefficients add exactly 0, also where their table overflowed (J far out in
    // an evanescent medium, beside an o6 or o1 of zeros), instead of 0 * inf = NaN.
    // With a finite table their terms are signed zeros, which change no sum: skipping
    // them keeps every finite sample to the bit.
    if (ierr != 0 && all_zero(x.pairs[p], k_max)) summed[p] = false;
  }

  Complex* e = t.phase.data() + k_max;
  if (x.centre_limit)
    order_phases(e, k_max, 1.0, 0.0);
  else
    order_phases(e, k_max, x.cos_t, x.sin_t);
  OrderSums<double> o{};
  // Compiled once for a centre and once elsewhere: the choice stays out of the loop.
  auto over_orders = [&]<bool centre>(int p) {
    const std::ptrdiff_t st = x.pairs[p].stride;
    const Complex* ce = x.pairs[p].c + k_max * st;
    const Complex* ch = ce + (2 * k_max + 1) * st;
    const Complex* z = t.z[p].data() + k_max + 1;
    for (int k = -k_max; k <= k_max; ++k)
      add_order<centre>(o, double(k), split(ce[k * st]), split(ch[k * st]), split(e[k]),
                        split(z[k - 1]), split(z[k]), split(z[k + 1]));
  };
  for (int p = 0; p < x.pair_count; ++p) {
    if (!summed[p]) continue;
    if (x.centre_limit)
      over_orders.template operator()<true>(p);
    else
      over_orders.template operator()<false>(p);
  }
  const MediumFactors m = medium_factors(t, x.kappa, x.eps, mode);
  if (x.centre_limit) {
    // The limits hold with angle 0.
    const SplitComplex<double> gs = split(x.kappa * 0.0), gc = split(x.kappa * 1.0);
    add_terms(expansion_terms(o, gs, gc, 1.0, 0.0, m), sums);
  } else {
    add_terms(
        expansion_terms(o, {x.sin_t / x.rho, 0.0}, {x.cos_t / x.rho, 0.0}, x.cos_t, x.sin_t, m),
        sums);
  }
}

// Polar position of (xp, yp) about a centre (xc, yc); the frame is only shifted.
// (xp, yp) = (r cos theta, r sin theta), the point as the classifier places it. The
// cosine and sine of the angle come straight from the offsets: no atan2 nor sincos.
void polar_about(double xc, double yc, double xp, double yp, Expansion& x) {
  const double dx = xp - xc;
  const double dy = yp - yc;
  x.rho = std::sqrt(dx * dx + dy * dy);
  if (x.rho == 0.0) {
    x.cos_t = 1.0;
    x.sin_t = 0.0;
  } else {
    x.cos_t = dx / x.rho;
    x.sin_t = dy / x.rho;
  }
}

// The outgoing waves of all cylinders in the matrix, added in table order. All but the
// library's Hankel tables is computed kLanes cylinders at a time; a cylinder whose
// centre is the point is skipped.
void add_cylinder_waves(const MatrixLanes& lanes, Complex kappa, Complex eps, double xp, double yp,
                        const ModeData& mode, BesselErrorLog* log, Tables& t, Sums& sums) {
  if (kappa == Complex(0.0, 0.0)) {
    // i / kappa^2 has no value (the fibre's own expansion needs it as well).
    sums.non_finite = true;
    return;
  }
  const int m = lanes.order;
  const std::size_t per_group = std::size_t(2 * m + 3);
  const std::size_t terms = std::size_t(4 * m + 2);
  const bool tabulated =
      std::memcmp(&lanes.radial.kappa, &kappa, sizeof kappa) == 0 && lanes.radial.nmax == m + 1;
  t.reserve_lanes(lanes);
  for (int c = 0; c < lanes.cylinders; ++c) {
    const std::size_t g = std::size_t(c / kLanes);
    const int lane = c % kLanes;
    Expansion x;
    polar_about(lanes.centre_x[std::size_t(c)], lanes.centre_y[std::size_t(c)], xp, yp, x);
    LaneGroup& group = t.groups[g];
    LaneSeries& series = t.series[g];
    if (lane == 0) {
      group.coefficients = lanes.coefficients.data() + g * terms;
      group.values = t.values.data() + g * per_group;
      // Lanes past the last cylinder.
      for (int l = 0; l < kLanes; ++l) {
        group.rho.v[l] = 1.0, group.cos_t.v[l] = 1.0, group.sin_t.v[l] = 0.0;
        series.series[l] = kNoSeries;
        series.t.v[l] = 0.0;
      }
    }
    group.rho.v[lane] = x.rho;
    group.cos_t.v[lane] = x.cos_t;
    group.sin_t.v[lane] = x.sin_t;
    // Values of this cylinder not from the table: the library's, or none at its centre.
    Complex* own = t.own_values.data() + std::size_t(c) * per_group;
    t.summed[std::size_t(c)] = false;
    t.from_table[std::size_t(c)] = false;
    if (x.rho == 0.0) {
      std::fill_n(own, per_group, Complex());
      continue;
    }
    const Complex arg = kappa * x.rho;
    if (hankel_argument_is_zero(arg)) {
      sums.non_finite = true;
      return;
    }
    t.summed[std::size_t(c)] = true;
    double u = 0.0;
    const double* found = tabulated ? radial_series(lanes.radial, x.rho, u) : nullptr;
    if (found) {
      series.series[lane] = found;
      series.t.v[lane] = u;
      t.from_table[std::size_t(c)] = true;
    } else if (bessel_orders(own, kHankel1, m + 1, arg, log) != 0 &&
               lanes.zero_coefficients[std::size_t(c)]) {
      // As accumulate_expansion: zero coefficients beside a table with an error code
      // are left out, instead of 0 * inf = NaN.
      t.summed[std::size_t(c)] = false;
      std::fill_n(own, per_group, Complex());
    }
  }
  if (tabulated)
    lane_radial_values(t.groups.data(), t.series.data(), lanes.groups(), m + 1, split(kappa),
                       t.values.data());
  for (int c = 0; c < lanes.cylinders; ++c) {
    if (t.from_table[std::size_t(c)]) continue;
    LaneComplex* v = t.values.data() + std::size_t(c / kLanes) * per_group;
    const Complex* own = t.own_values.data() + std::size_t(c) * per_group;
    const int lane = c % kLanes;
    for (std::size_t k = 0; k < per_group; ++k) {
      v[k].re.v[lane] = own[k].real();
      v[k].im.v[lane] = own[k].imag();
    }
  }
  lane_expansion_terms(t.groups.data(), lanes.groups(), m, medium_factors(t, kappa, eps, mode),
                       t.group_terms.data());
  for (int c = 0; c < lanes.cylinders; ++c) {
    if (!t.summed[std::size_t(c)]) continue;
    const ExpansionTerms<LaneValues>& g = t.group_terms[std::size_t(c / kLanes)];
    const int l = c % kLanes;
    auto at = [l](const SplitComplex<LaneValues>& s) {
      return SplitComplex<double>{s.re.v[l], s.im.v[l]};
    };
    add_terms({at(g.ex), at(g.ey), at(g.ez), at(g.hx), at(g.hy), at(g.hz)}, sums);
  }
}

// The caller's layout of the matrix expansions, or one made for this call.
const MatrixLanes& matrix_lanes(const SynthesisInputs& in, Tables& t) {
  if (in.lanes && in.lanes->order == in.structure.order) return *in.lanes;
  lay_out_matrix_lanes(t.own_lanes, in.structure, in.coefficients);
  return t.own_lanes;
}

void derive_slots(PointField& f, double cos_t, double sin_t) {
  f[3] = cos_t * f[0] + sin_t * f[1];
  f[4] = cos_t * f[1] - sin_t * f[0];
  double sq = 0.0;
  for (int c = 0; c < 3; ++c) sq += f[c].real() * f[c].real() + f[c].imag() * f[c].imag();
  f[5] = Complex(std::sqrt(sq) / kSqrt2, 0.0);
}

}  // namespace

SynthesisInputs synthesis_inputs(const LoadedMode& loaded, const std::atomic<bool>& ignore_cladding,
                                 BesselErrorLog* bessel_log) {
  return SynthesisInputs{loaded.structure, loaded.mode, loaded.coefficients, ignore_cladding,
                         bessel_log};
}

Complex transverse_wavenumber(double k0, Complex eps, Complex beta) {
  const double br = beta.real();
  const double bi = beta.imag();
  const Complex beta2((br + bi) * (br - bi), 2.0 * br * bi);
  Complex kappa = std::sqrt(k0 * k0 * eps - beta2);
  if (kappa.real() + kappa.imag() < 0.0) kappa = -kappa;
  return kappa;
}

void synthesize_fields_at_point(const SynthesisInputs& in, PointField& e, PointField& h,
                                PointField& s, double r, double theta, bool boundary_flag) {
  const FibreStructure& st = in.structure;
  const ModeData& mode = in.mode;
  const ExpansionCoefficients& co = in.coefficients;
  const int m_order = st.order;
  const int n_order = st.gorder;

  // Kept local: calls run on many threads at once.
  const Complex kt_matrix = transverse_wavenumber(mode.k0, st.matrix_index, mode.beta);
  const Complex kt_jacket = transverse_wavenumber(mode.k0, st.jacket_index, mode.beta);
  const Complex kt_cladding = transverse_wavenumber(mode.k0, st.cladding.cladding_index, mode.beta);

  const FieldPointClass cls = classify_field_point(
      st, in.ignore_cladding.load(std::memory_order_relaxed), r, theta, boundary_flag);
  e.fill(Complex());
  h.fill(Complex());
  s.fill(Complex());
  const Complex code(double(cls.code), 0.0);
  e[7] = h[7] = s[7] = code;

  const double cos_theta = std::cos(theta);
  const double sin_theta = std::sin(theta);
  const double xp = r * cos_theta;
  const double yp = r * sin_theta;
  Sums sums;
  if (!coefficients_match(st, co)) {
    sums.non_finite = true;
  } else {
    Tables& t = thread_tables();
    t.reserve(std::max(m_order, n_order));
    auto about_centre = [&](Complex kappa, Complex eps, const std::vector<Complex>& ca, int kind_a,
                            const std::vector<Complex>* cb) {
      Expansion x;
      x.rho = r;
      x.cos_t = cos_theta;
      x.sin_t = sin_theta;
      x.kappa = kappa;
      x.eps = eps;
      x.order = n_order;
      x.pairs[0] = Pair{ca.data(), kind_a};
      if (cb) {
        x.pairs[1] = Pair{cb->data(), kBesselJ};
        x.pair_count = 2;
      }
      return x;
    };
    const std::ptrdiff_t cell_stride = std::ptrdiff_t(co.members) * co.groups;
    auto cell_vector = [&](const std::vector<Complex>& a, int g, int m, int kind) {
      return Pair{&co.at(a, g, m, 1), kind, cell_stride};
    };
    switch (cls.code) {
      case kRegionJacket:
        accumulate_expansion(about_centre(kt_jacket, st.jacket_index, co.o5, kHankel1, &co.o6),
                             mode, in.bessel_log, t, sums);
        break;
      case kRegionCladding:
        accumulate_expansion(
            about_centre(kt_cladding, st.cladding.cladding_index, co.o4, kHankel1, &co.o3), mode,
            in.bessel_log, t, sums);
        break;
      case kRegionCylinder: {
        const Cylinder& c = st.cylinders.cell(cls.hit_group, cls.hit_member);
        Expansion x;
        polar_about(c.rho * std::cos(c.phi), c.rho * std::sin(c.phi), xp, yp, x);
        x.kappa = transverse_wavenumber(mode.k0, c.index, mode.beta);
        x.eps = c.index;
        x.order = m_order;
        x.pairs[0] = cell_vector(co.a2, cls.hit_group, cls.hit_member, kBesselJ);
        x.centre_limit = x.rho == 0.0;
        accumulate_expansion(x, mode, in.bessel_log, t, sums);
        break;
      }
      default:
        if (boundary_flag) {
          accumulate_expansion(about_centre(kt_matrix, st.matrix_index, co.o2, kHankel1, &co.o1),
                               mode, in.bessel_log, t, sums);
          break;
        }
        add_cylinder_waves(matrix_lanes(in, t), kt_matrix, st.matrix_index, xp, yp, mode,
                           in.bessel_log, t, sums);
        if (!sums.non_finite) {
          Expansion x = about_centre(kt_matrix, st.matrix_index, co.o1, kBesselJ, nullptr);
          x.centre_limit = r == 0.0;
          accumulate_expansion(x, mode, in.bessel_log, t, sums);
        }
        break;
    }
  }

  if (sums.non_finite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (PointField* f : {&e, &h, &s})
      for (int c = 0; c < 6; ++c) (*f)[c] = Complex(nan, nan);
    return;
  }

  e[0] = sums.ex;
  e[1] = sums.ey;
  e[2] = sums.ez;
  h[0] = sums.hx;
  h[1] = sums.hy;
  h[2] = sums.hz;
  s[0] = 0.5 * (mul(e[1], std::conj(h[2])) - mul(e[2], std::conj(h[1])));
  s[1] = 0.5 * (mul(e[2], std::conj(h[0])) - mul(e[0], std::conj(h[2])));
  s[2] = 0.5 * (mul(e[0], std::conj(h[1])) - mul(e[1], std::conj(h[0])));
  derive_slots(e, cos_theta, sin_theta);
  derive_slots(s, cos_theta, sin_theta);
  derive_slots(h, cos_theta, sin_theta);
  for (int c = 0; c < 6; ++c) h[c] *= kZ0;
}

}  // namespace viewer
