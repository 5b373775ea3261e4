#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer under ASan + UBSan and runs each one, starting
# from the corpus kept in tests/fuzz/corpus (new inputs go to build-fuzz/corpus, not the repo).
# Usage: scripts/fuzz.sh [runs] [target...]   runs per target: default 1000000; targets: all
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-1000000}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(picture input_recording store_values xml timestamp reward_time)
JOBS="${JOBS:-4}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_SANITIZE=ON \
  -DTB_FUZZ=ON -DTB_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$JOBS" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  mkdir -p "$work"
  max=4096
  [ "$t" = picture ] && max=65536
  echo "== $t: $runs inputs"
  status=0
  (cd "$work/.." && "../tests/fuzz/fuzz_$t" -runs="$runs" -max_len="$max" -timeout=10 -rss_limit_mb=2560 \
    -print_final_stats=1 "$t" "../../tests/fuzz/corpus/$t") >"build-fuzz/$t.log" 2>&1 || status=$?
  grep -E "DONE|^Done|stat::number_of_executed_units|stat::peak_rss|SUMMARY|ERROR|broken promise" "build-fuzz/$t.log" || true
  if [ "$status" -ne 0 ]; then
    echo "fuzz_$t stopped on a finding (exit $status); see build-fuzz/$t.log and the crash-* file there" >&2
    exit 1
  fi
done
