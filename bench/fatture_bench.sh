# The databases and records both sales-print benches start from: the three
# databases emptied, the system and work schemas, the counter routine, the
# company schema with its credit function, and (anagrafiche_fatture N) the
# nation, invoice kind, contact kind, deposit, sales movement kind and N
# customers and articles, and (fatture_anno N R C S) the invoices of the
# year. Sourced after server_bench.sh; needs $top.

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

# N invoices of 2024 of R rows each, of the C customers and articles in
# turn, in situation S ("inserito" for a first print, "evaso" for a reprint).
fatture_anno() {
  cat <<SQL
INSERT INTO fvt (progressivo, tipo_documento, tdo_codice, cli_codice, data_documento, serie_documento,
    numero_documento, situazione, ese_codice, tmo_codice, tma_codice, importo_totale)
  SELECT seq, 'fattura immediata', 'FT1', CONCAT('C', LPAD(1 + seq MOD $3, 5, '0')),
    '2024-01-01' + INTERVAL seq MOD 360 DAY, '', seq, '$4', '2024', 'VEN', 'M1', 61 FROM seq_1_to_$1;
INSERT INTO fvr (progressivo, riga, sequenza, art_codice, quantita, tum_quantita_base, prezzo, importo,
    importo_euro, tum_codice, tma_codice, stampare_riga, situazione)
  SELECT 1 + (seq - 1) DIV $2, 2 * (1 + (seq - 1) MOD $2), 1 + (seq - 1) MOD $2,
    CONCAT('A', LPAD(1 + seq MOD $3, 5, '0')), 2, 2, 5, 10, 10, 'PZ', 'M1', 'si', '$4' FROM seq_1_to_$(($1 * $2));
ANALYZE TABLE nom, cli, cfg, art, tdo, tna, fvt, fvr;
SQL
}
