#!/usr/bin/env bash
# Sets everything up and runs the whole test suite (release build). Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh release
export SDL_AUDIODRIVER=dummy
ctest --preset release "$@"
