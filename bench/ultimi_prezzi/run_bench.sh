#!/usr/bin/env bash
# The last-prices window on a company of realistic size: 200,000 sales rows
# over the six sales families, 100,000 purchase rows over invoices, orders
# and transport documents, and 20,000 stock-load rows, for 2,000 articles,
# 200 customers and 50 suppliers. The window loads "tutti" for one article
# in mode "vendite" (one customer) and in mode "articoli", against the
# mariadb client running the window's own SELECT with its values written
# in, in one run. Prints both times, the ratio, and the EXPLAIN of each
# SELECT with whether every family reads its rows by the article index.
#   bench/ultimi_prezzi/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_ultimi_prezzi bench-ultimi_prezzi

articoli=2000
clienti=200
fornitori=50
articolo() { echo "CONCAT('A', LPAD(1 + ($1 * 7919) MOD $articoli, 5, '0'))"; }

# One family of documents: `righe` rows, ten to a header, the header's
# party among `parti`; $5 the header's own columns and values.
famiglia() {
  local r=$1 t=$2 righe=$3 parte=$4 colonne=$5 valori=$6 parti=$7 prefisso=$8
  cat <<SQL
INSERT INTO $t (progressivo, data_documento, numero_documento, serie_documento, $parte, tva_codice, cambio$colonne)
  SELECT seq, '2022-01-01' + INTERVAL seq MOD 900 DAY, seq, '', CONCAT('$prefisso', LPAD(1 + seq MOD $parti, 5, '0')),
    'EUR', 1$valori FROM seq_1_to_$((righe / 10));
INSERT INTO $r (progressivo, riga, art_codice, quantita, prezzo, importo, importo_euro, tsm_codice, tsm_codice_art,
    tipo_movimento)
  SELECT 1 + (seq - 1) DIV 10, 1 + (seq - 1) MOD 10, $(articolo seq), 2, 1 + seq MOD 50, 2 * (1 + seq MOD 50),
    2 * (1 + seq MOD 50), '', '', 'normale' FROM seq_1_to_$righe;
SQL
}
vendite() {
  famiglia "$1r" "$1t" "$2" cli_codice ", tipo_documento" ", '$3'" $clienti C
}
acquisti() {
  famiglia "$1r" "$1t" "$2" frn_codice ", tipo_documento, data_registrazione$4" \
    ", '$3', '2022-01-01' + INTERVAL seq MOD 900 DAY$5" $fornitori F
}

schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }
{
  for d in arc_bench arc_bench_ditta; do
    echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  done
  echo "USE arc_bench;"; schema arc
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice) VALUES ('T1');"
  echo "INSERT INTO dit01 (codice) VALUES ('T1');"
  echo "USE arc_bench_ditta;"; schema ditta
  cat <<SQL
INSERT INTO art (codice, descrizione1, tum_codice) SELECT CONCAT('A', LPAD(seq, 5, '0')), CONCAT('articolo ', seq), 'PZ'
  FROM seq_1_to_$articoli;
INSERT INTO cli (codice, descrizione1) SELECT CONCAT('C', LPAD(seq, 5, '0')), CONCAT('cliente ', seq)
  FROM seq_1_to_$clienti;
INSERT INTO frn (codice, descrizione1) SELECT CONCAT('F', LPAD(seq, 5, '0')), CONCAT('fornitore ', seq)
  FROM seq_1_to_$fornitori;
INSERT INTO tmo (codice, valorizzazione) VALUES ('CA', 'incrementa'), ('SC', 'decrementa');
SQL
  vendite fv 80000 "fattura immediata"
  vendite pv 24000 preventivo
  vendite ov 24000 ordine
  vendite dv 24000 ddt
  vendite bv 24000 bolla
  vendite cv 24000 corrispettivo
  acquisti fa 40000 fattura ", cambio_commerciale, importo_spese_01, importo_totale_imponibile" ", 0, 5, 1000"
  acquisti oa 30000 ordine "" ""
  acquisti da 30000 ddt ", cambio_commerciale" ", 0"
  cat <<SQL
INSERT INTO mmt (progressivo, tmo_codice, data_registrazione, cfg_tipo, cfg_codice, tva_codice, cambio)
  SELECT seq, IF(seq MOD 4 = 0, 'SC', 'CA'), '2022-01-01' + INTERVAL seq MOD 900 DAY, 'F',
    CONCAT('F', LPAD(1 + seq MOD $fornitori, 5, '0')), 'EUR', 1 FROM seq_1_to_2000;
INSERT INTO mmr (progressivo, riga, art_codice, quantita, prezzo, importo, importo_euro, importo_spese_euro)
  SELECT 1 + (seq - 1) DIV 10, 1 + (seq - 1) MOD 10, $(articolo seq), 2, 1 + seq MOD 50, 2 * (1 + seq MOD 50),
    2 * (1 + seq MOD 50), 1 FROM seq_1_to_20000;
ANALYZE TABLE art, cli, frn, tmo, fvt, fvr, pvt, pvr, ovt, ovr, dvt, dvr, bvt, bvr, cvt, cvr, fat, far, oat, oar,
  dat, dar, mmt, mmr;
SQL
} | sql >/dev/null

export VX_BENCH_SQL_DIR=$work
echo "200,000 sales rows, 100,000 purchase rows, 20,000 stock-load rows; \"tutti\" for one article"
uscita=$(VX_TEST_DB_HOST=$VX_TEST_DB_HOST "$build/bench/ultimi_prezzi/vx_bench_ultimi_prezzi" "$client" arc_bench \
  arc_bench_ditta 2>>"$work/programma.log")
echo "$uscita"

# The plan of each SELECT, and for every family whether its rows are read
# by the article index.
piano() {
  local modo=$1; shift
  echo "EXPLAIN, mode $modo:"
  sql -t arc_bench_ditta -e "set @decimali_prezzo_ven = 3, @decimali_prezzo_acq = 3; explain $(cat "$work/$modo.sql")"
  local piano_righe
  piano_righe=$(sql -B -N arc_bench_ditta -e "explain $(cat "$work/$modo.sql")")
  for tabella in "$@"; do
    chiave=$(awk -F'\t' -v t="$tabella" '$3 == t { print $6 }' <<<"$piano_righe" | head -1)
    if [ "${chiave,,}" = "${tabella}_art_codice" ]; then esito=yes; else esito="NO ($chiave)"; fi
    echo "  $tabella by ${tabella^^}_ART_CODICE: $esito"
  done
}
piano vendite fvr pvr ovr dvr bvr cvr
piano articoli far oar dar mmr
rapporto_ms ultimi_prezzi "$uscita"
