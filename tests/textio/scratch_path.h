// Files the tests write go to the temporary folder under a per-process name, so that
// test runs of several build trees on one machine never share one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

inline std::string scratch_path(const std::string& name) {
  return testing::TempDir() + "/" + std::to_string(getpid()) + "_" + name;
}

// A scratch file removed when the test is done with it.
struct ScratchFile {
  explicit ScratchFile(const std::string& name) : path(scratch_path(name)) {}
  ~ScratchFile() { std::remove(path.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string path;
};
