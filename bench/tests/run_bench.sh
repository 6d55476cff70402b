#!/usr/bin/env bash
# Times what a new user or CI meets: a fresh clone, the packages installed,
# an empty compiler cache, `CI=true bash .ci/run` pinned to two cores and
# then to all cores, once on the commit before the test lanes and once on
# the commit under test. Prints, per run, the build time (everything before
# the tests: set-up, configure, build, servers) and the test time (CTest's
# own total), with the machine's load.
#   bench/tests/run_bench.sh [work folder]
# VX_BENCH_BEFORE / VX_BENCH_AFTER: the two commits (default: the parent of
# the commit that brought the lanes, and HEAD); VX_BENCH_CORES: the core
# settings to run, in order ("2 all"); VX_BENCH_CACHE=warm: one compiler cache
# shared by all runs, filled by a first unmeasured build (only the test
# figures are then comparable with a cold run).
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$(pwd)
work=$(realpath -m "${1:-build-bench-tests}")
rm -rf "$work"
mkdir -p "$work"

first_lanes=$(git log --diff-filter=A --format=%H -- tests/support/LaneDatabase.cpp | tail -1)
before=$(git rev-parse "${VX_BENCH_BEFORE:-${first_lanes}^}")
after=$(git rev-parse "${VX_BENCH_AFTER:-HEAD}")
cores_list=${VX_BENCH_CORES:-2 all}
all=$(nproc)

# The cores of setting $1: "2" is cores 0 and 1, "all" every core.
cpu_list() {
  if [ "$1" = all ]; then echo "0-$((all - 1))"; else echo "0-$(($1 - 1))"; fi
}

if [ "${VX_BENCH_CACHE:-cold}" = warm ]; then
  export CCACHE_DIR="$work/ccache"
  git clone -q --no-hardlinks "$repo" "$work/warm"
  git -C "$work/warm" checkout -q "$after"
  (cd "$work/warm" && ./scripts/configure build >/dev/null && cmake --build build -j "$all" >/dev/null)
  git -C "$work/warm" checkout -q "$before"
  (cd "$work/warm" && cmake --build build -j "$all" >/dev/null)
fi

# One run: commit $1, core setting $2; prints "<build s> <test s> <tests> <failed>".
timed_run() {
  local commit=$1 cores=$2 dir
  dir="$work/$(git rev-parse --short "$commit")-$cores"
  git clone -q --no-hardlinks "$repo" "$dir"
  git -C "$dir" checkout -q "$commit"
  [ "${VX_BENCH_CACHE:-cold}" = warm ] || export CCACHE_DIR="$dir.ccache"
  local start end status=0
  start=$(date +%s.%N)
  (cd "$dir" && CI=true taskset -c "$(cpu_list "$cores")" bash .ci/run) >"$dir.log" 2>&1 || status=$?
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v st="$status" '
    /Total Test time \(real\) =/ { t = $(NF - 1) }
    /tests passed, [0-9]+ tests failed out of/ { f = $4; n = $NF }
    END { printf "%.0f %.0f %s %s %s\n", e - s - t, t, n, f, st }' "$dir.log"
}

printf 'machine: %d cores; before %s, after %s; compiler cache %s\n' "$all" \
  "$(git rev-parse --short "$before")" "$(git rev-parse --short "$after")" "${VX_BENCH_CACHE:-cold}"
for cores in $cores_list; do
  for commit in "$after" "$before"; do
    label=$([ "$commit" = "$before" ] && echo before || echo after)
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    read -r build tests count failed status <<<"$(timed_run "$commit" "$cores")"
    printf '%-6s %-3s cores: build %5s s, tests %5s s (%s tests, %s failed, exit %s; load before %s)\n' \
      "$label" "$cores" "$build" "$tests" "${count:-?}" "${failed:-?}" "$status" "$load"
  done
done
