// The sums over the orders of one expansion at one point, written once for a plain
// double and for a vector of independent expansions side by side (one per lane).
// Every lane makes the same products and sums in the same order as the plain value,
// so both agree to the bit, as long as no product is fused into an addition. Always
// inlined: a vector argument must not cross a call between code built for different
// instruction sets.
#pragma once

namespace viewer {

template <class V>
struct SplitComplex {
  V re, im;
};

template <class V>
[[gnu::always_inline]] inline SplitComplex<V> split_mul(SplitComplex<V> a, SplitComplex<V> b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

template <class V>
[[gnu::always_inline]] inline void split_add(SplitComplex<V>& sum, SplitComplex<V> a) {
  sum.re += a.re;
  sum.im += a.im;
}

// Over orders k: the sums of c_k Z_k e_k, of c_k Z'_k e_k and of k c_k Z_k e_k (k c_k
// Z'_k e_k at a centre), for the E_z and the H_z halves of the coefficients.
template <class V>
struct OrderSums {
  SplitComplex<V> e_z, h_z, e_d, h_d, e_k, h_k;
};

// One order k: coefficients ce, ch, phase e = exp(i k angle), the values of orders
// k-1, k, k+1 of the cylinder function (the derivative from its recurrence).
template <bool centre, class V>
[[gnu::always_inline]] inline void add_order(OrderSums<V>& s, double k, SplitComplex<V> ce,
                                             SplitComplex<V> ch, SplitComplex<V> e,
                                             SplitComplex<V> below, SplitComplex<V> z,
                                             SplitComplex<V> above) {
  const SplitComplex<V> d{0.5 * (below.re - above.re), 0.5 * (below.im - above.im)};
  const SplitComplex<V> u = split_mul(ce, e);
  const SplitComplex<V> v = split_mul(ch, e);
  const SplitComplex<V> uz = split_mul(u, z);
  const SplitComplex<V> vz = split_mul(v, z);
  const SplitComplex<V> ud = split_mul(u, d);
  const SplitComplex<V> vd = split_mul(v, d);
  split_add(s.e_z, uz);
  split_add(s.h_z, vz);
  split_add(s.e_d, ud);
  split_add(s.h_d, vd);
  const SplitComplex<V>& uw = centre ? ud : uz;
  const SplitComplex<V>& vw = centre ? vd : vz;
  split_add(s.e_k, SplitComplex<V>{k * uw.re, k * uw.im});
  split_add(s.h_k, SplitComplex<V>{k * vw.re, k * vw.im});
}

}  // namespace viewer
