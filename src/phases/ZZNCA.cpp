/*
 * Records quality defects against one row of a document, which the callers name through the origin
 * fields of the engine. Those fields are the state the methods share: a method finds or creates
 * the non-conformity, leaves its number in f_progressivo and its type in f_tnc_codice, and
 * assegna_nct then adds the action code that crea_ncr writes as a row. The binding step therefore
 * has to run before the row is written. A search by origin comes before creating or choosing, so
 * that one document row does not end up in two non-conformities. Deletion goes by the same origin.
 */
#include "ZZNCA.h"

#include "DMARC.h"
#include "FormKit.h"
#include "QVEVANCA.h"
#include "QVEVATAC.h"
#include "TField.h"
#include "TParams.h"
#include "archivio_qualita.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

const QString programma_nca = QStringLiteral("GESNCA");

// Shared by the question in crea_nct and the notice in assegna_nct. Number 12 shows as "[12]".
QString esiste_nca(int progressivo)
{
    return QStringLiteral("esiste già un documento di non conformità con progressivo [") +
        QString::number(progressivo) + QStringLiteral("]\r\nlegata al riferimento selezionato");
}

// The lookup hands back a key, or an array whose first element is it.
QString chiave_scelta_nca(const QVariant& valore)
{
    // An empty array gives an invalid first value, whose text is empty, so it reads like a lookup
    // closed without a choice and crea_nct stops there.
    if (valore.typeId() == QMetaType::QVariantList)
        return valore.toList().value(0).toString();
    return valore.toString();
}

} // namespace

// The statements are built once on the given connection and bound again at each use, so every
// parameter has to be set before each run or it keeps the value of the row before.
tnca_motore::tnca_motore(TMyConnection* arcdit)
    : arcdit_(arcdit),
      archivio_(std::make_unique<archivio_qualita>(arcdit, QStringLiteral("nct"), QStringLiteral("ncr")))
{
    q_inserisci_testata_ = db::query(
        arcdit,
        QStringLiteral("insert into nct (progressivo, data_registrazione, tnc_codice, art_codice, frn_codice, "
                       "quantita_lotto, documento_origine, doc_progressivo_origine, doc_riga_origine) values "
                       "(:progressivo, :data_registrazione, :tnc_codice, :art_codice, :frn_codice, "
                       ":quantita_lotto, :documento_origine, :doc_progressivo_origine, :doc_riga_origine)"));
    q_inserisci_riga_ = db::query(
        arcdit,
        QStringLiteral("insert into ncr (progressivo, riga, data_registrazione, tac_codice, documento_origine, "
                       "doc_progressivo_origine, doc_riga_origine) values (:progressivo, :riga, "
                       ":data_registrazione, :tac_codice, :documento_origine, :doc_progressivo_origine, "
                       ":doc_riga_origine)"));
    q_cancella_righe_origine_ = db::query(
        arcdit,
        QStringLiteral("delete from ncr where documento_origine = :origine and doc_progressivo_origine = "
                       ":doc_progressivo and doc_riga_origine = :doc_riga"));
    // The inner join brings the type along with the number, and drops a row whose header is gone.
    // When several non-conformities hold the origin, the one with the lowest number is taken.
    q_origine_ricerca_ = db::query(
        arcdit,
        QStringLiteral("select ncr.progressivo, nct.tnc_codice from ncr inner join nct on nct.progressivo = "
                       "ncr.progressivo where ncr.documento_origine = :origine and "
                       "ncr.doc_progressivo_origine = :doc_progressivo and ncr.doc_riga_origine = :doc_riga "
                       "order by ncr.progressivo, ncr.riga limit 1"));
}

tnca_motore::~tnca_motore() = default;

// Trimming matters when a part is missing: "ddt" and "acq" give "ddt acq", an empty document and
// "acq" give "acq", and two empty parts give an empty text, which the searches and deletions take
// as having no origin. Stored rows are matched on this exact text, so a change here would cut them
// off from their documents.
QString tnca_motore::testo_origine(const QString& documento, const QString& modulo)
{
    return (documento + u' ' + modulo).trimmed();
}

QString tnca_motore::origine() const { return testo_origine(f_documento_origine, f_modulo_origine); }

// Searches the action rows, not the headers, because a header may have been stored without its
// origin. The lowest number comes back when there are several, and 0 also when the origin text is
// empty.
int tnca_motore::non_conformita_origine()
{
    return archivio_->cerca_per_origine(origine(), f_doc_progressivo_origine, f_doc_riga_origine).progressivo;
}

void tnca_motore::crea_nct()
{
    // A row that already has a non-conformity gets no second one. Answer 1 opens the existing one,
    // and with any other answer nothing happens; both ways end here, before a number is taken.
    if (const int esistente = non_conformita_origine(); esistente != 0) {
        if (mostra_messaggio(
                304, esiste_nca(esistente) + QStringLiteral("\r\n\r\nconferma per effettuare la gestione")) == 1)
            ARC->esegui_programma(programma_nca, esistente, true);
        return;
    }
    QVariant scelta;
    ARC->apri_lookup(arcdit_, QStringLiteral("TNC"), QStringLiteral("TNC"), scelta, QVariant(), QVariant(), QVariant(),
                     QStringLiteral("no"), QString(), QStringLiteral("gestnc"));
    const QString tipo = chiave_scelta_nca(scelta);
    if (tipo.isEmpty())
        return;
    // Setting the type here is what makes assegna_nct skip its search for an open non-conformity
    // and ask only for the action.
    f_tnc_codice = tipo;
    // Asked for only once a type is chosen, so a cancelled lookup does not request a number.
    f_progressivo = ARC->prossimo_progressivo(arcdit_, QStringLiteral("nct_progressivo"));
    // Only goods that came from a supplier keep their arrival document.
    const bool con_origine = f_modulo_origine == QStringLiteral("acq") &&
        f_documento_origine != QStringLiteral("ddt clienti");
    TMyQuery_vx& q = *q_inserisci_testata_;
    q.ParamByName(QStringLiteral("progressivo"))->set_AsInteger(f_progressivo);
    q.ParamByName(QStringLiteral("data_registrazione"))->set_AsDate(f_data_registrazione);
    q.ParamByName(QStringLiteral("tnc_codice"))->set_AsString(f_tnc_codice);
    q.ParamByName(QStringLiteral("art_codice"))->set_AsString(f_art_codice);
    q.ParamByName(QStringLiteral("frn_codice"))->set_AsString(f_frn_codice);
    q.ParamByName(QStringLiteral("quantita_lotto"))->set_AsFloat(f_quantita_lotto);
    // Text, number and row are blanked together, so the header has either the whole origin or
    // none: module "acq" with "ddt clienti" stores an empty text and two zeros. The action row
    // written by crea_ncr keeps the origin in both cases, and that is what later searches find.
    q.ParamByName(QStringLiteral("documento_origine"))->set_AsString(con_origine ? origine() : QString());
    q.ParamByName(QStringLiteral("doc_progressivo_origine"))
        ->set_AsInteger(con_origine ? f_doc_progressivo_origine : 0);
    q.ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(con_origine ? f_doc_riga_origine : 0);
    q.ExecSQL();
    // The first action is asked after the header is stored, and no
    // transaction waits on the dialog: without an action the header stays,
    // without rows, for the screen to complete.
    assegna_nct();
    crea_ncr();
}

// Works in two ways. With a type already set, f_progressivo must hold the number and only the
// action is asked; without one, the user first picks an open non-conformity. The caller reads the
// result in f_progressivo: non-zero means bound and with an action, 0 means that nothing was
// bound.
void tnca_motore::assegna_nct()
{
    if (f_tnc_codice.isEmpty()) {
        // The origin row is already bound, so the number is zeroed and the test further down
        // clears the rest and skips the action dialog.
        if (const int esistente = non_conformita_origine(); esistente != 0) {
            f_progressivo = 0;
            mostra_messaggio(200, esiste_nca(esistente));
        } else {
            auto d = vcl::create_scoped_form<TEVANCA>(vcl::modal_owner());
            d->art_codice = f_art_codice;
            d->ShowModal();
            f_progressivo = d->progressivo;
            // The other values of the dialog count only along with a number. If it was closed
            // without one they are reset, so that no half choice stays in the fields.
            f_art_codice = d->progressivo != 0 ? d->art_codice : QString();
            f_quantita_non_conforme = d->progressivo != 0 ? d->quantita_non_conforme : 0;
            f_tnc_codice = d->progressivo != 0 ? d->tnc_codice : QString();
        }
    }
    if (f_progressivo == 0) {
        f_art_codice.clear();
        f_quantita_non_conforme = 0;
        return;
    }
    // The dialog is given the type before it is shown. An empty action code afterwards means that
    // none was chosen, and the binding is undone.
    auto d = vcl::create_scoped_form<TEVATAC>(vcl::modal_owner());
    d->tnc_codice = f_tnc_codice;
    d->ShowModal();
    f_tac_codice = d->tac_codice;
    if (!f_tac_codice.isEmpty())
        return;
    f_progressivo = 0;
    f_art_codice.clear();
    f_quantita_non_conforme = 0;
    mostra_messaggio(200, QStringLiteral("azione non assegnata, il movimento di non conformità\r\nnon verrà eseguito"));
    // Once the type is empty, the next call starts again from the choice of a non-conformity.
    f_tnc_codice.clear();
}

// The row number is read before the insert, since afterwards the same query would give the
// following one, and it also tells the screen which row to show. Without a header nothing is
// inserted, so no row is left on its own, but the screen still opens.
void tnca_motore::crea_ncr()
{
    const int riga = archivio_->prossima_riga(f_progressivo);
    if (archivio_->esiste_testata(f_progressivo)) {
        TMyQuery_vx& q = *q_inserisci_riga_;
        q.ParamByName(QStringLiteral("progressivo"))->set_AsInteger(f_progressivo);
        q.ParamByName(QStringLiteral("riga"))->set_AsInteger(riga);
        q.ParamByName(QStringLiteral("data_registrazione"))->set_AsDate(f_data_registrazione);
        q.ParamByName(QStringLiteral("tac_codice"))->set_AsString(f_tac_codice);
        q.ParamByName(QStringLiteral("documento_origine"))->set_AsString(origine());
        q.ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(f_doc_progressivo_origine);
        q.ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(f_doc_riga_origine);
        q.ExecSQL();
    }
    archivio_qualita::apri(programma_nca, f_progressivo, riga);
}

void tnca_motore::cancella_ncr()
{
    // Without an origin nothing is the row's: the rows typed in the screen
    // carry none and must stay.
    if (origine().isEmpty())
        return;
    // Removes every action row of this origin, in whatever non-conformity it stands. Headers are
    // not touched, even when their last row goes.
    lega_origine_qualita(*q_cancella_righe_origine_, origine(), f_doc_progressivo_origine, f_doc_riga_origine);
    q_cancella_righe_origine_->ExecSQL();
}

// The count covers all rows of the non-conformities found, not just those of this origin. If
// number 12 has rows 1 and 2 and only row 2 comes from the origin, the count is 2, so nothing is
// deleted and number 12 opens on row 1.
void tnca_motore::cancella_nct()
{
    const auto trovato = archivio_->cerca_per_origine(origine(), f_doc_progressivo_origine, f_doc_riga_origine);
    if (trovato.righe == 0)
        return;
    if (trovato.righe == 1) {
        mostra_messaggio(100, QStringLiteral("il documento di non conformità verrà cancellato"));
        archivio_->cancella(trovato.progressivo);
        return;
    }
    mostra_messaggio(200,
                     QStringLiteral("il documento di non conformità non può essere cancellato\rperché è già stato "
                                    "movimentato"));
    archivio_qualita::apri(programma_nca, trovato.progressivo, trovato.prima_riga);
}

// The second origin serves only to find the non-conformity; the row that crea_ncr adds carries the
// first one. Nothing happens if the second has no row, or if the first is already bound.
void tnca_motore::crea_ncr_derivata()
{
    const QString ricerca = testo_origine(f_documento_ricerca, f_modulo_ricerca);
    if (ricerca.isEmpty())
        return;
    TMyQuery_vx& q = *q_origine_ricerca_;
    q.Close();
    lega_origine_qualita(q, ricerca, f_progressivo_ricerca, f_riga_ricerca);
    q.Open();
    if (q.IsEmpty() || non_conformita_origine() != 0)
        return;
    // The number and type found are put where assegna_nct expects them, so it goes straight to the
    // action.
    f_progressivo = q.FieldByName(QStringLiteral("progressivo"))->AsInteger();
    f_tnc_codice = q.FieldByName(QStringLiteral("tnc_codice"))->AsString();
    assegna_nct();
    crea_ncr();
}

// The maker builds a new engine for each request and hands over its ownership, so callers do not
// share fields. It has to be installed before a screen asks for one.
void inizializza_ZZNCA()
{
    imposta_creatore_nca(
        [](TMyConnection_vx* arcdit) { return std::unique_ptr<tnca>(std::make_unique<tnca_motore>(arcdit)); });
}

void finalizza_ZZNCA() { imposta_creatore_nca({}); }
