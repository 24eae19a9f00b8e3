// A key file for one test: written under a per-process name and named by
// BRELM_REGISTRY_FILE until the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

class TempRegistry : public testing::Test {
 protected:
  void write_registry(const std::string& content) {
    registry_path_ = testing::TempDir() + "/registry_" + std::to_string(getpid()) + "_" +
                     testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ofstream(registry_path_, std::ios::binary) << content;
    setenv("BRELM_REGISTRY_FILE", registry_path_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("BRELM_REGISTRY_FILE");
    if (!registry_path_.empty()) std::remove(registry_path_.c_str());
  }
  std::string registry_path_;
};
