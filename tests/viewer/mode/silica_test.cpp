#include "viewer/mode/silica.h"

#include <gtest/gtest.h>

#include <cmath>

namespace viewer {
namespace {

// Malitson's formula in its usual wavelength form, n^2 = 1 + sum B l^2 / (l^2 - C^2),
// with his resonance wavelengths in micrometres.
long double malitson(long double l) {
  const long double b[3] = {0.6961663L, 0.4079426L, 0.8974794L};
  const long double c[3] = {0.0684043L, 0.1162414L, 9.896161L};
  long double e = 1;
  for (int i = 0; i < 3; ++i) e += b[i] * l * l / (l * l - c[i] * c[i]);
  return e;
}

TEST(Silica, TelecomWavelength) {
  const std::complex<double> e = silica_index_sellmeier(1.55);
  EXPECT_NEAR(e.real(), 2.08520422, 5e-9);
  EXPECT_EQ(e.imag(), 0.0);
  EXPECT_NEAR(std::sqrt(e.real()), 1.44402, 5e-6);
}

TEST(Silica, ZeroWavelengthKeepsTheSentinel) {
  EXPECT_EQ(silica_index_sellmeier(0.0), std::complex<double>(-1.0, -1.0));
}

TEST(Silica, AgreesWithTheWavelengthFormAcrossItsRange) {
  for (double l = 0.21; l < 3.71; l += 0.05) {
    SCOPED_TRACE(l);
    EXPECT_NEAR(silica_index_sellmeier(l).real(), double(malitson(l)), 1e-12);
  }
}

}  // namespace
}  // namespace viewer
