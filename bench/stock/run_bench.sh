#!/usr/bin/env bash
# 1,000 stock movements of 20 rows, every row an unload on a job causal and
# half of them of lot-managed articles whose lots are allocated first in
# first out, written by the stock movement writer in one transaction. Against
# a bare Connector/C loop sending the statements the writer's work comes down
# to (counter calls, inserts into mmt, mmr, cmm and ltm, the locked read of
# the candidate lots) in one transaction. The stock and lot rules of the
# company database are on for both. The best of VX_BENCH_ROUNDS (3) runs of
# each, alternating, the movements removed between runs. Prints both times
# and the ratio.
#   bench/stock/run_bench.sh [work folder] [movements] [rows]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-stock}")
movimenti=${2:-1000}
righe=${3:-20}
giri=${VX_BENCH_ROUNDS:-3}
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_stock
avvia_server_bench

schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
# The routine and trigger scripts, their statements ended by "#".
routine() { echo "DELIMITER #"; cat "sql/$1.sql"; printf '\nDELIMITER ;\n'; }
lotti_per_articolo=3
# The odd articles.
articoli_lotti=$(( (righe + 1) / 2 ))
# Each run drains the first lot of an article, then the next.
stock_lotto=$(( movimenti / lotti_per_articolo + 1 ))
{
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  for foglio in dit01 dit02 dit03 dit04 dit05; do echo "INSERT INTO $foglio (codice) VALUES ('B1');"; done
  routine stored_procedure_arc_mysql/P_OTTIENI_VALORE_GENERATORE
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  for p in P_MMR_GIACENZE P_LTM_LOTTI; do routine "stored_procedure_arcdit_mysql/$p"; done
  for t in T_MMR_GIACENZE_AI T_MMR_GIACENZE_AU T_MMR_GIACENZE_AD T_LTM_LOTTI_AI T_LTM_LOTTI_AU T_LTM_LOTTI_AD; do
    routine "trigger_arcdit_mysql/$t"
  done
  cat <<SQL
INSERT INTO tma (codice, descrizione) VALUES ('M1', 'sede');
INSERT INTO tmo (codice, descrizione, esistenza, commesse, lotti) VALUES ('SCA', 'scarico', 'decrementa', 'si', 'si');
INSERT INTO cms (codice, descrizione1) VALUES ('C1', 'cantiere');
INSERT INTO cmt (cms_codice, tipologia, descrizione) VALUES ('C1', 'MAT', 'materiale');
INSERT INTO art (codice, tipo_articolo, lotti, scarico_lotti_automatico)
  SELECT CONCAT('A', LPAD(seq, 2, '0')), 'fiscale', IF(seq MOD 2 = 1, 'si', 'no'),
    IF(seq MOD 2 = 1, 'fifo', 'nessuno') FROM seq_1_to_$righe;
INSERT INTO ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, quantita_entrate, documento_origine)
  SELECT 1000000 + seq, CONCAT('A', LPAD(1 + 2 * ((seq - 1) DIV $lotti_per_articolo), 2, '0')),
    CONCAT('L', (seq - 1) MOD $lotti_per_articolo), 'M1', 'incrementa', $stock_lotto, $stock_lotto, 'carico'
  FROM seq_1_to_$(( articoli_lotti * lotti_per_articolo ));
UPDATE lot SET data_ora_creazione = DATE_ADD('2024-01-01', INTERVAL SUBSTRING(lotto, 2) DAY);
ANALYZE TABLE art, tmo, ltp, lot, ltm, mmt, mmr, cmm, mag;
SQL
} | sql >/dev/null

programma() { esegui_bench "$build/bench/stock/vx_bench_stock" "$1" arc_bench "$movimenti" "$righe"; }
# The seconds of a way's line ("movmag=12.345 movements=..."), the line shown.
secondi_di() { echo "  run: $1" >&2; local s=${1#*=}; echo "${s%% *}"; }
migliore() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

# What a run left: rows, job and lot movements, stock by deposit and by lot.
impronta() {
  sql -N -B arc_bench -e "select concat_ws(' ', (select count(*) from mmt), (select count(*) from mmr),
    (select sum(totale_quantita) from mmt), (select count(*) from cmm), (select sum(importo) from cmm),
    (select count(*) from ltm where documento_origine = 'movimenti magazzino'), (select sum(esistenza) from mag),
    (select group_concat(concat(art_codice, lot_codice, '=', esistenza * 1) order by art_codice, lot_codice)
      from ltp))"
}

v="" c=""
for _ in $(seq 1 "$giri"); do
  programma reset >/dev/null
  v=$(migliore "$v" "$(secondi_di "$(programma movmag)")")
  dopo_movmag=$(impronta)
  programma reset >/dev/null
  c=$(migliore "$c" "$(secondi_di "$(programma c)")")
  if [ "$(impronta)" != "$dopo_movmag" ]; then
    echo "the two ways wrote different movements:" >&2
    printf '  TMOVMAG %s\n  bare    %s\n' "$dopo_movmag" "$(impronta)" >&2
    exit 1
  fi
done
righe_lotti=$(sql -N -B arc_bench -e "select count(*) from ltm where documento_origine = 'movimenti magazzino'")
sottozero=$(sql -N -B arc_bench -e "select count(*) from ltp where esistenza < 0")
echo "$movimenti movements of $righe rows on a job causal, half of them lot-managed, one transaction each way"
echo "  each run: $righe_lotti lot movements, $sottozero lot stocks below 0, the same rows both ways; best of $giri"
printf '  TMOVMAG     %.3f s\n  bare C loop %.3f s\n' "$v" "$c"
awk -v v="$v" -v c="$c" 'BEGIN { printf "  TMOVMAG / bare C loop: %.2fx\n", v / c }'
rapporto stock "$v" "$c"
