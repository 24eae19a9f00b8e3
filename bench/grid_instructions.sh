#!/bin/sh
# Instructions per grid point of one-thread field-grid runs of the examples, counted by
# callgrind: independent of the machine's load, unlike the times. The fixed cost of the
# program (loading, allocation) is removed by subtracting a run of side 21 from one of
# side 101.
# Usage: bench/grid_instructions.sh [build/bench/bench/grid_calls]
calls=${1:-build/bench/bench/grid_calls}
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$calls" run "$@" 2>&1 |
    sed -n 's/.*refs: *\([0-9,]*\).*/\1/p' | tr -d ,
}
printf '%-12s %12s\n' example instructions
for example in step_index/step_index.fbb hexagonal/hexagonal.fbb; do
  a=$(count "$example" 21 1)
  b=$(count "$example" 101 1)
  printf '%-12s %12d\n' "${example%%/*}" $(((b - a) / (101 * 101 - 21 * 21)))
done
