#!/usr/bin/env bash
# The query viewer (VISESEGUI) opened on 100,000 rows with a situation
# column of the program, footer sums and the user's default layout,
# against the mariadb client running the rewritten SELECT, in one run.
#   bench/viewer/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_viewer bench-viewer
schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }
{
  for d in arc arc_bench; do
    echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  done
  echo "USE arc;"; schema arc
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice) VALUES ('T1');"
  echo "INSERT INTO pgp (prg_codice, campi_sit, join_sit) VALUES ('SITBENCH',"
  echo "  '[righe=m.descrizione] magazzino_descrizione', 'left join magazzini m on m.codice = r.magazzino');"
  echo "USE arc_bench;"
  echo "CREATE TABLE righe (id INT PRIMARY KEY, codice VARCHAR(20), descrizione VARCHAR(60),"
  echo "  quantita DECIMAL(18,6), importo DECIMAL(18,6), magazzino VARCHAR(10));"
  echo "CREATE TABLE magazzini (codice VARCHAR(10) PRIMARY KEY, descrizione VARCHAR(40));"
  echo "INSERT INTO magazzini VALUES ('MAG0', 'sede'), ('MAG1', 'filiale'), ('MAG2', 'deposito esterno');"
  echo "SET SESSION max_recursive_iterations = 200000;"
  echo "INSERT INTO righe WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999)"
  echo "  SELECT i, CONCAT('ART', LPAD(i, 6, '0')), CONCAT('Articolo di prova numero ', i), i % 97,"
  echo "  (i % 10000) / 100, CONCAT('MAG', i % 3) FROM n;"
} | sql
mkdir -p -m 700 "$work/runtime"
uscita=$(XDG_RUNTIME_DIR="$work/runtime" VX_TEST_DB_HOST=$VX_TEST_DB_HOST \
  "$build/bench/viewer/vx_bench_viewer" "$client" arc arc_bench 2>>"$work/programma.log")
echo "$uscita"
rapporto_ms viewer "$uscita"
