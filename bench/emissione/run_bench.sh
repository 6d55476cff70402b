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
  cat <<SQL
INSERT INTO fvt (progressivo, tipo_documento, tdo_codice, cli_codice, data_documento, serie_documento,
    numero_documento, situazione, ese_codice, tmo_codice, tma_codice, importo_totale)
  SELECT seq, 'fattura immediata', 'FT1', CONCAT('C', LPAD(1 + seq MOD 50, 5, '0')),
    '2024-01-01' + INTERVAL seq MOD 360 DAY, '', seq, 'inserito', '2024', 'VEN', 'M1', 61 FROM seq_1_to_300;
INSERT INTO fvr (progressivo, riga, sequenza, art_codice, quantita, tum_quantita_base, prezzo, importo,
    importo_euro, tum_codice, tma_codice, stampare_riga, situazione)
  SELECT 1 + (seq - 1) DIV 5, 2 * (1 + (seq - 1) MOD 5), 1 + (seq - 1) MOD 5,
    CONCAT('A', LPAD(1 + seq MOD 50, 5, '0')), 2, 2, 5, 10, 10, 'PZ', 'M1', 'si', 'inserito' FROM seq_1_to_1500;
ANALYZE TABLE nom, cli, cfg, art, tdo, tna, fvt, fvr;
SQL
} | sql >/dev/null

echo "300 invoices x 5 fiscal rows, first print of the year, the emission pass alone"
mkdir -p -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" VX_TEST_DB_HOST=$VX_TEST_DB_HOST \
  "$build/bench/emissione/vx_bench_emissione" "$client" arc arc_bench_ditta 2>>"$work/programma.log"
