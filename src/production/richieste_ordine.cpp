// A request or a detached link is written at once: each command is its
// own unit of work, and a detached supplier row goes with its message in
// one transaction of both databases.
#include "richieste_ordine.h"

#include <QDate>
#include <functional>
#include <vector>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVDELORDP.h"
#include "QVGESORDP.h"
#include "QVNTVENACQ.h"
#include "TField.h"
#include "TParams.h"
#include "TRzDBCheckBox.h"
#include "ZZFABBISOGNO_DINAMICO.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

// Written to `tipo_richiesta` of each new request. The searches in `richiesta_riga` and
// `richieste_legami` spell the same text out in their SQL, so a change here alone would leave new
// requests unfound, and the row could be requested twice.
const QString richieste_tipo = QStringLiteral("ordini produzione");

// How many sub-orders a component row has and the sum of their quantities; both are 0 when it has
// none.
struct richieste_sottordini {
    int numero = 0;
    double quantita = 0;
};

// The sub-orders of component row `riga` of order `progressivo`.
richieste_sottordini richieste_sottordini_riga(int progressivo, int riga)
{
    // An aggregate without grouping gives one row even when nothing matches, and `coalesce` turns
    // the null sum of that case into 0. Two sub-orders of 30 and 20 give numero 2 and quantita 50.
    auto q = db::query(ARC->arcdit,
                       QStringLiteral("select count(*) numero, coalesce(sum(quantita), 0) quantita from opt where "
                                      "documento_origine = 'ordine produzione' and doc_progressivo_origine = "
                                      ":progressivo and doc_riga_origine = :riga"));
    q->apri({{"progressivo", progressivo}, {"riga", riga}});
    return {int(q->numero("numero")), q->numero("quantita")};
}

TField* richieste_campo(const TDataSet& righe, const char* nome) { return righe.FieldByName(QLatin1String(nome)); }

// What the current component row still has to cover, in `da_coprire`, and
// the shortage of it the requirement finds.
double richieste_fabbisogno(const TDataSet& righe, TFABDIN& fabdin, double& da_coprire)
{
    // Ordered quantity less what is already fulfilled and prepared: with 100 ordered, 30 fulfilled
    // and 20 prepared, 50 is left. It goes back to the caller beside the shortage, since
    // `richiesta_riga` shows it and may request it instead.
    da_coprire = richieste_campo(righe, "quantita")->AsFloat() - richieste_campo(righe, "quantita_evasa")->AsFloat() -
        richieste_campo(righe, "quantita_approntata")->AsFloat();
    // The row itself is left out of what production has committed.
    return fabdin.fabbisogno(richieste_campo(righe, "art_codice")->AsString(),
                             richieste_campo(righe, "tma_codice")->AsString(), da_coprire, 0,
                             richieste_campo(righe, "id")->AsInteger(), {}, {}, {});
}

// A null field becomes an invalid QDate, which callers test with `isValid` before they write or
// pass the date on.
QDate richieste_data(const TField* campo) { return campo->IsNull() ? QDate() : campo->AsDateTime().date(); }

// A date as the header's date fields show it.
QString richieste_data_testo(const TField* campo)
{
    // An invalid date formats as an empty string, so a missing date leaves only its label in the
    // request's note.
    return richieste_data(campo).toString(QStringLiteral("dd/MM/yyyy"));
}

// What was linked to a deleted row, and how it came to be.
QString richieste_storia(const QString& inizio, const QString& tipo, int progressivo, int riga, const QString& testo)
{
    // Lines are separated by a bare carriage return, as in the messages. `testo` closes the
    // sentence here and also follows "la riga" in the messages of `scollega_riga`, so its wording
    // has to fit both places.
    return inizio + u'\r' + tipo + u'\r' + QStringLiteral("progressivo: ") + QString::number(progressivo) + u'\r' +
        QStringLiteral("riga: ") + QString::number(riga) + u'\r' + QStringLiteral("che è stata ") + testo;
}

QString richieste_accoda(const QString& note, const QString& storia)
{
    // Earlier notes are kept and the history goes on a new line below them; an empty note gets no
    // leading carriage return.
    return note.isEmpty() ? storia : note + u'\r' + storia;
}

// One statement on the company database with its values bound by name.
void richieste_esegui(const QString& testo, valori_parametri valori)
{
    // The statement opens no transaction of its own: requests are changed by a direct call, while
    // the detaching of a supplier row calls it from inside `richieste_in_transazione`.
    auto q = db::query(ARC->arcdit, testo);
    for (const auto& [nome, valore] : valori)
        q->ParamByName(QLatin1String(nome))->set_Value(valore);
    q->ExecSQL();
}

// The company's change and the system database's message together: the
// message is committed only once the change is. A failure is undone and
// asked about; false when it is not passed on.
bool richieste_in_transazione(const std::function<void()>& lavoro)
{
    // Declared before the work runs, so that the message inserted by `lavoro` on the system
    // database already falls under it.
    transazione messaggi(ARC->arc);
    // The short circuit keeps the order: `conferma` is reached only after the company's work has
    // returned true, otherwise `messaggi` goes out of scope unconfirmed.
    return esegui_in_transazione(lavoro) && messaggi.conferma();
}

// A request or a supplier-order row that points at a component row.
struct richieste_legame {
    // True for a record of `rda`, false for one of `oar`; `scollega_riga` chooses its whole
    // treatment by it.
    bool richiesta = false;
    // The key used by the updates and the delete. `progressivo` and `riga` below belong to the
    // linked document, not to the production order, and `riga` is 0 for a request.
    int id = 0;
    int progressivo = 0;
    int riga = 0;
    // An empty `situazione` marks a request nobody has processed yet, the only kind that is
    // deleted with its row.
    QString situazione, tipo, note;
};

std::vector<richieste_legame> richieste_legami(int progressivo, int riga)
{
    // The union takes its column names from the first select, so the second is matched by
    // position: `ovr_tipo` is read as `tipo` and `note_interne` as `note`. A column added to one
    // half must be added at the same place in the other.
    auto q = db::query(ARC->arcdit,
                       QStringLiteral("select 'rda' archivio, id, progressivo, 0 riga, situazione, tipo_richiesta "
                                      "tipo, note_richiesta note from rda where tipo_richiesta = 'ordini produzione' "
                                      "and ovr_progressivo = :progressivo and ovr_riga = :riga "
                                      "union all select 'oar', id, progressivo, riga, situazione, ovr_tipo, "
                                      "note_interne from oar where ovr_tipo = 'produzione' and ovr_progressivo = "
                                      ":progressivo and ovr_riga = :riga"));
    q->apri({{"progressivo", progressivo}, {"riga", riga}});
    // The result is copied out in full before anything is changed, so the caller can update or
    // delete the same records while it walks the list. The values are given in the order of the
    // struct's fields.
    std::vector<richieste_legame> legami;
    for (q->First(); !q->Eof(); q->Next())
        legami.push_back({q->testo("archivio") == QLatin1String("rda"), int(q->numero("id")),
                          int(q->numero("progressivo")), int(q->numero("riga")), q->testo("situazione"),
                          q->testo("tipo"), q->testo("note")});
    return legami;
}

} // namespace

trichieste_ordine::trichieste_ordine(TGESORDP& ordine) : f(ordine) {}

// ---------------------------------------------------------------------------
// Requests

void trichieste_ordine::richiesta_riga()
{
    // Each check below returns before anything is written: the row shown, the semi-finished
    // confirmation, an existing request or order, the shortage, the note form. The request is
    // created only after the last one.
    if (!f.riga_mostrata())
        return;
    const int progressivo = richieste_campo(*f.tabella_righe, "progressivo")->AsInteger();
    const int riga = richieste_campo(*f.tabella_righe, "riga")->AsInteger();
    // The flag alone is not enough: a row marked semi-finished without any sub-order is treated as
    // an ordinary component. The same value decides at the end whether to offer the sub-order's
    // deletion.
    const bool semilavorato = richieste_campo(*f.tabella_righe, "semilavorato")->AsString() == TFORMBASE::si &&
        richieste_sottordini_riga(progressivo, riga).numero > 0;
    if (semilavorato &&
        mostra_messaggio(304,
                         QStringLiteral("il componente è un semilavorato\rconferma per emettere la richiesta "
                                        "d'acquisto")) != 1)
        return;
    // A supplier order row counts as much as a request, so a row already ordered is refused too.
    // Only the existence of a record matters, hence the limit of one.
    auto esistente = db::query(ARC->arcdit,
                               QStringLiteral("select id from rda where tipo_richiesta = 'ordini produzione' and "
                                              "ovr_progressivo = :progressivo and ovr_riga = :riga union all select "
                                              "id from oar where ovr_tipo = 'produzione' and ovr_progressivo = "
                                              ":progressivo and ovr_riga = :riga limit 1"));
    if (esistente->apri({{"progressivo", progressivo}, {"riga", riga}})) {
        mostra_messaggio(200,
                         QStringLiteral("è già stata effettuata una richiesta d'acquisto per la riga ") +
                             QString::number(riga));
        return;
    }
    double da_coprire = 0;
    double quantita = richieste_fabbisogno(*f.tabella_righe, *f.fabdin, da_coprire);
    // No shortage does not forbid the request, it only has to be confirmed. With 50 to cover and a
    // shortage of 0 the question shows [50], and a yes requests those 50.
    if (quantita <= 0) {
        if (mostra_messaggio(304,
                             QStringLiteral("in base ai parametri impostati non va generata nessuna richiesta "
                                            "d'acquisto\rconferma per effettuare comunque la richiesta d'acquisto "
                                            "per il fabbisogno [") +
                                 vcl::FloatToStr(da_coprire) + u']') != 1)
            return;
        quantita = da_coprire;
    }
    auto nota = vcl::create_scoped_form<TNTVENACQ>(&f);
    // The header's delivery date is only a proposal: the request takes the date the form holds
    // once it is closed.
    nota->data_consegna = richieste_data(f.tabella->FieldByName(QStringLiteral("data_consegna")));
    nota->ShowModal();
    // Leaving with Escape ends here with no number taken and no record added.
    if (nota->premuto_escape) {
        mostra_messaggio(200, QStringLiteral("generazione della richiesta d'acquisto annullata"));
        return;
    }
    crea_richiesta_acquisto(nota->descrizione, quantita, nota->data_consegna);
    mostra_messaggio(100,
                     QStringLiteral("la richiesta d'acquisto per la riga d'ordine di produzione è stata "
                                    "effettuata correttamente"));
    // Asked only once the request exists. Any answer but yes keeps both the request and the
    // sub-order.
    if (semilavorato &&
        mostra_messaggio(300, QStringLiteral("conferma per cancellare l'ordine di produzione del semilavorato")) == 1) {
        auto cancellazione = vcl::create_scoped_form<TDELORDP>(&f);
        cancellazione->progressivo = progressivo;
        cancellazione->riga = riga;
        if (cancellazione->esegui_form)
            cancellazione->ShowModal();
    }
    f.ordina_righe();
}

void trichieste_ordine::richieste_tutte()
{
    if (!f.riga_mostrata())
        return;
    // One confirmation covers the whole order; no row asks anything further.
    if (mostra_messaggio(300, QStringLiteral("conferma generazione RDA per tutte le righe dell'ordine")) != 1)
        return;
    // Every request made here carries the header's delivery date. If the header has none the date
    // is invalid and the field is left unset.
    const QDate data = richieste_data(f.tabella->FieldByName(QStringLiteral("data_consegna")));
    const QString no = QStringLiteral("no");
    // The loop moves the cursor of the rows' own dataset, because the calculation and the creation
    // of the request both read the current row. Nothing called in here may move that cursor.
    for (f.tabella_righe->First(); !f.tabella_righe->Eof(); f.tabella_righe->Next()) {
        // Rows already requested, ordered or made in a sub-order are skipped.
        if (richieste_campo(*f.tabella_righe, "oar")->AsString() != no ||
            richieste_campo(*f.tabella_righe, "rda")->AsString() != no ||
            richieste_campo(*f.tabella_righe, "semilavorato")->AsString() != no)
            continue;
        double da_coprire = 0;
        const double quantita = richieste_fabbisogno(*f.tabella_righe, *f.fabdin, da_coprire);
        // Rows without a shortage are passed over in silence, while `richiesta_riga` lets the user
        // force them.
        if (quantita > 0)
            crea_richiesta_acquisto(QString(), quantita, data);
    }
    mostra_messaggio(100, QStringLiteral("elaborazione terminata"));
    f.ordina_righe();
    f.abilita_codice();
}

void trichieste_ordine::crea_richiesta_acquisto(const QString& testo, double quantita, const QDate& data)
{
    // Article, deposit, cost and link all come from the current row, so the caller must have
    // placed the cursor before the call.
    const auto riga_campo = [this](const char* nome) { return richieste_campo(*f.tabella_righe, nome); };
    const QString articolo = riga_campo("art_codice")->AsString();
    const QString deposito = riga_campo("tma_codice")->AsString();
    auto art = db::query(ARC->arcdit,
                         QStringLiteral("select descrizione1, descrizione2 from art where codice = :codice"));
    art->apri({{"codice", articolo}});
    // The row's deposit can name another one to be used for the request. When that code is empty,
    // the row's own deposit is written further down.
    auto carico = db::query(ARC->arcdit,
                            QStringLiteral("select tma_codice_carorda_opr from tma where codice = :codice"));
    carico->apri({{"codice", deposito}});
    const QString deposito_carico = carico->testo("tma_codice_carorda_opr");

    // The user's text comes first, then the order it stems from. For order 125 of series A the
    // second line starts "numero ordine produzione: 125/A del: "; without a series the slash is
    // left out as well.
    QString nota = testo + u'\r' + QStringLiteral("numero ordine produzione: ") +
        vcl::FloatToStr(f.numero("numero_documento"));
    if (!f.campo("serie_documento").isEmpty())
        nota += u'/' + f.campo("serie_documento");
    nota += QStringLiteral(" del: ") + richieste_data_testo(f.tabella->FieldByName(QStringLiteral("data_documento"))) +
        u'\r' + QStringLiteral("data consegna: ") +
        richieste_data_testo(f.tabella->FieldByName(QStringLiteral("data_consegna")));
    auto cliente = db::query(ARC->arcdit,
                             QStringLiteral("select cli.descrizione1, cli.citta from ovt inner join cli on cli.codice "
                                            "= ovt.cli_codice where ovt.progressivo = :progressivo"));
    // In the header `ovr_progressivo` points to a sales order, and 0 means none. The query is then
    // not even opened, and the customer line is also left out when no order with its customer is
    // found.
    if (f.numero("ovr_progressivo") != 0 && cliente->apri({{"progressivo", int(f.numero("ovr_progressivo"))}}))
        nota += u'\r' + QStringLiteral("cliente: ") + cliente->testo("descrizione1") + QStringLiteral(" città: ") +
            cliente->testo("citta");
    // The cost on the row wins. Zero counts as no cost, and only then is the component's price
    // asked of the order form.
    double prezzo = riga_campo("costo_unitario")->AsFloat();
    if (prezzo == 0)
        prezzo = f.prezzo_componente(QStringLiteral("rda"));

    // Opened on a number just drawn, the query serves to give an empty set with the table's
    // columns, to which the new record is appended. The number must therefore be taken before
    // `Open`, as it is also the parameter.
    const auto rda = db::query(ARC->arcdit, QStringLiteral("select * from rda where progressivo = :progressivo"));
    const int progressivo = ARC->prossimo_progressivo(ARC->arcdit, QStringLiteral("rda_progressivo"));
    rda->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    rda->Open();
    rda->Append();
    const auto scrivi_rda = [&rda](const char* nome, const QVariant& valore) { scrivi_campo(*rda, nome, valore); };
    scrivi_rda("progressivo", progressivo);
    scrivi_rda("art_codice_richiesta", articolo);
    scrivi_rda("art_descrizione1_richiesta", art->testo("descrizione1"));
    scrivi_rda("art_descrizione2_richiesta", art->testo("descrizione2"));
    scrivi_rda("art_note_richiesta", riga_campo("note")->AsString());
    scrivi_rda("tma_codice_richiesta", deposito_carico.isEmpty() ? deposito : deposito_carico);
    scrivi_rda("quantita_richiesta", quantita);
    if (data.isValid())
        scrivi_rda("data_consegna_richiesta", data);
    scrivi_rda("utn_codice_richiesta", ARC->sessione.utente_attivo);
    scrivi_rda("tipo_richiesta", richieste_tipo);
    // In this table the `ovr_` columns hold the production order and its component row, not a
    // sales order as in the header. Together with `tipo_richiesta` they are the link by which
    // later searches find the request.
    scrivi_rda("ovr_progressivo", riga_campo("progressivo")->AsInteger());
    scrivi_rda("ovr_riga", riga_campo("riga")->AsInteger());
    scrivi_rda("cms_codice", f.campo("cms_codice"));
    scrivi_rda("tipologia", f.campo("tipologia"));
    scrivi_rda("note_richiesta", nota);
    scrivi_rda("prezzo_costo", prezzo);
    // The setting says whether authorisation is required, so the values are reversed: "no" makes
    // the request authorised at once. Any other value, an empty one included, leaves it to be
    // authorised.
    scrivi_rda("autorizzata",
               impostazione_ditta(QStringLiteral("richiesta_autorizzazione_rda")) == QLatin1String("no")
                   ? TFORMBASE::si
                   : QStringLiteral("no"));
    // Untouched: "annulla rda" and the deletion of a row take only these.
    scrivi_rda("situazione", QString());
    rda->Post();
    f.abilita_annulla_rda();
}

// ---------------------------------------------------------------------------
// Sub-orders

QString trichieste_ordine::deposito_finiti_sottordine()
{
    // Without a supplier the sub-order's product goes to the deposit from which this order takes
    // its materials, so that it is found there as a component.
    if (f.campo("frn_codice").isEmpty())
        return f.campo("tma_codice_materie_prime");
    // The supplier's raw-material deposit is his: the type's, else the company's.
    if (f.leggi_tipo()) {
        // `f.top` is read only after `leggi_tipo` has succeeded. A type with an empty deposit
        // falls through to the company's, just like a type that could not be read.
        const QString del_tipo = f.top->FieldByName(QStringLiteral("tma_codice_materie_prime"))->AsString();
        if (!del_tipo.isEmpty())
            return del_tipo;
    }
    return f.tma_codice_materie_prime;
}

void trichieste_ordine::genera_sottordine()
{
    if (!f.riga_mostrata())
        return;
    const auto riga_campo = [this](const char* nome) { return richieste_campo(*f.tabella_righe, nome); };
    const int progressivo = riga_campo("progressivo")->AsInteger();
    const int riga = riga_campo("riga")->AsInteger();
    double quantita = riga_campo("quantita")->AsFloat();
    // Sub-orders already issued do not stop a new one. After confirmation only the rest is
    // proposed: for a row of 100 with 60 issued, `quantita` becomes 40.
    const richieste_sottordini emessi = richieste_sottordini_riga(progressivo, riga);
    if (emessi.numero > 0) {
        if (mostra_messaggio(304,
                             QStringLiteral("sono già stati emessi ") + QString::number(emessi.numero) +
                                 QStringLiteral(" ordini di produzione ") + u'\r' +
                                 QStringLiteral("per la quantità di ") + vcl::FloatToStr(emessi.quantita) +
                                 QStringLiteral("\r\r") + QStringLiteral("conferma l'operazione")) != 1)
            return;
        quantita -= emessi.quantita;
    }
    // A reference to the session's shared slots, which hand the values over to GESORDP by
    // position. Slots with nothing to say are set to 0 or empty, so that nothing left by an
    // earlier call is taken for this one. Moving an index means changing the receiving side too.
    auto& s = ARC->passaggio.parametri_tra_programmi;
    s[0] = riga_campo("art_codice")->AsString();
    s[1] = quantita;
    s[2] = 0;
    s[3] = 0;
    const QDate consegna = richieste_data(f.tabella->FieldByName(QStringLiteral("data_consegna")));
    // Without a delivery date the slot gets a null QVariant rather than an invalid date.
    s[4] = consegna.isValid() ? QVariant(consegna) : QVariant();
    s[5] = riga_campo("note")->AsString();
    s[6] = QString();
    s[7] = QString();
    s[8] = f.campo("cms_codice");
    s[9] = f.campo("tipologia");
    // This text with the two keys that follow is what `richieste_sottordini_riga` searches for in
    // `opt`. Spelled differently, the new sub-order would not be counted against the row.
    s[10] = QStringLiteral("ordine produzione");
    s[11] = progressivo;
    s[12] = riga;
    // The order's own article, whereas slot 0 holds the component to be produced.
    s[13] = f.campo("art_codice");
    s[14] = f.campo("tipo_esplosione");
    s[15] = f.campo("lot_codice");
    s[16] = f.campo("art_codice");
    s[17] = deposito_finiti_sottordine();
    s[18] = int(f.numero("progressivo_finito"));
    s[19] = f.campo("top_codice");
    s[20] = QString();
    s[21] = QString();
    ARC->esegui_programma(QStringLiteral("GESORDP"), 0, true);
}

void trichieste_ordine::semilavorato_tolto()
{
    // Only the user's clearing: loading a row sets the box as well.
    if (f.v_semilavorato->Checked() || !f.v_semilavorato->hasFocus() || !f.tabella_righe->Active() ||
        f.tabella_righe->IsEmpty())
        return;
    // This only warns: the box stays cleared and the sub-orders stay as they are.
    if (richieste_sottordini_riga(f.tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                                  f.tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger())
            .numero > 0)
        mostra_messaggio(200, QStringLiteral("sono presenti ordini di produzione derivati dalla riga in gestione"));
}

// ---------------------------------------------------------------------------
// A deleted row's links

void trichieste_ordine::scollega_riga(const QString& testo)
{
    if (!f.tabella_righe->Active() || f.tabella_righe->IsEmpty())
        return;
    // Both keys are read from the row while it still exists, so this has to run before the row is
    // deleted.
    const int progressivo = f.tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    const int riga = f.tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    // Links are settled one at a time, each with its own message. If a supplier row cannot be
    // detached, the loop ends there by an abort and the links after it are not touched.
    for (const richieste_legame& l : richieste_legami(progressivo, riga)) {
        const QString situazione = QStringLiteral("in situazione [") + l.situazione + u']';
        // The history is used only where the linked record survives, to keep in its notes the
        // numbers that are about to be cleared from its link columns.
        const QString storia = richieste_storia(l.richiesta ? QStringLiteral("la richiesta è stata emessa a fronte del "
                                                                             "documento")
                                                            : QStringLiteral("l'ordine è stato emesso a fronte del "
                                                                             "documento"),
                                                l.tipo, progressivo, riga, testo);
        if (l.richiesta) {
            const QString informazione = QStringLiteral("la riga ") + testo +
                QStringLiteral(" è presente nell'archivio") + u'\r' +
                QStringLiteral("delle richieste di approvvigionamento") + u'\r' + situazione + QStringLiteral("\r\r");
            // A processed request is the purchasing office's: kept, unlinked.
            if (l.situazione.isEmpty()) {
                mostra_messaggio(100, informazione + QStringLiteral("la richiesta d'acquisto verrà cancellata"));
                // The empty `situazione` is tested again in the statement, because the request may
                // have been processed after the list was read, for instance while the message was
                // open. In that case nothing is deleted.
                richieste_esegui(QStringLiteral("delete from rda where id = :id and situazione = ''"), {{"id", l.id}});
            } else {
                mostra_messaggio(100,
                                 informazione +
                                     QStringLiteral("la richiesta d'acquisto è movimentata e non verrà "
                                                    "cancellata"));
                // With both keys at 0 the request no longer matches any component row, while its
                // type is left unchanged.
                richieste_esegui(QStringLiteral("update rda set note_richiesta = :note, ovr_progressivo = 0, "
                                                "ovr_riga = 0 where id = :id"),
                                 {{"note", richieste_accoda(l.note, storia)}, {"id", l.id}});
            }
            continue;
        }
        const QString informazione = QStringLiteral("per la riga ") + testo +
            QStringLiteral(" è stato emesso un ordine di acquisto ") + u'\r' + QStringLiteral("con il progressivo: ") +
            QString::number(l.progressivo) + u'\r' + situazione;
        // The reader import clears the rows to write them again: the link stays.
        if (f.azzeramento_lettore) {
            // Only the information is given; neither the supplier row nor its notes change.
            mostra_messaggio(100, informazione);
            continue;
        }
        mostra_messaggio(100,
                         informazione + QStringLiteral("\r\r") + QStringLiteral("il riferimento verrà cancellato"));
        // The supplier row and the notice to its user stand or fall together. The lambda runs at
        // once, so capturing the loop's variables by reference is enough.
        const bool fatto = richieste_in_transazione([&] {
            richieste_esegui(QStringLiteral("update oar set note_interne = :note, ovr_tipo = '', ovr_progressivo = 0, "
                                            "ovr_riga = 0 where id = :id"),
                             {{"note", richieste_accoda(l.note, storia)}, {"id", l.id}});
            messaggio_riga_cancellata(testo, l.progressivo, l.riga);
        });
        // A row whose supplier order still points at it is not deleted.
        if (!fatto)
            vcl::Abort();
    }
}

void trichieste_ordine::messaggio_riga_cancellata(const QString& testo, int progressivo_oar, int riga_oar)
{
    // The notice is addressed to the user recorded on the supplier order, who may not be the one
    // deleting the row.
    auto ordine = db::query(ARC->arcdit, QStringLiteral("select utente from oat where progressivo = :progressivo"));
    ordine->apri({{"progressivo", progressivo_oar}});
    // The production row is still read from the current record here. For row 3 of order 125,
    // ordered in row 2 of supplier order 48, the text ends "riga ordine: 125/3 ordinata in: 48/2".
    const QString descrizione = testo + QStringLiteral(" riga ordine: ") +
        QString::number(f.tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger()) + u'/' +
        QString::number(f.tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger()) +
        QStringLiteral(" ordinata in: ") + QString::number(progressivo_oar) + u'/' + QString::number(riga_oar);
    // Messages live in the system database `arc`, not in the company's `arcdit`, which is why
    // `richieste_in_transazione` opens a second transaction.
    const auto msg = db::query(ARC->arc, QStringLiteral("select * from msg where progressivo = :progressivo"));
    // The counter is drawn from the same database as the message, and before `Open`, since the
    // query takes the new number as its parameter.
    const int progressivo = ARC->prossimo_progressivo(ARC->arc, QStringLiteral("MSG_PROGRESSIVO"));
    msg->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    msg->Open();
    msg->Append();
    scrivi_campo(*msg, "progressivo", progressivo);
    scrivi_campo(*msg, "utn_codice_destinatario", ordine->testo("utente"));
    scrivi_campo(*msg, "data_invio", ARC->data_ora_corrente());
    scrivi_campo(*msg, "descrizione", descrizione);
    scrivi_campo(*msg, "letto", QStringLiteral("no"));
    scrivi_campo(*msg, "mittente", ARC->sessione.utente_attivo);
    msg->Post();
    // The query is reopened after the post, and only then is the message passed on. Both calls
    // still run inside the work of `richieste_in_transazione`, before the message is committed.
    ARC->riapri_query(msg.get());
    f.risposte_messaggio(msg.get(), descrizione, true);
}
