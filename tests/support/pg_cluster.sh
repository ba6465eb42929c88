#!/usr/bin/env bash
# pg_cluster.sh start|restart|halt|resume|stop DIR PORT [TIMEZONE]: a throw-away PostgreSQL cluster
# on a unix socket in DIR, its sessions in TIMEZONE when given (the server's clock then differs from
# the workstation's). restart ends every session, as a server restart does, and keeps the data;
# halt stops the server with its data kept, resume starts it again.
set -euo pipefail
cmd=$1 dir=$2 port=$3 tz=${4:-}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
# One cluster holds the whole run's tests at once, each a site of its own, and its room for serializable
# transactions follows max_connections: when it is full the server lumps finished ones together and
# refuses saves on every database that conflict with nothing.
opts="-c listen_addresses='' -p $port -k $dir/sock -c fsync=off -c max_connections=1000${tz:+ -c timezone=$tz}"
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
case "$cmd" in
  start)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_pg "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"; mkdir -p "$dir/sock"
    [ "$(id -u)" -eq 0 ] && chown -R postgres:postgres "$dir"
    as_pg "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log"; exit 1; }
    as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -o "$opts" start >/dev/null \
      || { cat "$dir/server.log"; exit 1; }
    echo "PostgreSQL up on $dir/sock:$port"
    ;;
  halt)
    as_pg "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || { tail -20 "$dir/server.log"; exit 1; }
    ;;
  resume)
    as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -o "$opts" start >/dev/null \
      || { tail -20 "$dir/server.log"; exit 1; }
    ;;
  restart)
    as_pg "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -m fast -w restart >/dev/null \
      || { tail -20 "$dir/server.log"; exit 1; }
    ;;
  stop)
    as_pg "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
esac
