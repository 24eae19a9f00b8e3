#!/usr/bin/env bash
# Builds the fuzz targets in build/fuzz with clang and runs each for the given number
# of seconds (default 60), seeded with the example files, the test fixtures and the
# inputs in fuzz/corpus/<target>/ (kept because they once found a fault; they run
# first, as they are). Fails on any crash, leak, timeout or allocation over the bound.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  -DLUMORRA_FUZZ=ON -DLUMORRA_TESTS=OFF -DLUMORRA_QT=OFF -DLUMORRA_WARNINGS_AS_ERRORS=ON
targets=(fuzz_binary_coefficients fuzz_text_coefficients fuzz_run_parameters
         fuzz_position_file fuzz_symmetry_file textio_fuzz)
cmake --build "$build" -j4 --target "${targets[@]}"

data=tests/data/viewer_mode
seeds() {
  case "$1" in
    fuzz_binary_coefficients) ls examples/*/*.fbb "$data"/binary/*.fbb* ;;
    fuzz_text_coefficients) ls examples/*/*b.dat "$data"/text/*.dat "$data"/*/modeb.dat ;;
    fuzz_run_parameters) ls examples/*/parametres.txt "$data"/*/parametres.txt \
                            "$data"/parameters/*/parametres.txt ;;
    fuzz_position_file) ls examples/*/*_pos.txt "$data"/*/pos.txt ;;
    fuzz_symmetry_file) ls examples/*/c*v.txt examples/*/nosym.txt "$data"/*/nosym.txt ;;
    textio_fuzz) ls examples/*/*.txt "$data"/*/pos.txt "$data"/parameters/*/parametres.txt ;;
  esac
}

status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  rm -rf "$corpus" && mkdir -p "$corpus"
  # The binary and text targets read a selector byte before the file itself.
  n=0
  while read -r seed; do
    n=$((n + 1))
    case "$t" in
      fuzz_binary_coefficients | fuzz_text_coefficients)
        for s in 0 1 2 3; do { printf "\\x0$s"; cat "$seed"; } >"$corpus/seed_${n}_$s"; done ;;
      *) cp "$seed" "$corpus/seed_$n" ;;
    esac
  done < <(seeds "$t" 2>/dev/null)
  # Found inputs are copied as they are (a coefficient target's begin with the selector).
  for found in fuzz/corpus/"$t"/*; do
    [ -f "$found" ] || continue
    n=$((n + 1))
    cp "$found" "$corpus/found_$(basename "$found")"
  done
  echo "== $t: $seconds s from $n seeds"
  if ! (cd "$build" && "./fuzz/$t" "corpus/$t" -max_total_time="$seconds" -max_len=262144 \
        -rss_limit_mb=1024 -malloc_limit_mb=512 -timeout=20 -detect_leaks=1 \
        -print_final_stats=1 -artifact_prefix="$t-" >"$t.log" 2>&1); then
    echo "fuzz: $t failed; see $build/$t.log and its artefact in $build" >&2
    tail -40 "$build/$t.log" >&2
    status=1
  fi
done
exit "$status"
