#!/usr/bin/env bash
# Installs the Debian packages the project needs (only the missing ones), then configures and
# builds the given preset (default: release).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

mapfile -t wanted < <(grep -v '^#' scripts/deps.txt | sed '/^$/d')
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  scripts/apt_install.sh "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
jobs="$(nproc)"
cmake --build --preset "$preset" -j "$jobs"
