#!/usr/bin/env bash
# Sets everything up and starts the game: in a window when a display is there, else headless.
# The runtime's invariant checks are compiled out of the build a player runs, and it builds only
# the program and datatool (with the sample data), no tests or benchmarks. It has a folder of
# its own: sharing scripts/test.sh's would rebuild everything at each switch, and leave a
# `cmake --build build` after a game without the checks the tests are meant to run with.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build-play -DKASTRELO_ASSERTS=OFF -DKASTRELO_BENCH=OFF -DKASTRELO_TESTS=OFF
exec build-play/app/kastrelo "$@"
