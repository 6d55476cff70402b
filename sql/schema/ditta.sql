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
  -- "si": one label per piece of the quantity.
  etichetta_singola VARCHAR(2) DEFAULT 'no',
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
  lotti VARCHAR(40) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  note_lingua_01 VARCHAR(1000) DEFAULT '',
  percentuale_oscillazione_cambio DECIMAL(18,6) DEFAULT 0,
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  stampa_lotti_consecutivi VARCHAR(2) DEFAULT 'no',
  stampa_note_vendite VARCHAR(2) DEFAULT 'no',
  taq_codice VARCHAR(10) DEFAULT '',
  tca_codice VARCHAR(10) DEFAULT '',
  tipo_articolo VARCHAR(40) DEFAULT '',
  tipo_vendita VARCHAR(40) DEFAULT '',
  tiv_codice_acquisti VARCHAR(10) DEFAULT '',
  tmr_codice VARCHAR(10) DEFAULT '',
  tni_codice VARCHAR(10) DEFAULT '',
  tp2_codice VARCHAR(10) DEFAULT '',
  tub_codice VARCHAR(10) DEFAULT '',
  -- Sold or bought by measure: up to three dimensions, each with its label.
  numero_dimensioni INT DEFAULT 0,
  label_dimensione1 VARCHAR(40) DEFAULT '',
  label_dimensione2 VARCHAR(40) DEFAULT '',
  label_dimensione3 VARCHAR(40) DEFAULT '',
  volume DECIMAL(18,6) DEFAULT 0,
  descrizione1_lingua_01 VARCHAR(120) DEFAULT '',
  descrizione1_lingua_02 VARCHAR(120) DEFAULT '',
  descrizione1_lingua_03 VARCHAR(120) DEFAULT '',
  descrizione1_lingua_04 VARCHAR(120) DEFAULT '',
  descrizione1_lingua_05 VARCHAR(120) DEFAULT '',
  descrizione2_lingua_01 VARCHAR(120) DEFAULT '',
  descrizione2_lingua_02 VARCHAR(120) DEFAULT '',
  descrizione2_lingua_03 VARCHAR(120) DEFAULT '',
  descrizione2_lingua_04 VARCHAR(120) DEFAULT '',
  descrizione2_lingua_05 VARCHAR(120) DEFAULT '',
  note_lingua_02 VARCHAR(1000) DEFAULT '',
  note_lingua_03 VARCHAR(1000) DEFAULT '',
  note_lingua_04 VARCHAR(1000) DEFAULT '',
  note_lingua_05 VARCHAR(1000) DEFAULT '',
  descrizione_archivio_collega_01 VARCHAR(80) DEFAULT '',
  archivio_collegato_01 VARCHAR(250) DEFAULT '',
  descrizione_archivio_collega_02 VARCHAR(80) DEFAULT '',
  archivio_collegato_02 VARCHAR(250) DEFAULT '',
  descrizione_archivio_collegato_03 VARCHAR(80) DEFAULT '',
  archivio_collegato_03 VARCHAR(250) DEFAULT '',
  descrizione_archivio_collegato_04 VARCHAR(80) DEFAULT '',
  archivio_collegato_04 VARCHAR(250) DEFAULT '',
  tvc_codice VARCHAR(20) DEFAULT '',
  ts3_codice VARCHAR(4) DEFAULT '',
  no_sconti_testata VARCHAR(2) DEFAULT 'no',
  no_sconto_cassa VARCHAR(2) DEFAULT 'no',
  bene_significativo_iva_agevolata VARCHAR(2) DEFAULT 'no',
  scarico_lotti_automatico VARCHAR(40) DEFAULT 'nessuno',
  conferma_lotto_automatico VARCHAR(2) DEFAULT 'no',
  controllo_esistenza_lotto VARCHAR(2) DEFAULT 'no',
  taa_codice VARCHAR(10) DEFAULT '',
  tiv_codice_editoria VARCHAR(10) DEFAULT '',
  kit VARCHAR(2) DEFAULT 'no',
  tiv_codice_vendite_dettaglio VARCHAR(10) DEFAULT '',
  -- The receipt's text of the article.
  descrizione_scontrino VARCHAR(80) DEFAULT '',
  -- Bottled goods: a movement's drawn quantity is its quantity times the
  -- coefficient, on a causal of the bottling register.
  registro_commercializzazione VARCHAR(2) DEFAULT 'no',
  coefficiente_commercializzazio DECIMAL(18,6) DEFAULT 0,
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
  tum_codice_base VARCHAR(4) DEFAULT '',
  descrizione_lingua_01 VARCHAR(120) DEFAULT '',
  descrizione_lingua_02 VARCHAR(120) DEFAULT '',
  descrizione_lingua_03 VARCHAR(120) DEFAULT '',
  descrizione_lingua_04 VARCHAR(120) DEFAULT '',
  descrizione_lingua_05 VARCHAR(120) DEFAULT '',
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
  decimali_prezzo_acq INT DEFAULT 0,
  decimali_importo INT DEFAULT 2,
  cambio_oscillazione_cambi DECIMAL(18,6) DEFAULT 1,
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
  codice_interno VARCHAR(40) DEFAULT '',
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
  descrizione_articolo_fornitore VARCHAR(120) DEFAULT '',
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
  autorizzazione_email VARCHAR(2) DEFAULT 'no',
  brt_abbonato VARCHAR(40) DEFAULT '',
  cin VARCHAR(10) DEFAULT '',
  codice_assegnato_cliente VARCHAR(40) DEFAULT '',
  codice_fiscale VARCHAR(40) DEFAULT '',
  contatto VARCHAR(40) DEFAULT '',
  dettaglio_righe_bolla_ddt VARCHAR(2) DEFAULT 'no',
  escluso_gestione_alimentari VARCHAR(2) DEFAULT 'no',
  importo_minimo_spedizione DECIMAL(18,6) DEFAULT 0,
  nom_codice_raggruppamento VARCHAR(20) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  -- "articolo": the deferred invoice groups by article.
  raggruppamento_fattura VARCHAR(40) DEFAULT 'no',
  riepilogo_conai VARCHAR(2) DEFAULT 'no',
  stampa_codice_articolo_cliente VARCHAR(10) DEFAULT '',
  stampa_note VARCHAR(2) DEFAULT 'no',
  stampa_prezzo_netto VARCHAR(2) DEFAULT 'no',
  stampa_prezzo_netto_tsm_codice VARCHAR(10) DEFAULT '',
  tar_codice VARCHAR(10) DEFAULT '',
  tba_codice VARCHAR(10) DEFAULT '',
  tcc_codice VARCHAR(10) DEFAULT '',
  tcd_codice_preventivi VARCHAR(10) DEFAULT '',
  tcf_codice VARCHAR(10) DEFAULT '',
  tla_codice VARCHAR(10) DEFAULT '',
  tp1_codice VARCHAR(10) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tps_codice VARCHAR(10) DEFAULT '',
  tsm_codice_finale VARCHAR(10) DEFAULT '',
  tzo_codice VARCHAR(10) DEFAULT '',
  valori_in_bolla VARCHAR(2) DEFAULT 'no',
  tsp_codice VARCHAR(10) DEFAULT '',
  tag_codice VARCHAR(10) DEFAULT '',
  tag_codice_ca VARCHAR(10) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  tivart_codice VARCHAR(50) DEFAULT '',
  modalita_invio_pvt VARCHAR(40) DEFAULT '',
  modalita_invio_ovt VARCHAR(40) DEFAULT '',
  modalita_invio_bvt VARCHAR(40) DEFAULT '',
  modalita_invio_dvt VARCHAR(40) DEFAULT '',
  modalita_invio_cvt VARCHAR(40) DEFAULT '',
  modalita_invio_fvtacc VARCHAR(40) DEFAULT '',
  modalita_invio_fvtimm VARCHAR(40) DEFAULT '',
  modalita_invio_fvtdiff VARCHAR(40) DEFAULT '',
  modalita_invio_fvtnc VARCHAR(40) DEFAULT '',
  tcd_codice_ordini VARCHAR(10) DEFAULT '',
  tcd_codice_bolle VARCHAR(10) DEFAULT '',
  tcd_codice_ddt VARCHAR(10) DEFAULT '',
  tcd_codice_fatture VARCHAR(10) DEFAULT '',
  tcd_codice_note_credito VARCHAR(10) DEFAULT '',
  citta VARCHAR(40) DEFAULT '',
  mesi_esclusi VARCHAR(2) DEFAULT 'no',
  mese_01 INT DEFAULT 0,
  giorno_01 INT DEFAULT 0,
  primo_giorno_01 INT DEFAULT 0,
  mese_02 INT DEFAULT 0,
  giorno_02 INT DEFAULT 0,
  primo_giorno_02 INT DEFAULT 0,
  slittamento VARCHAR(2) DEFAULT 'no',
  data_esenzione_iva DATE,
  split_payment VARCHAR(2) DEFAULT 'no',
  addebito_imballo VARCHAR(2) DEFAULT 'no',
  no_spese_trasporto VARCHAR(2) DEFAULT 'no',
  spese_trasporto_giornaliere VARCHAR(2) DEFAULT 'no',
  no_spese_bollo VARCHAR(2) DEFAULT 'no',
  no_spese_incasso VARCHAR(2) DEFAULT 'no',
  spese_incasso_mensili VARCHAR(2) DEFAULT 'no',
  -- The registry and bank data and the defaults a customer of the document import gets.
  descrizione2 VARCHAR(80) DEFAULT '',
  via VARCHAR(80) DEFAULT '',
  partita_iva VARCHAR(40) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  codice_abi VARCHAR(10) DEFAULT '',
  codice_cab VARCHAR(10) DEFAULT '',
  iban VARCHAR(40) DEFAULT '',
  tpf_codice VARCHAR(10) DEFAULT '',
  tst_codice VARCHAR(10) DEFAULT '',
  tcg_codice VARCHAR(10) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  tsc_codice VARCHAR(10) DEFAULT '',
  codice_ufficio_pa VARCHAR(10) DEFAULT '',
  fattura_elettronica VARCHAR(2) DEFAULT 'no',
  -- What a sales document of the customer takes when its caller does not say.
  cli_codice_fatturazione VARCHAR(20) DEFAULT '',
  addebito_spese_fattura VARCHAR(2) DEFAULT 'no',
  spese_manuali_trasporto VARCHAR(2) DEFAULT 'no',
  spese_manuali_incasso VARCHAR(2) DEFAULT 'no',
  spese_manuali_bollo VARCHAR(2) DEFAULT 'no',
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  ind_codice VARCHAR(20) DEFAULT '',
  vendite_dettaglio VARCHAR(2) DEFAULT 'no',
  codice_fidelity_card VARCHAR(40) DEFAULT '',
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
  citta VARCHAR(40) DEFAULT '',
  sconto_imponibile_lordo VARCHAR(2) DEFAULT 'no',
  tla_codice VARCHAR(4) DEFAULT '',
  tsm_codice VARCHAR(4) DEFAULT '',
  ts2_codice VARCHAR(4) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  stampa_note VARCHAR(2) DEFAULT 'no',
  modalita_invio_dvt VARCHAR(40) DEFAULT '',
  tba_codice VARCHAR(10) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  tva_codice VARCHAR(10) DEFAULT '',
  mesi_esclusi VARCHAR(2) DEFAULT 'no',
  mese_01 INT DEFAULT 0,
  giorno_01 INT DEFAULT 0,
  primo_giorno_01 INT DEFAULT 0,
  mese_02 INT DEFAULT 0,
  giorno_02 INT DEFAULT 0,
  primo_giorno_02 INT DEFAULT 0,
  slittamento VARCHAR(2) DEFAULT 'no',
  tiv_codice VARCHAR(4) DEFAULT '',
  data_esenzione_iva DATE,
  -- The supplier's accounting category, VAT regime, transport and withholding.
  tcf_codice VARCHAR(10) DEFAULT '',
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  reverse_charge VARCHAR(2) DEFAULT 'no',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  tpe_codice VARCHAR(20) DEFAULT '',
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
  codice_lingua VARCHAR(2) DEFAULT '',
  e_mail_preventivi_clienti VARCHAR(250) DEFAULT '',
  e_mail_vendite VARCHAR(250) DEFAULT '',
  email_conoscenza_vendite VARCHAR(250) DEFAULT '',
  lingua VARCHAR(10) DEFAULT '',
  partita_iva VARCHAR(40) DEFAULT '',
  tna_codice_legale VARCHAR(10) DEFAULT '',
  e_mail_ordini_clienti VARCHAR(250) DEFAULT '',
  e_mail_fatture VARCHAR(250) DEFAULT '',
  via_legale VARCHAR(120) DEFAULT '',
  via_01 VARCHAR(120) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  cap_legale VARCHAR(10) DEFAULT '',
  citta_legale VARCHAR(60) DEFAULT '',
  provincia_legale VARCHAR(4) DEFAULT '',
  codice_fiscale VARCHAR(40) DEFAULT '',
  persona_fisica VARCHAR(2) DEFAULT 'no',
  -- Written by the document import: the mail flag and the company's zone and sector.
  invio_mail VARCHAR(2) DEFAULT 'no',
  tzo_codice VARCHAR(10) DEFAULT '',
  tsc_codice VARCHAR(10) DEFAULT '',
  -- The addresses the print e-mail offers by kind of document.
  e_mail_acquisti VARCHAR(250) DEFAULT '',
  e_mail_estratti_conto VARCHAR(250) DEFAULT '',
  e_mail_solleciti VARCHAR(250) DEFAULT '',
  e_mail_percipienti VARCHAR(250) DEFAULT '',
  e_mail_preventivi_fornitori VARCHAR(250) DEFAULT '',
  e_mail_ordini_fornitori VARCHAR(250) DEFAULT '',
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
  cellulare VARCHAR(40) DEFAULT '',
  codice_fiscale VARCHAR(40) DEFAULT '',
  cointestatario VARCHAR(2) DEFAULT 'no',
  fax VARCHAR(40) DEFAULT '',
  partita_iva VARCHAR(40) DEFAULT '',
  tcc_codice VARCHAR(10) DEFAULT '',
  telefono VARCHAR(40) DEFAULT '',
  telefono_01 VARCHAR(40) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  via_01 VARCHAR(120) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  e_mail VARCHAR(250) DEFAULT '',
  tiv_codice VARCHAR(4) DEFAULT '',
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
  chiuso VARCHAR(2) DEFAULT 'no',
  esistenza DECIMAL(18,6) DEFAULT 0,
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

-- Plants (points of sale) kept for customers: the header names the customer,
-- the rows (pvvr) the plants.
CREATE TABLE pvvt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  cli_codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY PVVT_CODICE (progressivo),
  KEY PVVT_CLI_CODICE (cli_codice)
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
  ind_codice VARCHAR(20) DEFAULT '',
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
  cen_codice VARCHAR(20) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  serie_documento VARCHAR(10) DEFAULT '',
  data_documento DATE,
  importo_dare DECIMAL(18,6) DEFAULT 0,
  importo_avere DECIMAL(18,6) DEFAULT 0,
  importo_dare_euro DECIMAL(18,6) DEFAULT 0,
  importo_avere_euro DECIMAL(18,6) DEFAULT 0,
  ese_codice VARCHAR(4) DEFAULT '',
  cfg_tipo VARCHAR(20) DEFAULT '',
  cfg_codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  tvc_codice VARCHAR(20) DEFAULT '',
  csp_codice VARCHAR(20) DEFAULT '',
  data_competenza DATE,
  UNIQUE KEY CEM_CODICE (progressivo),
  KEY CEM_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine)
);

-- Competence periods of a journal-entry row (accruals and deferrals).
CREATE TABLE rtr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  pnr_progressivo INT DEFAULT 0,
  pnr_riga INT DEFAULT 0,
  gen_codice VARCHAR(20) DEFAULT '',
  data_registrazione DATE,
  descrizione VARCHAR(40) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  importo_dare_euro DECIMAL(18,6) DEFAULT 0,
  importo_avere_euro DECIMAL(18,6) DEFAULT 0,
  cen_codice VARCHAR(20) DEFAULT '',
  tvc_codice VARCHAR(20) DEFAULT '',
  UNIQUE KEY RTR_CODICE (progressivo),
  KEY RTR_PNR (pnr_progressivo, pnr_riga)
);

-- Fixed-asset movements of a journal-entry row.
CREATE TABLE mima (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  pnr_progressivo INT DEFAULT 0,
  pnr_riga INT DEFAULT 0,
  bima_codice VARCHAR(20) DEFAULT '',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_valuta DECIMAL(18,6) DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  sezione_iva VARCHAR(20) DEFAULT '',
  numero_protocollo DECIMAL(18,0) DEFAULT 0,
  serie_protocollo VARCHAR(10) DEFAULT '',
  data_protocollo DATE,
  numero_documento DECIMAL(18,0) DEFAULT 0,
  serie_documento VARCHAR(10) DEFAULT '',
  data_documento DATE,
  cfg_tipo VARCHAR(20) DEFAULT '',
  cfg_codice VARCHAR(20) DEFAULT '',
  note VARCHAR(200) DEFAULT '',
  spese_accessorie VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY MIMA_CODICE (progressivo),
  KEY MIMA_PNR (pnr_progressivo, pnr_riga),
  KEY MIMA_BENE (bima_codice, sezione_iva)
);

-- Fixed assets of the asset register.
CREATE TABLE bima (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  tiv_codice VARCHAR(4) DEFAULT '',
  UNIQUE KEY BIMA_CODICE (codice)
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
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  importo DECIMAL(18,6) DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  doc_riga_dettaglio_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  cfg_tipo VARCHAR(20) DEFAULT '',
  cfg_codice VARCHAR(20) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  serie_documento VARCHAR(10) DEFAULT '',
  data_documento DATE,
  costo_ricavo VARCHAR(10) DEFAULT 'costo',
  UNIQUE KEY CMM_CODICE (progressivo),
  KEY CMM_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine)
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
  -- The rest of the destination a purchase header copies.
  descrizione2 VARCHAR(80) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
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
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY LTM_CODICE (progressivo),
  KEY LTM_LOTTO (art_codice, lotto),
  KEY LTM_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine)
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
  cms_codice VARCHAR(20) DEFAULT '',
  -- What the order makes, what stock movements loaded of it so far, and
  -- the deposit its raw material is moved to.
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  situazione VARCHAR(40) DEFAULT 'inserito',
  tma_codice_materie_prime VARCHAR(4) DEFAULT '',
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
  richiesta_esenzione VARCHAR(2) DEFAULT 'no',
  applica_sconto_testata_vendite VARCHAR(2) DEFAULT 'no',
  tiv_codice_split_payment_cli VARCHAR(20) DEFAULT '',
  soggetto_ritenuta VARCHAR(2) DEFAULT 'no',
  escluso_iva_del_margine_analitica VARCHAR(2) DEFAULT 'no',
  reverse_charge VARCHAR(2) DEFAULT 'no',
  tiv_codice_split_payment_frn VARCHAR(20) DEFAULT '',
  tipo VARCHAR(40) DEFAULT '',
  bollo VARCHAR(2) DEFAULT 'no',
  -- The non-deductible share of the VAT, in per cent.
  indetraibile DECIMAL(18,6) DEFAULT 0,
  -- The code check of a linked field refuses an obsolete VAT code.
  obsoleto VARCHAR(2) DEFAULT 'no',
  -- The cash register's department of the VAT code.
  reparto_registratore_cassa VARCHAR(10) DEFAULT '',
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
  segno_registro_iva VARCHAR(10) DEFAULT '',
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
  codice_iso VARCHAR(10) DEFAULT '',
  notazione_americana VARCHAR(40) DEFAULT '',
  intra VARCHAR(2) DEFAULT 'no',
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
  tmo_codice_collegato VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  esistenza VARCHAR(20) DEFAULT '',
  commesse VARCHAR(2) DEFAULT 'no',
  lotti VARCHAR(2) DEFAULT 'no',
  tipo_movimento_commesse VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  tmo_codice_dsb VARCHAR(4) DEFAULT '',
  tma_codice_dsb VARCHAR(4) DEFAULT '',
  conto_terzi VARCHAR(2) DEFAULT 'no',
  aggiorna_listini VARCHAR(20) DEFAULT 'no',
  aggiorna_listini_vendita VARCHAR(2) DEFAULT 'no',
  usa_prezzo_lordo_listini_vendita VARCHAR(2) DEFAULT 'no',
  esegui_gestione_listini_acquisto VARCHAR(2) DEFAULT 'no',
  prezzo_proposto VARCHAR(40) DEFAULT '',
  controllo_articoli_doppi VARCHAR(2) DEFAULT 'no',
  controllo_esistenza VARCHAR(2) DEFAULT 'no',
  registro_imbottigliamento VARCHAR(2) DEFAULT 'no',
  stampa_immediata_etichette VARCHAR(2) DEFAULT 'no',
  stampa_lotto_etichette VARCHAR(2) DEFAULT 'no',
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
  obsoleto VARCHAR(2) DEFAULT 'no',
  avviso_disponibilita_lotti VARCHAR(2) DEFAULT 'no',
  tub_codice VARCHAR(50) DEFAULT '',
  -- The receipts folder of the warehouse's cash register.
  cartella_scontrini VARCHAR(250) DEFAULT '',
  -- The warehouse's address: the transport sheet's place of loading.
  via VARCHAR(120) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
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
  tmo_codice_collegato VARCHAR(4) DEFAULT '',
  tma_codice_collegato VARCHAR(4) DEFAULT '',
  ese_codice VARCHAR(4) DEFAULT '',
  data_registrazione DATE,
  numero_documento DECIMAL(18,0) DEFAULT 0,
  serie_documento VARCHAR(10) DEFAULT '',
  data_documento DATE,
  cfg_tipo VARCHAR(20) DEFAULT '',
  cfg_codice VARCHAR(20) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  cambio DECIMAL(18,6) DEFAULT 1,
  tipo_documento VARCHAR(40) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  stampa_giornale VARCHAR(2) DEFAULT 'no',
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  doc_riga_dettaglio_origine INT DEFAULT 0,
  doc_riga_dettaglio_ult_origine INT DEFAULT 0,
  progressivo_collegato INT DEFAULT 0,
  progressivo_collegato_dsb INT DEFAULT 0,
  opt_progressivo INT DEFAULT 0,
  olt_progressivo INT DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(20) DEFAULT '',
  esportato_negozio VARCHAR(2) DEFAULT 'no',
  importo_totale_documento DECIMAL(18,6) DEFAULT 0,
  importo_totale_spese DECIMAL(18,6) DEFAULT 0,
  importo_totale_documento_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_spese_euro DECIMAL(18,6) DEFAULT 0,
  totale_quantita DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY MMT_CODICE (progressivo),
  KEY MMT_ORIGINE (documento_origine, doc_progressivo_origine),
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
  quantita_prelevata DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_spese DECIMAL(18,6) DEFAULT 0,
  importo_spese_euro DECIMAL(18,6) DEFAULT 0,
  descrizione VARCHAR(250) DEFAULT '',
  doc_riga_origine INT DEFAULT 0,
  opt_tipo_articolo VARCHAR(20) DEFAULT '',
  olt_tipo_articolo VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(20) DEFAULT '',
  punto_vendita VARCHAR(20) DEFAULT '',
  contrassegno_doc VARCHAR(40) DEFAULT '',
  attestato_idoneita VARCHAR(40) DEFAULT '',
  note_imbottigliamento VARCHAR(1000) DEFAULT '',
  UNIQUE KEY MMR_RIGA (progressivo, riga),
  KEY MMR_ART_CODICE (art_codice, progressivo)
);

-- Article subgroups (ts3) and commodity groups (tgm): the markup category
-- an article's sales price takes when its list names none.
CREATE TABLE ts3 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  trl_codice VARCHAR(4) DEFAULT '',
  UNIQUE KEY TS3_CODICE (codice)
);

CREATE TABLE tgm (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  trl_codice VARCHAR(4) DEFAULT '',
  UNIQUE KEY TGM_CODICE (codice)
);

-- Fiscal registers by year, kind and series, with the last date printed.
CREATE TABLE trf (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  anno INT DEFAULT 0,
  tipo_registro VARCHAR(40) DEFAULT '',
  serie_registro VARCHAR(10) DEFAULT '',
  ultima_data_stampa DATE,
  ultima_pagina_stampa INT DEFAULT 0,
  UNIQUE KEY TRF_CODICE (anno, tipo_registro, serie_registro)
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
  frn_codice VARCHAR(20) DEFAULT '',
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
  escludi_sconto_incondizionato VARCHAR(2) DEFAULT 'no',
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
  tiv_codice VARCHAR(4) DEFAULT '',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_evaso DECIMAL(18,6) DEFAULT 0,
  situazione VARCHAR(40) DEFAULT '',
  -- The row as the purchase document generator writes it.
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tum_codice VARCHAR(10) DEFAULT '',
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  tum_coefficiente DECIMAL(18,6) DEFAULT 0,
  numero_colli INT DEFAULT 0,
  numero_confezioni INT DEFAULT 0,
  cen_codice VARCHAR(20) DEFAULT '',
  tvc_codice VARCHAR(20) DEFAULT '',
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_storno VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  ovr_tipo VARCHAR(40) DEFAULT '',
  ovr_progressivo INT DEFAULT 0,
  ovr_riga INT DEFAULT 0,
  ovr_riga_cnf INT DEFAULT 0,
  data_consegna DATE,
  note VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  riga_ddt VARCHAR(40) DEFAULT '',
  dimensione1 DECIMAL(18,6) DEFAULT 0,
  dimensione2 DECIMAL(18,6) DEFAULT 0,
  dimensione3 DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  KEY OAR_ART_CODICE (art_codice, progressivo),
  KEY OAR_OVR (ovr_progressivo, ovr_riga, ovr_riga_cnf)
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
  pagamento_immediato VARCHAR(2) DEFAULT 'no',
  addebito_spese VARCHAR(2) DEFAULT 'no',
  -- The cash discount of the payment terms.
  tsm_codice VARCHAR(4) DEFAULT '',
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
  stampa_descrizione_su_documenti VARCHAR(2) DEFAULT 'no',
  descrizione_lingua_01 VARCHAR(120) DEFAULT '',
  descrizione_lingua_02 VARCHAR(120) DEFAULT '',
  descrizione_lingua_03 VARCHAR(120) DEFAULT '',
  descrizione_lingua_04 VARCHAR(120) DEFAULT '',
  descrizione_lingua_05 VARCHAR(120) DEFAULT '',
  -- The cash register's payment kind.
  tipo_venneg VARCHAR(10) DEFAULT '',
  UNIQUE KEY TTS_CODICE (codice)
);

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
  data_registrazione DATE,
  data_registrazione_cliente DATE,
  numero_registrazione VARCHAR(40) DEFAULT '',
  numero_registrazione_cliente VARCHAR(40) DEFAULT '',
  progressivo_dichiarazione VARCHAR(40) DEFAULT '',
  protocollo_dichiarazione VARCHAR(40) DEFAULT '',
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
  accettato VARCHAR(2) DEFAULT 'no',
  addebito_spese_fattura VARCHAR(2) DEFAULT 'no',
  addebito_spese_trasporto VARCHAR(2) DEFAULT 'no',
  bic VARCHAR(10) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  causale_trasporto VARCHAR(40) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cin VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  cli_codice_fatturazione VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_abi VARCHAR(10) DEFAULT '',
  codice_cab VARCHAR(10) DEFAULT '',
  codice_cig VARCHAR(40) DEFAULT '',
  codice_contratto VARCHAR(20) DEFAULT '',
  codice_cup VARCHAR(40) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  committente VARCHAR(120) DEFAULT '',
  contatto_commerciale VARCHAR(40) DEFAULT '',
  conto_corrente VARCHAR(40) DEFAULT '',
  data_competenza_iva DATE,
  data_consegna DATE,
  data_inizio_conteggio DATE,
  data_inizio_trasporto DATE,
  data_riferimento DATE,
  data_validita DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  e_mail_conoscenza VARCHAR(250) DEFAULT '',
  ese_codice VARCHAR(10) DEFAULT '',
  fattura_conto_vendita VARCHAR(2) DEFAULT 'no',
  fattura_pro_forma VARCHAR(2) DEFAULT 'no',
  fattura_professionisti VARCHAR(2) DEFAULT 'no',
  gen_codice_ritenuta VARCHAR(20) DEFAULT '',
  gestione_alimentari VARCHAR(2) DEFAULT 'no',
  iban VARCHAR(40) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  id_sdi_integrazione VARCHAR(40) DEFAULT '',
  id_vtiger VARCHAR(40) DEFAULT '',
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
  importo_enasarco DECIMAL(18,6) DEFAULT 0,
  importo_incassato DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  importo_spese_incasso DECIMAL(18,6) DEFAULT 0,
  importo_spese_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  incasso_saldo VARCHAR(2) DEFAULT 'no',
  ind_codice_fatturazione VARCHAR(10) DEFAULT '',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  minuto_inizio_trasporto INT DEFAULT 0,
  no_conai VARCHAR(2) DEFAULT 'no',
  nostro_riferimento VARCHAR(120) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  ora_inizio_trasporto INT DEFAULT 0,
  percentuale_cassa_professionist DECIMAL(18,6) DEFAULT 0,
  percentuale_ecobonus DECIMAL(18,6) DEFAULT 0,
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  pnr_progressivo INT DEFAULT 0,
  provincia VARCHAR(4) DEFAULT '',
  riferimento VARCHAR(120) DEFAULT '',
  ritenuta_manuale VARCHAR(2) DEFAULT 'no',
  spese_manuali_trasporto VARCHAR(2) DEFAULT 'no',
  stampa_prezzo VARCHAR(2) DEFAULT 'no',
  stampa_solo_destinazione VARCHAR(2) DEFAULT 'no',
  stampato VARCHAR(2) DEFAULT 'no',
  tab_codice VARCHAR(10) DEFAULT '',
  tag_codice VARCHAR(10) DEFAULT '',
  tag_codice_ca VARCHAR(10) DEFAULT '',
  tba_codice VARCHAR(10) DEFAULT '',
  tcc_codice VARCHAR(10) DEFAULT '',
  tcd_codice_apertura VARCHAR(10) DEFAULT '',
  tcd_codice_chiusura VARCHAR(10) DEFAULT '',
  tco_codice VARCHAR(10) DEFAULT '',
  teco_codice VARCHAR(10) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tlv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tmo_codice VARCHAR(10) DEFAULT '',
  tmo_codice_collegato VARCHAR(10) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  tpe_codice VARCHAR(10) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsm_codice VARCHAR(10) DEFAULT '',
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  tst_codice VARCHAR(10) DEFAULT '',
  via VARCHAR(120) DEFAULT '',
  via_01 VARCHAR(120) DEFAULT '',
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  soggetto_addebito_enasarco VARCHAR(40) DEFAULT '',
  data_registrazione DATE,
  riferimento_cliente VARCHAR(120) DEFAULT '',
  numero_documento_assegnato DECIMAL(18,0) DEFAULT 0,
  tiv_codice_testata VARCHAR(10) DEFAULT '',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  tvc_codice VARCHAR(20) DEFAULT '',
  spese_manuali_bollo VARCHAR(2) DEFAULT 'no',
  spese_manuali_incasso VARCHAR(2) DEFAULT 'no',
  gen_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  tco_codice_ritenuta VARCHAR(10) DEFAULT '',
  tiv_codice_spese_bollo VARCHAR(20) DEFAULT '',
  gen_codice_trasporto VARCHAR(20) DEFAULT '',
  gen_codice_bollo VARCHAR(20) DEFAULT '',
  gen_codice_incasso VARCHAR(20) DEFAULT '',
  gen_codice_spese_extra VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  tiv_codice_spese_extra VARCHAR(20) DEFAULT '',
  tiv_codice_spese_incasso VARCHAR(20) DEFAULT '',
  tiv_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_totale_pa DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_merce DECIMAL(18,6) DEFAULT 0,
  importo_merce_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  KEY BVT_PROGRESSIVO (progressivo),
  KEY BVT_CLI_CODICE (cli_codice),
  KEY BVT_NUMERO_DOCUMENTO (numero_documento, serie_documento, data_documento, id),
  KEY BVT_RIFERIMENTO (riferimento, id)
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
  accettato VARCHAR(2) DEFAULT 'no',
  addebito_spese_fattura VARCHAR(2) DEFAULT 'no',
  addebito_spese_trasporto VARCHAR(2) DEFAULT 'no',
  bic VARCHAR(10) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  causale_trasporto VARCHAR(40) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cin VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  cli_codice_fatturazione VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_abi VARCHAR(10) DEFAULT '',
  codice_cab VARCHAR(10) DEFAULT '',
  codice_cig VARCHAR(40) DEFAULT '',
  codice_contratto VARCHAR(20) DEFAULT '',
  codice_cup VARCHAR(40) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  committente VARCHAR(120) DEFAULT '',
  contatto_commerciale VARCHAR(40) DEFAULT '',
  conto_corrente VARCHAR(40) DEFAULT '',
  data_competenza_iva DATE,
  data_consegna DATE,
  data_inizio_conteggio DATE,
  data_inizio_trasporto DATE,
  data_riferimento DATE,
  data_validita DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  e_mail_conoscenza VARCHAR(250) DEFAULT '',
  ese_codice VARCHAR(10) DEFAULT '',
  fattura_conto_vendita VARCHAR(2) DEFAULT 'no',
  fattura_pro_forma VARCHAR(2) DEFAULT 'no',
  fattura_professionisti VARCHAR(2) DEFAULT 'no',
  gen_codice_ritenuta VARCHAR(20) DEFAULT '',
  gestione_alimentari VARCHAR(2) DEFAULT 'no',
  iban VARCHAR(40) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  id_sdi_integrazione VARCHAR(40) DEFAULT '',
  id_vtiger VARCHAR(40) DEFAULT '',
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
  importo_enasarco DECIMAL(18,6) DEFAULT 0,
  importo_incassato DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  importo_spese_incasso DECIMAL(18,6) DEFAULT 0,
  importo_spese_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  incasso_saldo VARCHAR(2) DEFAULT 'no',
  ind_codice_fatturazione VARCHAR(10) DEFAULT '',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  minuto_inizio_trasporto INT DEFAULT 0,
  no_conai VARCHAR(2) DEFAULT 'no',
  nostro_riferimento VARCHAR(120) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  ora_inizio_trasporto INT DEFAULT 0,
  percentuale_cassa_professionist DECIMAL(18,6) DEFAULT 0,
  percentuale_ecobonus DECIMAL(18,6) DEFAULT 0,
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  pnr_progressivo INT DEFAULT 0,
  provincia VARCHAR(4) DEFAULT '',
  riferimento VARCHAR(120) DEFAULT '',
  ritenuta_manuale VARCHAR(2) DEFAULT 'no',
  spese_manuali_trasporto VARCHAR(2) DEFAULT 'no',
  stampa_prezzo VARCHAR(2) DEFAULT 'no',
  stampa_solo_destinazione VARCHAR(2) DEFAULT 'no',
  stampato VARCHAR(2) DEFAULT 'no',
  tab_codice VARCHAR(10) DEFAULT '',
  tag_codice VARCHAR(10) DEFAULT '',
  tag_codice_ca VARCHAR(10) DEFAULT '',
  tba_codice VARCHAR(10) DEFAULT '',
  tcc_codice VARCHAR(10) DEFAULT '',
  tcd_codice_apertura VARCHAR(10) DEFAULT '',
  tcd_codice_chiusura VARCHAR(10) DEFAULT '',
  tco_codice VARCHAR(10) DEFAULT '',
  teco_codice VARCHAR(10) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tlv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tmo_codice VARCHAR(10) DEFAULT '',
  tmo_codice_collegato VARCHAR(10) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  tpe_codice VARCHAR(10) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsm_codice VARCHAR(10) DEFAULT '',
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  tst_codice VARCHAR(10) DEFAULT '',
  via VARCHAR(120) DEFAULT '',
  via_01 VARCHAR(120) DEFAULT '',
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  soggetto_addebito_enasarco VARCHAR(40) DEFAULT '',
  data_registrazione DATE,
  riferimento_cliente VARCHAR(120) DEFAULT '',
  numero_documento_assegnato DECIMAL(18,0) DEFAULT 0,
  tiv_codice_testata VARCHAR(10) DEFAULT '',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  tvc_codice VARCHAR(20) DEFAULT '',
  spese_manuali_bollo VARCHAR(2) DEFAULT 'no',
  spese_manuali_incasso VARCHAR(2) DEFAULT 'no',
  gen_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  tco_codice_ritenuta VARCHAR(10) DEFAULT '',
  tiv_codice_spese_bollo VARCHAR(20) DEFAULT '',
  gen_codice_trasporto VARCHAR(20) DEFAULT '',
  gen_codice_bollo VARCHAR(20) DEFAULT '',
  gen_codice_incasso VARCHAR(20) DEFAULT '',
  gen_codice_spese_extra VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  tiv_codice_spese_extra VARCHAR(20) DEFAULT '',
  tiv_codice_spese_incasso VARCHAR(20) DEFAULT '',
  tiv_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_totale_pa DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_merce DECIMAL(18,6) DEFAULT 0,
  importo_merce_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  KEY DVT_PROGRESSIVO (progressivo),
  KEY DVT_CLI_CODICE (cli_codice),
  KEY DVT_NUMERO_DOCUMENTO (numero_documento, serie_documento, data_documento, id),
  KEY DVT_RIFERIMENTO (riferimento, id)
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
  accettato VARCHAR(2) DEFAULT 'no',
  addebito_spese_fattura VARCHAR(2) DEFAULT 'no',
  addebito_spese_trasporto VARCHAR(2) DEFAULT 'no',
  bic VARCHAR(10) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  causale_trasporto VARCHAR(40) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cin VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  cli_codice_fatturazione VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_abi VARCHAR(10) DEFAULT '',
  codice_cab VARCHAR(10) DEFAULT '',
  codice_cig VARCHAR(40) DEFAULT '',
  codice_contratto VARCHAR(20) DEFAULT '',
  codice_cup VARCHAR(40) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  committente VARCHAR(120) DEFAULT '',
  contatto_commerciale VARCHAR(40) DEFAULT '',
  conto_corrente VARCHAR(40) DEFAULT '',
  data_competenza_iva DATE,
  data_consegna DATE,
  data_inizio_conteggio DATE,
  data_inizio_trasporto DATE,
  data_riferimento DATE,
  data_validita DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  e_mail_conoscenza VARCHAR(250) DEFAULT '',
  ese_codice VARCHAR(10) DEFAULT '',
  fattura_conto_vendita VARCHAR(2) DEFAULT 'no',
  fattura_pro_forma VARCHAR(2) DEFAULT 'no',
  fattura_professionisti VARCHAR(2) DEFAULT 'no',
  gen_codice_ritenuta VARCHAR(20) DEFAULT '',
  gestione_alimentari VARCHAR(2) DEFAULT 'no',
  iban VARCHAR(40) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  id_sdi_integrazione VARCHAR(40) DEFAULT '',
  id_vtiger VARCHAR(40) DEFAULT '',
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
  importo_enasarco DECIMAL(18,6) DEFAULT 0,
  importo_incassato DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  importo_spese_incasso DECIMAL(18,6) DEFAULT 0,
  importo_spese_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  incasso_saldo VARCHAR(2) DEFAULT 'no',
  ind_codice_fatturazione VARCHAR(10) DEFAULT '',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  minuto_inizio_trasporto INT DEFAULT 0,
  no_conai VARCHAR(2) DEFAULT 'no',
  nostro_riferimento VARCHAR(120) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  ora_inizio_trasporto INT DEFAULT 0,
  percentuale_cassa_professionist DECIMAL(18,6) DEFAULT 0,
  percentuale_ecobonus DECIMAL(18,6) DEFAULT 0,
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  provincia VARCHAR(4) DEFAULT '',
  riferimento VARCHAR(120) DEFAULT '',
  ritenuta_manuale VARCHAR(2) DEFAULT 'no',
  spese_manuali_trasporto VARCHAR(2) DEFAULT 'no',
  stampa_prezzo VARCHAR(2) DEFAULT 'no',
  stampa_solo_destinazione VARCHAR(2) DEFAULT 'no',
  stampato VARCHAR(2) DEFAULT 'no',
  tab_codice VARCHAR(10) DEFAULT '',
  tag_codice VARCHAR(10) DEFAULT '',
  tag_codice_ca VARCHAR(10) DEFAULT '',
  tba_codice VARCHAR(10) DEFAULT '',
  tcc_codice VARCHAR(10) DEFAULT '',
  tcd_codice_apertura VARCHAR(10) DEFAULT '',
  tcd_codice_chiusura VARCHAR(10) DEFAULT '',
  tco_codice VARCHAR(10) DEFAULT '',
  teco_codice VARCHAR(10) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tlv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tmo_codice VARCHAR(10) DEFAULT '',
  tmo_codice_collegato VARCHAR(10) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  tpe_codice VARCHAR(10) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsm_codice VARCHAR(10) DEFAULT '',
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  tst_codice VARCHAR(10) DEFAULT '',
  via VARCHAR(120) DEFAULT '',
  via_01 VARCHAR(120) DEFAULT '',
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  soggetto_addebito_enasarco VARCHAR(40) DEFAULT '',
  data_registrazione DATE,
  riferimento_cliente VARCHAR(120) DEFAULT '',
  numero_documento_assegnato DECIMAL(18,0) DEFAULT 0,
  tiv_codice_testata VARCHAR(10) DEFAULT '',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  tvc_codice VARCHAR(20) DEFAULT '',
  spese_manuali_bollo VARCHAR(2) DEFAULT 'no',
  spese_manuali_incasso VARCHAR(2) DEFAULT 'no',
  gen_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  tco_codice_ritenuta VARCHAR(10) DEFAULT '',
  tiv_codice_spese_bollo VARCHAR(20) DEFAULT '',
  gen_codice_trasporto VARCHAR(20) DEFAULT '',
  gen_codice_bollo VARCHAR(20) DEFAULT '',
  gen_codice_incasso VARCHAR(20) DEFAULT '',
  gen_codice_spese_extra VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  tiv_codice_spese_extra VARCHAR(20) DEFAULT '',
  tiv_codice_spese_incasso VARCHAR(20) DEFAULT '',
  tiv_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_totale_pa DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_merce DECIMAL(18,6) DEFAULT 0,
  importo_merce_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  KEY FVT_PROGRESSIVO (progressivo),
  KEY FVT_CLI_CODICE (cli_codice),
  KEY FVT_NUMERO_DOCUMENTO (numero_documento, serie_documento, data_documento, id),
  KEY FVT_RIFERIMENTO (riferimento, id)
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
  accettato VARCHAR(2) DEFAULT 'no',
  addebito_spese_fattura VARCHAR(2) DEFAULT 'no',
  addebito_spese_trasporto VARCHAR(2) DEFAULT 'no',
  bic VARCHAR(10) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  causale_trasporto VARCHAR(40) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cin VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  cli_codice_fatturazione VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_abi VARCHAR(10) DEFAULT '',
  codice_cab VARCHAR(10) DEFAULT '',
  codice_cig VARCHAR(40) DEFAULT '',
  codice_contratto VARCHAR(20) DEFAULT '',
  codice_cup VARCHAR(40) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  committente VARCHAR(120) DEFAULT '',
  contatto_commerciale VARCHAR(40) DEFAULT '',
  conto_corrente VARCHAR(40) DEFAULT '',
  data_competenza_iva DATE,
  data_consegna DATE,
  data_inizio_conteggio DATE,
  data_inizio_trasporto DATE,
  data_riferimento DATE,
  data_validita DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  e_mail_conoscenza VARCHAR(250) DEFAULT '',
  ese_codice VARCHAR(10) DEFAULT '',
  fattura_conto_vendita VARCHAR(2) DEFAULT 'no',
  fattura_pro_forma VARCHAR(2) DEFAULT 'no',
  fattura_professionisti VARCHAR(2) DEFAULT 'no',
  gen_codice_ritenuta VARCHAR(20) DEFAULT '',
  gestione_alimentari VARCHAR(2) DEFAULT 'no',
  iban VARCHAR(40) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  id_sdi_integrazione VARCHAR(40) DEFAULT '',
  id_vtiger VARCHAR(40) DEFAULT '',
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
  importo_enasarco DECIMAL(18,6) DEFAULT 0,
  importo_incassato DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  incasso_saldo VARCHAR(2) DEFAULT 'no',
  ind_codice_fatturazione VARCHAR(10) DEFAULT '',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  minuto_inizio_trasporto INT DEFAULT 0,
  no_conai VARCHAR(2) DEFAULT 'no',
  nostro_riferimento VARCHAR(120) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  ora_inizio_trasporto INT DEFAULT 0,
  percentuale_cassa_professionist DECIMAL(18,6) DEFAULT 0,
  percentuale_ecobonus DECIMAL(18,6) DEFAULT 0,
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  pnr_progressivo INT DEFAULT 0,
  provincia VARCHAR(4) DEFAULT '',
  riferimento VARCHAR(120) DEFAULT '',
  ritenuta_manuale VARCHAR(2) DEFAULT 'no',
  spese_manuali_trasporto VARCHAR(2) DEFAULT 'no',
  stampa_prezzo VARCHAR(2) DEFAULT 'no',
  stampa_solo_destinazione VARCHAR(2) DEFAULT 'no',
  -- "stampato" once the customer's copy was printed.
  stampato VARCHAR(40) DEFAULT 'no',
  tab_codice VARCHAR(10) DEFAULT '',
  tag_codice VARCHAR(10) DEFAULT '',
  tag_codice_ca VARCHAR(10) DEFAULT '',
  tba_codice VARCHAR(10) DEFAULT '',
  tcc_codice VARCHAR(10) DEFAULT '',
  tcd_codice_apertura VARCHAR(10) DEFAULT '',
  tcd_codice_chiusura VARCHAR(10) DEFAULT '',
  tco_codice VARCHAR(10) DEFAULT '',
  tdo_codice_differite VARCHAR(10) DEFAULT '',
  teco_codice VARCHAR(10) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tlv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tmo_codice VARCHAR(10) DEFAULT '',
  tmo_codice_collegato VARCHAR(10) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  tpe_codice VARCHAR(10) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsm_codice VARCHAR(10) DEFAULT '',
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  tst_codice VARCHAR(10) DEFAULT '',
  via VARCHAR(120) DEFAULT '',
  via_01 VARCHAR(120) DEFAULT '',
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  soggetto_addebito_enasarco VARCHAR(40) DEFAULT '',
  data_registrazione DATE,
  riferimento_cliente VARCHAR(120) DEFAULT '',
  numero_documento_assegnato DECIMAL(18,0) DEFAULT 0,
  tiv_codice_testata VARCHAR(10) DEFAULT '',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  tvc_codice VARCHAR(20) DEFAULT '',
  spese_manuali_bollo VARCHAR(2) DEFAULT 'no',
  spese_manuali_incasso VARCHAR(2) DEFAULT 'no',
  gen_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  tco_codice_ritenuta VARCHAR(10) DEFAULT '',
  tiv_codice_spese_bollo VARCHAR(20) DEFAULT '',
  gen_codice_trasporto VARCHAR(20) DEFAULT '',
  gen_codice_bollo VARCHAR(20) DEFAULT '',
  gen_codice_incasso VARCHAR(20) DEFAULT '',
  gen_codice_spese_extra VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  tiv_codice_spese_extra VARCHAR(20) DEFAULT '',
  tiv_codice_spese_incasso VARCHAR(20) DEFAULT '',
  tiv_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  importo_totale_pa DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_merce DECIMAL(18,6) DEFAULT 0,
  importo_merce_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  KEY OVT_PROGRESSIVO (progressivo),
  KEY OVT_CLI_CODICE (cli_codice),
  KEY OVT_NUMERO_DOCUMENTO (numero_documento, serie_documento, data_documento, id),
  KEY OVT_RIFERIMENTO (riferimento, id)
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
  tda_codice VARCHAR(4) DEFAULT '',
  tsm_codice_sconto VARCHAR(4) DEFAULT '',
  tsm_codice VARCHAR(4) DEFAULT '',
  iva_ripartita_spese_01 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_02 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_03 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_04 VARCHAR(2) DEFAULT 'no',
  tiv_codice_spese_01 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_02 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_03 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_04 VARCHAR(4) DEFAULT '',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  reverse_change VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_spese_01 DECIMAL(18,6) DEFAULT 0,
  importo_spese_02 DECIMAL(18,6) DEFAULT 0,
  importo_spese_03 DECIMAL(18,6) DEFAULT 0,
  importo_spese_04 DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  -- What the purchase document generator writes: stock kinds, dates, the
  -- party's defaults, the withholding, the destination and the five expense slots.
  tco_codice VARCHAR(4) DEFAULT '',
  tmo_codice VARCHAR(4) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  tmo_codice_collegato VARCHAR(4) DEFAULT '',
  tma_codice_collegato VARCHAR(4) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  data_registrazione DATE,
  data_competenza_iva DATE,
  data_consegna DATE,
  data_inizio_conteggio DATE,
  numero_documento_alfa VARCHAR(40) DEFAULT '',
  tla_codice VARCHAR(4) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  riferimento VARCHAR(80) DEFAULT '',
  data_riferimento DATE,
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  modalita_ripartizione VARCHAR(40) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  percipienti VARCHAR(2) DEFAULT 'no',
  tpe_codice VARCHAR(20) DEFAULT '',
  causale_pagamento_percipienti VARCHAR(10) DEFAULT '',
  importo_imponibile_percipienti DECIMAL(18,6) DEFAULT 0,
  importo_non_soggetto_per DECIMAL(18,6) DEFAULT 0,
  importo_non_imponibile_per DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta_percipienti DECIMAL(18,6) DEFAULT 0,
  ese_codice VARCHAR(4) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  via VARCHAR(80) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  note VARCHAR(1000) DEFAULT '',
  id_vtiger INT DEFAULT 0,
  contatto_commerciale VARCHAR(80) DEFAULT '',
  descrizione_spese_01 VARCHAR(80) DEFAULT '',
  descrizione_spese_02 VARCHAR(80) DEFAULT '',
  descrizione_spese_03 VARCHAR(80) DEFAULT '',
  descrizione_spese_04 VARCHAR(80) DEFAULT '',
  descrizione_spese_05 VARCHAR(80) DEFAULT '',
  importo_spese_05 DECIMAL(18,6) DEFAULT 0,
  iva_ripartita_spese_05 VARCHAR(2) DEFAULT 'no',
  tiv_codice_spese_05 VARCHAR(4) DEFAULT '',
  costo_ripartito_spese_01 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_02 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_03 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_04 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_05 VARCHAR(2) DEFAULT 'no',
  tvc_codice VARCHAR(20) DEFAULT '',
  gen_codice_spese_01 VARCHAR(20) DEFAULT '',
  gen_codice_spese_02 VARCHAR(20) DEFAULT '',
  gen_codice_spese_03 VARCHAR(20) DEFAULT '',
  gen_codice_spese_04 VARCHAR(20) DEFAULT '',
  gen_codice_spese_05 VARCHAR(20) DEFAULT '',
  cambio_commerciale DECIMAL(18,6) DEFAULT 0,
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
  tda_codice VARCHAR(4) DEFAULT '',
  tsm_codice_sconto VARCHAR(4) DEFAULT '',
  tsm_codice VARCHAR(4) DEFAULT '',
  iva_ripartita_spese_01 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_02 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_03 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_04 VARCHAR(2) DEFAULT 'no',
  tiv_codice_spese_01 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_02 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_03 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_04 VARCHAR(4) DEFAULT '',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  reverse_change VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_spese_01 DECIMAL(18,6) DEFAULT 0,
  importo_spese_02 DECIMAL(18,6) DEFAULT 0,
  importo_spese_03 DECIMAL(18,6) DEFAULT 0,
  importo_spese_04 DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  -- What the purchase document generator writes: stock kinds, dates, the
  -- party's defaults, the withholding, the destination and the five expense slots.
  tco_codice VARCHAR(4) DEFAULT '',
  tmo_codice VARCHAR(4) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  tmo_codice_collegato VARCHAR(4) DEFAULT '',
  tma_codice_collegato VARCHAR(4) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  data_registrazione DATE,
  data_competenza_iva DATE,
  data_consegna DATE,
  data_inizio_conteggio DATE,
  numero_documento_alfa VARCHAR(40) DEFAULT '',
  tla_codice VARCHAR(4) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  riferimento VARCHAR(80) DEFAULT '',
  data_riferimento DATE,
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  modalita_ripartizione VARCHAR(40) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  percipienti VARCHAR(2) DEFAULT 'no',
  tpe_codice VARCHAR(20) DEFAULT '',
  causale_pagamento_percipienti VARCHAR(10) DEFAULT '',
  importo_imponibile_percipienti DECIMAL(18,6) DEFAULT 0,
  importo_non_soggetto_per DECIMAL(18,6) DEFAULT 0,
  importo_non_imponibile_per DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta_percipienti DECIMAL(18,6) DEFAULT 0,
  ese_codice VARCHAR(4) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  via VARCHAR(80) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  note VARCHAR(1000) DEFAULT '',
  id_vtiger INT DEFAULT 0,
  contatto_commerciale VARCHAR(80) DEFAULT '',
  descrizione_spese_01 VARCHAR(80) DEFAULT '',
  descrizione_spese_02 VARCHAR(80) DEFAULT '',
  descrizione_spese_03 VARCHAR(80) DEFAULT '',
  descrizione_spese_04 VARCHAR(80) DEFAULT '',
  descrizione_spese_05 VARCHAR(80) DEFAULT '',
  importo_spese_05 DECIMAL(18,6) DEFAULT 0,
  iva_ripartita_spese_05 VARCHAR(2) DEFAULT 'no',
  tiv_codice_spese_05 VARCHAR(4) DEFAULT '',
  costo_ripartito_spese_01 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_02 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_03 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_04 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_05 VARCHAR(2) DEFAULT 'no',
  tvc_codice VARCHAR(20) DEFAULT '',
  gen_codice_spese_01 VARCHAR(20) DEFAULT '',
  gen_codice_spese_02 VARCHAR(20) DEFAULT '',
  gen_codice_spese_03 VARCHAR(20) DEFAULT '',
  gen_codice_spese_04 VARCHAR(20) DEFAULT '',
  gen_codice_spese_05 VARCHAR(20) DEFAULT '',
  cambio_commerciale DECIMAL(18,6) DEFAULT 0,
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
  tda_codice VARCHAR(4) DEFAULT '',
  tsm_codice_sconto VARCHAR(4) DEFAULT '',
  tsm_codice VARCHAR(4) DEFAULT '',
  iva_ripartita_spese_01 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_02 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_03 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_04 VARCHAR(2) DEFAULT 'no',
  tiv_codice_spese_01 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_02 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_03 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_04 VARCHAR(4) DEFAULT '',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  reverse_change VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  -- What the purchase document generator writes: stock kinds, dates, the
  -- party's defaults, the withholding, the destination and the five expense slots.
  tco_codice VARCHAR(4) DEFAULT '',
  tda_codice_differite VARCHAR(4) DEFAULT '',
  tmo_codice VARCHAR(4) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  tmo_codice_collegato VARCHAR(4) DEFAULT '',
  tma_codice_collegato VARCHAR(4) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  data_registrazione DATE,
  data_competenza_iva DATE,
  data_consegna DATE,
  data_inizio_conteggio DATE,
  numero_documento_alfa VARCHAR(40) DEFAULT '',
  tla_codice VARCHAR(4) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  riferimento VARCHAR(80) DEFAULT '',
  data_riferimento DATE,
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  modalita_ripartizione VARCHAR(40) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  percipienti VARCHAR(2) DEFAULT 'no',
  tpe_codice VARCHAR(20) DEFAULT '',
  causale_pagamento_percipienti VARCHAR(10) DEFAULT '',
  importo_imponibile_percipienti DECIMAL(18,6) DEFAULT 0,
  importo_non_soggetto_per DECIMAL(18,6) DEFAULT 0,
  importo_non_imponibile_per DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta_percipienti DECIMAL(18,6) DEFAULT 0,
  ese_codice VARCHAR(4) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  via VARCHAR(80) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  note VARCHAR(1000) DEFAULT '',
  id_vtiger INT DEFAULT 0,
  contatto_commerciale VARCHAR(80) DEFAULT '',
  descrizione_spese_01 VARCHAR(80) DEFAULT '',
  descrizione_spese_02 VARCHAR(80) DEFAULT '',
  descrizione_spese_03 VARCHAR(80) DEFAULT '',
  descrizione_spese_04 VARCHAR(80) DEFAULT '',
  descrizione_spese_05 VARCHAR(80) DEFAULT '',
  importo_spese_05 DECIMAL(18,6) DEFAULT 0,
  iva_ripartita_spese_05 VARCHAR(2) DEFAULT 'no',
  tiv_codice_spese_05 VARCHAR(4) DEFAULT '',
  costo_ripartito_spese_01 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_02 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_03 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_04 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_05 VARCHAR(2) DEFAULT 'no',
  tvc_codice VARCHAR(20) DEFAULT '',
  gen_codice_spese_01 VARCHAR(20) DEFAULT '',
  gen_codice_spese_02 VARCHAR(20) DEFAULT '',
  gen_codice_spese_03 VARCHAR(20) DEFAULT '',
  gen_codice_spese_04 VARCHAR(20) DEFAULT '',
  gen_codice_spese_05 VARCHAR(20) DEFAULT '',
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
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_incasso DECIMAL(18,6) DEFAULT 0,
  importo_extra DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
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
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_incasso DECIMAL(18,6) DEFAULT 0,
  importo_extra DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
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
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_incasso DECIMAL(18,6) DEFAULT 0,
  importo_extra DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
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
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_spese_01 DECIMAL(18,6) DEFAULT 0,
  importo_spese_02 DECIMAL(18,6) DEFAULT 0,
  importo_spese_03 DECIMAL(18,6) DEFAULT 0,
  importo_spese_04 DECIMAL(18,6) DEFAULT 0,
  importo_spese_05 DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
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
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_spese_01 DECIMAL(18,6) DEFAULT 0,
  importo_spese_02 DECIMAL(18,6) DEFAULT 0,
  importo_spese_03 DECIMAL(18,6) DEFAULT 0,
  importo_spese_04 DECIMAL(18,6) DEFAULT 0,
  importo_spese_05 DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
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
  -- The row's place in the order as printed and copied.
  sequenza INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  tiv_codice VARCHAR(4) DEFAULT '',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_evaso DECIMAL(18,6) DEFAULT 0,
  situazione VARCHAR(40) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tea_codice VARCHAR(20) DEFAULT '',
  soggetto_addebito_enasarco VARCHAR(2) DEFAULT 'no',
  doc_progressivo_origine INT DEFAULT 0,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  tum_codice VARCHAR(10) DEFAULT '',
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_riga_origine INT DEFAULT 0,
  cen_codice VARCHAR(20) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  conteggio_su_margine VARCHAR(2) DEFAULT 'no',
  data_consegna DATE,
  data_fine_competenza DATE,
  data_inizio_competenza DATE,
  gen_codice_storno VARCHAR(20) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  importo_provvigioni DECIMAL(18,6) DEFAULT 0,
  kit VARCHAR(2) DEFAULT 'no',
  no_fattura VARCHAR(2) DEFAULT 'no',
  no_impegnato VARCHAR(2) DEFAULT 'no',
  note VARCHAR(1000) DEFAULT '',
  note_art VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  percentuale_provvigioni DECIMAL(18,6) DEFAULT 0,
  prezzo_netto DECIMAL(18,6) DEFAULT 0,
  prezzo_netto_listino DECIMAL(18,6) DEFAULT 0,
  punto_vendita VARCHAR(40) DEFAULT '',
  quantita_kit DECIMAL(18,6) DEFAULT 0,
  riga_ddt VARCHAR(2) DEFAULT 'no',
  riga_origine_kit INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  tipologia VARCHAR(40) DEFAULT '',
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni_ca DECIMAL(18,6) DEFAULT 0,
  quantita_approntata DECIMAL(18,6) DEFAULT 0,
  tum_quantita_approntata_base DECIMAL(18,6) DEFAULT 0,
  KEY OVR_PROGRESSIVO (progressivo),
  KEY OVR_ART_CODICE (art_codice)
);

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
  accettato VARCHAR(2) DEFAULT 'no',
  addebito_spese_fattura VARCHAR(2) DEFAULT 'no',
  addebito_spese_trasporto VARCHAR(2) DEFAULT 'no',
  bic VARCHAR(10) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  causale_trasporto VARCHAR(40) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cin VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  cli_codice_fatturazione VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_abi VARCHAR(10) DEFAULT '',
  codice_cab VARCHAR(10) DEFAULT '',
  codice_cig VARCHAR(40) DEFAULT '',
  codice_contratto VARCHAR(20) DEFAULT '',
  codice_cup VARCHAR(40) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  committente VARCHAR(120) DEFAULT '',
  contatto_commerciale VARCHAR(40) DEFAULT '',
  conto_corrente VARCHAR(40) DEFAULT '',
  data_competenza_iva DATE,
  data_consegna DATE,
  data_inizio_conteggio DATE,
  data_inizio_trasporto DATE,
  data_riferimento DATE,
  data_validita DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  e_mail_conoscenza VARCHAR(250) DEFAULT '',
  ese_codice VARCHAR(10) DEFAULT '',
  fattura_conto_vendita VARCHAR(2) DEFAULT 'no',
  fattura_pro_forma VARCHAR(2) DEFAULT 'no',
  fattura_professionisti VARCHAR(2) DEFAULT 'no',
  gen_codice_ritenuta VARCHAR(20) DEFAULT '',
  gestione_alimentari VARCHAR(2) DEFAULT 'no',
  iban VARCHAR(40) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  id_sdi_integrazione VARCHAR(40) DEFAULT '',
  id_vtiger VARCHAR(40) DEFAULT '',
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
  importo_enasarco DECIMAL(18,6) DEFAULT 0,
  importo_incassato DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  importo_spese_incasso DECIMAL(18,6) DEFAULT 0,
  importo_spese_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  incasso_saldo VARCHAR(2) DEFAULT 'no',
  ind_codice_fatturazione VARCHAR(10) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  lti_progressivo INT DEFAULT 0,
  minuto_inizio_trasporto INT DEFAULT 0,
  no_conai VARCHAR(2) DEFAULT 'no',
  nostro_riferimento VARCHAR(120) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  ora_inizio_trasporto INT DEFAULT 0,
  percentuale_cassa_professionist DECIMAL(18,6) DEFAULT 0,
  percentuale_ecobonus DECIMAL(18,6) DEFAULT 0,
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  pnr_progressivo INT DEFAULT 0,
  provincia VARCHAR(4) DEFAULT '',
  riferimento VARCHAR(120) DEFAULT '',
  ritenuta_manuale VARCHAR(2) DEFAULT 'no',
  serie_documento VARCHAR(40) DEFAULT '',
  situazione VARCHAR(40) DEFAULT '',
  spese_manuali_trasporto VARCHAR(2) DEFAULT 'no',
  stampa_prezzo VARCHAR(2) DEFAULT 'no',
  stampa_solo_destinazione VARCHAR(2) DEFAULT 'no',
  -- Empty until the receipt went to the cash register, then "stampato".
  stampato VARCHAR(40) DEFAULT '',
  tab_codice VARCHAR(10) DEFAULT '',
  tag_codice VARCHAR(10) DEFAULT '',
  tag_codice_ca VARCHAR(10) DEFAULT '',
  tba_codice VARCHAR(10) DEFAULT '',
  tcc_codice VARCHAR(10) DEFAULT '',
  tcd_codice_apertura VARCHAR(10) DEFAULT '',
  tcd_codice_chiusura VARCHAR(10) DEFAULT '',
  tco_codice VARCHAR(10) DEFAULT '',
  tdo_codice VARCHAR(10) DEFAULT '',
  tdo_codice_differite VARCHAR(10) DEFAULT '',
  teco_codice VARCHAR(10) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  tlv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tmo_codice VARCHAR(10) DEFAULT '',
  tmo_codice_collegato VARCHAR(10) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  tpe_codice VARCHAR(10) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsm_codice VARCHAR(10) DEFAULT '',
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  tst_codice VARCHAR(10) DEFAULT '',
  via VARCHAR(120) DEFAULT '',
  via_01 VARCHAR(120) DEFAULT '',
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  soggetto_addebito_enasarco VARCHAR(40) DEFAULT '',
  revisione INT DEFAULT 0,
  data_registrazione DATE,
  riferimento_cliente VARCHAR(120) DEFAULT '',
  numero_documento_assegnato DECIMAL(18,0) DEFAULT 0,
  tiv_codice_testata VARCHAR(10) DEFAULT '',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  tvc_codice VARCHAR(20) DEFAULT '',
  spese_manuali_bollo VARCHAR(2) DEFAULT 'no',
  spese_manuali_incasso VARCHAR(2) DEFAULT 'no',
  gen_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  tco_codice_ritenuta VARCHAR(10) DEFAULT '',
  tiv_codice_spese_bollo VARCHAR(20) DEFAULT '',
  gen_codice_trasporto VARCHAR(20) DEFAULT '',
  gen_codice_bollo VARCHAR(20) DEFAULT '',
  gen_codice_incasso VARCHAR(20) DEFAULT '',
  gen_codice_spese_extra VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  tiv_codice_spese_extra VARCHAR(20) DEFAULT '',
  tiv_codice_spese_incasso VARCHAR(20) DEFAULT '',
  tiv_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_totale_pa DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_merce DECIMAL(18,6) DEFAULT 0,
  importo_merce_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  -- The fiscal receipt's number the cash register gave.
  numero_scontrino VARCHAR(40) DEFAULT '',
  KEY CVT_PROGRESSIVO (progressivo),
  KEY CVT_CLI_CODICE (cli_codice),
  KEY CVT_NUMERO_DOCUMENTO (numero_documento, serie_documento, data_documento, id),
  KEY CVT_RIFERIMENTO (riferimento, id)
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
  artp_codice VARCHAR(50) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  configurazione VARCHAR(1000) DEFAULT '',
  conteggio_su_margine VARCHAR(2) DEFAULT 'no',
  data_consegna DATE,
  data_fine_competenza DATE,
  data_inizio_competenza DATE,
  data_riferimento_conai DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  formula VARCHAR(1000) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_storno VARCHAR(20) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  ignora_note_art VARCHAR(2) DEFAULT 'no',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_provvigioni DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  kit VARCHAR(2) DEFAULT 'no',
  no_fattura VARCHAR(2) DEFAULT 'no',
  no_impegnato VARCHAR(2) DEFAULT 'no',
  no_magazzino VARCHAR(2) DEFAULT 'no',
  note VARCHAR(1000) DEFAULT '',
  note_art VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  percentuale_esenzione_conai DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni DECIMAL(18,6) DEFAULT 0,
  peso_netto_riga DECIMAL(18,6) DEFAULT 0,
  prezzi_configurazione VARCHAR(2) DEFAULT 'no',
  prezzo_netto DECIMAL(18,6) DEFAULT 0,
  prezzo_netto_listino DECIMAL(18,6) DEFAULT 0,
  punto_vendita VARCHAR(40) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_conai DECIMAL(18,6) DEFAULT 0,
  quantita_kit DECIMAL(18,6) DEFAULT 0,
  quantita_unitaria_conai DECIMAL(18,6) DEFAULT 0,
  riga_ddt VARCHAR(2) DEFAULT 'no',
  riga_origine_conai INT DEFAULT 0,
  riga_origine_kit INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  sequenza INT DEFAULT 0,
  situazione VARCHAR(40) DEFAULT '',
  stampa_configurazioni VARCHAR(2) DEFAULT 'no',
  stampare_riga VARCHAR(2) DEFAULT 'no',
  tdo_codice VARCHAR(10) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  totale_progressivo VARCHAR(2) DEFAULT 'no', -- "si": a row of the subtotal since the last one
  tum_codice VARCHAR(10) DEFAULT '',
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsm_percentuale DECIMAL(18,6) DEFAULT 0,
  tsm_percentuale_art DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  importo_evaso DECIMAL(18,6) DEFAULT 0,
  campo_extra_01 VARCHAR(40) DEFAULT '',
  tipo_campo_extra_01 VARCHAR(40) DEFAULT '',
  valore_extra_01 DECIMAL(18,6) DEFAULT 0,
  utilizzato_ecobonus VARCHAR(2) DEFAULT 'no',
  prezzo_euro DECIMAL(18,6) DEFAULT 0,
  percentuale_oscillazione_cambio DECIMAL(18,6) DEFAULT 0,
  tea_codice VARCHAR(20) DEFAULT '',
  soggetto_addebito_enasarco VARCHAR(2) DEFAULT 'no',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni_ca DECIMAL(18,6) DEFAULT 0,
  quantita_approntata DECIMAL(18,6) DEFAULT 0,
  tum_quantita_approntata_base DECIMAL(18,6) DEFAULT 0,
  KEY FVR_PROGRESSIVO (progressivo, riga),
  KEY FVR_ART_CODICE (art_codice),
  UNIQUE KEY FVR_CODICE (progressivo, riga)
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
  artp_codice VARCHAR(50) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  configurazione VARCHAR(1000) DEFAULT '',
  conteggio_su_margine VARCHAR(2) DEFAULT 'no',
  data_consegna DATE,
  data_fine_competenza DATE,
  data_inizio_competenza DATE,
  data_riferimento_conai DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  formula VARCHAR(1000) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_storno VARCHAR(20) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  ignora_note_art VARCHAR(2) DEFAULT 'no',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_provvigioni DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  kit VARCHAR(2) DEFAULT 'no',
  no_fattura VARCHAR(2) DEFAULT 'no',
  no_impegnato VARCHAR(2) DEFAULT 'no',
  no_magazzino VARCHAR(2) DEFAULT 'no',
  note VARCHAR(1000) DEFAULT '',
  note_art VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  percentuale_esenzione_conai DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni DECIMAL(18,6) DEFAULT 0,
  peso_netto_riga DECIMAL(18,6) DEFAULT 0,
  prezzi_configurazione VARCHAR(2) DEFAULT 'no',
  prezzo_netto DECIMAL(18,6) DEFAULT 0,
  prezzo_netto_listino DECIMAL(18,6) DEFAULT 0,
  punto_vendita VARCHAR(40) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_conai DECIMAL(18,6) DEFAULT 0,
  quantita_kit DECIMAL(18,6) DEFAULT 0,
  quantita_unitaria_conai DECIMAL(18,6) DEFAULT 0,
  riga_ddt VARCHAR(2) DEFAULT 'no',
  riga_origine_conai INT DEFAULT 0,
  riga_origine_kit INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  sequenza INT DEFAULT 0,
  situazione VARCHAR(40) DEFAULT '',
  stampa_configurazioni VARCHAR(2) DEFAULT 'no',
  stampare_riga VARCHAR(2) DEFAULT 'no',
  tdo_codice VARCHAR(10) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  totale_progressivo VARCHAR(2) DEFAULT 'no', -- "si": a row of the subtotal since the last one
  tum_codice VARCHAR(10) DEFAULT '',
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsm_percentuale DECIMAL(18,6) DEFAULT 0,
  tsm_percentuale_art DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  importo_evaso DECIMAL(18,6) DEFAULT 0,
  campo_extra_01 VARCHAR(40) DEFAULT '',
  tipo_campo_extra_01 VARCHAR(40) DEFAULT '',
  valore_extra_01 DECIMAL(18,6) DEFAULT 0,
  utilizzato_ecobonus VARCHAR(2) DEFAULT 'no',
  prezzo_euro DECIMAL(18,6) DEFAULT 0,
  percentuale_oscillazione_cambio DECIMAL(18,6) DEFAULT 0,
  tea_codice VARCHAR(20) DEFAULT '',
  soggetto_addebito_enasarco VARCHAR(2) DEFAULT 'no',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni_ca DECIMAL(18,6) DEFAULT 0,
  quantita_approntata DECIMAL(18,6) DEFAULT 0,
  tum_quantita_approntata_base DECIMAL(18,6) DEFAULT 0,
  KEY DVR_PROGRESSIVO (progressivo, riga),
  KEY DVR_ART_CODICE (art_codice),
  UNIQUE KEY DVR_CODICE (progressivo, riga)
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
  artp_codice VARCHAR(50) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  configurazione VARCHAR(1000) DEFAULT '',
  conteggio_su_margine VARCHAR(2) DEFAULT 'no',
  data_consegna DATE,
  data_fine_competenza DATE,
  data_inizio_competenza DATE,
  data_riferimento_conai DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  formula VARCHAR(1000) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_storno VARCHAR(20) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  ignora_note_art VARCHAR(2) DEFAULT 'no',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_provvigioni DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  kit VARCHAR(2) DEFAULT 'no',
  no_fattura VARCHAR(2) DEFAULT 'no',
  no_impegnato VARCHAR(2) DEFAULT 'no',
  no_magazzino VARCHAR(2) DEFAULT 'no',
  note VARCHAR(1000) DEFAULT '',
  note_art VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  percentuale_esenzione_conai DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni DECIMAL(18,6) DEFAULT 0,
  peso_netto_riga DECIMAL(18,6) DEFAULT 0,
  prezzi_configurazione VARCHAR(2) DEFAULT 'no',
  prezzo_netto DECIMAL(18,6) DEFAULT 0,
  prezzo_netto_listino DECIMAL(18,6) DEFAULT 0,
  punto_vendita VARCHAR(40) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_conai DECIMAL(18,6) DEFAULT 0,
  quantita_kit DECIMAL(18,6) DEFAULT 0,
  quantita_unitaria_conai DECIMAL(18,6) DEFAULT 0,
  riga_ddt VARCHAR(2) DEFAULT 'no',
  riga_origine_conai INT DEFAULT 0,
  riga_origine_kit INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  sequenza INT DEFAULT 0,
  situazione VARCHAR(40) DEFAULT '',
  stampa_configurazioni VARCHAR(2) DEFAULT 'no',
  stampare_riga VARCHAR(2) DEFAULT 'no',
  tdo_codice VARCHAR(10) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  totale_progressivo VARCHAR(2) DEFAULT 'no', -- "si": a row of the subtotal since the last one
  tum_codice VARCHAR(10) DEFAULT '',
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsm_percentuale DECIMAL(18,6) DEFAULT 0,
  tsm_percentuale_art DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  importo_evaso DECIMAL(18,6) DEFAULT 0,
  campo_extra_01 VARCHAR(40) DEFAULT '',
  tipo_campo_extra_01 VARCHAR(40) DEFAULT '',
  valore_extra_01 DECIMAL(18,6) DEFAULT 0,
  utilizzato_ecobonus VARCHAR(2) DEFAULT 'no',
  prezzo_euro DECIMAL(18,6) DEFAULT 0,
  percentuale_oscillazione_cambio DECIMAL(18,6) DEFAULT 0,
  tea_codice VARCHAR(20) DEFAULT '',
  soggetto_addebito_enasarco VARCHAR(2) DEFAULT 'no',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni_ca DECIMAL(18,6) DEFAULT 0,
  quantita_approntata DECIMAL(18,6) DEFAULT 0,
  tum_quantita_approntata_base DECIMAL(18,6) DEFAULT 0,
  KEY BVR_PROGRESSIVO (progressivo, riga),
  KEY BVR_ART_CODICE (art_codice),
  UNIQUE KEY BVR_CODICE (progressivo, riga)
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
  artp_codice VARCHAR(50) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  configurazione VARCHAR(1000) DEFAULT '',
  conteggio_su_margine VARCHAR(2) DEFAULT 'no',
  data_consegna DATE,
  data_fine_competenza DATE,
  data_inizio_competenza DATE,
  data_riferimento_conai DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  formula VARCHAR(1000) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_storno VARCHAR(20) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  ignora_note_art VARCHAR(2) DEFAULT 'no',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_provvigioni DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  kit VARCHAR(2) DEFAULT 'no',
  no_fattura VARCHAR(2) DEFAULT 'no',
  no_impegnato VARCHAR(2) DEFAULT 'no',
  no_magazzino VARCHAR(2) DEFAULT 'no',
  note VARCHAR(1000) DEFAULT '',
  note_art VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  percentuale_esenzione_conai DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni DECIMAL(18,6) DEFAULT 0,
  peso_netto_riga DECIMAL(18,6) DEFAULT 0,
  prezzi_configurazione VARCHAR(2) DEFAULT 'no',
  prezzo_netto DECIMAL(18,6) DEFAULT 0,
  prezzo_netto_listino DECIMAL(18,6) DEFAULT 0,
  punto_vendita VARCHAR(40) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_conai DECIMAL(18,6) DEFAULT 0,
  quantita_kit DECIMAL(18,6) DEFAULT 0,
  quantita_unitaria_conai DECIMAL(18,6) DEFAULT 0,
  riga_ddt VARCHAR(2) DEFAULT 'no',
  riga_origine_conai INT DEFAULT 0,
  riga_origine_kit INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  sequenza INT DEFAULT 0,
  situazione VARCHAR(40) DEFAULT '',
  stampa_configurazioni VARCHAR(2) DEFAULT 'no',
  stampare_riga VARCHAR(2) DEFAULT 'no',
  tdo_codice VARCHAR(10) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  totale_progressivo VARCHAR(2) DEFAULT 'no', -- "si": a row of the subtotal since the last one
  tum_codice VARCHAR(10) DEFAULT '',
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsm_percentuale DECIMAL(18,6) DEFAULT 0,
  tsm_percentuale_art DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  importo_evaso DECIMAL(18,6) DEFAULT 0,
  campo_extra_01 VARCHAR(40) DEFAULT '',
  tipo_campo_extra_01 VARCHAR(40) DEFAULT '',
  valore_extra_01 DECIMAL(18,6) DEFAULT 0,
  utilizzato_ecobonus VARCHAR(2) DEFAULT 'no',
  prezzo_euro DECIMAL(18,6) DEFAULT 0,
  percentuale_oscillazione_cambio DECIMAL(18,6) DEFAULT 0,
  tea_codice VARCHAR(20) DEFAULT '',
  soggetto_addebito_enasarco VARCHAR(2) DEFAULT 'no',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni_ca DECIMAL(18,6) DEFAULT 0,
  quantita_approntata DECIMAL(18,6) DEFAULT 0,
  tum_quantita_approntata_base DECIMAL(18,6) DEFAULT 0,
  KEY CVR_PROGRESSIVO (progressivo, riga),
  KEY CVR_ART_CODICE (art_codice),
  UNIQUE KEY CVR_CODICE (progressivo, riga)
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
  -- The row as the purchase document generator writes it.
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tum_codice VARCHAR(10) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  tum_coefficiente DECIMAL(18,6) DEFAULT 0,
  numero_colli INT DEFAULT 0,
  numero_confezioni INT DEFAULT 0,
  cen_codice VARCHAR(20) DEFAULT '',
  tvc_codice VARCHAR(20) DEFAULT '',
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  tiv_codice VARCHAR(10) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_storno VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  ovr_tipo VARCHAR(40) DEFAULT '',
  ovr_progressivo INT DEFAULT 0,
  ovr_riga INT DEFAULT 0,
  ovr_riga_cnf INT DEFAULT 0,
  data_consegna DATE,
  note VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  riga_ddt VARCHAR(40) DEFAULT '',
  situazione VARCHAR(40) DEFAULT '',
  dimensione1 DECIMAL(18,6) DEFAULT 0,
  dimensione2 DECIMAL(18,6) DEFAULT 0,
  dimensione3 DECIMAL(18,6) DEFAULT 0,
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
  -- The row as the purchase document generator writes it.
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tum_codice VARCHAR(10) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  tum_coefficiente DECIMAL(18,6) DEFAULT 0,
  numero_colli INT DEFAULT 0,
  numero_confezioni INT DEFAULT 0,
  cen_codice VARCHAR(20) DEFAULT '',
  tvc_codice VARCHAR(20) DEFAULT '',
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  tiv_codice VARCHAR(10) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_storno VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  ovr_tipo VARCHAR(40) DEFAULT '',
  ovr_progressivo INT DEFAULT 0,
  ovr_riga INT DEFAULT 0,
  ovr_riga_cnf INT DEFAULT 0,
  data_consegna DATE,
  note VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  riga_ddt VARCHAR(40) DEFAULT '',
  situazione VARCHAR(40) DEFAULT '',
  dimensione1 DECIMAL(18,6) DEFAULT 0,
  dimensione2 DECIMAL(18,6) DEFAULT 0,
  dimensione3 DECIMAL(18,6) DEFAULT 0,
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
  trl_codice VARCHAR(4) DEFAULT '',
  sconto_massimo DECIMAL(9,4) DEFAULT 0,
  blocco_sconto_massimo VARCHAR(2) DEFAULT 'no',
  password_sconto_massimo VARCHAR(120) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  -- "si": the list reprices itself from a new purchase cost.
  aggiornamento_automatico VARCHAR(2) DEFAULT 'no',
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
  tsm_codice_art VARCHAR(10) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  trl_codice VARCHAR(4) DEFAULT '',
  KEY LSV_ART_CODICE (art_codice, tlv_codice, data_inizio),
  KEY LSV_CODICE (tlv_codice, art_codice, data_inizio)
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
  ordinato DECIMAL(18,6) DEFAULT 0,
  impegnato DECIMAL(18,6) DEFAULT 0,
  approntato DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY MAG_ART_CODICE (art_codice, tma_codice)
);

-- Sales quotes headers.
CREATE TABLE pvt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  accettato VARCHAR(2) DEFAULT 'no',
  addebito_spese_fattura VARCHAR(2) DEFAULT 'no',
  addebito_spese_trasporto VARCHAR(2) DEFAULT 'no',
  bic VARCHAR(10) DEFAULT '',
  cambio DECIMAL(18,6) DEFAULT 1,
  cap VARCHAR(10) DEFAULT '',
  causale_trasporto VARCHAR(40) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cin VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  cli_codice_fatturazione VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_abi VARCHAR(10) DEFAULT '',
  codice_cab VARCHAR(10) DEFAULT '',
  codice_cig VARCHAR(40) DEFAULT '',
  codice_contratto VARCHAR(20) DEFAULT '',
  codice_cup VARCHAR(40) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  committente VARCHAR(120) DEFAULT '',
  contatto_commerciale VARCHAR(40) DEFAULT '',
  conto_corrente VARCHAR(40) DEFAULT '',
  data_competenza_iva DATE,
  data_consegna DATE,
  data_documento DATE,
  data_inizio_conteggio DATE,
  data_inizio_trasporto DATE,
  data_riferimento DATE,
  data_validita DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  e_mail_conoscenza VARCHAR(250) DEFAULT '',
  ese_codice VARCHAR(10) DEFAULT '',
  fattura_conto_vendita VARCHAR(2) DEFAULT 'no',
  fattura_pro_forma VARCHAR(2) DEFAULT 'no',
  fattura_professionisti VARCHAR(2) DEFAULT 'no',
  gen_codice_ritenuta VARCHAR(20) DEFAULT '',
  gestione_alimentari VARCHAR(2) DEFAULT 'no',
  iban VARCHAR(40) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  id_sdi_integrazione VARCHAR(40) DEFAULT '',
  id_vtiger VARCHAR(40) DEFAULT '',
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
  importo_enasarco DECIMAL(18,6) DEFAULT 0,
  importo_incassato DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  importo_spese_incasso DECIMAL(18,6) DEFAULT 0,
  importo_spese_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  incasso_saldo VARCHAR(2) DEFAULT 'no',
  ind_codice_fatturazione VARCHAR(10) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  lti_progressivo INT DEFAULT 0,
  minuto_inizio_trasporto INT DEFAULT 0,
  no_conai VARCHAR(2) DEFAULT 'no',
  nostro_riferimento VARCHAR(120) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  ora_inizio_trasporto INT DEFAULT 0,
  percentuale_cassa_professionist DECIMAL(18,6) DEFAULT 0,
  percentuale_ecobonus DECIMAL(18,6) DEFAULT 0,
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  pnr_progressivo INT DEFAULT 0,
  provincia VARCHAR(4) DEFAULT '',
  riferimento VARCHAR(120) DEFAULT '',
  ritenuta_manuale VARCHAR(2) DEFAULT 'no',
  serie_documento VARCHAR(40) DEFAULT '',
  situazione VARCHAR(40) DEFAULT '',
  spese_manuali_trasporto VARCHAR(2) DEFAULT 'no',
  stampa_prezzo VARCHAR(2) DEFAULT 'no',
  stampa_solo_destinazione VARCHAR(2) DEFAULT 'no',
  -- "stampato" once the customer's copy was printed.
  stampato VARCHAR(40) DEFAULT 'no',
  tab_codice VARCHAR(10) DEFAULT '',
  tag_codice VARCHAR(10) DEFAULT '',
  tag_codice_ca VARCHAR(10) DEFAULT '',
  tba_codice VARCHAR(10) DEFAULT '',
  tcc_codice VARCHAR(10) DEFAULT '',
  tcd_codice_apertura VARCHAR(10) DEFAULT '',
  tcd_codice_chiusura VARCHAR(10) DEFAULT '',
  tco_codice VARCHAR(10) DEFAULT '',
  tdo_codice VARCHAR(10) DEFAULT '',
  tdo_codice_differite VARCHAR(10) DEFAULT '',
  teco_codice VARCHAR(10) DEFAULT '',
  tipo_documento VARCHAR(40) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  tlv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tmo_codice VARCHAR(10) DEFAULT '',
  tmo_codice_collegato VARCHAR(10) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  tpe_codice VARCHAR(10) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsm_codice VARCHAR(10) DEFAULT '',
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  tst_codice VARCHAR(10) DEFAULT '',
  tva_codice VARCHAR(10) DEFAULT '',
  via VARCHAR(120) DEFAULT '',
  via_01 VARCHAR(120) DEFAULT '',
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  soggetto_addebito_enasarco VARCHAR(40) DEFAULT '',
  revisione INT DEFAULT 0,
  data_registrazione DATE,
  riferimento_cliente VARCHAR(120) DEFAULT '',
  numero_documento_assegnato DECIMAL(18,0) DEFAULT 0,
  tiv_codice_testata VARCHAR(10) DEFAULT '',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  tvc_codice VARCHAR(20) DEFAULT '',
  spese_manuali_bollo VARCHAR(2) DEFAULT 'no',
  spese_manuali_incasso VARCHAR(2) DEFAULT 'no',
  gen_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  tco_codice_ritenuta VARCHAR(10) DEFAULT '',
  tiv_codice_spese_bollo VARCHAR(20) DEFAULT '',
  gen_codice_trasporto VARCHAR(20) DEFAULT '',
  gen_codice_bollo VARCHAR(20) DEFAULT '',
  gen_codice_incasso VARCHAR(20) DEFAULT '',
  gen_codice_spese_extra VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  tiv_codice_spese_extra VARCHAR(20) DEFAULT '',
  tiv_codice_spese_incasso VARCHAR(20) DEFAULT '',
  tiv_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_totale_pa DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_merce DECIMAL(18,6) DEFAULT 0,
  importo_merce_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY PVT_PROGRESSIVO (progressivo),
  KEY PVT_NUMERO_DOCUMENTO (numero_documento, serie_documento, data_documento, id),
  KEY PVT_RIFERIMENTO (riferimento, id)
);

-- Sales quotes rows.
CREATE TABLE pvr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  artp_codice VARCHAR(50) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  codice_ecommerce VARCHAR(40) DEFAULT '',
  configurazione VARCHAR(1000) DEFAULT '',
  conteggio_su_margine VARCHAR(2) DEFAULT 'no',
  data_consegna DATE,
  data_fine_competenza DATE,
  data_inizio_competenza DATE,
  data_riferimento_conai DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  formula VARCHAR(1000) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_storno VARCHAR(20) DEFAULT '',
  id_ecommerce VARCHAR(40) DEFAULT '',
  ignora_note_art VARCHAR(2) DEFAULT 'no',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_provvigioni DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  kit VARCHAR(2) DEFAULT 'no',
  no_fattura VARCHAR(2) DEFAULT 'no',
  no_impegnato VARCHAR(2) DEFAULT 'no',
  no_magazzino VARCHAR(2) DEFAULT 'no',
  note VARCHAR(1000) DEFAULT '',
  note_art VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  percentuale_esenzione_conai DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni DECIMAL(18,6) DEFAULT 0,
  peso_netto_riga DECIMAL(18,6) DEFAULT 0,
  prezzi_configurazione VARCHAR(2) DEFAULT 'no',
  prezzo DECIMAL(18,6) DEFAULT 0,
  prezzo_netto DECIMAL(18,6) DEFAULT 0,
  prezzo_netto_listino DECIMAL(18,6) DEFAULT 0,
  punto_vendita VARCHAR(40) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_conai DECIMAL(18,6) DEFAULT 0,
  quantita_kit DECIMAL(18,6) DEFAULT 0,
  quantita_unitaria_conai DECIMAL(18,6) DEFAULT 0,
  riga_ddt VARCHAR(2) DEFAULT 'no',
  riga_origine_conai INT DEFAULT 0,
  riga_origine_kit INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  sequenza INT DEFAULT 0,
  situazione VARCHAR(40) DEFAULT '',
  stampa_configurazioni VARCHAR(2) DEFAULT 'no',
  stampare_riga VARCHAR(2) DEFAULT 'no',
  tdo_codice VARCHAR(10) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  totale_progressivo VARCHAR(2) DEFAULT 'no', -- "si": a row of the subtotal since the last one
  tsm_codice VARCHAR(10) DEFAULT '',
  tsm_codice_art VARCHAR(10) DEFAULT '',
  tum_codice VARCHAR(10) DEFAULT '',
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  tsm_codice_sconto VARCHAR(10) DEFAULT '',
  tsm_percentuale DECIMAL(18,6) DEFAULT 0,
  tsm_percentuale_art DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  importo_evaso DECIMAL(18,6) DEFAULT 0,
  campo_extra_01 VARCHAR(40) DEFAULT '',
  tipo_campo_extra_01 VARCHAR(40) DEFAULT '',
  valore_extra_01 DECIMAL(18,6) DEFAULT 0,
  utilizzato_ecobonus VARCHAR(2) DEFAULT 'no',
  prezzo_euro DECIMAL(18,6) DEFAULT 0,
  percentuale_oscillazione_cambio DECIMAL(18,6) DEFAULT 0,
  tea_codice VARCHAR(20) DEFAULT '',
  soggetto_addebito_enasarco VARCHAR(2) DEFAULT 'no',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  numero_colli DECIMAL(18,6) DEFAULT 0,
  numero_confezioni DECIMAL(18,6) DEFAULT 0,
  percentuale_provvigioni_ca DECIMAL(18,6) DEFAULT 0,
  quantita_approntata DECIMAL(18,6) DEFAULT 0,
  tum_quantita_approntata_base DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY PVR_CODICE (progressivo, riga),
  KEY PVR_ART_CODICE (art_codice)
);

-- VAT summary of the sales quotes.
CREATE TABLE pvi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(10) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_incasso DECIMAL(18,6) DEFAULT 0,
  importo_extra DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
  KEY PVI_PROGRESSIVO (progressivo, tiv_codice, tipo_movimento)
);

-- Own payment schedule of the sales quotes.
CREATE TABLE pvp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  data_scadenza DATE,
  importo_scadenza DECIMAL(18,6) DEFAULT 0,
  importo_scadenza_euro DECIMAL(18,6) DEFAULT 0,
  tipo_pagamento VARCHAR(40) DEFAULT '',
  tts_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY PVP_CODICE (progressivo, riga)
);

-- Transport sheet of the sales quotes.
CREATE TABLE pvs (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  descrizione_committente VARCHAR(120) DEFAULT '',
  via_committente VARCHAR(120) DEFAULT '',
  cap_citta_pr_committente VARCHAR(80) DEFAULT '',
  telefono_committente VARCHAR(40) DEFAULT '',
  partita_iva_committente VARCHAR(40) DEFAULT '',
  descrizione_caricatore VARCHAR(120) DEFAULT '',
  via_caricatore VARCHAR(120) DEFAULT '',
  cap_citta_pr_caricatore VARCHAR(80) DEFAULT '',
  telefono_caricatore VARCHAR(40) DEFAULT '',
  partita_iva_caricatore VARCHAR(40) DEFAULT '',
  descrizione_proprietario VARCHAR(120) DEFAULT '',
  via_proprietario VARCHAR(120) DEFAULT '',
  cap_citta_pr_proprietario VARCHAR(80) DEFAULT '',
  telefono_proprietario VARCHAR(40) DEFAULT '',
  partita_iva_proprietario VARCHAR(40) DEFAULT '',
  dichiarazioni VARCHAR(1000) DEFAULT '',
  via_carico VARCHAR(120) DEFAULT '',
  cap_citta_pr_carico VARCHAR(80) DEFAULT '',
  via_scarico VARCHAR(120) DEFAULT '',
  cap_citta_pr_scarico VARCHAR(80) DEFAULT '',
  osservazioni VARCHAR(1000) DEFAULT '',
  istruzioni VARCHAR(1000) DEFAULT '',
  luogo_data_compilazione VARCHAR(120) DEFAULT '',
  compilatore VARCHAR(120) DEFAULT '',
  UNIQUE KEY PVS_CODICE (progressivo)
);

-- VAT summary of the sales orders.
CREATE TABLE ovi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(10) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_incasso DECIMAL(18,6) DEFAULT 0,
  importo_extra DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
  KEY OVI_PROGRESSIVO (progressivo, tiv_codice, tipo_movimento)
);

-- Own payment schedule of the sales orders.
CREATE TABLE ovp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  data_scadenza DATE,
  importo_scadenza DECIMAL(18,6) DEFAULT 0,
  importo_scadenza_euro DECIMAL(18,6) DEFAULT 0,
  tipo_pagamento VARCHAR(40) DEFAULT '',
  tts_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY OVP_CODICE (progressivo, riga)
);

-- Transport sheet of the sales orders.
CREATE TABLE ovs (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  descrizione_committente VARCHAR(120) DEFAULT '',
  via_committente VARCHAR(120) DEFAULT '',
  cap_citta_pr_committente VARCHAR(80) DEFAULT '',
  telefono_committente VARCHAR(40) DEFAULT '',
  partita_iva_committente VARCHAR(40) DEFAULT '',
  descrizione_caricatore VARCHAR(120) DEFAULT '',
  via_caricatore VARCHAR(120) DEFAULT '',
  cap_citta_pr_caricatore VARCHAR(80) DEFAULT '',
  telefono_caricatore VARCHAR(40) DEFAULT '',
  partita_iva_caricatore VARCHAR(40) DEFAULT '',
  descrizione_proprietario VARCHAR(120) DEFAULT '',
  via_proprietario VARCHAR(120) DEFAULT '',
  cap_citta_pr_proprietario VARCHAR(80) DEFAULT '',
  telefono_proprietario VARCHAR(40) DEFAULT '',
  partita_iva_proprietario VARCHAR(40) DEFAULT '',
  dichiarazioni VARCHAR(1000) DEFAULT '',
  via_carico VARCHAR(120) DEFAULT '',
  cap_citta_pr_carico VARCHAR(80) DEFAULT '',
  via_scarico VARCHAR(120) DEFAULT '',
  cap_citta_pr_scarico VARCHAR(80) DEFAULT '',
  osservazioni VARCHAR(1000) DEFAULT '',
  istruzioni VARCHAR(1000) DEFAULT '',
  luogo_data_compilazione VARCHAR(120) DEFAULT '',
  compilatore VARCHAR(120) DEFAULT '',
  UNIQUE KEY OVS_CODICE (progressivo)
);

-- Own payment schedule of the sales delivery notes (bolle).
CREATE TABLE bvp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  data_scadenza DATE,
  importo_scadenza DECIMAL(18,6) DEFAULT 0,
  importo_scadenza_euro DECIMAL(18,6) DEFAULT 0,
  tipo_pagamento VARCHAR(40) DEFAULT '',
  tts_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY BVP_CODICE (progressivo, riga)
);

-- Transport sheet of the sales delivery notes (bolle).
CREATE TABLE bvs (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  descrizione_committente VARCHAR(120) DEFAULT '',
  via_committente VARCHAR(120) DEFAULT '',
  cap_citta_pr_committente VARCHAR(80) DEFAULT '',
  telefono_committente VARCHAR(40) DEFAULT '',
  partita_iva_committente VARCHAR(40) DEFAULT '',
  descrizione_caricatore VARCHAR(120) DEFAULT '',
  via_caricatore VARCHAR(120) DEFAULT '',
  cap_citta_pr_caricatore VARCHAR(80) DEFAULT '',
  telefono_caricatore VARCHAR(40) DEFAULT '',
  partita_iva_caricatore VARCHAR(40) DEFAULT '',
  descrizione_proprietario VARCHAR(120) DEFAULT '',
  via_proprietario VARCHAR(120) DEFAULT '',
  cap_citta_pr_proprietario VARCHAR(80) DEFAULT '',
  telefono_proprietario VARCHAR(40) DEFAULT '',
  partita_iva_proprietario VARCHAR(40) DEFAULT '',
  dichiarazioni VARCHAR(1000) DEFAULT '',
  via_carico VARCHAR(120) DEFAULT '',
  cap_citta_pr_carico VARCHAR(80) DEFAULT '',
  via_scarico VARCHAR(120) DEFAULT '',
  cap_citta_pr_scarico VARCHAR(80) DEFAULT '',
  osservazioni VARCHAR(1000) DEFAULT '',
  istruzioni VARCHAR(1000) DEFAULT '',
  luogo_data_compilazione VARCHAR(120) DEFAULT '',
  compilatore VARCHAR(120) DEFAULT '',
  UNIQUE KEY BVS_CODICE (progressivo)
);

-- VAT summary of the sales receipts.
CREATE TABLE cvi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(10) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  importo_imponibile_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_trasporto DECIMAL(18,6) DEFAULT 0,
  importo_bollo DECIMAL(18,6) DEFAULT 0,
  importo_incasso DECIMAL(18,6) DEFAULT 0,
  importo_extra DECIMAL(18,6) DEFAULT 0,
  importo_cassa_professionisti DECIMAL(18,6) DEFAULT 0,
  KEY CVI_PROGRESSIVO (progressivo, tiv_codice, tipo_movimento)
);

-- Own payment schedule of the sales receipts.
CREATE TABLE cvp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  data_scadenza DATE,
  importo_scadenza DECIMAL(18,6) DEFAULT 0,
  importo_scadenza_euro DECIMAL(18,6) DEFAULT 0,
  tipo_pagamento VARCHAR(40) DEFAULT '',
  tts_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY CVP_CODICE (progressivo, riga)
);

-- Transport sheet of the sales receipts.
CREATE TABLE cvs (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  descrizione_committente VARCHAR(120) DEFAULT '',
  via_committente VARCHAR(120) DEFAULT '',
  cap_citta_pr_committente VARCHAR(80) DEFAULT '',
  telefono_committente VARCHAR(40) DEFAULT '',
  partita_iva_committente VARCHAR(40) DEFAULT '',
  descrizione_caricatore VARCHAR(120) DEFAULT '',
  via_caricatore VARCHAR(120) DEFAULT '',
  cap_citta_pr_caricatore VARCHAR(80) DEFAULT '',
  telefono_caricatore VARCHAR(40) DEFAULT '',
  partita_iva_caricatore VARCHAR(40) DEFAULT '',
  descrizione_proprietario VARCHAR(120) DEFAULT '',
  via_proprietario VARCHAR(120) DEFAULT '',
  cap_citta_pr_proprietario VARCHAR(80) DEFAULT '',
  telefono_proprietario VARCHAR(40) DEFAULT '',
  partita_iva_proprietario VARCHAR(40) DEFAULT '',
  dichiarazioni VARCHAR(1000) DEFAULT '',
  via_carico VARCHAR(120) DEFAULT '',
  cap_citta_pr_carico VARCHAR(80) DEFAULT '',
  via_scarico VARCHAR(120) DEFAULT '',
  cap_citta_pr_scarico VARCHAR(80) DEFAULT '',
  osservazioni VARCHAR(1000) DEFAULT '',
  istruzioni VARCHAR(1000) DEFAULT '',
  luogo_data_compilazione VARCHAR(120) DEFAULT '',
  compilatore VARCHAR(120) DEFAULT '',
  UNIQUE KEY CVS_CODICE (progressivo)
);

-- Own payment schedule of the sales transport documents (ddt).
CREATE TABLE dvp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  data_scadenza DATE,
  importo_scadenza DECIMAL(18,6) DEFAULT 0,
  importo_scadenza_euro DECIMAL(18,6) DEFAULT 0,
  tipo_pagamento VARCHAR(40) DEFAULT '',
  tts_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY DVP_CODICE (progressivo, riga)
);

-- Transport sheet of the sales transport documents (ddt).
CREATE TABLE dvs (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  descrizione_committente VARCHAR(120) DEFAULT '',
  via_committente VARCHAR(120) DEFAULT '',
  cap_citta_pr_committente VARCHAR(80) DEFAULT '',
  telefono_committente VARCHAR(40) DEFAULT '',
  partita_iva_committente VARCHAR(40) DEFAULT '',
  descrizione_caricatore VARCHAR(120) DEFAULT '',
  via_caricatore VARCHAR(120) DEFAULT '',
  cap_citta_pr_caricatore VARCHAR(80) DEFAULT '',
  telefono_caricatore VARCHAR(40) DEFAULT '',
  partita_iva_caricatore VARCHAR(40) DEFAULT '',
  descrizione_proprietario VARCHAR(120) DEFAULT '',
  via_proprietario VARCHAR(120) DEFAULT '',
  cap_citta_pr_proprietario VARCHAR(80) DEFAULT '',
  telefono_proprietario VARCHAR(40) DEFAULT '',
  partita_iva_proprietario VARCHAR(40) DEFAULT '',
  dichiarazioni VARCHAR(1000) DEFAULT '',
  via_carico VARCHAR(120) DEFAULT '',
  cap_citta_pr_carico VARCHAR(80) DEFAULT '',
  via_scarico VARCHAR(120) DEFAULT '',
  cap_citta_pr_scarico VARCHAR(80) DEFAULT '',
  osservazioni VARCHAR(1000) DEFAULT '',
  istruzioni VARCHAR(1000) DEFAULT '',
  luogo_data_compilazione VARCHAR(120) DEFAULT '',
  compilatore VARCHAR(120) DEFAULT '',
  UNIQUE KEY DVS_CODICE (progressivo)
);

-- Own payment schedule of the sales invoices and credit notes.
CREATE TABLE fvp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  data_scadenza DATE,
  importo_scadenza DECIMAL(18,6) DEFAULT 0,
  importo_scadenza_euro DECIMAL(18,6) DEFAULT 0,
  tipo_pagamento VARCHAR(40) DEFAULT '',
  tts_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY FVP_CODICE (progressivo, riga)
);

-- Transport sheet of the sales invoices and credit notes.
CREATE TABLE fvs (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  descrizione_committente VARCHAR(120) DEFAULT '',
  via_committente VARCHAR(120) DEFAULT '',
  cap_citta_pr_committente VARCHAR(80) DEFAULT '',
  telefono_committente VARCHAR(40) DEFAULT '',
  partita_iva_committente VARCHAR(40) DEFAULT '',
  descrizione_caricatore VARCHAR(120) DEFAULT '',
  via_caricatore VARCHAR(120) DEFAULT '',
  cap_citta_pr_caricatore VARCHAR(80) DEFAULT '',
  telefono_caricatore VARCHAR(40) DEFAULT '',
  partita_iva_caricatore VARCHAR(40) DEFAULT '',
  descrizione_proprietario VARCHAR(120) DEFAULT '',
  via_proprietario VARCHAR(120) DEFAULT '',
  cap_citta_pr_proprietario VARCHAR(80) DEFAULT '',
  telefono_proprietario VARCHAR(40) DEFAULT '',
  partita_iva_proprietario VARCHAR(40) DEFAULT '',
  dichiarazioni VARCHAR(1000) DEFAULT '',
  via_carico VARCHAR(120) DEFAULT '',
  cap_citta_pr_carico VARCHAR(80) DEFAULT '',
  via_scarico VARCHAR(120) DEFAULT '',
  cap_citta_pr_scarico VARCHAR(80) DEFAULT '',
  osservazioni VARCHAR(1000) DEFAULT '',
  istruzioni VARCHAR(1000) DEFAULT '',
  luogo_data_compilazione VARCHAR(120) DEFAULT '',
  compilatore VARCHAR(120) DEFAULT '',
  UNIQUE KEY FVS_CODICE (progressivo)
);

-- Sales document kinds: numbering, movements, texts, sending and receipts.
CREATE TABLE tdo (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  allegati_non_interattivi VARCHAR(2) DEFAULT 'no',
  cartella_allegati_automatici VARCHAR(250) DEFAULT '',
  causale_trasporto VARCHAR(40) DEFAULT '',
  causale_trasporto_lingua_01 VARCHAR(40) DEFAULT '',
  -- "si": a document without a transport date prints today's.
  data_inizio_trasporto VARCHAR(2) DEFAULT 'no',
  descrizione_documento VARCHAR(120) DEFAULT '',
  descrizione_documento_pro_forma VARCHAR(120) DEFAULT '',
  descrizioni_articolo_unite VARCHAR(2) DEFAULT 'no',
  dit_codice_collegato VARCHAR(10) DEFAULT '',
  documento_allegato VARCHAR(250) DEFAULT '',
  durc_obbligatorio VARCHAR(2) DEFAULT 'no',
  e_mail_conoscenza VARCHAR(250) DEFAULT '',
  emissione_scontrino VARCHAR(2) DEFAULT 'no',
  fattura_professionisti VARCHAR(2) DEFAULT 'no',
  indicazione_deposito_partenza VARCHAR(40) DEFAULT '',
  invio_pec VARCHAR(40) DEFAULT '',
  lotti_singola_riga VARCHAR(2) DEFAULT 'no',
  marchio_percorso VARCHAR(250) DEFAULT '',
  note_articolo VARCHAR(1000) DEFAULT '',
  note_cliente VARCHAR(1000) DEFAULT '',
  note_come_descrizioni VARCHAR(2) DEFAULT 'no',
  note_saldo VARCHAR(1000) DEFAULT '',
  numerazione VARCHAR(40) DEFAULT '',
  numerazione_fiscale VARCHAR(2) DEFAULT 'no',
  oggetto_mail VARCHAR(250) DEFAULT '',
  -- "si": a document without a transport hour prints the clock's.
  ora_inizio_trasporto VARCHAR(2) DEFAULT 'no',
  proporre_contropartita VARCHAR(2) DEFAULT 'no',
  richiesta_accettazione VARCHAR(2) DEFAULT 'no',
  scontrino_totale VARCHAR(2) DEFAULT 'no',
  stampa_immediata VARCHAR(2) DEFAULT 'no',
  stampa_ordini_aperti VARCHAR(2) DEFAULT 'no',
  stampa_situazione_evaso VARCHAR(2) DEFAULT 'no',
  tcd_codice_fine VARCHAR(10) DEFAULT '',
  tcd_codice_inizio VARCHAR(10) DEFAULT '',
  template VARCHAR(40) DEFAULT '',
  tipo_documento VARCHAR(40) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tmo_codice VARCHAR(10) DEFAULT '',
  user_host_pec VARCHAR(250) DEFAULT '',
  tco_codice VARCHAR(10) DEFAULT '',
  tdo_codice_differite VARCHAR(10) DEFAULT '',
  iva_bloccata VARCHAR(2) DEFAULT 'no',
  giorni_consegna_ordini INT DEFAULT 0,
  cli_codice_collegato VARCHAR(20) DEFAULT '',
  ignora_autorizzazione_email VARCHAR(2) DEFAULT 'no',
  server_ftp VARCHAR(250) DEFAULT '',
  utente_ftp VARCHAR(40) DEFAULT '',
  password_ftp VARCHAR(40) DEFAULT '',
  cartella_ftp VARCHAR(250) DEFAULT '',
  modalita_passiva_ftp VARCHAR(2) DEFAULT 'no',
  causale_trasporto_lingua_02 VARCHAR(40) DEFAULT '',
  causale_trasporto_lingua_03 VARCHAR(40) DEFAULT '',
  causale_trasporto_lingua_04 VARCHAR(40) DEFAULT '',
  causale_trasporto_lingua_05 VARCHAR(40) DEFAULT '',
  descrizione_documento_lingua_01 VARCHAR(120) DEFAULT '',
  descrizione_documento_lingua_02 VARCHAR(120) DEFAULT '',
  descrizione_documento_lingua_03 VARCHAR(120) DEFAULT '',
  descrizione_documento_lingua_04 VARCHAR(120) DEFAULT '',
  descrizione_documento_lingua_05 VARCHAR(120) DEFAULT '',
  -- "no": the documents made from one of this kind do not print its note.
  note_documenti_derivati VARCHAR(2) DEFAULT 'si',
  creazione_automatica_scaglioni VARCHAR(2) DEFAULT 'no',
  tiv_codice_agevolata VARCHAR(20) DEFAULT '',
  iva_spese_testata VARCHAR(2) DEFAULT 'no',
  analitica VARCHAR(2) DEFAULT 'no',
  importo_minimo DECIMAL(18,6) DEFAULT 0,
  importo_minimo_iva_inclusa VARCHAR(2) DEFAULT 'no',
  via_logo VARCHAR(80) DEFAULT '',
  cap_logo VARCHAR(10) DEFAULT '',
  citta_logo VARCHAR(60) DEFAULT '',
  provincia_logo VARCHAR(4) DEFAULT '',
  telefono_logo VARCHAR(40) DEFAULT '',
  fax_logo VARCHAR(40) DEFAULT '',
  web_logo VARCHAR(250) DEFAULT '',
  email_logo VARCHAR(250) DEFAULT '',
  commesse VARCHAR(2) DEFAULT 'no',
  -- "si": the containers box also lists the types not moved by the document
  -- whose balance is not 0.
  stampa_sempre_vuoti VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TDO_CODICE (codice)
);

-- Document kinds and customers whose documents are copied into a linked company.
CREATE TABLE tdocoll (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tdo_codice VARCHAR(10) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  dit_codice VARCHAR(10) DEFAULT '',
  cli_codice_collegato VARCHAR(20) DEFAULT '',
  codice_documento VARCHAR(40) DEFAULT '',
  codice_fornitore VARCHAR(40) DEFAULT '',
  KEY TDOCOLL_CODICE (tdo_codice, cli_codice)
);

-- Contract advances per company: article and VAT code.
CREATE TABLE tcr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  UNIQUE KEY TCR_CODICE (codice)
);

-- Price-list charge rows by code.
CREATE TABLE tr0 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  tlv_codice VARCHAR(10) DEFAULT '',
  tum_codice VARCHAR(10) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  -- "no": the CONAI summary's note shows the unit and total quantities.
  quantita_variabile VARCHAR(2) DEFAULT 'no',
  importo DECIMAL(18,6) DEFAULT 0,
  note VARCHAR(1000) DEFAULT '',
  UNIQUE KEY TR0_CODICE (codice)
);

-- Shop settings.
CREATE TABLE tng (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  scontrino_raggruppato_iva VARCHAR(2) DEFAULT 'no',
  -- The cash-register driver: its kind, the shared folder, the receipt's lines.
  registratore VARCHAR(40) DEFAULT '',
  cartella_scontrini VARCHAR(250) DEFAULT '',
  reparto_registratore_cassa VARCHAR(10) DEFAULT '',
  stampa_codice_articolo VARCHAR(2) DEFAULT 'no',
  numero_decimali_prezzo_scontrino INT DEFAULT 2,
  stampa_prezzo_netto VARCHAR(2) DEFAULT 'no',
  stampa_fidelity_card VARCHAR(2) DEFAULT 'no',
  stampa_note_finali VARCHAR(2) DEFAULT 'no',
  tipo_pagamento_buoni VARCHAR(4) DEFAULT '',
  tipo_pagamento_01 VARCHAR(4) DEFAULT '',
  tipo_pagamento_02 VARCHAR(4) DEFAULT '',
  tipo_pagamento_03 VARCHAR(4) DEFAULT '',
  tipo_pagamento_04 VARCHAR(4) DEFAULT '',
  tipo_pagamento_05 VARCHAR(4) DEFAULT '',
  tipo_pagamento_06 VARCHAR(4) DEFAULT '',
  tipo_pagamento_07 VARCHAR(4) DEFAULT '',
  tipo_pagamento_08 VARCHAR(4) DEFAULT '',
  tipo_pagamento_09 VARCHAR(4) DEFAULT '',
  tipo_pagamento_10 VARCHAR(4) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  secondi_emissione_scontrino INT DEFAULT 1,
  UNIQUE KEY TNG_CODICE (codice)
);

-- Dated registry data of the nominatives, valid up to data_fine.
CREATE TABLE nmd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  nom_codice VARCHAR(20) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  via VARCHAR(120) DEFAULT '',
  via_01 VARCHAR(120) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  frazione VARCHAR(60) DEFAULT '',
  via_legale VARCHAR(120) DEFAULT '',
  via_01_legale VARCHAR(120) DEFAULT '',
  cap_legale VARCHAR(10) DEFAULT '',
  citta_legale VARCHAR(60) DEFAULT '',
  provincia_legale VARCHAR(4) DEFAULT '',
  frazione_legale VARCHAR(60) DEFAULT '',
  partita_iva VARCHAR(40) DEFAULT '',
  codice_fiscale VARCHAR(40) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  tna_codice_legale VARCHAR(10) DEFAULT '',
  KEY NMD_NOM (nom_codice, data_fine)
);

-- Pension-fund (enasarco / professional) kinds.
CREATE TABLE tpe (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  in_fattura VARCHAR(2) DEFAULT 'no',
  percentuale DECIMAL(18,6) DEFAULT 0,
  percentuale_ritenuta DECIMAL(18,6) DEFAULT 0,
  abbattimento_irpef DECIMAL(18,6) DEFAULT 0,
  -- The payment causal of the withholding.
  causale_pagamento VARCHAR(10) DEFAULT '',
  UNIQUE KEY TPE_CODICE (codice)
);

-- Goods appearance.
CREATE TABLE tab (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  descrizione_lingua_01 VARCHAR(120) DEFAULT '',
  descrizione_lingua_02 VARCHAR(120) DEFAULT '',
  descrizione_lingua_03 VARCHAR(120) DEFAULT '',
  descrizione_lingua_04 VARCHAR(120) DEFAULT '',
  descrizione_lingua_05 VARCHAR(120) DEFAULT '',
  UNIQUE KEY TAB_CODICE (codice)
);

-- Ports (delivery terms).
CREATE TABLE tpo (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  addebito VARCHAR(40) DEFAULT '',
  descrizione_lingua_01 VARCHAR(120) DEFAULT '',
  descrizione_lingua_02 VARCHAR(120) DEFAULT '',
  descrizione_lingua_03 VARCHAR(120) DEFAULT '',
  descrizione_lingua_04 VARCHAR(120) DEFAULT '',
  descrizione_lingua_05 VARCHAR(120) DEFAULT '',
  UNIQUE KEY TPO_CODICE (codice)
);

-- Transport kinds and carriers.
CREATE TABLE tsp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  tipo VARCHAR(40) DEFAULT '', -- "destinatario": carried by the receiver
  descrizione VARCHAR(120) DEFAULT '',
  tipo_corriere VARCHAR(40) DEFAULT '',
  descrizione_lingua_01 VARCHAR(120) DEFAULT '',
  descrizione_lingua_02 VARCHAR(120) DEFAULT '',
  descrizione_lingua_03 VARCHAR(120) DEFAULT '',
  descrizione_lingua_04 VARCHAR(120) DEFAULT '',
  descrizione_lingua_05 VARCHAR(120) DEFAULT '',
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  via VARCHAR(120) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  telefono VARCHAR(40) DEFAULT '',
  partita_iva VARCHAR(40) DEFAULT '',
  iscrizione_albo VARCHAR(40) DEFAULT '',
  data_scadenza_durc DATE,
  tipo_lingua_01 VARCHAR(40) DEFAULT '',
  tipo_lingua_02 VARCHAR(40) DEFAULT '',
  tipo_lingua_03 VARCHAR(40) DEFAULT '',
  tipo_lingua_04 VARCHAR(40) DEFAULT '',
  tipo_lingua_05 VARCHAR(40) DEFAULT '',
  UNIQUE KEY TSP_CODICE (codice)
);

-- Sales agents.
CREATE TABLE tag (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  e_mail VARCHAR(250) DEFAULT '',
  tag_codice_ca VARCHAR(10) DEFAULT '',
  nom_codice VARCHAR(20) DEFAULT '',
  percentuale DECIMAL(18,6) DEFAULT 0,
  prezzo_netto_sconti VARCHAR(2) DEFAULT 'no',
  cerca_livello_provvigioni VARCHAR(40) DEFAULT '',
  gestione_provvigioni VARCHAR(2) DEFAULT 'no',
  note VARCHAR(1000) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  abbattimento_flag VARCHAR(2) DEFAULT 'no',
  abbattimento_giorni_inattivita INT DEFAULT 0,
  abbattimento_tipo_documento VARCHAR(40) DEFAULT '',
  abbattimento_percentuale DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY TAG_CODICE (codice)
);

-- Combined nomenclature codes.
CREATE TABLE tni (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  nomenclatura VARCHAR(120) DEFAULT '',
  UNIQUE KEY TNI_CODICE (codice)
);

-- Article brands.
CREATE TABLE tmr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  UNIQUE KEY TMR_CODICE (codice)
);

-- Banks of the company.
CREATE TABLE tba (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  codice_abi VARCHAR(10) DEFAULT '',
  codice_cab VARCHAR(10) DEFAULT '',
  iban VARCHAR(40) DEFAULT '',
  bic VARCHAR(10) DEFAULT '',
  cin VARCHAR(10) DEFAULT '',
  conto_corrente VARCHAR(40) DEFAULT '',
  UNIQUE KEY TBA_CODICE (codice)
);

-- Contract conditions of documents.
CREATE TABLE tcdc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  controllo_nom_codice_raggruppamento VARCHAR(20) DEFAULT '',
  controllo_tiv_codice VARCHAR(10) DEFAULT '',
  tiv_codice_01 VARCHAR(10) DEFAULT '',
  UNIQUE KEY TCDC_CODICE (codice)
);

-- Contract conditions of a customer.
CREATE TABLE clitcdc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  cli_codice VARCHAR(20) DEFAULT '',
  tcdc_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY CLITCDC_CODICE (cli_codice, tcdc_codice)
);

-- Counterparts (customers C, suppliers F) with their balance.
CREATE TABLE cfg (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tipo VARCHAR(10) DEFAULT '',
  codice VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(120) DEFAULT '',
  importo_saldo DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY CFG_CODICE (tipo, codice)
);

-- Open items (due amounts) of the counterparts.
CREATE TABLE pat (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  cfg_tipo VARCHAR(1) DEFAULT '',
  cfg_codice VARCHAR(20) DEFAULT '',
  data_documento DATE,
  numero_documento DECIMAL(18,0) DEFAULT 0,
  serie_documento VARCHAR(40) DEFAULT '',
  data_scadenza DATE,
  importo DECIMAL(18,6) DEFAULT 0,
  tts_codice VARCHAR(10) DEFAULT '',
  KEY PAT_CFG (cfg_tipo, cfg_codice, data_scadenza)
);

-- Payments of the open items.
CREATE TABLE pas (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  pat_progressivo INT DEFAULT 0,
  data_pagamento DATE,
  importo DECIMAL(18,6) DEFAULT 0,
  KEY PAS_PAT (pat_progressivo)
);

-- Shipments of the road haulage, by origin document.
CREATE TABLE spd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_documento DATE,
  numero_documento DECIMAL(18,0) DEFAULT 0,
  serie_documento VARCHAR(40) DEFAULT '',
  revisione INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  data_carico DATE,
  data_scarico DATE,
  cap_carico VARCHAR(10) DEFAULT '',
  citta_carico VARCHAR(60) DEFAULT '',
  cap_scarico VARCHAR(10) DEFAULT '',
  citta_scarico VARCHAR(60) DEFAULT '',
  numero_documento_mittente VARCHAR(40) DEFAULT '',
  serie_documento_mittente VARCHAR(40) DEFAULT '',
  data_documento_mittente DATE
);

-- The contract-work lot register: one row per receiving document row.
CREATE TABLE lct (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  numero_documento DECIMAL(18,0) DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  riferimento VARCHAR(40) DEFAULT '',
  data_registrazione DATE,
  serie_documento VARCHAR(10) DEFAULT '',
  data_documento DATE,
  cli_codice VARCHAR(20) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  riferimento_interno VARCHAR(40) DEFAULT '',
  quantita_tum DECIMAL(18,6) DEFAULT 0,
  fct_codice VARCHAR(10) DEFAULT '',
  numero_certificato VARCHAR(40) DEFAULT '',
  data_certificato DATE,
  art_codice_lavorazione VARCHAR(50) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  data_produzione DATE,
  pezzatura VARCHAR(40) DEFAULT '',
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  KEY LCT_PROGRESSIVO (progressivo),
  KEY LCT_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine),
  KEY LCT_CLI_CODICE (cli_codice)
);

-- The service article each company charges for contract work.
CREATE TABLE tlt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  UNIQUE KEY TLT_CODICE (codice)
);

-- Production-lot rows by origin row.
CREATE TABLE lcr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  tipo_documento VARCHAR(40) DEFAULT '',
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  numero_documento DECIMAL(18,0) DEFAULT 0
);

-- Consignment-stock rows by origin row; the producers of contract-work
-- goods by code.
CREATE TABLE fct (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  numero_documento DECIMAL(18,0) DEFAULT 0,
  codice VARCHAR(10) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  KEY FCT_CODICE (codice)
);

-- Product configurations of sales rows: one row per component, numbered
-- inside its configuration; the labour of a configuration is in cnl.
CREATE TABLE cnf (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  configurazione INT DEFAULT 0,
  sequenza INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  stampa_documento VARCHAR(40) DEFAULT 'si',
  quantita DECIMAL(18,6) DEFAULT 0,
  tum_codice VARCHAR(10) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(10) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  prezzo_netto_listino DECIMAL(18,6) DEFAULT 0,
  prezzo_netto DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  costo_unitario DECIMAL(18,6) DEFAULT 0,
  tsm_codice_costo VARCHAR(4) DEFAULT '',
  costo_globale DECIMAL(18,6) DEFAULT 0,
  note VARCHAR(1000) DEFAULT '',
  UNIQUE KEY CNF_CONFIGURAZIONE (configurazione, sequenza)
);

-- Labour phases of a product configuration.
CREATE TABLE cnl (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  configurazione INT DEFAULT 0,
  sequenza INT DEFAULT 0,
  fas_codice VARCHAR(20) DEFAULT '',
  frn_codice VARCHAR(20) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  tsm_codice_art VARCHAR(4) DEFAULT '',
  prezzo_netto DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  costo_unitario DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY CNL_CONFIGURAZIONE (configurazione, sequenza)
);

-- Labour cycle of an article: its production phases in order.
CREATE TABLE cla (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  sequenza INT DEFAULT 0,
  fas_codice VARCHAR(20) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  KEY CLA_ART_CODICE (art_codice, sequenza)
);

-- Contacts with the counterparts.
CREATE TABLE ccf (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  cfg_tipo VARCHAR(1) DEFAULT '',
  cfg_codice VARCHAR(20) DEFAULT '',
  data DATE,
  ora VARCHAR(40) DEFAULT '',
  ttc_codice VARCHAR(10) DEFAULT '',
  utn_codice VARCHAR(20) DEFAULT '',
  oggetto_contatto VARCHAR(120) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  documento_collegato VARCHAR(40) DEFAULT '',
  doc_progressivo_collegato INT DEFAULT 0
);

-- Contact kinds.
CREATE TABLE ttc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  UNIQUE KEY TTC_CODICE (codice)
);

-- Files attached to the customers, by document kind.
CREATE TABLE cld (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  cli_codice VARCHAR(20) DEFAULT '',
  riferimento VARCHAR(120) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  preventivi VARCHAR(2) DEFAULT 'no',
  ordini VARCHAR(2) DEFAULT 'no',
  bolle VARCHAR(2) DEFAULT 'no',
  corrispettivi VARCHAR(2) DEFAULT 'no',
  ddt VARCHAR(2) DEFAULT 'no',
  fatture_accompagnatorie VARCHAR(2) DEFAULT 'no',
  fatture_immediate VARCHAR(2) DEFAULT 'no',
  fatture_differite VARCHAR(2) DEFAULT 'no',
  note_credito VARCHAR(2) DEFAULT 'no'
);

-- Files attached to the articles, by document kind.
CREATE TABLE ara (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  riferimento VARCHAR(120) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  preventivi_clienti VARCHAR(2) DEFAULT 'no',
  ordini_clienti VARCHAR(2) DEFAULT 'no',
  bolle_clienti VARCHAR(2) DEFAULT 'no',
  corrispettivi_clienti VARCHAR(2) DEFAULT 'no',
  ddt_clienti VARCHAR(2) DEFAULT 'no',
  accompagnatorie_clienti VARCHAR(40) DEFAULT '',
  immediate_clienti VARCHAR(40) DEFAULT '',
  differite_clienti VARCHAR(40) DEFAULT '',
  note_credito_clienti VARCHAR(1000) DEFAULT ''
);

-- E-mail addresses of a nominative by document kind.
CREATE TABLE nmldoc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  nom_codice VARCHAR(20) DEFAULT '',
  ind_codice VARCHAR(20) DEFAULT '',
  tipo_documento VARCHAR(40) DEFAULT '',
  e_mail VARCHAR(250) DEFAULT ''
);

-- Return rows, numbered from their origin document.
CREATE TABLE rmr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  numero_documento DECIMAL(18,0) DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0
);

-- Container (empties) kinds.
CREATE TABLE vuo (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  UNIQUE KEY VUO_CODICE (codice)
);

-- Components of kit articles.
CREATE TABLE kit (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  art_codice_componente VARCHAR(50) DEFAULT '',
  sequenza INT DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  KEY KIT_ART (art_codice, sequenza)
);

-- Invoice charges of the customers.
CREATE TABLE svf (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  cli_codice VARCHAR(20) DEFAULT '',
  importo_spese DECIMAL(18,6) DEFAULT 0,
  tva_codice VARCHAR(10) DEFAULT '',
  KEY SVF_CLI (cli_codice)
);

-- VAT codes by article and VAT kind.
CREATE TABLE arttiv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  tivart_codice VARCHAR(50) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  prioritario VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY ARTTIV_CODICE (art_codice, tivart_codice)
);

-- Sales accounts by accounting category and article category.
CREATE TABLE cpv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tcc_codice VARCHAR(10) DEFAULT '',
  tca_codice VARCHAR(10) DEFAULT '',
  tco_codice VARCHAR(10) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_omaggi VARCHAR(20) DEFAULT '',
  gen_codice_sconti VARCHAR(20) DEFAULT '',
  gen_codice_bollo VARCHAR(20) DEFAULT '',
  gen_codice_cassa_professionisti VARCHAR(20) DEFAULT '',
  gen_codice_incasso VARCHAR(20) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  gen_codice_spese_extra VARCHAR(20) DEFAULT '',
  gen_codice_trasporto VARCHAR(20) DEFAULT ''
);

-- Sales accounts of a document kind.
CREATE TABLE cpvtdo (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_cpv INT DEFAULT 0,
  tdo_codice VARCHAR(10) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_omaggi VARCHAR(20) DEFAULT '',
  gen_codice_sconti VARCHAR(20) DEFAULT ''
);

-- Commission rules.
CREATE TABLE prv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tag_codice VARCHAR(10) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  ind_codice VARCHAR(20) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  tlv_codice VARCHAR(10) DEFAULT '',
  tp1_codice VARCHAR(10) DEFAULT '',
  tp2_codice VARCHAR(10) DEFAULT '',
  percentuale DECIMAL(18,6) DEFAULT 0,
  percentuale_capo_area DECIMAL(18,6) DEFAULT 0,
  conteggio_su_margine VARCHAR(2) DEFAULT 'no',
  percentuale_sconto DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione DECIMAL(18,6) DEFAULT 0,
  sconto_01 DECIMAL(18,6) DEFAULT 0,
  sconto_02 DECIMAL(18,6) DEFAULT 0,
  sconto_03 DECIMAL(18,6) DEFAULT 0,
  sconto_04 DECIMAL(18,6) DEFAULT 0,
  sconto_05 DECIMAL(18,6) DEFAULT 0,
  sconto_06 DECIMAL(18,6) DEFAULT 0,
  sconto_07 DECIMAL(18,6) DEFAULT 0,
  sconto_08 DECIMAL(18,6) DEFAULT 0,
  sconto_09 DECIMAL(18,6) DEFAULT 0,
  sconto_10 DECIMAL(18,6) DEFAULT 0,
  sconto_11 DECIMAL(18,6) DEFAULT 0,
  sconto_12 DECIMAL(18,6) DEFAULT 0,
  sconto_13 DECIMAL(18,6) DEFAULT 0,
  sconto_14 DECIMAL(18,6) DEFAULT 0,
  sconto_15 DECIMAL(18,6) DEFAULT 0,
  sconto_16 DECIMAL(18,6) DEFAULT 0,
  sconto_17 DECIMAL(18,6) DEFAULT 0,
  sconto_18 DECIMAL(18,6) DEFAULT 0,
  sconto_19 DECIMAL(18,6) DEFAULT 0,
  sconto_20 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_01 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_02 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_03 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_04 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_05 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_06 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_07 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_08 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_09 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_10 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_11 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_12 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_13 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_14 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_15 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_16 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_17 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_18 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_19 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_20 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_01 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_02 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_03 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_04 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_05 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_06 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_07 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_08 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_09 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_10 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_11 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_12 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_13 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_14 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_15 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_16 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_17 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_18 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_19 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_20 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_01 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_02 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_03 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_04 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_05 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_06 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_07 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_08 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_09 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_10 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_11 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_12 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_13 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_14 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_15 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_16 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_17 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_18 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_19 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_20 DECIMAL(18,6) DEFAULT 0,
  stored_procedure VARCHAR(100) DEFAULT ''
);

-- Commission percentages by agent and article.
CREATE TABLE pva (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tag_codice VARCHAR(10) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  tipo_vendita VARCHAR(40) DEFAULT '',
  percentuale DECIMAL(18,6) DEFAULT 0,
  percentuale_capo_area DECIMAL(18,6) DEFAULT 0,
  provvigioni DECIMAL(18,6) DEFAULT 0,
  provvigioni_ca DECIMAL(18,6) DEFAULT 0,
  sconto_01 DECIMAL(18,6) DEFAULT 0,
  sconto_02 DECIMAL(18,6) DEFAULT 0,
  sconto_03 DECIMAL(18,6) DEFAULT 0,
  sconto_04 DECIMAL(18,6) DEFAULT 0,
  sconto_05 DECIMAL(18,6) DEFAULT 0,
  sconto_06 DECIMAL(18,6) DEFAULT 0,
  sconto_07 DECIMAL(18,6) DEFAULT 0,
  sconto_08 DECIMAL(18,6) DEFAULT 0,
  sconto_09 DECIMAL(18,6) DEFAULT 0,
  sconto_10 VARCHAR(40) DEFAULT '',
  maggiorazione_01 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_01 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_01 DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  gestione_sconto VARCHAR(2) DEFAULT 'no',
  gestione_provvigioni VARCHAR(2) DEFAULT 'no',
  percentuale_sconto_02 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_03 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_04 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_05 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_06 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_07 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_08 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_09 DECIMAL(18,6) DEFAULT 0,
  percentuale_sconto_10 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_02 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_03 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_04 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_05 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_06 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_07 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_08 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_09 DECIMAL(18,6) DEFAULT 0,
  maggiorazione_10 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_02 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_03 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_04 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_05 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_06 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_07 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_08 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_09 DECIMAL(18,6) DEFAULT 0,
  percentuale_maggiorazione_10 DECIMAL(18,6) DEFAULT 0,
  KEY PVA_ART_CODICE (art_codice)
);

-- Alternative article codes per customer or document kind.
CREATE TABLE artp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  tdo_codice VARCHAR(10) DEFAULT '',
  codice_alternativo VARCHAR(50) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  UNIQUE KEY ARTP_CODICE (codice)
);

-- Articles as a customer codes them.
CREATE TABLE arcl (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  cli_codice VARCHAR(20) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  codice_articolo_cliente VARCHAR(50) DEFAULT '',
  descrizione_articolo_cliente VARCHAR(120) DEFAULT '',
  codice_barre VARCHAR(50) DEFAULT '',
  UNIQUE KEY ARCL_CODICE (cli_codice, art_codice)
);

-- Chart of accounts.
CREATE TABLE gen (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  tpc_codice_01 VARCHAR(10) DEFAULT '',
  codice_01 VARCHAR(40) DEFAULT '',
  codice_02 VARCHAR(40) DEFAULT '',
  codice_03 VARCHAR(40) DEFAULT '',
  codice_04 VARCHAR(40) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  analitica_automatica VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY GEN_CODICE (codice)
);

-- Account kinds of the chart of accounts.
CREATE TABLE tpc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  -- "patrimoniale", "economico", ...
  tipo VARCHAR(40) DEFAULT '',
  codice_01 VARCHAR(40) DEFAULT '',
  codice_02 VARCHAR(40) DEFAULT '',
  codice_03 VARCHAR(40) DEFAULT '',
  codice_04 VARCHAR(40) DEFAULT '',
  UNIQUE KEY TPC_CODICE (codice)
);

-- Bill of materials: components of an article.
CREATE TABLE dsb (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice_padre VARCHAR(50) DEFAULT '',
  art_codice_figlio VARCHAR(50) DEFAULT '',
  sequenza INT DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  tum_codice VARCHAR(10) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  tmo_codice_dsb VARCHAR(10) DEFAULT '',
  crea_movimenti_commesse_documento VARCHAR(40) DEFAULT '',
  crea_movimenti_lotti_documento VARCHAR(40) DEFAULT '',
  crea_movimenti_ubicazioni_documento VARCHAR(40) DEFAULT '',
  prezzo DECIMAL(18,6) DEFAULT 0,
  KEY DSB_PADRE (art_codice_padre, sequenza),
  KEY DSB_FIGLIO (art_codice_figlio)
);

-- Purchase accounts by supplier category and article category.
CREATE TABLE cpa (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tcf_codice VARCHAR(10) DEFAULT '',
  taq_codice VARCHAR(10) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_omaggi VARCHAR(20) DEFAULT '',
  gen_codice_sconti VARCHAR(20) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT ''
);

-- Purchase accounts of a purchase document kind.
CREATE TABLE cpatda (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_cpa INT DEFAULT 0,
  tda_codice VARCHAR(10) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_omaggi VARCHAR(20) DEFAULT '',
  gen_codice_sconti VARCHAR(20) DEFAULT ''
);

-- Cost and revenue centres.
CREATE TABLE cen (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY CEN_CODICE (codice)
);

-- Analytic items of the cost-centre movements.
CREATE TABLE tvc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  obsoleto VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TVC_CODICE (codice)
);

-- An article's split over cost centres, in per cent.
CREATE TABLE cac (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  percentuale DECIMAL(9,4) DEFAULT 0,
  UNIQUE KEY CAC_CODICE (art_codice, cen_codice)
);

-- A sub-account's split over cost centres, in per cent, with the item of each share.
CREATE TABLE cgc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  gen_codice VARCHAR(20) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  tvc_codice VARCHAR(20) DEFAULT '',
  percentuale DECIMAL(9,4) DEFAULT 0,
  UNIQUE KEY CGC_CODICE (gen_codice, cen_codice)
);

-- Jobs, with their customer and whether they are closed.
CREATE TABLE cms (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  chiusa VARCHAR(2) DEFAULT 'no',
  obsoleto VARCHAR(2) DEFAULT 'no',
  data_registrazione DATE,
  data_chiusura DATE,
  data_consegna DATE,
  responsabile VARCHAR(40) DEFAULT '',
  tcms_codice VARCHAR(4) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  UNIQUE KEY CMS_CODICE (codice)
);

-- Sub-jobs of a job.
CREATE TABLE cmt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  aperta VARCHAR(2) DEFAULT 'si',
  chiusa VARCHAR(2) DEFAULT 'no',
  tma_codice VARCHAR(4) DEFAULT '',
  UNIQUE KEY CMT_CODICE (cms_codice, tipologia)
);

-- Material rows of a production order.
CREATE TABLE opr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  -- A material row: what the order needs, what movements unloaded of it,
  -- and what was moved to the order's raw-material deposit.
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  quantita_disposta DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY OPR_RIGA (progressivo, riga)
);

-- Processing orders and their material rows, as the stock movements that
-- fulfil them read and move them.
CREATE TABLE olt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_documento DATE,
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  revisione INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  situazione VARCHAR(40) DEFAULT 'inserito',
  UNIQUE KEY OLT_CODICE (progressivo)
);

CREATE TABLE olr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY OLR_RIGA (progressivo, riga)
);

-- Quantity breaks of a purchase price-list row.
CREATE TABLE lsasc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_lsa INT DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  KEY LSASC_ID_LSA (id_lsa, quantita)
);

-- Customer contracts: the codes a customer record names, in one currency.
CREATE TABLE tct (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  UNIQUE KEY TCT_CODICE (codice)
);

-- Contract rows: a price or discount of a contract for an article, an
-- article category or every article, from a quantity on.
CREATE TABLE ctc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tct_codice VARCHAR(4) DEFAULT '',
  ts3_codice VARCHAR(4) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  KEY CTC_TCT_CODICE (tct_codice, art_codice, ts3_codice, data_inizio)
);

-- Supplier conditions: a supplier's price of an article (or of none) in a period.
CREATE TABLE fls (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  frn_codice VARCHAR(20) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  data_inizio DATE DEFAULT NULL,
  data_fine DATE DEFAULT NULL,
  prezzo DECIMAL(18,6) DEFAULT 0,
  ts2_codice VARCHAR(4) DEFAULT '',
  ts3_codice VARCHAR(4) DEFAULT '',
  importo_extra DECIMAL(18,6) DEFAULT 0,
  iva_inclusa VARCHAR(2) DEFAULT 'no',
  tsm_codice VARCHAR(4) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  KEY FLS_FRN_ART (frn_codice, art_codice),
  KEY FLS_ART (art_codice, frn_codice),
  KEY FLS_TS2 (ts2_codice),
  KEY FLS_TS3 (ts3_codice)
);

-- Personal conditions: a customer's, branch's or category's price of an article or category.
CREATE TABLE cls (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  cli_codice VARCHAR(20) DEFAULT '',
  ind_codice VARCHAR(20) DEFAULT '',
  ts1_codice VARCHAR(4) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  ts3_codice VARCHAR(4) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tum_prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  iva_inclusa VARCHAR(2) DEFAULT 'no',
  gestione_scaglioni VARCHAR(20) DEFAULT 'nessuno',
  importo_extra DECIMAL(18,6) DEFAULT 0,
  tum_importo_extra DECIMAL(18,6) DEFAULT 0,
  ignora_promozioni VARCHAR(2) DEFAULT 'no',
  tlv_codice VARCHAR(4) DEFAULT '',
  KEY CLS_ART (art_codice, cli_codice),
  KEY CLS_CLI (cli_codice, ind_codice),
  KEY CLS_TS1 (ts1_codice),
  KEY CLS_TS3 (ts3_codice)
);

-- Quantity breaks of a personal condition.
CREATE TABLE clssc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_cls INT DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tum_prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  KEY CLSSC_ID_CLS (id_cls, quantita)
);

-- Promotions: a price or discount for a period, how it combines, its lots.
CREATE TABLE pca (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  cli_codice VARCHAR(20) DEFAULT '',
  ind_codice VARCHAR(20) DEFAULT '',
  ts1_codice VARCHAR(4) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  ts3_codice VARCHAR(4) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tum_prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  iva_inclusa VARCHAR(2) DEFAULT 'no',
  gestione_scaglioni VARCHAR(20) DEFAULT 'nessuno',
  operazione VARCHAR(20) DEFAULT '',
  quantita_venduta DECIMAL(18,6) DEFAULT 0,
  quantita_addebitata DECIMAL(18,6) DEFAULT 0,
  KEY PCA_ART (art_codice, cli_codice),
  KEY PCA_CLI (cli_codice, ind_codice),
  KEY PCA_TS1 (ts1_codice),
  KEY PCA_TS3 (ts3_codice)
);

-- Quantity breaks of a promotion.
CREATE TABLE pcasc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_pca INT DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tum_prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  KEY PCASC_ID_PCA (id_pca, quantita)
);

-- Quantity breaks of a supplier condition.
CREATE TABLE flssc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_fls INT DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  tsm_codice VARCHAR(4) DEFAULT '',
  KEY FLSSC_ID_FLS (id_fls, quantita)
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
  art_codice VARCHAR(50) DEFAULT '',
  tum_codice VARCHAR(4) DEFAULT '',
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

-- Employees of the shop floor, who report phases and times.
CREATE TABLE dip (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY DIP_CODICE (codice)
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
  ubicazione_unica VARCHAR(2) DEFAULT 'no',
  -- A location of the automatic warehouse.
  modula VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TUB_CODICE (codice)
);

-- Location movements of document rows, one per location of a row.
CREATE TABLE ubm (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_registrazione DATE,
  art_codice VARCHAR(50) DEFAULT '',
  tub_codice VARCHAR(50) DEFAULT '',
  tipo_movimento VARCHAR(20) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  descrizione VARCHAR(80) DEFAULT '',
  tmo_codice VARCHAR(4) DEFAULT '',
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  UNIQUE KEY UBM_CODICE (progressivo),
  KEY UBM_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine)
);

-- Stock by article and location, kept by the location rules from ubm.
CREATE TABLE ubi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  tub_codice VARCHAR(50) DEFAULT '',
  esistenza DECIMAL(18,6) DEFAULT 0,
  impegnato DECIMAL(18,6) DEFAULT 0,
  ordinato DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY UBI_CODICE (art_codice, tub_codice)
);

-- Custom payment conditions of a customer, chosen by the document's amount.
CREATE TABLE cpp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  cli_codice VARCHAR(20) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  importo_limite DECIMAL(18,6) DEFAULT 0,
  KEY CPP_CLI_CODICE (cli_codice)
);

-- Sales agents' fund rates.
CREATE TABLE tea (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(10) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  enasarco_agente DECIMAL(18,6) DEFAULT 0,
  percentuale_enasarco_agente_01 DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY TEA_CODICE (codice)
);

-- Purchase document kinds: the address printed on their documents.
CREATE TABLE tda (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  via_logo VARCHAR(80) DEFAULT '',
  cap_logo VARCHAR(10) DEFAULT '',
  citta_logo VARCHAR(60) DEFAULT '',
  provincia_logo VARCHAR(4) DEFAULT '',
  telefono_logo VARCHAR(40) DEFAULT '',
  fax_logo VARCHAR(40) DEFAULT '',
  web_logo VARCHAR(250) DEFAULT '',
  email_logo VARCHAR(250) DEFAULT '',
  tco_codice VARCHAR(4) DEFAULT '',
  analitica VARCHAR(2) DEFAULT 'no',
  split_payment VARCHAR(2) DEFAULT 'no',
  -- The family, stock kinds, numbering series and postings of a purchase document kind.
  tipo_documento VARCHAR(40) DEFAULT '',
  tmo_codice VARCHAR(4) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  tda_codice_differite VARCHAR(20) DEFAULT '',
  numerazione VARCHAR(10) DEFAULT '',
  proporre_contropartita VARCHAR(2) DEFAULT 'no',
  commesse VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY TDA_CODICE (codice)
);

-- Lot stock by article, lot and deposit, kept by the lot rules from ltm.
CREATE TABLE ltp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  lot_codice VARCHAR(50) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  esistenza DECIMAL(18,6) DEFAULT 0,
  approntato DECIMAL(18,6) DEFAULT 0,
  disponibilita DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY LTP_CODICE (art_codice, lot_codice, tma_codice)
);

-- Supplier quote headers.
CREATE TABLE rat (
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
  frn_codice VARCHAR(20) DEFAULT '',
  tiv_codice VARCHAR(4) DEFAULT '',
  lti_progressivo INT DEFAULT 0,
  tda_codice VARCHAR(4) DEFAULT '',
  tsm_codice_sconto VARCHAR(4) DEFAULT '',
  tsm_codice VARCHAR(4) DEFAULT '',
  iva_ripartita_spese_01 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_02 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_03 VARCHAR(2) DEFAULT 'no',
  iva_ripartita_spese_04 VARCHAR(2) DEFAULT 'no',
  tiv_codice_spese_01 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_02 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_03 VARCHAR(4) DEFAULT '',
  tiv_codice_spese_04 VARCHAR(4) DEFAULT '',
  listino_con_iva VARCHAR(2) DEFAULT 'no',
  reverse_change VARCHAR(2) DEFAULT 'no',
  intra VARCHAR(2) DEFAULT 'no',
  cambio DECIMAL(18,6) DEFAULT 1,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_spese_01 DECIMAL(18,6) DEFAULT 0,
  importo_spese_02 DECIMAL(18,6) DEFAULT 0,
  importo_spese_03 DECIMAL(18,6) DEFAULT 0,
  importo_spese_04 DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_sconto_finale DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile DECIMAL(18,6) DEFAULT 0,
  importo_totale_iva DECIMAL(18,6) DEFAULT 0,
  importo_totale_euro DECIMAL(18,6) DEFAULT 0,
  importo_totale_imponibile_euro DECIMAL(18,6) DEFAULT 0,
  modificato VARCHAR(2) DEFAULT 'no',
  -- What the purchase document generator writes: stock kinds, dates, the
  -- party's defaults, the withholding, the destination and the five expense slots.
  tco_codice VARCHAR(4) DEFAULT '',
  tda_codice_differite VARCHAR(4) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  numero_documento DECIMAL(18,0) DEFAULT 0,
  revisione INT DEFAULT 0,
  tva_codice VARCHAR(4) DEFAULT '',
  situazione VARCHAR(40) DEFAULT '',
  tmo_codice VARCHAR(4) DEFAULT '',
  tma_codice VARCHAR(4) DEFAULT '',
  tmo_codice_collegato VARCHAR(4) DEFAULT '',
  tma_codice_collegato VARCHAR(4) DEFAULT '',
  tiv_codice_omaggi VARCHAR(4) DEFAULT '',
  gen_codice_sconti_fattura VARCHAR(20) DEFAULT '',
  gen_codice_sconto_cassa VARCHAR(20) DEFAULT '',
  data_registrazione DATE,
  data_competenza_iva DATE,
  data_consegna DATE,
  data_inizio_conteggio DATE,
  numero_documento_alfa VARCHAR(40) DEFAULT '',
  tla_codice VARCHAR(4) DEFAULT '',
  tpa_codice VARCHAR(10) DEFAULT '',
  riferimento VARCHAR(80) DEFAULT '',
  data_riferimento DATE,
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  importo_spese_extra DECIMAL(18,6) DEFAULT 0,
  modalita_ripartizione VARCHAR(40) DEFAULT '',
  tpo_codice VARCHAR(10) DEFAULT '',
  tsp_codice VARCHAR(10) DEFAULT '',
  percipienti VARCHAR(2) DEFAULT 'no',
  tpe_codice VARCHAR(20) DEFAULT '',
  causale_pagamento_percipienti VARCHAR(10) DEFAULT '',
  importo_imponibile_percipienti DECIMAL(18,6) DEFAULT 0,
  importo_non_soggetto_per DECIMAL(18,6) DEFAULT 0,
  importo_non_imponibile_per DECIMAL(18,6) DEFAULT 0,
  importo_ritenuta_percipienti DECIMAL(18,6) DEFAULT 0,
  ese_codice VARCHAR(4) DEFAULT '',
  cen_codice VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(20) DEFAULT '',
  indirizzo VARCHAR(20) DEFAULT '',
  descrizione1 VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  via VARCHAR(80) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  citta VARCHAR(60) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  tna_codice VARCHAR(10) DEFAULT '',
  peso_lordo DECIMAL(18,6) DEFAULT 0,
  peso_netto DECIMAL(18,6) DEFAULT 0,
  note VARCHAR(1000) DEFAULT '',
  id_vtiger INT DEFAULT 0,
  contatto_commerciale VARCHAR(80) DEFAULT '',
  descrizione_spese_01 VARCHAR(80) DEFAULT '',
  descrizione_spese_02 VARCHAR(80) DEFAULT '',
  descrizione_spese_03 VARCHAR(80) DEFAULT '',
  descrizione_spese_04 VARCHAR(80) DEFAULT '',
  descrizione_spese_05 VARCHAR(80) DEFAULT '',
  importo_spese_05 DECIMAL(18,6) DEFAULT 0,
  iva_ripartita_spese_05 VARCHAR(2) DEFAULT 'no',
  tiv_codice_spese_05 VARCHAR(4) DEFAULT '',
  costo_ripartito_spese_01 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_02 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_03 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_04 VARCHAR(2) DEFAULT 'no',
  costo_ripartito_spese_05 VARCHAR(2) DEFAULT 'no',
  tvc_codice VARCHAR(20) DEFAULT '',
  gen_codice_spese_01 VARCHAR(20) DEFAULT '',
  gen_codice_spese_02 VARCHAR(20) DEFAULT '',
  gen_codice_spese_03 VARCHAR(20) DEFAULT '',
  gen_codice_spese_04 VARCHAR(20) DEFAULT '',
  gen_codice_spese_05 VARCHAR(20) DEFAULT '',
  KEY RAT_PROGRESSIVO (progressivo)
);

-- Rows of supplier quotes.
CREATE TABLE rar (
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
  descrizione1 VARCHAR(120) DEFAULT '',
  descrizione2 VARCHAR(120) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  tma_codice_collegato VARCHAR(10) DEFAULT '',
  tum_codice VARCHAR(10) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  tum_quantita_base DECIMAL(18,6) DEFAULT 0,
  tum_coefficiente DECIMAL(18,6) DEFAULT 0,
  numero_colli INT DEFAULT 0,
  numero_confezioni INT DEFAULT 0,
  cen_codice VARCHAR(20) DEFAULT '',
  tvc_codice VARCHAR(20) DEFAULT '',
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  importo_euro DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  importo_iva_euro DECIMAL(18,6) DEFAULT 0,
  tiv_codice VARCHAR(10) DEFAULT '',
  gen_codice VARCHAR(20) DEFAULT '',
  gen_codice_storno VARCHAR(20) DEFAULT '',
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(40) DEFAULT '',
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  saldo_acconto VARCHAR(2) DEFAULT 'no',
  ovr_tipo VARCHAR(40) DEFAULT '',
  ovr_progressivo INT DEFAULT 0,
  ovr_riga INT DEFAULT 0,
  ovr_riga_cnf INT DEFAULT 0,
  data_consegna DATE,
  note VARCHAR(1000) DEFAULT '',
  note_interne VARCHAR(1000) DEFAULT '',
  riga_ddt VARCHAR(40) DEFAULT '',
  situazione VARCHAR(40) DEFAULT '',
  dimensione1 DECIMAL(18,6) DEFAULT 0,
  dimensione2 DECIMAL(18,6) DEFAULT 0,
  dimensione3 DECIMAL(18,6) DEFAULT 0,
  KEY RAR_PROGRESSIVO (progressivo, riga),
  KEY RAR_ART_CODICE (art_codice)
);

-- VAT summary of supplier quotes.
CREATE TABLE rai (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_spese_01 DECIMAL(18,6) DEFAULT 0,
  importo_spese_02 DECIMAL(18,6) DEFAULT 0,
  importo_spese_03 DECIMAL(18,6) DEFAULT 0,
  importo_spese_04 DECIMAL(18,6) DEFAULT 0,
  importo_spese_05 DECIMAL(18,6) DEFAULT 0,
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  KEY RAI_PROGRESSIVO (progressivo)
);

-- VAT summary of supplier orders.
CREATE TABLE oai (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  tiv_codice VARCHAR(4) DEFAULT '',
  tipo_movimento VARCHAR(40) DEFAULT '',
  importo DECIMAL(18,6) DEFAULT 0,
  importo_iva_rettifica DECIMAL(18,6) DEFAULT 0,
  importo_sconto_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_sconto DECIMAL(18,6) DEFAULT 0,
  importo_sconto_cassa DECIMAL(18,6) DEFAULT 0,
  importo_spese_01 DECIMAL(18,6) DEFAULT 0,
  importo_spese_02 DECIMAL(18,6) DEFAULT 0,
  importo_spese_03 DECIMAL(18,6) DEFAULT 0,
  importo_spese_04 DECIMAL(18,6) DEFAULT 0,
  importo_spese_05 DECIMAL(18,6) DEFAULT 0,
  importo_imponibile DECIMAL(18,6) DEFAULT 0,
  importo_iva DECIMAL(18,6) DEFAULT 0,
  KEY OAI_PROGRESSIVO (progressivo)
);

-- Extra and packaging charges of the sales documents, by charge table,
-- currency and period.
CREATE TABLE tabadd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tab_codice VARCHAR(10) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  importo_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_assoluto DECIMAL(18,6) DEFAULT 0,
  tipo_addebito VARCHAR(40) DEFAULT 'globale',
  KEY TABADD_TAB_CODICE (tab_codice, tva_codice)
);

-- Transport charges of the sales documents, by transport table, currency
-- and period; their value brackets in ttisi, weight brackets in ttisp.
CREATE TABLE tti (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tst_codice VARCHAR(10) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  importo_minimo DECIMAL(18,6) DEFAULT 0,
  importo_soglia_addebito_globale DECIMAL(18,6) DEFAULT 0,
  importo_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_assoluto DECIMAL(18,6) DEFAULT 0,
  KEY TTI_TST_CODICE (tst_codice, tva_codice)
);

CREATE TABLE ttisi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_tti INT DEFAULT 0,
  importo_scaglione DECIMAL(18,6) DEFAULT 0,
  importo_addebito DECIMAL(18,6) DEFAULT 0,
  KEY TTISI_ID_TTI (id_tti)
);

CREATE TABLE ttisp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_tti INT DEFAULT 0,
  peso DECIMAL(18,6) DEFAULT 0,
  importo_fisso DECIMAL(18,6) DEFAULT 0,
  importo_unitario DECIMAL(18,6) DEFAULT 0,
  KEY TTISP_ID_TTI (id_tti)
);

-- Stamp-duty thresholds by currency and period.
CREATE TABLE tbo (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tva_codice VARCHAR(4) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  importo_minimo DECIMAL(18,6) DEFAULT 0,
  importo_addebito DECIMAL(18,6) DEFAULT 0,
  KEY TBO_TVA_CODICE (tva_codice)
);

-- Collection charges by payment type, currency and period.
CREATE TABLE tsi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tts_codice VARCHAR(4) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  importo_percentuale DECIMAL(18,6) DEFAULT 0,
  importo_assoluto DECIMAL(18,6) DEFAULT 0,
  KEY TSI_TTS_CODICE (tts_codice, tva_codice)
);

-- Articles picked by the picking app, by picking user, until a reader reads them.
CREATE TABLE pickart (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  programma VARCHAR(20) DEFAULT '',
  utn_codice VARCHAR(8) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  lot_codice VARCHAR(50) DEFAULT '',
  tub_codice VARCHAR(20) DEFAULT '',
  KEY PICKART_UTENTE (programma, utn_codice)
);

-- Phases of a production order; the sequence gives the phase's place.
CREATE TABLE opc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  sequenza VARCHAR(10) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY OPC_SEQUENZA (progressivo, sequenza)
);

-- An article's variables, which the formulas of its bill of materials use.
CREATE TABLE arv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  variabile VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY ARV_VARIABILE (art_codice, variabile)
);

-- The causal's e-mail texts and the SMTP accounts its documents are sent with.
ALTER TABLE tdo ADD COLUMN oggetto_mail_lingua_01 VARCHAR(250) DEFAULT '';
ALTER TABLE tdo ADD COLUMN oggetto_mail_lingua_02 VARCHAR(250) DEFAULT '';
ALTER TABLE tdo ADD COLUMN oggetto_mail_lingua_03 VARCHAR(250) DEFAULT '';
ALTER TABLE tdo ADD COLUMN oggetto_mail_lingua_04 VARCHAR(250) DEFAULT '';
ALTER TABLE tdo ADD COLUMN oggetto_mail_lingua_05 VARCHAR(250) DEFAULT '';
ALTER TABLE tdo ADD COLUMN testo_mail TEXT;
ALTER TABLE tdo ADD COLUMN testo_mail_lingua_01 TEXT;
ALTER TABLE tdo ADD COLUMN testo_mail_lingua_02 TEXT;
ALTER TABLE tdo ADD COLUMN testo_mail_lingua_03 TEXT;
ALTER TABLE tdo ADD COLUMN testo_mail_lingua_04 TEXT;
ALTER TABLE tdo ADD COLUMN testo_mail_lingua_05 TEXT;
ALTER TABLE tdo ADD COLUMN user_host VARCHAR(250) DEFAULT '';
ALTER TABLE tdo ADD COLUMN porta_smtp INT DEFAULT 0;
ALTER TABLE tdo ADD COLUMN user_id VARCHAR(80) DEFAULT '';
ALTER TABLE tdo ADD COLUMN user_password VARCHAR(80) DEFAULT '';
ALTER TABLE tdo ADD COLUMN user_e_mail VARCHAR(250) DEFAULT '';
ALTER TABLE tdo ADD COLUMN porta_smtp_pec INT DEFAULT 0;
ALTER TABLE tdo ADD COLUMN user_id_pec VARCHAR(80) DEFAULT '';
ALTER TABLE tdo ADD COLUMN user_password_pec VARCHAR(80) DEFAULT '';
ALTER TABLE tdo ADD COLUMN user_e_mail_pec VARCHAR(250) DEFAULT '';
ALTER TABLE tdo ADD COLUMN protocollo_tls VARCHAR(10) DEFAULT '';
ALTER TABLE tdo ADD COLUMN no_tls VARCHAR(2) DEFAULT 'no';

-- Shop sales: header, sold rows and returned rows.
CREATE TABLE ngt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_documento DATE,
  tma_codice VARCHAR(10) DEFAULT '',
  cli_codice VARCHAR(20) DEFAULT '',
  codice_fiscale VARCHAR(20) DEFAULT '',
  importo_totale DECIMAL(18,6) DEFAULT 0,
  importo_incasso_01 DECIMAL(18,6) DEFAULT 0,
  importo_incasso_02 DECIMAL(18,6) DEFAULT 0,
  importo_incasso_03 DECIMAL(18,6) DEFAULT 0,
  importo_incasso_04 DECIMAL(18,6) DEFAULT 0,
  importo_incasso_05 DECIMAL(18,6) DEFAULT 0,
  importo_incasso_06 DECIMAL(18,6) DEFAULT 0,
  importo_incasso_07 DECIMAL(18,6) DEFAULT 0,
  importo_incasso_08 DECIMAL(18,6) DEFAULT 0,
  importo_incasso_09 DECIMAL(18,6) DEFAULT 0,
  importo_incasso_10 DECIMAL(18,6) DEFAULT 0,
  importo_buoni DECIMAL(18,6) DEFAULT 0,
  importo_non_incassato DECIMAL(18,6) DEFAULT 0,
  storno_acconto VARCHAR(2) DEFAULT 'no',
  numero_scontrino VARCHAR(40) DEFAULT '',
  matricola_registratore VARCHAR(40) DEFAULT '',
  numero_scontrino_reso VARCHAR(40) DEFAULT '',
  data_scontrino_reso DATETIME,
  UNIQUE KEY NGT_PROGRESSIVO (progressivo)
);

CREATE TABLE ngv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY NGV_PROGRESSIVO (progressivo, riga)
);

CREATE TABLE ngr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  tiv_codice VARCHAR(10) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  importo_totale DECIMAL(18,6) DEFAULT 0,
  UNIQUE KEY NGR_PROGRESSIVO (progressivo, riga)
);

-- Non-conformities: the header of one non-conformity of an article, with
-- the purchase document row the goods arrived with.
CREATE TABLE nct (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_registrazione DATETIME,
  tnc_codice VARCHAR(10) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  frn_codice VARCHAR(20) DEFAULT '',
  quantita_lotto DECIMAL(18,6) DEFAULT 0,
  quantita_non_conforme DECIMAL(18,6) DEFAULT 0,
  note VARCHAR(1000) DEFAULT '',
  chiusa VARCHAR(2) DEFAULT 'no',
  data_chiusura DATE,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  UNIQUE KEY NCT_PROGRESSIVO (progressivo),
  KEY NCT_ART_CODICE (art_codice)
);

-- The actions taken on a non-conformity, each with its own origin.
CREATE TABLE ncr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  data_registrazione DATE,
  tac_codice VARCHAR(10) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  prezzo DECIMAL(18,6) DEFAULT 0,
  importo DECIMAL(18,6) DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  UNIQUE KEY NCR_PROGRESSIVO (progressivo, riga),
  KEY NCR_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine)
);

-- Non-conformity types, each of a category.
CREATE TABLE tnc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(10) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  ttn_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY TNC_CODICE (codice)
);

-- Categories of non-conformity types.
CREATE TABLE ttn (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(10) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY TTN_CODICE (codice)
);

-- Actions on non-conformities.
CREATE TABLE tac (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(10) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY TAC_CODICE (codice)
);

-- The actions allowed for a non-conformity type.
CREATE TABLE tncac (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tnc_codice VARCHAR(10) DEFAULT '',
  tac_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY TNCAC_CODICE (tnc_codice, tac_codice)
);

-- The sales print's selection: the customer's own bank details, the order
-- rows' currency and oscillation and the row columns the other families
-- have, the articles' print templates by document kind, and the customers'
-- areas of activity.
ALTER TABLE cli ADD COLUMN conto_corrente VARCHAR(40) DEFAULT '';
ALTER TABLE cli ADD COLUMN bic VARCHAR(10) DEFAULT '';
ALTER TABLE ovr ADD COLUMN tva_codice VARCHAR(4) DEFAULT '';
ALTER TABLE ovr ADD COLUMN percentuale_oscillazione_cambio DECIMAL(18,6) DEFAULT 0;
ALTER TABLE ovr ADD COLUMN artp_codice VARCHAR(50) DEFAULT '';
ALTER TABLE ovr ADD COLUMN configurazione VARCHAR(1000) DEFAULT '';
ALTER TABLE ovr ADD COLUMN data_riferimento_conai DATE;
ALTER TABLE ovr ADD COLUMN formula VARCHAR(1000) DEFAULT '';
ALTER TABLE ovr ADD COLUMN ignora_note_art VARCHAR(2) DEFAULT 'no';
ALTER TABLE ovr ADD COLUMN percentuale_esenzione_conai DECIMAL(18,6) DEFAULT 0;
ALTER TABLE ovr ADD COLUMN peso_netto_riga DECIMAL(18,6) DEFAULT 0;
ALTER TABLE ovr ADD COLUMN prezzi_configurazione VARCHAR(2) DEFAULT 'no';
ALTER TABLE ovr ADD COLUMN quantita_conai DECIMAL(18,6) DEFAULT 0;
ALTER TABLE ovr ADD COLUMN quantita_unitaria_conai DECIMAL(18,6) DEFAULT 0;
ALTER TABLE ovr ADD COLUMN riga_origine_conai INT DEFAULT 0;
ALTER TABLE ovr ADD COLUMN stampa_configurazioni VARCHAR(2) DEFAULT 'no';
ALTER TABLE ovr ADD COLUMN stampare_riga VARCHAR(2) DEFAULT 'no';
ALTER TABLE ovr ADD COLUMN totale_progressivo INT DEFAULT 0;
ALTER TABLE ovr ADD COLUMN utilizzato_ecobonus VARCHAR(2) DEFAULT 'no';
ALTER TABLE art ADD COLUMN template_preventivo VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_preventivo_nominativi VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_ordine VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_bolla VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_corrispettivo VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_ddt VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_ddt_fornitori VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_fattura_accompagnatoria VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_fattura_differita VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_fattura_immediata VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_fattura_immediata_percipienti VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_nota_credito VARCHAR(80) DEFAULT '';
ALTER TABLE art ADD COLUMN template_nota_credito_percipienti VARCHAR(80) DEFAULT '';

CREATE TABLE tar (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY TAR_CODICE (codice)
);

-- Production orders: the header's columns beyond the stock side's, the
-- component rows' and the phase rows' (states are stored defaults: the
-- screens never write them when they insert).
ALTER TABLE opt ADD COLUMN numero_documento DECIMAL(18,0) DEFAULT 0;
ALTER TABLE opt ADD COLUMN serie_documento VARCHAR(10) DEFAULT '';
ALTER TABLE opt ADD COLUMN data_documento DATE;
ALTER TABLE opt ADD COLUMN top_codice VARCHAR(10) DEFAULT '';
ALTER TABLE opt ADD COLUMN tipo_esplosione VARCHAR(60) DEFAULT '';
ALTER TABLE opt ADD COLUMN tmo_codice_finiti VARCHAR(4) DEFAULT '';
ALTER TABLE opt ADD COLUMN tma_codice_finiti VARCHAR(4) DEFAULT '';
ALTER TABLE opt ADD COLUMN tmo_codice_materie_prime VARCHAR(4) DEFAULT '';
ALTER TABLE opt ADD COLUMN quantita_scarto DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opt ADD COLUMN mmt_progressivo_scarto INT DEFAULT 0;
ALTER TABLE opt ADD COLUMN data_consegna DATE;
ALTER TABLE opt ADD COLUMN data_inizio_lavorazione DATE;
ALTER TABLE opt ADD COLUMN data_inizio_lavorazione_datconfas DATE;
ALTER TABLE opt ADD COLUMN frn_codice VARCHAR(20) DEFAULT '';
ALTER TABLE opt ADD COLUMN priorita VARCHAR(2) DEFAULT '0';
ALTER TABLE opt ADD COLUMN priorita_datconfas INT DEFAULT 0;
ALTER TABLE opt ADD COLUMN avanzamento_fasi VARCHAR(2) DEFAULT 'no';
ALTER TABLE opt ADD COLUMN fasi_non_sequenziali VARCHAR(2) DEFAULT 'no';
ALTER TABLE opt ADD COLUMN abilita_evasione VARCHAR(2) DEFAULT 'no';
ALTER TABLE opt ADD COLUMN tipologia VARCHAR(20) DEFAULT '';
ALTER TABLE opt ADD COLUMN documento_origine VARCHAR(40) DEFAULT '';
ALTER TABLE opt ADD COLUMN doc_progressivo_origine INT DEFAULT 0;
ALTER TABLE opt ADD COLUMN doc_riga_origine INT DEFAULT 0;
ALTER TABLE opt ADD COLUMN ovr_progressivo INT DEFAULT 0;
ALTER TABLE opt ADD COLUMN ovr_riga INT DEFAULT 0;
ALTER TABLE opt ADD COLUMN art_codice_finito VARCHAR(50) DEFAULT '';
ALTER TABLE opt ADD COLUMN progressivo_finito INT DEFAULT 0;
ALTER TABLE opt ADD COLUMN art_codice_semilavorato VARCHAR(50) DEFAULT '';
ALTER TABLE opt ADD COLUMN progressivo_semilavorato INT DEFAULT 0;
ALTER TABLE opt ADD COLUMN tvr_codice VARCHAR(10) DEFAULT '';
ALTER TABLE opt ADD COLUMN descrizione VARCHAR(1000) DEFAULT '';
ALTER TABLE opt ADD COLUMN formula VARCHAR(1000) DEFAULT '';
ALTER TABLE opt ADD COLUMN tda_codice_ordine VARCHAR(20) DEFAULT '';
ALTER TABLE opt ADD COLUMN peso_lordo_etichetta DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opt ADD COLUMN peso_netto_etichetta DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opt ADD COLUMN numero_colli_etichetta DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opt ADD COLUMN quantita_etichetta DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opt ADD COLUMN data_etichetta DATE;
ALTER TABLE opt ADD COLUMN progressivo_etichetta INT DEFAULT 0;
ALTER TABLE opt ADD KEY OPT_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine);
ALTER TABLE opt ADD KEY OPT_FINITO (progressivo_finito);
ALTER TABLE opt ADD KEY OPT_SEMILAVORATO (progressivo_semilavorato);

ALTER TABLE opr ADD COLUMN sequenza INT DEFAULT 0;
ALTER TABLE opr ADD COLUMN tma_codice VARCHAR(4) DEFAULT '';
ALTER TABLE opr ADD COLUMN costo_unitario DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opr ADD COLUMN quantita_approntata DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opr ADD COLUMN quantita_spedita DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opr ADD COLUMN ddtclav_quantita DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opr ADD COLUMN semilavorato VARCHAR(2) DEFAULT 'no';
ALTER TABLE opr ADD COLUMN assistenza_tecnica VARCHAR(2) DEFAULT 'no';
ALTER TABLE opr ADD COLUMN note VARCHAR(1000) DEFAULT '';
ALTER TABLE opr ADD COLUMN art_codice_prelevato VARCHAR(50) DEFAULT '';
ALTER TABLE opr ADD COLUMN quantita_prelevata DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opr ADD COLUMN art_codice_standard VARCHAR(50) DEFAULT '';
ALTER TABLE opr ADD COLUMN formula VARCHAR(1000) DEFAULT '';
ALTER TABLE opr ADD COLUMN sequenza_dsb INT DEFAULT 0;
ALTER TABLE opr ADD COLUMN lot_codice VARCHAR(50) DEFAULT '';
ALTER TABLE opr ADD COLUMN situazione VARCHAR(40) DEFAULT 'inserito';

ALTER TABLE opc ADD COLUMN fas_codice VARCHAR(20) DEFAULT '';
ALTER TABLE opc ADD COLUMN mac_codice VARCHAR(20) DEFAULT '';
ALTER TABLE opc ADD COLUMN frn_codice VARCHAR(20) DEFAULT '';
ALTER TABLE opc ADD COLUMN fornitore_modificabile VARCHAR(2) DEFAULT 'no';
ALTER TABLE opc ADD COLUMN tipo_operazione VARCHAR(20) DEFAULT '';
ALTER TABLE opc ADD COLUMN quantita DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN quantita_attrezzaggio DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN quantita_fine_attrezzaggio DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN quantita_consuntivo DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN quantita_attrezzaggio_consuntivo DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN quantita_fine_attrezzaggio_consuntivo DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN quantita_iniziata DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN quantita_prodotti DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN quantita_scarti DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN quantita_rilevata DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN costo_totale DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN costo_consuntivo DECIMAL(18,6) DEFAULT 0;
ALTER TABLE opc ADD COLUMN situazione VARCHAR(40) DEFAULT 'inserita';
ALTER TABLE opc ADD COLUMN data_ora_inizio DATETIME;
ALTER TABLE opc ADD COLUMN data_ora_fine DATETIME;
ALTER TABLE opc ADD COLUMN data_ora_inizio_lavorazione DATETIME;
ALTER TABLE opc ADD COLUMN data_ora_fine_lavorazione DATETIME;
ALTER TABLE opc ADD COLUMN data_consegna DATE;
ALTER TABLE opc ADD COLUMN note VARCHAR(1000) DEFAULT '';
ALTER TABLE opc ADD COLUMN note_consuntivo VARCHAR(1000) DEFAULT '';

-- The article's cycle: the machine, the subcontractor and the planned
-- amounts a phase row is generated with.
ALTER TABLE cla ADD COLUMN mac_codice VARCHAR(20) DEFAULT '';
ALTER TABLE cla ADD COLUMN frn_codice VARCHAR(20) DEFAULT '';
ALTER TABLE cla ADD COLUMN quantita_attrezzaggio DECIMAL(18,6) DEFAULT 0;
ALTER TABLE cla ADD COLUMN quantita_fine_attrezzaggio DECIMAL(18,6) DEFAULT 0;
ALTER TABLE cla ADD COLUMN operatore VARCHAR(20) DEFAULT '';
ALTER TABLE cla ADD COLUMN gg_anticipo INT DEFAULT 0;
ALTER TABLE cla ADD COLUMN note VARCHAR(1000) DEFAULT '';

-- The bill of materials: the formula of a line.
ALTER TABLE dsb ADD COLUMN formula VARCHAR(1000) DEFAULT '';

-- Phase codes: how a phase counts ("globale", "singola", "ignora"), the
-- unit of its times and the calendar of the scheduler.
ALTER TABLE fas ADD COLUMN tipo_operazione VARCHAR(20) DEFAULT 'singola';
ALTER TABLE fas ADD COLUMN specifica_tum VARCHAR(20) DEFAULT 'minuti';
ALTER TABLE fas ADD COLUMN gg_anticipo INT DEFAULT 0;
ALTER TABLE fas ADD COLUMN ore_giornaliere DECIMAL(18,6) DEFAULT 0;
ALTER TABLE fas ADD COLUMN giorni_fissi VARCHAR(2) DEFAULT 'no';
ALTER TABLE fas ADD COLUMN ignora_sabato VARCHAR(2) DEFAULT 'no';
ALTER TABLE fas ADD COLUMN ignora_domenica VARCHAR(2) DEFAULT 'no';

-- The customer-order row's staging of what production made, and the
-- values it held before.
ALTER TABLE ovr ADD COLUMN saldo_acconto_approntato VARCHAR(20) DEFAULT '';
ALTER TABLE ovr ADD COLUMN evadere_approntato VARCHAR(2) DEFAULT 'no';
ALTER TABLE ovr ADD COLUMN doc_quantita_approntata DECIMAL(18,6) DEFAULT 0;
ALTER TABLE ovr ADD COLUMN doc_tum_quantita_approntata_base DECIMAL(18,6) DEFAULT 0;
ALTER TABLE ovr ADD COLUMN doc_saldo_acconto_approntato VARCHAR(20) DEFAULT '';

ALTER TABLE art ADD COLUMN quantita_collo DECIMAL(18,6) DEFAULT 0;
ALTER TABLE art ADD COLUMN assistenza_tecnica VARCHAR(2) DEFAULT 'no';
ALTER TABLE tma ADD COLUMN ignora_articoli_produzione VARCHAR(2) DEFAULT 'no';
ALTER TABLE frn ADD COLUMN tma_codice_conto_terzi VARCHAR(4) DEFAULT '';

-- Production-order types and the types each user may use.
CREATE TABLE top (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(10) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  serie_documento VARCHAR(10) DEFAULT '',
  avanzamento_fasi VARCHAR(2) DEFAULT 'no',
  fasi_non_sequenziali VARCHAR(2) DEFAULT 'no',
  tipo_esplosione VARCHAR(60) DEFAULT '',
  tmo_codice_finiti VARCHAR(4) DEFAULT '',
  tma_codice_finiti VARCHAR(4) DEFAULT '',
  tmo_codice_materie_prime VARCHAR(4) DEFAULT '',
  tma_codice_materie_prime VARCHAR(4) DEFAULT '',
  conferma_evasione VARCHAR(2) DEFAULT 'no',
  scarico_prima_fase VARCHAR(2) DEFAULT 'no',
  scarico_diretto VARCHAR(2) DEFAULT 'no',
  scarico_componenti_interattivo VARCHAR(2) DEFAULT 'no',
  controllo_articoli VARCHAR(2) DEFAULT 'no',
  valorizzazione_finito_costo_standard VARCHAR(2) DEFAULT 'no',
  messaggio_interattivo VARCHAR(2) DEFAULT 'no',
  acquisizione_dip_mac VARCHAR(2) DEFAULT 'no',
  avvisa_superamento_tempo_fase VARCHAR(2) DEFAULT 'no',
  percentuale_avviso_soft DECIMAL(18,6) DEFAULT 0,
  percentuale_avviso_hard DECIMAL(18,6) DEFAULT 0,
  creazione_ddt_ordini VARCHAR(2) DEFAULT 'no',
  tma_codice_principale VARCHAR(4) DEFAULT '',
  UNIQUE KEY TOP_CODICE (codice)
);
-- The kind of the type's transfers of components to the production deposit.
ALTER TABLE top ADD COLUMN tmo_codice_movordp VARCHAR(4) DEFAULT '';

CREATE TABLE utntop (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  top_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY UTNTOP_CODICE (utn_codice, top_codice)
);

-- Bill-of-materials variants: the codes, the variants an article has and
-- the lines a variant puts in place of a bill-of-materials line.
CREATE TABLE tvr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(10) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY TVR_CODICE (codice)
);

CREATE TABLE artv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  tvr_codice VARCHAR(10) DEFAULT '',
  UNIQUE KEY ARTV_CODICE (art_codice, tvr_codice)
);

CREATE TABLE dsbv (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_dsb INT DEFAULT 0,
  tvr_codice VARCHAR(10) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  quantita DECIMAL(18,6) DEFAULT 0,
  sequenza INT DEFAULT 0,
  KEY DSBV_DSB (id_dsb, tvr_codice, sequenza)
);

-- Purchase requests, from production rows among others.
CREATE TABLE rda (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_registrazione DATE,
  tipo_richiesta VARCHAR(40) DEFAULT '',
  situazione VARCHAR(40) DEFAULT 'inserito',
  autorizzata VARCHAR(2) DEFAULT 'no',
  utn_codice_richiesta VARCHAR(8) DEFAULT '',
  art_codice_richiesta VARCHAR(50) DEFAULT '',
  art_descrizione1_richiesta VARCHAR(80) DEFAULT '',
  art_descrizione2_richiesta VARCHAR(80) DEFAULT '',
  art_note_richiesta VARCHAR(1000) DEFAULT '',
  note_richiesta VARCHAR(1000) DEFAULT '',
  tum_codice VARCHAR(4) DEFAULT '',
  quantita_richiesta DECIMAL(18,6) DEFAULT 0,
  data_consegna_richiesta DATE,
  tma_codice_richiesta VARCHAR(4) DEFAULT '',
  frn_codice VARCHAR(20) DEFAULT '',
  prezzo_costo DECIMAL(18,6) DEFAULT 0,
  cms_codice VARCHAR(20) DEFAULT '',
  tipologia VARCHAR(20) DEFAULT '',
  opt_progressivo INT DEFAULT 0,
  ovr_progressivo INT DEFAULT 0,
  ovr_riga INT DEFAULT 0,
  documento_origine VARCHAR(40) DEFAULT '',
  doc_progressivo_origine INT DEFAULT 0,
  doc_riga_origine INT DEFAULT 0,
  UNIQUE KEY RDA_PROGRESSIVO (progressivo),
  KEY RDA_OVR (ovr_progressivo, ovr_riga),
  KEY RDA_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine)
);

-- The stored capacity plan: the time booked for a phase on a day.
CREATE TABLE opcdatfas (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_opc INT DEFAULT 0,
  data DATE,
  secondi DECIMAL(18,6) DEFAULT 0,
  KEY OPCDATFAS_OPC (id_opc, data)
);
-- One row per phase and day: the day-times screen keys its rows on the pair.
ALTER TABLE opcdatfas DROP KEY OPCDATFAS_OPC, ADD UNIQUE KEY OPCDATFAS_CODICE (id_opc, data);

-- Return authorisations: the header; its movement rows are rmr.
CREATE TABLE rmt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  data_registrazione DATE,
  cli_codice VARCHAR(20) DEFAULT '',
  art_codice VARCHAR(50) DEFAULT '',
  lot_codice VARCHAR(50) DEFAULT '',
  -- The batch of the replacement sent to the customer.
  lot_codice_sostituzione VARCHAR(50) DEFAULT '',
  note VARCHAR(1000) DEFAULT '',
  note_documento VARCHAR(1000) DEFAULT '',
  chiuso VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY RMT_PROGRESSIVO (progressivo)
);

ALTER TABLE rmr ADD COLUMN intestatario VARCHAR(20) DEFAULT '';
ALTER TABLE rmr ADD COLUMN tipo_documento VARCHAR(40) DEFAULT '';
ALTER TABLE rmr ADD COLUMN cfg_codice VARCHAR(20) DEFAULT '';
ALTER TABLE rmr ADD COLUMN data_documento DATE;
ALTER TABLE rmr ADD COLUMN serie_documento VARCHAR(10) DEFAULT '';
ALTER TABLE rmr ADD COLUMN lot_codice VARCHAR(50) DEFAULT '';
ALTER TABLE rmr ADD COLUMN quantita_entrate DECIMAL(18,6) DEFAULT 0;
ALTER TABLE rmr ADD COLUMN quantita_uscite DECIMAL(18,6) DEFAULT 0;
ALTER TABLE rmr ADD KEY RMR_PROGRESSIVO (progressivo, riga);
ALTER TABLE rmr ADD KEY RMR_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine);

-- Lookups by origin the production side runs.
ALTER TABLE oar ADD KEY OAR_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine);
ALTER TABLE dvr ADD KEY DVR_ORIGINE (documento_origine, doc_progressivo_origine, doc_riga_origine);
ALTER TABLE mmt ADD KEY MMT_DOC_PROGRESSIVO_ORIGINE (doc_progressivo_origine);

-- A picture linked to a record of a screen's main table.
CREATE TABLE ard (
  progressivo INT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  tipo_archivio_vx VARCHAR(30) DEFAULT '',
  progressivo_archivio_vx INT DEFAULT 0,
  data_documento DATE,
  descrizione VARCHAR(120) DEFAULT '',
  pathname VARCHAR(255) DEFAULT '',
  KEY ARD_ARCHIVIO (tipo_archivio_vx, progressivo_archivio_vx)
);
ALTER TABLE art ADD COLUMN template_etichette VARCHAR(100) DEFAULT '';
-- The article's photo, a path text the label report shows as a picture.
ALTER TABLE art ADD COLUMN pathname_immagine VARCHAR(255) DEFAULT '';
-- Labels: the article's own label code, the document types that print a
-- label per batch, and the articles whose labels carry an expiry date.
ALTER TABLE art ADD COLUMN codice_articolo_etichette VARCHAR(50) DEFAULT '';
ALTER TABLE tda ADD COLUMN stampa_lotto_etichette VARCHAR(2) DEFAULT 'no';
ALTER TABLE tdo ADD COLUMN stampa_lotto_etichette VARCHAR(2) DEFAULT 'no';
ALTER TABLE pvt ADD COLUMN riferimento_origine VARCHAR(120) DEFAULT '';
-- When the customer's copy was first printed.
ALTER TABLE pvt ADD COLUMN data_conferma DATETIME;
ALTER TABLE ovt ADD COLUMN data_conferma DATETIME;
CREATE TABLE art23 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  art_codice VARCHAR(50) DEFAULT '',
  KEY ART23_ART_CODICE (art_codice)
);

-- Inventory types: the valuation kind of their articles for the fiscal and
-- the management inventory, when an article names none of its own.
CREATE TABLE tin (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  tipo_inventario VARCHAR(40) DEFAULT '',
  valorizzazione_gestionale VARCHAR(40) DEFAULT '',
  UNIQUE KEY TIN_CODICE (codice)
);
ALTER TABLE art ADD COLUMN tipo_inventario VARCHAR(40) DEFAULT '';
ALTER TABLE art ADD COLUMN valorizzazione_gestionale VARCHAR(40) DEFAULT '';
ALTER TABLE mag ADD COLUMN scorta_minima DECIMAL(18,6) DEFAULT 0;
ALTER TABLE mag ADD COLUMN scorta_massima DECIMAL(18,6) DEFAULT 0;
ALTER TABLE tma ADD COLUMN tma_codice_genorda VARCHAR(4) DEFAULT '';
ALTER TABLE tma ADD COLUMN tma_codice_impegnato_ordinato VARCHAR(4) DEFAULT '';
-- The deposit into which purchases for production rows are received.
ALTER TABLE tma ADD COLUMN tma_codice_carorda_opr VARCHAR(4) DEFAULT '';
ALTER TABLE ovr ADD COLUMN tum_quantita_evasa_base DECIMAL(18,6) DEFAULT 0;
ALTER TABLE oar ADD COLUMN tum_quantita_evasa_base DECIMAL(18,6) DEFAULT 0;
ALTER TABLE oar ADD COLUMN data_consegna_confermata DATE;
ALTER TABLE oat ADD COLUMN accettato VARCHAR(2) DEFAULT 'no';
ALTER TABLE tda ADD COLUMN richiesta_accettazione VARCHAR(2) DEFAULT 'no';
ALTER TABLE art ADD COLUMN tum_coefficiente_dsb DECIMAL(18,6) DEFAULT 0;
ALTER TABLE art ADD COLUMN operazione_coefficiente_dsb VARCHAR(2) DEFAULT '';
ALTER TABLE art ADD COLUMN materia_prima VARCHAR(2) DEFAULT 'no';

-- Subcontract purchase orders of production: the purchase causals a user
-- may use, the causal's departments, opening and closing texts and article
-- notes, the header's printed mark and texts, the supplier's destination
-- and the columns its selection reads, the destination's shipping and
-- port, the subcontractor's own processing article of an article.
CREATE TABLE utntda (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  tda_codice VARCHAR(20) DEFAULT '',
  UNIQUE KEY UTNTDA_CODICE (utn_codice, tda_codice)
);
ALTER TABLE tda ADD COLUMN cen_codice VARCHAR(20) DEFAULT '';
ALTER TABLE tda ADD COLUMN tvc_codice VARCHAR(20) DEFAULT '';
ALTER TABLE tda ADD COLUMN tcd_codice_inizio VARCHAR(10) DEFAULT '';
ALTER TABLE tda ADD COLUMN tcd_codice_fine VARCHAR(10) DEFAULT '';
ALTER TABLE tda ADD COLUMN note_art VARCHAR(2) DEFAULT 'no';
ALTER TABLE oat ADD COLUMN stampato VARCHAR(40) DEFAULT '';
ALTER TABLE oat ADD COLUMN tcd_codice_apertura VARCHAR(10) DEFAULT '';
ALTER TABLE oat ADD COLUMN tcd_codice_chiusura VARCHAR(10) DEFAULT '';
ALTER TABLE frn ADD COLUMN inf_codice VARCHAR(20) DEFAULT '';
ALTER TABLE frn ADD COLUMN descrizione2 VARCHAR(80) DEFAULT '';
ALTER TABLE frn ADD COLUMN tna_codice VARCHAR(10) DEFAULT '';
ALTER TABLE frn ADD COLUMN tzo_codice VARCHAR(4) DEFAULT '';
ALTER TABLE frn ADD COLUMN gen_codice VARCHAR(20) DEFAULT '';
ALTER TABLE frn ADD COLUMN tsc_codice VARCHAR(4) DEFAULT '';
ALTER TABLE inf ADD COLUMN tsp_codice VARCHAR(10) DEFAULT '';
ALTER TABLE inf ADD COLUMN tpo_codice VARCHAR(10) DEFAULT '';
ALTER TABLE arf ADD COLUMN art_codice_conto_lavoro VARCHAR(50) DEFAULT '';
-- The component row a batch was prepared for, kept while the batch is moved
-- to the stock movement that unloads it, so that its reversal can reserve it
-- again; and the component unloading a finished load goes with.
ALTER TABLE ltm ADD COLUMN doc_progressivo_origine_approntato INT DEFAULT 0;
ALTER TABLE ltm ADD COLUMN doc_riga_origine_approntato INT DEFAULT 0;
ALTER TABLE mmt ADD COLUMN progressivo_componenti INT DEFAULT 0;

-- The customer-order rows a production order can be linked to, with what
-- was fulfilled of them and their pack data.
ALTER TABLE ovr ADD COLUMN quantita_evasa DECIMAL(18,6) DEFAULT 0;
ALTER TABLE ovr ADD COLUMN quantita_collo DECIMAL(18,6) DEFAULT 0;
ALTER TABLE ovr ADD COLUMN tim_codice VARCHAR(10) DEFAULT '';
-- What was planned and made for a customer-order row by its other caller.
CREATE TABLE ord (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  ovr_progressivo INT DEFAULT 0,
  ovr_riga INT DEFAULT 0,
  quantita DECIMAL(18,6) DEFAULT 0,
  quantita_evasa DECIMAL(18,6) DEFAULT 0,
  KEY ORD_OVR (ovr_progressivo, ovr_riga)
);
-- The subcontracting delivery notes: the kind's stock checks on the
-- materials shipped, and the purchase causal's delivery-note kind and texts.
ALTER TABLE tdo ADD COLUMN controllo_esistenza VARCHAR(2) DEFAULT 'no';
ALTER TABLE tdo ADD COLUMN blocco_mancanza_esistenza VARCHAR(2) DEFAULT 'no';
ALTER TABLE tdo ADD COLUMN controllo_sottoscorta VARCHAR(2) DEFAULT 'no';
-- The contact kind of the entry an emitted document leaves, and the
-- supplier code and purchase type of the type's own linked company.
ALTER TABLE tdo ADD COLUMN ttc_codice VARCHAR(10) DEFAULT '';
ALTER TABLE tdo ADD COLUMN fornitore_collegato VARCHAR(40) DEFAULT '';
ALTER TABLE tdo ADD COLUMN documento_acquisto_collegato VARCHAR(40) DEFAULT '';
ALTER TABLE tda ADD COLUMN tdo_codice_presso_terzi VARCHAR(20) DEFAULT '';
ALTER TABLE tda ADD COLUMN tcd_codice_apertura_presso_ter VARCHAR(10) DEFAULT '';
ALTER TABLE tda ADD COLUMN tcd_codice_chiusura_presso_ter VARCHAR(10) DEFAULT '';
-- A bill-of-materials line's notes, shown on the picking list.
ALTER TABLE dsb ADD COLUMN descrizione TEXT;

-- Shop-floor phase progress: whether completing a phase closes the earlier
-- ones, and one progress record per operation reported on a phase.
ALTER TABLE fas ADD COLUMN chiudi_fasi_precedenti VARCHAR(2) DEFAULT 'no';
CREATE TABLE movfas (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_opc INT DEFAULT 0,
  tipo_operazione VARCHAR(40) DEFAULT '',
  quantita_iniziata DECIMAL(18,6) DEFAULT 0,
  quantita_prodotti DECIMAL(18,6) DEFAULT 0,
  quantita_scarti DECIMAL(18,6) DEFAULT 0,
  quantita_attrezzaggio DECIMAL(18,6) DEFAULT 0,
  quantita_consuntivo DECIMAL(18,6) DEFAULT 0,
  quantita_fine_attrezzaggio DECIMAL(18,6) DEFAULT 0,
  costo_consuntivo DECIMAL(18,6) DEFAULT 0,
  descrizione VARCHAR(80) DEFAULT '',
  data_ora_lavorazione DATETIME,
  dip_codice VARCHAR(20) DEFAULT '',
  mac_codice VARCHAR(20) DEFAULT '',
  KEY MOVFAS_OPC (id_opc)
);

-- What the sales print's document header reads: the currency's symbol, the
-- payment terms' and the standard notes' translations, the customer's
-- frazione, second legal street line, invoice and sales-order addresses.
ALTER TABLE tva ADD COLUMN simbolo_valuta VARCHAR(10) DEFAULT '';
ALTER TABLE tpa ADD COLUMN tts_codice VARCHAR(4) DEFAULT '';
ALTER TABLE tpa ADD COLUMN descrizione_lingua_01 VARCHAR(120) DEFAULT '';
ALTER TABLE tpa ADD COLUMN descrizione_lingua_02 VARCHAR(120) DEFAULT '';
ALTER TABLE tpa ADD COLUMN descrizione_lingua_03 VARCHAR(120) DEFAULT '';
ALTER TABLE tpa ADD COLUMN descrizione_lingua_04 VARCHAR(120) DEFAULT '';
ALTER TABLE tpa ADD COLUMN descrizione_lingua_05 VARCHAR(120) DEFAULT '';
ALTER TABLE tcd ADD COLUMN note_lingua_01 TEXT;
ALTER TABLE tcd ADD COLUMN note_lingua_02 TEXT;
ALTER TABLE tcd ADD COLUMN note_lingua_03 TEXT;
ALTER TABLE tcd ADD COLUMN note_lingua_04 TEXT;
ALTER TABLE tcd ADD COLUMN note_lingua_05 TEXT;
ALTER TABLE nom ADD COLUMN frazione VARCHAR(60) DEFAULT '';
ALTER TABLE nom ADD COLUMN via_01_legale VARCHAR(120) DEFAULT '';
ALTER TABLE nom ADD COLUMN frazione_legale VARCHAR(60) DEFAULT '';
ALTER TABLE nom ADD COLUMN via_fatturazione VARCHAR(120) DEFAULT '';
ALTER TABLE nom ADD COLUMN via_01_fatturazione VARCHAR(120) DEFAULT '';
ALTER TABLE nom ADD COLUMN cap_fatturazione VARCHAR(10) DEFAULT '';
ALTER TABLE nom ADD COLUMN citta_fatturazione VARCHAR(60) DEFAULT '';
ALTER TABLE nom ADD COLUMN provincia_fatturazione VARCHAR(4) DEFAULT '';
ALTER TABLE nom ADD COLUMN frazione_fatturazione VARCHAR(60) DEFAULT '';
ALTER TABLE nom ADD COLUMN tna_codice_fatturazione VARCHAR(10) DEFAULT '';
ALTER TABLE nom ADD COLUMN via_ordini_vendita VARCHAR(120) DEFAULT '';
ALTER TABLE nom ADD COLUMN via_01_ordini_vendita VARCHAR(120) DEFAULT '';
ALTER TABLE nom ADD COLUMN cap_ordini_vendita VARCHAR(10) DEFAULT '';
ALTER TABLE nom ADD COLUMN citta_ordini_vendita VARCHAR(60) DEFAULT '';
ALTER TABLE nom ADD COLUMN provincia_ordini_vendita VARCHAR(4) DEFAULT '';
ALTER TABLE nom ADD COLUMN frazione_ordini_vendita VARCHAR(60) DEFAULT '';
ALTER TABLE nom ADD COLUMN tna_codice_ordini_vendita VARCHAR(10) DEFAULT '';
-- The customer's subscriber codes at two more couriers and at the carrier.
ALTER TABLE cli ADD COLUMN sda_abbonato VARCHAR(40) DEFAULT '';
ALTER TABLE cli ADD COLUMN tnt_abbonato VARCHAR(40) DEFAULT '';
ALTER TABLE cli ADD COLUMN tsp_abbonato VARCHAR(40) DEFAULT '';
-- The technical-support kind of an article: its production rows need support.
ALTER TABLE art ADD COLUMN tcn_codice VARCHAR(10) DEFAULT '';
-- The deposit a bill line's component is drawn from on a production order.
ALTER TABLE dsb ADD COLUMN tma_codice VARCHAR(4) DEFAULT '';
-- The phase a bill line's component is used in, and that phase's cycle row.
ALTER TABLE dsb ADD COLUMN fas_codice VARCHAR(20) DEFAULT '';
ALTER TABLE dsb ADD COLUMN cla_sequenza INT DEFAULT 0;
-- The sequence of the line an update from a production order replaced.
ALTER TABLE dsb ADD COLUMN sequenza_dsb INT DEFAULT 0;
-- Standard texts of the shop floor's progress notes, offered by look-up.
CREATE TABLE tdi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  UNIQUE KEY TDI_CODICE (codice)
);
