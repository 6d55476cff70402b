#!/usr/bin/env bash
# Times a clean configure and build of everything the tests need, two jobs on
# two cores, with an empty private compiler cache; then the same build in a
# fresh folder from that cache. Prints both times and the fresh time per
# 1,000 lines of src/ and tests/. Other work on the machine slows the
# wall-clock figures; the CPU seconds are steadier.
#   bench/build/run_bench.sh [work folder]
# VX_BENCH_CPUS names other cores than 0,1.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-build}")
rm -rf "$work"
mkdir -p "$work"
export CCACHE_DIR="$work/ccache"
cpus=${VX_BENCH_CPUS:-0,1}
lines=$(find src tests -name '*.cpp' -o -name '*.h' | xargs cat | wc -l)

# Configures and builds folder $1; prints the wall-clock and CPU seconds
# (user + system of every compiler and linker) it took.
timed_build() {
  local TIMEFORMAT='%R %U %S' times
  times=$( { time {
    taskset -c "$cpus" ./scripts/configure "$1" -DVX_BUILD_BENCH=OFF >"$1.log" 2>&1
    taskset -c "$cpus" cmake --build "$1" -j 2 >>"$1.log" 2>&1
  } ; } 2>&1 )
  awk '{ printf "%.1f %.1f", $1, $2 + $3 }' <<<"$times"
}

# The compiler cache's summary of the last build: cacheable calls, hits.
cache_counts() {
  ccache --show-stats | awk '/^Cacheable calls:|^  Hits:|^Uncacheable calls:/ {
    sub(/ *\(.*/, ""); gsub(/  +/, " "); printf "%s%s", sep, $0; sep = ";" }'
}

ccache --zero-stats >/dev/null
times=$(timed_build "$work/fresh")
read -r fresh fresh_cpu <<<"$times"
fresh_cache=$(cache_counts)
ccache --zero-stats >/dev/null
times=$(timed_build "$work/cached")
read -r cached cached_cpu <<<"$times"
cached_cache=$(cache_counts)

printf 'lines of src/ + tests/: %d\n' "$lines"
printf 'fresh build, 2 cores:  %7.1f s (CPU %7.1f s)  %s\n' "$fresh" "$fresh_cpu" "$fresh_cache"
printf 'cached build, 2 cores: %7.1f s (CPU %7.1f s)  %s\n' "$cached" "$cached_cpu" "$cached_cache"
awk -v f="$fresh" -v fc="$fresh_cpu" -v c="$cached" -v l="$lines" 'BEGIN {
  printf "fresh per 1,000 lines: %7.2f s (CPU %.2f s)\n", f / (l / 1000), fc / (l / 1000);
  printf "cached / fresh:        %7.2f\n", c / f }'
