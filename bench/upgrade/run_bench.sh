#!/usr/bin/env bash
# The upgrade tool's full run against the mariadb client running the same
# statements, in one run: a system, a work and three company databases (the
# base tables of sql/schema/ plus 40 tables of articles-like size each) and
# an installation whose script folders hold functions, procedures, triggers
# and foreign keys; option "cancella e ricrea tutti", as an installed
# release forces. The tool's statements are collected from the server's
# general log on a first run; each timed pass then starts from fresh
# databases and a fresh installation.
#   bench/upgrade/run_bench.sh [work folder]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one;
# VX_BENCH_ROUNDS the number of timed passes (default 3, the best counts).
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
work=$(realpath -m "${1:-build-bench-upgrade}")
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_upgrade
avvia_server_bench

ditte=(B1 B2 B3)
schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }

# 40 tables with the audit columns and a code index; one parent and one
# child with a foreign key; ten of them in the change log.
tabelle_ditta() {
  for i in $(seq -w 1 40); do
    echo "CREATE TABLE tab_$i (id INT AUTO_INCREMENT PRIMARY KEY, utente_creazione VARCHAR(8) DEFAULT '',"
    echo "  data_ora_creazione DATETIME, utente VARCHAR(8) DEFAULT '', data_ora DATETIME, id_origine INT DEFAULT 0,"
    echo "  codice VARCHAR(20) DEFAULT '', descrizione VARCHAR(80) DEFAULT '', importo DECIMAL(18,6) DEFAULT 0,"
    echo "  UNIQUE KEY TAB_${i}_CODICE (codice));"
  done
  echo "CREATE TABLE padre (id INT AUTO_INCREMENT PRIMARY KEY, codice VARCHAR(8));"
  echo "CREATE TABLE figlio (id INT AUTO_INCREMENT PRIMARY KEY, padre_id INT,"
  echo "  CONSTRAINT figlio_foreign_key FOREIGN KEY (padre_id) REFERENCES padre (id));"
  for i in $(seq -w 1 10); do echo "INSERT INTO asm (codice) VALUES ('TAB_$i');"; done
}

prepara_database() {
  {
    for d in arc arc_ordinamento "${ditte[@]/#/arc_}"; do
      d=${d,,}
      echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
    done
    echo "USE arc;"; schema arc
    echo "INSERT INTO qvx (codice, versione) VALUES ('G', '11.00');"
    for c in "${ditte[@]}"; do echo "INSERT INTO dit (codice) VALUES ('$c');"; done
    for i in $(seq 1 200); do echo "INSERT INTO prg (codice, record_standard) VALUES ('P$i', 'si');"; done
    echo "USE arc_ordinamento;"; schema arc_ordinamento
    for c in "${ditte[@]}"; do echo "USE arc_${c,,};"; schema ditta; tabelle_ditta; done
  } | sql
}

prepara_installazione() {
  local inst=$work/inst
  rm -rf "$inst"
  mkdir -p "$inst/exe"
  for d in "$top"/sql/*_mysql*; do cp -r "$d" "$inst/"; done
  printf '[gestione archivi]\r\nserver=%s\r\nserver_porta=%s\r\n' "$VX_TEST_DB_HOST" "$VX_TEST_DB_PORT" >"$inst/exe/vx.cfg"
  for k in arc arcdit; do
    for i in $(seq -w 1 20); do
      echo "create function f_${k}_$i(x int) returns int deterministic return x + $i" \
        >"$inst/function_${k}_mysql/f_${k}_$i.sql"
    done
    for i in $(seq -w 1 10); do
      printf 'create procedure p_%s_%s(in x int)\nbegin\n  select x + %s;\nend\n' "$k" "$i" "$i" \
        >"$inst/stored_procedure_${k}_mysql/p_${k}_$i.sql"
    done
    echo "create function f_${k}_cliente(x int) returns int deterministic return x * 3" \
      >"$inst/function_${k}_mysql_personalizzate/f_${k}_cliente.sql"
  done
  for i in $(seq -w 11 20); do
    printf 'create trigger T_TAB_%s_AI after insert on tab_%s for each row\nbegin\n  insert into sma (nome_tabella, id_tabella, tipo_modifica) values (%s, new.id, %s);\nend\n' \
      "$i" "$i" "'TAB_$i'" "'I'" >"$inst/trigger_arcdit_mysql/T_TAB_${i}_AI.sql"
  done
  echo "alter table figlio add constraint figlio_foreign_key foreign key (padre_id) references padre (id)" \
    >"$inst/foreign_arcdit_mysql/figlio.sql"
  for i in $(seq 1 300); do echo "insert into prg (codice, descrizione) values ('N$i', 'programma $i');"; done \
    >"$inst/exe/prg.sql"
}

struttura() {
  sql -N -B -e "select concat((select count(*) from information_schema.tables where table_schema like 'arc%'), ' tables, ',
    (select count(*) from information_schema.triggers where trigger_schema like 'arc%'), ' triggers, ',
    (select count(*) from information_schema.routines where routine_schema like 'arc%'), ' routines, ',
    (select count(*) from information_schema.table_constraints where constraint_type = 'FOREIGN KEY'
       and table_schema like 'arc%'), ' foreign keys, ',
    (select count(*) from information_schema.columns where table_schema like 'arc%'), ' columns, version ',
    (select versione from arc.qvx where codice = 'G'))"
}

strumento() {
  QT_QPA_PLATFORM=offscreen VX_BENCH_DB_USER="$VX_TEST_DB_USER" VX_BENCH_DB_PASSWORD="$VX_TEST_DB_PASSWORD" \
    "$build/bench/upgrade/vx_bench_upgrade" "$work/inst/exe"
}

# The tool's statements, in the order the server received them, as a script
# for the client: each session's current database is followed.
prepara_database; prepara_installazione
sql -e "truncate mysql.general_log; set global log_output = 'TABLE'; set global general_log = 1"
strumento >/dev/null
sql -e "set global general_log = 0"
sql --raw -N -B -e "select concat(thread_id, char(1), command_type, char(1), argument, char(2))
  from mysql.general_log where command_type in ('Connect', 'Init DB', 'Query')
  and argument not like '%general_log%'" \
  | awk 'BEGIN { RS = "\002\n"; FS = "\001"; print "delimiter ~~~~" }
    $2 == "Connect" { a = $3; db[$1] = ""; if (sub(/.* on /, "", a)) { sub(/ using .*/, "", a); db[$1] = a }; next }
    $2 == "Init DB" { db[$1] = $3; next }
    $2 == "Query" {
      if (db[$1] != "" && db[$1] != corrente) { print "use `" db[$1] "`\n~~~~"; corrente = db[$1] }
      print $3 "\n~~~~"; n_istruzioni++ }
    END { print n_istruzioni > "/dev/stderr" }' >"$work/istruzioni.sql" 2>"$work/conta"
atteso=$(struttura)

best_vx=""; best_client=""
for _ in $(seq 1 "${VX_BENCH_ROUNDS:-3}"); do
  prepara_database; prepara_installazione
  # The tool's whole process, as the client's: start-up included.
  start=$(date +%s%N)
  strumento >/dev/null
  s=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
  [ "$(struttura)" = "$atteso" ] || { echo "the tool's run gave another structure" >&2; exit 1; }
  prepara_database; prepara_installazione
  start=$(date +%s%N)
  # --force: the statements the tool lets fail fail here too.
  sql --force <"$work/istruzioni.sql" >/dev/null 2>&1
  c=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
  [ "$(struttura)" = "$atteso" ] || { echo "the client's run gave another structure" >&2; exit 1; }
  if [ -z "$best_vx" ] || awk "BEGIN{exit !($s < $best_vx)}"; then best_vx=$s; fi
  if [ -z "$best_client" ] || awk "BEGIN{exit !($c < $best_client)}"; then best_client=$c; fi
done
echo "$atteso; $(cat "$work/conta") statements"
printf 'upgrade tool %.3f s\nmariadb      %.3f s\n' "$best_vx" "$best_client"
awk -v v="$best_vx" -v u="$best_client" 'BEGIN { printf "tool / mariadb: %.2fx\n", v / u }'
rapporto upgrade "$best_vx" "$best_client"
