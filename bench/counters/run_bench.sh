#!/usr/bin/env bash
# Numbers per second drawn by 1, 4 and 8 concurrent clients from one cnt
# counter and from one named sequence, against the bare
# "UPDATE ... SET n = LAST_INSERT_ID(n + 1)" loop, in one run on the private
# test server; prints the ratios.
#   bench/counters/run_bench.sh [build folder] [numbers per run]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
total=${2:-4000}
cmake --build "$build" --target vx_bench_counters >/dev/null
db="$build/bench-counters-db"
trap './scripts/test-db-down "$db"' EXIT
./scripts/test-db-up "$db" >/dev/null
source "$db/env"
bin="$build/bench/counters/vx_bench_counters"
export QT_QPA_PLATFORM=offscreen

rate() { # way clients -> numbers per second
  local way=$1 clients=$2 each=$(( total / $2 )) start end pids=()
  "$bin" prepare
  start=$(date +%s.%N)
  for _ in $(seq "$clients"); do "$bin" "$way" "$each" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p"; done
  end=$(date +%s.%N)
  awk -v n=$(( each * clients )) -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", n / (b - a) }'
}

printf '%-8s %10s %10s %10s %12s %12s\n' clients bare cnt seq cnt/bare seq/bare
for clients in 1 4 8; do
  b=$(rate bare "$clients"); c=$(rate cnt "$clients"); s=$(rate seq "$clients")
  awk -v k="$clients" -v b="$b" -v c="$c" -v s="$s" \
    'BEGIN { printf "%-8d %10d %10d %10d %12.3f %12.3f\n", k, b, c, s, c / b, s / b }'
done
