#!/usr/bin/env bash
# Sets everything up and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DKASTRELO_ASSERTS=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
# Once more compacting the library heap on every allocation: every owned buffer moves each time
# and its old place is poisoned, which catches code that keeps a buffer address across one.
KASTRELO_COMPACT_EVERY_ALLOCATION=1 ctest --test-dir build --output-on-failure -j "$(nproc)"
