// Tables of Bessel J, Y and Hankel H(1), H(2) functions of the orders -n..n at one
// complex argument, and their derivatives, for the field expansions.
#pragma once

#include <complex>
#include <cstdio>
#include <mutex>
#include <string>

namespace viewer {

inline constexpr int kBesselJ = 1;
inline constexpr int kBesselY = 2;
inline constexpr int kHankel1 = 3;
inline constexpr int kHankel2 = 4;

inline constexpr const char* kBesselLogName = "bessel_errors.log";

// Where non-zero error codes of the Bessel functions are written, one free-form
// integer record each. The file is opened on the first error and kept open; calls
// from several threads are serialised.
class BesselErrorLog {
 public:
  explicit BesselErrorLog(std::string file_name = kBesselLogName);
  ~BesselErrorLog();
  BesselErrorLog(const BesselErrorLog&) = delete;
  BesselErrorLog& operator=(const BesselErrorLog&) = delete;
  void record(int ierr);
  int count() const;

 private:
  std::string file_name_;
  mutable std::mutex mutex_;
  std::FILE* file_ = nullptr;
  int count_ = 0;
};

// table[k + nmax] receives order k for k = -nmax..nmax (2 nmax + 1 entries).
// One library call for the orders 0..nmax; negative orders by the sign rule. Returns
// the error code it logged (0 for none); only a table that comes with a code can hold
// values that are not finite.
int bessel_orders(std::complex<double>* table, int kind, int nmax, std::complex<double> z,
                  BesselErrorLog* log);

// in holds orders -(n+1)..n+1 (in[k + n + 1]); out[k + n] receives the derivative of
// order k for k = -n..n, by Z'_k = (Z_(k-1) - Z_(k+1)) / 2.
void bessel_orders_derivative(std::complex<double>* out, const std::complex<double>* in, int n);

// That derivative of one order, z pointing at order k of a table; the field synthesis
// takes it on the fly, to the bit as the derivative table holds it.
inline std::complex<double> order_derivative(const std::complex<double>* z) {
  return {0.5 * (z[-1].real() - z[1].real()), 0.5 * (z[-1].imag() - z[1].imag())};
}

}  // namespace viewer
