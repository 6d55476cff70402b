#!/usr/bin/env bash
# An archive screen's moves on 100,000 records, with a key of one field (the
# articles) and with a key of two: Ctrl+Home, 1,000 times PgDn, Ctrl+End,
# typed into a screen on the archive base; each move reads the key and then
# the record. Against the mariadb client running the same key and
# record SELECTs, collected from the server's general log on a first run, in
# one session. Prints both times, the ratio, and the plan of the two-field
# Next, which must use the key's index.
#   bench/navigazione/run_bench.sh [work folder]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one;
# VX_BENCH_ROUNDS the number of timed passes (default 5, the best counts).
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-navigazione}")
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_navigazione
avvia_server_bench

righe=100000
passi=1000
schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
{
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  echo "INSERT INTO dit01 (codice) VALUES ('B1'); INSERT INTO prg (codice, descrizione, modulo) VALUES ('BENCHNAV', 'BENCHNAV', 5);"
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  cat <<SQL
INSERT INTO art (codice, descrizione, tum_codice)
  SELECT LPAD(seq, 8, '0'), CONCAT('articolo numero ', seq), 'PZ' FROM seq_1_to_$righe;
CREATE TABLE lst (id INT AUTO_INCREMENT PRIMARY KEY, utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME, utente VARCHAR(8) DEFAULT '', data_ora DATETIME, id_origine INT DEFAULT 0,
  listino INT, riga INT, descrizione VARCHAR(120) DEFAULT '', prezzo DECIMAL(18,6) DEFAULT 0, note TEXT,
  UNIQUE KEY LST_CODICE (listino, riga));
INSERT INTO lst (listino, riga, descrizione, prezzo, note, data_ora)
  SELECT seq DIV 100 + 1, seq MOD 100 + 1, CONCAT('riga ', seq), seq / 100, REPEAT('n', 200), NOW()
  FROM seq_0_to_$((righe - 1));
ANALYZE TABLE art, lst;
SQL
} | sql >/dev/null

mkdir -p -m 700 "$work/runtime"
programma() {
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen VX_BENCH_DB_HOST="$VX_TEST_DB_HOST" VX_BENCH_DB_PORT="$VX_TEST_DB_PORT" \
    VX_BENCH_DB_USER="$VX_TEST_DB_USER" VX_BENCH_DB_PASSWORD="$VX_TEST_DB_PASSWORD" \
    "$build/bench/navigazione/vx_bench_navigazione" arc_bench "$1" "$2" "$passi" 2>>"$work/programma.log"
}

secondi() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }

# The screen's key and record SELECTs on the table, in the order the server
# received them; the screen's start-up reads other tables.
raccogli() {
  sql -e "truncate mysql.general_log; set global log_output = 'TABLE'; set global general_log = 1"
  programma "$1" "$2" >/dev/null
  sql -e "set global general_log = 0"
  sql --raw -N -B -e "select concat(argument, char(2)) from mysql.general_log where command_type = 'Query'
    and (argument like 'select % from $1 where %') and argument not like '% limit 0'" \
    | awk 'BEGIN { RS = "\002\n"; print "use arc_bench" } { print $0 ";" }' >"$work/istruzioni_$1.sql"
}

for caso in "art codice" "lst listino,riga"; do
  read -r tabella chiave <<<"$caso"
  raccogli "$tabella" "$chiave"
  n=$(grep -c '^select' "$work/istruzioni_$tabella.sql" || true)
  best_vx=""; best_client=""; best_mosse=""; mosse=""
  for _ in $(seq 1 "${VX_BENCH_ROUNDS:-5}"); do
    start=$(date +%s%N)
    risultato=$(programma "$tabella" "$chiave")
    s=$(secondi "$start" "$(date +%s%N)")
    m=${risultato#moves=}; m=${m%% *}
    start=$(date +%s%N)
    sql <"$work/istruzioni_$tabella.sql" >/dev/null
    c=$(secondi "$start" "$(date +%s%N)")
    if [ -z "$best_vx" ] || awk "BEGIN{exit !($s < $best_vx)}"; then best_vx=$s; fi
    if [ -z "$best_mosse" ] || awk "BEGIN{exit !($m < $best_mosse)}"; then best_mosse=$m; mosse=$risultato; fi
    if [ -z "$best_client" ] || awk "BEGIN{exit !($c < $best_client)}"; then best_client=$c; fi
  done
  echo "table $tabella, key ($chiave), $righe rows: Ctrl+Home, $passi x PgDn, Ctrl+End; $n SELECTs"
  echo "  screen: $mosse"
  printf '  screen moves   %.3f s (its whole process %.3f s)\n  mariadb        %.3f s\n' "$best_mosse" "$best_vx" \
    "$best_client"
  awk -v v="$best_mosse" -v u="$best_client" 'BEGIN { printf "  screen moves / mariadb: %.2fx\n", v / u }'
done

echo "plan of the two-field Next:"
successivo=$(grep -m1 'limit 2' "$work/istruzioni_lst.sql")
echo "  $successivo"
sql -t -e "use arc_bench; explain ${successivo%;}"
