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
  comando_voip VARCHAR(250) DEFAULT '',
  parametro_voip VARCHAR(250) DEFAULT '',
  user_id_voip VARCHAR(80) DEFAULT '',
  user_password_voip VARCHAR(80) DEFAULT '',
  skin_utilizzato VARCHAR(80) DEFAULT '',
  skin_utilizzato_devexpress VARCHAR(80) DEFAULT '',
  manutentore VARCHAR(2) DEFAULT 'no',
  importi_archivi VARCHAR(10) DEFAULT '',
  importi_vendite VARCHAR(10) DEFAULT '',
  importi_acquisti VARCHAR(10) DEFAULT '',
  importi_magazzino VARCHAR(10) DEFAULT '',
  primo_gruppo_accesso VARCHAR(2) DEFAULT 'no',
  secondo_gruppo_accesso VARCHAR(2) DEFAULT 'no',
  terzo_gruppo_accesso VARCHAR(2) DEFAULT 'no',
  quarto_gruppo_accesso VARCHAR(2) DEFAULT 'no',
  quinto_gruppo_accesso VARCHAR(2) DEFAULT 'no',
  sesto_gruppo_accesso VARCHAR(2) DEFAULT 'no',
  return_tab VARCHAR(2) DEFAULT 'si',
  menu_popup_archivi VARCHAR(2) DEFAULT 'no',
  prt_codice VARCHAR(8) DEFAULT '',
  registratore_fiscale VARCHAR(40) DEFAULT '',
  tma_codice VARCHAR(10) DEFAULT '',
  codice_lingua VARCHAR(2) DEFAULT '',
  cancellazione_multiaziendale VARCHAR(2) DEFAULT 'no',
  blocco_modifica_prezzi_vendita VARCHAR(2) DEFAULT 'no',
  porta_seriale VARCHAR(10) DEFAULT '',
  UNIQUE KEY UTN_CODICE (codice)
);

-- Companies; the settings rows dit01 .. dit05 share the company code.
CREATE TABLE dit (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(8) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  normalizza_art_codice VARCHAR(2) DEFAULT 'no',
  comando_voip VARCHAR(250) DEFAULT '',
  parametro_voip VARCHAR(250) DEFAULT '',
  vis_navigatore VARCHAR(2) DEFAULT 'no',
  citta VARCHAR(60) DEFAULT '',
  capitale_interamente_versato VARCHAR(2) DEFAULT 'no',
  cartella_pdf VARCHAR(20) DEFAULT 'pdf',
  descrizione_campi_pdf VARCHAR(2) DEFAULT 'no',
  pdf_unicode VARCHAR(2) DEFAULT 'no',
  marchio_documento VARCHAR(250) DEFAULT '',
  marchio_trasparente VARCHAR(2) DEFAULT 'no',
  stampa_preventivi VARCHAR(20) DEFAULT '',
  prima_copia_staprev VARCHAR(40) DEFAULT '',
  seconda_copia_staprev VARCHAR(40) DEFAULT '',
  terza_copia_staprev VARCHAR(40) DEFAULT '',
  quarta_copia_staprev VARCHAR(40) DEFAULT '',
  stampa_pdf_parte_01 VARCHAR(40) DEFAULT '',
  stampa_pdf_parte_02 VARCHAR(40) DEFAULT '',
  stampa_pdf_parte_03 VARCHAR(40) DEFAULT '',
  stampa_pdf_parte_04 VARCHAR(40) DEFAULT '',
  stampa_pdf_parte_05 VARCHAR(40) DEFAULT '',
  provvigioni_01 VARCHAR(40) DEFAULT '',
  provvigioni_02 VARCHAR(40) DEFAULT '',
  provvigioni_03 VARCHAR(40) DEFAULT '',
  provvigioni_04 VARCHAR(40) DEFAULT '',
  provvigioni_05 VARCHAR(40) DEFAULT '',
  provvigioni_06 VARCHAR(40) DEFAULT '',
  provvigioni_07 VARCHAR(40) DEFAULT '',
  provvigioni_08 VARCHAR(40) DEFAULT '',
  provvigioni_09 VARCHAR(40) DEFAULT '',
  provvigioni_10 VARCHAR(40) DEFAULT '',
  provvigioni_11 VARCHAR(40) DEFAULT '',
  stampa_ordini VARCHAR(40) DEFAULT '',
  stampa_bolle VARCHAR(40) DEFAULT '',
  stampa_ddt VARCHAR(40) DEFAULT '',
  stampa_corrispettivi VARCHAR(40) DEFAULT '',
  stampa_fatture_accompagnatorie VARCHAR(40) DEFAULT '',
  stampa_fatture_immediate VARCHAR(40) DEFAULT '',
  stampa_fatture_differite VARCHAR(40) DEFAULT '',
  stampa_note_credito VARCHAR(40) DEFAULT '',
  prima_copia_staordv VARCHAR(80) DEFAULT '',
  prima_copia_staddtv VARCHAR(80) DEFAULT '',
  prima_copia_stacorv VARCHAR(80) DEFAULT '',
  prima_copia_stafaav VARCHAR(80) DEFAULT '',
  prima_copia_stafaiv VARCHAR(80) DEFAULT '',
  prima_copia_stafadv VARCHAR(80) DEFAULT '',
  prima_copia_stanocv VARCHAR(80) DEFAULT '',
  seconda_copia_staordv VARCHAR(80) DEFAULT '',
  seconda_copia_staddtv VARCHAR(80) DEFAULT '',
  seconda_copia_stacorv VARCHAR(80) DEFAULT '',
  seconda_copia_stafaav VARCHAR(80) DEFAULT '',
  seconda_copia_stafaiv VARCHAR(80) DEFAULT '',
  seconda_copia_stafadv VARCHAR(80) DEFAULT '',
  seconda_copia_stanocv VARCHAR(80) DEFAULT '',
  terza_copia_staordv VARCHAR(80) DEFAULT '',
  terza_copia_staddtv VARCHAR(80) DEFAULT '',
  terza_copia_stacorv VARCHAR(80) DEFAULT '',
  terza_copia_stafaav VARCHAR(80) DEFAULT '',
  terza_copia_stafaiv VARCHAR(80) DEFAULT '',
  terza_copia_stafadv VARCHAR(80) DEFAULT '',
  terza_copia_stanocv VARCHAR(80) DEFAULT '',
  quarta_copia_staordv VARCHAR(80) DEFAULT '',
  quarta_copia_staddtv VARCHAR(80) DEFAULT '',
  quarta_copia_stacorv VARCHAR(80) DEFAULT '',
  quarta_copia_stafaav VARCHAR(80) DEFAULT '',
  quarta_copia_stafaiv VARCHAR(80) DEFAULT '',
  quarta_copia_stafadv VARCHAR(80) DEFAULT '',
  quarta_copia_stanocv VARCHAR(80) DEFAULT '',
  descrizione2 VARCHAR(80) DEFAULT '',
  tva_codice VARCHAR(4) DEFAULT '',
  tna_codice VARCHAR(4) DEFAULT '',
  avviso_documento_in_modifica VARCHAR(2) DEFAULT 'no',
  pswd_documento_in_modifica VARCHAR(40) DEFAULT '',
  cartella_documenti_collegati VARCHAR(250) DEFAULT '',
  cassa_profess_soggetta_ritenuta VARCHAR(2) DEFAULT 'no',
  persona_fisica VARCHAR(2) DEFAULT 'no',
  split_payment VARCHAR(2) DEFAULT 'no',
  tiv_codice_storno_enti_pubblici VARCHAR(20) DEFAULT '',
  via_fiscale VARCHAR(80) DEFAULT '',
  cap_fiscale VARCHAR(10) DEFAULT '',
  citta_fiscale VARCHAR(60) DEFAULT '',
  provincia_fiscale VARCHAR(4) DEFAULT '',
  codice_fiscale VARCHAR(20) DEFAULT '',
  partita_iva VARCHAR(20) DEFAULT '',
  via VARCHAR(80) DEFAULT '',
  cap VARCHAR(10) DEFAULT '',
  provincia VARCHAR(4) DEFAULT '',
  telefono VARCHAR(40) DEFAULT '',
  fax VARCHAR(40) DEFAULT '',
  web VARCHAR(250) DEFAULT '',
  e_mail VARCHAR(250) DEFAULT '',
  capitale_sociale VARCHAR(40) DEFAULT '',
  codice_destinatario_fe VARCHAR(7) DEFAULT '',
  registro_imprese VARCHAR(80) DEFAULT '',
  ufficio_iva VARCHAR(80) DEFAULT '',
  UNIQUE KEY DIT_CODICE (codice)
);

CREATE TABLE dit01 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  decimali_max_quantita INT DEFAULT 3,
  decimali_max_prezzo INT DEFAULT 3,
  decimali_max_prezzo_acq INT DEFAULT 3,
  voce_menu_collegato VARCHAR(40) DEFAULT '',
  colore INT DEFAULT 0,
  colore_storico INT DEFAULT 0,
  cnfart VARCHAR(2) DEFAULT 'no',
  codice_commesse_numerico VARCHAR(2) DEFAULT 'no',
  case_articoli VARCHAR(10) DEFAULT '',
  semaforo_clienti VARCHAR(2) DEFAULT 'no',
  postit_in_ricerca VARCHAR(2) DEFAULT 'no',
  ricerca_articolo_codice_altern VARCHAR(2) DEFAULT 'no',
  case_barcode VARCHAR(10) DEFAULT '',
  lunghezza_barcode_art INT DEFAULT 0,
  inizio_barcode_art INT DEFAULT 0,
  fine_barcode_art INT DEFAULT 0,
  somma_quantita_barcode VARCHAR(2) DEFAULT 'no',
  codice_barre_peso VARCHAR(2) DEFAULT 'no',
  analitica_obbligatoria VARCHAR(2) DEFAULT 'no',
  controllo_commesse_ordini VARCHAR(2) DEFAULT 'no',
  -- The charge articles and commission settings of the sales documents: dit's
  -- row stands at the server's row-size limit, and the company row joins every sheet.
  art_codice_spese_extra VARCHAR(50) DEFAULT '',
  art_codice_spese_trasporto VARCHAR(50) DEFAULT '',
  art_codice_bollo VARCHAR(50) DEFAULT '',
  art_codice_spese_incasso VARCHAR(50) DEFAULT '',
  art_codice_sconto_cassa VARCHAR(50) DEFAULT '',
  art_codice_sconti_fattura VARCHAR(50) DEFAULT '',
  art_codice_cassa_professionisti VARCHAR(50) DEFAULT '',
  tiv_codice_omaggi_vendite VARCHAR(4) DEFAULT '',
  gen_codice_ritenuta_acconto VARCHAR(20) DEFAULT '',
  tco_codice_ritenuta_acconto VARCHAR(10) DEFAULT '',
  calcolo_provvigioni_esterno VARCHAR(2) DEFAULT 'no',
  provvigioni_multilivello VARCHAR(2) DEFAULT 'no',
  modalita_kit VARCHAR(40) DEFAULT '',
  UNIQUE KEY DIT01_CODICE (codice)
);

CREATE TABLE dit02 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  codice_lotto_automatico VARCHAR(2) DEFAULT 'no',
  tipo_codice_lotto_automatico VARCHAR(40) DEFAULT '',
  case_lotti VARCHAR(10) DEFAULT '',
  chiusura_automatica_lotti VARCHAR(2) DEFAULT 'no',
  controllo_quadratura_lotti VARCHAR(2) DEFAULT 'no',
  blocco_mancanza_lotto VARCHAR(2) DEFAULT 'no',
  controllo_scadenza_evasione VARCHAR(2) DEFAULT 'no',
  avviso_disponibilita_lotto VARCHAR(2) DEFAULT 'no',
  codice_lotto_numerico VARCHAR(2) DEFAULT 'no',
  gestione_manuale_matricole VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY DIT02_CODICE (codice)
);

CREATE TABLE dit03 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  ignora_tabelle_multiaziendali VARCHAR(2) DEFAULT 'no',
  tiv_codice_storno_enti_pubblici VARCHAR(4) DEFAULT '',
  addebito_imballo VARCHAR(2) DEFAULT 'no',
  ripartizione_spese_extra VARCHAR(2) DEFAULT 'no',
  ripartizione_spese_incasso VARCHAR(2) DEFAULT 'no',
  -- What a nominative, customer or article made by the document import gets
  -- when the import does not say.
  tzo_codice_nom VARCHAR(10) DEFAULT '',
  tsc_codice_nom VARCHAR(10) DEFAULT '',
  tba_codice_cli VARCHAR(10) DEFAULT '',
  tcc_codice_cli VARCHAR(10) DEFAULT '',
  ts1_codice_cli VARCHAR(10) DEFAULT '',
  tpo_codice_cli VARCHAR(10) DEFAULT '',
  tp1_codice_cli VARCHAR(10) DEFAULT '',
  tpf_codice_cli VARCHAR(10) DEFAULT '',
  tst_codice_cli VARCHAR(10) DEFAULT '',
  tar_codice_cli VARCHAR(10) DEFAULT '',
  tcg_codice_cli VARCHAR(10) DEFAULT '',
  tzo_codice_cli VARCHAR(10) DEFAULT '',
  tsc_codice_cli VARCHAR(10) DEFAULT '',
  gen_codice_cli VARCHAR(20) DEFAULT '',
  tag_codice_cli VARCHAR(10) DEFAULT '',
  tsp_codice_cli VARCHAR(10) DEFAULT '',
  tlv_codice_cli VARCHAR(10) DEFAULT '',
  tpa_codice_cli VARCHAR(10) DEFAULT '',
  tum_codice_art VARCHAR(4) DEFAULT '',
  tub_codice_art VARCHAR(10) DEFAULT '',
  tiv_codice_vendite_art VARCHAR(10) DEFAULT '',
  tiv_codice_acquisti_art VARCHAR(10) DEFAULT '',
  tca_codice_art VARCHAR(10) DEFAULT '',
  taq_codice_art VARCHAR(10) DEFAULT '',
  tni_codice_art VARCHAR(10) DEFAULT '',
  tcm_codice_art VARCHAR(4) DEFAULT '',
  tgm_codice_art VARCHAR(4) DEFAULT '',
  tin_codice_art VARCHAR(4) DEFAULT '',
  ts3_codice_art VARCHAR(4) DEFAULT '',
  tp2_codice_art VARCHAR(10) DEFAULT '',
  tsa_codice_art VARCHAR(4) DEFAULT '',
  frn_codice_art VARCHAR(20) DEFAULT '',
  taa_codice_art VARCHAR(10) DEFAULT '',
  tmr_codice_art VARCHAR(10) DEFAULT '',
  tiv_codice_editoria_art VARCHAR(10) DEFAULT '',
  tipo_articolo_art VARCHAR(40) DEFAULT '',
  -- "si": a changed contract-work quantity prices the service again by its breaks.
  listini_scaglioni VARCHAR(2) DEFAULT 'no',
  -- The processing article a sales row's dimensions may generate.
  art_codice_lavorazione_dimensioni VARCHAR(50) DEFAULT '',
  -- The sales document generator's header rules.
  tpe_codice VARCHAR(10) DEFAULT '',
  gestione_alimentari VARCHAR(2) DEFAULT 'no',
  iva_sospensione VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY DIT03_CODICE (codice)
);

CREATE TABLE dit04 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  solo_spese_mov_commesse VARCHAR(2) DEFAULT 'no',
  solo_materiale_mov_commesse VARCHAR(2) DEFAULT 'no',
  ubicazione_multipla VARCHAR(2) DEFAULT 'no',
  -- How a code read by a barcode reader that is no article code is looked up.
  ricerca_articolo_codice_fornito VARCHAR(2) DEFAULT 'no',
  ricerca_articolo_numero_serie VARCHAR(2) DEFAULT 'no',
  ignora_articolo_mancante VARCHAR(2) DEFAULT 'no',
  art_codice_mancante VARCHAR(50) DEFAULT '',
  gestione_valuta VARCHAR(2) DEFAULT 'si',
  magazzino_ridimensiona_griglia VARCHAR(2) DEFAULT 'no',
  gestione_lotto_singolo VARCHAR(2) DEFAULT 'no',
  barcode_quantita_unitaria VARCHAR(2) DEFAULT 'no',
  modula_attivo VARCHAR(2) DEFAULT 'no',
  -- The purchase documents' gift VAT code and discount articles, cash-basis VAT,
  -- job postings on balance-sheet accounts.
  tiv_codice_omaggi_acquisto VARCHAR(4) DEFAULT '',
  art_codice_sconti_fattura_acq VARCHAR(50) DEFAULT '',
  art_codice_sconto_cassa_acq VARCHAR(50) DEFAULT '',
  commesse_patrimoniali VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY DIT04_CODICE (codice)
);

CREATE TABLE dit05 (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(4) DEFAULT '',
  notifica_listino_utilizzato_ven VARCHAR(2) DEFAULT 'no',
  notifica_listino_utilizzato_acq VARCHAR(2) DEFAULT 'no',
  costo_produzione VARCHAR(40) DEFAULT 'ultimo costo',
  inventario_raggruppato VARCHAR(2) DEFAULT 'no',
  tla_codice_costo_standard VARCHAR(4) DEFAULT '',
  tla_codice_valorizzazione VARCHAR(4) DEFAULT '',
  ordine_ricerca_cls_01 VARCHAR(40) DEFAULT 'filiale/articolo',
  ordine_ricerca_cls_02 VARCHAR(40) DEFAULT 'filiale/categoria articoli',
  ordine_ricerca_cls_03 VARCHAR(40) DEFAULT 'filiale',
  ordine_ricerca_cls_04 VARCHAR(40) DEFAULT 'cliente/articolo',
  ordine_ricerca_cls_05 VARCHAR(40) DEFAULT 'cliente/categoria articoli',
  ordine_ricerca_cls_06 VARCHAR(40) DEFAULT 'cliente',
  ordine_ricerca_cls_07 VARCHAR(40) DEFAULT 'categoria clienti/articolo',
  ordine_ricerca_cls_08 VARCHAR(40) DEFAULT 'categoria clienti/categoria articoli',
  ordine_ricerca_cls_09 VARCHAR(40) DEFAULT 'categoria clienti',
  ordine_ricerca_cls_10 VARCHAR(40) DEFAULT 'articolo',
  ordine_ricerca_cls_11 VARCHAR(40) DEFAULT 'categoria articoli',
  ordine_ricerca_pca_01 VARCHAR(40) DEFAULT 'filiale/articolo',
  ordine_ricerca_pca_02 VARCHAR(40) DEFAULT 'filiale/categoria articoli',
  ordine_ricerca_pca_03 VARCHAR(40) DEFAULT 'filiale',
  ordine_ricerca_pca_04 VARCHAR(40) DEFAULT 'cliente/articolo',
  ordine_ricerca_pca_05 VARCHAR(40) DEFAULT 'cliente/categoria articoli',
  ordine_ricerca_pca_06 VARCHAR(40) DEFAULT 'cliente',
  ordine_ricerca_pca_07 VARCHAR(40) DEFAULT 'categoria clienti/articolo',
  ordine_ricerca_pca_08 VARCHAR(40) DEFAULT 'categoria clienti/categoria articoli',
  ordine_ricerca_pca_09 VARCHAR(40) DEFAULT 'categoria clienti',
  ordine_ricerca_pca_10 VARCHAR(40) DEFAULT 'articolo',
  ordine_ricerca_pca_11 VARCHAR(40) DEFAULT 'categoria articoli',
  ordine_ricerca_fls_01 VARCHAR(40) DEFAULT '',
  ordine_ricerca_fls_02 VARCHAR(40) DEFAULT 'fornitore/articolo',
  ordine_ricerca_fls_03 VARCHAR(40) DEFAULT 'fornitore/categoria articoli',
  ordine_ricerca_fls_04 VARCHAR(40) DEFAULT 'fornitore',
  ordine_ricerca_fls_05 VARCHAR(40) DEFAULT 'categoria fornitori/articolo',
  ordine_ricerca_fls_06 VARCHAR(40) DEFAULT 'categoria fornitori/categoria articoli',
  ordine_ricerca_fls_07 VARCHAR(40) DEFAULT 'categoria fornitori',
  ordine_ricerca_fls_08 VARCHAR(40) DEFAULT 'articolo',
  ordine_ricerca_fls_09 VARCHAR(40) DEFAULT 'categoria articoli',
  ordine_ricerca_fls_10 VARCHAR(40) DEFAULT 'tutti',
  utilizza_listino_finito VARCHAR(2) DEFAULT 'no',
  -- The sales print's company settings.
  stampa_ddt_articoli_non_fiscali VARCHAR(2) DEFAULT 'si',
  stampa_cliente_vendite VARCHAR(2) DEFAULT 'no',
  stampa_scheda_trasporto VARCHAR(40) DEFAULT 'non stampare',
  template_documento_vendite VARCHAR(2) DEFAULT 'no',
  -- "si": the transport sheet names the company as the goods' owner.
  merce_proprieta_ditta VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY DIT05_CODICE (codice)
);

-- Lookup filters, by table code and filter name.
CREATE TABLE flt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  tbl_codice VARCHAR(20) DEFAULT '',
  filtro VARCHAR(40) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  tbl_campo_01 VARCHAR(100) DEFAULT '',
  operazione_01 VARCHAR(2) DEFAULT '',
  operatore_02 VARCHAR(3) DEFAULT '',
  tbl_campo_02 VARCHAR(100) DEFAULT '',
  operazione_02 VARCHAR(2) DEFAULT '',
  operatore_03 VARCHAR(3) DEFAULT '',
  tbl_campo_03 VARCHAR(100) DEFAULT '',
  operazione_03 VARCHAR(2) DEFAULT '',
  UNIQUE KEY FLT_CODICE (tbl_codice, filtro)
);

-- User settings read by the program launcher.
ALTER TABLE utn ADD COLUMN esegui_modale VARCHAR(2) DEFAULT 'no';

ALTER TABLE utn ADD COLUMN modalita_abilitazione_programmi VARCHAR(20) DEFAULT '';

-- User settings read by every screen: zoom of the screens and of the main
-- window ("125%" or "125"), and how the focused field is highlighted.
ALTER TABLE utn ADD COLUMN risoluzione_video VARCHAR(10) DEFAULT '100%';

ALTER TABLE utn ADD COLUMN risoluzione_menu VARCHAR(10) DEFAULT '100%';

ALTER TABLE utn ADD COLUMN modalita_campo_attivo VARCHAR(10) DEFAULT 'sfondo';

-- Customer and contact lookups limited to the user's own tag.
ALTER TABLE utn ADD COLUMN tag_filtro VARCHAR(2) DEFAULT 'no';

ALTER TABLE utn ADD COLUMN tag_codice VARCHAR(8) DEFAULT '';

-- How the stock screens show prices and amounts: "nascondi", "visualizza"
-- (read only), anything else in full.
ALTER TABLE utn ADD COLUMN visibilita_importi VARCHAR(20) DEFAULT '';

-- "si": the company's lookups open the newer browse window.
ALTER TABLE dit ADD COLUMN nuovo_vis VARCHAR(2) DEFAULT 'no';

-- Program registry: one row per program code.
CREATE TABLE prg (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  eseguibile_menu VARCHAR(20) DEFAULT '',
  modulo VARCHAR(20) DEFAULT '',
  record_standard VARCHAR(2) DEFAULT 'si',
  programma_esterno VARCHAR(250) DEFAULT '',
  level_code VARCHAR(10) DEFAULT '0',
  programma_stampa VARCHAR(80) DEFAULT '',
  stampa_parametri_selezione VARCHAR(2) DEFAULT 'no',
  immagine_menu INT DEFAULT 0,
  eseguibile VARCHAR(2) DEFAULT 'si',
  modulo_tirsen VARCHAR(20) DEFAULT '',
  testo_query TEXT,
  descrizione_cinese VARCHAR(80) DEFAULT '',
  versione_easy VARCHAR(2) DEFAULT 'no',
  programma_braq VARCHAR(2) DEFAULT 'no',
  UNIQUE KEY PRG_CODICE (codice)
);

-- Customisation of a program: own description and the program it runs directly.
CREATE TABLE pgp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  prg_codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  prg_codice_diretto VARCHAR(20) DEFAULT '',
  prg_codice_programma_stampa VARCHAR(20) DEFAULT '',
  query_righe_campo_01 VARCHAR(250) DEFAULT '',
  query_righe_campo_02 VARCHAR(250) DEFAULT '',
  query_righe_campi TEXT,
  query_righe_join TEXT,
  query_iva_campo_01 VARCHAR(250) DEFAULT '',
  query_iva_campo_02 VARCHAR(250) DEFAULT '',
  query_iva_campi TEXT,
  query_iva_join TEXT,
  query_dettaglio_campo_01 VARCHAR(250) DEFAULT '',
  query_dettaglio_campo_02 VARCHAR(250) DEFAULT '',
  query_dettaglio_campi TEXT,
  query_dettaglio_join TEXT,
  parametri_prg_codice_diretto VARCHAR(250) DEFAULT '',
  invio_messaggi VARCHAR(2) DEFAULT '',
  utn_codice VARCHAR(8) DEFAULT '',
  testo_messaggio TEXT,
  programma_successivo VARCHAR(2) DEFAULT 'no',
  gruppo_accesso_standard VARCHAR(20) DEFAULT '',
  gruppo_accesso_personalizzato VARCHAR(20) DEFAULT '',
  invio_mail VARCHAR(2) DEFAULT 'no',
  invio_sms VARCHAR(2) DEFAULT 'no',
  programma_automatico_collegato VARCHAR(20) DEFAULT '',
  parametri_programma_automatico VARCHAR(250) DEFAULT '',
  font_stampa_vecchio_01 VARCHAR(80) DEFAULT '',
  font_stampa_vecchio_02 VARCHAR(80) DEFAULT '',
  font_stampa_vecchio_03 VARCHAR(80) DEFAULT '',
  font_stampa_vecchio_04 VARCHAR(80) DEFAULT '',
  font_stampa_vecchio_05 VARCHAR(80) DEFAULT '',
  font_stampa_nuovo_01 VARCHAR(80) DEFAULT '',
  font_stampa_nuovo_02 VARCHAR(80) DEFAULT '',
  font_stampa_nuovo_03 VARCHAR(80) DEFAULT '',
  font_stampa_nuovo_04 VARCHAR(80) DEFAULT '',
  font_stampa_nuovo_05 VARCHAR(80) DEFAULT '',
  stampa_parametri_selezione VARCHAR(2) DEFAULT '',
  colonne_griglia VARCHAR(250) DEFAULT '',
  colonne_griglia_righe VARCHAR(250) DEFAULT '',
  colonne_griglia_iva VARCHAR(250) DEFAULT '',
  colonne_griglia_dettaglio VARCHAR(250) DEFAULT '',
  nome_griglia_extra VARCHAR(80) DEFAULT '',
  colonne_griglia_extra VARCHAR(250) DEFAULT '',
  testo_query TEXT,
  testo_excel TEXT,
  dimensioni_normali VARCHAR(2) DEFAULT 'no',
  colonna_righe_invisibile_01 VARCHAR(80) DEFAULT '',
  colonna_righe_invisibile_02 VARCHAR(80) DEFAULT '',
  colonna_righe_invisibile_03 VARCHAR(80) DEFAULT '',
  colonna_righe_invisibile_04 VARCHAR(80) DEFAULT '',
  colonna_righe_extra_01 VARCHAR(80) DEFAULT '',
  colonna_righe_extra_02 VARCHAR(80) DEFAULT '',
  colonna_righe_extra_03 VARCHAR(80) DEFAULT '',
  colonna_righe_extra_04 VARCHAR(80) DEFAULT '',
  campi_sit TEXT,
  join_sit TEXT,
  UNIQUE KEY PGP_CODICE (prg_codice)
);

-- Access code of a protected program.
CREATE TABLE prw (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  prg_codice VARCHAR(20) DEFAULT '',
  codice_accesso VARCHAR(40) DEFAULT '',
  UNIQUE KEY PRW_CODICE (prg_codice)
);

-- Archive codes and the program that manages each archive.
CREATE TABLE pra (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  prg_codice VARCHAR(20) DEFAULT '',
  UNIQUE KEY PRA_CODICE (codice)
);

-- Programs disabled for a user.
CREATE TABLE abp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  prg_codice VARCHAR(20) DEFAULT '',
  UNIQUE KEY ABP_CODICE (utn_codice, prg_codice)
);

-- Values of the named sequences, kept by P_OTTIENI_VALORE_GENERATORE alone.
CREATE TABLE prs (
  codice VARCHAR(80) NOT NULL,
  codice_ditta VARCHAR(4) NOT NULL DEFAULT '',
  valore BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (codice, codice_ditta)
);

-- Fiscal years of each company, linked to the previous one.
CREATE TABLE ese (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  dit_codice VARCHAR(4) DEFAULT '',
  codice VARCHAR(4) DEFAULT '',
  descrizione VARCHAR(40) DEFAULT '',
  data_inizio DATE,
  data_fine DATE,
  data_bilancio DATE,
  esercizio_chiuso VARCHAR(2) DEFAULT 'no',
  esercizio_chiuso_magazzino VARCHAR(2) DEFAULT 'no',
  esercizio_precedente VARCHAR(4) DEFAULT '',
  esercizio_successivo VARCHAR(4) DEFAULT '',
  UNIQUE KEY ESE_CODICE (dit_codice, codice)
);

-- Companies a user may not open.
CREATE TABLE abd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  dit_codice VARCHAR(4) DEFAULT '',
  UNIQUE KEY ABD_CODICE (utn_codice, dit_codice)
);

-- The company, year and archive each user opens, and who may set them for all.
ALTER TABLE utn ADD COLUMN dit_codice VARCHAR(4) DEFAULT '';

ALTER TABLE utn ADD COLUMN ese_codice VARCHAR(4) DEFAULT '';

ALTER TABLE utn ADD COLUMN storico VARCHAR(2) DEFAULT 'no';

ALTER TABLE dit ADD COLUMN descrizione1 VARCHAR(80) DEFAULT '';

-- Per-user layout rows of a program.
CREATE TABLE abr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  prg_codice VARCHAR(20) DEFAULT '',
  UNIQUE KEY ABR_CODICE (utn_codice, prg_codice)
);

-- Access log: one row at the opening and one at the closing of a screen.
CREATE TABLE acp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  dit_codice VARCHAR(4) DEFAULT '',
  utn_codice VARCHAR(8) DEFAULT '',
  prg_codice VARCHAR(20) DEFAULT '',
  accesso VARCHAR(10) DEFAULT '',
  KEY ACP_UTN_CODICE (utn_codice, prg_codice)
);

-- Custom help of a field of a program.
CREATE TABLE hlp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  prg_codice VARCHAR(20) DEFAULT '',
  nome_campo VARCHAR(80) DEFAULT '',
  descrizione TEXT,
  UNIQUE KEY HLP_CODICE (prg_codice, nome_campo)
);

-- Table registry: one row per table the table-creation routine made.
CREATE TABLE tbl (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(60) DEFAULT '',
  record_standard VARCHAR(2) DEFAULT 'si',
  UNIQUE KEY TBL_CODICE (codice)
);

-- E-mail accounts of a user (ordinary and certified mail) and how messages go out.
ALTER TABLE utn ADD COLUMN user_host VARCHAR(80) DEFAULT '';
ALTER TABLE utn ADD COLUMN porta_smtp INT DEFAULT 0;
ALTER TABLE utn ADD COLUMN user_id VARCHAR(80) DEFAULT '';
ALTER TABLE utn ADD COLUMN user_password VARCHAR(80) DEFAULT '';
ALTER TABLE utn ADD COLUMN user_e_mail VARCHAR(250) DEFAULT '';
ALTER TABLE utn ADD COLUMN user_host_pec VARCHAR(80) DEFAULT '';
ALTER TABLE utn ADD COLUMN porta_smtp_pec INT DEFAULT 0;
ALTER TABLE utn ADD COLUMN user_id_pec VARCHAR(80) DEFAULT '';
ALTER TABLE utn ADD COLUMN user_password_pec VARCHAR(80) DEFAULT '';
ALTER TABLE utn ADD COLUMN user_e_mail_pec VARCHAR(80) DEFAULT '';
ALTER TABLE utn ADD COLUMN protocollo_tls VARCHAR(10) DEFAULT '';
ALTER TABLE utn ADD COLUMN descrizione_utente_mail VARCHAR(2) DEFAULT 'no';
ALTER TABLE utn ADD COLUMN notifica_mail_inviate VARCHAR(2) DEFAULT 'no';
ALTER TABLE utn ADD COLUMN firma_email TEXT;

-- "si": e-mail goes through the mail server's drop folder.
ALTER TABLE dit ADD COLUMN collegamento_tobit VARCHAR(2) DEFAULT 'no';
-- Internal messages: one row per message sent to a user, with the document
-- it may refer to ("ordine [T1]": the kind, then the company in brackets).
CREATE TABLE msg (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  utn_codice_destinatario VARCHAR(8) DEFAULT '',
  data_invio DATETIME,
  descrizione TEXT,
  letto VARCHAR(2) DEFAULT 'no',
  mittente VARCHAR(8) DEFAULT '',
  modulo_documento VARCHAR(40) DEFAULT '',
  tipo_documento VARCHAR(80) DEFAULT '',
  progressivo_documento INT DEFAULT 0,
  UNIQUE KEY MSG_PROGRESSIVO (progressivo)
);

-- The thread of a message: row 1 is the message itself, then the replies.
-- letto: "no" unread, "si" read, "xx" shown without opening its document.
CREATE TABLE msg_risp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_msg INT DEFAULT 0,
  riga INT DEFAULT 0,
  descrizione TEXT,
  mittente VARCHAR(8) DEFAULT '',
  utn_codice_destinatario VARCHAR(8) DEFAULT '',
  letto VARCHAR(2) DEFAULT 'no',
  KEY MSG_RISP_ID_MSG (id_msg, riga),
  KEY MSG_RISP_DESTINATARIO (utn_codice_destinatario, letto)
);

-- The help desk's settings of the installation (row 'G').
ALTER TABLE qvx ADD COLUMN codice_cliente VARCHAR(20) DEFAULT '';

ALTER TABLE qvx ADD COLUMN configurazione_server VARCHAR(255) DEFAULT '';


-- Where a user's copies of internal messages go: the mobile number (the e-mail is user_e_mail).
ALTER TABLE utn ADD COLUMN cellulare VARCHAR(40) DEFAULT '';

-- The company's SMS account.
ALTER TABLE dit ADD COLUMN utente_sms VARCHAR(80) DEFAULT '';

ALTER TABLE dit ADD COLUMN password_sms VARCHAR(80) DEFAULT '';

ALTER TABLE dit ADD COLUMN identificativo_sms VARCHAR(20) DEFAULT '';

-- The users' favourite programs: a row with empty prg_codice heads a group,
-- the program rows after it belong to it.
CREATE TABLE prf (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  utn_codice VARCHAR(8) DEFAULT '',
  sequenza INT DEFAULT 0,
  descrizione VARCHAR(40) DEFAULT '',
  prg_codice VARCHAR(20) DEFAULT '',
  KEY PRF_UTN_CODICE (utn_codice, sequenza)
);

-- Menu entries: the parent program (a menu) and its child.
CREATE TABLE mnu (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  prg_codice_padre VARCHAR(20) DEFAULT '',
  prg_codice_figlio VARCHAR(20) DEFAULT ''
);

-- Batch and print programs: "no" stops their asking for selection filters;
-- "si" offers the saved parameter sets on the first entry into the
-- parameters.
ALTER TABLE dit ADD COLUMN richiesta_filtri VARCHAR(2) DEFAULT 'si';

ALTER TABLE dit ADD COLUMN filtri_automatici VARCHAR(2) DEFAULT 'no';

-- Saved parameter sets of batch, execute and print programs: one text of
-- "name=value;" entries per set; a user sees his own sets and the public
-- ones (privato "no") of others.
CREATE TABLE parsel (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  prg_codice VARCHAR(20) DEFAULT '',
  codice VARCHAR(30) DEFAULT '',
  privato VARCHAR(2) DEFAULT 'si',
  campi_valori MEDIUMTEXT,
  KEY PARSEL_PRG_CODICE (prg_codice, utn_codice, codice)
);

-- User rights of the archive screens: no change to data at all, no delete.
ALTER TABLE utn ADD COLUMN vietata_modifica VARCHAR(2) DEFAULT 'no';

ALTER TABLE utn ADD COLUMN disattiva_cancellazione VARCHAR(2) DEFAULT 'no';

-- "si": an archive screen shows a record's notes when the record is read.
ALTER TABLE dit ADD COLUMN postit_in_gestione VARCHAR(2) DEFAULT 'no';

-- The linked programs of a program: a menu caption, the file opened and the
-- ";"-list of the screen's fields whose values it is given.
CREATE TABLE vmc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  prg_codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  pathname VARCHAR(250) DEFAULT '',
  parametri_programma_eseguibile VARCHAR(250) DEFAULT '',
  KEY VMC_PRG_CODICE (prg_codice)
);


-- Lookup definitions: one row per owner (a user, or VELM for everybody's
-- default) and lookup name.
CREATE TABLE vis (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  codice_ritorno VARCHAR(250) DEFAULT '',
  larghezza_colonne VARCHAR(250) DEFAULT '',
  campo_ordinamento_secondario VARCHAR(80) DEFAULT '',
  tipo_filtro VARCHAR(20) DEFAULT 'standard',
  query_personalizzata VARCHAR(2) DEFAULT 'no',
  maiuscolo_minuscolo VARCHAR(2) DEFAULT 'no',
  tipo_ordinamento VARCHAR(20) DEFAULT 'ascendente',
  testo_sql TEXT,
  campi TEXT,
  filtro_01 VARCHAR(80) DEFAULT '',
  filtro_02 VARCHAR(80) DEFAULT '',
  filtro_03 VARCHAR(80) DEFAULT '',
  operazione_filtro_01 VARCHAR(20) DEFAULT '',
  operazione_filtro_02 VARCHAR(20) DEFAULT '',
  operazione_filtro_03 VARCHAR(20) DEFAULT '',
  layout_dx MEDIUMBLOB,
  record_standard VARCHAR(2) DEFAULT 'si',
  UNIQUE KEY VIS_CODICE (utn_codice, codice)
);

-- Lookup settings of the user: whole-row selection in the lookup grid, and
-- the fixed filter that may be switched off.
ALTER TABLE utn ADD COLUMN riga_vis VARCHAR(2) DEFAULT 'no';

ALTER TABLE utn ADD COLUMN gestione_filtro_fisso_vis VARCHAR(2) DEFAULT 'no';

-- Custom fields: per program (cpt) the tables that carry them and the part
-- of the record each belongs to (cpr: "testata", "righe", "iva",
-- "dettaglio"), and per table the fields (cpd) with their heading, order,
-- decimals and the archive a field's code links to.
CREATE TABLE cpt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  prg_codice VARCHAR(20) DEFAULT '',
  UNIQUE KEY CPT_CODICE (progressivo)
);

CREATE TABLE cpr (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  tabella VARCHAR(40) DEFAULT '',
  tipo_tabella VARCHAR(20) DEFAULT '',
  UNIQUE KEY CPR_CODICE (progressivo, riga)
);

CREATE TABLE cpd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  progressivo INT DEFAULT 0,
  riga INT DEFAULT 0,
  sequenza INT DEFAULT 0,
  descrizione_campo VARCHAR(64) DEFAULT '',
  intestazione_campo VARCHAR(80) DEFAULT '',
  cifre_decimali INT DEFAULT 0,
  tabella_collegata VARCHAR(40) DEFAULT '',
  lookup_tabella_collegata VARCHAR(40) DEFAULT '',
  prg_codice_collegato VARCHAR(20) DEFAULT '',
  campo_codice_tabella_collegata VARCHAR(64) DEFAULT '',
  campo_descrizione_tabella_collegata VARCHAR(64) DEFAULT '',
  KEY CPD_CODICE (progressivo, riga, sequenza)
);

-- "si": the selection openers of these archives ask an extra filter after
-- the selection form.
ALTER TABLE dit ADD COLUMN selart_filtro_extra VARCHAR(2) DEFAULT 'no';

ALTER TABLE dit ADD COLUMN selcli_filtro_extra VARCHAR(2) DEFAULT 'no';

ALTER TABLE dit ADD COLUMN selnom_filtro_extra VARCHAR(2) DEFAULT 'no';

ALTER TABLE dit ADD COLUMN selfrn_filtro_extra VARCHAR(2) DEFAULT 'no';

ALTER TABLE dit ADD COLUMN seltag_filtro_extra VARCHAR(2) DEFAULT 'no';

-- Programs whose archive is shared between companies: one row per program
-- and company; attivo "si" keeps the company linked.
CREATE TABLE prd (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  prg_codice VARCHAR(20) DEFAULT '',
  dit_codice VARCHAR(8) DEFAULT '',
  attivo VARCHAR(2) DEFAULT 'si',
  UNIQUE KEY PRD_CODICE (prg_codice, dit_codice)
);

-- Print settings of a user for one program; when a row exists it alone
-- decides, before the program's rows of prp.
CREATE TABLE utp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  prg_codice VARCHAR(20) DEFAULT '',
  riesegui_stampa VARCHAR(2) DEFAULT 'si',
  stampare_parametri_selezione VARCHAR(2) DEFAULT 'no',
  stampa_pdf VARCHAR(2) DEFAULT 'no',
  righe_evidenziate VARCHAR(2) DEFAULT 'no',
  template VARCHAR(80) DEFAULT '',
  standard_output VARCHAR(10) DEFAULT 'video',
  consenti_anteprima VARCHAR(2) DEFAULT 'si',
  consenti_stampa VARCHAR(2) DEFAULT 'si',
  consenti_archiviazione VARCHAR(2) DEFAULT 'si',
  consenti_excel VARCHAR(2) DEFAULT 'si',
  prt_codice VARCHAR(8) DEFAULT '',
  copie INT DEFAULT 0,
  UNIQUE KEY UTP_CODICE (utn_codice, prg_codice)
);

-- Print settings of a program by company; the row with an empty company
-- serves every company without its own.
CREATE TABLE prp (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  prg_codice VARCHAR(20) DEFAULT '',
  dit_codice VARCHAR(8) DEFAULT '',
  riesegui_stampa VARCHAR(2) DEFAULT 'si',
  stampare_parametri_selezione VARCHAR(2) DEFAULT 'no',
  stampa_pdf VARCHAR(2) DEFAULT 'no',
  righe_evidenziate VARCHAR(2) DEFAULT 'no',
  template VARCHAR(80) DEFAULT '',
  standard_output VARCHAR(10) DEFAULT 'video',
  consenti_anteprima VARCHAR(2) DEFAULT 'si',
  consenti_stampa VARCHAR(2) DEFAULT 'si',
  consenti_archiviazione VARCHAR(2) DEFAULT 'si',
  consenti_excel VARCHAR(2) DEFAULT 'si',
  prt_codice VARCHAR(8) DEFAULT '',
  copie INT DEFAULT 0,
  nome_filtro_campo VARCHAR(80) DEFAULT '',
  UNIQUE KEY PRP_CODICE (prg_codice, dit_codice)
);

-- Report models hidden from a user: the whole template file name in upper case.
CREATE TABLE abm (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  modello VARCHAR(80) DEFAULT '',
  KEY ABM_CODICE (utn_codice, modello)
);

-- The model a print program takes for a value of its selection field (prp.nome_filtro_campo).
CREATE TABLE prpfc (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  id_prp INT DEFAULT 0,
  valore_campo VARCHAR(250) DEFAULT '',
  template VARCHAR(80) DEFAULT '',
  KEY PRPFC_CODICE (id_prp, valore_campo)
);

-- Printers: the system's printer name, duplex, and the margins of portrait
-- and landscape reports in the report's unit.
CREATE TABLE prt (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(8) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  stampante VARCHAR(250) DEFAULT '',
  fronte_retro VARCHAR(2) DEFAULT 'no',
  margine_sinistro_verticale DOUBLE DEFAULT 0,
  margine_destro_verticale DOUBLE DEFAULT 0,
  margine_alto_verticale DOUBLE DEFAULT 0,
  margine_basso_verticale DOUBLE DEFAULT 0,
  margine_sinistro_orizzontale DOUBLE DEFAULT 0,
  margine_destro_orizzontale DOUBLE DEFAULT 0,
  margine_alto_orizzontale DOUBLE DEFAULT 0,
  margine_basso_orizzontale DOUBLE DEFAULT 0,
  UNIQUE KEY PRT_CODICE (codice)
);

-- Names of the five languages of the multilingual texts (row "LIN").
CREATE TABLE lin (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  lingua_01 VARCHAR(40) DEFAULT '',
  lingua_02 VARCHAR(40) DEFAULT '',
  lingua_03 VARCHAR(40) DEFAULT '',
  lingua_04 VARCHAR(40) DEFAULT '',
  lingua_05 VARCHAR(40) DEFAULT '',
  UNIQUE KEY LIN_CODICE (codice)
);

-- Bank and branch names of the ABI/CAB pairs.
CREATE TABLE abi (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice_abi VARCHAR(10) DEFAULT '',
  codice_cab VARCHAR(10) DEFAULT '',
  banca VARCHAR(120) DEFAULT '',
  sportello VARCHAR(120) DEFAULT '',
  UNIQUE KEY ABI_CODICE (codice_abi, codice_cab)
);

-- Printed labels of a language: the words of special rows and references.
CREATE TABLE deslin (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(120) DEFAULT '',
  -- The words the sales print adds to a VAT slot of free goods: texts of the
  -- language, not flags.
  omaggio VARCHAR(40) DEFAULT '',
  omaggio_no_riv VARCHAR(40) DEFAULT '',
  sconto_merce VARCHAR(40) DEFAULT '',
  rif VARCHAR(40) DEFAULT '',
  UNIQUE KEY DESLIN_CODICE (codice)
);

-- A print program's stored sort orders: an ORDER BY list without the keywords.
CREATE TABLE torder (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  prg_codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  testo TEXT,
  KEY TORDER_PRG_CODICE (prg_codice)
);

-- A print program's stored extra filters: the description of their parameters.
CREATE TABLE twhere (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  prg_codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  testo TEXT,
  KEY TWHERE_PRG_CODICE (prg_codice)
);

-- Barcode reader definitions: the source, the file and where each field of a
-- line stands (start and length in a fixed line, element or sheet column).
CREATE TABLE las (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  codice VARCHAR(20) DEFAULT '',
  descrizione VARCHAR(80) DEFAULT '',
  periferica_lettura VARCHAR(40) DEFAULT '',
  nome_file VARCHAR(250) DEFAULT '',
  separatore VARCHAR(5) DEFAULT '',
  file_excel VARCHAR(2) DEFAULT 'no',
  foglio_excel INT DEFAULT 0,
  mantieni_file VARCHAR(2) DEFAULT 'si',
  inizio_codice_articolo INT DEFAULT 0,
  lunghezza_codice_articolo INT DEFAULT 0,
  codice_articolo_colonna INT DEFAULT 0,
  inizio_quantita INT DEFAULT 0,
  lunghezza_quantita INT DEFAULT 0,
  quantita_colonna INT DEFAULT 0,
  inizio_prezzo INT DEFAULT 0,
  lunghezza_prezzo INT DEFAULT 0,
  prezzo_colonna INT DEFAULT 0,
  inizio_codice_lotto INT DEFAULT 0,
  lunghezza_codice_lotto INT DEFAULT 0,
  codice_lotto_colonna INT DEFAULT 0,
  inizio_giorno_scadenza INT DEFAULT 0,
  lunghezza_giorno_scadenza INT DEFAULT 0,
  giorno_scadenza_colonna INT DEFAULT 0,
  inizio_mese_scadenza INT DEFAULT 0,
  lunghezza_mese_scadenza INT DEFAULT 0,
  mese_scadenza_colonna INT DEFAULT 0,
  inizio_anno_scadenza INT DEFAULT 0,
  lunghezza_anno_scadenza INT DEFAULT 0,
  anno_scadenza_colonna INT DEFAULT 0,
  inizio_progressivo_evasione INT DEFAULT 0,
  lunghezza_progressivo_evasione INT DEFAULT 0,
  progressivo_evasione_colonna INT DEFAULT 0,
  inizio_riga_evasione INT DEFAULT 0,
  lunghezza_riga_evasione INT DEFAULT 0,
  riga_evasione_colonna INT DEFAULT 0,
  inizio_tipo_evasione INT DEFAULT 0,
  lunghezza_tipo_evasione INT DEFAULT 0,
  tipo_evasione_colonna INT DEFAULT 0,
  inizio_descrizione1 INT DEFAULT 0,
  lunghezza_descrizione1 INT DEFAULT 0,
  descrizione1_colonna INT DEFAULT 0,
  inizio_descrizione2 INT DEFAULT 0,
  lunghezza_descrizione2 INT DEFAULT 0,
  descrizione2_colonna INT DEFAULT 0,
  inizio_ubicazione INT DEFAULT 0,
  lunghezza_ubicazione INT DEFAULT 0,
  ubicazione_colonna INT DEFAULT 0,
  UNIQUE KEY LAS_CODICE (codice)
);

-- Serial ports of the barcode readers: four slots of port and line settings.
CREATE TABLE ser (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  porta_01 VARCHAR(10) DEFAULT '',
  baudrate_01 VARCHAR(10) DEFAULT '',
  databits_01 VARCHAR(5) DEFAULT '',
  stopbits_01 VARCHAR(5) DEFAULT '',
  parity_01 VARCHAR(10) DEFAULT '',
  porta_02 VARCHAR(10) DEFAULT '',
  baudrate_02 VARCHAR(10) DEFAULT '',
  databits_02 VARCHAR(5) DEFAULT '',
  stopbits_02 VARCHAR(5) DEFAULT '',
  parity_02 VARCHAR(10) DEFAULT '',
  porta_03 VARCHAR(10) DEFAULT '',
  baudrate_03 VARCHAR(10) DEFAULT '',
  databits_03 VARCHAR(5) DEFAULT '',
  stopbits_03 VARCHAR(5) DEFAULT '',
  parity_03 VARCHAR(10) DEFAULT '',
  porta_04 VARCHAR(10) DEFAULT '',
  baudrate_04 VARCHAR(10) DEFAULT '',
  databits_04 VARCHAR(5) DEFAULT '',
  stopbits_04 VARCHAR(5) DEFAULT '',
  parity_04 VARCHAR(10) DEFAULT ''
);

-- The query viewer's default grid layout of a user, program and stored query.
CREATE TABLE laydx (
  id INT AUTO_INCREMENT NOT NULL PRIMARY KEY,
  utente_creazione VARCHAR(8) DEFAULT '',
  data_ora_creazione DATETIME,
  utente VARCHAR(8) DEFAULT '',
  data_ora DATETIME,
  id_origine INT DEFAULT 0,
  utn_codice VARCHAR(8) DEFAULT '',
  prg_codice VARCHAR(20) DEFAULT '',
  que_codice VARCHAR(20) DEFAULT '',
  layout LONGBLOB,
  UNIQUE KEY LAYDX_CHIAVE (utn_codice, prg_codice, que_codice)
);

-- Company settings of the production and label programs.
ALTER TABLE dit05 ADD COLUMN accorpa_ddt_conto_lavoro VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN assegna_costo_gesordp VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN assegnazione_produzione VARCHAR(40) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN avanzamento_fasi VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN scarico_prima_fase VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN genera_descrizione_cicli VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN notifica_prezzo_diverso VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN rda_esistenza_op VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN rda_impegnato_op VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN rda_ordinato_op VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN rda_scorta_massima_op VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN rda_scorta_minima_op VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN richiesta_autorizzazione_rda VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN tda_codice_produzione_presso_te VARCHAR(20) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN tipo_esplosione VARCHAR(60) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN tla_codice VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN tma_codice_finiti VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN tma_codice_materie_prime VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN tma_codice_principale VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN tmo_codice_finiti VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN tmo_codice_materie_prime VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN tmo_codice_movordp VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN top_codice VARCHAR(10) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN usa_top_codice VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN um_datconfas VARCHAR(20) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN utilizzo_equivalenti VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN utilizzo_varianti VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN varia_dsb_ordp VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN codice_articolo_etiart VARCHAR(40) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN codice_barre VARCHAR(40) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN colonne_etichette INT DEFAULT 1;
ALTER TABLE dit05 ADD COLUMN etiart_carattere_0 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_1 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_2 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_3 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_4 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_5 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_6 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_7 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_8 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_9 VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_carattere_virgola VARCHAR(4) DEFAULT '';
ALTER TABLE dit05 ADD COLUMN etiart_velocizzato VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN etichetta_extra VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit05 ADD COLUMN tlv_codice_etiart VARCHAR(4) DEFAULT '';

-- User settings of the production programs.
ALTER TABLE utn ADD COLUMN accettazione_ordini_produzione VARCHAR(2) DEFAULT 'no';
ALTER TABLE utn ADD COLUMN dip_codice VARCHAR(20) DEFAULT '';
ALTER TABLE utn ADD COLUMN visibilita_costi VARCHAR(20) DEFAULT '';

-- The sales print's header: the words of the declaration of intent by
-- language, and the note a document under VAT suspension closes with.
ALTER TABLE deslin ADD COLUMN dichiarazione_intento VARCHAR(120) DEFAULT '';
ALTER TABLE dit ADD COLUMN note_iva_sospensione TEXT;
-- "si": the sales print's subtotal rows carry the quantities' subtotal too.
ALTER TABLE dit ADD COLUMN subtotale_quantita_vendite VARCHAR(2) DEFAULT 'no';
-- The sales print's lots: "si" one lot a record; the expiry dates and
-- quantities in the list of lots, or none of the quantities.
ALTER TABLE dit ADD COLUMN stampa_lotto_singolo VARCHAR(2) DEFAULT 'no';
ALTER TABLE dit ADD COLUMN stampa_scadenza_quantita VARCHAR(2) DEFAULT 'si';
ALTER TABLE dit ADD COLUMN stampa_lotto_senza_quantita VARCHAR(2) DEFAULT 'no';
-- The lead text of a list of lots and the title of a configuration.
ALTER TABLE deslin ADD COLUMN lotto_matricola VARCHAR(40) DEFAULT '';
ALTER TABLE deslin ADD COLUMN configurazione VARCHAR(120) DEFAULT '';
-- The captions of the sales document print in the language.
ALTER TABLE deslin ADD COLUMN spett VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN dest VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN vs_codice VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN cod_frn VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN cod_cli VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN num_doc VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN data_doc VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN cod_art VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN um VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN qta VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN vs_art VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN contatto_commerciale VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN telefono VARCHAR(120) DEFAULT '';
ALTER TABLE deslin ADD COLUMN fax VARCHAR(120) DEFAULT '';
