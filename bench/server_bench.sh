# Sourced by the bench scripts, from the repository's top, with $work set.
# `compila_bench <target>` builds the bench program in $VX_BENCH_BUILD when
# set, else in a new $work/build; `avvia_server_bench` starts a private test
# server in $work/db that goes at exit and writes the client's option file;
# `avvia_bench_in <build> <target> <folder>` builds the target in build
# folder $build, works in $build/<folder> and starts that server;
# `sql` is the mariadb client on that server.
compila_bench() {
  build=${VX_BENCH_BUILD:-$work/build}
  if [ -z "${VX_BENCH_BUILD:-}" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build "$build" --target "$1" >/dev/null
}

avvia_server_bench() {
  ./scripts/test-db-up "$work/db" >/dev/null
  client=$(mktemp)
  trap './scripts/test-db-down "$work/db" >/dev/null 2>&1 || true; rm -f "$client"' EXIT
  chmod 600 "$client"
  # shellcheck disable=SC1091
  source "$work/db/env"
  printf '[client]\nuser=%s\npassword="%s"\nhost=%s\nport=%s\n' "$VX_TEST_DB_USER" "$VX_TEST_DB_PASSWORD" \
    "$VX_TEST_DB_HOST" "$VX_TEST_DB_PORT" >"$client"
}

avvia_bench_in() {
  build=$1
  cmake --build "$build" --target "$2" >/dev/null
  work=$(realpath -m "$build/$3")
  mkdir -p "$work"
  avvia_server_bench
}

sql() { mariadb --defaults-extra-file="$client" --default-character-set=utf8mb4 "$@"; }

# `esegui_bench <program> <arguments>` runs a bench program offscreen on
# that server, its errors into $work/programma.log; `secondi <start> <end>`
# is the time between two `date +%s%N`.
esegui_bench() {
  mkdir -p -m 700 "$work/runtime"
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen VX_BENCH_DB_HOST="$VX_TEST_DB_HOST" \
    VX_BENCH_DB_PORT="$VX_TEST_DB_PORT" VX_BENCH_DB_USER="$VX_TEST_DB_USER" VX_BENCH_DB_PASSWORD="$VX_TEST_DB_PASSWORD" \
    "$@" 2>>"$work/programma.log"
}

secondi() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }

# `rapporto <name> <ours> <floor>`: the last line every bench prints, the
# two times in seconds and their ratio ("<name> <ours> <floor> <ratio>x").
rapporto() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%s %.3f %.3f %.2fx\n", n, a, b, a / b }'; }
# `rapporto_ms <name> <output>`: the same from the last "vx_ms=... client_ms=..."
# line of a bench program's output.
rapporto_ms() {
  local l
  l=$(grep 'vx_ms=' <<<"$2" | tail -1)
  rapporto "$1" "$(sed -E 's/.*vx_ms=([0-9.]+).*/\1/' <<<"$l" | awk '{ print $1 / 1000 }')" \
    "$(sed -E 's/.*client_ms=([0-9.]+).*/\1/' <<<"$l" | awk '{ print $1 / 1000 }')"
}
