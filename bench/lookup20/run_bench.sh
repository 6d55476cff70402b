#!/usr/bin/env bash
# The browse window on 100,000 articles against the mariadb client, in one
# run: the opening ("no filtro", every row loaded) against the window's own
# SELECT, and a typed global filter against that SELECT with the filter as an
# OR of LIKEs over the visible columns in its WHERE.
#   bench/lookup20/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
build=${1:-build}
cmake --build "$build" --target vx_bench_lookup20 >/dev/null
work=$(realpath -m "$build/bench-lookup20")
mkdir -p "$work"
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_server_bench
schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }
{
  for d in arc_bench arc_bench_ditta; do
    echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  done
  echo "USE arc_bench;"; schema arc
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice) VALUES ('T1');"
  echo "INSERT INTO vis (utn_codice, codice, descrizione, codice_ritorno, testo_sql) VALUES ('VELM', 'ART', 'articoli',"
  echo "  'art.codice', 'select art.codice \"Codice\", art.descrizione \"Descrizione\", art.tum_codice \"um\" from art"
  echo "  where lower(art.codice) like :x order by art.codice');"
  echo "USE arc_bench_ditta;"; schema ditta
  echo "SET SESSION max_recursive_iterations = 200000;"
  echo "INSERT INTO art (codice, descrizione, tum_codice) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL"
  echo "  SELECT i + 1 FROM n WHERE i < 100000) SELECT CONCAT('A', LPAD(i, 6, '0')), CONCAT('articolo numero ', i), 'PZ' FROM n;"
} | sql
VX_TEST_DB_HOST=$VX_TEST_DB_HOST "$build/bench/lookup20/vx_bench_lookup20" "$client" arc_bench arc_bench_ditta
