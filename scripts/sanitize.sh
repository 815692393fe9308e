#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer (g++) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build-sanitize -DKASTRELO_SANITIZE=ON -DKASTRELO_BENCH=OFF
# The collector's stack scan reads whole frames; fake stacks would hide references from it.
export ASAN_OPTIONS=detect_stack_use_after_return=0:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
# The game played at random (tools/randomplay): every sample level, keys, taps and focus losses
# from a seeded generator, a few thousand frames each; any sanitizer report, pending or logged
# exception, hung frame or player outside the map fails the stage with the line that replays it.
# KASTRELO_PLAY_SEED plays another game.
build-sanitize/tools/randomplay --seed "${KASTRELO_PLAY_SEED:-1}" --frames 2000
