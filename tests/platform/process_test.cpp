#include "platform/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
 public:
  // The old value is copied because setenv may invalidate the pointer from getenv. The name is
  // kept as a bare pointer and must outlive the guard, which string literals do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // An empty optional means the variable was unset, which differs from set but empty, so it is
  // removed again.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class RunCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs in parallel out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("run_command_line_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Leaves the folder before deleting it, so the process never stands in a removed directory.
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  fs::path old_cwd_;
};

TEST_F(RunCommandLine, HandsTheTextAsOneArgumentAfterSlashCToComspec) {
  const std::string interpreter = LUMORRA_TEST_DATA "/platform/recording_interpreter.sh";
  ScopedEnv comspec("COMSPEC", interpreter.c_str());
  const fs::path log = dir_ / "log.txt";
  ScopedEnv log_env("RECORDING_LOG", log.c_str());
  // Quotes, blanks and shell operators reach the interpreter untouched.
  const std::string text = R"(rmdir /S /Q "C:\My Files" && echo $HOME; exit 9)";
  // The text contains "exit 9", so a result of 3 shows that the status is the script's own and
  // that no shell ran the text.
  EXPECT_EQ(run_command_line(text), 3);
  EXPECT_EQ(lines_of(log), (std::vector<std::string>{fs::canonical(dir_).string(), "/c", text}));
}

TEST_F(RunCommandLine, WithoutComspecUsesTheShellInTheCurrentFolder) {
  ScopedEnv comspec("COMSPEC", nullptr);
  EXPECT_EQ(run_command_line("pwd > here.txt; exit 7"), 7);
  EXPECT_EQ(lines_of(dir_ / "here.txt"), (std::vector<std::string>{fs::canonical(dir_).string()}));
}

TEST_F(RunCommandLine, AComspecNamingAPosixShellGetsDashC) {
  // The interpreter's name picks the switch, with or without a folder in front: these get -c,
  // where the recording script got /c.
  for (const char* shell : {"/bin/sh", "/usr/bin/bash", "dash"}) {
    ScopedEnv comspec("COMSPEC", shell);
    EXPECT_EQ(command_interpreter_arguments("x"), (std::vector<std::string>{shell, "-c", "x"}));
  }
  ScopedEnv comspec("COMSPEC", "/bin/sh");
  EXPECT_EQ(run_command_line("exit 5"), 5);
}

TEST_F(RunCommandLine, KeepsTheLastNonEmptyErrorLine) {
  ScopedEnv comspec("COMSPEC", nullptr);
  struct Case {
    const char* text;
    int status;
    const char* error_line;
  };
  const Case cases[] = {
      {"echo one >&2; printf 'two\\r\\n\\n' >&2; exit 3", 3, "two"},
      {"echo out; exit 0", 0, ""},
      // A process left running with our standard error must not hold up the wait.
      {"sleep 2 & echo started >&2", 0, "started"},
      {"printf 'no line end' >&2; kill -9 $$", 137, "no line end"},
  };
  for (const auto& c : cases) {
    std::string line = "old";
    EXPECT_EQ(run_command_line(c.text, &line), c.status) << c.text;
    EXPECT_EQ(line, c.error_line) << c.text;
  }
}

TEST_F(RunCommandLine, EmptyComspecCountsAsUnset) {
  ScopedEnv comspec("COMSPEC", "");
  EXPECT_EQ(command_interpreter_arguments("x"), (std::vector<std::string>{"/bin/sh", "-c", "x"}));
}

TEST_F(RunCommandLine, MissingInterpreterReports127) {
  ScopedEnv comspec("COMSPEC", "/nonexistent/cmd.exe");
  EXPECT_EQ(run_command_line("echo hi"), 127);
}

TEST_F(RunCommandLine, ChildStartsAtNormalPriorityAfterTheCallerRaisedItself) {
  ScopedEnv comspec("COMSPEC", nullptr);
  int child_nice = 99;
  bool raised = false;
  // On a thread of its own, so the test's thread keeps its priority.
  std::thread([&] {
    raised = set_thread_priority(ThreadPriority::time_critical);
    // The outcome leaves the thread in a flag because GTEST_SKIP only returns from the function it
    // stands in.
    if (!raised) return;
    run_command_line("nice > nice.txt");
    child_nice = std::stoi(lines_of(dir_ / "nice.txt").at(0));
  }).join();
  if (!raised) GTEST_SKIP() << "raising a priority needs privileges here";
  // A child inherits the nice value of the thread that starts it, so 0 shows that it was reset.
  EXPECT_EQ(child_nice, 0);
}

TEST(ThreadPriority, LoweringTakesEffectOnTheCallingThreadOnly) {
  const int before = thread_nice_value();
  int on_thread = 0;
  bool ok = false;
  std::thread([&] {
    ok = set_thread_priority(ThreadPriority::below_normal);
    on_thread = thread_nice_value();
  }).join();
  // From a nice value above that of below_normal, the call would be a raise, which needs
  // privileges.
  if (before > nice_value(ThreadPriority::below_normal)) GTEST_SKIP() << "already lower";
  EXPECT_TRUE(ok);
  EXPECT_EQ(on_thread, 5);
  EXPECT_EQ(thread_nice_value(), before);
}

}  // namespace
}  // namespace platform
