#!/usr/bin/env bash
# Times TMyQuery against the bare Connector/C loop and QSqlQuery on the same
# 200,000-row table, in one run on the private test server.
#   bench/db/run_bench.sh [build folder]
# VX_BENCH_SENZA_QT=1 leaves the QSqlQuery peer out (its 3 runs are long).
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
build=${1:-build}
cmake --build "$build" --target vx_bench_db >/dev/null
db="$build/bench-db"
trap './scripts/test-db-down "$db"' EXIT
./scripts/test-db-up "$db" >/dev/null
source "$db/env"
bin="$build/bench/db/vx_bench_db"
"$bin" prepare
declare -A secs peak
modi="c qt vx"
[ -n "${VX_BENCH_SENZA_QT:-}" ] && modi="c vx"
# The ways in turn, best of VX_BENCH_ROUNDS (3) each: on a busy machine a
# burst of load falls on all of them alike. Peak memory is the same each run.
for _ in $(seq 1 "${VX_BENCH_ROUNDS:-3}"); do
  for way in $modi; do
    line=$("$bin" "$way")
    s=$(sed -E 's/.*seconds=([0-9.]+).*/\1/' <<<"$line")
    peak[$way]=$(sed -E 's/.*peak_kb=([0-9-]+).*/\1/' <<<"$line")
    if [ -z "${secs[$way]:-}" ] || awk "BEGIN{exit !($s < ${secs[$way]})}"; then secs[$way]=$s; fi
  done
done
for way in $modi; do printf '%-3s %8.3f s  peak %8d KiB\n' "$way" "${secs[$way]}" "${peak[$way]}"; done
awk -v c="${secs[c]}" -v q="${secs[qt]:-0}" -v v="${secs[vx]}" -v pc="${peak[c]}" -v pv="${peak[vx]}" 'BEGIN {
  printf "TMyQuery / bare C loop: time %.2fx, peak memory %.2fx\n", v / c, pv / pc;
  if (q > 0) printf "TMyQuery / QSqlQuery:   time %.2fx\n", v / q }'
rapporto db "${secs[vx]}" "${secs[c]}"
