#!/usr/bin/env bash
# Sets everything up and runs the app. Extra arguments go to the app (see README).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh release
exec build/release/app/vkbusiness "$@"
