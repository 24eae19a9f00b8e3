// Small helpers shared by the spline tests.
#pragma once

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bspline/failure.h"
#include "bspline/knots.h"

namespace bspline_test {

using Records = std::vector<std::string>;

// Not-a-knot knots of order k for the points.
inline std::vector<double> knots_for(const std::vector<double>& pts, int k) {
  std::vector<double> knot(pts.size() + k);
  bspline::dbsnak(static_cast<int>(pts.size()), pts.data(), k, knot.data());
  return knot;
}

// n strictly increasing, unevenly spaced points from a to b (both included).
inline std::vector<double> uneven_points(int n, double a, double b, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> gap(0.5, 1.5);
  std::vector<double> steps(n - 1);
  double total = 0.0;
  for (double& s : steps) total += s = gap(gen);
  std::vector<double> pts(n);
  pts[0] = a;
  double run = 0.0;
  for (int i = 1; i < n - 1; ++i) pts[i] = a + (b - a) * ((run += steps[i - 1]) / total);
  pts[n - 1] = b;
  return pts;
}

// Uniform points in [a, b).
inline std::vector<double> random_points(int n, double a, double b, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(a, b);
  std::vector<double> pts(n);
  for (double& p : pts) p = u(gen);
  return pts;
}

// The records a call fails with; fails the test when it does not throw.
template <class Call>
std::vector<std::string> failure_records(Call&& call) {
  try {
    call();
  } catch (const bspline::Failure& failure) {
    return failure.records();
  }
  ADD_FAILURE() << "no Failure thrown";
  return {};
}

// Free-form integer field I12.
inline std::string i12(int value) {
  std::string digits = std::to_string(value);
  return std::string(12 - digits.size(), ' ') + digits;
}

}  // namespace bspline_test
