-- Base tables of the arc_ordinamento database used by tests and the demo.
-- Statements end with ";" on a line of their own or at the line end.

-- The data screens' work table; each user reads and writes only his rows.
CREATE TABLE vx_sor (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utn_codice VARCHAR(8),
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(50) DEFAULT '',
  KEY VX_SOR_UTN_CODICE (utn_codice)
);

-- Two more work tables of the data screens, shaped as the first.
CREATE TABLE vx_sor1 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utn_codice VARCHAR(8),
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(50) DEFAULT '',
  KEY VX_SOR1_UTN_CODICE (utn_codice)
);

CREATE TABLE vx_sor2 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utn_codice VARCHAR(8),
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(50) DEFAULT '',
  KEY VX_SOR2_UTN_CODICE (utn_codice)
);

-- LIFO layers of a valuation, kept by user, article and layer year.
CREATE TABLE stainv_lifo (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  esercizio VARCHAR(4) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  KEY STAINV_LIFO_CODICE (utn_codice, art_codice, esercizio)
);

-- The customers and the articles a document import created, for the user's
-- analysis after it.
CREATE TABLE tabella (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utn_codice VARCHAR(8),
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  campo_alfa VARCHAR(50) DEFAULT '',
  campo_alfa_01 VARCHAR(250) DEFAULT '',
  KEY TABELLA_UTN_CODICE (utn_codice)
);

CREATE TABLE tabella_righe (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utn_codice VARCHAR(8),
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  campo_alfa VARCHAR(50) DEFAULT '',
  campo_alfa_tabella VARCHAR(250) DEFAULT '',
  KEY TABELLA_RIGHE_UTN_CODICE (utn_codice)
);

-- The PDF files the print runs produced, one row per file: a run that writes
-- the same file again renews its row ("replace into").
CREATE TABLE documento_pdf (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utn_codice VARCHAR(8) DEFAULT '',
  dit_codice VARCHAR(8) DEFAULT '',
  prg_codice VARCHAR(20) DEFAULT '',
  data_ora_creazione DATETIME,
  pathname VARCHAR(255) NOT NULL DEFAULT '',
  UNIQUE KEY DOCUMENTO_PDF_PATHNAME (pathname)
);

-- The key of the one document a document print prints.
ALTER TABLE tabella ADD COLUMN campo_intero INT DEFAULT 0;

-- The explosion of a production order's bill of materials: the components
-- of the user's order before they become its rows, and the semi-finished
-- components it found.
CREATE TABLE gesordp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utn_codice VARCHAR(8),
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  sequenza INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  costo_unitario DECIMAL(18,6) DEFAULT 0,
  formula VARCHAR(1000) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  KEY GESORDP_INDICE (utn_codice, sequenza, art_codice)
);

CREATE TABLE gesordp_semilavorati (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utn_codice VARCHAR(8),
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  progressivo_finito INT DEFAULT 0,
  art_codice_finito VARCHAR(50) DEFAULT '',
  KEY GESORDP_SEMILAVORATI_INDICE (utn_codice, art_codice)
);

-- The labels of a document's rows, prepared for the label program.
CREATE TABLE etiartmo (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utn_codice VARCHAR(8),
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  art_descrizione1 VARCHAR(80) DEFAULT '',
  art_descrizione2 VARCHAR(80) DEFAULT '',
  art_tum_codice VARCHAR(4) DEFAULT '',
  riga INT DEFAULT 0,
  colli DECIMAL(18,6) DEFAULT 0,
  confezioni DECIMAL(18,6) DEFAULT 0,
  etichette INT DEFAULT 0,
  lot_codice VARCHAR(30) DEFAULT '',
  KEY ETIARTMO_UTN_RIGA (utn_codice, riga)
);
