#include "platform/process.h"

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace platform {

namespace {

// A name without "/" is looked up in PATH here, so that the child, which must run
// nothing but async-signal-safe calls after fork, can use execve.
std::string resolve_program(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  while (true) {
    const auto colon = dirs.find(':');
    // An empty entry means the current folder: "/usr/bin::/bin" is tried as "/usr/bin", "." and
    // "/bin". After the last colon, substr takes all that remains.
    const std::string_view dir = dirs.substr(0, colon);
    std::string candidate(dir.empty() ? std::string_view(".") : dir);
    candidate.push_back('/');
    candidate.append(name);
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    // Nothing matched. execve does not search PATH, so it will take the bare name relative to the
    // current folder.
    if (colon == std::string_view::npos) return name;
    dirs.remove_prefix(colon + 1);
  }
}

// Copies the captured output to our standard error and keeps its last non-empty line
// (at most the last 4096 bytes are searched).
std::string pass_on_error_output(int fd) {
  std::string tail;
  if (lseek(fd, 0, SEEK_SET) != 0) return tail;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const auto size = static_cast<std::size_t>(n);
    (void)!write(STDERR_FILENO, buffer, size);
    tail.append(buffer, size);
    if (tail.size() > sizeof buffer) tail.erase(0, tail.size() - sizeof buffer);
  }
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
  const auto start = tail.find_last_of('\n');
  if (start != std::string::npos) tail.erase(0, start + 1);
  return tail;
}

}  // namespace

bool names_posix_shell(std::string_view program) {
  // Both separators count, so "C:\tools\bash" is compared as "bash". The match is exact:
  // "bash.exe" is not in the list and gets "/c".
  const auto slash = program.find_last_of("/\\");
  if (slash != std::string_view::npos) program.remove_prefix(slash + 1);
  for (std::string_view shell : {"sh", "bash", "dash", "ash", "ksh", "mksh", "zsh"}) {
    if (program == shell) return true;
  }
  return false;
}

std::vector<std::string> command_interpreter_arguments(std::string_view text) {
  const char* comspec = std::getenv("COMSPEC");
  if (comspec != nullptr && *comspec != '\0') {
    return {comspec, names_posix_shell(comspec) ? "-c" : "/c", std::string(text)};
  }
  return {"/bin/sh", "-c", std::string(text)};
}

int run_command_line(std::string_view text, std::string* error_line) {
  // A file, not a pipe: a process the command leaves running could hold a pipe open.
  std::FILE* capture = error_line != nullptr ? std::tmpfile() : nullptr;
  const int capture_fd = capture != nullptr ? fileno(capture) : -1;
  const std::vector<std::string> args = command_interpreter_arguments(text);
  const std::string program = resolve_program(args[0]);
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    // Normal priority, whatever the caller raised itself to.
    if (getpriority(PRIO_PROCESS, 0) < 0) setpriority(PRIO_PROCESS, 0, 0);
    if (capture_fd >= 0) dup2(capture_fd, STDERR_FILENO);
    execve(program.c_str(), argv.data(), environ);
    _exit(127);
  }
  int status = 0;
  bool waited = child > 0;
  while (waited && waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) waited = false;
  }
  if (capture != nullptr) {
    *error_line = pass_on_error_output(capture_fd);
    std::fclose(capture);
  }
  if (!waited) return 127;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

int nice_value(ThreadPriority priority) {
  switch (priority) {
    case ThreadPriority::lowest:
      return 10;
    case ThreadPriority::below_normal:
      return 5;
    case ThreadPriority::normal:
      return 0;
    case ThreadPriority::above_normal:
      return -5;
    case ThreadPriority::highest:
      return -10;
    case ThreadPriority::time_critical:
      return -20;
  }
  return 0;
}

bool set_thread_priority(ThreadPriority priority) {
  // Who 0 with PRIO_PROCESS is the calling thread on Linux.
  return setpriority(PRIO_PROCESS, 0, nice_value(priority)) == 0;
}

int thread_nice_value() {
  // -1 is a valid nice value as well as the error result, so a caller can tell them apart only by
  // errno.
  errno = 0;
  return getpriority(PRIO_PROCESS, 0);
}

bool set_process_priority_high() {
  return set_thread_priority(ThreadPriority::highest);
}

}  // namespace platform
