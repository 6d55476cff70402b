#!/usr/bin/env bash
# Numbers per second drawn by 1, 4 and 8 concurrent clients from one cnt
# counter and from one named sequence, against the bare
# "UPDATE ... SET n = LAST_INSERT_ID(n + 1)" loop, in one run on the private
# test server; prints the ratios, and the numbers the counter and the
# sequence gave twice or skipped.
#   bench/counters/run_bench.sh [build folder] [numbers per run]
set -euo pipefail
shopt -s inherit_errexit # a client that fails fails the run
cd "$(dirname "$0")/../.."
build=${1:-build}
total=${2:-4000}
cmake --build "$build" --target vx_bench_counters >/dev/null
db="$build/bench-counters-db"
./scripts/test-db-up "$db" >/dev/null
source "$db/env"
bin=${VX_BENCH_BIN:-"$build/bench/counters/vx_bench_counters"}
export QT_QPA_PLATFORM=offscreen

numbers=$(mktemp -d)
trap './scripts/test-db-down "$db"; rm -rf "$numbers"' EXIT

rate() { # way clients -> numbers per second; the numbers drawn in $numbers/<way>.<client>
  local way=$1 clients=$2 each=$(( total / $2 )) start end pids=() k
  "$bin" prepare
  rm -f "$numbers/$way".*
  start=$(date +%s.%N)
  for k in $(seq "$clients"); do "$bin" "$way" "$each" "$numbers/$way.$k" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p"; done
  end=$(date +%s.%N)
  awk -v n=$(( each * clients )) -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", n / (b - a) }'
}

faults() { # way -> "<duplicates>/<lost>" among the numbers 1..drawn
  sort -n "$numbers/$1".* | awk '{ if ($1 == prev) d++; else u++; prev = $1; if ($1 > max) max = $1 }
    END { printf "%d/%d", d, max - u }'
}

printf '%-8s %10s %10s %10s %12s %12s %10s %10s\n' clients bare cnt seq cnt/bare seq/bare cnt-d/l seq-d/l
for clients in 1 4 8; do
  b=$(rate bare "$clients"); c=$(rate cnt "$clients"); cf=$(faults cnt); s=$(rate seq "$clients"); sf=$(faults seq)
  awk -v k="$clients" -v b="$b" -v c="$c" -v s="$s" -v cf="$cf" -v sf="$sf" \
    'BEGIN { printf "%-8d %10d %10d %10d %12.3f %12.3f %10s %10s\n", k, b, c, s, c / b, s / b, cf, sf }'
done
