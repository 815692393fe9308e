#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with ASan and UBSan) and runs each for a bounded time
# from its seed corpus. Usage: scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CC=clang CXX=clang++ scripts/setup.sh build-fuzz -DKASTRELO_FUZZ=ON -DKASTRELO_BENCH=OFF -DKASTRELO_WARNINGS_AS_ERRORS=ON
# Every target that needs the sample data stops with a clear line without it.
ctest --test-dir build-fuzz -L fuzzstart --output-on-failure -j "$(nproc)"
export ASAN_OPTIONS=detect_stack_use_after_return=0:detect_leaks=1
shopt -s nullglob
for target in build-fuzz/fuzz/fuzz_*; do
  name=$(basename "$target")
  name=${name#fuzz_}
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  [ -d fuzz/corpus/"$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  [ -d build-fuzz/testdata/seeds/"$name" ] && cp -n build-fuzz/testdata/seeds/"$name"/* "$corpus"/ 2>/dev/null || true
  echo "fuzz $name for ${seconds}s"
  log=build-fuzz/fuzz-$name.log
  # The program's log goes to standard output, which the fuzzer closes; reports stay on stderr.
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
      -artifact_prefix=build-fuzz/ "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz $name failed"
    exit 1
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || tail -n 1 "$log"
done
