#!/usr/bin/env bash
# Times the report engine on 20,000 rows of five fields to PDF, one and two
# passes, against a bare QPainter/QPdfWriter loop drawing the same texts.
#   bench/report/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" --target vx_bench_report >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/bench/report/vx_bench_report" "$out"
echo "pages: $(pdfinfo "$out/bench_one.pdf" | sed -n 's/^Pages: *//p')"
