/*
 * Keeps a copy of a stock movement's header as stored and measures the screen's current header
 * against it. memorizza fills the copy and azzera empties it; propaga then writes what differs to
 * the rows and to the cmm, ltm and ubm records tied to each row. propaga does not renew the copy,
 * so a later comparison still uses the old values until memorizza runs again. Separately, bloccato
 * decides whether the document may be touched, and cancellazione_bloccata keeps that answer for
 * the length of one delete.
 */
#include "documento_movimento.h"

#include <QList>
#include <QScopedValueRollback>
#include <QVariant>
#include <QVariantList>
#include <utility>

#include "DMARC.h"
#include "QVFORMBASE.h"
#include "QVGESMOV.h"
#include "TField.h"
#include "TParams.h"
#include "controlli_sospesi.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

// The one result of mostra_messaggio taken as consent; whatever else comes back from a question
// counts as a refusal and locks the document.
constexpr int documento_risposta_si = 1;

const QString documento_prosegui = QStringLiteral("prosegui con l'operazione?");

// `motivo` finishes the sentence begun by "perché" and is read as UTF-8, because the reasons
// passed in contain accented letters.
void documento_non_modificabile(const char* motivo)
{
    mostra_messaggio(0, QStringLiteral("documento non modificabile perché\r") + QString::fromUtf8(motivo));
}

// A satellite statement of one row, bound by the row's origin.
void documento_aggiorna_satellite(const QString& sql, TMyQuery::ParamValues valori, int progressivo, int riga)
{
    // `sql` must name the three origin parameters bound below besides those listed in `valori`. A
    // row without satellite records matches nothing, and the update then simply changes no record.
    auto q = db::query(ARC->arcdit, sql);
    for (const auto& [nome, valore] : valori)
        q->ParamByName(nome)->set_Value(valore);
    q->ParamByName(QStringLiteral("documento_origine"))->set_AsString(origine_movimenti_magazzino);
    q->ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(progressivo);
    q->ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(riga);
    q->ExecSQL();
}

// An invalid date becomes a null that still has the date type, so the column is emptied and the
// parameter stays a date.
QVariant documento_data_o_nulla(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

tdocumento_movimento::tdocumento_movimento(TGESMOV& schermata) : schermata_(schermata) {}

// Must run while the table still shows the stored values: taken after an edit, the copy would
// equal the new header and propaga would find nothing to carry.
void tdocumento_movimento::memorizza()
{
    const TMyQuery_vx* tabella = schermata_.tabella;
    data_registrazione_ = tabella->data("data_registrazione");
    cambio_ = tabella->numero("cambio");
    data_documento_ = tabella->data("data_documento");
    numero_documento_ = tabella->numero("numero_documento");
    serie_documento_ = tabella->testo("serie_documento");
    cfg_tipo_ = tabella->testo("cfg_tipo");
    cfg_codice_ = tabella->testo("cfg_codice");
    cms_codice_ = tabella->testo("cms_codice");
    tipologia_ = tabella->testo("tipologia");
}

// Against this empty copy a header with a valid registration date compares as changed, so propaga
// is meaningful only after memorizza.
void tdocumento_movimento::azzera()
{
    data_registrazione_ = data_documento_ = QDate();
    numero_documento_ = cambio_ = 0;
    serie_documento_.clear();
    cfg_tipo_.clear();
    cfg_codice_.clear();
    cms_codice_.clear();
    tipologia_.clear();
}

// ---------------------------------------------------------------------------
// Locks

bool tdocumento_movimento::bloccato() const
{
    const TMyQuery_vx* tabella = schermata_.tabella;
    // A document that does not exist yet has nothing to protect, so no lock is tested and no
    // message appears.
    if (!schermata_.esiste)
        return false;
    // The locks that leave no choice come first, so the user is not asked to confirm an operation
    // that the year or the journal forbids anyway.
    if (tabella->testo("ese_codice") != ARC->esercizio.esercizio_attivo) {
        documento_non_modificabile("l'esercizio è diverso da quello attivo");
        return true;
    }
    if (ARC->esercizio.esercizio_chiuso_magazzino == TFORMBASE::si) {
        documento_non_modificabile("l'esercizio è stato dichiarato chiuso");
        return true;
    }
    if (tabella->testo("stampa_giornale") == TFORMBASE::si) {
        documento_non_modificabile("stampato il registro di magazzino");
        return true;
    }
    const QString origine = tabella->testo("documento_origine");
    // An origin does not lock by itself: the user may go on, and only an answer other than yes
    // makes this return true.
    if (!origine.isEmpty() &&
        mostra_messaggio(304,
                         QStringLiteral("il documento deriva da un documento \r") + origine +
                             QStringLiteral("\r\rfare attenzione all'operazione oppure modificare il documento "
                                            "di origine\r\r") +
                             documento_prosegui) != documento_risposta_si)
        return true;
    // Both orders are tested in turn, so a movement tied to a production order and a work order
    // asks two questions. With opt_progressivo 12 and olt_progressivo 0 only the production
    // question appears, showing 12.
    for (const auto& [campo, ordine] :
         {std::pair{"opt_progressivo", "produzione"}, std::pair{"olt_progressivo", "lavorazione"}}) {
        const int ordine_evaso = int(tabella->numero(campo));
        if (ordine_evaso != 0 &&
            mostra_messaggio(304,
                             QStringLiteral("il movimento ha evaso l'ordine di %1  %2\r\r")
                                     .arg(QLatin1String(ordine))
                                     .arg(ordine_evaso) +
                                 documento_prosegui) != documento_risposta_si)
            return true;
    }
    // With an origin present, this point is reached only after the user agreed to go on. When
    // tma_codice_agente is filled as well, that consent is not enough and the document stays
    // locked.
    if (!schermata_.tma_codice_agente.isEmpty() && !origine.isEmpty()) {
        documento_non_modificabile("deriva da un documento collegato");
        return true;
    }
    return false;
}

// Both members go back to their earlier values when this returns, even if `cancella` throws, so an
// answer never outlives its delete. A nested call starts without an answer and gives the outer one
// back at its end.
void tdocumento_movimento::cancellazione(const std::function<void()>& cancella)
{
    const QScopedValueRollback in_corso(cancellazione_in_corso_, true);
    const QScopedValueRollback esito(blocco_cancellazione_, std::optional<bool>());
    cancella();
}

// Inside cancellazione the first call runs bloccato and stores the result. Four calls, say for a
// header and three rows, thus show the questions once; outside it each call asks again.
bool tdocumento_movimento::cancellazione_bloccata()
{
    // The optional is tested for holding an answer, not for its value: a stored false is also
    // returned without asking again.
    if (cancellazione_in_corso_ && blocco_cancellazione_)
        return *blocco_cancellazione_;
    const bool blocco = bloccato();
    if (cancellazione_in_corso_)
        blocco_cancellazione_ = blocco;
    return blocco;
}

// ---------------------------------------------------------------------------
// The header's changes

bool tdocumento_movimento::documento_variato() const
{
    // The job and sub-job codes are left out on purpose: propaga compares them by themselves,
    // since they change the rows and not the satellites' header data.
    const TMyQuery_vx* tabella = schermata_.tabella;
    return tabella->data("data_registrazione") != data_registrazione_ ||
        tabella->data("data_documento") != data_documento_ || tabella->testo("serie_documento") != serie_documento_ ||
        tabella->numero("numero_documento") != numero_documento_ || tabella->testo("cfg_tipo") != cfg_tipo_ ||
        tabella->testo("cfg_codice") != cfg_codice_;
}

// All of it or nothing.
void tdocumento_movimento::propaga()
{
    const TMyQuery_vx* tabella = schermata_.tabella;
    // An exception before the conferma call at the end leaves this level unconfirmed, so
    // satellites already updated do not stay ahead of the rows.
    transazione livello(nullptr);
    if (documento_variato())
        aggiorna_archivi_collegati();
    // Only rows still holding the old code follow the header. If it goes from A to B, a row with A
    // takes B, while a row set to C keeps C.
    if (tabella->testo("cms_codice") != cms_codice_) {
        mostra_messaggio(200,
                         QStringLiteral("essendo cambiato il codice commessa viene riassegnata\rla commessa a "
                                        "tutte le righe a cui era stata assegnata la commessa modificata"));
        riassegna_righe("cms_codice", cms_codice_, tabella->testo("cms_codice"));
    }
    if (tabella->testo("tipologia") != tipologia_) {
        mostra_messaggio(200,
                         QStringLiteral("essendo cambiato il codice sottocommessa viene riassegnata\rla "
                                        "sottocommessa a tutte le righe a cui era stata assegnata la "
                                        "sottocommessa modificata"));
        riassegna_righe("tipologia", tipologia_, tabella->testo("tipologia"));
    }
    livello.conferma(QString());
}

// Works in two passes: it first collects the numbers of the matching rows, then finds each by key
// and edits it. Editing during the walk would make the loop depend on a cursor and on values that
// its own posts change.
void tdocumento_movimento::riassegna_righe(const char* campo, const QString& vecchio, const QString& nuovo)
{
    TMyQuery_vx* righe_documento = schermata_.tabella_righe;
    if (!righe_documento->Active())
        return;
    const QString nome = QLatin1String(campo);
    QList<int> righe;
    {
        // The guard lives only for the reading pass; it is released before the rows are located
        // and posted.
        const controlli_sospesi sospesi(righe_documento);
        for (righe_documento->First(); !righe_documento->Eof(); righe_documento->Next())
            if (righe_documento->FieldByName(nome)->AsString() == vecchio)
                righe << righe_documento->FieldByName(QStringLiteral("riga"))->AsInteger();
    }
    const int progressivo = int(schermata_.tabella->numero("progressivo"));
    for (int riga : righe) {
        // The values must follow the order of the fields in chiave_righe, document first and row
        // second. A row that can no longer be found is passed over.
        if (!righe_documento->Locate(schermata_.chiave_righe, QVariantList{progressivo, riga}, {}))
            continue;
        righe_documento->Edit();
        righe_documento->FieldByName(nome)->set_AsString(nuovo);
        // Only the job changes: the row hooks, whose old values are another
        // row's, must not re-align its satellites.
        schermata_.no_eventi_post_righe = true;
        righe_documento->Post();
    }
}

// Works only on an open row table; a closed one leaves the satellites untouched.
void tdocumento_movimento::aggiorna_archivi_collegati()
{
    TMyQuery_vx* righe = schermata_.tabella_righe;
    if (!righe->Active())
        return;
    {
        const controlli_sospesi sospesi(righe);
        // The walk moves the screen's own row cursor, and the method called here takes the row to
        // align from that cursor's position.
        for (righe->First(); !righe->Eof(); righe->Next())
            aggiorna_archivi_collegati_riga();
    }
    // The cursor ends on the first row, not on the one that was current before the walk.
    righe->First();
}

// The row's job movements take the header's dates, document and
// counterpart; its lot movements the date and counterpart; its location
// movements the date.
void tdocumento_movimento::aggiorna_archivi_collegati_riga()
{
    const TMyQuery_vx* tabella = schermata_.tabella;
    const TMyQuery_vx* righe = schermata_.tabella_righe;
    const int progressivo = righe->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    const int riga = righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    const QVariant registrazione = documento_data_o_nulla(tabella->data("data_registrazione"));
    // Appended to each of the three statements, hence the leading space. The three columns
    // together single out the satellites of one row; without the row number, every row's records
    // would be updated each time.
    const QString origine = QStringLiteral(
        " where documento_origine = :documento_origine and doc_progressivo_origine = :doc_progressivo_origine and "
        "doc_riga_origine = :doc_riga_origine");
    documento_aggiorna_satellite(
        QStringLiteral("update cmm set data_registrazione = :data_registrazione, data_documento = :data_documento, "
                       "serie_documento = :serie_documento, numero_documento = :numero_documento, cfg_tipo = "
                       ":cfg_tipo, cfg_codice = :cfg_codice") +
            origine,
        {{"data_registrazione", registrazione},
         {"data_documento", documento_data_o_nulla(tabella->data("data_documento"))},
         {"serie_documento", tabella->testo("serie_documento")},
         {"numero_documento", tabella->numero("numero_documento")},
         {"cfg_tipo", tabella->testo("cfg_tipo")},
         {"cfg_codice", tabella->testo("cfg_codice")}},
        progressivo, riga);
    documento_aggiorna_satellite(
        QStringLiteral("update ltm set data_registrazione = :data_registrazione, cfg_tipo = :cfg_tipo, cfg_codice = "
                       ":cfg_codice") +
            origine,
        {{"data_registrazione", registrazione},
         {"cfg_tipo", tabella->testo("cfg_tipo")},
         {"cfg_codice", tabella->testo("cfg_codice")}},
        progressivo, riga);
    documento_aggiorna_satellite(QStringLiteral("update ubm set data_registrazione = :data_registrazione") + origine,
                                 {{"data_registrazione", registrazione}}, progressivo, riga);
}
