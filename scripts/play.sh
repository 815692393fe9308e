#!/usr/bin/env bash
# Sets everything up and starts the game: in a window when a display is there, else headless.
# The runtime's invariant checks are compiled out of the build a player runs (scripts/test.sh
# turns them back on).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DKASTRELO_ASSERTS=OFF
exec build/app/kastrelo "$@"
