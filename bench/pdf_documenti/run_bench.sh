#!/usr/bin/env bash
# The sales print's PDF mode: 200 reprinted invoices of 100 customers, one
# run and one PDF per invoice, against a bare QPdfWriter loop writing the
# same 200 one-page PDFs with the same texts, in one run. Prints both times
# and the ratio.
#   bench/pdf_documenti/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_pdf_documenti bench-pdf_documenti

# shellcheck source=bench/fatture_bench.sh
source bench/fatture_bench.sh
{
  basi_fatture
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice, stampa_pdf_parte_01, stampa_pdf_parte_02, stampa_pdf_parte_03, stampa_pdf_parte_04, stampa_pdf_parte_05) VALUES ('T1', 'numero documento', 'nessuno', 'nessuno', 'nessuno', 'nessuno');"
  echo "INSERT INTO dit05 (codice) VALUES ('T1');"
  echo "INSERT INTO prg (codice, descrizione, record_standard, testo_query) VALUES ('STAFAIV', 'stampa fatture', 'no', 'select t.* from arc_ordinamento.staven t');"
  basi_fatture_ditta
  anagrafiche_fatture 100
  fatture_anno 200 1 100 evaso
} | sql >/dev/null

echo "200 invoices of 100 customers reprinted in the PDF mode, one PDF each"
mkdir -p -m 700 "$work/runtime"
uscita=$(XDG_RUNTIME_DIR="$work/runtime" VX_TEST_DB_HOST=$VX_TEST_DB_HOST \
  "$build/bench/pdf_documenti/vx_bench_pdf_documenti" "$client" arc arc_bench_ditta 2>>"$work/programma.log")
echo "$uscita"
rapporto_ms pdf_documenti "$uscita"
