#!/usr/bin/env bash
# The sales print's run filling its work table: 2,000 invoices of five rows
# each (200 customers, 50 articles), all waiting for their first print, the
# selection opened and the run writing staven (no report), against a bare
# Connector/C program running the same selection and the same 10,000
# prepared inserts with the values the run wrote, in one run. Prints both
# times, the ratio, and the EXPLAIN of the CONAI summary's lookup with the
# key it reads the work table by.
#   bench/staven_riempimento/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_staven_riempimento bench-staven_riempimento

schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }
{
  for d in arc arc_ordinamento arc_bench_ditta; do
    echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  done
  echo "USE arc;"; schema arc
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice) VALUES ('T1');"
  echo "INSERT INTO dit05 (codice) VALUES ('T1');"
  echo "INSERT INTO prg (codice, descrizione, record_standard) VALUES ('STAFAIV', 'stampa fatture', 'no');"
  echo "USE arc_ordinamento;"; schema arc_ordinamento
  echo "USE arc_bench_ditta;"; schema ditta
  echo "DELIMITER \$\$"; cat "$top/sql/function_arcdit_mysql/F_FIDO_FATTURARE.sql"; echo "\$\$"; echo "DELIMITER ;"
  cat <<SQL
INSERT INTO tna (codice, descrizione, codice_iso) VALUES ('IT', 'Italia', 'IT');
INSERT INTO tdo (codice, tipo_documento, oggetto_mail) VALUES ('FT1', 'fattura immediata', 'Fattura %numero%');
INSERT INTO tpa (codice, descrizione, numero_rate, tipo_rate, giorni_prima_rata_fisse, giorni_rate_fisse)
  VALUES ('P2', 'due rate', 2, 'costanti', 30, 30);
INSERT INTO nom (codice, descrizione1, via, cap, citta, tna_codice, partita_iva)
  SELECT CONCAT('C', LPAD(seq, 5, '0')), CONCAT('cliente ', seq), 'via Roma 1', '20100', 'Milano', 'IT', '01234567890'
  FROM seq_1_to_200;
INSERT INTO cli (codice) SELECT CONCAT('C', LPAD(seq, 5, '0')) FROM seq_1_to_200;
INSERT INTO cfg (tipo, codice) SELECT 'C', CONCAT('C', LPAD(seq, 5, '0')) FROM seq_1_to_200;
INSERT INTO art (codice, descrizione1, tum_codice, peso_lordo) SELECT CONCAT('A', LPAD(seq, 5, '0')),
  CONCAT('articolo ', seq), 'PZ', 1.5 FROM seq_1_to_50;
INSERT INTO tum (codice) VALUES ('PZ');
INSERT INTO fvt (progressivo, tipo_documento, tdo_codice, cli_codice, tpa_codice, data_documento, serie_documento,
    numero_documento, situazione, ese_codice, importo_totale, importo_totale_imponibile, importo_totale_iva)
  SELECT seq, 'fattura immediata', 'FT1', CONCAT('C', LPAD(1 + seq MOD 200, 5, '0')), 'P2',
    '2024-01-01' + INTERVAL seq MOD 360 DAY, '', seq, 'inserito', '2024', 61, 50, 11 FROM seq_1_to_2000;
INSERT INTO fvr (progressivo, riga, sequenza, art_codice, quantita, prezzo, importo, tum_codice, stampare_riga)
  SELECT 1 + (seq - 1) DIV 5, 2 * (1 + (seq - 1) MOD 5), 1 + (seq - 1) MOD 5,
    CONCAT('A', LPAD(1 + seq MOD 50, 5, '0')), 2, 5, 10, 'PZ', 'si' FROM seq_1_to_10000;
ANALYZE TABLE nom, cli, cfg, art, tdo, tna, tpa, fvt, fvr;
SQL
} | sql >/dev/null

programma() {
  mkdir -p -m 700 "$work/runtime"
  XDG_RUNTIME_DIR="$work/runtime" VX_TEST_DB_HOST=$VX_TEST_DB_HOST \
    "$build/bench/staven_riempimento/vx_bench_staven_riempimento" "$client" arc arc_bench_ditta 2>>"$work/programma.log"
}

# VX_BENCH_STATEMENTS=1: the statements of one run per document, from the
# server's general log, by kind (literals masked), and in all. Only the
# head of each text is masked: a multi-row insert runs to megabytes.
if [ -n "${VX_BENCH_STATEMENTS:-}" ]; then
  sql -N -B -e "SET GLOBAL general_log = 0; SET GLOBAL log_output = 'TABLE'; TRUNCATE mysql.general_log;"
  sql -N -B -e "SET GLOBAL general_log = 1;"
  VX_BENCH_UNA_STAMPA=1 programma
  sql -N -B -e "SET GLOBAL general_log = 0;"
  echo "statements per document of one run, by kind:"
  sql -N -B mysql <<SQL
SELECT ROUND(COUNT(*) / 2000, 2), k FROM (SELECT LEFT(REGEXP_REPLACE(REGEXP_REPLACE(LEFT(CONVERT(argument USING utf8mb4),
  400), '\\'[^\\']*\\'', '?'), '[0-9]+(\\.[0-9]+)?', 'N'), 100) k FROM general_log
  WHERE command_type IN ('Query', 'Execute')) q GROUP BY k HAVING COUNT(*) >= 1000 ORDER BY 1 DESC;
SELECT 'per document', ROUND(COUNT(*) / 2000, 2) FROM general_log WHERE command_type IN ('Query', 'Execute');
SQL
fi

echo "2,000 invoices x 5 rows, first print of the year, the work table filled"
line=$(programma)
echo "$line"

# The summary's lookup of an article's record, as the run binds it.
ricerca="select quantita_conai, note from staven where utn_codice = 'MARIO' and ordinamento = '' and
  data_documento = '2024-01-02' and serie_documento = '' and numero_documento = 1 and codice = 1 and
  art_codice = 'A00001' and sequenza = 999999999 and riga = '999999999' limit 1"
echo "EXPLAIN of the CONAI summary's lookup:"
sql -t arc_ordinamento -e "analyze table staven; explain $ricerca" | tail -n +5
chiave=$(sql -B -N arc_ordinamento -e "explain $ricerca" | awk -F'\t' '{ print $6 }')
echo "  staven read by: $chiave"
rapporto_ms staven_riempimento "$line"
