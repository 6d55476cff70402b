#!/usr/bin/env bash
# The production engines on 2,000 articles of 20 movement rows each: the cost
# of an order of 2,000 component rows valued by "prezzo medio" at a date of
# the year, the value of a three-level bill of 1,000 leaves (10 x 10 x 10,
# the leaves by "prezzo medio", a cycle on every bill), and the shortage of
# the 2,000 articles in a deposit with every term on (stock gathered from a
# second deposit, minimum and maximum stock, committed customer-order and
# component rows, ordered purchase rows and production orders). Against the
# mariadb client running the engines' own SELECTs with their values written
# in, collected from the server's general log on a first run, in one session.
# Prints both times of each part, the totals and the ratio.
#   bench/produzione/run_bench.sh [work folder]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one;
# VX_BENCH_ROUNDS the number of timed passes (default 5, the best counts).
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-produzione}")
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_produzione
avvia_server_bench

articoli=2000
righe=20
schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
{
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  echo "INSERT INTO dit05 (codice, costo_produzione, tla_codice, tla_codice_costo_standard)
    VALUES ('B1', 'prezzo medio', 'FIN', 'STD');"
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  for f in sql/function_arcdit_mysql/*.sql; do cat "$f"; echo ";"; done
  cat <<SQL
INSERT INTO tma (codice, proprieta, tma_codice_genorda, tma_codice_impegnato_ordinato) VALUES
  ('M1', 'si', '', ''), ('M2', 'si', 'M1', 'M1');
INSERT INTO tmo (codice, valorizzazione, ultimi_valori, tipo_movimento) VALUES
  ('CA', 'incrementa', 'carico', ''), ('SC', 'decrementa', '', '');
INSERT INTO tdo (codice, richiesta_accettazione) VALUES ('OV', 'no');
INSERT INTO tda (codice, richiesta_accettazione) VALUES ('OA', 'si');
INSERT INTO fas (codice, tipo_operazione, costo_orario) VALUES ('FG', 'globale', 30);
INSERT INTO art (codice, descrizione) SELECT CONCAT('C', LPAD(seq, 6, '0')), CONCAT('componente ', seq)
  FROM seq_1_to_$articoli;
INSERT INTO art (codice, descrizione) VALUES ('F', 'finito'), ('R', 'distinta');
INSERT INTO art (codice, descrizione) SELECT CONCAT('S', LPAD(seq, 2, '0')), 'semilavorato' FROM seq_1_to_10;
INSERT INTO art (codice, descrizione) SELECT CONCAT('T', LPAD(seq, 3, '0')), 'semilavorato' FROM seq_1_to_100;
-- The movements: a load in three of four, the rest unloads, over the year.
INSERT INTO mmt (progressivo, tmo_codice, tma_codice, ese_codice, data_registrazione)
  SELECT seq, IF((seq - 1) MOD 4 = 3, 'SC', 'CA'), 'M1', '2024',
    '2024-01-01' + INTERVAL ((seq - 1) MOD $righe) * 364 DIV ($righe - 1) DAY
  FROM seq_1_to_$((articoli * righe));
INSERT INTO mmr (progressivo, riga, art_codice, tma_codice, tipo_movimento, quantita, quantita_entrate,
    quantita_uscite, importo_euro)
  SELECT mmt.progressivo, 1, CONCAT('C', LPAD((mmt.progressivo - 1) DIV $righe + 1, 6, '0')), 'M1', 'normale',
    1 + mmt.progressivo MOD 7, IF(mmt.tmo_codice = 'SC', 0, 1 + mmt.progressivo MOD 7),
    IF(mmt.tmo_codice = 'SC', 1 + mmt.progressivo MOD 7, 0),
    (1 + mmt.progressivo MOD 7) * IF(mmt.tmo_codice = 'SC', 5, 3 + mmt.progressivo MOD 11)
  FROM mmt;
-- Order 1 makes 10 F from every component; its three phases cost 300.
INSERT INTO opt (progressivo, art_codice, quantita, tma_codice_finiti, avanzamento_fasi, situazione)
  VALUES (1, 'F', 10, 'M1', 'no', 'inserito');
INSERT INTO opr (progressivo, riga, art_codice, tma_codice, quantita, costo_unitario, situazione)
  SELECT 1, seq, CONCAT('C', LPAD(seq, 6, '0')), 'M1', 1 + seq MOD 5, 0, 'inserito' FROM seq_1_to_$articoli;
INSERT INTO opc (progressivo, sequenza, fas_codice, quantita, costo_totale)
  VALUES (1, '10', 'FG', 10, 100), (1, '20', 'FG', 10, 120), (1, '30', 'FG', 10, 80);
INSERT INTO lsa (art_codice, tla_codice, prezzo, data_inizio, data_fine) VALUES
  ('F', 'FIN', 2, '2000-01-01', '2999-12-31'), ('R', 'LAV', 1.5, '2000-01-01', '2999-12-31');
-- R holds 2 of each S, an S 1 of each of its ten T, a T 1 to 3 of its ten
-- leaves; R, every S and every T have a one-hour phase.
INSERT INTO dsb (art_codice_padre, art_codice_figlio, quantita, sequenza, data_inizio)
  SELECT 'R', CONCAT('S', LPAD(seq, 2, '0')), 2, seq * 10, '2000-01-01' FROM seq_1_to_10;
INSERT INTO dsb (art_codice_padre, art_codice_figlio, quantita, sequenza, data_inizio)
  SELECT CONCAT('S', LPAD((seq - 1) DIV 10 + 1, 2, '0')), CONCAT('T', LPAD(seq, 3, '0')), 1,
    ((seq - 1) MOD 10 + 1) * 10, '2000-01-01' FROM seq_1_to_100;
INSERT INTO dsb (art_codice_padre, art_codice_figlio, quantita, sequenza, data_inizio)
  SELECT CONCAT('T', LPAD((seq - 1) DIV 10 + 1, 3, '0')), CONCAT('C', LPAD(seq, 6, '0')), 1 + seq MOD 3,
    ((seq - 1) MOD 10 + 1) * 10, '2000-01-01' FROM seq_1_to_1000;
INSERT INTO cla (art_codice, sequenza, fas_codice, quantita)
  SELECT codice, 10, 'FG', 1 FROM art WHERE codice = 'R' OR codice LIKE 'S%' OR codice LIKE 'T%';
-- Stock in M1 and in M2, which M1 gathers; committed and ordered rows.
INSERT INTO mag (art_codice, tma_codice, esistenza, scorta_minima, scorta_massima)
  SELECT codice, 'M1', seq MOD 40, seq MOD 5, IF(seq MOD 3 = 0, 0, 30) FROM art
  INNER JOIN seq_1_to_$articoli ON codice = CONCAT('C', LPAD(seq, 6, '0'));
INSERT INTO mag (art_codice, tma_codice, esistenza) SELECT CONCAT('C', LPAD(seq, 6, '0')), 'M2', seq MOD 4
  FROM seq_1_to_$articoli;
INSERT INTO ovt (progressivo, tdo_codice, accettato) SELECT seq, 'OV', 'no' FROM seq_1_to_$((articoli / 10));
INSERT INTO ovr (progressivo, riga, art_codice, tma_codice, tum_quantita_base, tum_quantita_evasa_base, situazione,
    data_consegna)
  SELECT (seq - 1) DIV 10 + 1, (seq - 1) MOD 10 + 1, CONCAT('C', LPAD(seq, 6, '0')), IF(seq MOD 2, 'M1', 'M2'),
    seq MOD 9, seq MOD 2, 'inserito', '2024-11-01' FROM seq_1_to_$articoli;
INSERT INTO oat (progressivo, tda_codice, accettato) SELECT seq, 'OA', IF(seq MOD 2, 'si', 'no')
  FROM seq_1_to_$((articoli / 10));
INSERT INTO oar (progressivo, riga, art_codice, tma_codice, tum_quantita_base, tum_quantita_evasa_base, situazione,
    data_consegna, data_consegna_confermata)
  SELECT (seq - 1) DIV 10 + 1, (seq - 1) MOD 10 + 1, CONCAT('C', LPAD(seq, 6, '0')), 'M1', seq MOD 11, 0,
    'inserito', '2024-10-01', IF(seq MOD 4 = 0, '2025-02-01', NULL) FROM seq_1_to_$articoli;
INSERT INTO opt (progressivo, art_codice, quantita, quantita_evasa, tma_codice_finiti, situazione, data_consegna)
  SELECT 1 + seq, CONCAT('C', LPAD(seq * 10, 6, '0')), 5, 1, 'M1', 'inserito', '2024-12-01'
  FROM seq_1_to_$((articoli / 10));
ANALYZE TABLE art, mmt, mmr, tmo, tma, opt, opr, opc, dsb, cla, lsa, mag, ovt, ovr, oat, oar, tdo, tda, fas;
SQL
} | sql >/dev/null

programma() { esegui_bench "$build/bench/produzione/vx_bench_produzione" arc_bench "$articoli"; }

# The engines' SELECTs in the order the server received them, cut into the
# three parts at the program's markers.
sql -e "truncate mysql.general_log; set global log_output = 'TABLE'; set global general_log = 1"
programma >/dev/null
sql -e "set global general_log = 0"
sql --raw -N -B -e "select concat(argument, char(2)) from mysql.general_log where command_type = 'Query'
  and argument like 'select%'" \
  | awk -v dir="$work" 'BEGIN { RS = "\002\n" }
      /^select .vx_bench / { split($0, p, " "); parte = p[3]; gsub(/[^a-z]/, "", parte); next }
      parte != "" && parte != "fine" {
        f = dir "/" parte ".sql"
        if (!(f in aperto)) {
          aperto[f] = 1
          print "use arc_bench; set @dit_codice = '\''B1'\'', @ese_codice = '\''2024'\'', @data_inizio = '\''2024-01-01'\'', @data_bilancio = '\''2024-12-31'\'';" > f
        }
        print $0 ";" > f
      }'
parti="costo distinta fabbisogno"
for p in $parti; do
  [ -s "$work/$p.sql" ] || { echo "no statements of part $p in the log" >&2; exit 1; }
done

declare -A best_vx best_client
risultato=""
for _ in $(seq 1 "${VX_BENCH_ROUNDS:-5}"); do
  r=$(programma)
  for p in $parti; do
    v=${r#*"$p="}; v=${v%% *}
    start=$(date +%s%N)
    sql <"$work/$p.sql" >/dev/null
    c=$(secondi "$start" "$(date +%s%N)")
    if [ -z "${best_vx[$p]:-}" ] || awk "BEGIN{exit !($v < ${best_vx[$p]})}"; then best_vx[$p]=$v; risultato=$r; fi
    if [ -z "${best_client[$p]:-}" ] || awk "BEGIN{exit !($c < ${best_client[$p]})}"; then best_client[$p]=$c; fi
  done
done
echo "$articoli articles x $righe movement rows; an order of $articoli rows, a bill of 1,000 leaves, $articoli shortages"
echo "  engines: $risultato"
tot_vx=0; tot_client=0
for p in $parti; do
  n=$(($(grep -c ';$' "$work/$p.sql" || true) - 1))
  printf '  %-10s engine %.3f s  mariadb %.3f s  (%d SELECTs)  %.2fx\n' "$p" "${best_vx[$p]}" "${best_client[$p]}" "$n" \
    "$(awk -v v="${best_vx[$p]}" -v u="${best_client[$p]}" 'BEGIN { print v / u }')"
  tot_vx=$(awk -v a="$tot_vx" -v b="${best_vx[$p]}" 'BEGIN { print a + b }')
  tot_client=$(awk -v a="$tot_client" -v b="${best_client[$p]}" 'BEGIN { print a + b }')
done
printf '  engines %.3f s\n  mariadb %.3f s\n' "$tot_vx" "$tot_client"
awk -v v="$tot_vx" -v u="$tot_client" 'BEGIN { printf "  engines / mariadb: %.2fx\n", v / u }'
rapporto produzione "$tot_vx" "$tot_client"
