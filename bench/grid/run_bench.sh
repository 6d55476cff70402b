#!/usr/bin/env bash
# Times the export of 100,000 grouped rows with footer and group sums from a
# table view to xlsx against a bare libxlsxwriter loop writing the same cells.
#   bench/grid/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
build=${1:-build}
cmake --build "$build" --target vx_bench_grid >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
uscita=$("$build/bench/grid/vx_bench_grid" "$out")
echo "$uscita"
rapporto grid "$(sed -E 's/.* export_ms=([0-9.]+).*/\1/' <<<"$uscita" | awk '{ print $1 / 1000 }')" \
  "$(sed -E 's/.*libxlsxwriter_ms=([0-9.]+).*/\1/' <<<"$uscita" | awk '{ print $1 / 1000 }')"
