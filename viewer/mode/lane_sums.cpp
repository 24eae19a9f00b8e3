/*
 * Evaluates the expansion sums and the radial values for groups of points, kLanes points at a
 * time. Each of the two computations is written once as an inlined body and built for three
 * instruction sets; the kernel table lists the builds this processor can run, and the public
 * functions call its first entry. The radial values are laid out by order around a middle element,
 * the same layout in which the sums read them, so the radial step has to come before the sums that
 * use its output.
 */
#include "viewer/mode/lane_sums.h"

#include <cstring>
#include <vector>

#include "viewer/mode/order_phases.h"
#include "viewer/mode/radial_hankel.h"

namespace viewer {

namespace {

// The lanes as one vector: two SSE2 registers on plain x86-64, one AVX register with
// AVX2 and AVX-512 (where 32 of them hold the sums without spilling). Only additions,
// subtractions and products, each rounded by itself (the library is compiled without
// contraction into fused multiply-adds), so every build gives the bits of the plain
// double code. Vec lives only in registers and on the stack of one build: its
// alignment differs between them, so memory shared with other code holds LaneValues,
// moved with memcpy.
typedef double Vec __attribute__((vector_size(sizeof(LaneValues))));

[[gnu::always_inline]] inline Vec load(const LaneValues& a) {
  Vec v;
  std::memcpy(&v, &a, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void store(LaneValues& a, Vec v) {
  std::memcpy(&a, &v, sizeof v);
}
[[gnu::always_inline]] inline SplitComplex<Vec> load(const LaneComplex& a) {
  return {load(a.re), load(a.im)};
}
[[gnu::always_inline]] inline void store(SplitComplex<LaneValues>& a, const SplitComplex<Vec>& v) {
  store(a.re, v.re);
  store(a.im, v.im);
}
[[gnu::always_inline]] inline void store(LaneComplex& a, const SplitComplex<Vec>& v) {
  store(a.re, v.re);
  store(a.im, v.im);
}

// A phase as order_phases_of writes it.
struct StoredPhase : LaneComplex {
  // Lets order_phases_of assign vectors straight into the buffer while its elements stay
  // LaneValues, so the buffer does not take on the alignment of any one build.
  [[gnu::always_inline]] void operator=(const SplitComplex<Vec>& p) {
    store(re, p.re);
    store(im, p.im);
  }
};

// Phases of one group, orders -K..K; grows with the largest order met on the thread.
thread_local std::vector<StoredPhase> t_phases;

// Each group needs 2(2 k_max + 1) coefficients and 2 k_max + 3 radial values, because order k also
// uses the values of orders k - 1 and k + 1. The sums over all orders are gathered first, and
// expansion_terms then turns them into the six components.
[[gnu::always_inline]] inline void terms_of_groups(const LaneGroup* groups, int count, int k_max,
                                                   const MediumFactors& m,
                                                   ExpansionTerms<LaneValues>* out) {
  // The buffer only grows, and each thread has its own, so calls on different threads do not
  // disturb each other. The pointer below must be taken after the resize, which may move the
  // elements.
  if (t_phases.size() < std::size_t(2 * k_max + 1)) t_phases.resize(std::size_t(2 * k_max + 1));
  StoredPhase* e = t_phases.data() + k_max;
  for (int g = 0; g < count; ++g) {
    const Vec cos_t = load(groups[g].cos_t), sin_t = load(groups[g].sin_t);
    const Vec rho = load(groups[g].rho);
    order_phases_of(e, k_max, cos_t, sin_t);
    // The pointers sit on order 0 so that k can index them directly, negative orders included.
    // With k_max = 2, ce points at coefficient 2 and ch at 7, covering 0 to 4 and 5 to 9; z points
    // at value 3 and is read from 0 to 6.
    const LaneComplex* ce = groups[g].coefficients + k_max;
    const LaneComplex* ch = ce + 2 * k_max + 1;
    const LaneComplex* z = groups[g].values + k_max + 1;
    OrderSums<Vec> s{};
    for (int k = -k_max; k <= k_max; ++k)
      add_order<false>(s, double(k), load(ce[k]), load(ch[k]), load(e[k]), load(z[k - 1]),
                       load(z[k]), load(z[k + 1]));
    const Vec zero{};
    // Divides by rho in each lane, so a lane with rho = 0 would yield infinities or NaN.
    const ExpansionTerms<Vec> t =
        expansion_terms(s, {sin_t / rho, zero}, {cos_t / rho, zero}, cos_t, sin_t, m);
    store(out[g].ex, t.ex);
    store(out[g].ey, t.ey);
    store(out[g].ez, t.ez);
    store(out[g].hx, t.hx);
    store(out[g].hy, t.hy);
    store(out[g].hz, t.hz);
  }
}

// Fills 2 nmax + 1 values per group, orders -nmax to nmax. Orders 0 and 1 come from the series and
// the higher ones from the recurrence. For terms_of_groups at a given k_max, nmax has to be at
// least k_max + 1.
[[gnu::always_inline]] inline void radial_of_groups(const LaneGroup* groups,
                                                    const LaneSeries* series, int count, int nmax,
                                                    SplitComplex<double> kappa,
                                                    LaneComplex* values) {
  for (int g = 0; g < count; ++g) {
    // The series is summed lane by lane in plain doubles, giving the real and imaginary parts of
    // order 0 and then of order 1. The loops below regroup these four numbers by part, so that
    // each part loads as one vector.
    double h4[kLanes][4];
    for (int l = 0; l < kLanes; ++l) radial_clenshaw(series[g].series[l], series[g].t.v[l], h4[l]);
    LaneValues parts[4];
    for (int p = 0; p < 4; ++p)
      for (int l = 0; l < kLanes; ++l) parts[p].v[l] = h4[l][p];
    // Order 0 of group g. With nmax = 4 the groups are 9 values apart, so group 1 has its order 0
    // at index 13.
    LaneComplex* zero = values + std::ptrdiff_t(g) * (2 * nmax + 1) + nmax;
    auto store_order = [zero](int n, SplitComplex<Vec> h) {
      store(zero[n], h);
      // A negative order is the positive one times (-1)^n: order -3 is order 3 negated, order -2
      // equals order 2.
      store(zero[-n], (n & 1) ? SplitComplex<Vec>{-h.re, -h.im} : h);
    };
    const SplitComplex<Vec> h0{load(parts[0]), load(parts[1])};
    const SplitComplex<Vec> h1{load(parts[2]), load(parts[3])};
    store(zero[0], h0);
    // With nmax = 0 a group has a single slot, and storing order 1 would write outside it.
    if (nmax < 1) continue;
    store_order(1, h1);
    const Vec rho = load(groups[g].rho);
    radial_recurrence(h0, h1, SplitComplex<Vec>{kappa.re * rho, kappa.im * rho}, nmax, store_order);
  }
}

// The body is inlined here and so compiled with this function's instruction set. It may run only
// on a processor that has those instructions, which the Kernels constructor checks before listing
// it.
[[gnu::target("avx2")]] void terms_avx2(const LaneGroup* groups, int count, int k_max,
                                        const MediumFactors& m, ExpansionTerms<LaneValues>* out) {
  terms_of_groups(groups, count, k_max, m, out);
}

[[gnu::target("avx512f,avx512vl")]] void terms_avx512(const LaneGroup* groups, int count, int k_max,
                                                      const MediumFactors& m,
                                                      ExpansionTerms<LaneValues>* out) {
  terms_of_groups(groups, count, k_max, m, out);
}

void terms_plain(const LaneGroup* groups, int count, int k_max, const MediumFactors& m,
                 ExpansionTerms<LaneValues>* out) {
  terms_of_groups(groups, count, k_max, m, out);
}

[[gnu::target("avx2")]] void radial_avx2(const LaneGroup* groups, const LaneSeries* series,
                                         int count, int nmax, SplitComplex<double> kappa,
                                         LaneComplex* values) {
  radial_of_groups(groups, series, count, nmax, kappa, values);
}

[[gnu::target("avx512f,avx512vl")]] void radial_avx512(const LaneGroup* groups,
                                                       const LaneSeries* series, int count,
                                                       int nmax, SplitComplex<double> kappa,
                                                       LaneComplex* values) {
  radial_of_groups(groups, series, count, nmax, kappa, values);
}

void radial_plain(const LaneGroup* groups, const LaneSeries* series, int count, int nmax,
                  SplitComplex<double> kappa, LaneComplex* values) {
  radial_of_groups(groups, series, count, nmax, kappa, values);
}

// Ordered from the widest instruction set to the plainest. The plain build is added
// unconditionally, so the list is never empty and entry 0 always exists.
struct Kernels {
  LaneSumsKernel list[3];
  int count = 0;
  Kernels() {
    // Both features are tested because the AVX-512 builds are compiled for both.
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl"))
      list[count++] = {"avx512", terms_avx512, radial_avx512};
    if (__builtin_cpu_supports("avx2")) list[count++] = {"avx2", terms_avx2, radial_avx2};
    list[count++] = {"x86-64", terms_plain, radial_plain};
  }
};

const Kernels& kernels() {
  // Built on first use, once even when several threads arrive together, and kept until the program
  // ends, so the span handed out below stays valid.
  static const Kernels k;
  return k;
}

}  // namespace

std::span<const LaneSumsKernel> lane_sums_kernels() {
  return {kernels().list, std::size_t(kernels().count)};
}

void lane_expansion_terms(const LaneGroup* groups, int count, int k_max, const MediumFactors& m,
                          ExpansionTerms<LaneValues>* out) {
  // The choice is made on the first call and kept, so later calls cost only an indirect call.
  static const auto run = kernels().list[0].run;
  run(groups, count, k_max, m, out);
}

void lane_radial_values(const LaneGroup* groups, const LaneSeries* series, int count, int nmax,
                        SplitComplex<double> kappa, LaneComplex* values) {
  // Taken from the same entry as the sums, so both steps run the same build.
  static const auto radial = kernels().list[0].radial;
  radial(groups, series, count, nmax, kappa, values);
}

}  // namespace viewer
