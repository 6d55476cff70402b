#!/usr/bin/env bash
# The order screen's "evadi" of an order of 10 whose 200 semi-finished
# components each have an open sub-order of three components (job
# causals, batch-managed finished article, locations on), all as "saldo"
# with "evasione ordini collegati" in one transaction, every statement it
# sends recorded with its bound values. Against a bare Connector/C loop
# replaying those statements, in the one transaction recorded, on a fresh
# copy of the same data. Prints both times and the ratio, and checks that
# both ways left the same movements.
#   bench/evadi_ordp/run_bench.sh [work folder] [sub-orders]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-evadi-ordp}")
figli=${2:-200}
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_evadi_ordp
avvia_server_bench

schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
routine() { echo "DELIMITER #"; cat "sql/$1.sql"; printf '\nDELIMITER ;\n'; }
dati="$work/dati.sql"
{
  echo "DROP DATABASE IF EXISTS arc; DROP DATABASE IF EXISTS arc_bench; DROP DATABASE IF EXISTS arc_ordinamento;"
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  for foglio in dit01 dit02 dit03 dit04 dit05; do echo "INSERT INTO $foglio (codice) VALUES ('B1');"; done
  echo "UPDATE dit04 SET ubicazione_multipla = 'si';"
  echo "UPDATE dit05 SET tipo_esplosione = 'nessuno';"
  routine stored_procedure_arc_mysql/P_OTTIENI_VALORE_GENERATORE
  echo "CREATE DATABASE arc_ordinamento CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_ordinamento;"
  schema arc_ordinamento
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  for f in sql/function_arcdit_mysql/*.sql; do cat "$f"; echo ";"; done
  for p in P_MMR_GIACENZE P_LTM_LOTTI; do routine "stored_procedure_arcdit_mysql/$p"; done
  for t in T_MMR_GIACENZE_AI T_MMR_GIACENZE_AU T_MMR_GIACENZE_AD T_LTM_LOTTI_AI T_LTM_LOTTI_AU T_LTM_LOTTI_AD; do
    routine "trigger_arcdit_mysql/$t"
  done
  cat <<SQL
INSERT INTO cms (codice, descrizione1) VALUES ('J1', 'commessa');
INSERT INTO cmt (cms_codice, tipologia, descrizione) VALUES ('J1', 'S1', 'produzione');
INSERT INTO tma (codice, descrizione, proprieta) VALUES ('M1', 'magazzino', 'si');
INSERT INTO top (codice, descrizione, avanzamento_fasi) VALUES ('T', 'tipo', 'no');
INSERT INTO tmo (codice, descrizione, esistenza, commesse, lotti) VALUES
  ('SCA', 'scarico produzione', 'decrementa', 'si', 'si'), ('CAR', 'carico produzione', 'incrementa', 'si', 'si');
INSERT INTO tub (codice, descrizione) VALUES ('U1', 'scaffale');
INSERT INTO art (codice, descrizione1, tipo_articolo, lotti, tub_codice) VALUES ('F', 'finito', 'fiscale', 'si', 'U1');
INSERT INTO art (codice, descrizione1, tipo_articolo, tub_codice)
  SELECT CONCAT('S', LPAD(seq, 3, '0')), CONCAT('semilavorato ', seq), 'fiscale', 'U1' FROM seq_1_to_$figli;
INSERT INTO art (codice, descrizione1, tipo_articolo, tub_codice)
  SELECT CONCAT('C', seq), CONCAT('componente ', seq), 'fiscale', 'U1' FROM seq_1_to_3;
INSERT INTO opt (progressivo, art_codice, quantita, top_codice, tmo_codice_finiti, tma_codice_finiti,
    tmo_codice_materie_prime, tma_codice_materie_prime, data_documento, numero_documento, avanzamento_fasi,
    cms_codice, tipologia, lot_codice)
  VALUES (1, 'F', 10, 'T', 'CAR', 'M1', 'SCA', 'M1', '2024-05-02', 1, 'no', 'J1', 'S1', 'LF1');
INSERT INTO opr (progressivo, riga, art_codice, tma_codice, quantita, costo_unitario, semilavorato)
  SELECT 1, seq, CONCAT('S', LPAD(seq, 3, '0')), 'M1', 10, 2, 'si' FROM seq_1_to_$figli;
INSERT INTO opt (progressivo, art_codice, quantita, top_codice, tmo_codice_finiti, tma_codice_finiti,
    tmo_codice_materie_prime, tma_codice_materie_prime, data_documento, numero_documento, avanzamento_fasi,
    cms_codice, tipologia, documento_origine, doc_progressivo_origine, doc_riga_origine)
  SELECT seq + 1, CONCAT('S', LPAD(seq, 3, '0')), 10, 'T', 'CAR', 'M1', 'SCA', 'M1', '2024-05-02', seq + 1, 'no',
    'J1', 'S1', 'ordine produzione', 1, seq FROM seq_1_to_$figli;
INSERT INTO opr (progressivo, riga, art_codice, tma_codice, quantita, costo_unitario)
  SELECT o.seq + 1, c.seq, CONCAT('C', c.seq), 'M1', 20, 1.5 FROM seq_1_to_$figli o CROSS JOIN seq_1_to_3 c;
INSERT INTO opc (progressivo, sequenza, fas_codice, quantita, costo_totale)
  SELECT seq, '10', 'FA', 10, 50 FROM seq_1_to_$((figli + 1));
ANALYZE TABLE opt, opr, opc, art, tmo;
SQL
} >"$dati"

programma() { esegui_bench "$build/bench/evadi_ordp/vx_bench_evadi_ordp" "$@"; }
valore() { local s=${2#*"$1"=}; echo "${s%% *}"; }
impronta() {
  sql -N -B -e "select concat_ws(' ', (select count(*) from arc_bench.mmr), (select sum(importo + importo_spese)
    from arc_bench.mmr), (select count(*) from arc_bench.ltm where documento_origine = 'movimenti magazzino'),
    (select count(*) from arc_bench.ubm), (select count(*) from arc_bench.cmm),
    (select count(*) from arc_bench.opt where situazione = 'evaso'))"
}

sql <"$dati" >/dev/null
registro="$work/istruzioni.bin"
esito_vx=$(programma evadi arc_bench "$registro")
echo "  run: $esito_vx" >&2
dopo_vx=$(impronta)
sql <"$dati" >/dev/null
esito_c=$(programma nudo arc_bench "$registro")
echo "  run: $esito_c" >&2
if [ "$(impronta)" != "$dopo_vx" ]; then
  echo "the two ways left different data:" >&2
  printf '  GESORDP %s\n  bare    %s\n' "$dopo_vx" "$(impronta)" >&2
  exit 1
fi
v=$(valore vx "$esito_vx")
c=$(valore c "$esito_c")
istruzioni=$(valore statements "$esito_vx")
echo "\"evadi\" of an order with $figli linked sub-orders of 3 components, all \"saldo\", one transaction"
echo "  left: $dopo_vx (rows, value, batch, location and job movements, fulfilled orders)"
printf '  GESORDP evadi       %.3f s\n  bare C replay       %.3f s\n' "$v" "$c"
awk -v v="$v" -v c="$c" 'BEGIN { printf "  GESORDP / bare C replay: %.2fx\n", v / c }'
awk -v s="$istruzioni" 'BEGIN { printf "  statements: %d\n", s }'
rapporto evadi_ordp "$v" "$c"
