-- Base tables of the ditta database used by tests and the demo.
-- Statements end with ";" on a line of their own or at the line end.

-- Articles, with their stock, sales, purchase and bill-of-materials units.
CREATE TABLE art (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(50) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  tum_codice VARCHAR(4) DEFAULT '',
  tum_codice_vendite VARCHAR(4) DEFAULT '',
  tum_codice_acquisti VARCHAR(4) DEFAULT '',
  tum_codice_dsb VARCHAR(4) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  codice_alternativo VARCHAR(50) DEFAULT '',
  pezzi_confezione DECIMAL(18,6) DEFAULT 0,
  obsoleto VARCHAR(2) DEFAULT 'no',
  frn_codice VARCHAR(20) DEFAULT '',
  codice_barre_peso VARCHAR(10) DEFAULT '',
  codice_barre_inizio_peso INT DEFAULT 0,
  codice_barre_caratteri_peso INT DEFAULT 0,
  codice_barre_divisore INT DEFAULT 1,
  codice_barre_inizio_codice INT DEFAULT 0,
  codice_barre_caratteri_codice INT DEFAULT 0,
  tcm_codice VARCHAR(4) DEFAULT '',
  tgm_codice VARCHAR(4) DEFAULT '',
  tsa_codice VARCHAR(4) DEFAULT '',
  tin_codice VARCHAR(4) DEFAULT '',
  art_codice_listino VARCHAR(50) DEFAULT '',
  tiv_codice_vendite VARCHAR(4) DEFAULT '',
  tub_codice VARCHAR(50) DEFAULT '',
  UNIQUE KEY ART_CODICE (codice)
);

-- Units of measure.
CREATE TABLE tum (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  decimali INT DEFAULT 0,
  gestione_minuti VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TUM_CODICE (codice)
);

-- Currencies, with their own exchange rate and price decimals.
CREATE TABLE tva (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  cambio DECIMAL(18,6) DEFAULT 0,
  decimali_prezzo INT DEFAULT 0,
  UNIQUE KEY TVA_CODICE (codice)
);

-- Exchange rates of a currency by day.
CREATE TABLE tvf (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tva_codice VARCHAR(4) DEFAULT '',
  data DATE,
  cambio DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY TVF_CODICE (tva_codice, data)
);

-- Document-number counters: the last number by year, kind and series. Kinds
-- that run across years keep an empty year.
CREATE TABLE cnt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  anno VARCHAR(4) DEFAULT '',
  tipo VARCHAR(40) DEFAULT '',
  sottotipo VARCHAR(10) DEFAULT '',
  progressivo DECIMAL(18,0) DEFAULT NULL,
  data_aggiornamento DATE DEFAULT NULL,
  UNIQUE KEY CNT_CODICE (anno, tipo, sottotipo)
);

-- Barcodes of the articles.
CREATE TABLE bar (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice_barre VARCHAR(50) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  pezzi_confezione VARCHAR(2) DEFAULT 'no',
  KEY BAR_CODICE (codice_barre)
);

-- Suppliers' own codes of the articles, and further codes of one row.
CREATE TABLE arf (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  frn_codice VARCHAR(20) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  codice_articolo_fornitore VARCHAR(50) DEFAULT '',
  KEY ARF_CODICE (codice_articolo_fornitore)
);

CREATE TABLE arfart (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_arf INT DEFAULT 0,
  codice_articolo_fornitore VARCHAR(50) DEFAULT '',
  KEY ARFART_CODICE (codice_articolo_fornitore)
);

-- Customer status codes; "si" in blocco marks a blocked customer.
CREATE TABLE tse (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  blocco VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TSE_CODICE (codice)
);

-- Customers, suppliers and contacts.
CREATE TABLE cli (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  tse_codice VARCHAR(4) DEFAULT '',
  tlv_codice VARCHAR(4) DEFAULT '',
  tsm_codice VARCHAR(4) DEFAULT '',
  ts1_codice VARCHAR(4) DEFAULT '',
  tct_codice_01 VARCHAR(4) DEFAULT '',
  tct_codice_02 VARCHAR(4) DEFAULT '',
  tct_codice_03 VARCHAR(4) DEFAULT '',
  UNIQUE KEY CLI_CODICE (codice)
);

CREATE TABLE frn (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  tla_codice VARCHAR(4) DEFAULT '',
  tsm_codice VARCHAR(4) DEFAULT '',
  ts2_codice VARCHAR(4) DEFAULT '',
  UNIQUE KEY FRN_CODICE (codice)
);

CREATE TABLE nom (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  via VARCHAR(80) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  telefono VARCHAR(40) DEFAULT '',
  telefono_01 VARCHAR(40) DEFAULT '',
  cellulare VARCHAR(40) DEFAULT '',
  fax VARCHAR(40) DEFAULT '',
  e_mail_amministrazione VARCHAR(250) DEFAULT '',
  e_mail_pec VARCHAR(250) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  tna_codice VARCHAR(4) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  UNIQUE KEY NOM_CODICE (codice)
);

-- Destinations (branches) of a customer: customer and address code.
CREATE TABLE ind (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  cli_codice VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  via VARCHAR(80) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY IND_CODICE (cli_codice, indirizzo)
);

-- Lots and serial numbers of the articles.
CREATE TABLE lot (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  lotto VARCHAR(50) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  data_scadenza DATE,
  KEY LOT_CODICE (art_codice, lotto)
);

-- Points of sale: numbered plant codes of the company, plants and deliveries.
CREATE TABLE tve (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  punto_vendita_numerico VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TVE_CODICE (codice)
);

CREATE TABLE pvvr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  punto_vendita VARCHAR(20) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  KEY PVVR_CODICE (punto_vendita)
);

CREATE TABLE pvvd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  lot_codice VARCHAR(50) DEFAULT '',
  KEY PVVD_LOT (lot_codice)
);

-- Tables whose changes are logged, by upper-case table name, and the log.
CREATE TABLE asm (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  UNIQUE KEY ASM_CODICE (codice)
);

CREATE TABLE sma (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  nome_tabella VARCHAR(20) DEFAULT '',
  id_tabella INT DEFAULT 0,
  tipo_modifica VARCHAR(2) DEFAULT '',
  campi_codice VARCHAR(250) DEFAULT '',
  KEY SMA_TABELLA (nome_tabella, id_tabella)
);

-- General-ledger entries, and the cost-centre, job and job-detail movements
-- whose accrual date follows them.
CREATE TABLE pnt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_registrazione DATE,
  data_competenza_bilancio DATE,
  UNIQUE KEY PNT_CODICE (progressivo)
);

CREATE TABLE cem (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_registrazione DATE,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  UNIQUE KEY CEM_CODICE (progressivo)
);

CREATE TABLE cmm (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_registrazione DATE,
  data_competenza DATE,
  UNIQUE KEY CMM_CODICE (progressivo)
);

CREATE TABLE cmd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_registrazione DATE,
  data_competenza DATE,
  UNIQUE KEY CMD_CODICE (progressivo)
);

-- Destinations (branches) of a supplier: supplier and address code.
CREATE TABLE inf (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  frn_codice VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  via VARCHAR(80) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY INF_CODICE (frn_codice, indirizzo)
);

-- Contact persons of a name, optionally of one of its branches.
CREATE TABLE nml (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  nom_codice VARCHAR(20) DEFAULT '',
  ind_codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  mansione VARCHAR(80) DEFAULT '',
  telefono VARCHAR(40) DEFAULT '',
  cellulare VARCHAR(40) DEFAULT '',
  utente_skype VARCHAR(80) DEFAULT '',
  fax VARCHAR(40) DEFAULT '',
  email VARCHAR(250) DEFAULT '',
  email_pec VARCHAR(250) DEFAULT '',
  KEY NML_NOM_CODICE (nom_codice, ind_codice)
);

CREATE TABLE gio (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  giorno DATE,
  giorno_settimana INT DEFAULT 0,
  UNIQUE KEY GIO_GIORNO (giorno)
);

-- Coded standard texts, appended to free texts by the notes editor.
CREATE TABLE tcd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(10) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  note TEXT,
  obsoleto VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TCD_CODICE (codice)
);

-- The note of one record of a company table, with its notice period and
-- addressee (empty: every user).
CREATE TABLE pit (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tabella VARCHAR(40) DEFAULT '',
  id_archivio INT DEFAULT 0,
  note TEXT,
  data_inizio DATE,
  data_fine DATE,
  utn_codice VARCHAR(8) DEFAULT '',
  KEY PIT_TABELLA (tabella, id_archivio)
);

-- Lot movements: what each origin row did to a lot (loaded, unloaded, reserved).
CREATE TABLE ltm (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  lotto VARCHAR(50) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  data_registrazione DATE,
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_entrate DECIMAL(18,6) DEFAULT NULL,
  quantita_uscite DECIMAL(18,6) DEFAULT NULL,
  esistenza VARCHAR(20) DEFAULT '',
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  cfg_tipo VARCHAR(20) DEFAULT '',
  cfg_codice VARCHAR(20) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  data_documento DATE,
  UNIQUE KEY LTM_CODICE (progressivo),
  KEY LTM_LOTTO (art_codice, lotto)
);

-- Production orders, with the lot code of what they make.
CREATE TABLE opt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  lot_codice VARCHAR(50) DEFAULT '',
  UNIQUE KEY OPT_CODICE (progressivo),
  KEY OPT_LOTTO (lot_codice)
);

-- Discount chains: up to eight percentages of one kind and their net
-- multiplier in per cent (100 leaves a price as it is).
CREATE TABLE tsm (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  sconto_maggiorazione VARCHAR(15) DEFAULT 'sconto',
  percentuale_01 DECIMAL(9,4) DEFAULT 0,
  percentuale_02 DECIMAL(9,4) DEFAULT 0,
  percentuale_03 DECIMAL(9,4) DEFAULT 0,
  percentuale_04 DECIMAL(9,4) DEFAULT 0,
  percentuale_05 DECIMAL(9,4) DEFAULT 0,
  percentuale_06 DECIMAL(9,4) DEFAULT 0,
  percentuale_07 DECIMAL(9,4) DEFAULT 0,
  percentuale_08 DECIMAL(9,4) DEFAULT 0,
  percentuale_totale DECIMAL(18,6) DEFAULT 100,
  UNIQUE KEY TSM_CODICE (codice)
);

-- VAT codes and their rate.
CREATE TABLE tiv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  percentuale DECIMAL(9,4) DEFAULT 0,
  UNIQUE KEY TIV_CODICE (codice)
);

-- Accounting causal codes; "si" in escluso_iva_cassa keeps their documents
-- out of cash-basis VAT.
CREATE TABLE tco (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  escluso_iva_cassa VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TCO_CODICE (codice)
);

-- Nations, with the same exclusion from cash-basis VAT.
CREATE TABLE tna (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  escluso_iva_cassa VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TNA_CODICE (codice)
);

-- Markup bands: a markup per cent, then up to five price limits, each with
-- the step its prices are brought to (0: not rounded).
CREATE TABLE trl (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  ricarico DECIMAL(9,4) DEFAULT 0,
  limite_01 DECIMAL(18,6) DEFAULT 0,
  limite_02 DECIMAL(18,6) DEFAULT 0,
  limite_03 DECIMAL(18,6) DEFAULT 0,
  limite_04 DECIMAL(18,6) DEFAULT 0,
  limite_05 DECIMAL(18,6) DEFAULT 0,
  valore_01 DECIMAL(18,6) DEFAULT 0,
  valore_02 DECIMAL(18,6) DEFAULT 0,
  valore_03 DECIMAL(18,6) DEFAULT 0,
  valore_04 DECIMAL(18,6) DEFAULT 0,
  valore_05 DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY TRL_CODICE (codice)
);

-- Documents open in a document screen: one row per user and document, so
-- that the next user who opens it is told who else has it.
CREATE TABLE dcm (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tabella VARCHAR(40) DEFAULT '',
  progressivo INT DEFAULT 0,
  utente_modifica VARCHAR(8) DEFAULT '',
  KEY DCM_DOCUMENTO (tabella, progressivo)
);

-- Documents attached to a record of any table: files kept by full path,
-- numbered from 1 within the record.
CREATE TABLE dct (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tabella VARCHAR(40) DEFAULT '',
  id_tabella INT DEFAULT 0,
  riga INT DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  UNIQUE KEY DCT_CODICE (tabella, id_tabella, riga)
);

-- Files linked to a document, optionally to one of its rows (riga_origine;
-- 0 for the whole document), numbered from 1 within the document. One table
-- per kind of document, all alike.
-- Linked files of quotes.
CREATE TABLE pvd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  riga_origine INT DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  documento_derivato VARCHAR(2) DEFAULT 'no',
  documento_produzione VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY PVD_CODICE (progressivo, riga)
);

-- Linked files of orders.
CREATE TABLE ovd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  riga_origine INT DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  documento_derivato VARCHAR(2) DEFAULT 'no',
  documento_produzione VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY OVD_CODICE (progressivo, riga)
);

-- Linked files of delivery notes.
CREATE TABLE bvd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  riga_origine INT DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  documento_derivato VARCHAR(2) DEFAULT 'no',
  documento_produzione VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY BVD_CODICE (progressivo, riga)
);

-- Linked files of receipts.
CREATE TABLE cvd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  riga_origine INT DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  documento_derivato VARCHAR(2) DEFAULT 'no',
  documento_produzione VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY CVD_CODICE (progressivo, riga)
);

-- Linked files of transport documents, also those of suppliers.
CREATE TABLE dvd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  riga_origine INT DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  documento_derivato VARCHAR(2) DEFAULT 'no',
  documento_produzione VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY DVD_CODICE (progressivo, riga)
);

-- Linked files of invoices and credit notes.
CREATE TABLE fvd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  riga_origine INT DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  documento_derivato VARCHAR(2) DEFAULT 'no',
  documento_produzione VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY FVD_CODICE (progressivo, riga)
);

-- Linked files of production orders.
CREATE TABLE opd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  riga_origine INT DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  documento_derivato VARCHAR(2) DEFAULT 'no',
  documento_produzione VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY OPD_CODICE (progressivo, riga)
);

-- The linked archives of an article, offered when its document row's files
-- are kept: a description and a file name in the linked-archives folder each
-- (the first two columns keep their shorter names).
ALTER TABLE art ADD COLUMN IF NOT EXISTS descrizione_archivio_collega_01 VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN IF NOT EXISTS archivio_collegato_01 VARCHAR(250) DEFAULT '';
ALTER TABLE art ADD COLUMN IF NOT EXISTS descrizione_archivio_collega_02 VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN IF NOT EXISTS archivio_collegato_02 VARCHAR(250) DEFAULT '';
ALTER TABLE art ADD COLUMN IF NOT EXISTS descrizione_archivio_collegato_03 VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN IF NOT EXISTS archivio_collegato_03 VARCHAR(250) DEFAULT '';
ALTER TABLE art ADD COLUMN IF NOT EXISTS descrizione_archivio_collegato_04 VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN IF NOT EXISTS archivio_collegato_04 VARCHAR(250) DEFAULT '';

-- The town of a customer, shown after its name in document headers.
ALTER TABLE cli ADD COLUMN IF NOT EXISTS citta VARCHAR(40) DEFAULT '';


-- A document of the test screens: the header, keyed by its number, and its
-- numbered rows; a row made from another document names it in
-- documento_origine.
CREATE TABLE pct (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_documento DATE,
  descrizione VARCHAR(60) DEFAULT '',
  UNIQUE KEY PCT_PROGRESSIVO (progressivo)
);

CREATE TABLE pcr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(40) DEFAULT '',
  descrizione VARCHAR(60) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  UNIQUE KEY PCR_RIGA (progressivo, riga)
);

-- Stock movement causal codes: what a movement does to stock value.
CREATE TABLE tmo (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  valorizzazione VARCHAR(20) DEFAULT '',
  ultimi_valori VARCHAR(20) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  UNIQUE KEY TMO_CODICE (codice)
);

-- Deposits; only the firm's own (proprieta "si") count in stock values.
CREATE TABLE tma (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  proprieta VARCHAR(2) DEFAULT 'si',
  tla_codice_costo_standard VARCHAR(4) DEFAULT '',
  UNIQUE KEY TMA_CODICE (codice)
);

-- Stock movement headers.
CREATE TABLE mmt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tmo_codice VARCHAR(4) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  ese_codice VARCHAR(4) DEFAULT '',
  data_registrazione DATE,
  UNIQUE KEY MMT_CODICE (progressivo),
  KEY MMT_DATA_REGISTRAZIONE (ese_codice, data_registrazione)
);

-- Stock movement rows; quantities signed by quantita_entrate / quantita_uscite.
CREATE TABLE mmr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  tipo_movimento VARCHAR(20) DEFAULT 'normale',
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_entrate DECIMAL(18,6) DEFAULT 0,
  quantita_uscite DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_spese_euro DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY MMR_RIGA (progressivo, riga),
  KEY MMR_ART_CODICE (art_codice, progressivo)
);

-- Purchase price list codes.
CREATE TABLE tla (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  iva_inclusa VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TLA_CODICE (codice)
);

-- Purchase price lists: an article's price in a list over a validity period.
CREATE TABLE lsa (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  tla_codice VARCHAR(4) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  KEY LSA_ART_CODICE (art_codice, tla_codice, data_inizio)
);

-- Yearly stock layers of an article, one row per closed fiscal year.
CREATE TABLE lif (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  ese_codice VARCHAR(4) DEFAULT '',
  esistenza DECIMAL(18,6) DEFAULT 0,
  prezzo_medio DECIMAL(18,6) DEFAULT 0,
  quantita_acquisti DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY LIF_CODICE (art_codice, ese_codice)
);

-- Supplier year-end discounts by calendar year.
CREATE TABLE frs (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  frn_codice VARCHAR(20) DEFAULT '',
  anno INT DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  KEY FRS_FRN_CODICE (frn_codice, anno)
);

-- Purchase order rows.
CREATE TABLE oar (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  riga INT DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  KEY OAR_ART_CODICE (art_codice, progressivo)
);

-- Payment terms: equal instalments or up to eight variable ones, excluded
-- months, the fixed payment day and what to do with due dates on days off.
CREATE TABLE tpa (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  mesi_esclusi VARCHAR(2) DEFAULT 'no',
  mese_01 INT DEFAULT 0,
  giorno_01 INT DEFAULT 0,
  primo_giorno_01 INT DEFAULT 0,
  mese_02 INT DEFAULT 0,
  giorno_02 INT DEFAULT 0,
  primo_giorno_02 INT DEFAULT 0,
  slittamento VARCHAR(2) DEFAULT 'no',
  giorno_feriale VARCHAR(40) DEFAULT 'ignora',
  iva_anticipata VARCHAR(2) DEFAULT 'no',
  numero_rate INT DEFAULT 0,
  tipo_rate VARCHAR(10) DEFAULT 'costanti',
  giorni_prima_rata_fisse INT DEFAULT 0,
  giorni_rate_fisse INT DEFAULT 0,
  giorno_fisso INT DEFAULT 0,
  tts_codice_fisse VARCHAR(4) DEFAULT '',
  fine_mese_fisse VARCHAR(2) DEFAULT 'no',
  tts_codice_variabili_01 VARCHAR(4) DEFAULT '',
  percentuale_variabili_01 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_01 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_euro_01 DECIMAL(18,6) DEFAULT 0,
  giorni_variabili_01 INT DEFAULT 0,
  fine_mese_variabili_01 VARCHAR(2) DEFAULT 'no',
  detrarre_variabili_01 VARCHAR(2) DEFAULT 'no',
  tts_codice_variabili_02 VARCHAR(4) DEFAULT '',
  percentuale_variabili_02 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_02 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_euro_02 DECIMAL(18,6) DEFAULT 0,
  giorni_variabili_02 INT DEFAULT 0,
  fine_mese_variabili_02 VARCHAR(2) DEFAULT 'no',
  detrarre_variabili_02 VARCHAR(2) DEFAULT 'no',
  tts_codice_variabili_03 VARCHAR(4) DEFAULT '',
  percentuale_variabili_03 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_03 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_euro_03 DECIMAL(18,6) DEFAULT 0,
  giorni_variabili_03 INT DEFAULT 0,
  fine_mese_variabili_03 VARCHAR(2) DEFAULT 'no',
  detrarre_variabili_03 VARCHAR(2) DEFAULT 'no',
  tts_codice_variabili_04 VARCHAR(4) DEFAULT '',
  percentuale_variabili_04 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_04 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_euro_04 DECIMAL(18,6) DEFAULT 0,
  giorni_variabili_04 INT DEFAULT 0,
  fine_mese_variabili_04 VARCHAR(2) DEFAULT 'no',
  detrarre_variabili_04 VARCHAR(2) DEFAULT 'no',
  tts_codice_variabili_05 VARCHAR(4) DEFAULT '',
  percentuale_variabili_05 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_05 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_euro_05 DECIMAL(18,6) DEFAULT 0,
  giorni_variabili_05 INT DEFAULT 0,
  fine_mese_variabili_05 VARCHAR(2) DEFAULT 'no',
  detrarre_variabili_05 VARCHAR(2) DEFAULT 'no',
  tts_codice_variabili_06 VARCHAR(4) DEFAULT '',
  percentuale_variabili_06 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_06 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_euro_06 DECIMAL(18,6) DEFAULT 0,
  giorni_variabili_06 INT DEFAULT 0,
  fine_mese_variabili_06 VARCHAR(2) DEFAULT 'no',
  detrarre_variabili_06 VARCHAR(2) DEFAULT 'no',
  tts_codice_variabili_07 VARCHAR(4) DEFAULT '',
  percentuale_variabili_07 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_07 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_euro_07 DECIMAL(18,6) DEFAULT 0,
  giorni_variabili_07 INT DEFAULT 0,
  fine_mese_variabili_07 VARCHAR(2) DEFAULT 'no',
  detrarre_variabili_07 VARCHAR(2) DEFAULT 'no',
  tts_codice_variabili_08 VARCHAR(4) DEFAULT '',
  percentuale_variabili_08 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_08 DECIMAL(18,6) DEFAULT 0,
  importo_variabili_euro_08 DECIMAL(18,6) DEFAULT 0,
  giorni_variabili_08 INT DEFAULT 0,
  fine_mese_variabili_08 VARCHAR(2) DEFAULT 'no',
  detrarre_variabili_08 VARCHAR(2) DEFAULT 'no',
  giorni_calendario VARCHAR(2) DEFAULT 'si',
  UNIQUE KEY TPA_CODICE (codice)
);

-- Payment types (bank transfer, bank receipt, cash ...).
CREATE TABLE tts (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY TTS_CODICE (codice)
);

-- Excluded months and the exemption VAT code of customers and suppliers.
ALTER TABLE cli ADD COLUMN IF NOT EXISTS mesi_esclusi VARCHAR(2) DEFAULT 'no';
ALTER TABLE cli ADD COLUMN IF NOT EXISTS mese_01 INT DEFAULT 0;
ALTER TABLE cli ADD COLUMN IF NOT EXISTS giorno_01 INT DEFAULT 0;
ALTER TABLE cli ADD COLUMN IF NOT EXISTS primo_giorno_01 INT DEFAULT 0;
ALTER TABLE cli ADD COLUMN IF NOT EXISTS mese_02 INT DEFAULT 0;
ALTER TABLE cli ADD COLUMN IF NOT EXISTS giorno_02 INT DEFAULT 0;
ALTER TABLE cli ADD COLUMN IF NOT EXISTS primo_giorno_02 INT DEFAULT 0;
ALTER TABLE cli ADD COLUMN IF NOT EXISTS slittamento VARCHAR(2) DEFAULT 'no';
ALTER TABLE cli ADD COLUMN IF NOT EXISTS tiv_codice VARCHAR(4) DEFAULT '';
ALTER TABLE cli ADD COLUMN IF NOT EXISTS data_esenzione_iva DATE;
ALTER TABLE frn ADD COLUMN IF NOT EXISTS mesi_esclusi VARCHAR(2) DEFAULT 'no';
ALTER TABLE frn ADD COLUMN IF NOT EXISTS mese_01 INT DEFAULT 0;
ALTER TABLE frn ADD COLUMN IF NOT EXISTS giorno_01 INT DEFAULT 0;
ALTER TABLE frn ADD COLUMN IF NOT EXISTS primo_giorno_01 INT DEFAULT 0;
ALTER TABLE frn ADD COLUMN IF NOT EXISTS mese_02 INT DEFAULT 0;
ALTER TABLE frn ADD COLUMN IF NOT EXISTS giorno_02 INT DEFAULT 0;
ALTER TABLE frn ADD COLUMN IF NOT EXISTS primo_giorno_02 INT DEFAULT 0;
ALTER TABLE frn ADD COLUMN IF NOT EXISTS slittamento VARCHAR(2) DEFAULT 'no';
ALTER TABLE frn ADD COLUMN IF NOT EXISTS tiv_codice VARCHAR(4) DEFAULT '';
ALTER TABLE frn ADD COLUMN IF NOT EXISTS data_esenzione_iva DATE;
ALTER TABLE ind ADD COLUMN IF NOT EXISTS tiv_codice VARCHAR(4) DEFAULT '';

-- Declarations of intent: a party's VAT-exempt ceiling for a reference year.
CREATE TABLE lti (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  cfg_tipo VARCHAR(1) DEFAULT '',
  cfg_codice VARCHAR(20) DEFAULT '',
  anno_riferimento INT DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  operazione_singola VARCHAR(2) DEFAULT 'no',
  tiv_codice VARCHAR(4) DEFAULT '',
  chiusa VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY LTI_CODICE (progressivo),
  KEY LTI_CFG (cfg_tipo, cfg_codice, anno_riferimento)
);

-- Delivery note headers.
CREATE TABLE bvt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  data_documento DATE,
  tdo_codice VARCHAR(4) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  revisione INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  lti_progressivo INT DEFAULT 0,
  cambio DECIMAL(18,6) DEFAULT 1,
  situazione VARCHAR(40) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  tdo_codice_differite VARCHAR(4) DEFAULT '',
  non_fatturare VARCHAR(2) DEFAULT 'no',
  tva_codice VARCHAR(4) DEFAULT '',
  KEY BVT_PROGRESSIVO (progressivo),
  KEY BVT_CLI_CODICE (cli_codice)
);

-- Transport document headers.
CREATE TABLE dvt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  data_documento DATE,
  tdo_codice VARCHAR(4) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  revisione INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  lti_progressivo INT DEFAULT 0,
  cambio DECIMAL(18,6) DEFAULT 1,
  situazione VARCHAR(40) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  tdo_codice_differite VARCHAR(4) DEFAULT '',
  non_fatturare VARCHAR(2) DEFAULT 'no',
  tva_codice VARCHAR(4) DEFAULT '',
  KEY DVT_PROGRESSIVO (progressivo),
  KEY DVT_CLI_CODICE (cli_codice)
);

-- Invoice and credit note headers.
CREATE TABLE fvt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  data_documento DATE,
  tdo_codice VARCHAR(4) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  revisione INT DEFAULT 0,
  pnr_progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  lti_progressivo INT DEFAULT 0,
  cambio DECIMAL(18,6) DEFAULT 1,
  situazione VARCHAR(40) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  tdo_codice_differite VARCHAR(4) DEFAULT '',
  non_fatturare VARCHAR(2) DEFAULT 'no',
  tva_codice VARCHAR(4) DEFAULT '',
  KEY FVT_PROGRESSIVO (progressivo),
  KEY FVT_CLI_CODICE (cli_codice)
);

-- Customer order headers.
CREATE TABLE ovt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  data_documento DATE,
  tdo_codice VARCHAR(4) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  revisione INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  lti_progressivo INT DEFAULT 0,
  cambio DECIMAL(18,6) DEFAULT 1,
  situazione VARCHAR(40) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  importo_spese_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_spese_incasso DECIMAL(18,6) DEFAULT 0,
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  tva_codice VARCHAR(4) DEFAULT '',
  KEY OVT_PROGRESSIVO (progressivo),
  KEY OVT_CLI_CODICE (cli_codice)
);

-- Supplier transport document headers.
CREATE TABLE dat (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  data_documento DATE,
  tdo_codice VARCHAR(4) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  revisione INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  lti_progressivo INT DEFAULT 0,
  cambio DECIMAL(18,6) DEFAULT 1,
  situazione VARCHAR(40) DEFAULT '',
  frn_codice VARCHAR(20) DEFAULT '',
  tda_codice_differite VARCHAR(4) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  KEY DAT_PROGRESSIVO (progressivo),
  KEY DAT_FRN_CODICE (frn_codice)
);

-- Supplier invoice headers.
CREATE TABLE fat (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  data_documento DATE,
  tdo_codice VARCHAR(4) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  revisione INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  lti_progressivo INT DEFAULT 0,
  cambio DECIMAL(18,6) DEFAULT 1,
  situazione VARCHAR(40) DEFAULT '',
  frn_codice VARCHAR(20) DEFAULT '',
  tda_codice_differite VARCHAR(4) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  KEY FAT_PROGRESSIVO (progressivo),
  KEY FAT_FRN_CODICE (frn_codice)
);

-- Supplier order headers.
CREATE TABLE oat (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  data_documento DATE,
  tdo_codice VARCHAR(4) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  revisione INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  lti_progressivo INT DEFAULT 0,
  cambio DECIMAL(18,6) DEFAULT 1,
  situazione VARCHAR(40) DEFAULT '',
  frn_codice VARCHAR(20) DEFAULT '',
  importo_spese_01 DECIMAL(18,6) DEFAULT 0,
  importo_spese_02 DECIMAL(18,6) DEFAULT 0,
  importo_spese_03 DECIMAL(18,6) DEFAULT 0,
  importo_spese_04 DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  tva_codice VARCHAR(4) DEFAULT '',
  KEY OAT_PROGRESSIVO (progressivo),
  KEY OAT_FRN_CODICE (frn_codice)
);

-- VAT summary of delivery notes.
CREATE TABLE bvi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  KEY BVI_PROGRESSIVO (progressivo)
);

-- VAT summary of transport documents.
CREATE TABLE dvi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  KEY DVI_PROGRESSIVO (progressivo)
);

-- VAT summary of invoices.
CREATE TABLE fvi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  KEY FVI_PROGRESSIVO (progressivo)
);

-- VAT summary of supplier transport documents.
CREATE TABLE dai (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  KEY DAI_PROGRESSIVO (progressivo)
);

-- VAT summary of supplier invoices.
CREATE TABLE fai (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  KEY FAI_PROGRESSIVO (progressivo)
);

-- Customer order rows.
CREATE TABLE ovr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  tiv_codice VARCHAR(4) DEFAULT '',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_evaso DECIMAL(18,6) DEFAULT 0,
  situazione VARCHAR(40) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  KEY OVR_PROGRESSIVO (progressivo),
  KEY OVR_ART_CODICE (art_codice)
);

-- Purchase order rows: what the open-order sum of declarations reads.
ALTER TABLE oar ADD COLUMN IF NOT EXISTS tiv_codice VARCHAR(4) DEFAULT '';
ALTER TABLE oar ADD COLUMN IF NOT EXISTS importo DECIMAL(18,6) DEFAULT 0;
ALTER TABLE oar ADD COLUMN IF NOT EXISTS importo_evaso DECIMAL(18,6) DEFAULT 0;
ALTER TABLE oar ADD COLUMN IF NOT EXISTS situazione VARCHAR(40) DEFAULT '';

-- Receipts: headers.
CREATE TABLE cvt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  data_documento DATE,
  cli_codice VARCHAR(20) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  cambio DECIMAL(18,6) DEFAULT 1,
  KEY CVT_PROGRESSIVO (progressivo),
  KEY CVT_CLI_CODICE (cli_codice)
);

-- Invoice rows.
CREATE TABLE fvr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  KEY FVR_PROGRESSIVO (progressivo, riga),
  KEY FVR_ART_CODICE (art_codice)
);

-- Transport document rows.
CREATE TABLE dvr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  KEY DVR_PROGRESSIVO (progressivo, riga),
  KEY DVR_ART_CODICE (art_codice)
);

-- Delivery note rows.
CREATE TABLE bvr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  KEY BVR_PROGRESSIVO (progressivo, riga),
  KEY BVR_ART_CODICE (art_codice)
);

-- Receipt rows.
CREATE TABLE cvr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  KEY CVR_PROGRESSIVO (progressivo, riga),
  KEY CVR_ART_CODICE (art_codice)
);

-- Purchase transport document rows.
CREATE TABLE dar (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  KEY DAR_PROGRESSIVO (progressivo, riga),
  KEY DAR_ART_CODICE (art_codice)
);

-- Purchase invoice rows.
CREATE TABLE far (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  KEY FAR_PROGRESSIVO (progressivo, riga),
  KEY FAR_ART_CODICE (art_codice)
);

-- Sales price lists: currency and whether their prices include VAT.
CREATE TABLE tlv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  iva_inclusa VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TLV_CODICE (codice)
);

-- Sales price-list rows: an article's prices in one list over a validity period.
CREATE TABLE lsv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  tlv_codice VARCHAR(4) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tum_prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  importo_extra DECIMAL(18,6) DEFAULT 0,
  tum_importo_extra DECIMAL(18,6) DEFAULT 0,
  gestione_scaglioni VARCHAR(20) DEFAULT 'nessuno',
  escludi_sconto_incondizionato VARCHAR(2) DEFAULT 'no',
  KEY LSV_ART_CODICE (art_codice, tlv_codice, data_inizio)
);

-- Quantity breaks of a sales price-list row.
CREATE TABLE lsvsc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_lsv INT DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tum_prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  KEY LSVSC_ID_LSV (id_lsv, quantita)
);

-- Sales lists driven by another list, each with its markup band table.
CREATE TABLE tlvcol (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tlv_codice VARCHAR(4) DEFAULT '',
  tlv_codice_collegato VARCHAR(4) DEFAULT '',
  trl_codice VARCHAR(4) DEFAULT '',
  KEY TLVCOL_TLV_CODICE (tlv_codice)
);

-- Stock of an article by deposit, with its last load and unload.
CREATE TABLE mag (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  esistenza DECIMAL(18,6) DEFAULT 0,
  data_carico DATE,
  prezzo_carico DECIMAL(18,6) DEFAULT 0,
  data_scarico DATE,
  prezzo_scarico_lordo DECIMAL(18,6) DEFAULT 0,
  tsm_codice_scarico VARCHAR(4) DEFAULT '',
  tsm_codice_art_scarico VARCHAR(4) DEFAULT '',
  KEY MAG_ART_CODICE (art_codice, tma_codice)
);

-- Bills of materials: the components of a parent article, each with its validity.
CREATE TABLE dsb (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice_padre VARCHAR(50) DEFAULT '',
  art_codice_figlio VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  data_inizio DATETIME DEFAULT NULL,
  data_fine DATETIME DEFAULT NULL,
  KEY DSB_PADRE (art_codice_padre),
  KEY DSB_FIGLIO (art_codice_figlio)
);

-- Supplier conditions: a supplier's price of an article (or of none) in a period.
CREATE TABLE fls (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  frn_codice VARCHAR(20) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  data_inizio DATE DEFAULT NULL,
  data_fine DATE DEFAULT NULL,
  prezzo DECIMAL(18,6) DEFAULT 0,
  KEY FLS_FRN_ART (frn_codice, art_codice)
);

-- Work-phase prices of a supplier condition.
CREATE TABLE flsfas (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_fls INT DEFAULT 0,
  fas_codice VARCHAR(20) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  KEY FLSFAS_FLS (id_fls, fas_codice)
);

-- Quantity breaks of a supplier's work-phase price.
CREATE TABLE flsfassc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_flsfas INT DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  KEY FLSFASSC_FLSFAS (id_flsfas, quantita)
);

-- Work phases, with their hourly cost when no machine gives one.
CREATE TABLE fas (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  mac_codice VARCHAR(20) DEFAULT '',
  costo_orario DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY FAS_CODICE (codice)
);

-- Machines, with their hourly cost.
CREATE TABLE mac (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  costo_orario DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY MAC_CODICE (codice)
);

-- Equivalent articles: an article that can replace another, for one finished product or any.
CREATE TABLE equ (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  art_codice_equivalente VARCHAR(50) DEFAULT '',
  art_codice_finito VARCHAR(50) DEFAULT '',
  KEY EQU_ART (art_codice),
  KEY EQU_EQUIVALENTE (art_codice_equivalente)
);

-- Storage locations of the articles.
CREATE TABLE tub (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(50) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY TUB_CODICE (codice)
);
