#!/usr/bin/env bash
# The capacity scheduler planning 2,000 production orders of five phases
# each (half of them sub-orders of the other half; 50 phase codes of 8 hours
# a day, weekends ignored; phase times of 1 to 5 days) in mode "elabora
# tutti gli ordini di produzione", from Conferma to its two grids filled,
# every statement it sends recorded with its bound values. Against a bare
# Connector/C loop replaying those statements on a fresh copy of the same
# data. Prints both times, the ratio and the statements per phase, and
# checks that both ways left the same plan.
#   bench/datconfas/run_bench.sh [work folder] [orders]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-datconfas}")
ordini=${2:-2000}
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_datconfas
avvia_server_bench

schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
finiti=$(( ordini / 2 ))
dati="$work/dati.sql"
{
  echo "DROP DATABASE IF EXISTS arc; DROP DATABASE IF EXISTS arc_bench; DROP DATABASE IF EXISTS arc_ordinamento;"
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  for foglio in dit01 dit02 dit03 dit04 dit05; do echo "INSERT INTO $foglio (codice) VALUES ('B1');"; done
  echo "INSERT INTO prg (codice, descrizione, record_standard) VALUES ('DATCONFAS', 'date lavorazione fasi', 'no');"
  echo "CREATE DATABASE arc_ordinamento CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_ordinamento;"
  schema arc_ordinamento
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  cat <<SQL
INSERT INTO gio (giorno) SELECT DATE_ADD('2025-01-01', INTERVAL seq DAY) FROM seq_0_to_7300;
INSERT INTO art (codice, descrizione1) VALUES ('A', 'finito'), ('S', 'semilavorato');
INSERT INTO fas (codice, descrizione, tipo_operazione, specifica_tum, ore_giornaliere, ignora_sabato, ignora_domenica)
  SELECT CONCAT('F', LPAD(seq, 2, '0')), CONCAT('fase ', seq), 'globale', 'minuti', 8, 'si', 'si'
  FROM seq_1_to_50;
INSERT INTO opt (progressivo, art_codice, art_codice_finito, progressivo_finito, progressivo_semilavorato, quantita,
    avanzamento_fasi, priorita, numero_documento, serie_documento, data_documento)
  SELECT seq, IF(seq <= $finiti, 'A', 'S'), 'A', IF(seq <= $finiti, seq, seq - $finiti),
    IF(seq <= $finiti, 0, seq - $finiti), 1, 'si', IF(seq <= $finiti, seq MOD 4, 0), seq, 'P', '2025-01-02'
  FROM seq_1_to_$ordini;
INSERT INTO opc (progressivo, sequenza, fas_codice, quantita)
  SELECT o.seq, f.seq * 10, CONCAT('F', LPAD((o.seq * 5 + f.seq) MOD 50 + 1, 2, '0')), 480 * ((o.seq + f.seq) MOD 5 + 1)
  FROM seq_1_to_$ordini o CROSS JOIN seq_1_to_5 f;
ANALYZE TABLE opt, opc, fas, gio;
SQL
} >"$dati"

programma() { esegui_bench "$build/bench/datconfas/vx_bench_datconfas" "$@"; }
valore() { local s=${2#*"$1"=}; echo "${s%% *}"; }
# What a run left: the plan's rows, their time and days, the orders' starts.
impronta() {
  sql -N -B -e "select concat_ws(' ', (select count(*) from arc_ordinamento.datconfas),
    (select sum(quantita) from arc_ordinamento.datconfas), (select max(data) from arc_ordinamento.datconfas),
    (select sum(to_days(data_inizio_lavorazione_datconfas)) from arc_bench.opt))"
}

sql <"$dati" >/dev/null
registro="$work/istruzioni.bin"
esito_vx=$(programma piano arc_bench "$registro")
echo "  run: $esito_vx" >&2
dopo_vx=$(impronta)
sql <"$dati" >/dev/null
esito_c=$(programma nudo arc_bench "$registro")
echo "  run: $esito_c" >&2
if [ "$(impronta)" != "$dopo_vx" ]; then
  echo "the two ways left different plans:" >&2
  printf '  DATCONFAS %s\n  bare      %s\n' "$dopo_vx" "$(impronta)" >&2
  exit 1
fi
v=$(valore vx "$esito_vx")
c=$(valore c "$esito_c")
istruzioni=$(valore statements "$esito_vx")
fasi=$(valore phases "$esito_vx")
echo "$ordini orders of 5 phases ($fasi to plan), mode \"elabora tutti\", Conferma to both grids filled"
printf '  DATCONFAS           %.3f s\n  bare C replay       %.3f s\n' "$v" "$c"
awk -v v="$v" -v c="$c" 'BEGIN { printf "  DATCONFAS / bare C replay: %.2fx\n", v / c }'
awk -v s="$istruzioni" -v f="$fasi" 'BEGIN { printf "  statements: %d, %.1f per phase\n", s, s / f }'
rapporto datconfas "$v" "$c"
