#include "viewer/process_state.h"

#include <atomic>

namespace viewer {
namespace {

// Workers call callbacks' helpers from their own thread, so the binding is atomic.
std::atomic<ViewerState*> g_bound_state{nullptr};

}  // namespace

void bind_process_state(ViewerState* state) {
  g_bound_state = state;
}

ViewerState* bound_process_state() {
  return g_bound_state;
}

}  // namespace viewer
