// Per-call work vectors of a spline order's length (internal to the library).
#pragma once

#include <array>
#include <memory>

namespace bspline::detail {

// Orders up to kStackOrder keep their work on the stack, so the point routines make
// no heap allocation; only higher orders, useless in double precision, fall back to
// the heap.
inline constexpr int kStackOrder = 32;

class Scratch {
 public:
  explicit Scratch(int size) {
    if (size > kStackOrder) {
      heap_ = std::make_unique<double[]>(size);
      data_ = heap_.get();
    }
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // 1-based, as the formulas count.
  double& operator()(int i) { return data_[i - 1]; }
  double* data() { return data_; }

 private:
  std::array<double, kStackOrder> local_;
  std::unique_ptr<double[]> heap_;
  double* data_ = local_.data();
};

}  // namespace bspline::detail
