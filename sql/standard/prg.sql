-- The standard program rows (record_standard 'si') the upgrade tool reloads
-- from the installation's exe folder: the programs with their default print
-- statements.
INSERT INTO prg (codice, descrizione, modulo, record_standard, testo_query) VALUES
('CONFEMAIL', 'Configurazione email utente', '1', 'si', NULL),
('DISORDP', 'Distinta di prelievo ordine di produzione', '5', 'si', 'select * from arc_ordinamento.disordp t where t.utn_codice = :utn_codice /*WHERE*/'),
('ETIART', 'Stampa etichette articoli', '5', 'si', 'select * from arc_ordinamento.etiart t where t.utn_codice = :utn_codice /*WHERE*/'),
('STACAR23', 'Stampa documento di carico', '5', 'si', NULL),
('STAMOVORDP', 'Stampa situazione materiali ordine di produzione', '5', 'si', NULL),
('STAORDPETI', 'Stampa etichetta ordine di produzione', '5', 'si', 'select opt.progressivo, ovt.cli_codice, concat(trim(nom.descrizione1), '' '', nom.descrizione2) cli_descrizione, nom.via,
concat(trim(nom.cap), '' '', trim(nom.citta), '' '', nom.provincia) cli_cap_citta_provincia, nom.tna_codice, tna.descrizione tna_descrizione,
case when ovt.descrizione1 <> '''' or ovt.via <> '''' then concat(trim(ovt.descrizione1), '' '', ovt.descrizione2) else concat(trim(nom.descrizione1), '' '', nom.descrizione2) end destinazione_descrizione,
case when ovt.descrizione1 <> '''' or ovt.via <> '''' then ovt.via else nom.via end destinazione_via,
case when ovt.descrizione1 <> '''' or ovt.via <> '''' then concat(trim(ovt.cap), '' '', trim(ovt.citta), '' '', ovt.provincia) else concat(trim(nom.cap), '' '', trim(nom.citta), '' '', nom.provincia) end destinazione_cap_citta_provincia,
case when ovt.descrizione1 <> '''' or ovt.via <> '''' then tna_destinazione.descrizione else tna.descrizione end destinazione_tna_descrizione,
opt.peso_lordo_etichetta, opt.peso_netto_etichetta, opt.numero_colli_etichetta, opt.art_codice,
concat(trim(art.descrizione1), '' '', art.descrizione2) art_descrizione,
case when opt.quantita_etichetta <> 0 then opt.quantita_etichetta when opt.quantita_evasa <> 0 then opt.quantita_evasa else opt.quantita end quantita_etichetta,
opt.progressivo_etichetta, opt.data_etichetta,
concat(opt.progressivo_etichetta, ''/'', date_format(opt.data_etichetta, ''%y%m%d'')) progressivo_etichetta_stampato
from arc_ordinamento.tabella t
inner join opt on opt.progressivo = t.campo_intero
left join ovt on ovt.progressivo = opt.ovr_progressivo
left join nom on nom.codice = ovt.cli_codice
left join tna on tna.codice = nom.tna_codice
left join tna tna_destinazione on tna_destinazione.codice = ovt.tna_codice
left join art on art.codice = opt.art_codice
where t.utn_codice = :utn_codice'),
('STAPREVCLI', 'Stampa preventivo cliente', '1', 'si', 'select pvr.configurazione, pvt.progressivo, pvr.riga, cnf.sequenza, tdo.descrizione tdo_descrizione,
pvt.cli_codice, nom.descrizione1 nom_descrizione1, nom.descrizione2 nom_descrizione2, nom.via nom_via,
concat(nom.cap, ''  '', nom.citta, ''  ('', nom.provincia, '')'') nom_localita, tna.descrizione tna_descrizione,
concat(''num. '', pvt.numero_documento, '' '', pvt.serie_documento, '' del '', date_format(pvt.data_documento, ''%d-%m-%Y'')) documento,
pvr.art_codice, concat(trim(pvr.descrizione1), '' '', pvr.descrizione2) art_descrizione, pvr.tum_codice, pvr.quantita,
pvr.prezzo, pvr.tsm_codice, pvr.tsm_codice_art, pvr.importo_sconto, pvr.importo, pvr.note,
tpa.descrizione tpa_descrizione, cnf.art_codice art_codice_cnf,
concat(trim(cnf.descrizione1), '' '', cnf.descrizione2) art_descrizione_cnf, cnf.tum_codice tum_codice_cnf,
cnf.quantita quantita_cnf, cnf.prezzo prezzo_cnf, cnf.tsm_codice tsm_codice_cnf, cnf.tsm_codice_art tsm_codice_art_cnf,
cnf.importo importo_cnf, cnf.note note_cnf, pvt.importo_sconto_finale, pvt.importo_sconto_cassa,
pvt.importo_spese_trasporto, pvt.importo_bollo, pvt.importo_spese_incasso, pvt.importo_spese_extra,
pvt.importo_totale_imponibile, pvt.importo_totale, tcd_apertura.note note_apertura, tcd_chiusura.note note_chiusura
from arc_ordinamento.tabella t
inner join pvt on pvt.progressivo = t.campo_intero
inner join pvr on pvr.progressivo = pvt.progressivo
inner join tdo on tdo.codice = pvt.tdo_codice
inner join nom on nom.codice = pvt.cli_codice
left join tna on tna.codice = nom.tna_codice
left join tpa on tpa.codice = pvt.tpa_codice
left join tcd tcd_apertura on tcd_apertura.codice = pvt.tcd_codice_apertura
left join tcd tcd_chiusura on tcd_chiusura.codice = pvt.tcd_codice_chiusura
left join cnf on cnf.configurazione = pvr.configurazione and pvr.configurazione <> ''''
left join art on art.codice = cnf.art_codice
where t.utn_codice = @utn_codice
/* NON MODIFICARE ORDER BY */');
