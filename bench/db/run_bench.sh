#!/usr/bin/env bash
# Times TMyQuery against the bare Connector/C loop and QSqlQuery on the same
# 200,000-row table, in one run on the private test server.
#   bench/db/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target vx_bench_db >/dev/null
db="$build/bench-db"
trap './scripts/test-db-down "$db"' EXIT
./scripts/test-db-up "$db" >/dev/null
source "$db/env"
bin="$build/bench/db/vx_bench_db"
"$bin" prepare
declare -A secs peak
for way in c qt vx; do
  best=""
  # Best of three for time; peak memory is the same each run.
  for _ in 1 2 3; do
    line=$("$bin" "$way")
    s=$(sed -E 's/.*seconds=([0-9.]+).*/\1/' <<<"$line")
    p=$(sed -E 's/.*peak_kb=([0-9-]+).*/\1/' <<<"$line")
    if [ -z "$best" ] || awk "BEGIN{exit !($s < $best)}"; then best=$s; fi
  done
  secs[$way]=$best; peak[$way]=$p
  printf '%-3s %8.3f s  peak %8d KiB\n' "$way" "$best" "$p"
done
awk -v c="${secs[c]}" -v q="${secs[qt]}" -v v="${secs[vx]}" -v pc="${peak[c]}" -v pv="${peak[vx]}" 'BEGIN {
  printf "TMyQuery / bare C loop: time %.2fx, peak memory %.2fx\n", v / c, pv / pc;
  printf "TMyQuery / QSqlQuery:   time %.2fx\n", v / q }'
