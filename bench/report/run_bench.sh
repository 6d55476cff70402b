#!/usr/bin/env bash
# Times the report engine on 20,000 rows of five fields to PDF, one and two
# passes, against a bare QPainter/QPdfWriter loop drawing the same texts.
#   bench/report/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
build=${1:-build}
cmake --build "$build" --target vx_bench_report >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
uscita=$("$build/bench/report/vx_bench_report" "$out")
echo "$uscita"
echo "pages: $(pdfinfo "$out/bench_one.pdf" | sed -n 's/^Pages: *//p')"
rapporto report "$(sed -n 's/^report two passes *\([0-9.]*\) s.*/\1/p' <<<"$uscita")" \
  "$(sed -n 's/^bare QPainter\/QPdfWriter loop *\([0-9.]*\) s.*/\1/p' <<<"$uscita")"
