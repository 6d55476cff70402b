#!/usr/bin/env bash
# The pivot grid, zone by month with the sum of the amount and the count,
# over 100,000 sales rows, against the mariadb client running the plain
# SELECT of the same rows, in one run.
#   bench/pivot/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_pivot bench-pivot
{
  echo "DROP DATABASE IF EXISTS arc_bench_pivot; CREATE DATABASE arc_bench_pivot CHARACTER SET utf8mb4;"
  echo "USE arc_bench_pivot;"
  echo "CREATE TABLE vendite (id int PRIMARY KEY, zona varchar(10), mese int, articolo varchar(20),"
  echo "  quantita decimal(18,6), importo decimal(18,6));"
  echo "SET SESSION max_recursive_iterations = 200000;"
  echo "INSERT INTO vendite WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
  echo "  SELECT i, ELT(1 + i % 5, 'Nord', 'Sud', 'Centro', 'Isole', 'Estero'), 1 + i % 12,"
  echo "  CONCAT('A', LPAD(i % 1000, 4, '0')), 1 + i % 7, (i % 10000) / 100 FROM n;"
} | sql
uscita=$("$build/bench/pivot/vx_bench_pivot" "$client" arc_bench_pivot)
echo "$uscita"
rapporto_ms pivot "$uscita"
