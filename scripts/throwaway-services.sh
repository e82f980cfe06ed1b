# Sourced by scripts/bench-services and scripts/server-load: a throw-away PostgreSQL 15 and Redis
# in a temporary folder, on unix sockets only, stopped (by their own pids) when the script exits.
# As root, PostgreSQL runs as the user nobody (initdb refuses root).
throwaway=$(mktemp -d /tmp/ragwing-services.XXXXXX)
pg_bin=/usr/lib/postgresql/15/bin
as_server=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$throwaway"
  as_server=(runuser -u nobody --)
fi
redis_pid=
pg_started=0
throwaway_stop() {
  if [ "$pg_started" = 1 ]; then "${as_server[@]}" "$pg_bin/pg_ctl" -D "$throwaway/pg" -m fast stop >/dev/null || true; fi
  if [ -n "$redis_pid" ]; then kill "$redis_pid" 2>/dev/null || true; wait "$redis_pid" 2>/dev/null || true; fi
  rm -rf "$throwaway"
}
trap throwaway_stop EXIT
# Prints a postgresql:// URI of a fresh database named $1.
throwaway_postgres() {
  if [ "$pg_started" = 0 ]; then
    "${as_server[@]}" "$pg_bin/initdb" -D "$throwaway/pg" -U ragwing -A trust -E UTF8 >"$throwaway/initdb.log"
    "${as_server[@]}" "$pg_bin/pg_ctl" -D "$throwaway/pg" -w -l "$throwaway/pg.log" \
      -o "-k $throwaway -c listen_addresses= -c max_connections=200 -c shared_buffers=512MB" start >/dev/null
    pg_started=1
  fi
  psql -q "postgresql:///postgres?host=$throwaway&user=ragwing" -c "CREATE DATABASE $1"
  echo "postgresql:///$1?host=$throwaway&user=ragwing"
}
# Starts redis-server on the socket $throwaway/redis.sock, answering once it does. Every write is
# in its append-only file on disk before it is answered (appendfsync always), as our stores
# commit, so write figures compare like with like. Not in $(...): the server would hold the
# substitution's output open.
throwaway_redis() {
  redis-server --port 0 --unixsocket "$throwaway/redis.sock" --save '' \
    --appendonly yes --appendfsync always --auto-aof-rewrite-percentage 0 \
    --dir "$throwaway" --logfile "$throwaway/redis.log" >/dev/null 2>&1 &
  redis_pid=$!
  for _ in $(seq 300); do
    [ "$(redis-cli -s "$throwaway/redis.sock" ping 2>/dev/null)" = PONG ] && return 0
    kill -0 "$redis_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "throwaway-services: redis-server did not answer on $throwaway/redis.sock; its log:" >&2
  cat "$throwaway/redis.log" >&2 || true
  return 1
}
