/*
 * Exercises how a failure carries its records and how run_or_stop turns one into printed output
 * and a normal program exit. The exit is observed in a child process whose standard output goes to
 * a file that the parent reads back.
 */
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "bspline/failure.h"
#include "bspline/knots.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RunOrStop, ReturnsTheResultWhenNothingFails) {
  EXPECT_EQ(bspline::run_or_stop([] { return 42; }), 42);
}

TEST(RunOrStop, PassesAReferenceThrough) {
  int value = 1;
  // The explicit return type matters: without it the lambda would return a copy.
  int& ref = bspline::run_or_stop([&]() -> int& { return value; });
  EXPECT_EQ(&ref, &value);
}

void order_above_count_into(const std::string& path) {
  // EXPECT_EXIT matches only standard error, so standard output is redirected to a file. The
  // aborts give a different exit if redirection fails or run_or_stop returns.
  if (!std::freopen(path.c_str(), "w", stdout)) std::abort();
  const double pts[2] = {0.0, 1.0};
  double knot[5];
  bspline::run_or_stop([&] { bspline::dbsnak(2, pts, 3, knot); });
  std::abort();
}

// A program that uses the library as it is: the records go to standard output, one
// per line, and the program ends with status 0.
TEST(RunOrStopDeathTest, WritesTheRecordsAndEndsWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = testing::TempDir() + "bspline_stop_output.txt";
  // Removes an earlier run's file, which could otherwise satisfy the comparison.
  std::remove(path.c_str());
  EXPECT_EXIT(order_above_count_into(path), testing::ExitedWithCode(0), "");
  EXPECT_EQ(read_file(path),
            " subroutine dbsnak: error\n"
            " 0 <= kxord <= nx is required.\n"
            " kxord =            3  and nx =            2  is given.\n");
}

TEST(FailureType, WhatNamesTheRoutine) {
  const bspline::Failure failure({" subroutine dbsval:", " x = "});
  EXPECT_STREQ(failure.what(), " subroutine dbsval:");
}

}  // namespace
