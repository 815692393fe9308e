#!/usr/bin/env bash
# Sets everything up and starts the game: in a window when a display is there, else headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/app/kastrelo "$@"
