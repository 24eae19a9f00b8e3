// The program itself asked for its usage, as from a terminal without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
  int exit_code = -1;
  std::string out;
};

// No display of any kind: the usage must not need one. Bounded, in case it waits.
Outcome run_viewer(const std::string& args) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 " +
                              std::string(LUMORRA_VIEWER) + " " + args + " 2>/dev/null";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.out += buffer;
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(CommandLineHelp, PrintsTheUsageAndExitsWithZeroWithoutADisplay) {
  for (const char* args : {"--help", "-h", "-r50 --help", "-h modeb.dat"}) {
    const Outcome run = run_viewer(args);
    EXPECT_EQ(run.exit_code, 0) << args;
    EXPECT_EQ(run.out.rfind("Usage: lumorra [-r<number>]... [file]\n", 0), 0u) << args << "\n"
                                                                               << run.out;
    EXPECT_NE(run.out.find("-r<number>  points per side"), std::string::npos) << args;
  }
}

}  // namespace
