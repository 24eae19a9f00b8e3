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

// Either factor may be a plain double where the other is a vector.
template <class A, class B>
[[gnu::always_inline]] inline auto split_mul(SplitComplex<A> a, SplitComplex<B> b) {
  return SplitComplex<decltype(a.re * b.re)>{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

template <class V>
[[gnu::always_inline]] inline void split_add(SplitComplex<V>& sum, SplitComplex<V> a) {
  sum.re += a.re;
  sum.im += a.im;
}

template <class V>
[[gnu::always_inline]] inline SplitComplex<V> split_sub(SplitComplex<V> a, SplitComplex<V> b) {
  return {a.re - b.re, a.im - b.im};
}

// a times a real factor, part by part.
template <class A, class B>
[[gnu::always_inline]] inline auto split_scale(SplitComplex<A> a, B f) {
  return SplitComplex<decltype(a.re * f)>{a.re * f, a.im * f};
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

// What one expansion adds to the fields (H unscaled).
template <class V>
struct ExpansionTerms {
  SplitComplex<V> ex, ey, ez, hx, hy, hz;
};

// The constants of the expansions of one medium: i / kappa^2, kappa, beta, omega mu0 and
// omega eps0 eps_r.
struct MediumFactors {
  SplitComplex<double> factor, kappa, beta;
  double omega_mu0;
  SplitComplex<double> omega_eps;
};

// The gradient of c_k Z_k(kappa rho) e^{ik angle} is, in x,
//   c_k (kappa cos Z'_k - i k sin Z_k / rho) e^{ik angle}
// (and alike in y), so over the orders only the sums of c_k Z_k e_k, c_k Z'_k e_k and
// k c_k Z_k e_k are needed, and the angle factors are applied here, once: gs and gc are
// sin / rho and cos / rho, or at a centre, where Z_k / rho -> kappa Z'_k, their limits
// kappa sin and kappa cos (with the k-weighted sums taken over Z'_k).
template <class V>
[[gnu::always_inline]] inline ExpansionTerms<V> expansion_terms(const OrderSums<V>& o,
                                                                SplitComplex<V> gs,
                                                                SplitComplex<V> gc, V cos_t,
                                                                V sin_t, const MediumFactors& m) {
  const SplitComplex<V> kc = split_scale(m.kappa, cos_t);
  const SplitComplex<V> ks = split_scale(m.kappa, sin_t);
  const SplitComplex<V> ie_s = split_mul(gs, o.e_k), ih_s = split_mul(gs, o.h_k);
  const SplitComplex<V> ie_c = split_mul(gc, o.e_k), ih_c = split_mul(gc, o.h_k);
  // Times i: (-im, re).
  const SplitComplex<V> sex = split_sub(split_mul(kc, o.e_d), SplitComplex<V>{-ie_s.im, ie_s.re});
  const SplitComplex<V> shx = split_sub(split_mul(kc, o.h_d), SplitComplex<V>{-ih_s.im, ih_s.re});
  SplitComplex<V> sey = split_mul(ks, o.e_d), shy = split_mul(ks, o.h_d);
  split_add(sey, SplitComplex<V>{-ie_c.im, ie_c.re});
  split_add(shy, SplitComplex<V>{-ih_c.im, ih_c.re});

  auto plus = [](SplitComplex<V> a, SplitComplex<V> b) {
    split_add(a, b);
    return a;
  };
  ExpansionTerms<V> t;
  t.ez = o.e_z;
  t.hz = o.h_z;
  t.ex = split_mul(m.factor, plus(split_mul(m.beta, sex), split_scale(shy, m.omega_mu0)));
  t.ey = split_mul(m.factor, split_sub(split_mul(m.beta, sey), split_scale(shx, m.omega_mu0)));
  t.hx = split_mul(m.factor, split_sub(split_mul(m.beta, shx), split_mul(m.omega_eps, sey)));
  t.hy = split_mul(m.factor, plus(split_mul(m.beta, shy), split_mul(m.omega_eps, sex)));
  return t;
}

}  // namespace viewer
