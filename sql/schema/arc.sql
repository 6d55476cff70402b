-- Base tables of the arc database used by tests and the demo.
-- Statements end with ";" on a line of their own or at the line end.

-- One-row general settings (row "G").
CREATE TABLE qvx (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  versione VARCHAR(10) DEFAULT '',
  versione_aggiornamento INT DEFAULT 0,
  utn_codice_manutenzione VARCHAR(8) DEFAULT '',
  UNIQUE KEY QVX_CODICE (codice)
);

-- Users of the suite.
CREATE TABLE utn (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(8) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  codice_accesso VARCHAR(40) DEFAULT '',
  salta_password VARCHAR(2) DEFAULT '',
  data_modifica_password DATETIME,
  UNIQUE KEY UTN_CODICE (codice)
);
