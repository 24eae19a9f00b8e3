#include "tests/viewer/x11/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/viewer/x11/x_probe.h"

namespace x11_test {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(10);

// Forks and runs argv with output to /dev/null and display as its DISPLAY; keep_fd
// stays open in the child. The child gets SIGKILL when this thread ends, so no server
// outlives a killed test.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display = {},
            int keep_fd = -1) {
  // Built before the fork: the child only calls what is safe there.
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env_text.emplace_back(*e);
  }
  if (!display.empty()) env_text.push_back("DISPLAY=" + display);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  dup2(null, 2);
  for (int fd = 3; fd < 256; ++fd) {
    if (fd != keep_fd) close(fd);
  }
  execvpe(args[0], args.data(), env.data());
  _exit(127);
}

bool exited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

void end(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGCONT);  // a stopped process would not see the SIGTERM
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

bool start_server(XSession& session, std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "no pipe";
    return false;
  }
  // -displayfd: the server takes the first free display number and writes it back.
  session.server = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                          "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                         {}, fds[1]);
  close(fds[1]);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;  // the server ended before naming its display
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    why = "Xvfb could not be started";
    end(session.server);
    return false;
  }
  session.display = std::atoi(number.c_str());
  return true;
}

bool start_window_manager(XSession& session, std::string& why) {
  const std::string display = session.display_name();
  session.window_manager = spawn({"openbox", "--sm-disable"}, display);
  XProbe probe(display);
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (probe.window_manager_running()) return true;
    if (exited(session.window_manager)) {
      session.window_manager = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  why = "openbox did not start on " + display + " (scripts/install-deps.sh installs it)";
  end(session.window_manager);
  return false;
}

void stop(XSession& session) {
  end(session.window_manager);
  end(session.server);
}

FrozenWindowManager::FrozenWindowManager(const XSession& session, XProbe& probe)
    : pid_(session.window_manager) {
  for (int attempt = 0; attempt < 50 && !stopped_; ++attempt) {
    kill(pid_, SIGSTOP);
    waitpid(pid_, nullptr, WUNTRACED);  // stopped, not merely signalled
    stopped_ = probe.server_answers(200);
    if (!stopped_) {
      kill(pid_, SIGCONT);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
}

FrozenWindowManager::~FrozenWindowManager() {
  kill(pid_, SIGCONT);
}

}  // namespace x11_test
