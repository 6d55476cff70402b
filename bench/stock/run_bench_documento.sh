#!/usr/bin/env bash
# One new stock document of 1,000 rows on a causal with a linked movement
# (the goods moved on to M2) and a bill of materials of two components per
# article (unloaded from M3): the document written by the stock movement
# writer, then the movement screen's generation of both movements, each in
# its transaction. Against a bare Connector/C loop sending the same counter
# calls and inserts into mmt and mmr (and the origin's link to its
# components' movement) in one transaction. The stock rules of the company
# database are on for both. The best of VX_BENCH_ROUNDS (3) runs of each,
# alternating, the movements removed between runs. Prints both times and
# the ratio.
#   bench/stock/run_bench_documento.sh [work folder] [rows]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-documento}")
righe=${2:-1000}
giri=${VX_BENCH_ROUNDS:-3}
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_stock
avvia_server_bench

schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
# The routine and trigger scripts, their statements ended by "#".
routine() { echo "DELIMITER #"; cat "sql/$1.sql"; printf '\nDELIMITER ;\n'; }
{
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  for foglio in dit01 dit02 dit03 dit04 dit05; do echo "INSERT INTO $foglio (codice) VALUES ('B1');"; done
  routine stored_procedure_arc_mysql/P_OTTIENI_VALORE_GENERATORE
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  routine stored_procedure_arcdit_mysql/P_MMR_GIACENZE
  # The screen's header query names the document; one statement, unended.
  cat sql/function_arcdit_mysql/f_documento_alfa.sql; echo ";"
  for t in T_MMR_GIACENZE_AI T_MMR_GIACENZE_AU T_MMR_GIACENZE_AD; do routine "trigger_arcdit_mysql/$t"; done
  cat <<SQL
INSERT INTO tma (codice, descrizione) VALUES ('M1', 'sede'), ('M2', 'filiale'), ('M3', 'produzione');
INSERT INTO tmo (codice, descrizione, esistenza, commesse, lotti, tmo_codice_dsb, tma_codice_dsb) VALUES
  ('CAR', 'carico', 'incrementa', 'no', 'no', 'SCD', 'M3'), ('SCA', 'scarico', 'decrementa', 'no', 'no', '', ''),
  ('SCD', 'scarico componenti', 'decrementa', 'no', 'no', '', '');
INSERT INTO tum (codice, descrizione, decimali) VALUES ('PZ', 'pezzi', 0), ('KG', 'chili', 2);
INSERT INTO art (codice, tipo_articolo, lotti, tum_codice) VALUES ('K1', 'fiscale', 'no', 'PZ'),
  ('K2', 'fiscale', 'no', 'KG');
INSERT INTO art (codice, tipo_articolo, lotti, tum_codice)
  SELECT CONCAT('D', LPAD(seq, 4, '0')), 'fiscale', 'no', 'PZ' FROM seq_1_to_$righe;
INSERT INTO dsb (art_codice_padre, art_codice_figlio, sequenza, quantita)
  SELECT CONCAT('D', LPAD(seq, 4, '0')), 'K1', 1, 2 FROM seq_1_to_$righe
  UNION ALL SELECT CONCAT('D', LPAD(seq, 4, '0')), 'K2', 2, 0.5 FROM seq_1_to_$righe;
ANALYZE TABLE art, tmo, tum, dsb, mmt, mmr, mag;
SQL
} | sql >/dev/null

programma() { esegui_bench "$build/bench/stock/vx_bench_stock" "$1" arc_bench "$righe"; }
# The seconds of a way's line ("documento=12.345 movements=..."), the line shown.
secondi_di() { echo "  run: $1" >&2; local s=${1#*=}; echo "${s%% *}"; }
migliore() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

# What a run left: the movements by causal with their origin, rows and
# quantities, the link to the components' movement, the stock by deposit.
impronta() {
  sql -N -B arc_bench -e "select concat_ws(' ', (select group_concat(concat(t.tmo_codice, ':', t.tma_codice, ':',
      t.documento_origine, ':', t.doc_progressivo_origine > 0, ':', t.progressivo_collegato_dsb > 0, ':',
      (select count(*) from mmr r where r.progressivo = t.progressivo), ':',
      (select sum(r.quantita_entrate - r.quantita_uscite) from mmr r where r.progressivo = t.progressivo))
      order by t.tmo_codice) from mmt t),
    (select group_concat(concat(tma_codice, '=', esistenza * 1) order by tma_codice) from
      (select tma_codice, sum(esistenza) esistenza from mag group by tma_codice) g))"
}

v="" c=""
for _ in $(seq 1 "$giri"); do
  programma reset >/dev/null
  v=$(migliore "$v" "$(secondi_di "$(programma documento)")")
  dopo_gesmov=$(impronta)
  programma reset >/dev/null
  c=$(migliore "$c" "$(secondi_di "$(programma c_documento)")")
  if [ "$(impronta)" != "$dopo_gesmov" ]; then
    echo "the two ways wrote different movements:" >&2
    printf '  GESMOV %s\n  bare   %s\n' "$dopo_gesmov" "$(impronta)" >&2
    exit 1
  fi
done
echo "a new document of $righe rows with its linked movement and its components' movement (2 per row)"
echo "  each run: $(impronta); the same movements both ways; best of $giri"
printf '  TMOVMAG + GESMOV generation %.3f s\n  bare C loop                 %.3f s\n' "$v" "$c"
awk -v v="$v" -v c="$c" 'BEGIN { printf "  GESMOV / bare C loop: %.2fx\n", v / c }'
