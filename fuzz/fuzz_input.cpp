/*
 * The path holds the process id, so fuzzers running side by side keep separate inputs; a failed
 * open or short write aborts the run.
 */
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

const std::string& write_input_file(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    std::string p = "/tmp/lumorra_fuzz_" + std::to_string(getpid());
    // atexit takes a plain function pointer, so the handler cannot capture p and builds the path
    // again.
    std::atexit([] { std::remove(("/tmp/lumorra_fuzz_" + std::to_string(getpid())).c_str()); });
    return p;
  }();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace fuzz
