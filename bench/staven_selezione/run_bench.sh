#!/usr/bin/env bash
# The sales print's selection on 2,000 invoices of ten rows each (200
# customers, 50 articles), all waiting for their first print: the driver's
# query built and opened, against the mariadb client running the same
# SELECT with its values written in, in one run. Prints both times, the
# ratio, and the EXPLAIN of the SELECT with the keys the header and row
# tables are read by.
#   bench/staven_selezione/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_staven_selezione bench-staven_selezione

schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }
{
  for d in arc arc_bench_ditta; do
    echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  done
  echo "USE arc;"; schema arc
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice) VALUES ('T1');"
  echo "INSERT INTO dit05 (codice) VALUES ('T1');"
  echo "INSERT INTO prg (codice, descrizione, record_standard) VALUES ('STAFAIV', 'stampa fatture', 'no');"
  echo "USE arc_bench_ditta;"; schema ditta
  echo "DELIMITER \$\$"; cat "$top/sql/function_arcdit_mysql/F_FIDO_FATTURARE.sql"; echo "\$\$"; echo "DELIMITER ;"
  cat <<SQL
INSERT INTO tna (codice) VALUES ('IT');
INSERT INTO tdo (codice, tipo_documento) VALUES ('FT1', 'fattura immediata');
INSERT INTO nom (codice, descrizione1, tna_codice) SELECT CONCAT('C', LPAD(seq, 5, '0')), CONCAT('cliente ', seq), 'IT'
  FROM seq_1_to_200;
INSERT INTO cli (codice) SELECT CONCAT('C', LPAD(seq, 5, '0')) FROM seq_1_to_200;
INSERT INTO cfg (tipo, codice) SELECT 'C', CONCAT('C', LPAD(seq, 5, '0')) FROM seq_1_to_200;
INSERT INTO art (codice, descrizione1, tum_codice) SELECT CONCAT('A', LPAD(seq, 5, '0')), CONCAT('articolo ', seq), 'PZ'
  FROM seq_1_to_50;
INSERT INTO fvt (progressivo, tipo_documento, tdo_codice, cli_codice, data_documento, serie_documento, numero_documento,
    situazione, ese_codice, importo_totale)
  SELECT seq, 'fattura immediata', 'FT1', CONCAT('C', LPAD(1 + seq MOD 200, 5, '0')),
    '2024-01-01' + INTERVAL seq MOD 360 DAY, '', 0, 'inserito', '2024', 100 FROM seq_1_to_2000;
INSERT INTO fvr (progressivo, riga, sequenza, art_codice, quantita, prezzo, importo, tum_codice, stampare_riga)
  SELECT 1 + (seq - 1) DIV 10, 2 * (1 + (seq - 1) MOD 10), 1 + (seq - 1) MOD 10,
    CONCAT('A', LPAD(1 + seq MOD 50, 5, '0')), 2, 5, 10, 'PZ', 'si' FROM seq_1_to_20000;
ANALYZE TABLE nom, cli, cfg, art, tdo, tna, fvt, fvr;
SQL
} | sql >/dev/null

export VX_BENCH_SQL_DIR=$work
echo "2,000 invoices x 10 rows, first print of the year"
mkdir -p -m 700 "$work/runtime"
uscita=$(XDG_RUNTIME_DIR="$work/runtime" VX_TEST_DB_HOST=$VX_TEST_DB_HOST \
  "$build/bench/staven_selezione/vx_bench_staven_selezione" "$client" arc arc_bench_ditta 2>>"$work/programma.log")
echo "$uscita"

echo "EXPLAIN of the selection:"
piano=$(sql -B -N arc_bench_ditta -e "set @dit_codice = 'T1'; explain $(cat "$work/selezione.sql")")
sql -t arc_bench_ditta -e "set @dit_codice = 'T1'; explain $(cat "$work/selezione.sql")"
for tabella in fvt fvr; do
  chiave=$(awk -F'\t' -v t="$tabella" '$3 == t { print $6 " (" $2 ", " $5 ")" }' <<<"$piano" | head -1)
  echo "  $tabella read by: $chiave"
done
rapporto_ms staven_selezione "$uscita"
