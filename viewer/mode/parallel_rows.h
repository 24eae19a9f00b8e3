// One way to spread rows of work over threads: rows taken one at a time in
// increasing order, and their ends announced on the calling thread in row order, so
// that whatever a caller folds there comes out the same for any thread count.
#pragma once

#include <functional>

#include "viewer/mode/worker_seams.h"

namespace viewer {

// Runs body(row) for every row 0..count-1 on up to `threads` threads, the calling
// thread among them (fewer when not all can start; with none started it does every
// row itself). done(row), when given, runs on the calling thread for each row in
// increasing order, once that row and every row before it are finished: the place for
// progress and for folding per-row results. A throw from body stops the taking of
// rows; once every thread has ended, the first is thrown again here.
void parallel_rows(const WorkerSeams& seams, int count, int threads,
                   const std::function<void(int row)>& body,
                   const std::function<void(int row)>& done = {});

}  // namespace viewer
