#include "viewer/mode/silica.h"

namespace viewer {

std::complex<double> silica_index_sellmeier(double lambda) {
  if (lambda == 0.0) return {-1.0, -1.0};
  // Malitson's three-term Sellmeier formula, written in angular frequencies:
  // 2 pi c over the wavelength and over the three resonance wavelengths.
  const double w = 1883651567.3088531 / lambda;
  const double w2 = w * w;
  auto term = [w2](double b, double wi) { return b * (wi * wi) / (wi * wi - w2); };
  const double t1 = term(0.6961663, 27537034474.57036);
  const double t2 = term(0.4079426, 16204653138.286818);
  const double t3 = term(0.8974794, 190341645.3419516);
  return {((t1 + 1.0) + t2) + t3, 0.0};
}

}  // namespace viewer
