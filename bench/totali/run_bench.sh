#!/usr/bin/env bash
# A purchase invoice of 5,000 VAT-summary rows with a percentage, an amount
# and a cash discount and the four header expenses spread, recomputed 20
# times by the purchase totals engine. Against the mariadb client replaying
# the statements of one recomputation, collected from the server's general
# log, 20 times in one session. Prints both times and the ratio.
#   bench/totali/run_bench.sh [work folder]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-totali}")
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_totali_acquisto
avvia_server_bench

righe=5000
giri=20
schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
{
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  cat <<SQL
INSERT INTO tiv (codice, percentuale) SELECT LPAD(seq, 4, '0'), ELT(1 + seq MOD 3, 4, 10, 22) FROM seq_1_to_$righe;
INSERT INTO tsm (codice, percentuale_totale) VALUES ('S10', 90), ('C2', 98);
INSERT INTO tda (codice) VALUES ('TNO');
INSERT INTO fat (progressivo, tipo_documento, tda_codice, tsm_codice_sconto, tsm_codice, importo_sconto,
    importo_spese_01, importo_spese_02, importo_spese_03, importo_spese_04, iva_ripartita_spese_01,
    iva_ripartita_spese_02, iva_ripartita_spese_03, iva_ripartita_spese_04)
  VALUES (1, 'fattura', 'TNO', 'S10', 'C2', 100, 50, 40, 30, 20, 'si', 'si', 'si', 'si');
INSERT INTO fai (progressivo, tiv_codice, tipo_movimento, importo)
  SELECT 1, LPAD(seq, 4, '0'), 'normale', 10 + seq MOD 97 FROM seq_1_to_$righe;
ANALYZE TABLE tiv, tsm, tda, fat, fai;
SQL
} | sql >/dev/null

programma() { esegui_bench "$build/bench/totali/vx_bench_totali_acquisto" arc_bench "$1"; }

# The statements one recomputation sends on the company connection, in the
# order the server received them.
sql -e "truncate mysql.general_log; set global log_output = 'TABLE'; set global general_log = 1"
programma 1 >/dev/null
sql -e "set global general_log = 0"
sql --raw -N -B -e "select concat(argument, char(2)) from mysql.general_log where command_type = 'Query'
  and (argument like 'select%' or argument like 'update%' or argument like 'insert%' or argument like 'delete%')
  and thread_id in (select thread_id from mysql.general_log where argument like '%from fat%')" \
  | awk 'BEGIN { RS = "\002\n" } { print $0 ";" }' >"$work/ricalcolo.sql"
n=$(grep -c ';$' "$work/ricalcolo.sql" || true)
{
  echo "use arc_bench;"
  for _ in $(seq 1 "$giri"); do cat "$work/ricalcolo.sql"; done
} >"$work/istruzioni.sql"

risultato=$(programma "$giri")
v=${risultato#recompute=}; v=${v%% *}
start=$(date +%s%N)
sql <"$work/istruzioni.sql" >/dev/null
c=$(secondi "$start" "$(date +%s%N)")
echo "purchase invoice of $righe VAT-summary rows, 3 discounts and 4 spread expenses, $giri recomputations; $n statements each"
echo "  engine: $risultato"
printf '  engine  %.3f s\n  mariadb %.3f s\n' "$v" "$c"
awk -v v="$v" -v u="$c" 'BEGIN { printf "  engine / mariadb: %.2fx\n", v / u }'
rapporto totali "$v" "$c"
