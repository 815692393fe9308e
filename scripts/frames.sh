#!/usr/bin/env bash
# Writes pictures of the game as PNG files, for a look without a display: the splashes, the title,
# the screens on the way in, a gameplay frame with the HUD and one with a speech bubble, a frame of
# each level with its actors in play and one of each boss fight (default
# folder build/frames).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/frames}"
if [[ ! -d build ]]; then scripts/setup.sh build -DKASTRELO_ASSERTS=ON; fi
cmake --build build --target frames sampledata
KASTRELO_TEST_DATA="$PWD/build/testdata" build/tools/frames "$out"
