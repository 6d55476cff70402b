#!/usr/bin/env bash
# A sales invoice of 5,000 rows over 12 VAT codes with a percentage and a
# cash discount, extra charges, transport by value brackets, stamp duty and
# collection charges on three instalments, recomputed 20 times by the sales
# totals engine; and one recomputation of a 50-row invoice, as a user's save
# makes it. Each against the mariadb client replaying the statements of one
# recomputation, collected from the server's general log, in one session.
# Prints both times and the ratio of each.
#   bench/totali/run_bench_vendita.sh [work folder]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-totali-vendita}")
mkdir -p "$work"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_totali_vendita
avvia_server_bench

giri=20
schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
documento() { # progressivo, rows
  cat <<SQL
INSERT INTO fvt (progressivo, tipo_documento, cli_codice, tva_codice, data_documento, addebito_spese_fattura,
    tsm_codice_sconto, tsm_codice, tab_codice, numero_colli, tiv_codice_spese_extra, addebito_spese_trasporto,
    tst_codice, tiv_codice_spese_bollo, tpa_codice, tiv_codice_spese_incasso)
  VALUES ($1, 'fattura immediata', 'C1', 'EUR', '2024-05-02', 'si', 'S10', 'C2', 'TA', 3, '22', 'si', 'TV', 'ES',
    'R3', '22');
INSERT INTO fvr (progressivo, riga, art_codice, tiv_codice, tipo_movimento, importo, importo_euro)
  SELECT $1, seq, 'ART', ELT(1 + seq MOD 12, '22', '10', '04', '05', 'ES', 'E1', 'E2', 'E3', 'E4', 'E5', 'E6', 'E7'),
    'normale', 10 + seq MOD 97, 10 + seq MOD 97 FROM seq_1_to_$2;
INSERT INTO fvi (progressivo, tiv_codice, tipo_movimento, importo, importo_imponibile_trasporto)
  SELECT $1, tiv_codice, 'normale', SUM(importo), SUM(importo) FROM fvr WHERE progressivo = $1 GROUP BY tiv_codice;
SQL
}
{
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice) VALUES ('B1');"
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  cat <<SQL
INSERT INTO tiv (codice, percentuale, applica_sconto_testata_vendite, bollo) VALUES ('22', 22, 'si', 'no'),
  ('10', 10, 'si', 'no'), ('04', 4, 'si', 'no'), ('05', 5, 'si', 'no'), ('ES', 0, 'si', 'si'), ('E1', 0, 'si', 'si'),
  ('E2', 0, 'si', 'si'), ('E3', 0, 'si', 'si'), ('E4', 0, 'si', 'si'), ('E5', 0, 'si', 'si'), ('E6', 0, 'si', 'si'),
  ('E7', 0, 'si', 'si');
INSERT INTO tsm (codice, percentuale_totale) VALUES ('S10', 90), ('C2', 98);
INSERT INTO tva (codice, cambio, decimali_prezzo) VALUES ('EUR', 1, 2);
INSERT INTO art (codice, tiv_codice_vendite, tipo_articolo) VALUES ('ART', '22', 'fiscale');
INSERT INTO nom (codice) VALUES ('C1');
INSERT INTO cli (codice, addebito_imballo) VALUES ('C1', 'si');
INSERT INTO cfg (tipo, codice) VALUES ('C', 'C1');
INSERT INTO tabadd (tab_codice, tva_codice, data_inizio, data_fine, importo_percentuale, importo_assoluto,
  tipo_addebito) VALUES ('TA', 'EUR', '2024-01-01', '2024-12-31', 1, 2, 'colli');
INSERT INTO tti (id, tst_codice, tva_codice, data_inizio, data_fine) VALUES (1, 'TV', 'EUR', '2024-01-01', '2024-12-31');
INSERT INTO ttisi (id_tti, importo_scaglione, importo_addebito) VALUES (1, 1000000, 25), (1, 100000000, 10);
INSERT INTO tbo (tva_codice, data_inizio, data_fine, importo_minimo, importo_addebito)
  VALUES ('EUR', '2024-01-01', '2024-12-31', 77.47, 2);
INSERT INTO tsi (tts_codice, tva_codice, data_inizio, data_fine, importo_assoluto)
  VALUES ('RB', 'EUR', '2024-01-01', '2024-12-31', 2);
INSERT INTO tpa (codice, numero_rate, tts_codice_fisse, giorni_prima_rata_fisse, giorni_rate_fisse, addebito_spese)
  VALUES ('R3', 3, 'RB', 30, 30, 'si');
SQL
  documento 1 5000
  documento 2 50
  echo "ANALYZE TABLE tiv, tsm, fvt, fvr, fvi;"
} | sql >/dev/null

programma() { esegui_bench "$build/bench/totali/vx_bench_totali_vendita" arc_bench "$1" "$2"; }

# The statements of one recomputation on the company connection, as the
# server received them, replayed `$3` times.
confronta() { # progressivo, rounds, label
  sql -e "truncate mysql.general_log; set global log_output = 'TABLE'; set global general_log = 1"
  programma "$1" 1 >/dev/null
  sql -e "set global general_log = 0"
  sql --raw -N -B -e "select concat(argument, char(2)) from mysql.general_log where command_type = 'Query'
    and (argument like 'select%' or argument like 'update%' or argument like 'insert%' or argument like 'delete%')
    and thread_id in (select thread_id from mysql.general_log where argument like '%from fvt%')" \
    | awk 'BEGIN { RS = "\002\n" } { print $0 ";" }' >"$work/ricalcolo_$1.sql"
  n=$(grep -c ';$' "$work/ricalcolo_$1.sql" || true)
  {
    echo "use arc_bench;"
    for _ in $(seq 1 "$2"); do cat "$work/ricalcolo_$1.sql"; done
  } >"$work/istruzioni_$1.sql"
  risultato=$(programma "$1" "$2")
  v=${risultato#recompute=}; v=${v%% *}
  start=$(date +%s%N)
  sql <"$work/istruzioni_$1.sql" >/dev/null
  c=$(secondi "$start" "$(date +%s%N)")
  echo "$3, $2 recomputation(s); $n statements each"
  echo "  engine: $risultato"
  printf '  engine  %.3f s\n  mariadb %.3f s\n' "$v" "$c"
  awk -v v="$v" -v u="$c" 'BEGIN { printf "  engine / mariadb: %.2fx\n", v / u }'
}
confronta 1 "$giri" "sales invoice of 5,000 rows over 12 VAT codes with every charge and 3 instalments"
confronta 2 1 "sales invoice of 50 rows (a user's save)"
