#!/usr/bin/env bash
# A DOCVEN.TXT of 1,000 invoices of 5 rows for 200 customers imported by the
# sales document generator (check pass, then the write pass in one
# transaction: prices, amounts, VAT summary and totals of every document),
# against a bare Connector/C loop sending the inserts the import's result
# comes down to (the header counter, the headers, the rows and one VAT
# summary row per document) in one transaction. The best of
# VX_BENCH_ROUNDS (3) runs of each, alternating, the documents removed and
# the file written again between runs. Prints both times and the ratio.
#   bench/docven/run_bench.sh [work folder] [documents] [rows] [customers]
# VX_BENCH_BUILD names an existing build folder to use instead of a new one.
# VX_BENCH_STATEMENTS=1 also prints, from the server's general log of the
# first import, the statements per document by kind.
# VX_BENCH_PRIMA names the bench program of an earlier build: each round
# then imports with it too, on the same server and file, so that the two
# are measured side by side under the same load; both must write the same.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-bench-docven}")
documenti=${2:-1000}
righe=${3:-5}
clienti=${4:-200}
giri=${VX_BENCH_ROUNDS:-3}
mkdir -p "$work/documenti"

# shellcheck source=bench/server_bench.sh
source bench/server_bench.sh
compila_bench vx_bench_docven
avvia_server_bench

schema() { grep -v '^[[:space:]]*--' "sql/schema/$1.sql"; }
routine() { echo "DELIMITER #"; cat "sql/$1.sql"; printf '\nDELIMITER ;\n'; }
{
  echo "CREATE DATABASE arc CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc;"
  schema arc
  echo "INSERT INTO utn (codice) VALUES ('BENCH'); INSERT INTO dit (codice, tna_codice) VALUES ('B1', 'I');"
  for foglio in dit01 dit02 dit03 dit04 dit05; do echo "INSERT INTO $foglio (codice) VALUES ('B1');"; done
  routine stored_procedure_arc_mysql/P_OTTIENI_VALORE_GENERATORE
  echo "CREATE DATABASE arc_bench CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci; USE arc_bench;"
  schema ditta
  cat <<SQL
INSERT INTO tna (codice, codice_iso) VALUES ('I', 'IT');
INSERT INTO tva (codice, cambio, decimali_prezzo) VALUES ('EUR', 1, 2);
INSERT INTO tiv (codice, percentuale, applica_sconto_testata_vendite) VALUES ('22', 22, 'si');
INSERT INTO tum (codice, decimali) VALUES ('PZ', 0);
INSERT INTO tlv (codice, tva_codice, iva_inclusa) VALUES ('L1', 'EUR', 'no');
INSERT INTO tdo (codice, tipo_documento) VALUES ('FI', 'fattura immediata');
INSERT INTO art (codice, descrizione1, tum_codice, tiv_codice_vendite, tipo_articolo)
  SELECT CONCAT('A', seq), CONCAT('articolo ', seq), 'PZ', '22', 'fiscale' FROM seq_1_to_$righe;
INSERT INTO nom (codice, descrizione1, tva_codice, tna_codice_legale)
  SELECT CONCAT('C', LPAD(seq, 3, '0')), CONCAT('cliente ', seq), 'EUR', 'I' FROM seq_1_to_$clienti;
INSERT INTO cli (codice, descrizione1, tlv_codice) SELECT codice, descrizione1, 'L1' FROM nom;
ANALYZE TABLE art, cli, nom, fvt, fvr, fvi;
SQL
} | sql >/dev/null

programma() { esegui_bench "$build/bench/docven/vx_bench_docven" "$@"; }
prima=${VX_BENCH_PRIMA:+$(realpath "$VX_BENCH_PRIMA")}
programma_prima() { esegui_bench "$prima" "$@"; }
secondi_di() { echo "  run: $1" >&2; local s=${1#*=}; echo "${s%% *}"; }
migliore() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
# What a run left: headers, rows, their amounts, the VAT rows and totals.
impronta() {
  sql -N -B arc_bench -e "select concat_ws(' ', (select count(*) from fvt), (select count(*) from fvr),
    (select sum(importo) from fvr), (select count(*) from fvi), (select sum(importo_imponibile) from fvi),
    (select sum(importo_iva) from fvi), (select sum(importo_totale) from fvt))"
}

# The general log of one import (by the program $1) grouped by statement,
# its literals masked.
conta_istruzioni() {
  sql -N -B -e "SET GLOBAL general_log = 0; SET GLOBAL log_output = 'TABLE'; TRUNCATE mysql.general_log;"
  sql -N -B -e "SET GLOBAL general_log = 1;"
  "$1" docven arc_bench "$work/documenti" >/dev/null
  sql -N -B -e "SET GLOBAL general_log = 0;"
  sql -N -B mysql <<SQL
SELECT COUNT(*) / $documenti, k FROM (SELECT LEFT(REGEXP_REPLACE(REGEXP_REPLACE(CONVERT(argument USING utf8mb4),
  '\\'[^\\']*\\'', '?'), '[0-9]+(\\.[0-9]+)?', 'N'), 110) k FROM general_log
  WHERE command_type IN ('Query', 'Execute')) q GROUP BY k HAVING COUNT(*) >= $documenti / 2 ORDER BY 1 DESC;
SELECT 'per document', COUNT(*) / $documenti FROM general_log WHERE command_type IN ('Query', 'Execute');
SQL
}

nuovo_file() {
  programma reset arc_bench >/dev/null
  rm -f "$work"/documenti/DOCVEN*.TXT
  programma file "$work/documenti" "$documenti" "$righe" "$clienti"
}

if [ -n "${VX_BENCH_STATEMENTS:-}" ]; then
  if [ -n "$prima" ]; then
    echo "earlier build:"
    nuovo_file
    conta_istruzioni programma_prima
    echo "this build:"
  fi
  nuovo_file
  conta_istruzioni programma
fi

v="" p="" c=""
for _ in $(seq 1 "$giri"); do
  if [ -n "$prima" ]; then
    nuovo_file
    p=$(migliore "$p" "$(secondi_di "$(programma_prima docven arc_bench "$work/documenti")")")
    dopo_prima=$(impronta)
  fi
  nuovo_file
  v=$(migliore "$v" "$(secondi_di "$(programma docven arc_bench "$work/documenti")")")
  dopo_import=$(impronta)
  if [ -n "$prima" ] && [ "$dopo_prima" != "$dopo_import" ]; then
    echo "the two builds wrote different documents:" >&2
    printf '  earlier %s\n  this    %s\n' "$dopo_prima" "$dopo_import" >&2
    exit 1
  fi
  programma reset arc_bench >/dev/null
  c=$(migliore "$c" "$(secondi_di "$(programma c arc_bench "$documenti" "$righe" "$clienti")")")
  if [ "$(impronta)" != "$dopo_import" ]; then
    echo "the two ways wrote different documents:" >&2
    printf '  import %s\n  bare   %s\n' "$dopo_import" "$(impronta)" >&2
    exit 1
  fi
done
echo "$documenti invoices of $righe rows for $clienti customers, one transaction each way; best of $giri"
if [ -n "$prima" ]; then
  printf '  DOCVEN.TXT import, earlier build %.3f s\n' "$p"
  awk -v v="$p" -v c="$c" 'BEGIN { printf "  earlier import / bare C loop: %.2fx\n", v / c }'
fi
printf '  DOCVEN.TXT import %.3f s\n  bare C loop       %.3f s\n' "$v" "$c"
awk -v v="$v" -v c="$c" 'BEGIN { printf "  import / bare C loop: %.2fx\n", v / c }'
rapporto docven "$v" "$c"
