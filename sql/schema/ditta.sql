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
