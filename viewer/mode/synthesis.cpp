#include "viewer/mode/synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "viewer/mode/regions.h"
#include "viewer/mode/viewer_state.h"

namespace viewer {

namespace {

// Plain products: the library operator* checks every result for NaN, which costs
// more than the product itself in the inner loop.
inline Complex mul(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// Per-thread working storage: the worker calls from many threads at once, and a grid
// point must not allocate.
struct Tables {
  std::vector<Complex> z[2];   // values, orders -(K+1)..K+1
  std::vector<Complex> d[2];   // derivatives, orders -K..K
  std::vector<Complex> phase;  // exp(i k angle), orders -K..K
  std::vector<Complex> slice;  // one cell's coefficient vector, 4K+2 entries
  // Cylinder centres (rho cos phi, rho sin phi) by cell, with the rho and phi they
  // were computed from: the same table is met at every grid point, and an entry is
  // used only while its cell still holds the same rho and phi.
  struct Centre {
    double rho = std::numeric_limits<double>::quiet_NaN(), phi = 0.0, x = 0.0, y = 0.0;
  };
  std::vector<Centre> centres;
  // i / kappa^2 of the last kappa: every cylinder of the matrix shares kt_matrix.
  Complex factor_kappa{std::numeric_limits<double>::quiet_NaN(), 0.0};
  Complex factor;
  void reserve(int k) {
    const std::size_t n = std::size_t(2 * k + 3);
    if (phase.size() >= n) return;
    for (auto* v : {&z[0], &z[1], &d[0], &d[1], &phase}) v->resize(n);
    slice.resize(std::size_t(4 * k + 2));
  }
};

Tables& thread_tables() {
  thread_local Tables tables;
  return tables;
}

struct Sums {
  Complex ex, ey, ez, hx, hy, hz;
  bool non_finite = false;
};

// One coefficient vector of order K with the kind of cylinder function it multiplies.
struct Pair {
  const Complex* c = nullptr;  // 4K+2 entries: E_z orders -K..K, then H_z
  int kind = kBesselJ;
};

struct Expansion {
  double rho = 0.0;  // polar position about the expansion's centre
  double angle = 0.0;
  Complex kappa;
  Complex eps;
  int order = 0;  // K
  Pair pairs[2];
  int pair_count = 1;
  // At the centre of a regular expansion: the transverse part uses the limits of
  // J_k(kappa rho) / rho instead of skipping it (only orders +-1 are non-zero there).
  bool centre_limit = false;
};

bool hankel_argument_is_zero(Complex z) {
  return float(z.real()) == 0.0f && float(z.imag()) == 0.0f;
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
  for (int n = 0; n < x.pair_count; ++n) {
    const int p = n == 0 ? first : 1 - first;
    if (x.pairs[p].kind == kHankel1 && hankel_argument_is_zero(arg)) {
      sums.non_finite = true;
      return;
    }
    bessel_orders(t.z[p].data(), x.pairs[p].kind, k_max + 1, arg, log);
    bessel_orders_derivative(t.d[p].data(), t.z[p].data(), k_max);
  }

  // At a centre the limits hold with angle 0.
  const double angle = x.centre_limit ? 0.0 : x.angle;
  // exp(i k angle) as the exponential of (0, k angle); the negative orders are the
  // conjugates, bit for bit, since cos is even and sin odd.
  Complex* e = t.phase.data() + k_max;
  e[0] = Complex(1.0, 0.0);
  for (int k = 1; k <= k_max; ++k) {
    const double a = double(k) * angle;
    e[k] = Complex(std::cos(a), std::sin(a));
    e[-k] = std::conj(e[k]);
  }
  // Order 1 already holds them (1 * angle is angle exactly).
  const double cos_t = k_max >= 1 ? e[1].real() : std::cos(angle);
  const double sin_t = k_max >= 1 ? e[1].imag() : std::sin(angle);
  const Complex kc = x.kappa * cos_t;
  const Complex ks = x.kappa * sin_t;
  if (std::memcmp(&t.factor_kappa, &x.kappa, sizeof(Complex)) != 0) {
    t.factor_kappa = x.kappa;
    t.factor = Complex(0.0, 1.0) / mul(x.kappa, x.kappa);
  }
  const Complex factor = t.factor;
  const Complex beta = mode.beta;
  const double omega_mu0 = mode.omega * kMu0;
  const Complex omega_eps = (mode.omega * kEps0) * x.eps;

  // (i / kappa^2), beta, omega mu0 and omega eps0 eps_r do not depend on the order:
  // the gradient sums are formed over the orders first and combined once.
  Complex sex, sey, shx, shy;
  for (int k = -k_max; k <= k_max; ++k) {
    const int ti = k + k_max;
    Complex ez, hz, ex, ey, hx, hy;
    // i k sin(angle) / rho and i k cos(angle) / rho, purely imaginary.
    const double a = x.centre_limit ? 0.0 : double(k) * sin_t / x.rho;
    const double b = x.centre_limit ? double(k) * cos_t : double(k) * cos_t / x.rho;
    for (int p = 0; p < x.pair_count; ++p) {
      const Complex ce = x.pairs[p].c[ti];
      const Complex ch = x.pairs[p].c[2 * k_max + 1 + ti];
      const Complex z = t.z[p][std::size_t(ti + 1)];
      const Complex zd = t.d[p][std::size_t(ti)];
      ez += mul(ce, z);
      hz += mul(ch, z);
      // At a centre Z_k(kappa rho) / rho -> kappa Z'_k(0): +-kappa/2 for k = +-1, else 0.
      const Complex zr = x.centre_limit ? mul(x.kappa, zd) : z;
      const Complex gx = mul(kc, zd) - Complex(-a * zr.imag(), a * zr.real());
      const Complex gy = mul(ks, zd) + Complex(-b * zr.imag(), b * zr.real());
      ex += mul(ce, gx);
      ey += mul(ce, gy);
      hx += mul(ch, gx);
      hy += mul(ch, gy);
    }
    const Complex ek = e[k];
    sums.ez += mul(ez, ek);
    sums.hz += mul(hz, ek);
    sex += mul(ex, ek);
    sey += mul(ey, ek);
    shx += mul(hx, ek);
    shy += mul(hy, ek);
  }
  sums.ex += mul(factor, mul(beta, sex) + omega_mu0 * shy);
  sums.ey += mul(factor, mul(beta, sey) - omega_mu0 * shx);
  sums.hx += mul(factor, mul(beta, shx) - mul(omega_eps, sey));
  sums.hy += mul(factor, mul(beta, shy) + mul(omega_eps, sex));
}

// Polar position of (r, theta) about a cylinder's centre; the frame is only shifted.
// (xp, yp) = (r cos theta, r sin theta), the point as the classifier places it.
void polar_about(const Cylinder& c, Tables::Centre& centre, double xp, double yp, double& rho,
                 double& angle) {
  if (!(centre.rho == c.rho && centre.phi == c.phi)) {
    centre = {c.rho, c.phi, c.rho * std::cos(c.phi), c.rho * std::sin(c.phi)};
  }
  const double dx = xp - centre.x;
  const double dy = yp - centre.y;
  rho = std::sqrt(dx * dx + dy * dy);
  angle = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dy, dx);
}

// The arrays were allocated for the structure they are read with; a load stopped
// half-way may leave them for another one.
bool coefficients_match(const FibreStructure& st, const ExpansionCoefficients& co) {
  const CylinderTable& t = st.cylinders;
  const std::size_t cyl = std::size_t(4 * st.order + 2);
  const std::size_t cen = std::size_t(4 * st.gorder + 2);
  if (st.order < 0 || st.gorder < 0 || !co.present) return false;
  if (t.group_count > 0) {
    if (co.groups != t.group_count || co.members < t.member_extent ||
        co.cylinder_terms != int(cyl) ||
        t.cells.size() < std::size_t(t.group_count) * t.member_extent)
      return false;
    const std::size_t need = std::size_t(co.groups) * co.members * cyl;
    if (co.a1.size() < need || co.a2.size() < need) return false;
  }
  for (const auto* o : {&co.o1, &co.o2, &co.o3, &co.o4, &co.o5, &co.o6})
    if (o->size() < cen) return false;
  return true;
}

void derive_slots(PointField& f, double cos_t, double sin_t) {
  f[3] = cos_t * f[0] + sin_t * f[1];
  f[4] = cos_t * f[1] - sin_t * f[0];
  double sq = 0.0;
  for (int c = 0; c < 3; ++c) sq += f[c].real() * f[c].real() + f[c].imag() * f[c].imag();
  f[5] = Complex(std::sqrt(sq) / kSqrt2, 0.0);
}

}  // namespace

SynthesisInputs synthesis_inputs(const ViewerState& state) {
  return SynthesisInputs{state.structure, state.mode, state.coefficients,
                         state.settings.ignore_cladding, state.bessel_log};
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

  const double xp = r * std::cos(theta);
  const double yp = r * std::sin(theta);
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
      x.angle = theta;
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
    // A cell's coefficient vector is strided in the array; copy it out contiguously.
    auto cell_vector = [&](const std::vector<Complex>& a, int g, int m) {
      for (int i = 1; i <= 4 * m_order + 2; ++i) t.slice[std::size_t(i - 1)] = co.at(a, g, m, i);
      return t.slice.data();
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
        Tables::Centre fresh;
        polar_about(c, fresh, xp, yp, x.rho, x.angle);
        x.kappa = transverse_wavenumber(mode.k0, c.index, mode.beta);
        x.eps = c.index;
        x.order = m_order;
        x.pairs[0] = Pair{cell_vector(co.a2, cls.hit_group, cls.hit_member), kBesselJ};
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
        if (t.centres.size() < st.cylinders.cells.size())
          t.centres.resize(st.cylinders.cells.size());
        std::size_t cell = 0;
        for (int g = 1; g <= st.cylinders.group_count && !sums.non_finite; ++g) {
          const int members = members_in_group(st.cylinders, g);
          for (int m = 1; m <= members && !sums.non_finite; ++m) {
            Expansion x;
            polar_about(st.cylinders.cell(g, m), t.centres[cell++], xp, yp, x.rho, x.angle);
            if (x.rho == 0.0) continue;
            x.kappa = kt_matrix;
            x.eps = st.matrix_index;
            x.order = m_order;
            x.pairs[0] = Pair{cell_vector(co.a1, g, m), kHankel1};
            accumulate_expansion(x, mode, in.bessel_log, t, sums);
          }
        }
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
  const double cos_t = std::cos(theta);
  const double sin_t = std::sin(theta);
  derive_slots(e, cos_t, sin_t);
  derive_slots(s, cos_t, sin_t);
  derive_slots(h, cos_t, sin_t);
  for (int c = 0; c < 6; ++c) h[c] *= kZ0;
}

}  // namespace viewer
