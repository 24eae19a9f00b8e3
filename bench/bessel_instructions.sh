#!/bin/sh
# Instructions per Bessel order table for every row of bessel_orders_bench, counted by
# callgrind: independent of the machine's load, unlike the times (z: the index in
# bench/amos/bessel_arguments.h). The fixed cost of the program is removed by subtracting
# a run of 100 calls from one of 1100.
# Usage: bench/bessel_instructions.sh [build/bench/bench/bessel_orders_calls]
calls=${1:-build/bench/bench/bessel_orders_calls}
count() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$calls" "$@" 2>&1 |
    sed -n 's/.*refs: *\([0-9,]*\).*/\1/p' | tr -d ,
}
printf '%-4s %5s %3s %12s\n' kind nmax z instructions
for kind in 1 3; do
  for nmax in 2 10 30; do
    for z in 0 1 2 3 4 5 6 7 8 9 10 11 12; do
      a=$(count $kind $nmax $z 100)
      b=$(count $kind $nmax $z 1100)
      printf '%-4s %5d %3d %12d\n' $([ $kind = 1 ] && echo J || echo H1) $nmax $z $(((b - a) / 1000))
    done
  done
done
