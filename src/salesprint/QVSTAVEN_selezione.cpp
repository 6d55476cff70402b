// The sales print run's queries: the selection of the document rows, the
// documents' templates and the documents with a zero total. The texts hold
// the kind's tables as placeholders ("x1x1" header, "x2x2" rows, "x3x3" the
// VAT summary or the template suffix), replaced from the kind table; every
// value the user typed or the session holds is a bound parameter.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TMyQuery.h"
#include "TRzCheckBox.h"
#include "ZZLIBRERIE_aperture.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// A party column of the selection: its name and its source for the
// customers, the nominatives' quotes and the suppliers' delivery notes;
// nullptr is the empty text.
struct colonna_parte {
    // The alias is the same for the three parties, so the code that reads a row asks for one field
    // name without knowing whose document it is.
    const char* nome;
    // An expression may name only tables that the party's joins bring in: cli, ind, arcl, cfg, tar
    // and lti for the customers, cli for the nominatives, frn and arf for the suppliers, besides
    // the tables common to all. Anything else makes the whole select fail.
    const char* clienti;
    const char* nominativi;
    const char* fornitori;
};

// The bank column of tba for the header's bank, else the customer's.
#define VX_BANCA(c)                                                                                                    \
    "coalesce((select tba_b." c " from tba tba_b where tba_b.codice = if(coalesce(x1x1.tba_codice, '') <> '', "        \
    "x1x1.tba_codice, cli.tba_codice)), '')"
// The header's bank detail when set, empty when the header names a bank by
// its ABI, else the customer's.
#define VX_DETTAGLIO_BANCA(c)                                                                                          \
    "case when coalesce(x1x1." c ", '') <> '' then x1x1." c " when coalesce(x1x1.codice_abi, '') <> '' then '' "       \
    "else coalesce(cli." c ", '') end"

// colonne_della_parte writes one select column for each entry, in this order. The x1x1 in the
// expressions is still a placeholder here and becomes the header table when the whole text is
// complete. To add a column, give it a source for each party or nullptr, and check that the
// source's table is joined in join_della_parte or join_selezione.
const colonna_parte colonne_parte[] = {
    {"importo_minimo_spedizione", "cli.importo_minimo_spedizione", "0", "0"},
    {"autorizzazione_email", "cli.autorizzazione_email", nullptr, nullptr},
    {"cli_contatto", "cli.contatto", nullptr, nullptr},
    {"arc_codice_articolo_cliente", "arcl.codice_articolo_cliente", nullptr, "arf.codice_articolo_fornitore"},
    {"arc_descrizione_art_cli", "arcl.descrizione_articolo_cliente", nullptr, "arf.descrizione_articolo_fornitore"},
    {"arc_codice_barre", "arcl.codice_barre", nullptr, nullptr},
    {"stampa_codice_articolo_cliente", "cli.stampa_codice_articolo_cliente", nullptr, nullptr},
    {"dettaglio_righe_bolla_ddt", "cli.dettaglio_righe_bolla_ddt", nullptr, nullptr},
    {"tba_codice_abi", VX_BANCA("codice_abi"), VX_BANCA("codice_abi"), nullptr},
    {"tba_codice_cab", VX_BANCA("codice_cab"), VX_BANCA("codice_cab"), nullptr},
    {"tba_iban", VX_BANCA("iban"), VX_BANCA("iban"), nullptr},
    {"tba_bic", VX_BANCA("bic"), VX_BANCA("bic"), nullptr},
    {"tba_cin", VX_BANCA("cin"), VX_BANCA("cin"), nullptr},
    {"tba_conto_corrente", VX_BANCA("conto_corrente"), VX_BANCA("conto_corrente"), nullptr},
    {"telefono_destinazione", "ind.telefono", nullptr, nullptr},
    {"telefono_01_destinazione", "ind.telefono_01", nullptr, nullptr},
    {"cellulare_destinazione", "ind.cellulare", nullptr, nullptr},
    {"fax_destinazione", "ind.fax", nullptr, nullptr},
    {"cli_note", "cli.note", nullptr, "frn.note"},
    {"cli_stampa_note", "cli.stampa_note", nullptr, "frn.stampa_note"},
    {"cli_tcd_codice_preventivi", "cli.tcd_codice_preventivi", nullptr, nullptr},
    {"cli_tcd_codice_ordini", "cli.tcd_codice_ordini", nullptr, nullptr},
    {"cli_tcd_codice_bolle", "cli.tcd_codice_bolle", nullptr, nullptr},
    {"cli_tcd_codice_ddt", "cli.tcd_codice_ddt", nullptr, nullptr},
    {"cli_tcd_codice_fatture", "cli.tcd_codice_fatture", nullptr, nullptr},
    {"cli_tcd_codice_note_credito", "cli.tcd_codice_note_credito", nullptr, nullptr},
    {"raggruppamento_fattura", "cli.raggruppamento_fattura", nullptr, nullptr},
    {"descrizione_esenzione_iva",
     "concat('vs. rif. n. ', coalesce(lti.numero_registrazione_cliente, ''), ' del ', "
     "coalesce(date_format(lti.data_registrazione_cliente, '%d-%m-%Y'), ''), ' ns. rif. n. ', "
     "coalesce(lti.numero_registrazione, ''), ' del ', coalesce(date_format(lti.data_registrazione, '%d/%m/%Y'), "
     "''))",
     nullptr, nullptr},
    {"descrizione_lettera_intento",
     "concat('protocollo dich. intento ', coalesce(lti.protocollo_dichiarazione, ''), ' ', "
     "coalesce(lti.progressivo_dichiarazione, ''))",
     nullptr, nullptr},
    {"codice_assegnato_cliente", "cli.codice_assegnato_cliente", nullptr, nullptr},
    {"riepilogo_conai", "cli.riepilogo_conai", nullptr, nullptr},
    {"stampa_prezzo_netto", "cli.stampa_prezzo_netto", nullptr, nullptr},
    {"stampa_prezzo_netto_tsm_codice", "cli.stampa_prezzo_netto_tsm_codice", nullptr, nullptr},
    {"valori_in_bolla", "cli.valori_in_bolla", nullptr, nullptr},
    {"stampa_prezzo", "x1x1.stampa_prezzo", "x1x1.stampa_prezzo", "x1x1.stampa_prezzo"},
    {"cin", VX_DETTAGLIO_BANCA("cin"), nullptr, nullptr},
    {"codice_abi", "if(coalesce(x1x1.codice_abi, '') <> '', x1x1.codice_abi, coalesce(cli.codice_abi, ''))", nullptr,
     nullptr},
    {"codice_cab", "if(coalesce(x1x1.codice_cab, '') <> '', x1x1.codice_cab, coalesce(cli.codice_cab, ''))", nullptr,
     nullptr},
    {"conto_corrente", VX_DETTAGLIO_BANCA("conto_corrente"), nullptr, nullptr},
    {"iban", VX_DETTAGLIO_BANCA("iban"), nullptr, nullptr},
    {"bic", VX_DETTAGLIO_BANCA("bic"), nullptr, nullptr},
    {"cli_tzo_codice", "cli.tzo_codice", nullptr, nullptr},
    {"nom_codice_raggruppamento", "cli.nom_codice_raggruppamento", nullptr, nullptr},
    {"importo_saldo_cliente", "coalesce(cfg.importo_saldo, 0) + coalesce(F_FIDO_FATTURARE(cli.codice), 0)", "0", "0"},
    {"cli_tps_codice", "cli.tps_codice", nullptr, nullptr},
    {"tar_codice", "cli.tar_codice", nullptr, nullptr},
    {"cli_tar_descrizione", "tar.descrizione", nullptr, nullptr},
    {"cointestatario", "ind.cointestatario", "'no'", "'no'"},
    {"codice_fiscale_cointestatario", "ind.codice_fiscale", nullptr, nullptr},
    // The customer's subscriber codes at the couriers and at the carrier.
    {"cli_brt_abbonato", "cli.brt_abbonato", nullptr, nullptr},
    {"cli_sda_abbonato", "cli.sda_abbonato", nullptr, nullptr},
    {"cli_tnt_abbonato", "cli.tnt_abbonato", nullptr, nullptr},
    {"cli_tsp_abbonato", "cli.tsp_abbonato", nullptr, nullptr},
};

#undef VX_BANCA
#undef VX_DETTAGLIO_BANCA

// The head of the select: the sort columns, the header, document code and
// row columns up to the party's.
constexpr const char* colonne_testa = R"(select x1x1.data_documento, x1x1.serie_documento, x1x1.numero_documento,
x1x1.progressivo, x2x2.sequenza, x2x2.riga, x1x1.situazione situazione_testata,
tma_partenza.via via_deposito_partenza, tma_partenza.cap cap_deposito_partenza,
tma_partenza.citta citta_deposito_partenza, tma_partenza.provincia provincia_deposito_partenza,
x1x1.stampa_solo_destinazione, x1x1.cli_codice_fatturazione, x1x1.ind_codice_fatturazione, tdo.note_saldo,
x1x1.contatto_commerciale, x1x1.tdo_codice, x1x1.cli_codice, x1x1.tpa_codice, tdo.stampa_situazione_evaso,
tdo.stampa_ordini_aperti, x1x1.tva_codice, x2x2.riga_ddt, tdo.documento_allegato, tdo.emissione_scontrino,
tdo.scontrino_totale, x1x1.iva_sospensione,
if(coalesce(tdo.dit_codice_collegato, '') <> '' and coalesce(tdo.cli_codice_collegato, '') <> '',
   tdo.dit_codice_collegato, tdocoll.dit_codice) tdo_dit_codice_collegato,
if(coalesce(tdo.dit_codice_collegato, '') <> '' and coalesce(tdo.cli_codice_collegato, '') <> '',
   tdo.cli_codice_collegato, tdocoll.cli_codice) tdo_cli_codice_collegato,
tdo.allegati_non_interattivi, tdo.numerazione_fiscale, tdo.marchio_percorso, tdo.oggetto_mail,
tdo.indicazione_deposito_partenza, tdo.cartella_allegati_automatici, tdo.durc_obbligatorio, x1x1.codice_cup,
x1x1.codice_cig, tni.nomenclatura nomenclatura_combinata, &ind_partita_iva ind_partita_iva, x1x1.indirizzo,
x1x1.descrizione1, x1x1.descrizione2, x1x1.via, x1x1.via_01, x1x1.cap, x1x1.citta, x1x1.provincia,
x1x1.tna_codice, tna.descrizione tna_descrizione, x1x1.tag_codice, x1x1.tag_codice_ca, x1x1.codice_contratto,
x1x1.tcd_codice_apertura, x1x1.tdo_codice_differite, x1x1.tcd_codice_chiusura, x1x1.tpo_codice,
x1x1.tsp_codice, x1x1.data_inizio_trasporto, x1x1.ora_inizio_trasporto, x1x1.minuto_inizio_trasporto,
x1x1.tmo_codice, x1x1.data_inizio_conteggio,
x2x2.note, x2x2.note_art, x2x2.ignora_note_art,
coalesce(100 - tsm_testata.percentuale_totale, 0) percentuale_sconto_finale, tmr.descrizione tmr_descrizione,
coalesce(nullif(:lingua_stampa, ''), nullif(arc.utn.codice_lingua, ''), nom.codice_lingua) codice_lingua,
case x1x1.tipo_documento
  when 'preventivo' then coalesce(nullif(nom.e_mail_preventivi_clienti, ''), nullif(nom.e_mail_vendite, ''),
                                  nom.e_mail_amministrazione, '')
  when 'ordine' then coalesce(nullif(nom.e_mail_ordini_clienti, ''), nullif(nom.e_mail_vendite, ''),
                              nom.e_mail_amministrazione, '')
  when 'bolla' then coalesce(nullif(nom.e_mail_vendite, ''), nom.e_mail_amministrazione, '')
  when 'corrispettivo' then coalesce(nullif(nom.e_mail_vendite, ''), nom.e_mail_amministrazione, '')
  when 'ddt' then coalesce(nullif(nom.e_mail_vendite, ''), nom.e_mail_amministrazione, '')
  when 'ddt fornitori' then coalesce(nom.e_mail_amministrazione, '')
  else coalesce(nullif(nom.e_mail_fatture, ''), nullif(nom.e_mail_vendite, ''), nom.e_mail_amministrazione, '')
end email,
nom.email_conoscenza_vendite nom_email_conoscenza_vendite, x1x1.tba_codice, tdo.invio_pec, tdo.user_host_pec,
tdo.e_mail_conoscenza tdo_e_mail_conoscenza, x1x1.tsm_codice_sconto, x1x1.importo_incassato, x1x1.incasso_saldo,
x2x2.stampa_configurazioni, x2x2.prezzi_configurazione, x1x1.importo_totale, x1x1.importo_totale_iva,
x1x1.importo_totale_imponibile, x1x1.importo_ritenuta, tpe.descrizione tpe_descrizione, x2x2.tipo_movimento,
x1x1.causale_trasporto,
x2x2.art_codice, x2x2.quantita, art.tum_codice tum_codice_base, lsa.prezzo valore_costo_standard,
x2x2.tum_codice, tum.descrizione tum_descrizione, x2x2.tum_quantita_base,
tum.descrizione_lingua_01 tum_descrizione_01, tum.descrizione_lingua_02 tum_descrizione_02,
tum.descrizione_lingua_03 tum_descrizione_03, tum.descrizione_lingua_04 tum_descrizione_04,
tum.descrizione_lingua_05 tum_descrizione_05, x2x2.documento_origine, x2x2.doc_progressivo_origine,
x2x2.doc_riga_origine, x1x1.cambio, x1x1.tsm_codice codice_sconto_cassa, x1x1.tiv_codice tiv_codice_testata,
tiv.richiesta_esenzione, x2x2.descrizione1 doc_descrizione1, x2x2.descrizione2 doc_descrizione2,
x1x1.fattura_pro_forma, x2x2.configurazione,
if(coalesce(x2x2.stampare_riga, '') = 'si', x2x2.prezzo, 0) prezzo,
if(coalesce(x2x2.stampare_riga, '') = 'si', tsm.percentuale_totale, 0) tsm_percentuale_totale,
if(coalesce(x2x2.stampare_riga, '') = 'si', x2x2.importo_sconto, 0) importo_sconto_riga,
if(coalesce(x2x2.stampare_riga, '') = 'si', x2x2.importo, 0) importo,
if(coalesce(x2x2.stampare_riga, '') = 'si', x2x2.tsm_codice, '') tsm_codice,
if(coalesce(x2x2.stampare_riga, '') = 'si', tsm.descrizione, '') tsm_descrizione,
if(coalesce(x2x2.stampare_riga, '') = 'si', x2x2.tsm_codice_art, '') tsm_codice_art,
x2x2.importo importo_subtotale,
x1x1.note note_testata, x1x1.soggetto_addebito_enasarco, tiv_righe.percentuale tiv_righe_percentuale,
x1x1.percentuale_cassa_professionist, x1x1.importo_cassa_professionisti, x1x1.importo_enasarco, x1x1.tma_codice,
x1x1.e_mail_conoscenza, x1x1.gestione_alimentari, x2x2.formula, x2x2.totale_progressivo, x1x1.no_conai,
x1x1.tcc_codice, x2x2.data_riferimento_conai, x2x2.riga_origine_conai, x2x2.quantita_unitaria_conai,
x2x2.quantita_conai, x2x2.percentuale_esenzione_conai,
)";

// The columns after the party's.
constexpr const char* colonne_coda = R"(
tdo.note_cliente tdo_note_cliente, tsp.tipo tsp_tipo, tsp.descrizione tsp_descrizione,
tsp.tipo_corriere tsp_tipo_corriere, tsp.descrizione_lingua_01 tsp_descrizione_lingua_01,
tsp.descrizione_lingua_02 tsp_descrizione_lingua_02, tsp.descrizione_lingua_03 tsp_descrizione_lingua_03,
tsp.descrizione_lingua_04 tsp_descrizione_lingua_04, tsp.descrizione_lingua_05 tsp_descrizione_lingua_05,
tsp.descrizione1 tsp_descrizione1, tsp.descrizione2 tsp_descrizione2, tsp.via tsp_via, tsp.cap tsp_cap,
tsp.citta tsp_citta, tsp.provincia tsp_provincia, tsp.data_scadenza_durc tsp_data_scadenza_durc,
tsp.tipo_lingua_01 tsp_tipo_lingua_01, tsp.tipo_lingua_02 tsp_tipo_lingua_02, tsp.tipo_lingua_03 tsp_tipo_lingua_03,
tsp.tipo_lingua_04 tsp_tipo_lingua_04, tsp.tipo_lingua_05 tsp_tipo_lingua_05,
tpo.descrizione tpo_descrizione, tpo.descrizione_lingua_01 tpo_descrizione_lingua_01,
tpo.descrizione_lingua_02 tpo_descrizione_lingua_02, tpo.descrizione_lingua_03 tpo_descrizione_lingua_03,
tpo.descrizione_lingua_04 tpo_descrizione_lingua_04, tpo.descrizione_lingua_05 tpo_descrizione_lingua_05,
tab.descrizione tab_descrizione, tab.descrizione_lingua_01 tab_descrizione_lingua_01,
tab.descrizione_lingua_02 tab_descrizione_lingua_02, tab.descrizione_lingua_03 tab_descrizione_lingua_03,
tab.descrizione_lingua_04 tab_descrizione_lingua_04, tab.descrizione_lingua_05 tab_descrizione_lingua_05,
tdo.note_articolo tdo_note_articolo, tdo.descrizioni_articolo_unite tdo_descrizioni_articolo_unite,
tdo.data_inizio_trasporto tdo_data_inizio_trasporto, tdo.ora_inizio_trasporto tdo_ora_inizio_trasporto,
tdo.causale_trasporto tdo_causale_trasporto, tdo.causale_trasporto_lingua_01, tdo.causale_trasporto_lingua_02,
tdo.causale_trasporto_lingua_03, tdo.causale_trasporto_lingua_04, tdo.causale_trasporto_lingua_05,
tdo.descrizione_documento tdo_descrizione_documento,
tdo.descrizione_documento_lingua_01 tdo_descrizione_doc_lingua_01,
tdo.descrizione_documento_lingua_02 tdo_descrizione_doc_lingua_02,
tdo.descrizione_documento_lingua_03 tdo_descrizione_doc_lingua_03,
tdo.descrizione_documento_lingua_04 tdo_descrizione_doc_lingua_04,
tdo.descrizione_documento_lingua_05 tdo_descrizione_doc_lingua_05,
tdo.descrizione_documento_pro_forma tdo_descrizione_doc_pro_forma, tdo.lotti_singola_riga tdo_lotti_singola_riga,
art.descrizione1 art_descrizione1, art.descrizione2 art_descrizione2,
art.descrizione1_lingua_01 art_descrizione1_lingua_01, art.descrizione1_lingua_02 art_descrizione1_lingua_02,
art.descrizione1_lingua_03 art_descrizione1_lingua_03, art.descrizione1_lingua_04 art_descrizione1_lingua_04,
art.descrizione1_lingua_05 art_descrizione1_lingua_05, art.descrizione2_lingua_01 art_descrizione2_lingua_01,
art.descrizione2_lingua_02 art_descrizione2_lingua_02, art.descrizione2_lingua_03 art_descrizione2_lingua_03,
art.descrizione2_lingua_04 art_descrizione2_lingua_04, art.descrizione2_lingua_05 art_descrizione2_lingua_05,
art.stampa_lotti_consecutivi, art.tipo_articolo art_tipo_articolo, art.tub_codice art_tub_codice,
if(coalesce(x2x2.artp_codice, '') <> '', artp.codice_alternativo, art.codice_alternativo) art_codice_alternativo,
art.pezzi_confezione art_pezzi_confezione, art.stampa_note_vendite art_stampa_note_vendite, art.note art_note,
art.note_lingua_01 art_note_lingua_01, art.note_lingua_02 art_note_lingua_02, art.note_lingua_03 art_note_lingua_03,
art.note_lingua_04 art_note_lingua_04, art.note_lingua_05 art_note_lingua_05, art.peso_lordo art_peso_lordo,
art.peso_netto art_peso_netto, x2x2.peso_netto_riga, art.volume art_volume,
art.percentuale_oscillazione_cambio art_perc_oscillazione_cambio,
(select bar.codice_barre from bar where bar.art_codice = x2x2.art_codice and bar.codice_interno = 'si'
 order by bar.id limit 1) codice_barre,
case when x1x1.tipo_documento = 'fattura differita' and x2x2.documento_origine = 'ddt ven' then
       (select o_dvr.documento_origine from dvr o_dvr where o_dvr.progressivo = x2x2.doc_progressivo_origine
        and o_dvr.riga = x2x2.doc_riga_origine)
     when x1x1.tipo_documento = 'fattura differita' and x2x2.documento_origine = 'bolla ven' then
       (select o_bvr.documento_origine from bvr o_bvr where o_bvr.progressivo = x2x2.doc_progressivo_origine
        and o_bvr.riga = x2x2.doc_riga_origine)
end fadv_documento_origine,
case when x1x1.tipo_documento = 'fattura differita' and x2x2.documento_origine = 'ddt ven' then
       (select o_dvr.doc_progressivo_origine from dvr o_dvr where o_dvr.progressivo = x2x2.doc_progressivo_origine
        and o_dvr.riga = x2x2.doc_riga_origine)
     when x1x1.tipo_documento = 'fattura differita' and x2x2.documento_origine = 'bolla ven' then
       (select o_bvr.doc_progressivo_origine from bvr o_bvr where o_bvr.progressivo = x2x2.doc_progressivo_origine
        and o_bvr.riga = x2x2.doc_riga_origine)
end fadv_doc_progressivo_origine,
tpe.in_fattura,
coalesce((select sum(if(coalesce(nom.partita_iva, '') = '', r_eco.importo + r_eco.importo_iva, r_eco.importo))
          from x2x2 r_eco where r_eco.progressivo = x1x1.progressivo and r_eco.importo < 0
          and r_eco.utilizzato_ecobonus = 'no'), 0) importo_acconti_ecobonus,
x1x1.percentuale_ecobonus
)";

// The origin order row of the current row, for each origin: the expression
// `colonna` over ovr_oc with the order date ovt_oc.data_documento and the
// date of the document ("DATA") of the origin.
QString oscillazione(const QString& colonna, bool con_valuta)
{
    // With the condition, an order row whose tva_codice is empty gives null instead of a value.
    // The code column itself is asked for without it, so there the empty code comes through.
    const QString valuta = con_valuta ? QStringLiteral(" and ovr_oc.tva_codice <> ''") : QString();
    // QString::replace changes the string it is called on, so each branch works on a copy of its
    // own: the first puts the order's date in place of DATA, the second the DDT's. An expression
    // without DATA comes out the same in both.
    const auto da_ordine = QString(colonna).replace(QStringLiteral("DATA"), QStringLiteral("ovt_oc.data_documento"));
    const auto da_ddt = QString(colonna).replace(QStringLiteral("DATA"), QStringLiteral("dvt_oc.data_documento"));
    // A row taken straight from an order finds the order row by its origin number and row. A row
    // taken from a DDT first finds the DDT row and then, through that row's own origin, the order
    // row, provided the DDT row came from an order. The case has no else, so any other origin
    // gives null. Each branch is a scalar subquery and must find at most one row.
    return QStringLiteral("case x2x2.documento_origine\n"
                          "  when 'ordine ven' then (select ") +
        da_ordine +
        QStringLiteral(" from ovr ovr_oc inner join ovt ovt_oc on ovt_oc.progressivo = ovr_oc.progressivo\n"
                       "    where ovr_oc.progressivo = x2x2.doc_progressivo_origine and ovr_oc.riga = "
                       "x2x2.doc_riga_origine") +
        valuta + QStringLiteral(")\n  when 'ddt ven' then (select ") + da_ddt +
        QStringLiteral(" from dvr dvr_oc inner join dvt dvt_oc on dvt_oc.progressivo = dvr_oc.progressivo\n"
                       "    inner join ovr ovr_oc on ovr_oc.progressivo = dvr_oc.doc_progressivo_origine and "
                       "ovr_oc.riga = dvr_oc.doc_riga_origine\n"
                       "    inner join ovt ovt_oc on ovt_oc.progressivo = ovr_oc.progressivo\n"
                       "    where dvr_oc.progressivo = x2x2.doc_progressivo_origine and dvr_oc.riga = "
                       "x2x2.doc_riga_origine and dvr_oc.documento_origine = 'ordine ven'") +
        valuta + QStringLiteral(")\nend");
}

QString colonne_oscillazione()
{
    // The limit keeps the subquery scalar even if several rates are stored for the same code and
    // day; DATA is left open for oscillazione to fill.
    const QString cambio = QStringLiteral(
        "(select tvf.cambio from tvf where tvf.tva_codice = ovr_oc.tva_codice and tvf.data = DATA limit 1)");
    QString ordine = cambio;
    // The date is fixed to the order's before oscillazione sees the text, so its own replacement
    // finds nothing more to do and both branches read the rate of the order's day.
    ordine.replace(QStringLiteral("DATA"), QStringLiteral("ovt_oc.data_documento"));
    // The two rates differ only for a row that came through a DDT. With an order of 3 March
    // delivered on 20 March, cambio_documento_oscill_cambio is read at the 20th and
    // cambio_ordine_oscill_cambio at the 3rd; for a row straight from the order both are read at
    // the 3rd. The trailing comma is needed because more columns follow.
    return oscillazione(QStringLiteral("ovr_oc.tva_codice"), false) + QStringLiteral(" tva_codice_oc,\n") +
        oscillazione(QStringLiteral("ovr_oc.prezzo"), true) + QStringLiteral(" prezzo_oc,\n") +
        oscillazione(QStringLiteral("ovr_oc.percentuale_oscillazione_cambio"), true) +
        QStringLiteral(" perc_oscillazione_cambio_oc,\n") + oscillazione(cambio, true) +
        QStringLiteral(" cambio_documento_oscill_cambio,\n") +
        oscillazione(QStringLiteral("(select tva.cambio_oscillazione_cambi from tva where tva.codice = "
                                    "ovr_oc.tva_codice)"),
                     true) +
        QStringLiteral(" cambio_ordine_oscill_cambio_tva,\n") + oscillazione(ordine, true) +
        QStringLiteral(" cambio_ordine_oscill_cambio,\n");
}

// Whose document is printed. The value picks the party's columns, its joins and the filters that
// may be applied, so the three must stay in step when one is added.
enum class lato { clienti, nominativi, fornitori };

lato parte_del_tipo(const QString& tipo)
{
    // Two kinds are told apart by their text and everything else counts as a customer's document,
    // so a new kind gets the customer joins unless it is named here.
    if (tipo == QLatin1String("ddt fornitori"))
        return lato::fornitori;
    if (tipo == QLatin1String("preventivo nominativi"))
        return lato::nominativi;
    return lato::clienti;
}

QString colonne_della_parte(lato p)
{
    QStringList colonne;
    for (const colonna_parte& c : colonne_parte) {
        const char* sorgente = p == lato::clienti ? c.clienti : p == lato::nominativi ? c.nominativi : c.fornitori;
        // A missing source becomes an empty text under the same alias rather than a missing
        // column, so reading the field works for every party. Such a column reads as empty, which
        // matters to tests written as different from "no".
        colonne << (sorgente ? QString::fromUtf8(sorgente) : QStringLiteral("''")) + u' ' + QLatin1String(c.nome);
    }
    // The last column needs its comma too, because colonne_coda goes straight on with the next
    // one.
    return colonne.join(QStringLiteral(",\n")) + u',';
}

QString join_della_parte(lato p)
{
    switch (p) {
    case lato::clienti:
        // The inner joins make the customer record and its cfg row of kind 'C' a condition: a
        // document without either is not selected. The delivery address, the customer's article
        // codes and tar are optional. arcl is joined on customer and article together; on the
        // customer alone each row would be repeated for every article coded for that customer.
        return QStringLiteral(
            "inner join cli on cli.codice = x1x1.cli_codice\n"
            "left join ind on ind.cli_codice = x1x1.cli_codice and ind.indirizzo = x1x1.indirizzo\n"
            "left join arcl on arcl.cli_codice = x1x1.cli_codice and arcl.art_codice = x2x2.art_codice\n"
            "inner join cfg on cfg.tipo = 'C' and cfg.codice = x1x1.cli_codice\n"
            "left join tar on tar.codice = cli.tar_codice\n");
    // A nominative need not have a customer record, so the left join keeps the document and leaves
    // the cli columns null.
    case lato::nominativi: return QStringLiteral("left join cli on cli.codice = x1x1.cli_codice\n");
    case lato::fornitori:
        // On these documents x1x1.cli_codice holds the supplier's code, which is why frn and arf
        // are joined on it.
        return QStringLiteral(
            "inner join frn on frn.codice = x1x1.cli_codice\n"
            "left join arf on arf.frn_codice = x1x1.cli_codice and arf.art_codice = x2x2.art_codice\n");
    }
    return {};
}

QString sostituisci_tabelle(QString testo, const tipo_documento_vendita* t, const QString& x3x3)
{
    // The argument is a copy, so the caller's text is untouched. The replacement is plain text and
    // also works inside a longer name: template_x3x3 becomes the column with the suffix passed in.
    // It has to run before the text reaches the database, where no table has a placeholder's name.
    return testo.replace(QStringLiteral("x1x1"), t->testata())
        .replace(QStringLiteral("x2x2"), t->righe())
        .replace(QStringLiteral("x3x3"), x3x3);
}

// For these kinds the filters leave out what is 'annullato'; the others are filtered by whether
// they are still 'inserito'.
bool tipo_con_righe_annullabili(const tipo_documento_vendita* t) { return t->preventivo_o_ordine(); }

} // namespace

// "00" forces the base texts: it is none of the codes "01" to "05" for which descrizione_origine
// looks up a translation. The empty text leaves the choice to the select, which takes the user's
// language when set and otherwise the nominative's.
QString TSTAVEN::lingua_stampa() const { return v_stampa_italiano->Checked() ? QStringLiteral("00") : QString(); }

namespace {

// The select's columns: the header's and the rows', the exchange
// oscillation's and the party's.
QString colonne_selezione(lato p)
{
    // The pieces are joined as they stand, so every one but the last ends with a comma and the
    // last with none. colonne_testa must stay first: ordina_selezione sorts by column position and
    // counts on date, series, number, progressivo, sequence and row being columns 1 to 6.
    QString t = QString::fromUtf8(colonne_testa);
    // Only the customers' joins include ind, so for the other parties the column has to be a
    // constant; naming ind there would make the select fail.
    t.replace(QStringLiteral("&ind_partita_iva"),
              p == lato::clienti ? QStringLiteral("ind.partita_iva") : QStringLiteral("''"));
    t += colonne_oscillazione();
    // These two article discount columns are what catena_sconti reads for the second link of the
    // chain.
    t += QStringLiteral("tsm_art.descrizione tsm_art_descrizione, tsm_art.percentuale_totale "
                        "tsm_art_percentuale_totale, tmo.descrizione tmo_descrizione, nom.lingua, "
                        "tna_nom.codice_iso, tna_nom.notazione_americana,\n");
    t += colonne_della_parte(p);
    t += QString::fromUtf8(colonne_coda);
    return t;
}

// The tables the select joins to the rows.
QString join_selezione(lato p)
{
    QString t;
    // The select runs over the document rows. Inner joins are used where a record is required: the
    // session user, the header, the document code, the nominative and its country; a row lacking
    // one is not selected. The article is a left join because text rows have none. The standard
    // cost is the lsa price of the company's cost list whose validity, both ends included, covers
    // the document date; overlapping periods would return the same row twice.
    t += QStringLiteral(
        "from x2x2\n"
        "inner join arc.utn on arc.utn.codice = :utn_codice\n"
        "inner join x1x1 on x1x1.progressivo = x2x2.progressivo\n"
        "inner join tdo on tdo.codice = x1x1.tdo_codice\n"
        "left join tag on tag.codice = x1x1.tag_codice\n"
        "left join tpe on tpe.codice = x1x1.tpe_codice\n"
        "left join tab on tab.codice = x1x1.tab_codice\n"
        "left join tpo on tpo.codice = x1x1.tpo_codice\n"
        "left join tsp on tsp.codice = x1x1.tsp_codice\n"
        "left join tmo on tmo.codice = x1x1.tmo_codice\n"
        // The header's deposit: where the goods leave from.
        "left join tma tma_partenza on tma_partenza.codice = x1x1.tma_codice\n"
        "left join tiv on tiv.codice = x1x1.tiv_codice\n"
        "left join art on art.codice = x2x2.art_codice\n"
        "left join tum on tum.codice = x2x2.tum_codice\n"
        "left join tsm tsm_testata on tsm_testata.codice = x1x1.tsm_codice_sconto\n"
        "left join tsm tsm_art on tsm_art.codice = x2x2.tsm_codice_art\n"
        "left join tsm on tsm.codice = x2x2.tsm_codice\n"
        "inner join nom on nom.codice = x1x1.cli_codice\n"
        "inner join tna tna_nom on tna_nom.codice = nom.tna_codice\n"
        "left join tdocoll on tdocoll.tdo_codice = x1x1.tdo_codice and tdocoll.cli_codice = x1x1.cli_codice\n"
        "left join artp on artp.codice = x2x2.artp_codice\n"
        "left join lsa on lsa.art_codice = x2x2.art_codice and lsa.tla_codice = (select "
        "dit05.tla_codice_costo_standard from arc.dit05 where dit05.codice = @dit_codice) and x1x1.data_documento "
        "between lsa.data_inizio and lsa.data_fine\n");
    t += join_della_parte(p);
    // tni and tmr hang on the article, so they follow the join of art. tiv appears twice in the
    // select: once for the header's code and here, as tiv_righe, for the row's.
    t += QStringLiteral("left join tna on tna.codice = x1x1.tna_codice\n"
                        "left join tni on tni.codice = art.tni_codice\n"
                        "left join tmr on tmr.codice = art.tmr_codice\n"
                        "left join tiv tiv_righe on tiv_righe.codice = x2x2.tiv_codice\n");
    // lti feeds only the two exemption texts of the customers' columns; a supplier's document has
    // no use for it.
    if (p != lato::fornitori)
        t += QStringLiteral("left join lti on lti.progressivo = x1x1.lti_progressivo\n");
    return t;
}

} // namespace

void TSTAVEN::costruisci_query_selezione()
{
    const lato p = parte_del_tipo(tipo_documento);
    // The where clause comes last in this text so that the filters of applica_criteri can still be
    // added to it.
    const QString t = colonne_selezione(p) + join_selezione(p) + condizioni_selezione();
    // The query is closed before its text changes, as an open data set belongs to the old text.
    query->Close();
    query->SQL().set_Text(sostituisci_tabelle(t, tipo_, tipo_->riepilogo_iva()));
    // The order of these steps is fixed: the party's filters belong to the where clause and must
    // go in before the order by, and the parameters are bound once the text that names them is
    // complete.
    applica_criteri(query);
    ordina_selezione();
    lega_parametri_selezione();
}

// The single document, else the batch ranges, and the run's filters.
QString TSTAVEN::condizioni_selezione() const
{
    // Every branch below starts its text with "and" except the first, which opens the clause with
    // "where". A new condition must therefore come after the test for a single document, and each
    // parameter it names must be bound in lega_parametri_selezione.
    const lato p = parte_del_tipo(tipo_documento);
    const bool singolo = progressivo_passato != 0;
    const bool prima_stampa = v_tipo_stampa->Text() == QLatin1String("stampa");
    QString t;
    if (singolo) {
        t += QStringLiteral("where x1x1.progressivo = :progressivo\n");
    } else {
        t += QStringLiteral("where x1x1.tipo_documento = :tipo_documento\n"
                            "and x1x1.numero_documento between :dal_numero_documento and :al_numero_documento\n"
                            "and x1x1.serie_documento between :dalla_serie_documento and :alla_serie_documento\n"
                            "and (x1x1.data_documento between :dalla_data_documento and :alla_data_documento");
        // A blank start date means that no lower limit is wanted, and then undated documents are
        // taken too. They need a condition of their own because a null date is never between two
        // values.
        t += v_dalla_data_documento->Date().isValid() ? QStringLiteral(")\n")
                                                      : QStringLiteral(" or x1x1.data_documento is null)\n");
    }
    t += QStringLiteral("and tdo.fattura_professionisti = :fattura_professionisti\n");
    // The condition names cli, which is not joined for suppliers, so it has to be left out for
    // them.
    if (p != lato::fornitori && !v_autorizzazione_email->Checked())
        t += QStringLiteral("and cli.autorizzazione_email = 'no'\n");
    // Quotes and orders are filtered by the state of each row, so a document can print with its
    // cancelled rows missing. The other kinds are filtered by the header: a first print takes the
    // documents of the active year still 'inserito', a reprint those that have left that state, in
    // any year. This holds for a single document as well.
    if (tipo_con_righe_annullabili(tipo_)) {
        t += QStringLiteral("and x2x2.situazione <> 'annullato'\n");
        // For the customer's copy, a document whose code asks for acceptance is left out until it
        // has been accepted; codes that do not ask for it pass.
        if (v_stampa_cliente->Checked())
            t += QStringLiteral("and (tdo.richiesta_accettazione = 'no' or\n"
                                "(tdo.richiesta_accettazione = 'si' and x1x1.accettato = 'si'))\n");
    } else if (prima_stampa) {
        t += QStringLiteral("and x1x1.ese_codice = :ese_codice and x1x1.situazione = 'inserito'\n");
    } else {
        t += QStringLiteral("and x1x1.situazione <> 'inserito'\n");
    }
    // Consignment invoices and the others never share a run. The row code depends on it: note_riga
    // and nota_conto_vendita look at the same check box, not at the single document.
    t += v_fattura_conto_vendita->Checked() ? QStringLiteral("and x1x1.fattura_conto_vendita = 'si'\n")
                                            : QStringLiteral("and x1x1.fattura_conto_vendita <> 'si'\n");
    if (p != lato::nominativi && !v_nom_codice_raggruppamento->Text().isEmpty())
        t += QStringLiteral("and cli.nom_codice_raggruppamento = :nom_codice_raggruppamento\n");
    // One line of the VAT summary with this code is enough to select the whole document. A join in
    // place of the exists would repeat each row for every matching summary line.
    if (!v_tiv_codice->Text().isEmpty())
        t += QStringLiteral("and exists(select id from x3x3 where x3x3.tiv_codice = :tiv_codice and "
                            "x3x3.progressivo = x1x1.progressivo)\n");
    if (tipo_->fattura_o_nota_credito())
        t += QStringLiteral("and x2x2.no_fattura <> 'si'\n");
    // The second half keeps the text rows. They have no article, so art.tipo_articolo is null, the
    // comparison gives null and the first half alone would drop them.
    if (tipo_documento::bolla_o_ddt(tipo_documento) && stampa_ddt_articoli_non_fiscali == QLatin1String("no"))
        t += QStringLiteral("and (art.tipo_articolo <> 'non fiscale' or x2x2.art_codice = '')\n");
    return t;
}

void TSTAVEN::ordina_selezione()
{
    // The numbers are column positions. Whatever comes first, the first four are the same for all
    // rows of a document, so its rows stay together in sequence and row order. The running
    // subtotals and the origin texts printed once per run of rows rely on that.
    const QString numerazione = v_ordinamento_numerazione->Text();
    if (numerazione == QLatin1String("descrizione cliente"))
        query->SQL().Add(QStringLiteral("order by nom.descrizione1,1,2,3,4,5,6"));
    else if (numerazione == QLatin1String("codice cliente"))
        query->SQL().Add(QStringLiteral("order by nom.codice,1,2,3,4,5,6"));
    else
        query->SQL().Add(QStringLiteral("order by 1,2,3,4,5,6"));
}

void TSTAVEN::lega_parametri_selezione()
{
    // These three are in the text of every run and can be bound without a test. The ones further
    // down exist only when condizioni_selezione wrote their condition.
    query->ParamByName(QStringLiteral("lingua_stampa"))->set_AsString(lingua_stampa());
    query->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    query->ParamByName(QStringLiteral("fattura_professionisti"))->set_AsString(fattura_professionisti);
    // Follows the same test as the text: a single document has just :progressivo, a batch has the
    // kind and the ranges. Binding the other group would ask for parameters that are not there.
    if (progressivo_passato != 0)
        query->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(int(progressivo_passato));
    else
        lega_intervalli(query);
    // FindParam gives a null pointer when the text has no such parameter, where ParamByName would
    // raise an error. The year, for example, is in the text of a first print but not of a reprint.
    if (TParam* e = query->FindParam(QStringLiteral("ese_codice")))
        e->set_AsString(ARC->esercizio.esercizio_attivo);
    if (TParam* r = query->FindParam(QStringLiteral("nom_codice_raggruppamento")))
        r->set_AsString(v_nom_codice_raggruppamento->Text());
    if (TParam* i = query->FindParam(QStringLiteral("tiv_codice")))
        i->set_AsString(v_tiv_codice->Text());
}

// The batch ranges: numbers as integers, series as texts, dates as dates (a
// blank start takes every date).
void TSTAVEN::lega_intervalli(TMyQuery* q)
{
    // The batch check on zero totals and the one on templates use these names too, through
    // lega_lotto, so renaming a range parameter means changing its text in both condition
    // builders.
    q->ParamByName(QStringLiteral("tipo_documento"))->set_AsString(tipo_documento);
    q->ParamByName(QStringLiteral("dal_numero_documento"))->set_AsLargeInt(qint64(v_dal_numero_documento->Value()));
    q->ParamByName(QStringLiteral("al_numero_documento"))->set_AsLargeInt(qint64(v_al_numero_documento->Value()));
    q->ParamByName(QStringLiteral("dalla_serie_documento"))->set_AsString(v_dalla_serie_documento->Text());
    q->ParamByName(QStringLiteral("alla_serie_documento"))->set_AsString(v_alla_serie_documento->Text());
    const QDate dalla = v_dalla_data_documento->Date();
    // Year 1 stands in for no lower limit, so every dated document up to the end date passes; the
    // undated ones come in through the "is null" that the condition builders add in the same case.
    q->ParamByName(QStringLiteral("dalla_data_documento"))->set_AsDate(dalla.isValid() ? dalla : QDate(1, 1, 1));
    q->ParamByName(QStringLiteral("alla_data_documento"))->set_AsDate(v_alla_data_documento->Date());
}

void TSTAVEN::applica_criteri(TMyQuery* q)
{
    // Each party has its own saved criteria and its own switch for obsolete records. The agent
    // filter is applied to customers and nominatives but not to suppliers. The query must already
    // hold a where clause and no order by when it arrives here.
    const lato p = parte_del_tipo(tipo_documento);
    if (p == lato::clienti) {
        applica_selezione_clienti(cli_escludi_obsoleti, q, false, criteri_cli);
        where_selezione_agenti(q, false, tag_codice);
    } else if (p == lato::nominativi) {
        applica_selezione_nominativi(nom_escludi_obsoleti, q, false, criteri_nom);
        where_selezione_agenti(q, false, tag_codice);
    } else {
        applica_selezione_fornitori(frn_escludi_obsoleti, q, false, criteri_frn);
    }
}

// The header state filter, the ranges and the grouping nominative of the
// two batch checks.
QString TSTAVEN::condizioni_lotto(bool accettazione, bool prima_stampa) const
{
    // The fragment starts with "and", so the caller's text must already have its where. It names
    // tdo when accettazione is true and a quote or order is printed for the customer, and a caller
    // that does not join tdo has to pass false, as crea_query_totali_zero does.
    QString t;
    // Here the state tested is the header's, while the main selection tests the rows': these
    // checks work on whole documents and do not read the rows' state.
    if (tipo_con_righe_annullabili(tipo_)) {
        t += QStringLiteral("and x1x1.situazione <> 'annullato'\n");
        if (accettazione && v_stampa_cliente->Checked())
            t += QStringLiteral("and (tdo.richiesta_accettazione = 'no' or\n"
                                "(tdo.richiesta_accettazione = 'si' and x1x1.accettato = 'si'))\n");
    } else if (prima_stampa) {
        t += QStringLiteral("and x1x1.ese_codice = :ese_codice and x1x1.situazione = 'inserito'\n");
    } else {
        t += QStringLiteral("and x1x1.situazione <> 'inserito'\n");
    }
    t += QStringLiteral("and x1x1.numero_documento between :dal_numero_documento and :al_numero_documento\n"
                        "and x1x1.serie_documento between :dalla_serie_documento and :alla_serie_documento\n"
                        "and (x1x1.data_documento between :dalla_data_documento and :alla_data_documento");
    // The same rule for undated documents as in the main selection; if the two differed, the
    // checks would cover other documents than those printed.
    t += v_dalla_data_documento->Date().isValid() ? QStringLiteral(")\n")
                                                  : QStringLiteral(" or x1x1.data_documento is null)\n");
    if (parte_del_tipo(tipo_documento) != lato::nominativi && !v_nom_codice_raggruppamento->Text().isEmpty())
        t += QStringLiteral("and cli.nom_codice_raggruppamento = :nom_codice_raggruppamento\n");
    return t;
}

void TSTAVEN::lega_lotto(TMyQuery* q)
{
    // Counterpart of condizioni_lotto: the ranges are there in every case, the year only for a
    // first print outside quotes and orders, the grouping code only when typed. The optional ones
    // are therefore looked for before they are bound.
    lega_intervalli(q);
    if (TParam* e = q->FindParam(QStringLiteral("ese_codice")))
        e->set_AsString(ARC->esercizio.esercizio_attivo);
    if (TParam* r = q->FindParam(QStringLiteral("nom_codice_raggruppamento")))
        r->set_AsString(v_nom_codice_raggruppamento->Text());
}

std::unique_ptr<TMyQuery_vx> TSTAVEN::crea_query_template()
{
    // A document takes the template of its first article, in row order, that has one, and
    // otherwise that of its document code. With no template on row 1, T2 on row 2 and T3 on row 3
    // the result is T2, marked 'articolo'; without any it is the code's own, marked 'documento'.
    // Because of the distinct, documents that agree on both columns give one line, so more than
    // one line means that the run mixes templates. The left joins let one text serve every party.
    QString t = QStringLiteral(
        "select distinct coalesce((select art.template_x3x3 from x2x2 inner join art on art.codice = "
        "x2x2.art_codice where x2x2.progressivo = x1x1.progressivo and coalesce(art.template_x3x3, '') <> '' "
        "order by x2x2.riga limit 1), tdo.template) template,\n"
        "if(exists(select x2x2.id from x2x2 inner join art on art.codice = x2x2.art_codice where "
        "x2x2.progressivo = x1x1.progressivo and coalesce(art.template_x3x3, '') <> ''), 'articolo', "
        "'documento') tipo_template\n"
        "from x1x1\n"
        "inner join tdo on tdo.codice = x1x1.tdo_codice\n"
        "inner join nom on nom.codice = x1x1.cli_codice\n"
        "left join cli on cli.codice = x1x1.cli_codice\n"
        "left join tag on tag.codice = x1x1.tag_codice\n"
        "left join frn on frn.codice = x1x1.cli_codice\n");
    const bool singolo = progressivo_passato != 0;
    // The batch branch opens with a condition that is true for every row, so that all the real
    // ones can start with "and". The kind is tested on the document code here.
    if (singolo)
        t += QStringLiteral("where x1x1.progressivo = :progressivo\n");
    else
        t += QStringLiteral("where 1=1\nand tdo.tipo_documento = :tipo_documento\n") +
            condizioni_lotto(true, v_tipo_stampa->Text() == QLatin1String("stampa"));
    // In this text x3x3 is no table but the ending of the article's template column, so the suffix
    // of the kind takes the place that the VAT summary has in the main selection.
    auto q = db::query(ARC->arcdit,
                       sostituisci_tabelle(t, tipo_, tipo_->suffisso_template_stampa(fattura_professionisti)));
    // A single document is given by its number, so neither the party's criteria nor the ranges are
    // applied to it. The query goes back unopened and the caller owns it.
    if (singolo) {
        q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(int(progressivo_passato));
        return q;
    }
    applica_criteri(q.get());
    lega_lotto(q.get());
    return q;
}

std::unique_ptr<TMyQuery_vx> TSTAVEN::crea_query_totali_zero()
{
    // Lists the documents of the run whose total is zero; no line means that there is none.
    QString s = QStringLiteral("select x1x1.progressivo from x1x1\n");
    if (parte_del_tipo(tipo_documento) == lato::nominativi)
        s += QStringLiteral("inner join nom on nom.codice = x1x1.cli_codice\n");
    else
        s += QStringLiteral("inner join cli on cli.codice = x1x1.cli_codice\n");
    // The kinds of one family share the header table: the kind's own text
    // keeps them apart.
    s += QStringLiteral("left join tag on tag.codice = x1x1.tag_codice\n"
                        "where x1x1.importo_totale = 0 and x1x1.tipo_documento = :tipo_documento\n");
    // A bolla or DDT counts only if it names a code for deferred invoicing; one without it may
    // have a zero total and is not reported.
    if (tipo_documento::bolla_o_ddt(tipo_documento))
        s += QStringLiteral("and coalesce(x1x1.tdo_codice_differite, '') <> ''\n");
    const bool singolo = progressivo_passato != 0;
    // Always the first print's filter: the check runs only then.
    s += singolo ? QStringLiteral("and x1x1.progressivo = :progressivo\n") : condizioni_lotto(false, true);
    // The text has no x3x3, so an empty replacement is enough.
    auto q = db::query(ARC->arcdit, sostituisci_tabelle(s, tipo_, QString()));
    if (!singolo)
        applica_criteri(q.get());
    // Added after the placeholders have been replaced, hence the real table name instead of x1x1.
    // It also has to follow applica_criteri, whose filters belong before the order by.
    q->SQL().Add(QStringLiteral("order by ") + tipo_->testata() + QStringLiteral(".progressivo"));
    // The kind is in the text for a single document too, so it is bound outside the test; in a
    // batch lega_lotto sets it once more to the same value.
    q->ParamByName(QStringLiteral("tipo_documento"))->set_AsString(tipo_documento);
    if (singolo)
        q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(int(progressivo_passato));
    else
        lega_lotto(q.get());
    return q;
}
