// Files the tests write go to the temporary folder under a per-process name, so that
// test runs of several build trees on one machine never share one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string scratch_path(const std::string& name) {
  return testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
}
