#!/usr/bin/env bash
# The batch fulfilment storing 500 production orders of ten components
# each (half of the components batch-managed with a batch reserved for
# their row; job causals; locations on; the finished article loaded into
# the order's batch) all as "saldo" in one run of "memorizza produzione",
# every statement it sends recorded with its bound values. Against a bare
# Connector/C loop replaying those statements, one transaction per order
# as recorded, on a fresh copy of the same data. Prints both times and the
# ratio, and checks that both ways left the same movements.
#   bench/evaordp/run_bench.sh [work folder] [orders]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-evaordp}")
ordini=${2:-500}
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_evaordp
avvia_server_bench

schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
# The routine and trigger scripts, their statements ended by "#".
routine() { echo "DELIMITER #"; cat "sql/$1.sql"; printf '\nDELIMITER ;\n'; }
dati="$work/dati.sql"
{
  echo "DROP DATABASE IF EXISTS arc; DROP DATABASE IF EXISTS arc_bench; DROP DATABASE IF EXISTS arc_ordinamento;"
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  for foglio in dit01 dit02 dit03 dit04 dit05; do echo "INSERT INTO $foglio (codice) VALUES ('B1');"; done
  echo "UPDATE dit04 SET ubicazione_multipla = 'si';"
  routine stored_procedure_arc_mysql/P_OTTIENI_VALORE_GENERATORE
  echo "CREATE DATABASE arc_ordinamento CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_ordinamento;"
  schema arc_ordinamento
  cat <<SQL
INSERT INTO evaordp (utn_codice, progressivo, art_codice, quantita, quantita_evasa, saldo_acconto,
    saldo_materie_prime, scarti, tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime,
    tma_codice_materie_prime)
  SELECT 'BENCH', seq, 'F', 10, 10, 'saldo', 'no', 'no', 'CAR', 'M1', 'SCA', 'M1' FROM seq_1_to_$ordini;
SQL
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  for p in P_MMR_GIACENZE P_LTM_LOTTI; do routine "stored_procedure_arcdit_mysql/$p"; done
  for t in T_MMR_GIACENZE_AI T_MMR_GIACENZE_AU T_MMR_GIACENZE_AD T_LTM_LOTTI_AI T_LTM_LOTTI_AU T_LTM_LOTTI_AD; do
    routine "trigger_arcdit_mysql/$t"
  done
  cat <<SQL
INSERT INTO cms (codice, descrizione1) VALUES ('J1', 'commessa');
INSERT INTO cmt (cms_codice, tipologia, descrizione) VALUES ('J1', 'S1', 'produzione');
INSERT INTO tma (codice, descrizione, proprieta) VALUES ('M1', 'magazzino', 'si');
INSERT INTO top (codice, descrizione) VALUES ('T', 'tipo');
INSERT INTO tmo (codice, descrizione, esistenza, commesse, lotti) VALUES
  ('SCA', 'scarico produzione', 'decrementa', 'si', 'si'), ('CAR', 'carico produzione', 'incrementa', 'si', 'si');
INSERT INTO tub (codice, descrizione) VALUES ('U1', 'scaffale');
INSERT INTO art (codice, descrizione1, tipo_articolo, lotti, tub_codice) VALUES ('F', 'finito', 'fiscale', 'si', 'U1');
INSERT INTO art (codice, descrizione1, tipo_articolo, lotti, tub_codice)
  SELECT CONCAT('C', LPAD(seq, 2, '0')), CONCAT('componente ', seq), 'fiscale', IF(seq <= 5, 'si', 'no'), 'U1'
  FROM seq_1_to_10;
INSERT INTO opt (progressivo, art_codice, quantita, top_codice, tmo_codice_finiti, tma_codice_finiti,
    tmo_codice_materie_prime, tma_codice_materie_prime, data_documento, numero_documento, avanzamento_fasi,
    cms_codice, tipologia, lot_codice)
  SELECT seq, 'F', 10, 'T', 'CAR', 'M1', 'SCA', 'M1', '2024-05-02', seq, 'no', 'J1', 'S1', CONCAT('LF', seq)
  FROM seq_1_to_$ordini;
INSERT INTO opr (progressivo, riga, art_codice, tma_codice, quantita, costo_unitario)
  SELECT o.seq, c.seq, CONCAT('C', LPAD(c.seq, 2, '0')), 'M1', 20, 1.5 FROM seq_1_to_$ordini o CROSS JOIN seq_1_to_10 c;
INSERT INTO opc (progressivo, sequenza, fas_codice, quantita, costo_totale)
  SELECT seq, '10', 'FA', 10, 50 FROM seq_1_to_$ordini;
INSERT INTO ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, documento_origine,
    doc_progressivo_origine, doc_riga_origine)
  SELECT 1000000 + o.seq * 10 + c.seq, CONCAT('C', LPAD(c.seq, 2, '0')), CONCAT('L', c.seq), 'M1', 'approntato', 20,
    'ordine produzione', o.seq, c.seq
  FROM seq_1_to_$ordini o CROSS JOIN seq_1_to_5 c;
ANALYZE TABLE opt, opr, opc, ltm, art, tmo;
SQL
} >"$dati"

programma() { esegui_bench "$build/bench/evaordp/vx_bench_evaordp" "$@"; }
valore() { local s=${2#*"$1"=}; echo "${s%% *}"; }
# What a run left: movements, their value, batch and location postings, job
# movements and the fulfilled orders.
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
  printf '  EVAORDP %s\n  bare    %s\n' "$dopo_vx" "$(impronta)" >&2
  exit 1
fi
v=$(valore vx "$esito_vx")
c=$(valore c "$esito_c")
istruzioni=$(valore statements "$esito_vx")
echo "$ordini orders of 10 components, all \"saldo\", \"memorizza produzione\" to the close"
echo "  left: $dopo_vx (rows, value, batch, location and job movements, fulfilled orders)"
printf '  EVAORDP             %.3f s\n  bare C replay       %.3f s\n' "$v" "$c"
awk -v v="$v" -v c="$c" 'BEGIN { printf "  EVAORDP / bare C replay: %.2fx\n", v / c }'
awk -v s="$istruzioni" -v o="$ordini" 'BEGIN { printf "  statements: %d, %.1f per order\n", s, s / o }'
rapporto evaordp "$v" "$c"
