// Where tests make a worker's resources fail; empty in the program.
#pragma once

#include <cstddef>

namespace viewer {

struct WorkerSeams {
  // Before a worker allocates its result, with the bytes it asks for; may throw
  // std::bad_alloc.
  void (*allocating)(std::size_t bytes) = nullptr;
  // Before each thread a worker starts (its own, then its pool's); may throw
  // std::system_error.
  void (*starting_thread)() = nullptr;
};

}  // namespace viewer
