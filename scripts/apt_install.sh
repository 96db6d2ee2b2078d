#!/usr/bin/env bash
# Installs the given Debian packages with apt-get (through sudo when not root). Another package
# manager holding the dpkg lock (an unattended upgrade, a second terminal) is waited for, with a
# line saying so, instead of failing at once; after VK_APT_LOCK_WAIT seconds (default 300) apt
# gives up with its own message.
set -euo pipefail
(($#)) || exit 0
wait_seconds="${VK_APT_LOCK_WAIT:-300}"
lock="${VK_DPKG_LOCK:-/var/lib/dpkg/lock-frontend}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)

# dpkg and apt take their locks with fcntl(2); probe the same kind of lock.
lock_held() {
  [[ -e "$lock" ]] || return 1
  python3 - "$lock" <<'PY'
import fcntl, sys
try:
    with open(sys.argv[1], "r+b") as f:
        fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
except BlockingIOError:
    sys.exit(0)
except OSError:
    sys.exit(1)
sys.exit(1)
PY
}

waited=0
if lock_held; then
  echo "Waiting for another package manager to finish (dpkg lock held; up to ${wait_seconds} s)..."
  while lock_held && ((waited < wait_seconds)); do
    sleep 1
    waited=$((waited + 1))
  done
fi
remaining=$((wait_seconds > waited ? wait_seconds - waited : 1))
apt_opts=(-o "DPkg::Lock::Timeout=${remaining}")
if [[ "${VK_APT_SKIP_UPDATE:-0}" != 1 ]]; then
  "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -qq
fi
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install -y -qq --no-install-recommends "$@"
