#!/usr/bin/env bash
# The browse window on 100,000 articles against the mariadb client, in one
# run: the opening ("no filtro", every row loaded) against the window's own
# SELECT, and a typed global filter against that SELECT with the filter as an
# OR of LIKEs over the visible columns in its WHERE.
#   bench/lookup20/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
# shellcheck source=bench/lookup/articoli_bench.sh
source bench/lookup/articoli_bench.sh
uscita=$(bench_articoli "${1:-build}" vx_bench_lookup20 lookup20)
echo "$uscita"
rapporto_ms lookup20 "$uscita"
