// The modified Bessel functions behind the imaginary axis, in real arithmetic:
// J_k(iy) = i^k I_k(y) and H(1)_k(iy) = (2/pi) i^-(k+1) K_k(y) for y > 0.
#pragma once

#include "amos/real_methods.h"

namespace amos::detail {

// 2k/y for the recurrences, from 2/y = hi + lo to twice the working precision: with 2/y
// rounded once, every step would carry the same relative error, and over N steps the
// results would drift by up to N/2 ulps; this way each 2k/y is rounded on its own.
struct TwoOverY {
  Reciprocal r;  // 2/y: twice 1/y's parts, exactly
  double at(int k) const { return r.times(double(k)); }
};

inline TwoOverY two_over(double y) {
  const Reciprocal r = split_reciprocal(y);
  return {{2.0 * r.hi, 2.0 * r.lo}};
}

// Unscaled I_k(y) for k = first..first+n-1, 0 < y <= kElim, highest order at most
// kModifiedTopLimit. Values far below the underflow limit may come out as 0 or denormal;
// returns false where it cannot tell them from values near that limit cheaply.
inline constexpr int kModifiedTopLimit = 2000;
bool modified_i(double y, int first, int n, double* out);

// I_k(y) by the power series at the two highest orders and backward recurrence, for
// y <= kModifiedSeriesLimit; same contract.
inline constexpr double kModifiedSeriesLimit = 25.0;
bool modified_i_series(double y, int first, int n, double* out);

// I_k(y) by Miller's backward recurrence normalised by exp(y); same contract.
void modified_i_miller(double y, int first, int n, double* out);

// From this y the asymptotic expansions give I_0, I_1 and K_0, K_1 to full accuracy.
inline constexpr double kModifiedAsymptoticFrom = 25.0;
void asymptotic_i01(double y, double* i0, double* i1);
void asymptotic_k01(double y, double* k0, double* k1);

// Unscaled K_0(y), K_1(y) for 0 < y <= kModifiedKLimit, where K_0 is still a normal
// number well above the underflow limit.
inline constexpr double kModifiedKLimit = 650.0;
void modified_k01(double y, double* k0, double* k1);

}  // namespace amos::detail
