#!/usr/bin/env bash
# The label program's automatic mode over 20,000 articles (three labels a
# line, a price list, promotions on every tenth article and the cost code)
# filling the user's etiart, against a bare Connector/C loop running the
# same article SELECT per article and one INSERT per line, in one run.
# Prints both times and the ratio.
#   bench/etichette/run_bench.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$(pwd)
# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
avvia_bench_in "${1:-build}" vx_bench_etichette bench-etichette

schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }
{
  for d in arc arc_bench_ditta arc_ordinamento; do
    echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  done
  echo "USE arc;"; schema arc
  echo "INSERT INTO utn (codice) VALUES ('MARIO'); INSERT INTO dit (codice, richiesta_filtri) VALUES ('T1', 'no');"
  echo "INSERT INTO dit05 (codice, etiart_carattere_0, etiart_carattere_1, etiart_carattere_2, etiart_carattere_3,"
  echo "  etiart_carattere_4, etiart_carattere_5, etiart_carattere_6, etiart_carattere_7, etiart_carattere_8,"
  echo "  etiart_carattere_9, etiart_carattere_virgola) VALUES ('T1', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'X');"
  echo "USE arc_ordinamento;"; schema arc_ordinamento
  echo "USE arc_bench_ditta;"; schema ditta
  cat <<SQL
INSERT INTO tiv (codice, percentuale) VALUES ('22', 22);
INSERT INTO tlv (codice, descrizione, iva_inclusa) VALUES ('L1', 'pubblico', 'si');
INSERT INTO tsm (codice, descrizione, percentuale_totale) VALUES ('S90', 'meno dieci', 90);
INSERT INTO tma (codice, proprieta) VALUES ('M1', 'si');
INSERT INTO art (codice, descrizione1, tiv_codice_vendite, tum_codice) SELECT CONCAT('A', LPAD(seq, 6, '0')),
  CONCAT('articolo ', seq), '22', 'PZ' FROM seq_1_to_20000;
INSERT INTO lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo, tsm_codice) SELECT CONCAT('A', LPAD(seq, 6, '0')),
  'L1', '2024-01-01', '2024-12-31', 10 + seq MOD 90, 'S90' FROM seq_1_to_20000;
INSERT INTO mag (art_codice, tma_codice, prezzo_carico, data_carico) SELECT CONCAT('A', LPAD(seq, 6, '0')), 'M1',
  5 + seq MOD 40, '2024-03-01' FROM seq_1_to_20000;
INSERT INTO pca (art_codice, data_inizio, data_fine, prezzo, tsm_codice, operazione) SELECT CONCAT('A', LPAD(seq, 6, '0')),
  '2024-01-01', '2024-12-31', 0, 'S90', 'somma' FROM seq_1_to_20000 WHERE seq MOD 10 = 0;
ANALYZE TABLE art, lsv, mag, pca, tiv, tsm, tma;
SQL
} | sql >/dev/null

echo "20,000 articles, automatic mode, three labels a line"
export VX_BENCH_DB_HOST=$VX_TEST_DB_HOST VX_BENCH_DB_PORT=$VX_TEST_DB_PORT VX_BENCH_DB_USER=$VX_TEST_DB_USER
export VX_BENCH_DB_PASSWORD=$VX_TEST_DB_PASSWORD
mkdir -p -m 700 "$work/runtime"
uscita=$(XDG_RUNTIME_DIR="$work/runtime" "$build/bench/etichette/vx_bench_etichette" "$client" arc arc_bench_ditta \
  2>>"$work/programma.log")
echo "$uscita"
rapporto_ms etichette "$uscita"
