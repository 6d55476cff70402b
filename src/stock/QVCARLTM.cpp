/*
 * Edits the lot movements (ltm rows) that split one document row's quantity over several lots. The
 * owner supplies the document and row data, FormShow opens the article, tmo and tma lookups with
 * it, and each new row is then prefilled with what is still to be assigned. Leaving the lot field
 * checks the lot and may lower the quantity; leaving the quantity and the final field check test
 * availability again. The sum kept as totale_quantita drives the prefill, the balance, the
 * automatic closing and the closing check, so it has to be fresh whenever one of them reads it.
 */
#include "QVCARLTM.h"

#include <QCloseEvent>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVCARLTM01.h"
#include "QVVISLTMDDT.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzPageControl.h"
#include "ZZLOTTO_NUMERICO.h"
#include "campo_sessione.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "movimento_lotto.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

// Builds the movement by joining two sources: dates, origin keys, document number and
// configuration come from the document, while article, deposit code and stock flag come from the
// row. The caller gives lot, quantity and description because they change from one movement to the
// next; TCARLTM passes itself for both sources.
movimento_lotto movimento_della_riga(const riga_documento_origine& documento, const campi_riga_lotti& riga,
                                     const QString& lotto, double quantita, const QString& descrizione)
{
    movimento_lotto m;
    m.art_codice = riga.art_codice;
    m.lotto = lotto;
    m.tma_codice = riga.tma_codice;
    m.esistenza = riga.esistenza;
    m.data_registrazione = documento.data_registrazione;
    m.data_documento = documento.data_documento;
    m.documento_origine = documento.documento_origine;
    m.doc_progressivo_origine = documento.doc_progressivo_origine;
    m.doc_riga_origine = documento.doc_riga_origine;
    m.descrizione = descrizione;
    m.quantita = quantita;
    m.cfg_tipo = documento.cfg_tipo;
    m.cfg_codice = documento.cfg_codice;
    m.serie_documento = documento.serie_documento;
    m.numero_documento = documento.numero_documento;
    return m;
}

// The field names must match the columns and aliases of testo_query_lotti_riga, which fills this
// grid.
void colonne_lotti_riga(trzdbgrid_vx* griglia)
{
    const vcl::definizione_colonna colonne[] = {
        {"lotto", "lotto", 110},
        {"lot_descrizione", "descrizione lotto", 200},
        {"lot_data_scadenza", "scadenza", 80},
        {"quantita", "quantità", 80},
        {"lot_esistenza", "esistenza", 80},
        {"ltp_esistenza", "esist. dep.", 80},
        {"approntato", "approntato", 80},
        {"disponibilita", "disponibilità", 80},
    };
    griglia->Columns()->Add(colonne);
}

// Left joins keep a movement visible even when its lot or its deposit stock has no record: the
// stock figures then read 0 through coalesce, while the lot's description and expiry stay null.
// The ltp join also matches tma_codice, so ltp_esistenza is the stock of the movement's own
// deposit, lot_esistenza the one on the lot record.
QString testo_query_lotti_riga()
{
    return QStringLiteral(
        "select ltm.progressivo, ltm.art_codice, ltm.lotto, lot.descrizione lot_descrizione, lot.data_scadenza "
        "lot_data_scadenza, ltm.quantita, coalesce(lot.esistenza, 0) lot_esistenza, coalesce(ltp.esistenza, 0) "
        "ltp_esistenza, coalesce(ltp.approntato, 0) approntato, coalesce(ltp.disponibilita, 0) disponibilita, "
        "ltm.documento_origine, ltm.doc_progressivo_origine, ltm.doc_riga_origine from ltm left join lot on "
        "lot.art_codice = ltm.art_codice and lot.lotto = ltm.lotto left join ltp on ltp.art_codice = ltm.art_codice "
        "and ltp.lot_codice = ltm.lotto and ltp.tma_codice = ltm.tma_codice where ltm.documento_origine = "
        ":documento_origine and ltm.doc_progressivo_origine = :doc_progressivo_origine and ltm.doc_riga_origine = "
        ":doc_riga_origine");
}

TCARLTM::TCARLTM(QWidget* owner) : tdettaglio_riga(owner) {}

void TCARLTM::CreateComponents()
{
    tdettaglio_riga::CreateComponents();
    set_Caption(QStringLiteral("lotti della riga documento"));
    tabella_dettaglio_riga = QStringLiteral("ltm");
    // The alias totale_quantita is the name the methods below read with query->numero, so the two
    // must change together.
    somme_totali = QStringLiteral("sum(quantita) totale_quantita");
    programma_archivio = QStringLiteral("GESLTM");

    colonne_lotti_riga(v_griglia);
    colonne_quantita = {QStringLiteral("quantita"), QStringLiteral("lot_esistenza"), QStringLiteral("ltp_esistenza"),
                        QStringLiteral("approntato"), QStringLiteral("disponibilita")};

    using vcl::componente;
    using vcl::componente_dati;
    // Without ARC the queries are still created, on a null connection; from FormCreate onwards ARC
    // is used directly and has to be set.
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    const auto q = [this, ditta](const char* nome, const char* sql) {
        return vcl::query(this, QLatin1String(nome), ditta, QString::fromUtf8(sql));
    };
    query_lot = q("query_lot",
                  "select descrizione, chiuso, data_scadenza from lot where art_codice = :art_codice and "
                  "lotto = :lotto");
    query_art_passato = q("query_art_passato",
                          "select concat(trim(descrizione1), ' ', descrizione2) descrizione, "
                          "controllo_esistenza_lotto from art where codice = :codice");
    // Finds a lot of the same article and deposit that still has stock and expires before the
    // given date. The ordering with limit 1 gives the earliest one: with lots expiring on 5 and 20
    // March and a chosen lot of 31 March, it returns that of 5 March.
    query_ltp = q("query_ltp",
                  "select ltp.lot_codice, lot.data_scadenza from ltp inner join lot on lot.art_codice = "
                  "ltp.art_codice and lot.lotto = ltp.lot_codice where ltp.art_codice = :art_codice and "
                  "ltp.tma_codice = :tma_codice and ltp.esistenza > 0 and lot.data_scadenza is not null "
                  "and lot.data_scadenza < :data_scadenza order by lot.data_scadenza limit 1");
    query_ltp_disponibilita = q("query_ltp_disponibilita",
                                "select esistenza, disponibilita, approntato from ltp where art_codice = :art_codice "
                                "and lot_codice = :lot_codice and tma_codice = :tma_codice");
    // Looks for the same article and lot on the same document row; the progressivo condition keeps
    // the row being edited from finding itself.
    query_esiste_lotto = q("query_esiste_lotto",
                           "select progressivo from ltm where documento_origine = :documento_origine and "
                           "doc_progressivo_origine = :doc_progressivo_origine and doc_riga_origine = "
                           ":doc_riga_origine and art_codice = :art_codice and lotto = :lotto and progressivo <> "
                           ":progressivo");
    query_tmo = q("query_tmo", "select descrizione from tmo where codice = :codice");
    query_tma = q("query_tma", "select avviso_disponibilita_lotti from tma where codice = :codice");
    ltm_ddt = query_lotti_ddt(this);

    const auto edit = [this](const char* nome, TDataSource* ds, const char* campo, QRect r) {
        return componente_dati<trzdbedit_vx>(tab_pagina1, QLatin1String(nome), ds, QLatin1String(campo), r);
    };
    // The three read-only lot fields hang on query_lot, not on the movement table, so they change
    // each time apri_lotto reopens that query.
    TDataSource* lot_ds = create_ds(query_lot);
    v_lotto = edit("v_lotto", tabella_ds, "lotto", {120, 8, 150, 21});
    v_lotto->set_Hint(QStringLiteral("numero del lotto [F9=assegnazione automatica da parametri in anagrafica ditta]"));
    QFont grassetto = v_lotto->font();
    grassetto.setBold(true);
    v_lotto->setFont(grassetto);
    v_lot_descrizione = edit("v_lot_descrizione", lot_ds, "descrizione", {280, 8, 250, 21});
    v_lot_data_scadenza = edit("v_lot_data_scadenza", lot_ds, "data_scadenza", {280, 36, 90, 21});
    v_lot_chiuso = edit("v_lot_chiuso", lot_ds, "chiuso", {380, 36, 40, 21});
    for (trzdbedit_vx* e : {v_lot_descrizione, v_lot_data_scadenza, v_lot_chiuso})
        e->set_ReadOnly(true);
    v_quantita = componente_dati<trzdbnumericedit_vx>(tab_pagina1, QStringLiteral("v_quantita"), tabella_ds,
                                                      QStringLiteral("quantita"), {120, 36, 110, 21});
    v_quantita->set_Hint(QStringLiteral("Alt+Giù per aprire la calcolatrice [F11=saldo riga]"));
    v_descrizione = edit("v_descrizione", tabella_ds, "descrizione", {120, 64, 300, 21});
    // Not bound to a dataset: the date typed here stays in the control until pannello_campiexit
    // writes it to the lot.
    v_data_scadenza = componente<trzdatetimeedit_vx>(tab_pagina1, QStringLiteral("v_data_scadenza"), {120, 92, 90, 21});
    v_data_scadenza->set_Hint(QStringLiteral("data scadenza del nuovo lotto (se vuota la calcola automaticamente)"));
    v_quantita_totale = componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_quantita_totale"),
                                                      {120, 120, 110, 21});
    v_quantita_riga_documento = componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_quantita_riga_documento"),
                                                              {360, 120, 110, 21});
    v_art_codice = componente<trzedit_vx>(tab_pagina1, QStringLiteral("v_art_codice"), {120, 148, 150, 21});
    for (trznumericedit_vx* e : {v_quantita_totale, v_quantita_riga_documento})
        e->set_ReadOnly(true);
    v_art_codice->set_ReadOnly(true);

    // The lot and quantity checks run on leaving the fields; the filters of the lot lookup are set
    // on entering the lot field, so they follow the current article.
    v_lotto->OnEnter = [this](QObject* s) { v_lottoEnter(s); };
    v_lotto->OnExit = [this](QObject* s) { v_lottoExit(s); };
    v_quantita->OnExit = [this](QObject* s) { v_quantitaExit(s); };
    campo_saldabile(v_quantita);
    imposta_lookup(
        v_lotto,
        {QStringLiteral("arc.arcdit"), QStringLiteral("LOT"), QStringLiteral("LOT001"), QStringLiteral("GESLOT")});
}

// Assigned after the base step so that these values are the ones that remain. The query text
// expects the three origin parameters that identify the document row.
void TCARLTM::imposta_archivio()
{
    tdettaglio_riga::imposta_archivio();
    testo_query_codice = testo_query_lotti_riga();
    ordinamento = QStringLiteral("lotto");
}

void TCARLTM::FormCreate()
{
    tdettaglio_riga::FormCreate();
    // A starting value from the general formats; FormShow replaces it with the decimals of the
    // article's unit of measure.
    cifre_decimali_quantita = quint16(ARC->formati.decimali_quantita);
    v_quantita->set_decimalplaces(ARC->formati.decimali_quantita);
    v_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
    for (trznumericedit_vx* e : {v_quantita_totale, v_quantita_riga_documento})
        e->set_DisplayFormat(ARC->formati.maschera_quantita);
}

void TCARLTM::origine_assegnata() { assegna_origine(valori_origine); }

// The owner must have set the article, quantity, origin and codes before the form is shown, since
// the lookups opened here are reused by the later checks and are not reopened for each row.
void TCARLTM::FormShow()
{
    imposta_case_lotti(v_lotto);
    v_quantita_riga_documento->set_Value(quantita);
    tdettaglio_riga::FormShow();
    v_art_codice->set_Text(art_codice);
    query_art_passato->apri({{"codice", art_codice}});
    cifre_decimali_quantita = ARC->decimali_unita_misura(art_codice, QString());
    if (con_ddt())
        apri_lotti_ddt(ltm_ddt, art_codice, progressivo_ddt, riga_ddt);
    query_tmo->apri({{"codice", tmo_codice}});
    query_tma->apri({{"codice", tma_codice}});
    v_quantita_totale->set_Value(query->numero("totale_quantita"));
}

bool TCARLTM::nuova_riga() const { return !esiste; }

// Gives the tmo description when there is one, otherwise the description received from the
// document. The Active test covers a call made before FormShow has opened query_tmo. Typed rows
// and quick load share this text.
QString TCARLTM::descrizione_movimento() const
{
    return query_tmo->Active() && !query_tmo->IsEmpty() ? query_tmo->Fields(0)->AsString() : descrizione;
}

// The code comes back through the last argument; it stays empty if the call assigns nothing.
QString TCARLTM::nuovo_codice() const
{
    QString codice;
    ARC->nuovo_codice_lotto(cfg_codice, art_codice, data_documento, numero_documento, data_registrazione, codice);
    return codice;
}

// Fills a new row with the data of the document row. Stored rows, and a table not being edited,
// are left untouched so that their values are not overwritten.
void TCARLTM::pannello_codiceexit(QObject* sender)
{
    tdettaglio_riga::pannello_codiceexit(sender);
    if (esiste || !ARC->dataset_in_modifica(tabella))
        return;
    copia_in(tabella);
    // The proposed quantity is the part not yet covered by lots: for a document row of 10 with 6
    // already entered, the new movement starts at 4. The description is cut to 80 characters.
    for (const auto& [campo, valore] : {std::pair<const char*, QVariant>{"art_codice", art_codice},
                                        {"tma_codice", tma_codice},
                                        {"esistenza", esistenza},
                                        {"descrizione", descrizione.left(80)},
                                        {"quantita", arrotonda(4, quantita - query->numero("totale_quantita"))}})
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
}

// Proposes description and lot for a new row. An automatic code is made only for incoming goods
// and only when the lot is still empty, so a code already there is kept. The expiry field starts
// disabled; controlla_lotto opens it once the lot proves to be new.
void TCARLTM::pannello_campienter(QObject* sender)
{
    tdettaglio_riga::pannello_campienter(sender);
    if (esiste || !ARC->dataset_in_modifica(tabella))
        return;
    tabella->FieldByName(QStringLiteral("descrizione"))->set_AsString(descrizione_movimento().left(80));
    // The note's first lot wins over the automatic code.
    if (con_ddt() && ltm_ddt->Active() && !ltm_ddt->IsEmpty()) {
        ltm_ddt->First();
        tabella->FieldByName(QStringLiteral("lotto"))
            ->set_AsString(ltm_ddt->FieldByName(QStringLiteral("lotto"))->AsString());
    } else if (in_entrata() && tabella->testo("lotto").isEmpty()) {
        tabella->FieldByName(QStringLiteral("lotto"))->set_AsString(nuovo_codice());
    }
    ARC->disabilita_campo(v_data_scadenza);
}

// Writes the typed expiry date to the lot record. This is an update, not an insert, so it has
// effect only if the lot already exists when it runs.
void TCARLTM::pannello_campiexit(QObject* sender)
{
    tdettaglio_riga::pannello_campiexit(sender);
    if (v_data_scadenza->Date().isNull() || tabella->testo("lotto").isEmpty())
        return;
    const auto q = db::query(ARC->arcdit,
                             QStringLiteral("update lot set data_scadenza = :data_scadenza where "
                                            "art_codice = :art_codice and lotto = :lotto"));
    q->esegui(
        {{"data_scadenza", v_data_scadenza->Date()}, {"art_codice", art_codice}, {"lotto", tabella->testo("lotto")}});
    // Cleared so that the date is not written again to the next lot entered.
    v_data_scadenza->set_Date(QDate());
}

// Reopens query_lot, which is shared state: lotto_esiste, the read-only lot fields and the closed
// and expiry checks all refer to the last code opened here.
void TCARLTM::apri_lotto(const QString& codice) { query_lot->apri({{"art_codice", art_codice}, {"lotto", codice}}); }

bool TCARLTM::lotto_esiste() { return query_lot->Active() && !query_lot->IsEmpty(); }

// Brings the read-only lot fields into line with the row now shown, as the last code opened may
// belong to another one.
void TCARLTM::visualizza_descrizioni()
{
    tdettaglio_riga::visualizza_descrizioni();
    if (query_lot && tabella->Active())
        apri_lotto(tabella->testo("lotto"));
}

// ---------------------------------------------------------------------------
// Lot

void TCARLTM::v_lottoEnter(QObject*)
{
    visarc_filtro_01 = art_codice;
    visarc_filtro_02 = documento_origine == QLatin1String("ddt clienti acq") ? QVariant()
                                                                             : QVariant(QStringLiteral("si"));
}

// The order matters: lotto_numerico works on the field before the code is read, and
// controlla_lotto aborts on a refused lot, so the quantity is adjusted only for an accepted one.
void TCARLTM::v_lottoExit(QObject*)
{
    if (!controllo)
        return;
    lotto_numerico(v_lotto);
    controlla_lotto();
    limita_disponibilita();
}

// Mixes stops and warnings. An empty code, a declined confirmation and, under its rule, a missing
// lot on outgoing goods put the focus back and abort; a closed lot, the expiry dates and a
// duplicate only show a message and let the entry go on.
void TCARLTM::controlla_lotto()
{
    const QString codice = tabella->testo("lotto").trimmed();
    // The focus is moved first because Abort raises an exception and nothing after it runs; the
    // checks below rely on not being reached after a refusal.
    const auto ferma = [this] {
        assegna_fuoco_controllo(v_lotto);
        vcl::Abort();
    };
    apri_lotto(codice);
    const bool esistente = lotto_esiste();
    const bool controllo_esistenza = query_art_passato->Active() && !query_art_passato->IsEmpty() &&
        query_art_passato->FieldByName(QStringLiteral("controllo_esistenza_lotto"))->AsString() == QLatin1String("si");
    // Asked only when the article's controllo_esistenza_lotto is "si"; an answer of 1 means go on,
    // anything else stops.
    if (in_entrata() && esistente && controllo_esistenza &&
        mostra_messaggio(304, QStringLiteral("il lotto esiste già\rconferma per proseguire l'inserimento")) != 1)
        ferma();
    if (codice.isEmpty()) {
        mostra_messaggio(2, QStringLiteral("lotto"));
        ferma();
    }
    // An expiry date can be typed only for an incoming lot that has no record yet; otherwise the
    // field is closed again, since an earlier code may have opened it.
    if (in_entrata() && !esistente)
        ARC->abilita_campo(v_data_scadenza, false);
    else
        ARC->disabilita_campo(v_data_scadenza);
    if (con_ddt() && !conferma_lotto_fuori_ddt(ltm_ddt, codice))
        ferma();
    if (in_uscita() && !esistente && regola_lotti(QStringLiteral("blocco_mancanza_lotto"))) {
        mostra_messaggio(0, QStringLiteral("lotto inesistente"));
        ferma();
    }
    if (in_uscita() && esistente && query_lot->FieldByName(QStringLiteral("chiuso"))->AsString() == QLatin1String("si"))
        mostra_messaggio(0, QStringLiteral("il lotto è chiuso e non dovrebbe essere movimentato"));
    // A missing lot gives an invalid date, which switches off both expiry checks below. The
    // comparison includes equality: a lot expiring on the very day of registration is reported
    // too.
    const QDate scadenza = esistente ? query_lot->FieldByName(QStringLiteral("data_scadenza"))->AsDate() : QDate();
    if (scadenza.isValid() && data_registrazione.isValid() && scadenza <= data_registrazione)
        mostra_messaggio(0, QStringLiteral("data scadenza del lotto inferiore o uguale alla data di registrazione"));
    // Under its rule, warns when goods go out from a lot while another one with an earlier expiry
    // still has stock in the same deposit.
    if (nuova_riga() && in_uscita() && scadenza.isValid() &&
        regola_lotti(QStringLiteral("controllo_scadenza_evasione"))) {
        query_ltp->apri({{"art_codice", art_codice}, {"tma_codice", tma_codice}, {"data_scadenza", scadenza}});
        if (!query_ltp->IsEmpty())
            mostra_messaggio(200,
                             QStringLiteral("il lotto [") + query_ltp->Fields(0)->AsString() +
                                 QStringLiteral("]ha data scadenza ") +
                                 query_ltp->Fields(1)->AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
                                 QStringLiteral("\rinferiore a quella del lotto selezionato"));
    }
    if (nuova_riga()) {
        query_esiste_lotto->apri({{"documento_origine", documento_origine},
                                  {"doc_progressivo_origine", doc_progressivo_origine},
                                  {"doc_riga_origine", doc_riga_origine},
                                  {"art_codice", art_codice},
                                  {"lotto", codice},
                                  {"progressivo", tabella->intero("progressivo")}});
        if (!query_esiste_lotto->IsEmpty())
            mostra_messaggio(0, QStringLiteral("il lotto è già stato inserito"));
    }
}

// Lowers the proposed quantity to what the lot can give. It applies to new outgoing rows and, when
// approntato() holds, to stored ones as well.
void TCARLTM::limita_disponibilita()
{
    if (!((nuova_riga() && in_uscita()) || approntato()))
        return;
    query_ltp_disponibilita->apri(
        {{"art_codice", art_codice}, {"lot_codice", tabella->testo("lotto")}, {"tma_codice", tma_codice}});
    if (query_ltp_disponibilita->IsEmpty()) {
        // With no stock record there is no figure to limit by, so a confirmed lot keeps its
        // quantity as it is.
        if (mostra_messaggio(304, QStringLiteral("il lotto non esiste\r\nconferma per proseguire comunque")) != 1) {
            assegna_fuoco_controllo(v_lotto);
            vcl::Abort();
        }
        return;
    }
    // With stock 10, approntato 4 and quantity 8, libera is 6 and the quantity becomes 6. With
    // approntato 10, libera is 0 and the 8 stays: zero or negative stock does not touch the
    // quantity here.
    const double libera = arrotonda(6,
                                    query_ltp_disponibilita->FieldByName(QStringLiteral("esistenza"))->AsFloat() -
                                        query_ltp_disponibilita->FieldByName(QStringLiteral("approntato"))->AsFloat());
    if (libera < tabella->numero("quantita") && libera > 0 && ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(libera);
}

// Refuses a quantity above the lot's availability in the deposit, but only when the tma record has
// its notice set to "si" and the lot rule is on. A lot with no stock record counts as unavailable.
// With 5 available, 8 is stopped and 5 passes. It runs on leaving the quantity and again from
// controllo_campi, which also covers a quantity changed without passing through that field.
void TCARLTM::controllo_disponibilita()
{
    if (!controllo || !(in_uscita() || approntato()))
        return;
    if (!query_tma->Active() || query_tma->IsEmpty() || query_tma->Fields(0)->AsString() != QLatin1String("si") ||
        !regola_lotti(QStringLiteral("avviso_disponibilita_lotto")))
        return;
    query_ltp_disponibilita->apri(
        {{"art_codice", art_codice}, {"lot_codice", tabella->testo("lotto")}, {"tma_codice", tma_codice}});
    if (query_ltp_disponibilita->IsEmpty() ||
        query_ltp_disponibilita->FieldByName(QStringLiteral("disponibilita"))->AsFloat() <
            tabella->numero("quantita")) {
        mostra_messaggio(0, QStringLiteral("manca disponibilità per il lotto"));
        assegna_fuoco_controllo(v_lotto);
        vcl::Abort();
    }
}

// ---------------------------------------------------------------------------
// Quantity and balance

void TCARLTM::v_quantitaExit(QObject*)
{
    if (!controllo)
        return;
    // The value is written back only if rounding changed it, so an unchanged quantity does not
    // touch the record; the availability check then reads the rounded figure from the table.
    const double arrotondata = arrotonda(cifre_decimali_quantita, v_quantita->Value());
    if (arrotondata != v_quantita->Value() && ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(arrotondata);
    controllo_disponibilita();
}

// Works out the balance from the document row's quantity, the stored total and the quantity now in
// this row; the last is passed separately because the total may already include it.
void TCARLTM::saldo_riga()
{
    TField* q = tabella->FieldByName(QStringLiteral("quantita"));
    q->set_AsFloat(arrotonda(4, saldo(quantita, query->numero("totale_quantita"), q->AsFloat())));
}

// Left empty, so the base class's own check is not run at this step.
void TCARLTM::controllo_codice() {}

void TCARLTM::controllo_campi()
{
    tdettaglio_riga::controllo_campi();
    controllo_disponibilita();
}

void TCARLTM::before_delete() {}

// The total is read after the base step and compared with the document row at four decimals, so
// tiny differences in the sums do not keep the form open.
void TCARLTM::after_post()
{
    tdettaglio_riga::after_post();
    const double totale_lotti = query->numero("totale_quantita");
    v_quantita_totale->set_Value(totale_lotti);
    // Stocks changed.
    if (con_ddt())
        apri_lotti_ddt(ltm_ddt, art_codice, progressivo_ddt, riga_ddt);
    // Once the store has ended and the grid has the focus again.
    if (regola_lotti(QStringLiteral("chiusura_automatica_lotti")) &&
        arrotonda(4, totale_lotti) == arrotonda(4, quantita))
        QMetaObject::invokeMethod(
            this, [this] { close(); }, Qt::QueuedConnection);
}

void TCARLTM::after_delete()
{
    tdettaglio_riga::after_delete();
    v_quantita_totale->set_Value(query->numero("totale_quantita"));
}

// A lot is identified by article and code together, so the key becomes a pair while the focus is
// on the lot field; elsewhere the base's key stands.
void TCARLTM::set_codice_archivio()
{
    tdettaglio_riga::set_codice_archivio();
    if (controllo_attivo() == v_lotto)
        codice_archivio = QVariantList{art_codice, v_lotto->Text()};
}

// ---------------------------------------------------------------------------
// Quick load and closing

void TCARLTM::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Masking leaves out other flags, such as the keypad one, that would make the comparison with
    // NoModifier fail.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F4 && m == Qt::NoModifier && controllo_attivo() == v_lotto && con_ddt()) {
        key = 0;
        scegli_lotto();
        return;
    }
    // F9 depends on the focus: on the grid it starts the quick load, in the lot field it proposes
    // a new code. Setting key to 0 marks the key as used, and returning keeps the base from
    // handling it as well.
    if (key == Qt::Key_F9 && m == Qt::NoModifier && controllo_attivo() == v_griglia) {
        key = 0;
        caricamento_veloce();
        return;
    }
    if (key == Qt::Key_F9 && m == Qt::NoModifier && controllo_attivo() == v_lotto &&
        ARC->dataset_in_modifica(tabella)) {
        key = 0;
        tabella->FieldByName(QStringLiteral("lotto"))->set_AsString(nuovo_codice());
        return;
    }
    tdettaglio_riga::FormKeyDown(key, shift);
}

// An empty answer means nothing was chosen and leaves the lot as it was.
void TCARLTM::scegli_lotto()
{
    const QString scelto = scegli_lotto_ddt(this, ltm_ddt);
    if (!scelto.isEmpty() && ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QStringLiteral("lotto"))->set_AsString(scelto);
}

void TCARLTM::doppio_click_campo(QObject* sender)
{
    if (sender == v_lotto && con_ddt()) {
        scegli_lotto();
        return;
    }
    tdettaglio_riga::doppio_click_campo(sender);
}

// With obbligatorio set, the normal linked archive opens even when the lots of the delivery note
// are available.
void TCARLTM::visualizza_collegato(bool obbligatorio)
{
    if (!obbligatorio && controllo_attivo() == v_lotto && con_ddt()) {
        scegli_lotto();
        return;
    }
    tdettaglio_riga::visualizza_collegato(obbligatorio);
}

// Writes one movement of quantity 1 for each code in the requested series, so 5 codes add 5 to the
// total. An incoming lot that already exists is skipped if the user declines it; the others go on.
void TCARLTM::caricamento_veloce()
{
    const serie_matricole serie = chiedi_serie_matricole(this, art_codice, esistenza, quantita);
    const bool controllo_esistenza = query_art_passato->Active() && !query_art_passato->IsEmpty() &&
        query_art_passato->FieldByName(QStringLiteral("controllo_esistenza_lotto"))->AsString() == QLatin1String("si");
    for (const QString& codice : codici_serie(serie)) {
        apri_lotto(codice);
        if (in_entrata() && lotto_esiste() && controllo_esistenza && !conferma_lotto_esistente(codice))
            continue;
        scrivi_movimento_lotto(movimento_della_riga(*this, *this, codice, 1, descrizione_movimento()));
    }
    // The movements were written without going through the form's table, so the rows and the total
    // have to be read again before being shown.
    esegui_query_codice();
    aggiorna_totali();
    v_quantita_totale->set_Value(query->numero("totale_quantita"));
}

// Returns true when the form may close: the rule is off, the totals agree, or the user accepts the
// difference. Totals are refreshed first and compared at four decimals: 9.99996 against 10 passes,
// 9.9 against 10 asks.
bool TCARLTM::controllo_chiusura()
{
    if (!regola_lotti(QStringLiteral("controllo_quadratura_lotti")))
        return true;
    aggiorna_totali();
    const double totale_lotti = query->numero("totale_quantita");
    if (arrotonda(4, totale_lotti) == arrotonda(4, quantita))
        return true;
    return mostra_messaggio(304,
                            QStringLiteral("la quantità totale inserita per i lotti: ") +
                                vcl::FormatFloat(ARC->formati.maschera_quantita, totale_lotti) +
                                QStringLiteral("\rè diversa da quella sulla riga documento: ") +
                                vcl::FormatFloat(ARC->formati.maschera_quantita, quantita) +
                                QStringLiteral("\r\rsi vuole proseguire ugualmente?")) == 1;
}

void inizializza_QVCARLTM() { vcl::register_form<TCARLTM>(QStringLiteral("TCARLTM")); }
