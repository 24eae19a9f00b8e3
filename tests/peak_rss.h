// Peak resident memory that a piece of work adds, measured in forked children so that
// neither the caller's own memory nor what earlier work left in its heap counts: the
// peak of a child that does the work less that of a child that does nothing. Memory,
// not time: the tests compare it with a bound, the benchmarks report it.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace lumorra_test {

// The sanitizers back every byte the program touches with shadow memory and keep
// freed blocks in quarantine, all of which counts in the RSS: bounds on memory are
// widened by as much under them (ThreadSanitizer's shadow is the larger).
#if defined(__SANITIZE_THREAD__)
inline constexpr std::int64_t kShadowFactor = 6;
#elif defined(__SANITIZE_ADDRESS__)
inline constexpr std::int64_t kShadowFactor = 2;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr std::int64_t kShadowFactor = 6;
#elif __has_feature(address_sanitizer)
inline constexpr std::int64_t kShadowFactor = 2;
#else
inline constexpr std::int64_t kShadowFactor = 1;
#endif
#else
inline constexpr std::int64_t kShadowFactor = 1;
#endif

// What reading a text file may add to the peak memory beyond the mode it loads: a few
// records' worth, however big the file.
inline constexpr std::int64_t kFewMiB = (std::int64_t(8) << 20) * kShadowFactor;

namespace peak_rss_detail {

// The child's ru_maxrss in KiB, or -1 when it could not report one. A child's peak
// starts at the RSS it inherits, which the idle child measures too.
inline long child_peak_kib(const std::function<void()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (pid == 0) {
    close(fds[0]);
    try {
      work();
    } catch (...) {
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long kib = usage.ru_maxrss;
    const bool sent = write(fds[1], &kib, sizeof kib) == sizeof kib;
    _exit(sent ? 0 : 1);
  }
  close(fds[1]);
  long kib = -1;
  if (read(fds[0], &kib, sizeof kib) != sizeof kib) kib = -1;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kib : -1;
}

}  // namespace peak_rss_detail

// Bytes the work adds to the peak, or -1 when a child failed. Exceptions of the work
// are caught in the child: a refused file is a normal outcome here.
inline std::int64_t added_peak_bytes(const std::function<void()>& work) {
  const long idle = peak_rss_detail::child_peak_kib([] {});
  const long busy = peak_rss_detail::child_peak_kib(work);
  if (idle < 0 || busy < 0) return -1;
  return (std::int64_t(busy) - idle) * 1024;
}

// A file of the given bytes followed by a hole up to size bytes: it reads as NUL bytes
// but takes no disk. Returns false when the file could not be made.
inline bool write_with_sparse_tail(const std::string& path, std::string_view bytes,
                                   std::uint64_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) return false;
  return truncate(path.c_str(), off_t(size)) == 0;
}

}  // namespace lumorra_test
