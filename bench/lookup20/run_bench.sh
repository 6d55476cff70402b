#!/usr/bin/env bash
# The browse window on 100,000 articles against the mariadb client, in one
# run: the opening ("no filtro", every row loaded) against the window's own
# SELECT, and a typed global filter against that SELECT with the filter as an
# OR of LIKEs over the visible columns in its WHERE.
#   bench/lookup20/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
build=${1:-build}
cmake --build "$build" --target vx_bench_lookup20 >/dev/null
work=$(realpath -m "$build/bench-lookup20")
mkdir -p "$work"
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_server_bench
# shellcheck source=bench/lookup/articoli_bench.sh
source bench/lookup/articoli_bench.sh
carica_articoli_bench
VX_TEST_DB_HOST=$VX_TEST_DB_HOST "$build/bench/lookup20/vx_bench_lookup20" "$client" arc_bench arc_bench_ditta
