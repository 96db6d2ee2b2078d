#!/usr/bin/env bash
# A private PostgreSQL server for one run of the tests: a new cluster (initdb) in a temporary
# folder, served on a free loopback port and a socket inside that folder only, with the one
# database user "vk" trusted on loopback. Nothing of the machine's own PostgreSQL is used or
# touched. As root the server runs as the unprivileged user "nobody" (PostgreSQL refuses root).
#
#   scripts/postgres_cluster.sh start DIR   makes DIR, starts the server, prints its connection string
#   scripts/postgres_cluster.sh stop DIR    stops the server and removes DIR
#
# The programs come from /usr/lib/postgresql/*/bin (the newest version), else from the PATH.
set -euo pipefail

command="${1:-}"
dir="${2:-}"
if [[ -z "$command" || -z "$dir" ]]; then
  echo "usage: $0 start|stop DIR" >&2
  exit 2
fi

bindir=""
for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  if [[ -x "$candidate/initdb" && -x "$candidate/pg_ctl" ]]; then
    bindir="$candidate"
    break
  fi
done
if [[ -z "$bindir" ]]; then
  initdb_path="$(command -v initdb || true)"
  [[ -n "$initdb_path" ]] || { echo "$0: no PostgreSQL programs (Debian package postgresql)" >&2; exit 1; }
  bindir="$(dirname "$(readlink -f "$initdb_path")")"
fi

# From inside the cluster's folder: the server user may not be allowed into the caller's.
as_server() {
  if [[ "$(id -u)" == 0 ]]; then
    (cd "$dir" && runuser -u nobody -- "$@")
  else
    (cd "$dir" && "$@")
  fi
}

case "$command" in
  start)
    mkdir -p "$dir"
    [[ "$(id -u)" == 0 ]] && chown nobody "$dir"
    chmod 700 "$dir"
    port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
    as_server "$bindir/initdb" -D "$dir/data" -U vk --auth=trust --no-sync -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$dir'
max_connections = 200
CONF
    as_server "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null ||
      { cat "$dir/server.log" >&2; exit 1; }
    echo "postgresql://vk@127.0.0.1:$port/postgres"
    ;;
  stop)
    if [[ -d "$dir/data" ]]; then
      as_server "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
