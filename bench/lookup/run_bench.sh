#!/usr/bin/env bash
# The lookup window on 100,000 articles against the mariadb client running
# the window's own SELECT with its values written in, in one run: the
# opening ("no filtro", positioned on a value) and one rerun after a typed
# "completo" filter.
#   bench/lookup/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
# shellcheck source=bench/lookup/articoli_bench.sh
source bench/lookup/articoli_bench.sh
uscita=$(bench_articoli "${1:-build}" vx_bench_lookup lookup)
echo "$uscita"
rapporto_ms lookup "$uscita"
