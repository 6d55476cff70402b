#!/usr/bin/env bash
# The print program of the tests (STAMPAPROVA) run from its form to PDF on
# 20,000 rows of five fields, against the mariadb client running its SELECT
# plus the report bench's bare QPainter / QPdfWriter loop drawing the same
# rows, in one run.
#   bench/stampa/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_stampa bench-stampa
schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }
{
  for d in arc arc_bench arc_ordinamento; do
    echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  done
  echo "USE arc;"; schema arc
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice) VALUES ('T1');"
  echo "INSERT INTO prg (codice, descrizione, record_standard) VALUES ('STAMPAPROVA', 'stampa di prova', 'no');"
  # The PDF prints on the default printer; its margins are the bare loop's.
  echo "INSERT INTO prt (codice, stampante, margine_sinistro_verticale, margine_destro_verticale,"
  echo "  margine_alto_verticale, margine_basso_verticale) VALUES ('PD', 'Default', 10, 10, 10, 10);"
  echo "USE arc_ordinamento;"; schema arc_ordinamento
  echo "USE arc_bench;"; schema ditta
  echo "CREATE TABLE righe (id INT PRIMARY KEY, codice VARCHAR(20), descrizione VARCHAR(60), quantita VARCHAR(12),"
  echo "  prezzo VARCHAR(14), magazzino VARCHAR(10));"
  echo "SET SESSION max_recursive_iterations = 200000;"
  echo "INSERT INTO righe WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999)"
  echo "  SELECT i, CONCAT('ART', LPAD(i, 6, '0')), CONCAT('Articolo di prova numero ', i, ' àèìòù'), i % 97,"
  echo "  CONCAT(i % 1000, ',', LPAD(i % 100, 2, '0')), CONCAT('MAG', i % 7) FROM n;"
} | sql
mkdir -p -m 700 "$work/runtime"
uscita=$(XDG_RUNTIME_DIR="$work/runtime" VX_TEST_DB_HOST=$VX_TEST_DB_HOST \
  "$build/bench/stampa/vx_bench_stampa" "$client" arc arc_bench 2>>"$work/programma.log")
echo "$uscita"
# The floor is the client's read and the bare loop together.
secondi_di() { sed -n "s|^$1 *\([0-9.]*\) s\$|\1|p" <<<"$uscita"; }
rapporto stampa "$(secondi_di 'STAMPAPROVA to PDF from Conferma')" \
  "$(awk -v a="$(secondi_di 'mariadb client SELECT')" -v b="$(secondi_di 'bare QPainter/QPdfWriter loop')" 'BEGIN { print a + b }')"
