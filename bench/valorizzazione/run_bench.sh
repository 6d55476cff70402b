#!/usr/bin/env bash
# The inventory valuation of 1,000 articles with 200 movement rows each, every
# article valued by "prezzo medio" at another date (the dynamic average) and
# by "prezzo medio mensile" at the year's end. Against the mariadb client
# running the engine's own SELECTs with their values written in, collected
# from the server's general log on a first run, in one session. Prints both
# times and the ratio.
#   bench/valorizzazione/run_bench.sh [work folder]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one;
# VX_BENCH_ROUNDS the number of timed passes (default 5, the best counts).
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-valorizzazione}")
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_valorizzazione
avvia_server_bench

articoli=1000
righe=200
schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
{
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  echo "INSERT INTO dit05 (codice) VALUES ('B1');"
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  for f in sql/function_arcdit_mysql/*.sql; do cat "$f"; echo ";"; done
  cat <<SQL
INSERT INTO tma (codice, proprieta) VALUES ('M1', 'si');
INSERT INTO tmo (codice, valorizzazione, ultimi_valori, tipo_movimento) VALUES
  ('AP', 'incrementa', '', 'apertura inventario'), ('CA', 'incrementa', 'carico', ''), ('SC', 'decrementa', '', '');
INSERT INTO art (codice, descrizione) SELECT CONCAT('A', LPAD(seq, 6, '0')), CONCAT('articolo ', seq)
  FROM seq_1_to_$articoli;
INSERT INTO mmt (progressivo, tmo_codice, tma_codice, ese_codice, data_registrazione)
  SELECT seq, CASE WHEN (seq - 1) MOD $righe = 0 THEN 'AP' WHEN (seq - 1) MOD 5 = 4 THEN 'SC' ELSE 'CA' END,
    'M1', '2024', '2024-01-01' + INTERVAL ((seq - 1) MOD $righe) * 364 DIV ($righe - 1) DAY
  FROM seq_1_to_$((articoli * righe));
INSERT INTO mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate, quantita_uscite,
    importo_euro)
  SELECT mmt.progressivo, 1, CONCAT('A', LPAD((mmt.progressivo - 1) DIV $righe + 1, 6, '0')), 'M1',
    1 + mmt.progressivo MOD 7, IF(mmt.tmo_codice = 'SC', 0, 1 + mmt.progressivo MOD 7),
    IF(mmt.tmo_codice = 'SC', 1 + mmt.progressivo MOD 7, 0),
    (1 + mmt.progressivo MOD 7) * IF(mmt.tmo_codice = 'SC', 5, 3 + mmt.progressivo MOD 11)
  FROM mmt;
ANALYZE TABLE art, mmt, mmr, tmo, tma;
SQL
} | sql >/dev/null

mkdir -p -m 700 "$work/runtime"
programma() {
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen VX_BENCH_DB_HOST="$VX_TEST_DB_HOST" \
    VX_BENCH_DB_PORT="$VX_TEST_DB_PORT" VX_BENCH_DB_USER="$VX_TEST_DB_USER" VX_BENCH_DB_PASSWORD="$VX_TEST_DB_PASSWORD" \
    "$build/bench/valorizzazione/vx_bench_valorizzazione" arc_bench "$articoli" 2>>"$work/programma.log"
}

secondi() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }

# The engine's SELECTs on the movements, in the order the server received
# them, after the session variables they read.
sql -e "truncate mysql.general_log; set global log_output = 'TABLE'; set global general_log = 1"
programma >/dev/null
sql -e "set global general_log = 0"
sql --raw -N -B -e "select concat(argument, char(2)) from mysql.general_log where command_type = 'Query'
  and argument like 'select%' and argument like '%from mmr%'" \
  | awk 'BEGIN { RS = "\002\n"; print "use arc_bench; set @dit_codice = '\''B1'\'', @ese_codice = '\''2024'\'', @data_inizio = '\''2024-01-01'\'';" }
         { print $0 ";" }' >"$work/istruzioni.sql"
# One statement per line end with ";", after the line of the session.
n=$(($(grep -c ';$' "$work/istruzioni.sql" || true) - 1))

best_vx=""; best_client=""; risultato=""
for _ in $(seq 1 "${VX_BENCH_ROUNDS:-5}"); do
  r=$(programma)
  v=${r#valuation=}; v=${v%% *}
  start=$(date +%s%N)
  sql <"$work/istruzioni.sql" >/dev/null
  c=$(secondi "$start" "$(date +%s%N)")
  if [ -z "$best_vx" ] || awk "BEGIN{exit !($v < $best_vx)}"; then best_vx=$v; risultato=$r; fi
  if [ -z "$best_client" ] || awk "BEGIN{exit !($c < $best_client)}"; then best_client=$c; fi
done
echo "$articoli articles x $righe movement rows, each by \"prezzo medio\" at 30/09/2024 and \"prezzo medio mensile\"; $n SELECTs"
echo "  engine: $risultato"
printf '  engine valuation %.3f s\n  mariadb          %.3f s\n' "$best_vx" "$best_client"
awk -v v="$best_vx" -v u="$best_client" 'BEGIN { printf "  engine / mariadb: %.2fx\n", v / u }'
rapporto valorizzazione "$best_vx" "$best_client"
