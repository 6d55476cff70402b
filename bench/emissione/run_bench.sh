#!/usr/bin/env bash
# The sales print's emission pass: 300 invoices of five fiscal rows each,
# all waiting for their first print, the work table filled by the run, then
# the pass alone (each invoice "evaso" with its stock movement of five rows
# and its contact entry, one transaction per invoice) against a bare
# Connector/C program doing the same header and row updates and the same
# mmt, mmr and ccf inserts in one transaction per invoice, in one run.
# Prints both times and the ratio.
#   bench/emissione/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_emissione bench-emissione

# shellcheck source=bench/fatture_bench.sh
source bench/fatture_bench.sh
{
  basi_fatture
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice) VALUES ('T1');"
  echo "INSERT INTO dit05 (codice) VALUES ('T1');"
  echo "INSERT INTO prg (codice, descrizione, record_standard) VALUES ('STAFAIV', 'stampa fatture', 'no');"
  basi_fatture_ditta
  anagrafiche_fatture 50
  fatture_anno 300 5 50 inserito
} | sql >/dev/null

echo "300 invoices x 5 fiscal rows, first print of the year, the emission pass alone"
mkdir -p -m 700 "$work/runtime"
uscita=$(XDG_RUNTIME_DIR="$work/runtime" VX_TEST_DB_HOST=$VX_TEST_DB_HOST \
  "$build/bench/emissione/vx_bench_emissione" "$client" arc arc_bench_ditta 2>>"$work/programma.log")
echo "$uscita"
rapporto_ms emissione "$uscita"
