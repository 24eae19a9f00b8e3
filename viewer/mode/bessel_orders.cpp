#include "viewer/mode/bessel_orders.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "amos/amos.h"

namespace viewer {

BesselErrorLog::BesselErrorLog(std::string file_name) : file_name_(std::move(file_name)) {}

BesselErrorLog::~BesselErrorLog() {
  if (file_) std::fclose(file_);
}

void BesselErrorLog::record(int ierr) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++count_;
  if (!file_) file_ = std::fopen(file_name_.c_str(), "wb");
  if (!file_) return;  // A log that cannot be written must not stop the field.
  std::fprintf(file_, "%12d\r\n", ierr);
  std::fflush(file_);
}

int BesselErrorLog::count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return count_;
}

namespace {

// The grid worker calls this from many threads; scratch on the stack for the orders
// the viewer uses, a per-thread buffer that only grows for larger ones.
constexpr int kStackOrders = 512;

struct Scratch {
  double* re;
  double* im;
  double* work_re;
  double* work_im;
};

int fill_from_library(std::complex<double>* table, int kind, int nmax, std::complex<double> z,
                      BesselErrorLog* log, const Scratch& s) {
  const int n = nmax + 1;
  int nz = 0, ierr = 0;
  const double zr = z.real(), zi = z.imag();
  switch (kind) {
    case kBesselJ:
      amos::zbesj(zr, zi, 0.0, 1, n, s.re, s.im, &nz, &ierr);
      break;
    case kBesselY:
      amos::zbesy(zr, zi, 0.0, 1, n, s.re, s.im, &nz, s.work_re, s.work_im, &ierr);
      break;
    case kHankel1:
    case kHankel2:
      amos::zbesh(zr, zi, 0.0, 1, kind == kHankel1 ? 1 : 2, n, s.re, s.im, &nz, &ierr);
      break;
    default:
      return 0;
  }
  if (ierr != 0 && log) log->record(ierr);
  // Input errors and no convergence leave the scratch as it was: zeros, not stack
  // contents. Overflow and loss of significance come with values.
  if (ierr == 1 || ierr == 5)
    for (int k = 0; k < n; ++k) s.re[k] = 0.0, s.im[k] = 0.0;
  std::complex<double>* zero = table + nmax;
  zero[0] = {s.re[0], s.im[0]};
  // From locals: a store into the table may alias the scratch for all the compiler knows.
  for (int k = 1; k <= nmax; ++k) {
    const double re = s.re[k], im = s.im[k];
    zero[k] = {re, im};
    zero[-k] = (k & 1) ? std::complex<double>(-re, -im) : std::complex<double>(re, im);
  }
  return ierr;
}

}  // namespace

int bessel_orders(std::complex<double>* table, int kind, int nmax, std::complex<double> z,
                  BesselErrorLog* log) {
  if (nmax < 0 || kind < kBesselJ || kind > kHankel2) return 0;
  if (kind == kHankel1 && float(z.real()) == 0.0f && float(z.imag()) == 0.0f) {
    // H(1) is infinite at 0: no library call, an input error in the log.
    if (log) log->record(1);
    const double inf = std::numeric_limits<double>::infinity();
    for (int k = 0; k <= 2 * nmax; ++k) table[k] = {inf, inf};
    return 1;
  }
  const int n = nmax + 1;
  std::array<double, 4 * kStackOrders> stack_buffer;
  double* b = stack_buffer.data();
  if (n > kStackOrders) {
    thread_local std::vector<double> buffer;
    if (buffer.size() < std::size_t(4 * n)) buffer.resize(std::size_t(4 * n));
    b = buffer.data();
  }
  // One call site, so that the fill is inlined.
  return fill_from_library(table, kind, nmax, z, log, {b, b + n, b + 2 * n, b + 3 * n});
}

void bessel_orders_derivative(std::complex<double>* out, const std::complex<double>* in, int n) {
  const std::complex<double>* mid = in + n + 1;
  for (int k = -n; k <= n; ++k) out[k + n] = order_derivative(mid + k);
}

}  // namespace viewer
