// A temporary current folder with a key file, a recording command interpreter and
// the in-memory toolkit, for tests that run the setup programs' handlers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory_setup_toolkit.h"
#include "platform/scripted_message_boxes.h"
#include "tests/platform/temp_registry.h"

namespace setup::testing {

namespace fs = std::filesystem;

// The installer's thanks, as its box shows it.
inline constexpr std::string_view kThanks =
    "Thank you for using the Brelm Vesk Utilities.\r\nUnzip the sample file in My Brelm Vesk "
    "Files and explore the sample parameter file to get started.";

// Keeps the named environment variables and puts them back as they were.
class SavedEnvironment {
 public:
  void save(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const char* value = std::getenv(name);
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void restore() const {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

inline std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void expect_box(const platform::RecordedMessageBox& box,
                       const platform::RecordedMessageBox& expected) {
  EXPECT_EQ(box.text, expected.text);
  EXPECT_EQ(box.caption, expected.caption);
  EXPECT_EQ(box.buttons, expected.buttons);
  EXPECT_EQ(box.icon, expected.icon);
  EXPECT_EQ(box.default_button, expected.default_button);
}

// One run of the interpreter: its folder and its arguments.
using Invocation = std::vector<std::string>;

class SetupTest : public TempRegistry {
 protected:
  void SetUp() override {
    saved_env_.save({"COMSPEC", "RECORDING_LOG", "BRELM_REGISTRY_FILE", "HOME",
                     "RECORDING_RUN_REMOVAL", "RECORDING_FAIL", "RECORDING_ERROR"});
    dir_ = fs::temp_directory_path() /
           ("setup_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    dir_ = fs::canonical(dir_);
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    setenv("RECORDING_LOG", log_path().c_str(), 1);
    // No key until a test writes one, whatever this machine has installed.
    setenv("BRELM_REGISTRY_FILE", (dir_ / "no registry").c_str(), 1);
    use_interpreter("cmd.exe");
  }

  void TearDown() override {
    TempRegistry::TearDown();
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
    saved_env_.restore();
  }

  // COMSPEC names the recording interpreter under this file name (cmd.exe, sh, ...).
  void use_interpreter(const std::string& name) {
    const fs::path link = dir_ / "bin" / name;
    if (!fs::exists(link)) {
      fs::create_symlink(LUMORRA_TEST_DATA "/setup/recording_interpreter.sh", link);
    }
    setenv("COMSPEC", link.c_str(), 1);
  }

  fs::path log_path() const { return dir_ / "interpreter.log"; }

  std::vector<Invocation> invocations() const {
    std::vector<Invocation> runs(1);
    std::ifstream in(log_path());
    for (std::string line; std::getline(in, line);) {
      if (line == "--") {
        runs.emplace_back();
      } else {
        runs.back().push_back(line);
      }
    }
    runs.pop_back();
    return runs;
  }

  // The command texts handed to the interpreter, in the order run.
  std::vector<std::string> commands() const {
    std::vector<std::string> texts;
    for (const auto& run : invocations()) {
      if (run.size() < 3) continue;
      // A text with line ends arrives as several lines.
      std::string text = run[2];
      for (std::size_t i = 3; i < run.size(); ++i) text += "\n" + run[i];
      texts.push_back(text);
    }
    return texts;
  }

  platform::MemorySetupToolkit& toolkit(resources::Program program) {
    toolkit_.emplace(program, boxes_);
    return *toolkit_;
  }

  fs::path dir_;
  platform::ScriptedMessageBoxes boxes_;

 private:
  fs::path old_cwd_;
  SavedEnvironment saved_env_;
  std::optional<platform::MemorySetupToolkit> toolkit_;
};

}  // namespace setup::testing
