#!/usr/bin/env bash
# The lookup window on 100,000 articles against the mariadb client running
# the window's own SELECT with its values written in, in one run: the
# opening ("no filtro", positioned on a value) and one rerun after a typed
# "completo" filter.
#   bench/lookup/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
build=${1:-build}
cmake --build "$build" --target vx_bench_lookup >/dev/null
work=$(realpath -m "$build/bench-lookup")
mkdir -p "$work"
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_server_bench
# shellcheck source=bench/lookup/articoli_bench.sh
source bench/lookup/articoli_bench.sh
carica_articoli_bench
VX_TEST_DB_HOST=$VX_TEST_DB_HOST "$build/bench/lookup/vx_bench_lookup" "$client" arc_bench arc_bench_ditta
