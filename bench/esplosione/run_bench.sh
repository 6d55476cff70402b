#!/usr/bin/env bash
# A new production order of 10 P exploded at all levels: a three-level bill
# of 5,010 lines (P into 10 S, each S into 10 T, each T into 49 of 2,000
# components, so that most components are reached from several parents and
# summed). GESORDP's explosion through the user's work table, against a bare
# Connector/C loop doing the same bill reads per parent and the same work
# table and component-row writes, each on a fresh copy of the data. Prints
# both times and the ratio, and checks that both ways wrote the same rows.
#   bench/esplosione/run_bench.sh [work folder]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-esplosione}")
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_esplosione
avvia_server_bench

schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
dati="$work/dati.sql"
{
  echo "DROP DATABASE IF EXISTS arc; DROP DATABASE IF EXISTS arc_bench; DROP DATABASE IF EXISTS arc_ordinamento;"
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  for foglio in dit01 dit02 dit03 dit04 dit05; do echo "INSERT INTO $foglio (codice) VALUES ('B1');"; done
  echo "UPDATE dit05 SET tipo_esplosione = 'tutti i livelli fino alle materie prime', tma_codice_materie_prime = 'M1';"
  echo "CREATE DATABASE arc_ordinamento CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_ordinamento;"
  schema arc_ordinamento
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  for f in sql/function_arcdit_mysql/*.sql; do cat "$f"; echo ";"; done
  cat <<SQL
INSERT INTO tma (codice, descrizione) VALUES ('M1', 'materie prime');
INSERT INTO art (codice, descrizione1, tipo_articolo) VALUES ('P', 'finito', 'fiscale');
INSERT INTO art (codice, descrizione1, tipo_articolo)
  SELECT CONCAT('S', LPAD(seq, 2, '0')), 'primo livello', 'fiscale' FROM seq_1_to_10;
INSERT INTO art (codice, descrizione1, tipo_articolo)
  SELECT CONCAT('T', LPAD(seq, 3, '0')), 'secondo livello', 'fiscale' FROM seq_1_to_100;
INSERT INTO art (codice, descrizione1, tipo_articolo)
  SELECT CONCAT('C', LPAD(seq, 4, '0')), 'componente', 'fiscale' FROM seq_1_to_2000;
INSERT INTO dsb (art_codice_padre, art_codice_figlio, sequenza, quantita, prezzo, data_inizio)
  SELECT 'P', CONCAT('S', LPAD(seq, 2, '0')), seq * 10, 1, 0, '2000-01-01' FROM seq_1_to_10;
INSERT INTO dsb (art_codice_padre, art_codice_figlio, sequenza, quantita, prezzo, data_inizio)
  SELECT CONCAT('S', LPAD((seq - 1) DIV 10 + 1, 2, '0')), CONCAT('T', LPAD(seq, 3, '0')), seq * 10, 2, 0,
    '2000-01-01' FROM seq_1_to_100;
INSERT INTO dsb (art_codice_padre, art_codice_figlio, sequenza, quantita, prezzo, descrizione, data_inizio)
  SELECT CONCAT('T', LPAD((seq - 1) DIV 49 + 1, 3, '0')), CONCAT('C', LPAD((seq * 7) MOD 2000 + 1, 4, '0')),
    seq, 0.5, 1.25, 'da magazzino', '2000-01-01' FROM seq_1_to_4900;
INSERT INTO opt (progressivo, art_codice, quantita, tipo_esplosione, tma_codice_materie_prime, data_documento,
    numero_documento)
  VALUES (1, 'P', 10, 'tutti i livelli fino alle materie prime', 'M1', '2024-06-01', 1);
ANALYZE TABLE art, dsb, opt;
SQL
} >"$dati"

programma() { esegui_bench "$build/bench/esplosione/vx_bench_esplosione" "$@"; }
valore() { local s=${2#*"$1"=}; echo "${s%% *}"; }
# The component rows written: how many, and their quantities and costs summed.
impronta() {
  sql -N -B -e "select concat_ws(' ', count(*), round(sum(quantita), 4), round(sum(costo_unitario), 4))
    from arc_bench.opr where progressivo = 1"
}

sql <"$dati" >/dev/null
esito_vx=$(programma esplodi arc_bench)
echo "  run: $esito_vx" >&2
dopo_vx=$(impronta)
sql <"$dati" >/dev/null
esito_c=$(programma nudo arc_bench)
echo "  run: $esito_c" >&2
if [ "$(impronta)" != "$dopo_vx" ]; then
  echo "the two ways wrote different rows:" >&2
  printf '  GESORDP %s\n  bare    %s\n' "$dopo_vx" "$(impronta)" >&2
  exit 1
fi
v=$(valore vx "$esito_vx")
c=$(valore c "$esito_c")
echo "an order of a three-level bill of 5,010 lines, all levels: $dopo_vx (rows, quantity, cost)"
printf '  GESORDP explosion   %.3f s\n  bare C loop         %.3f s\n' "$v" "$c"
awk -v v="$v" -v c="$c" 'BEGIN { printf "  GESORDP / bare C loop: %.2fx\n", v / c }'
rapporto esplosione "$v" "$c"
