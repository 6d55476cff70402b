#!/usr/bin/env bash
# The price search on a company of realistic size: 100,000 sales list rows
# (20,000 articles on five lists) with 20,000 breaks, 5,000 personal
# conditions, 2,000 promotions, contracts for a tenth of the customers and
# 200,000 invoice rows. 10,000 "listino vendita" searches and 2,000 "ultimo
# prezzo cliente" searches, against the mariadb client running the engine's
# own SELECTs with their values written in, collected from the server's
# general log on a first run, in one batch. Prints both times, the ratio and
# the plans of the list read and of the last-price read.
#   bench/prezzi/run_bench.sh [work folder]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one;
# VX_BENCH_ROUNDS the number of timed passes (default 5, the best counts).
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-prezzi}")
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_prezzi
avvia_server_bench

articoli=20000
clienti=1000
listini=10000
ultimi=2000
schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
{
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  echo "INSERT INTO dit05 (codice) VALUES ('B1');"
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  cat <<SQL
INSERT INTO tva (codice, cambio, decimali_prezzo) VALUES ('EUR', 1, 2), ('USD', 1.1, 2);
INSERT INTO tiv (codice, percentuale) VALUES ('22', 22);
INSERT INTO tsm (codice, percentuale_01, percentuale_totale) VALUES ('S5', 5, 95), ('S10', 10, 90), ('S15', 15, 85);
INSERT INTO tlv (codice, tva_codice, iva_inclusa) VALUES ('L1', 'EUR', 'no'), ('L2', 'EUR', 'no'),
  ('L3', 'EUR', 'no'), ('L4', 'USD', 'no'), ('L5', 'EUR', 'si');
INSERT INTO tct (codice, tva_codice) VALUES ('K1', 'EUR');
INSERT INTO art (codice, tiv_codice_vendite, tum_codice, ts3_codice)
  SELECT CONCAT('A', LPAD(seq, 6, '0')), '22', 'PZ', CONCAT('T', seq MOD 50) FROM seq_1_to_$articoli;
INSERT INTO nom (codice, tva_codice) SELECT CONCAT('C', LPAD(seq, 5, '0')), IF(seq MOD 20 = 0, 'USD', 'EUR')
  FROM seq_1_to_$clienti;
INSERT INTO cli (codice, tlv_codice, ts1_codice, tsm_codice, tct_codice_01)
  SELECT CONCAT('C', LPAD(seq, 5, '0')), CONCAT('L', 1 + seq MOD 5), CONCAT('G', seq MOD 10),
    IF(seq MOD 7 = 0, 'S5', ''), IF(seq MOD 10 = 0, 'K1', '') FROM seq_1_to_$clienti;
INSERT INTO lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo, tsm_codice, gestione_scaglioni)
  SELECT CONCAT('A', LPAD(1 + (seq - 1) DIV 5, 6, '0')), CONCAT('L', 1 + (seq - 1) MOD 5), '2024-01-01',
    '2024-12-31', 1 + seq MOD 97, IF(seq MOD 3 = 0, 'S10', ''),
    IF((seq - 1) DIV 5 MOD 5 = 0, 'quantita', 'nessuno')
  FROM seq_1_to_$((articoli * 5));
INSERT INTO lsvsc (id_lsv, quantita, prezzo, tsm_codice)
  SELECT id, 5, prezzo - 0.1, 'S5' FROM lsv WHERE gestione_scaglioni = 'quantita';
INSERT INTO cls (cli_codice, ts1_codice, art_codice, ts3_codice, data_inizio, data_fine, prezzo, tsm_codice,
    gestione_scaglioni)
  SELECT IF(seq MOD 5 < 4, CONCAT('C', LPAD(1 + seq MOD $clienti, 5, '0')), ''),
    IF(seq MOD 5 = 4, CONCAT('G', seq MOD 10), ''),
    IF(seq MOD 2 = 0, CONCAT('A', LPAD(1 + (seq * 7919) MOD $articoli, 6, '0')), ''),
    IF(seq MOD 2 = 1, CONCAT('T', seq MOD 50), ''), '2024-01-01', '2024-12-31',
    IF(seq MOD 3 = 0, 0, 2 + seq MOD 50), IF(seq MOD 3 = 0, 'S15', ''), IF(seq MOD 4 = 0, 'quantita', 'nessuno')
  FROM seq_1_to_5000;
INSERT INTO clssc (id_cls, quantita, prezzo) SELECT id, 10, prezzo * 0.9 FROM cls WHERE gestione_scaglioni = 'quantita';
INSERT INTO ctc (tct_codice, art_codice, ts3_codice, data_inizio, data_fine, quantita, prezzo, tsm_codice)
  SELECT 'K1', '', CONCAT('T', seq - 1), '2024-01-01', '2024-12-31', 0, 0, 'S5' FROM seq_1_to_50;
INSERT INTO pca (art_codice, ts3_codice, cli_codice, data_inizio, data_fine, prezzo, tsm_codice, operazione,
    quantita_venduta, quantita_addebitata)
  SELECT CONCAT('A', LPAD(1 + (seq * 104729) MOD $articoli, 6, '0')), '',
    IF(seq MOD 4 = 0, CONCAT('C', LPAD(1 + seq MOD $clienti, 5, '0')), ''), '2024-01-01', '2024-12-31',
    IF(seq MOD 3 = 1, 0, 1 + seq MOD 9), IF(seq MOD 3 = 1, 'S10', ''),
    ELT(1 + seq MOD 3, 'ottimizza', 'somma', ''), IF(seq MOD 5 = 0, 3, 0), IF(seq MOD 5 = 0, 2, 0)
  FROM seq_1_to_2000;
INSERT INTO fvt (progressivo, tipo_documento, data_documento, cli_codice, tva_codice, cambio)
  SELECT seq, 'fattura', '2023-01-01' + INTERVAL seq MOD 700 DAY, CONCAT('C', LPAD(1 + seq MOD $clienti, 5, '0')),
    'EUR', 1 FROM seq_1_to_20000;
INSERT INTO fvr (progressivo, riga, art_codice, prezzo, tsm_codice)
  SELECT 1 + (seq - 1) DIV 10, 1 + (seq - 1) MOD 10,
    CONCAT('A', LPAD(1 + ((1 + (seq - 1) DIV 10) MOD $clienti * 7919 + (seq - 1) MOD 10) MOD $articoli, 6, '0')),
    1 + seq MOD 50, '' FROM seq_1_to_200000;
ANALYZE TABLE art, cli, nom, lsv, lsvsc, cls, clssc, pca, pcasc, ctc, tct, fvt, fvr;
SQL
} | sql >/dev/null

mkdir -p -m 700 "$work/runtime"
programma() {
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen VX_BENCH_DB_HOST="$VX_TEST_DB_HOST" \
    VX_BENCH_DB_PORT="$VX_TEST_DB_PORT" VX_BENCH_DB_USER="$VX_TEST_DB_USER" VX_BENCH_DB_PASSWORD="$VX_TEST_DB_PASSWORD" \
    "$build/bench/prezzi/vx_bench_prezzi" arc_bench "$listini" "$ultimi" "$clienti" "$articoli" \
    2>>"$work/programma.log"
}

secondi() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }

# The engine's SELECTs on the company database, in the order the server
# received them, one a line.
sql -e "truncate mysql.general_log; set global log_output = 'TABLE'; set global general_log = 1"
programma >/dev/null
sql -e "set global general_log = 0"
sql --raw -N -B -e "select concat(argument, char(2)) from mysql.general_log where command_type = 'Query'
  and argument like 'select%' and argument not like '%dit05%' and argument not like '%utn%'
  and argument not like '%@@%'" \
  | awk 'BEGIN { RS = "\002\n"; print "use arc_bench;" } { gsub(/\n/, " "); print $0 ";" }' >"$work/istruzioni.sql"
n=$(($(grep -c ';$' "$work/istruzioni.sql" || true) - 1))

best_l=""; best_u=""; best_client=""; risultato=""
for _ in $(seq 1 "${VX_BENCH_ROUNDS:-5}"); do
  r=$(programma)
  l=${r#listino=}; l=${l%% *}
  u=${r#*ultimo=}; u=${u%% *}
  start=$(date +%s%N)
  sql <"$work/istruzioni.sql" >/dev/null
  c=$(secondi "$start" "$(date +%s%N)")
  t=$(awk -v a="$l" -v b="$u" 'BEGIN { print a + b }')
  if [ -z "$best_l" ] || awk "BEGIN{exit !($t < $best_l + $best_u)}"; then best_l=$l; best_u=$u; risultato=$r; fi
  if [ -z "$best_client" ] || awk "BEGIN{exit !($c < $best_client)}"; then best_client=$c; fi
done
echo "$listini \"listino vendita\" + $ultimi \"ultimo prezzo cliente\" searches; $n SELECTs"
echo "  engine: $risultato"
printf '  engine  %.3f s (lists %.3f s, last prices %.3f s)\n  mariadb %.3f s\n' \
  "$(awk -v a="$best_l" -v b="$best_u" 'BEGIN { print a + b }')" "$best_l" "$best_u" "$best_client"
awk -v a="$best_l" -v b="$best_u" -v u="$best_client" 'BEGIN { printf "  engine / mariadb: %.2fx\n", (a + b) / u }'

# The plans, on one statement of each kind as the engine sent it.
piano() {
  local s
  s=$(grep -m1 -- "$1" "$work/istruzioni.sql" || true)
  [ -n "$s" ] || { echo "  (no statement like $1)"; return; }
  echo "EXPLAIN of: ${s:0:120}..."
  sql -t arc_bench -e "explain ${s%;}"
}
piano "from lsv inner join art"
piano "from fvr"
