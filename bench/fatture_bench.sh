# The databases and records both sales-print benches start from: the three
# databases emptied, the system and work schemas, the counter routine, the
# company schema with its credit function, and (anagrafiche_fatture N) the
# nation, invoice kind, contact kind, deposit, sales movement kind and N
# customers and articles. Sourced after server_bench.sh; needs $top.

schema() { grep -v '^[[:space:]]*--' "$top/sql/schema/$1.sql"; }
routine() { echo "DELIMITER #"; cat "$top/sql/$1.sql"; printf '\nDELIMITER ;\n'; }

# The databases made anew and the system schema, ready for the caller's
# users, company and program rows.
basi_fatture() {
  for d in arc arc_ordinamento arc_bench_ditta; do
    echo "DROP DATABASE IF EXISTS $d; CREATE DATABASE $d CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;"
  done
  echo "USE arc;"; schema arc
}

# The counter routine, the work schema and the company schema, the company
# database left in use.
basi_fatture_ditta() {
  routine stored_procedure_arc_mysql/P_OTTIENI_VALORE_GENERATORE
  echo "USE arc_ordinamento;"; schema arc_ordinamento
  echo "USE arc_bench_ditta;"; schema ditta
  echo "DELIMITER \$\$"; cat "$top/sql/function_arcdit_mysql/F_FIDO_FATTURARE.sql"; echo "\$\$"; echo "DELIMITER ;"
}

anagrafiche_fatture() {
  cat <<SQL
INSERT INTO tna (codice, descrizione, codice_iso) VALUES ('IT', 'Italia', 'IT');
INSERT INTO tdo (codice, tipo_documento, ttc_codice) VALUES ('FT1', 'fattura immediata', 'TC');
INSERT INTO ttc (codice, descrizione) VALUES ('TC', 'documento emesso');
INSERT INTO tma (codice, descrizione) VALUES ('M1', 'sede');
INSERT INTO tmo (codice, descrizione, esistenza) VALUES ('VEN', 'vendita', 'decrementa');
INSERT INTO nom (codice, descrizione1, via, cap, citta, tna_codice, partita_iva)
  SELECT CONCAT('C', LPAD(seq, 5, '0')), CONCAT('cliente ', seq), 'via Roma 1', '20100', 'Milano', 'IT', '01234567890'
  FROM seq_1_to_$1;
INSERT INTO cli (codice) SELECT CONCAT('C', LPAD(seq, 5, '0')) FROM seq_1_to_$1;
INSERT INTO cfg (tipo, codice) SELECT 'C', CONCAT('C', LPAD(seq, 5, '0')) FROM seq_1_to_$1;
INSERT INTO art (codice, descrizione1, tum_codice, tipo_articolo) SELECT CONCAT('A', LPAD(seq, 5, '0')),
  CONCAT('articolo ', seq), 'PZ', 'fiscale' FROM seq_1_to_$1;
INSERT INTO tum (codice) VALUES ('PZ');
SQL
}
