#!/usr/bin/env bash
# setup's package install waits for a held dpkg lock instead of failing, says so, and runs apt-get
# only once the lock is free. The lock is a private file held with fcntl(2), the kind dpkg takes;
# apt-get and sudo are stubs that record how they were called.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'kill "${holder:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

lock="$work/lock-frontend"
: >"$lock"
mkdir "$work/bin"
cat >"$work/bin/apt-get" <<STUB
#!/usr/bin/env bash
python3 - "$lock" <<'PY' && echo "lock-free \$*" >>"$work/calls" || echo "lock-held \$*" >>"$work/calls"
import fcntl, sys
with open(sys.argv[1], "r+b") as f:
    fcntl.lockf(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
PY
STUB
printf '#!/usr/bin/env bash\n"$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/apt-get" "$work/bin/sudo"

python3 - "$lock" "$work/held" <<'PY' &
import fcntl, sys, time, pathlib
with open(sys.argv[1], "r+b") as f:
    fcntl.lockf(f, fcntl.LOCK_EX)
    pathlib.Path(sys.argv[2]).touch()
    time.sleep(3)
PY
holder=$!
for _ in $(seq 100); do [[ -e "$work/held" ]] && break; sleep 0.05; done
[[ -e "$work/held" ]] || { echo "FAIL: the lock holder did not start"; exit 1; }

out="$(PATH="$work/bin:$PATH" VK_DPKG_LOCK="$lock" VK_APT_LOCK_WAIT=30 "$root/scripts/apt_install.sh" hello 2>&1)"
wait "$holder"
echo "$out"
grep -q "Waiting for another package manager" <<<"$out" || { echo "FAIL: no line saying setup waits"; exit 1; }
grep -q "^lock-free .*install .*hello" "$work/calls" || { echo "FAIL: apt-get ran while the lock was held"; cat "$work/calls"; exit 1; }
! grep -q "^lock-held" "$work/calls" || { echo "FAIL: apt-get ran while the lock was held"; cat "$work/calls"; exit 1; }
grep -q "DPkg::Lock::Timeout=" "$work/calls" || { echo "FAIL: apt-get is not told to wait for the lock itself"; exit 1; }
echo "PASS"
