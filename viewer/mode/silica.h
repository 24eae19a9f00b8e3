// Relative permittivity of fused silica, which a file asks for with the medium
// value (-1, -1).
#pragma once

#include <complex>

namespace viewer {

// lambda in micrometres. Returns (permittivity, 0), or (-1, -1) for lambda 0 so
// that the sentinel survives a structure shown before any wavelength is known.
std::complex<double> silica_index_sellmeier(double lambda);

}  // namespace viewer
