#!/usr/bin/env bash
# Builds the Debian package from the release build, validates its desktop entry and AppStream
# metadata, installs it with apt, runs the installed program headless through a first start from
# a clean storage folder, and removes the package again. Needs root (or sudo) for apt.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
sudo_cmd=""
[[ $(id -u) -ne 0 ]] && sudo_cmd="sudo"

(cd "$build" && rm -f vkbusiness_*.deb && cpack -G DEB >/dev/null)
deb="$(ls "$PWD/$build"/vkbusiness_*.deb)"
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes)"

stage="$(mktemp -d)"
storage="$(mktemp -d)"
trap 'rm -rf "$stage" "$storage"' EXIT
dpkg-deb -x "$deb" "$stage"
desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml
# Debian's own package checks: no error, warning or info tag (the package's overrides give their
# reasons). lintian refuses nothing when run as root but says so; that line is dropped.
if ! lintian_out="$(lintian --fail-on error,warning,info --info --pedantic "$deb" 2>&1)"; then
  grep -v "running with root privileges" <<<"$lintian_out"
  echo "lintian found faults in $(basename "$deb")"
  exit 1
fi
echo "lintian: no tags"

DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "$deb" >/dev/null
echo "installed: $(dpkg-query -W -f='${Installed-Size} KiB' vkbusiness)"
/usr/bin/vkbusiness --version
for page in vkbusiness vkbusiness-reminder; do
  MANPAGER=cat man "$page" 2>/dev/null | grep -q "^NAME" || { echo "no manual page for $page"; exit 1; }
done
echo "manual pages: man vkbusiness, man vkbusiness-reminder"
# A first start of the installed program: it must find its own data under /usr/share/vkbusiness.
/usr/bin/vkbusiness --headless --storage "$storage" --script tests/e2e/start_first_start.txt >"$storage/report.json"
grep -q '"cmd":"expect-scene","ok":true,"scene":1' "$storage/report.json"
echo "installed program reached the category screen"
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get remove -y -qq vkbusiness >/dev/null
echo "package removed"
