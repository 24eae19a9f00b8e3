/*
 * Supplies the fallback text for a Failure without records, and the write, flush and exit sequence
 * by which run_or_stop ends the program.
 */
#include "bspline/failure.h"

#include <cstdio>
#include <cstdlib>

namespace bspline {

const char* Failure::what() const noexcept {
  return records_.empty() ? "bspline failure" : records_.front().c_str();
}

void stop_with(const Failure& failure) {
  for (const std::string& record : failure.records()) {
    std::fwrite(record.data(), 1, record.size(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace bspline
