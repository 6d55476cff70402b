// The sales print's per-document run: the work table staven filled through
// its one insert, whose parameters keep their values from row to row, so a
// document's header is bound once and repeated on each of its rows.
#include "QVSTAVEN.h"

#include <QScopeGuard>
#include <utility>

#include "DMARC.h"
#include "conai_documento.h"
#include "lotti_riga.h"
#include "parti_testata.h"
#include "SqlLiteral.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TMyTable.h"
#include "TRzBitBtn.h"
#include "campo_sessione.h"
#include "cursore_schermo.h"
#include "query_vx.h"

namespace {

// The insert's columns in statement order, each bound to the parameter of
// its name; the last three carry the states and the DDT flag the emission
// and the report read.
constexpr const char* colonne_staven[] = {
    "utn_codice",
    "codice_lingua",
    "marchio_percorso",
    "codice",
    "progressivo",
    "data_documento",
    "serie_documento",
    "numero_documento",
    "tiv_codice_01",
    "importo_imponibile_01",
    "percentuale_iva_01",
    "importo_iva_01",
    "tiv_descrizione_01",
    "tiv_codice_02",
    "importo_imponibile_02",
    "percentuale_iva_02",
    "importo_iva_02",
    "tiv_descrizione_02",
    "tiv_codice_03",
    "importo_imponibile_03",
    "percentuale_iva_03",
    "importo_iva_03",
    "tiv_descrizione_03",
    "tiv_codice_04",
    "importo_imponibile_04",
    "percentuale_iva_04",
    "importo_iva_04",
    "tiv_descrizione_04",
    "tiv_codice_05",
    "importo_imponibile_05",
    "percentuale_iva_05",
    "importo_iva_05",
    "tiv_descrizione_05",
    "tiv_codice_06",
    "importo_imponibile_06",
    "percentuale_iva_06",
    "importo_iva_06",
    "tiv_descrizione_06",
    "tiv_codice_07",
    "importo_imponibile_07",
    "percentuale_iva_07",
    "importo_iva_07",
    "tiv_descrizione_07",
    "importo_totale",
    "importo_totale_imponibile",
    "importo_totale_iva",
    "importo_totale_imponibile_euro",
    "importo_totale_iva_euro",
    "sequenza",
    "riga",
    "riga_dettaglio",
    "dettaglio_righe_bolla_ddt",
    "tsm_codice",
    "tdo_codice",
    "tdo_dit_codice_collegato",
    "tdo_cli_codice_collegato",
    "tdo_note_cliente",
    "cli_codice",
    "cli_contatto",
    "cli_note",
    "cli_stampa_note",
    "cli_tcd_codice_preventivi",
    "cli_tcd_codice_ordini",
    "cli_tcd_codice_bolle",
    "cli_tcd_codice_ddt",
    "cli_tcd_codice_fatture",
    "cli_tcd_codice_note_credito",
    "cli_tzo_codice",
    "cli_tps_codice",
    "cli_tar_descrizione",
    "ind_codice",
    "email",
    "stampa_ordini_aperti",
    "nom_codice_raggruppamento",
    "dichiarazione_intento",
    "descrizione_lettera_intento",
    "cli_descrizione1_destinazione",
    "cli_descrizione2_destinazione",
    "cli_via_destinazione",
    "cli_via_01_destinazione",
    "cli_cap_citta_provincia_dest",
    "cli_frazione_destinazione",
    "cli_tna_descrizione_dest",
    "telefono_destinazione",
    "telefono_01_destinazione",
    "cellulare_destinazione",
    "fax_destinazione",
    "indicazione_deposito_partenza",
    "cli_descrizione1_legale",
    "cli_descrizione2_legale",
    "cli_via_legale",
    "cli_via_01_legale",
    "cli_cap_citta_provincia_legale",
    "cli_frazione_legale",
    "cli_tna_descrizione_legale",
    "codice_assegnato_cliente",
    "cointestatario",
    "stampa_situazione_evaso",
    "autorizzazione_email",
    "tpa_codice",
    "tts_codice",
    "numero_rate",
    "tpa_descrizione",
    "partita_iva",
    "codice_fiscale",
    "cli_codice_fiscale_partita_iva",
    "spd_data_carico",
    "spd_cap_carico",
    "spd_citta_carico",
    "spd_data_scarico",
    "spd_cap_scarico",
    "spd_citta_scarico",
    "spd_cli_descrizione",
    "spd_data_documento_mittente",
    "spd_numero_documento_mittente",
    "spd_serie_documento_mittente",
    "art_descrizione1",
    "art_descrizione2",
    "codice_barre",
    "tiv_righe_percentuale",
    "art_codice",
    "formula",
    "tum_codice",
    "tum_descrizione",
    "tum_codice_base",
    "quantita",
    "tum_quantita_base",
    "prezzo",
    "tsm_descrizione",
    "tsm_percentuale",
    "importo_sconto",
    "tipo_movimento",
    "importo",
    "tmr_descrizione",
    "tipo_articolo",
    "art_codice_alternativo",
    "pezzi_confezione",
    "tub_codice",
    "note",
    "nomenclatura_combinata",
    "peso_lordo_riga",
    "peso_netto_riga",
    "volume_riga",
    "descrizione_listino_scontato",
    "tag_codice",
    "tag_descrizione",
    "email_agente",
    "tag_codice_ca",
    "tag_descrizione_ca",
    "tcd_cli_note",
    "ritenuta",
    "descrizione_ritenuta",
    "tcd_codice_apertura",
    "tcd_ape_note",
    "tcd_codice_chiusura",
    "tcd_chi_note",
    "data_inizio_trasporto",
    "ora_inizio_trasporto",
    "minuto_inizio_trasporto",
    "causale_trasporto",
    "tdo_descrizione",
    "data_inizio_trasporto_vettore",
    "ora_inizio_trasporto_vettore",
    "minuto_inizio_trasporto_vettore",
    "tsp_partita_iva",
    "tsp_iscrizione_albo",
    "tsp_compilatore",
    "tsp_descrizione_proprietario",
    "tsp_via_proprietario",
    "tsp_cap_citta_pr_proprietario",
    "tsp_telefono_proprietario",
    "tsp_partita_iva_proprietario",
    "tsp_abbonato",
    "tab_descrizione",
    "tpo_descrizione",
    "tsp_descrizione",
    "tsp_descrizione1",
    "tsp_descrizione2",
    "tsp_via",
    "tsp_cap_citta_provincia",
    "tipo_trasporto",
    "banca_appoggio",
    "sportello_appoggio",
    "descrizione_banca_bonifici",
    "descrizione_sportello_bonifici",
    "banca_appoggio_effetti",
    "banca_appoggio_bonifici",
    "codice_articolo_cliente",
    "descrizione_articolo_cliente",
    "codice_barre_cliente",
    "lot_codice",
    "quantita_lotto",
    "lotti_matricole",
    "percentuale_cassa_professionist",
    "importo_cassa_professionisti",
    "descrizione_cassa_profess",
    "soggetto_addebito_enasarco",
    "importo_enasarco",
    "totale_documento",
    "importo_pagato",
    "importo_dovuto",
    "importo_saldo_cliente",
    "note_testata",
    "importo_conai",
    "documento_conto_terzi",
    "riferimento_interno_conto_terzi",
    "pezzatura_conto_terzi",
    "data_produzione_conto_terzi",
    "fct_descrizione_conto_terzi",
    "pezzi_conto_terzi",
    "numero_certificato_conto_terzi",
    "data_certificato_conto_terzi",
    "quantita_conai",
    "documento_origine",
    "riferimento_origine",
    "note_riferimento",
    "tva_codice_oscillazione_cambio",
    "percentuale_oscillazione_cambio",
    "prezzo_ordine_oscill_cambio",
    "cambio_documento_oscill_cambio",
    "cambio_ordine_oscill_cambio",
    "barcode_documento",
    "ordinamento",
    "cli_descrizione1_consegna",
    "cli_descrizione2_consegna",
    "cli_via_consegna",
    "cli_via_01_consegna",
    "cli_cap_citta_provincia_cons",
    "cli_frazione_consegna",
    "cli_tna_descrizione_consegna",
    "costo_standard",
    "note_saldo",
    "percentuale_sconto_finale",
    "data_scadenza_01",
    "importo_scadenza_01",
    "data_scadenza_02",
    "importo_scadenza_02",
    "data_scadenza_03",
    "importo_scadenza_03",
    "data_scadenza_04",
    "importo_scadenza_04",
    "data_scadenza_05",
    "importo_scadenza_05",
    "data_scadenza_06",
    "importo_scadenza_06",
    "data_scadenza_07",
    "importo_scadenza_07",
    "data_scadenza_08",
    "importo_scadenza_08",
    "data_scadenza_09",
    "importo_scadenza_09",
    "data_scadenza_10",
    "importo_scadenza_10",
    "data_scadenza_11",
    "importo_scadenza_11",
    "data_scadenza_12",
    "importo_scadenza_12",
    "separatore_decimali",
    "separatore_migliaia",
    "simbolo_valuta",
    "tcdc_codice",
    "totale_sconti_omaggi",
    "situazione_testata",
    "situazione",
    "riga_ddt",
    "tma_codice",
    "via_deposito_partenza",
    "cap_deposito_partenza",
    "citta_deposito_partenza",
    "provincia_deposito_partenza",
    "totale_progressivo",
};

} // namespace

// Columns and parameters come from the same array in the same pass, so their positions always
// agree. A new column needs only its entry there, plus code that binds its value.
void TSTAVEN::prepara_query_sor()
{
    QStringList colonne, parametri;
    for (const char* c : colonne_staven) {
        colonne << QLatin1String(c);
        parametri << u':' + QLatin1String(c);
    }
    // Prepared once: closing it at each row keeps the bound values.
    const QString inserimento = QStringLiteral("insert into staven (") + colonne.join(QStringLiteral(", ")) +
        QStringLiteral(") values ");
    query_sor->SQL().set_Text(inserimento + u'(' + parametri.join(QStringLiteral(", ")) + u')');
    // The text up to "values " is kept apart because scrivi_record_in_attesa puts many records
    // after it, while the full statement in query_sor serves to hold the parameters.
    inserimento_staven = inserimento.toUtf8();
    // Joins both descriptions of one article into a single field, which casse_e_ritenute prints
    // for the professionals' fund. The query is only created here; stampa binds the code and opens
    // it.
    art_professionisti = vcl::query(this, QStringLiteral("art_professionisti"), ARC->arcdit,
                                    QStringLiteral("select codice, concat(descrizione1, ' ', descrizione2) "
                                                   "descrizione from art where codice = :codice"));
}

namespace {

// The records sent in one statement: well under the server's packet limit.
constexpr qsizetype byte_per_inserimento = 512 * 1024;

} // namespace

// Turns the parameters as they stand into one bracketed list of literals and queues it. Nothing
// needs to reach the server yet, so an error in this record may surface only when a later one
// fills the batch.
void TSTAVEN::scrivi_record()
{
    // The statement in query_sor is not executed here, so the hook that sets the user, the barcode
    // and the sort key has to be called by hand, before the values are read.
    if (query_sor->BeforeExecute)
        query_sor->BeforeExecute(query_sor);
    // The insert names each parameter once, in the columns' order.
    st_mysql* sessione = query_sor->Connection()->handle();
    QByteArray valori(1, '(');
    valori.reserve(4096);
    // Values are taken by position, not by name, which matches the column list only because
    // prepara_query_sor wrote both in the same order.
    for (int k = 0; k < query_sor->ParamCount(); ++k) {
        if (k > 0)
            valori += ',';
        db::append_literal(valori, sessione, query_sor->Params(k)->Value());
    }
    valori += ')';
    // Counts the records' own bytes, without the statement's opening or the commas between
    // records.
    byte_in_attesa += valori.size();
    record_in_attesa << valori;
    // The limit is tested after the record is added, so a batch may pass it by part of its last
    // record. With records of 1000 bytes, 524 make 524000, below 524288, and the 525th sends them
    // all.
    if (byte_in_attesa >= byte_per_inserimento)
        scrivi_record_in_attesa();
}

// Sends the queued records as one insert. Both scrivi_record, when the batch is full, and stampa,
// at the end of the loop, call it, and an empty queue makes it do nothing.
void TSTAVEN::scrivi_record_in_attesa()
{
    if (record_in_attesa.isEmpty())
        return;
    // The queue is emptied before sending. If the insert throws, stampa calls this method again
    // while handling the error, and records still queued would then be sent a second time.
    const QList<QByteArray> record = std::exchange(record_in_attesa, {});
    byte_in_attesa = 0;
    TMyConnection* c = query_sor->Connection();
    try {
        c->execute(inserimento_staven + record.join(','));
    } catch (const std::exception&) {
        // The statement wrote none of them. One by one, the records before
        // a faulty one are written and its own error goes on, as when each
        // was sent alone.
        if (record.size() == 1)
            throw;
        // The first error ends the loop: if the third of five records is faulty, the first two are
        // written and the last two are not sent. If none fails alone, the batch's error is dropped
        // and all are written.
        for (const QByteArray& r : record)
            c->execute(inserimento_staven + r);
    }
}

// Runs the whole print: opens the work table, reads the selection, writes the records and hands
// over to fine_stampa. If the loop throws, fine_stampa is not reached.
void TSTAVEN::stampa()
{
    // 1. An empty selection leaves the work table alone.
    if (!query->Active() || query->IsEmpty())
        return;
    // 2.
    nome_tabella = QStringLiteral("staven");
    ARC->apri_tabella_utente(nome_tabella, *sor);
    // 3.
    test_codice = 0;
    // Zero means no document here as in test_codice, so scrivi_documenti relies on real documents
    // having a progressivo other than 0.
    documento_escluso = 0;
    parti_testata->nuova_esecuzione();
    test_note_conto_vendita.clear();
    numero_documento_stampa = 0;
    // From here apri_codice and riga_con_origine answer from memory. This lasts through
    // fine_stampa as well, since the guard below acts only when stampa is left.
    memo_codici = true;
    // The guard also covers an exception, so the next run starts with fresh reads rather than with
    // codes and origins that may have changed in between.
    const auto dimentica = qScopeGuard([this] {
        memo_codici = false;
        codici_aperti.clear();
        righe_con_origine.clear();
    });
    // The stop button acts after each row: with it hidden and the check
    // off, a long run could not be stopped.
    interruzione_elaborazione = true;
    // Cleared at each start, so that a stop asked for in an earlier run does not carry over into
    // this one.
    premuto_interruzione_elaborazione = false;
    messaggi_elaborati.invalidate();
    v_interrompi->setVisible(true);
    // 4.
    art_professionisti->Close();
    // The fund's article comes from a company setting and does not depend on the document, so it
    // is opened once here and only read for each header.
    art_professionisti->ParamByName(QStringLiteral("codice"))
        ->set_AsString(impostazione_ditta(QStringLiteral("art_codice_cassa_professionisti")));
    art_professionisti->Open();
    // 5. However the loop ends, the cursor is restored; an error goes on to
    // the caller with the rows already written.
    cursore_schermo(Qt::WaitCursor);
    const auto cursore = qScopeGuard([] { cursore_schermo(ARC->aspetto.cursore_normale); });
    // 6. The records still waiting are written however the loop ends; what
    // was read for the loop is forgotten before the emission writes.
    {
        // The guard is set before the readings begin, so a failure inside
        // leggi_documenti_selezione also undoes them. Its block closes before fine_stampa, which
        // therefore runs without these readings.
        const auto dimentica_letture = qScopeGuard([this] {
            dimentica_documenti_selezione();
            calsca->ricorda_letture(false);
        });
        calsca->ricorda_letture(true);
        leggi_documenti_selezione();
        try {
            scrivi_documenti();
        } catch (...) {
            // The flush stands in a handler and not in a guard because it can throw itself, and an
            // exception leaving a guard's destructor would end the program. If it does throw, its
            // error replaces the loop's.
            scrivi_record_in_attesa();
            throw;
        }
        // After a normal loop the last batch is usually below the limit and still queued; it has
        // to be in the table before fine_stampa starts.
        scrivi_record_in_attesa();
    }
    // 7.
    fine_stampa();
}

// Walks the selection once, binding the header when the document changes and the row columns for
// each row kept. Rows of one document must be adjacent: with 10, 11, 10 the header of 10 would be
// prepared twice.
void TSTAVEN::scrivi_documenti()
{
    for (query->First(); !query->Eof();) {
        // The header is bound on the first row that is not excluded, which need not be the
        // document's first row.
        if (!riga_esclusa()) {
            query_sor->Close();
            query_sor->ParamByName(QStringLiteral("codice_lingua"))
                ->set_AsString(query->FieldText(QStringLiteral("codice_lingua")));
            query_sor->ParamByName(QStringLiteral("marchio_percorso"))->set_AsString(marchio_percorso);
            const double progressivo = query->FieldByName(QStringLiteral("progressivo"))->AsFloat();
            // A document left out is met once: its other rows are passed
            // over, its error is not shown again.
            if (progressivo != test_codice && progressivo != documento_escluso) {
                // A new document clears the mark of the one left out before. With rows 10, 10, 11,
                // 11 and 11 refused, 10 is prepared once, 11 is tried once, and its second row
                // matches documento_escluso.
                documento_escluso = 0;
                inizio_documento();
                if (prosegui_durc)
                    lega_testata_staven();
                else
                    documento_escluso = progressivo;
            }
            // Tested again outside the block above because the answer given at the document's
            // start holds for its later rows too: a refused document binds and writes none of
            // them.
            if (prosegui_durc) {
                lega_riga_staven();
                // A CONAI row merged into its summary is written no more.
                if (!righe_conai->riga()) {
                    // The record is queued as soon as its row is bound, since the values are
                    // copied out of the parameters at that moment. The calls after it run only for
                    // a row that was written, and may then change the parameters.
                    scrivi_record();
                    nota_conto_vendita();
                    lotti->aggiuntivi();
                    lotti->configurazione();
                }
            }
        }
        // Stands outside the test, so it is called for excluded rows and for those of a refused
        // document as well.
        righe_conai->dopo_riga();
        query->Next();
        // The query has already moved to the next row, so the document just handled is read from
        // the insert's parameter, which chiavi_documento set with the header.
        test_codice = query_sor->ParamByName(QStringLiteral("progressivo"))->AsFloat();
        // The loop's own condition looks only at the end of the query, so a stop has to come out
        // of this call.
        controllo_interrompi();
    }
}

// Binds everything that stays the same on all the rows of a document. Since the parameters keep
// their values, one call is enough for each document accepted by inizio_documento.
void TSTAVEN::lega_testata_staven()
{
    ++passaggi_testata;
    testata_importi();
    parti_testata->parti();
    parti_testata->coda();
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    // The header's state at selection, which the emission pass reads.
    p("situazione_testata")->set_AsString(query->FieldText(QStringLiteral("situazione_testata")));
    // Both state parameters start from the same field of the selection, so they are equal when the
    // header is bound.
    p("situazione")->set_AsString(query->FieldText(QStringLiteral("situazione_testata")));
    // The deposit the goods leave from, which the report prints.
    for (const char* c : {"tma_codice", "via_deposito_partenza", "cap_deposito_partenza", "citta_deposito_partenza",
                          "provincia_deposito_partenza"})
        p(c)->set_AsString(query->FieldText(QLatin1String(c)));
}

namespace {

// The row columns of the insert that a record other than an article row
// leaves empty.
constexpr const char* righe_testo_vuoto[] = {"art_codice",
                                             "art_descrizione1",
                                             "art_descrizione2",
                                             "tum_codice",
                                             "tum_codice_base",
                                             "formula",
                                             "tsm_descrizione",
                                             "tipo_articolo",
                                             "note",
                                             "codice_articolo_cliente",
                                             "tipo_movimento",
                                             "art_codice_alternativo",
                                             "descrizione_articolo_cliente",
                                             "lotti_matricole",
                                             "riferimento_origine",
                                             "documento_conto_terzi",
                                             "riferimento_interno_conto_terzi",
                                             "fct_descrizione_conto_terzi",
                                             "data_produzione_conto_terzi",
                                             "data_certificato_conto_terzi",
                                             "pezzatura_conto_terzi",
                                             "dettaglio_righe_bolla_ddt",
                                             "documento_origine",
                                             "note_riferimento"};
// Kept apart from the texts because these are bound as the number 0 and not as an empty string.
// Each name must also be in colonne_staven, or the insert has no such parameter.
constexpr const char* righe_numero_zero[] = {"quantita",        "tum_quantita_base", "quantita_conai",  "prezzo",
                                             "importo",         "peso_lordo_riga",   "peso_netto_riga", "volume_riga",
                                             "tsm_percentuale", "pezzi_conto_terzi"};

} // namespace

// Prepares the parameters for a record that is not an article row. After an article with quantity
// 12 and price 5, such a record would otherwise repeat both. Columns outside the two lists, such
// as riga and sequenza, keep their values, and anything the new record needs must be bound after
// this call.
void TSTAVEN::azzera_campi_riga()
{
    for (const char* c : righe_testo_vuoto)
        query_sor->ParamByName(QLatin1String(c))->set_AsString(QString());
    for (const char* c : righe_numero_zero)
        query_sor->ParamByName(QLatin1String(c))->set_AsFloat(0);
    // Bound on its own because it is an integer, while the list above is set as floating-point
    // numbers.
    query_sor->ParamByName(QStringLiteral("numero_certificato_conto_terzi"))->set_AsInteger(0);
}
