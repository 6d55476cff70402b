#!/usr/bin/env bash
# The sales print's plain print to one PDF through the standard sales
# template: 500 reprinted invoices of 40 rows (two pages each) of 100
# customers, from Conferma with the print dialog answered "PDF File", the
# report run over the filled work table against a bare QPainter/QPdfWriter
# loop drawing the same texts at the template's places from the same table
# read by Connector/C, in one run. Prints the fill apart, both times, the
# ratio and the pages of both PDFs.
#   bench/stampa_documenti/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_stampa_documenti bench-stampa_documenti

# shellcheck source=bench/fatture_bench.sh
source bench/fatture_bench.sh
{
  basi_fatture
  # A batch of the whole year: no customer or agent filter asked first.
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice, richiesta_filtri) VALUES ('T1', 'no');"
  echo "INSERT INTO dit05 (codice) VALUES ('T1');"
  echo "INSERT INTO prg (codice, descrizione, record_standard, testo_query) VALUES ('STAFAIV', 'stampa fatture',"
  echo "  'no', 'select t.* from arc_ordinamento.staven t where t.utn_codice = :utn_codice');"
  basi_fatture_ditta
  anagrafiche_fatture 100
  fatture_anno 500 40 100 evaso
} | sql >/dev/null

echo "500 reprinted invoices x 40 rows of 100 customers, one PDF; load $(cut -d' ' -f1-3 /proc/loadavg)"
uscita=$(esegui_bench "$build/bench/stampa_documenti/vx_bench_stampa_documenti" "$client" arc arc_bench_ditta)
echo "$uscita"
rapporto_ms stampa_documenti "$uscita"
