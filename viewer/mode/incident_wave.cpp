/*
 * Turns the three incidence angles and the jacket medium into mode.beta and the coefficients o6.
 * Two amplitudes, one for each half of o6, are computed once from the angles; every order from -N
 * to N then multiplies them by the same power of i and the same phase.
 */
#include "viewer/mode/incident_wave.h"

#include <cmath>
#include <numbers>

namespace viewer {
namespace {

constexpr double kVacuumPermittivity = 8.854187817620389e-12;
constexpr double kVacuumPermeability = 1.2566370614359173e-6;

// i^o exactly, also for negative o.
Complex i_power(int o) {
  // The remainder of a negative o is negative in C++, so 4 is added before the second remainder: o
  // = -3 gives 1, hence i.
  switch (((o % 4) + 4) % 4) {
    case 0:
      return {1.0, 0.0};
    case 1:
      return {0.0, 1.0};
    case 2:
      return {-1.0, 0.0};
    default:
      return {0.0, -1.0};
  }
}

}  // namespace

void build_incident_wave(const FibreStructure& structure, ModeData& mode,
                         ExpansionCoefficients& c) {
  const IncidenceData& inc = mode.incidence;
  const double phi = inc.incidence_phi, theta = inc.incidence_theta, psi = inc.incidence_psi;
  const Complex eps_b = structure.jacket_index;
  const double ph = phi + std::numbers::pi;

  // The stored jacket value serves as a relative permittivity, so its square root is the
  // refractive index that scales beta.
  const Complex s = std::sqrt(eps_b);
  const double kz = mode.k0 * std::sin(theta);
  mode.beta = {-(kz * s.real()), -(kz * s.imag())};

  const Complex admittance = std::sqrt(eps_b * kVacuumPermittivity / kVacuumPermeability);
  // Kept in this form (it equals -cos theta sin psi) so the values match the solver's.
  const double t =
      std::cos(phi) * std::cos(theta) *
          (std::sin(phi) * std::cos(psi) * std::sin(theta) - std::cos(phi) * std::sin(psi)) -
      std::sin(phi) * std::cos(theta) *
          (std::sin(phi) * std::sin(psi) + std::cos(phi) * std::cos(psi) * std::sin(theta));
  const double e_amplitude = std::cos(psi) * std::cos(theta);
  const Complex h_amplitude = admittance * t;

  const int n = structure.gorder;
  c.o6.assign(std::size_t(4 * n + 2), {});
  c.centre_terms = 4 * n + 2;
  for (int o = -n; o <= n; ++o) {
    const double angle = -double(o) * ph;
    const Complex e{std::cos(angle), std::sin(angle)};
    const Complex ip = i_power(o);
    // The halves lie end to end. For n = 2 the first fills 0 to 4 and the second 5 to 9, which
    // together are all 4n + 2 = 10 entries.
    c.o6[std::size_t(o + n)] = ip * (e_amplitude * e);
    c.o6[std::size_t(3 * n + 1 + o)] = ip * (h_amplitude * e);
  }
}

}  // namespace viewer
