/*
 * Lets the user settle how much of each batch reserved for an origin row is issued, then turns
 * those reservations into stock movements of a new document row. When acconto() holds,
 * origine_assegnata first records the reserved quantities; the edit lets them be lowered, not
 * raised. Closing checks the total against `quantita`, converts the rows and leaves in `quantita`
 * the part the batches did not cover. The recorded quantities are what tells converti_approntato
 * how much to put back as reserved, so they must be taken before any row is changed.
 */
#include "QVCARLTMEVAPP.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "QVCARLTM.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TField.h"
#include "TParams.h"
#include "TRzPageControl.h"
#include "mostra_messaggio.h"
#include "movimento_lotto.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

const QString approntato_evasione = QStringLiteral("approntato");

// The reservations of the origin, in the grid's order.
const char* const riservati_evasione =
    "select progressivo, quantita from ltm where documento_origine = :documento_origine and "
    "doc_progressivo_origine = :doc_progressivo_origine and doc_riga_origine = :doc_riga_origine and "
    "esistenza = 'approntato' order by lotto, progressivo";

// The stock movement row the batches move to, with its header and kind.
struct riga_movimento_evasione {
    // The dates stay variants and go to the update as they were read, with no conversion in
    // between.
    QVariant data_registrazione, data_documento;
    QString serie_documento, tma_codice, esistenza, descrizione;
    double numero_documento = 0;
};

// The row must have its header, but its kind is left-joined: a movement whose `tmo_codice` finds
// no `tmo` row still gives a result, with `esistenza` and `descrizione` null in it.
riga_movimento_evasione leggi_riga_movimento_evasione(int progressivo, int riga)
{
    const auto q = db::query(
        ARC->arcdit,
        QStringLiteral("select mmt.data_registrazione, mmt.data_documento, mmt.serie_documento, mmt.numero_documento, "
                       "mmr.tma_codice, tmo.esistenza, tmo.descrizione from mmr inner join mmt on mmt.progressivo = "
                       "mmr.progressivo left join tmo on tmo.codice = mmt.tmo_codice where mmr.progressivo = "
                       ":progressivo and mmr.riga = :riga"));
    q->apri({{"progressivo", progressivo}, {"riga", riga}});
    // A row that is not there would turn the reservations into movements of
    // no document with no stock effect: nothing is written.
    if (q->IsEmpty())
        throw vcl::Exception(QStringLiteral("riga del movimento di magazzino inesistente: ") +
                             QString::number(progressivo) + QStringLiteral(" / ") + QString::number(riga));
    const auto f = [&q](const char* nome) { return q->FieldByName(QLatin1String(nome)); };
    riga_movimento_evasione r;
    r.data_registrazione = f("data_registrazione")->Value();
    r.data_documento = f("data_documento")->Value();
    r.serie_documento = f("serie_documento")->AsString();
    r.numero_documento = f("numero_documento")->AsFloat();
    r.tma_codice = f("tma_codice")->AsString();
    r.esistenza = f("esistenza")->AsString();
    r.descrizione = f("descrizione")->AsString();
    return r;
}

} // namespace

TCARLTMEVAPP::TCARLTMEVAPP(QWidget* owner) : tdettaglio_riga(owner) {}

void TCARLTMEVAPP::CreateComponents()
{
    tdettaglio_riga::CreateComponents();
    set_Caption(QStringLiteral("CARLTMEVAPP  lotti approntati da evadere"));
    tabella_dettaglio_riga = QStringLiteral("ltm");
    // The alias is the name under which mostra_totale and formclosequery read the sum back; change
    // it in all three places.
    somme_totali = QStringLiteral("sum(quantita) totale_quantita");
    colonne_quantita = QStringList{QStringLiteral("quantita"), QStringLiteral("lot_esistenza"),
                                   QStringLiteral("ltp_esistenza"), QStringLiteral("approntato"),
                                   QStringLiteral("disponibilita")};

    colonne_lotti_riga(v_griglia);

    using vcl::componente;
    // The one edit here bound to the table, so typing in it changes the reservation. The others
    // are filled by code and read-only.
    v_quantita = vcl::componente_dati<trzdbnumericedit_vx>(tab_pagina1, QStringLiteral("v_quantita"), tabella_ds,
                                                           QStringLiteral("quantita"), {120, 8, 110, 21});
    v_quantita->set_Hint(QStringLiteral("quantità del lotto da evadere (non superiore all'approntato)"));
    v_quantita_totale = componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_quantita_totale"),
                                                      {120, 36, 110, 21});
    v_quantita_riga_documento = componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_quantita_riga_documento"),
                                                              {360, 36, 110, 21});
    v_art_codice = componente<trzedit_vx>(tab_pagina1, QStringLiteral("v_art_codice"), {120, 64, 150, 21});
    v_art_descrizione = componente<trzedit_vx>(tab_pagina1, QStringLiteral("v_art_descrizione"), {280, 64, 300, 21});
    for (trznumericedit_vx* e : {v_quantita_totale, v_quantita_riga_documento})
        e->set_ReadOnly(true);
    for (trzedit_vx* e : {v_art_codice, v_art_descrizione})
        e->set_ReadOnly(true);
    v_quantita->OnEnter = [this](QObject* s) { v_quantitaEnter(s); };
    v_quantita->OnExit = [this](QObject* s) { v_quantitaExit(s); };
}

void TCARLTMEVAPP::imposta_archivio()
{
    tdettaglio_riga::imposta_archivio();
    // Enter on the grid edits the reservation under the cursor: no new
    // movement is ever started here.
    inserisci_progressivo = false;
    no_inserimento_record = true;
    // Once converted, a row carries the movement's `esistenza` in place of 'approntato' and drops
    // out of this list.
    testo_query_codice = testo_query_lotti_riga() + QStringLiteral(" and ltm.esistenza = 'approntato'");
    ordinamento = QStringLiteral("lotto");
}

void TCARLTMEVAPP::FormCreate()
{
    tdettaglio_riga::FormCreate();
    v_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
    for (trznumericedit_vx* e : {v_quantita_totale, v_quantita_riga_documento})
        e->set_DisplayFormat(ARC->formati.maschera_quantita);
}

void TCARLTMEVAPP::origine_assegnata()
{
    // Before the grid is loaded, so that it shows a single batch already cut.
    if (acconto())
        memorizza_quantita_iniziali();
}

// Records each reservation's quantity under its `progressivo`. When there is exactly one and it
// exceeds the quantity to issue, its row is cut at once: with 10 reserved and 4 to issue, the map
// keeps 10 and the row becomes 4, and the conversion later puts back the other 6 as reserved. With
// several, the user chooses which to lower.
void TCARLTMEVAPP::memorizza_quantita_iniziali()
{
    quantita_iniziali.clear();
    const auto q = db::query(ARC->arcdit, QString::fromLatin1(riservati_evasione));
    collega_origine(q.get());
    q->Open();
    // Fields are read by position: 0 is `progressivo` and 1 is `quantita`, as in the select of
    // `riservati_evasione`.
    for (q->First(); !q->Eof(); q->Next())
        quantita_iniziali.insert(q->Fields(0)->AsInteger(), q->Fields(1)->AsFloat());
    if (quantita_iniziali.size() != 1)
        return;
    const int progressivo = quantita_iniziali.constBegin().key();
    // Both sides are rounded to six decimals, so the binary tail of a double does not count as a
    // difference.
    if (arrotonda(6, quantita_iniziali.constBegin().value()) <= arrotonda(6, quantita))
        return;
    const auto taglio = db::query(
        ARC->arcdit, QStringLiteral("update ltm set quantita = :quantita where progressivo = :progressivo"));
    taglio->esegui({{"quantita", quantita}, {"progressivo", progressivo}});
}

void TCARLTMEVAPP::FormShow()
{
    // Still the full quantity to issue: formclosequery reduces it only after the conversion.
    v_quantita_riga_documento->set_Value(quantita);
    tdettaglio_riga::FormShow();
    v_art_codice->set_Text(art_codice);
    const auto art = db::query(
        ARC->arcdit,
        QStringLiteral(
            "select concat(trim(descrizione1), ' ', descrizione2) descrizione from art where codice = :codice"));
    v_art_descrizione->set_Text(art->apri({{"codice", art_codice}}) ? art->Fields(0)->AsString() : QString());
    // The decimals depend on the article, so they are set here, when `art_codice` is known, and
    // not with the display masks in FormCreate.
    cifre_decimali_quantita = ARC->decimali_unita_misura(art_codice, QString());
    v_quantita->set_decimalplaces(cifre_decimali_quantita);
    mostra_totale();
}

void TCARLTMEVAPP::mostra_totale()
{
    // Must come first: the sum read on the next line is the one this call refreshes.
    aggiorna_totali();
    v_quantita_totale->set_Value(query->numero("totale_quantita"));
}

// ---------------------------------------------------------------------------
// Editing

void TCARLTMEVAPP::pannello_codiceenter(QObject* sender)
{
    tdettaglio_riga::pannello_codiceenter(sender);
    // Reachable from the grid, but nothing is typed while the grid is active.
    v_quantita->set_ReadOnly(true);
}

void TCARLTMEVAPP::pannello_campienter(QObject* sender)
{
    tdettaglio_riga::pannello_campienter(sender);
    // Lifts the lock set by pannello_codiceenter, so the quantity can be typed only after the
    // field panel has been entered.
    v_quantita->set_ReadOnly(false);
}

// Keeps the quantity found on entering the edit, which v_quantitaExit uses both as the ceiling and
// as the value to go back to.
void TCARLTMEVAPP::v_quantitaEnter(QObject*)
{
    quantita_all_ingresso = tabella->Active() ? tabella->FieldByName(QStringLiteral("quantita"))->AsFloat() : 0;
}

// Acts only on a row being edited, so merely passing through the edit changes nothing. An equal or
// lower quantity is kept; with 10 on entry, typing 12 shows the message and puts 10 back.
void TCARLTMEVAPP::v_quantitaExit(QObject*)
{
    if (!ARC->dataset_in_modifica(tabella))
        return;
    TField* campo = tabella->FieldByName(QStringLiteral("quantita"));
    if (arrotonda(6, campo->AsFloat()) <= arrotonda(6, quantita_all_ingresso))
        return;
    mostra_messaggio(0, QStringLiteral("non è consentito indicare una quantità superiore all'approntato"));
    campo->set_AsFloat(quantita_all_ingresso);
}

// This check and the next do nothing: the limits on the quantity are kept by v_quantitaExit and
// formclosequery.
void TCARLTMEVAPP::controllo_codice() {}

void TCARLTMEVAPP::controllo_campi() {}

void TCARLTMEVAPP::after_post()
{
    tdettaglio_riga::after_post();
    // A saved row may have changed the sum that is shown; after_delete does the same for a removed
    // one.
    mostra_totale();
}

void TCARLTMEVAPP::after_delete()
{
    tdettaglio_riga::after_delete();
    mostra_totale();
}

// ---------------------------------------------------------------------------
// Closing

bool TCARLTMEVAPP::formclosequery()
{
    // A close asked again after the conversion goes straight to the base: by then `quantita` has
    // been reduced, and comparing or subtracting the total again would give wrong figures.
    if (convertito)
        return tdettaglio_riga::formclosequery();
    aggiorna_totali();
    const double totale_lotti = query->numero("totale_quantita");
    // Four decimals here, against six for single rows, so that small remainders added up over many
    // batches do not block the close: a total of 5.00004 passes for 5.
    if (arrotonda(4, totale_lotti) > arrotonda(4, quantita)) {
        mostra_messaggio(0,
                         QStringLiteral("la quantità totale inserita per i lotti: ") +
                             vcl::FormatFloat(ARC->formati.maschera_quantita, totale_lotti) + QStringLiteral("\r") +
                             QStringLiteral("è maggiore di quella evasa: ") +
                             vcl::FormatFloat(ARC->formati.maschera_quantita, quantita));
        return false;
    }
    // The base's refusal (a row still being edited) comes before anything is
    // written, so that a refused close never converts twice.
    if (!tdettaglio_riga::formclosequery())
        return false;
    converti_approntato();
    // Set only once the conversion has returned: if it throws, both this flag and `quantita` stay
    // as they were.
    convertito = true;
    // Leaves the part the batches did not cover: 10 to issue with 7 in batches gives 3, and a full
    // match gives 0.
    quantita = quantita - totale_lotti;
    return true;
}

// For each reservation of the origin, first puts back as a new reservation whatever was taken off
// its recorded quantity, then either deletes the row, if nothing is left on it, or rewrites it in
// place as a movement of the new document row. Recorded 10 and now 4 gives a new reservation of 6
// and a movement of 4; recorded 10 and now 0 gives a reservation of 10 and no movement.
void TCARLTMEVAPP::converti_approntato()
{
    const riga_movimento_evasione riga = leggi_riga_movimento_evasione(doc_progressivo_origine_nuovo,
                                                                       doc_riga_origine_nuovo);
    // All columns are selected because a remainder copies the reservation's article, batch,
    // configuration and document fields.
    const auto riservati = db::query(
        ARC->arcdit,
        QStringLiteral("select * from ltm where documento_origine = :documento_origine and doc_progressivo_origine = "
                       ":doc_progressivo_origine and doc_riga_origine = :doc_riga_origine and esistenza = "
                       "'approntato' order by lotto, progressivo"));
    collega_origine(riservati.get());
    riservati->Open();
    // `quantita` is not assigned, so the movement keeps the quantity left on the row. The two
    // cases copy it to one side: with 4 on the row, 'decrementa' gives 0 in `quantita_entrate` and
    // 4 in `quantita_uscite`, 'incrementa' the reverse, and another value leaves both at 0.
    const auto converti = db::query(
        ARC->arcdit,
        QStringLiteral("update ltm set data_registrazione = :data_registrazione, data_documento = :data_documento, "
                       "serie_documento = :serie_documento, numero_documento = :numero_documento, tma_codice = "
                       ":tma_codice, documento_origine = :documento_origine, doc_progressivo_origine = "
                       ":doc_progressivo_origine, doc_riga_origine = :doc_riga_origine, esistenza = :esistenza, "
                       "descrizione = :descrizione, quantita_entrate = case when :esistenza = 'incrementa' then "
                       "quantita else 0 end, quantita_uscite = case when :esistenza = 'decrementa' then quantita "
                       "else 0 end, doc_progressivo_origine_approntato = :doc_progressivo_origine_approntato, "
                       "doc_riga_origine_approntato = :doc_riga_origine_approntato where progressivo = :progressivo"));
    const auto cancella = db::query(ARC->arcdit, QStringLiteral("delete from ltm where progressivo = :progressivo"));
    const auto f = [&riservati](const char* nome) { return riservati->FieldByName(QLatin1String(nome)); };
    for (riservati->First(); !riservati->Eof(); riservati->Next()) {
        const int progressivo = f("progressivo")->AsInteger();
        // A row that was not recorded counts as 0 and so yields no remainder; this holds for every
        // row when the map was never filled.
        const double iniziale = quantita_iniziali.value(progressivo, 0);
        const double attuale = f("quantita")->AsFloat();
        if (arrotonda(6, attuale) < arrotonda(6, iniziale)) {
            // Filled from the reservation and not from `riga`: the remainder must keep the old
            // origin and `esistenza` to stay reserved for the same row.
            movimento_lotto resto;
            resto.art_codice = f("art_codice")->AsString();
            resto.lotto = f("lotto")->AsString();
            resto.tma_codice = f("tma_codice")->AsString();
            resto.cfg_tipo = f("cfg_tipo")->AsString();
            resto.cfg_codice = f("cfg_codice")->AsString();
            resto.data_registrazione = f("data_registrazione")->AsDate();
            resto.data_documento = f("data_documento")->AsDate();
            resto.serie_documento = f("serie_documento")->AsString();
            resto.numero_documento = f("numero_documento")->AsFloat();
            resto.documento_origine = f("documento_origine")->AsString();
            resto.doc_progressivo_origine = f("doc_progressivo_origine")->AsInteger();
            resto.doc_riga_origine = f("doc_riga_origine")->AsInteger();
            resto.esistenza = f("esistenza")->AsString();
            resto.descrizione = f("descrizione")->AsString();
            // Rounded so that the stored remainder has no binary tail: 10 less 3.3 is written as
            // 6.7.
            resto.quantita = arrotonda(6, iniziale - attuale);
            scrivi_movimento_lotto(resto, ARC->arcdit);
        }
        // Comes after the remainder is written, since a row brought down to 0 still has its whole
        // recorded quantity to put back before it is deleted.
        if (arrotonda(6, attuale) == 0) {
            cancella->esegui({{"progressivo", progressivo}});
            continue;
        }
        const auto p = [&converti](const char* nome) { return converti->ParamByName(QLatin1String(nome)); };
        p("data_registrazione")->set_Value(riga.data_registrazione);
        p("data_documento")->set_Value(riga.data_documento);
        p("serie_documento")->set_AsString(riga.serie_documento);
        p("numero_documento")->set_AsFloat(riga.numero_documento);
        p("tma_codice")->set_AsString(riga.tma_codice);
        p("documento_origine")->set_AsString(documento_origine_nuovo);
        p("doc_progressivo_origine")->set_AsInteger(doc_progressivo_origine_nuovo);
        p("doc_riga_origine")->set_AsInteger(doc_riga_origine_nuovo);
        p("esistenza")->set_AsString(riga.esistenza);
        // The description is cut to its first 80 characters.
        p("descrizione")->set_AsString(riga.descrizione.left(80));
        // The origin columns now name the new document row, so the reservation's own origin is
        // kept in these two, from which the movement can be traced back.
        p("doc_progressivo_origine_approntato")->set_AsInteger(f("doc_progressivo_origine")->AsInteger());
        p("doc_riga_origine_approntato")->set_AsInteger(f("doc_riga_origine")->AsInteger());
        p("progressivo")->set_AsInteger(progressivo);
        converti->ExecSQL();
    }
}

void inizializza_QVCARLTMEVAPP() { vcl::register_form<TCARLTMEVAPP>(QStringLiteral("TCARLTMEVAPP")); }
