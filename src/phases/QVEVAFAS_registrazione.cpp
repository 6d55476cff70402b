// TEVAFAS: the reports of the quantity panel, the commit, the time
// recordings, the phase costs and the progress records.
#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <cmath>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVEVAFAS.h"
#include "QVGESDIPMAC.h"
#include "QVGESDIPTEMP.h"
#include "QVIMPALF.h"
#include "QVVARIAFASI.h"
#include "SystemUtils.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "ZZCALFAS.h"
#include "campo_sessione.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "movimenti_produzione_fase.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "transazione.h"
#include "trzdbgrid_vx.h"

namespace {

// These texts are more than labels: the pending one is kept in tipo_operazione, compared to pick a
// path, and stored by scrivi_movfas as the record's tipo_operazione. Rewording one makes new
// records differ from those already in the table.
const QString evafas_iniziata = QStringLiteral("setta come iniziata");
const QString evafas_in_lavorazione = QStringLiteral("quantità in lavorazione");
const QString evafas_consegnata = QStringLiteral("quantità consegnata");
const QString evafas_completata = QStringLiteral("setta come completata");
const QString evafas_inizio_rilevazione = QStringLiteral("inizio rilevazione");
const QString evafas_fine_rilevazione = QStringLiteral("fine rilevazione");
// The states as stored in opc.situazione. Several queries below spell 'completata' and 'inserita'
// inside their SQL, so a change here has to be made there too.
const QString evafas_stato_completata = QStringLiteral("completata");
const QString evafas_stato_iniziata = QStringLiteral("iniziata");
const QString evafas_stato_inserita = QStringLiteral("inserita");

// The row as stored, locked for the commit: two terminals on one phase each
// add to what the other wrote.
const char* const evafas_fase_bloccata =
    "select opc.id, opc.fas_codice, opc.frn_codice, if(opc.mac_codice <> '', opc.mac_codice, fas.mac_codice) "
    "fas_mac_codice, opc.situazione, opc.quantita, opc.quantita_attrezzaggio,\n"
    "opc.quantita_fine_attrezzaggio, opc.quantita_consuntivo, opc.quantita_attrezzaggio_consuntivo,\n"
    "opc.quantita_fine_attrezzaggio_consuntivo, opc.quantita_iniziata, opc.quantita_prodotti, opc.quantita_scarti,\n"
    "opc.data_ora_inizio_lavorazione, opc.note_consuntivo, opt.art_codice, opt.art_codice_finito, opt.data_documento\n"
    "from opc inner join opt on opt.progressivo = opc.progressivo\n"
    "inner join fas on fas.codice = opc.fas_codice\n"
    "where opc.id = :id for update";

// Runs a counting query and returns its first column. When apri returns false the answer is 0,
// which the callers read as no such phase.
int evafas_conta(const QString& sql, TMyQuery::ParamValues valori)
{
    const std::unique_ptr<TMyQuery_vx> q(vcl::query(nullptr, QStringLiteral("conta"), ARC->arcdit, sql));
    return q->apri(valori) ? q->Fields(0)->AsInteger() : 0;
}

} // namespace

// What one progress record holds.
struct evafas_operazione {
    // Quantities start at zero and texts empty, so a record that fills in the type alone, as a
    // reversal does, is stored with no amounts.
    QString tipo;
    double iniziata = 0, prodotti = 0, scarti = 0, attrezzaggio = 0, consuntivo = 0, fine_attrezzaggio = 0;
    QString descrizione;
    // Stays an invalid QVariant when the operation captured no time; otherwise it holds the start
    // or the end of the recording.
    QVariant data_ora_lavorazione;
    QString dip_codice, mac_codice;
};

// ---------------------------------------------------------------------------
// Buttons

void TEVAFAS::v_iniziaClick(QObject*)
{
    // Nothing is written yet: the type waits here while the operator types, registra_quantita
    // reads it when the quantity panel is left, and scrivi_movfas stores it.
    tipo_operazione = evafas_iniziata;
    prepara_quantita_iniziata();
}

// Takes the same path as v_iniziaClick, through the same checks and the same proposed quantity;
// what differs is the type left on the progress record.
void TEVAFAS::v_quantita_in_lavorazioneClick(QObject*)
{
    tipo_operazione = evafas_in_lavorazione;
    prepara_quantita_iniziata();
}

// Passing false leaves the phase open. registra_quantita can still complete it, if the reported
// total reaches the ordered quantity and the operator agrees.
void TEVAFAS::v_quantita_consegnataClick(QObject*)
{
    tipo_operazione = evafas_consegnata;
    prepara_quantita_prodotta(false);
}

// Passing true completes the phase at the commit even if every quantity is left at zero. The type
// is set first because prepara_quantita_prodotta tests it to decide on the sequence checks.
void TEVAFAS::v_completataClick(QObject*)
{
    tipo_operazione = evafas_completata;
    prepara_quantita_prodotta(true);
}

// ---------------------------------------------------------------------------
// The start-sequence rule and the preparation of the panel

bool TEVAFAS::controllo_fasi_precedenti()
{
    // A phase marked as free of the sequence skips every check on the earlier ones.
    if (query->testo("fasi_non_sequenziali") == si)
        return true;
    // Open earlier phases come nearest first, so the first row is the one just before the selected
    // phase. With 10 and 20 both open and 30 selected, the quantity read below is that of 20.
    const std::unique_ptr<TMyQuery_vx> q(vcl::query(
        nullptr, QStringLiteral("fasi_precedenti"), ARC->arcdit,
        QStringLiteral("select quantita_prodotti + quantita_scarti lavorata from opc\n"
                       "where progressivo = :progressivo and sequenza < :sequenza and situazione <> 'completata'\n"
                       "order by sequenza desc")));
    // No earlier phase is open, so there is nothing to ask.
    if (!q->apri({{"progressivo", progressivo}, {"sequenza", query->testo("sequenza")}}))
        return true;
    // The answer only lets the operation go on. Nothing is closed here: that is done by
    // chiusura_automatica_fasi_precedenti inside the transaction of the commit.
    if (query->testo("chiudi_fasi_precedenti") != QLatin1String("no"))
        return mostra_messaggio(300,
                                QStringLiteral("sono presenti fasi non completate antecedenti a quella "
                                               "selezionata\rconferma per chiudere automaticamente le fasi "
                                               "precedenti")) == 1;
    // With "no" the earlier phases may stay open, but the nearest open one must have some output.
    // Three good pieces and one scrap give 4 and pass; 0 stops the operation.
    if (q->FieldByName(QStringLiteral("lavorata"))->AsFloat() == 0) {
        mostra_messaggio(200, QStringLiteral("sono presenti fasi non lavorate antecedenti a quella selezionata"));
        return false;
    }
    return true;
}

// Checks whether work may start, takes the start time if recording applies, then opens the started
// quantity for typing. Each early return leaves the fields as they were, so the panel is not
// opened.
void TEVAFAS::prepara_quantita_iniziata()
{
    if (!controllo_fasi_precedenti())
        return;
    // Times are recorded when the phase asks for employee and machine and was reached by a typed
    // id. Otherwise the start time is made invalid, and the posting code then leaves the stored
    // start alone.
    if (query->testo("acquisizione_dip_mac") == si && fase_digitata() != 0) {
        data_ora_inizio = ARC->data_ora_corrente();
        // A start time still on the phase means a recording is open. A second start would
        // overwrite it and lose the time elapsed so far.
        if (!query->FieldByName(QStringLiteral("data_ora_inizio_lavorazione"))->IsNull()) {
            mostra_messaggio(
                200, QStringLiteral("l'operazione non è stata terminata\rè necessario rilevare l'ora di chiusura"));
            return;
        }
        // At the start the operator confirms or changes employee and machine in the dialog; at the
        // end the last pair used is taken without asking.
        assegna_dipendente_macchina(true);
    } else
        data_ora_inizio = QDateTime();
    // Proposes what is still to be started: 100 to produce with 40 already started gives 60.
    v_iniziata->set_Value(query->numero("quantita_produrre") - query->numero("quantita_iniziata"));
    // Which fields are opened matters later: registra_quantita tells a start from a delivery by
    // checking whether v_iniziata or v_prodotta is still read-only.
    ARC->abilita_campo(v_iniziata, false);
    ARC->abilita_campo(v_descrizione, false);
    assegna_fuoco_controllo(v_iniziata);
}

// Prepares the panel for a delivery or a completion. The sequence is checked for a completion
// alone; the need for pieces in work and for an open recording applies to both.
void TEVAFAS::prepara_quantita_prodotta(bool completa)
{
    // Kept until the commit, where it makes a report with no quantities valid and decides the
    // state written to the phase.
    fase_completata = completa;
    if (tipo_operazione == evafas_completata) {
        const bool primo = controllo_fasi_precedenti();
        bool secondo = true;
        if (query->testo("fasi_non_sequenziali") != si) {
            // Completion is stricter than starting: here any open earlier phase counts, even one
            // already partly worked, which controllo_fasi_precedenti lets through when
            // chiudi_fasi_precedenti is "no".
            const int aperte = evafas_conta(
                QStringLiteral("select count(*) from opc where progressivo = :progressivo and sequenza < :sequenza "
                               "and situazione <> 'completata'"),
                {{"progressivo", progressivo}, {"sequenza", query->testo("sequenza")}});
            if (aperte > 0) {
                // For example, phase 10 is open with 5 pieces made: phase 20 may be started, but
                // it can't be completed until 10 is.
                if (query->testo("chiudi_fasi_precedenti") == QLatin1String("no")) {
                    mostra_messaggio(
                        200, QStringLiteral("sono presenti fasi non completate antecedenti a quella selezionata"));
                    secondo = false;
                } else
                    secondo = mostra_messaggio(300,
                                               QStringLiteral("sono presenti fasi non completate antecedenti a "
                                                              "quella selezionata\rconferma per chiudere "
                                                              "automaticamente le fasi precedenti")) == 1;
            }
        }
        if (!primo || !secondo)
            return;
    }
    // Good pieces and scrap both use up the started quantity. With 50 started, 45 good and 5
    // scrapped, nothing is left to deliver.
    if (query->numero("quantita_prodotti") + query->numero("quantita_scarti") >= query->numero("quantita_iniziata")) {
        mostra_messaggio(200, QStringLiteral("non c'è nessuna quantità in lavorazione"));
        return;
    }
    if (query->testo("acquisizione_dip_mac") == si && fase_digitata() != 0) {
        data_ora_fine = ARC->data_ora_corrente();
        // The reverse of the check made at the start: an end time has no meaning unless a start is
        // stored on the phase.
        if (query->FieldByName(QStringLiteral("data_ora_inizio_lavorazione"))->IsNull()) {
            mostra_messaggio(
                200, QStringLiteral("l'operazione non è stata iniziata\rè necessario rilevare l'ora di inizio"));
            return;
        }
        assegna_dipendente_macchina(false);
    } else
        data_ora_fine = QDateTime();
    // Proposes everything still in work: 50 started, 30 good and 2 scrapped give 18.
    v_prodotta->set_Value(query->numero("quantita_iniziata") - query->numero("quantita_prodotti") -
                          query->numero("quantita_scarti"));
    // Proposes the planned time not yet recorded, held at zero once the plan is used up: 120
    // planned and 150 recorded would otherwise propose -30.
    v_consuntivo->set_Value(std::max(0.0, query->numero("quantita") - query->numero("quantita_consuntivo")));
    ARC->abilita_campo(v_prodotta, false);
    ARC->abilita_campo(v_scarti, false);
    ARC->abilita_campo(v_descrizione, false);
    assegna_fuoco_controllo(v_prodotta);
}

// Brings the panel and the pending operation back to rest after a post or an abandoned report. Any
// new member that carries data from a button to the commit should be cleared here as well, or it
// would leak into the next operation.
void TEVAFAS::azzera_campi()
{
    // Disabling matters as much as zeroing: with v_iniziata and v_prodotta read-only, leaving the
    // panel again posts nothing.
    for (trznumericedit_vx* e : {v_iniziata, v_prodotta, v_scarti, v_attrezzaggio, v_consuntivo, v_fine_attrezzaggio}) {
        e->set_Value(0);
        ARC->disabilita_campo(e);
    }
    v_descrizione->set_Text(QString());
    ARC->disabilita_campo(v_descrizione);
    // Emptying the machine also affects pricing: costo then falls back to the machine of the
    // phase.
    dip_codice.clear();
    mac_codice.clear();
    tipo_operazione.clear();
    data_ora_inizio = QDateTime();
    data_ora_fine = QDateTime();
    fase_completata = false;
}

// ---------------------------------------------------------------------------
// Employee, machine, times, overrun

void TEVAFAS::assegna_dipendente_macchina(bool dialogo)
{
    // The pair comes from the newest record of this phase that has both codes; records lacking
    // either are passed over. The id settles the order of two records created at the same time.
    const std::unique_ptr<TMyQuery_vx> q(vcl::query(
        nullptr, QStringLiteral("ultimo_movfas"), ARC->arcdit,
        QStringLiteral("select dip_codice, mac_codice from movfas where id_opc = :id_opc and dip_codice <> '' "
                       "and mac_codice <> '' order by data_ora_creazione desc, id desc limit 1")));
    if (q->apri({{"id_opc", id_corrente()}})) {
        dip_codice = q->FieldByName(QStringLiteral("dip_codice"))->AsString();
        mac_codice = q->FieldByName(QStringLiteral("mac_codice"))->AsString();
    } else {
        // With no such record, the employee comes from the user's settings and the machine from
        // the phase itself.
        dip_codice = impostazione_utente(QStringLiteral("dip_codice"));
        mac_codice = query->testo("fas_mac_codice");
    }
    if (!dialogo)
        return;
    auto d = vcl::create_scoped_form<TGESDIPMAC>(this);
    d->dip_codice = dip_codice;
    d->mac_codice = mac_codice;
    d->input = true;
    d->ShowModal();
    // The codes are read back however the dialog was closed, so its fields decide what is recorded
    // and, through costo, which machine prices the operation.
    dip_codice = d->dip_codice;
    mac_codice = d->mac_codice;
}

// Lets the operator split the reported time into setup, work and final setup. The dialog receives
// the planned and the recorded figures from the grid row, and its results go back into the panel
// fields, from which the posting methods read them.
void TEVAFAS::rilevazione_tempi()
{
    auto d = vcl::create_scoped_form<TGESDIPTEMP>(this);
    // Scrap counts as worked pieces, since it took time as well.
    const double pezzi = v_prodotta->Value() + v_scarti->Value();
    d->v_tempo_unitario->set_Value(query->numero("quantita_unitaria"));
    d->v_consuntivo->set_Value(v_consuntivo->Value());
    d->v_attrezzaggio->set_Value(0);
    d->v_fine_attrezzaggio->set_Value(0);
    d->v_quantita_attrezzaggio->set_Value(query->numero("quantita_attrezzaggio"));
    d->v_quantita_attrezzaggio_consuntivo->set_Value(query->numero("quantita_attrezzaggio_consuntivo"));
    d->v_quantita->set_Value(query->numero("quantita"));
    d->v_quantita_consuntivo->set_Value(query->numero("quantita_consuntivo"));
    d->v_quantita_fine_attrezzaggio->set_Value(query->numero("quantita_fine_attrezzaggio"));
    d->v_quantita_fine_attrezzaggio_consuntivo->set_Value(query->numero("quantita_fine_attrezzaggio_consuntivo"));
    d->v_numero_pezzi->set_Value(pezzi);
    d->v_quantita_ordine->set_Value(query->numero("quantita_finito"));
    d->v_quantita_ordine_consuntivo->set_Value(query->numero("quantita_prodotti"));
    d->specifica_tum = query->testo("specifica_tum");
    // The end of a plain time recording also comes through here, with a type that is neither of
    // these two, so neither setup time is requested for it.
    const bool produzione = tipo_operazione == evafas_consegnata || tipo_operazione == evafas_completata;
    // Initial setup is requested once: it must be planned and have nothing recorded yet.
    d->attrezzaggio = produzione && query->numero("quantita_attrezzaggio") != 0 &&
        query->numero("quantita_attrezzaggio_consuntivo") == 0;
    // Final setup belongs to the last pieces. Completion requests it outright; a delivery does so
    // if it reaches the order. With 100 ordered, 90 good and 4 scrapped before, a report of 6
    // gives 100 and requests it, while 5 gives 99 and does not.
    if (query->numero("quantita_fine_attrezzaggio") == 0)
        d->fine_attrezzaggio = false;
    else if (tipo_operazione == evafas_completata)
        d->fine_attrezzaggio = true;
    else if (tipo_operazione != evafas_consegnata)
        d->fine_attrezzaggio = false;
    else
        d->fine_attrezzaggio = query->numero("quantita_prodotti") + query->numero("quantita_scarti") + pezzi >=
            query->numero("quantita_finito");
    d->ShowModal();
    // Without confirmation the panel keeps its values and the caller carries on with them: closing
    // the dialog does not cancel the report.
    if (!d->conferma)
        return;
    v_attrezzaggio->set_Value(d->v_attrezzaggio->Value());
    v_consuntivo->set_Value(d->v_consuntivo->Value());
    v_fine_attrezzaggio->set_Value(d->v_fine_attrezzaggio->Value());
    v_descrizione->set_Text(v_descrizione->Text().trimmed());
}

// Compares the time of this report with the time planned for its pieces. It only warns: the post
// goes ahead either way.
void TEVAFAS::controllo_tempo_fase(double tempo)
{
    if (query->testo("avvisa_superamento_tempo_fase") != si)
        return;
    const double finito = query->numero("quantita_finito");
    // The phase's time is planned for the whole order, so it is divided by the ordered quantity:
    // 200 for 100 pieces is 2 each, and a report of 10 pieces is expected to take 20. A zero order
    // gives 0 instead of a division by zero.
    const double unitario = finito == 0 ? 0 : query->numero("quantita") / finito;
    const double previsto = (v_prodotta->Value() + v_scarti->Value()) * unitario;
    // The percentages are margins over the expected time. With 20 expected, a soft margin of 10
    // warns above 22 and a hard one of 50 above 30. The hard limit is tested first so that a
    // serious overrun shows the stronger message alone.
    if (tempo > (query->numero("percentuale_avviso_hard") + 100) * previsto / 100) {
        const QString stelle = QString(16, u'*') + QStringLiteral(" ATTENZIONE ") + QString(16, u'*');
        mostra_messaggio(200, stelle + QStringLiteral("\rsuperato gravemente il tempo di lavoro previsto\r") + stelle);
    } else if (tempo > (query->numero("percentuale_avviso_soft") + 100) * previsto / 100)
        mostra_messaggio(200, QStringLiteral("superato il tempo di lavoro previsto"));
}

// ---------------------------------------------------------------------------
// The commit

void TEVAFAS::pannello_quantitaEnter(QObject*) { pannello_bottoni->setEnabled(false); }

// Leaving the panel is the commit: no button confirms it, so moving the focus out is enough to
// post what was typed.
void TEVAFAS::pannello_quantitaExit(QObject*) { registra_quantita(); }

// Gathers times and answers first, then writes the phase, its progress record and the effects on
// other phases in one transaction. The guard set up along the way cleans the panel and reloads the
// grid, whatever the outcome.
void TEVAFAS::registra_quantita()
{
    // Runs before the checks below because the dialog can change v_consuntivo, which both the
    // overrun warning and the test for something to post depend on.
    if (tipo_operazione == evafas_consegnata || tipo_operazione == evafas_completata) {
        rilevazione_tempi();
        controllo_tempo_fase(v_consuntivo->Value());
    }
    // Undoes what pannello_quantitaEnter did, ahead of the early returns, so the buttons can't
    // stay disabled.
    pannello_bottoni->setEnabled(true);
    // Taken now because the reload must return to this phase, and the current row may be another
    // one by then.
    const int id = id_corrente();
    // Runs on every way out, an exception included. The fields must keep their values until the
    // transaction is over, as the posting methods read them directly; hence the clearing happens
    // here and not earlier.
    const auto fine = qScopeGuard([&] {
        non_aggiornare = false;
        azzera_campi();
        salva_id_fas = id;
        carica_fasi();
        if (fase_digitata() != 0)
            assegna_fuoco_controllo(v_id_fase);
    });
    // An abandoned report or a missing phase writes nothing, yet the guard still clears the panel
    // and resets the flag for the next one.
    if (non_aggiornare || id == 0)
        return;
    // Every question first: they depend only on what was typed, so the
    // transaction below holds its locks for no longer than the writes.
    bool iniziata = !v_iniziata->ReadOnly() && v_iniziata->Value() != 0;
    // With 90 started and 100 ordered, typing 20 makes 110 and asks. Refusing drops the started
    // quantity and leaves nothing of it to post.
    if (iniziata && query->numero("quantita_iniziata") + v_iniziata->Value() > query->numero("quantita_finito"))
        iniziata = mostra_messaggio(304,
                                    QStringLiteral("la quantità in lavorazione è superiore alla quantità in "
                                                   "ordine\rconferma per proseguire")) == 1;
    // Time alone is enough to post, and so is a completion with everything at zero.
    const bool prodotta = !v_prodotta->ReadOnly() &&
        (v_prodotta->Value() != 0 || v_scarti->Value() != 0 || v_consuntivo->Value() != 0 || fase_completata);
    // Offers to complete a phase whose total has reached the order. With 100 ordered, 80 good and
    // 10 scrapped before, 3 and 1 reported now and 6 in quantita_totale_scarti, the sum is exactly
    // 100 and the question appears. A refusal still posts the delivery.
    if (prodotta && !fase_completata && query->testo("situazione") != evafas_stato_completata &&
        query->numero("quantita_prodotti") + v_prodotta->Value() + query->numero("quantita_scarti") +
                v_scarti->Value() + query->numero("quantita_totale_scarti") >=
            query->numero("quantita_finito") &&
        mostra_messaggio(300,
                         QStringLiteral("la quantità consegnata (prodotta + scarti) è uguale o maggiore della "
                                        "quantità da produrre\rsettare la fase come completata")) == 1)
        fase_completata = true;
    if (!iniziata && !prodotta)
        return;
    // One transaction covers every write, so the phase can't be posted without its record, the
    // unloading or the closing of the earlier phases. The row locks taken by leggi_fase last until
    // it ends.
    esegui_in_transazione([&] {
        if (iniziata) {
            aggiorna_quantita_iniziata();
            chiusura_automatica_fasi_precedenti();
        }
        if (prodotta) {
            aggiorna_quantita_prodotta(false);
            // Must come before the earlier phases are closed: scarico_prima_fase counts the
            // completed internal phases of the order, and closing others first could raise that
            // count above one and skip the unloading.
            if (fase_completata)
                scarico_prima_fase();
            chiusura_automatica_fasi_precedenti();
        }
    });
}

// Reads the phase with "for update" and returns a copy to be changed and handed to scrivi_fase.
// Call it inside esegui_in_transazione, as every caller here does: outside a transaction the lock
// would not last until the write.
TEVAFAS::fase_bloccata TEVAFAS::leggi_fase(int id)
{
    const std::unique_ptr<TMyQuery_vx> q(
        vcl::query(nullptr, QStringLiteral("fase_bloccata"), ARC->arcdit, QString::fromLatin1(evafas_fase_bloccata)));
    // A phase deleted since the grid was loaded ends the post here, before anything is added to
    // it.
    if (!q->apri({{"id", id}}))
        throw vcl::Exception(QStringLiteral("fase non trovata"));
    const auto t = [&](const char* c) { return q->FieldByName(QLatin1String(c))->AsString(); };
    const auto n = [&](const char* c) { return q->FieldByName(QLatin1String(c))->AsFloat(); };
    fase_bloccata f;
    f.id = id;
    f.fas_codice = t("fas_codice");
    f.frn_codice = t("frn_codice");
    // The query gives the machine set on the order's phase or, if that is empty, the one of the
    // phase's master row.
    f.mac_codice = t("fas_mac_codice");
    f.situazione = t("situazione");
    f.note_consuntivo = t("note_consuntivo");
    f.art_codice = t("art_codice");
    f.art_codice_finito = t("art_codice_finito");
    f.data_documento = q->FieldByName(QStringLiteral("data_documento"))->AsDate();
    f.quantita = n("quantita");
    f.quantita_attrezzaggio = n("quantita_attrezzaggio");
    f.quantita_fine_attrezzaggio = n("quantita_fine_attrezzaggio");
    f.quantita_consuntivo = n("quantita_consuntivo");
    f.quantita_attrezzaggio_consuntivo = n("quantita_attrezzaggio_consuntivo");
    f.quantita_fine_attrezzaggio_consuntivo = n("quantita_fine_attrezzaggio_consuntivo");
    f.quantita_iniziata = n("quantita_iniziata");
    f.quantita_prodotti = n("quantita_prodotti");
    f.quantita_scarti = n("quantita_scarti");
    // Kept as a QVariant so that a null, meaning no recording is open, goes back to the table as
    // null.
    f.data_ora_inizio_lavorazione = q->FieldByName(QStringLiteral("data_ora_inizio_lavorazione"))->Value();
    return f;
}

// Prices a set of times for one phase. The same method serves the phase's running total and the
// single operation, depending on the quantities passed; the supplier comes from f, so a changed
// frn_codice is priced at once.
double TEVAFAS::costo(const fase_bloccata& f, double quantita, double attrezzaggio, double fine_attrezzaggio)
{
    // Without an employee and machine of the operation the phase's own
    // machine prices it: an empty one would cost the time at nothing.
    const QString macchina = mac_codice.isEmpty() ? f.mac_codice : mac_codice;
    return calfas->calcola_costo(f.frn_codice, f.art_codice, f.art_codice_finito, f.fas_codice, macchina,
                                 f.data_documento, quantita, attrezzaggio, fine_attrezzaggio);
}

// Writes back the columns a post can change; the planned quantities are not among them. Since it
// replaces values instead of adding to them, f must come from leggi_fase in the same transaction,
// or it would overwrite what another terminal has posted.
void TEVAFAS::scrivi_fase(const fase_bloccata& f)
{
    // The cost is worked out again from the recorded totals, not increased by the cost of the last
    // operation. After reports of 30 and 20 it is the cost of 50, and a change of supplier
    // reprices the lot.
    const double costo_consuntivo = costo(f, f.quantita_consuntivo, f.quantita_attrezzaggio_consuntivo,
                                          f.quantita_fine_attrezzaggio_consuntivo);
    ARC->arcdit->ExecSQL(
        QStringLiteral("update opc set situazione = :situazione, frn_codice = :frn_codice,\n"
                       "quantita_iniziata = :quantita_iniziata,\n"
                       "quantita_prodotti = :quantita_prodotti, quantita_scarti = :quantita_scarti,\n"
                       "quantita_consuntivo = :quantita_consuntivo,\n"
                       "quantita_attrezzaggio_consuntivo = :quantita_attrezzaggio_consuntivo,\n"
                       "quantita_fine_attrezzaggio_consuntivo = :quantita_fine_attrezzaggio_consuntivo,\n"
                       "data_ora_inizio_lavorazione = :data_ora_inizio_lavorazione,\n"
                       "note_consuntivo = :note_consuntivo, costo_consuntivo = :costo_consuntivo\n"
                       "where id = :id"),
        {{"situazione", f.situazione},
         {"frn_codice", f.frn_codice},
         {"quantita_iniziata", f.quantita_iniziata},
         {"quantita_prodotti", f.quantita_prodotti},
         {"quantita_scarti", f.quantita_scarti},
         {"quantita_consuntivo", f.quantita_consuntivo},
         {"quantita_attrezzaggio_consuntivo", f.quantita_attrezzaggio_consuntivo},
         {"quantita_fine_attrezzaggio_consuntivo", f.quantita_fine_attrezzaggio_consuntivo},
         {"data_ora_inizio_lavorazione", f.data_ora_inizio_lavorazione},
         {"note_consuntivo", f.note_consuntivo},
         {"costo_consuntivo", costo_consuntivo},
         {"id", f.id}});
}

// Adds one progress record holding what this operation reported, while the phase row holds the
// totals. It then consumes the pending type, times and description, so a caller that writes
// several records must set them again before each.
void TEVAFAS::scrivi_movfas(int id, const fase_bloccata& f)
{
    // With records switched off the pending fields are left alone too; the callers clear them
    // afterwards.
    if (no_movfas)
        return;
    evafas_operazione o;
    o.tipo = tipo_operazione;
    // A reversal's type is followed by asterisks, so it is recognised by its beginning. Its record
    // carries no quantities, times or codes, whatever the panel still holds.
    if (!o.tipo.startsWith(QStringLiteral("storna situazione"))) {
        o.iniziata = v_iniziata->Value();
        o.prodotti = v_prodotta->Value();
        o.scarti = v_scarti->Value();
        o.attrezzaggio = v_attrezzaggio->Value();
        o.consuntivo = v_consuntivo->Value();
        o.fine_attrezzaggio = v_fine_attrezzaggio->Value();
        o.descrizione = v_descrizione->Text();
        // One column serves both times. If both were valid the end would win, being assigned last.
        if (data_ora_inizio.isValid())
            o.data_ora_lavorazione = data_ora_inizio;
        if (data_ora_fine.isValid())
            o.data_ora_lavorazione = data_ora_fine;
        o.dip_codice = dip_codice;
        o.mac_codice = mac_codice;
    }
    // Prices this operation's own times: a report of 20 on a phase that already had 30 is costed
    // here as 20.
    const double costo_operazione = o.tipo.startsWith(QStringLiteral("storna situazione"))
        ? 0
        : costo(f, o.consuntivo, o.attrezzaggio, o.fine_attrezzaggio);
    ARC->arcdit->ExecSQL(
        QStringLiteral("insert into movfas (utente_creazione, data_ora_creazione, id_opc, tipo_operazione,\n"
                       "quantita_iniziata, quantita_prodotti, quantita_scarti, quantita_attrezzaggio,\n"
                       "quantita_consuntivo, quantita_fine_attrezzaggio, costo_consuntivo, descrizione,\n"
                       "data_ora_lavorazione, dip_codice, mac_codice) values (:utente, :adesso, :id_opc, :tipo,\n"
                       ":iniziata, :prodotti, :scarti, :attrezzaggio, :consuntivo, :fine, :costo, :descrizione,\n"
                       ":data_ora_lavorazione, :dip_codice, :mac_codice)"),
        {{"utente", ARC->sessione.utente_attivo},
         {"adesso", ARC->data_ora_corrente()},
         {"id_opc", id},
         {"tipo", o.tipo},
         {"iniziata", o.iniziata},
         {"prodotti", o.prodotti},
         {"scarti", o.scarti},
         {"attrezzaggio", o.attrezzaggio},
         {"consuntivo", o.consuntivo},
         {"fine", o.fine_attrezzaggio},
         {"costo", costo_operazione},
         {"descrizione", o.descrizione.left(80)},
         {"data_ora_lavorazione", o.data_ora_lavorazione},
         {"dip_codice", o.dip_codice},
         {"mac_codice", o.mac_codice}});
    // The quantities are not cleared: scarico_prima_fase still reads v_prodotta and v_scarti after
    // this returns.
    v_descrizione->set_Text(QString());
    data_ora_inizio = QDateTime();
    data_ora_fine = QDateTime();
    tipo_operazione.clear();
}

// Posts a start: adds the typed quantity to the phase, marks it as started and opens the recording
// if a time was taken.
void TEVAFAS::aggiorna_quantita_iniziata()
{
    // Read again under lock, not taken from the grid, which may be old. If the grid shows 40 and
    // another terminal has since added 10, a report of 20 gives 70 and not 60.
    fase_bloccata f = leggi_fase(id_corrente());
    f.situazione = evafas_stato_iniziata;
    f.quantita_iniziata += v_iniziata->Value();
    // An invalid time means none was captured, so the stored one is kept.
    if (data_ora_inizio.isValid())
        f.data_ora_inizio_lavorazione = data_ora_inizio;
    if (data_ora_fine.isValid())
        f.data_ora_inizio_lavorazione = QVariant();
    scrivi_fase(f);
    scrivi_movfas(f.id, f);
}

// Posts a delivery or a completion: adds pieces, scrap and the three times to the locked row,
// settles the state, then writes the row and its record.
void TEVAFAS::aggiorna_quantita_prodotta(bool)
{
    fase_bloccata f = leggi_fase(id_corrente());
    f.quantita_prodotti += v_prodotta->Value();
    f.quantita_scarti += v_scarti->Value();
    f.quantita_attrezzaggio_consuntivo += v_attrezzaggio->Value();
    f.quantita_consuntivo += v_consuntivo->Value();
    f.quantita_fine_attrezzaggio_consuntivo += v_fine_attrezzaggio->Value();
    // Completion overrides any state. Without it, a phase already completed keeps both its state
    // and its started quantity.
    if (fase_completata)
        f.situazione = evafas_stato_completata;
    else if (f.situazione != evafas_stato_completata) {
        // Delivering pieces implies that work began, even if no start was ever reported.
        if (f.situazione == evafas_stato_inserita)
            f.situazione = evafas_stato_iniziata;
        // Keeps the started quantity from falling below what was delivered: 50 started with 45
        // good and 8 scrapped becomes 53.
        if (f.quantita_prodotti + f.quantita_scarti >= f.quantita_iniziata)
            f.quantita_iniziata = f.quantita_prodotti + f.quantita_scarti;
    }
    if (data_ora_inizio.isValid())
        f.data_ora_inizio_lavorazione = data_ora_inizio;
    // An end time closes the recording. Emptying the start allows the next one, which
    // prepara_quantita_iniziata refuses while a start is stored.
    if (data_ora_fine.isValid())
        f.data_ora_inizio_lavorazione = QVariant();
    scrivi_fase(f);
    scrivi_movfas(f.id, f);
}

// Creates the order's production movements when its first internal phase is completed. Either the
// phase or the company setting can ask for it.
void TEVAFAS::scarico_prima_fase()
{
    if (query->testo("scarico_prima_fase") != si && impostazione_ditta(QStringLiteral("scarico_prima_fase")) != si)
        return;
    // Counts phases without a subcontractor. The current one has already been written in this
    // transaction, so an internal phase counts itself: 1 means it is the first, 2 means an earlier
    // completion has already been through here.
    const int completate = evafas_conta(
        QStringLiteral("select count(*) from opc where progressivo = :progressivo and situazione = 'completata' "
                       "and frn_codice = ''"),
        {{"progressivo", progressivo}});
    if (completate > 1)
        return;
    // Built on the connection of the surrounding transaction. The argument true posts the
    // movements; v_stornaClick passes false to take them back.
    tmovimenti_produzione_fase movimenti(ARC->arcdit);
    movimenti.progressivo = progressivo;
    movimenti.v_prodotta = v_prodotta->Value();
    movimenti.v_scarti = v_scarti->Value();
    movimenti.quantita_finito = query->numero("quantita_finito");
    movimenti.movimenti_produzione_fase(true);
}

// Closes the open phases that precede the current one in the grid, as if they had gone exactly to
// plan. It works only with the setting at "si" and asks nothing, the question having been put when
// the operation was prepared.
void TEVAFAS::chiusura_automatica_fasi_precedenti()
{
    if (query->testo("chiudi_fasi_precedenti") != si)
        return;
    // The note names the phase that caused the closing, so someone reading an earlier phase can
    // tell why it was closed.
    const QString nota = QStringLiteral("chiusura automatica della fase:\r") + query->testo("fas_codice") +
        QStringLiteral(" ") + query->testo("fas_descrizione");
    const int corrente = id_corrente();
    const double finito = query->numero("quantita_finito");
    // The earlier rows in grid order, read apart so the grid stays on the
    // current phase.
    QList<int> precedenti;
    // Depends on the grid listing phases in working order: everything above the current row is
    // taken as earlier, and the loop stops there.
    for (int riga = 0; riga < query->RecordCount(); ++riga) {
        const int id = query->value_at(riga, query->FieldByName(QStringLiteral("id"))->Index()).toInt();
        if (id == corrente)
            break;
        precedenti << id;
    }
    for (int id : precedenti) {
        fase_bloccata f = leggi_fase(id);
        // Tested on the locked row, so a phase completed by another terminal after the grid was
        // loaded is left untouched.
        if (f.situazione == evafas_stato_completata)
            continue;
        evafas_operazione o;
        // The recorded values are saved before being replaced, because the progress record needs
        // the difference.
        const double prodotti = f.quantita_prodotti;
        const double attrezzaggio = f.quantita_attrezzaggio_consuntivo;
        const double consuntivo = f.quantita_consuntivo;
        const double fine = f.quantita_fine_attrezzaggio_consuntivo;
        // Recorded quantities become the planned ones. A phase with 60 planned and 45 recorded
        // goes to 60, and its record shows the 15 that were missing.
        f.quantita_prodotti = finito;
        f.quantita_attrezzaggio_consuntivo = f.quantita_attrezzaggio;
        f.quantita_consuntivo = f.quantita;
        f.quantita_fine_attrezzaggio_consuntivo = f.quantita_fine_attrezzaggio;
        f.situazione = evafas_stato_completata;
        // Appended, so the notes the floor wrote on that phase stay.
        f.note_consuntivo = f.note_consuntivo.trimmed().isEmpty() ? nota
                                                                  : f.note_consuntivo + QStringLiteral("\r") + nota;
        scrivi_fase(f);
        if (no_movfas)
            continue;
        // The record tells what the closing added to that phase, not the
        // quantities of the report that caused it.
        ARC->arcdit->ExecSQL(
            QStringLiteral(
                "insert into movfas (utente_creazione, data_ora_creazione, id_opc, tipo_operazione,\n"
                "quantita_prodotti, quantita_attrezzaggio, quantita_consuntivo, quantita_fine_attrezzaggio,\n"
                "costo_consuntivo, descrizione) values (:utente, :adesso, :id_opc, :tipo, :prodotti,\n"
                ":attrezzaggio, :consuntivo, :fine, :costo, :descrizione)"),
            {{"utente", ARC->sessione.utente_attivo},
             {"adesso", ARC->data_ora_corrente()},
             {"id_opc", id},
             {"tipo", evafas_completata},
             {"prodotti", f.quantita_prodotti - prodotti},
             {"attrezzaggio", f.quantita_attrezzaggio_consuntivo - attrezzaggio},
             {"consuntivo", f.quantita_consuntivo - consuntivo},
             {"fine", f.quantita_fine_attrezzaggio_consuntivo - fine},
             {"costo",
              costo(f, f.quantita_consuntivo - consuntivo, f.quantita_attrezzaggio_consuntivo - attrezzaggio,
                    f.quantita_fine_attrezzaggio_consuntivo - fine)},
             {"descrizione", QStringLiteral("chiusura automatica")}});
    }
}

// ---------------------------------------------------------------------------
// Time recordings

void TEVAFAS::v_inizioClick(QObject*)
{
    // Returns the focus to the phase id on every way out, so the terminal is ready for the next
    // entry.
    const auto fuoco = qScopeGuard([this] { assegna_fuoco_controllo(v_id_fase); });
    // Taken before the question and the dialog, so the recording starts when the button is
    // pressed, not when the answers are finished.
    data_ora_inizio = ARC->data_ora_corrente();
    if (mostra_messaggio(300, QStringLiteral("conferma inizio rilevazione")) != 1)
        return;
    tipo_operazione = evafas_inizio_rilevazione;
    assegna_dipendente_macchina(true);
    registra_rilevazione(true);
}

// Closes a recording: works out the elapsed time, lets the operator adjust it in the time dialog,
// then adds it to the phase. Pieces and state are not touched.
void TEVAFAS::v_fineClick(QObject*)
{
    const auto fuoco = qScopeGuard([this] { assegna_fuoco_controllo(v_id_fase); });
    if (mostra_messaggio(300, QStringLiteral("conferma fine rilevazione")) != 1)
        return;
    tipo_operazione = evafas_fine_rilevazione;
    // Taken ahead of the time dialog, so the minutes spent filling it in are not counted as work.
    data_ora_fine = ARC->data_ora_corrente();
    assegna_dipendente_macchina(false);
    const TField* aperta = query->FieldByName(QStringLiteral("data_ora_inizio_lavorazione"));
    if (!aperta->IsNull()) {
        // The absolute value keeps the time positive even when the stored start is later than the
        // clock.
        const qint64 secondi = std::llabs(aperta->AsDateTime().secsTo(data_ora_fine));
        // The unit follows the phase: 90 seconds are proposed as 1.5 in minutes, or as 90
        // otherwise. With no open start the field keeps its value and the operator types the time
        // in the dialog.
        v_consuntivo->set_Value(query->testo("specifica_tum") == QLatin1String("minuti")
                                    ? arrotonda_importo(double(secondi) / 60)
                                    : double(secondi));
    }
    rilevazione_tempi();
    registra_rilevazione(false);
}

// Shared by the start and the end of a recording. The phase row and the progress record are
// written together, and the guard clears the panel and reloads even if the write fails.
void TEVAFAS::registra_rilevazione(bool inizio)
{
    const int id = id_corrente();
    const auto fine = qScopeGuard([&] {
        azzera_campi();
        salva_id_fas = id;
        carica_fasi();
    });
    esegui_in_transazione([&] {
        fase_bloccata f = leggi_fase(id);
        if (inizio)
            f.data_ora_inizio_lavorazione = data_ora_inizio;
        else {
            // The end empties the stored start and adds the three times to the totals already on
            // the locked row.
            f.data_ora_inizio_lavorazione = QVariant();
            f.quantita_attrezzaggio_consuntivo += v_attrezzaggio->Value();
            f.quantita_consuntivo += v_consuntivo->Value();
            f.quantita_fine_attrezzaggio_consuntivo += v_fine_attrezzaggio->Value();
        }
        scrivi_fase(f);
        scrivi_movfas(id, f);
    });
}

// ---------------------------------------------------------------------------
// Reversal, forced completion, variation

void TEVAFAS::v_stornaClick(QObject*)
{
    // The empty grid is tested first, so no confirmation is requested for a phase that isn't
    // there.
    if (query->IsEmpty() || mostra_messaggio(304, QStringLiteral("conferma storno situazione")) != 1)
        return;
    const int id = id_corrente();
    const QString sequenza = query->testo("sequenza");
    // Phases are reversed from the last one back: one later phase beyond 'inserita' is enough to
    // refuse, since it works on what this one delivered.
    if (evafas_conta(QStringLiteral("select count(*) from opc where progressivo = :progressivo and sequenza > "
                                    ":sequenza and situazione <> 'inserita'"),
                     {{"progressivo", progressivo}, {"sequenza", sequenza}}) > 0) {
        mostra_messaggio(200, QStringLiteral("sono presenti fasi iniziate successive a quella selezionata"));
        return;
    }
    const bool interna = query->testo("frn_codice").isEmpty();
    // True when the order unloads at its first internal phase and no phase without a subcontractor
    // comes before this one. If 10 is outsourced and 20 is internal, 20 qualifies.
    const bool prima_interna = (query->testo("scarico_prima_fase") == si ||
                                impostazione_ditta(QStringLiteral("scarico_prima_fase")) == si) &&
        evafas_conta(QStringLiteral("select count(*) from opc where progressivo = :progressivo and sequenza < "
                                    ":sequenza and frn_codice = ''"),
                     {{"progressivo", progressivo}, {"sequenza", sequenza}}) == 0;
    const double quantita_finito = query->numero("quantita_finito");
    data_ora_inizio = data_ora_fine = QDateTime();
    // The phase, its progress record, the unloading taken back and the
    // component rows stand or fall together.
    esegui_in_transazione([&] {
        // scrivi_movfas looks for this beginning to leave the record without quantities and cost;
        // the asterisks make the row stand out.
        tipo_operazione = QStringLiteral("storna situazione") + QString(19, QLatin1Char('*'));
        const fase_bloccata f = leggi_fase(id);
        // The movements are posted at completion, so a phase that was merely started has none to
        // take back. The state tested is the one on the locked row, not the one in the grid.
        if (interna && f.situazione == evafas_stato_completata && prima_interna) {
            tmovimenti_produzione_fase movimenti(ARC->arcdit);
            movimenti.progressivo = progressivo;
            movimenti.quantita_finito = quantita_finito;
            movimenti.movimenti_produzione_fase(false);
        }
        // Written directly instead of through scrivi_fase, since the cost must be zero and not
        // calculated. Supplier and notes are left as they are.
        ARC->arcdit->ExecSQL(
            QStringLiteral("update opc set quantita_iniziata = 0, quantita_prodotti = 0, quantita_scarti = 0,\n"
                           "quantita_attrezzaggio_consuntivo = 0, quantita_consuntivo = 0,\n"
                           "quantita_fine_attrezzaggio_consuntivo = 0, costo_consuntivo = 0,\n"
                           "data_ora_inizio_lavorazione = null, data_ora_fine_lavorazione = null,\n"
                           "situazione = :situazione where id = :id"),
            {{"situazione", evafas_stato_inserita}, {"id", id}});
        // f still holds the values from before the reversal, which does no harm: for this type the
        // record takes neither quantities nor cost from it.
        scrivi_movfas(id, f);
        // What the order's other unloadings still hold (a direct unloading
        // is not the phase's to take back) stays unloaded on its row.
        if (prima_interna)
            ARC->arcdit->ExecSQL(
                QStringLiteral("update opr set situazione = 'inserito', quantita_evasa = (select "
                               "coalesce(sum(mmr.quantita), 0) from mmr inner join mmt on mmt.progressivo = "
                               "mmr.progressivo where mmt.documento_origine = 'ordini produzione' and "
                               "mmt.doc_progressivo_origine = opr.progressivo and mmr.doc_riga_origine = opr.riga "
                               "and mmr.art_codice = opr.art_codice) where progressivo = :progressivo"),
                {{"progressivo", progressivo}});
    });
    // Needed even after a successful post, because scrivi_movfas returns before clearing the type
    // when records are switched off.
    tipo_operazione.clear();
    salva_id_fas = id;
    carica_fasi();
}

// Closes every open phase of the order, whatever was produced, and marks the order itself as
// fulfilled.
void TEVAFAS::tool_forzaturaClick(QObject*)
{
    if (mostra_messaggio(304, QStringLiteral("forza tutte le fasi come completate")) != 1)
        return;
    // The ids are collected before any write: walking the query moves the current row, which is
    // where id_corrente gets its value.
    QList<int> da_chiudere;
    for (query->First(); !query->Eof(); query->Next())
        if (query->testo("situazione") != evafas_stato_completata)
            da_chiudere << id_corrente();
    // Every phase's post and the order's state in one go: a failure leaves
    // the order as it was and the screen open.
    const bool fatto = esegui_in_transazione([&] {
        for (const int id : da_chiudere) {
            // Set again on each pass because scrivi_movfas clears both type and description. The
            // record carries the state's text, "completata", and not the button's "setta come
            // completata", so a forced closing can be told apart.
            tipo_operazione = evafas_stato_completata;
            for (trznumericedit_vx* campo : {v_iniziata, v_prodotta, v_scarti, v_consuntivo})
                campo->set_Value(0);
            v_descrizione->set_Text(QStringLiteral("Chiusura forzata fasi per scarto totale"));
            fase_bloccata f = leggi_fase(id);
            // Only the state changes: the recorded quantities stay at what was really reported,
            // and scrivi_fase prices those.
            f.situazione = evafas_stato_completata;
            scrivi_fase(f);
            scrivi_movfas(id, f);
        }
        ARC->arcdit->ExecSQL(QStringLiteral("update opt set situazione = 'evaso' where progressivo = :progressivo"),
                             {{"progressivo", progressivo}});
    });
    tipo_operazione.clear();
    if (!fatto) {
        carica_fasi();
        return;
    }
    mostra_messaggio(100, QStringLiteral("l'ordine viene settato come \"evaso\""));
    Close();
}

// Opens the variation screen for a phase on which nothing has been reported. Once it has left
// 'inserita', quantities and costs hang on it and the change is refused.
void TEVAFAS::tool_variazione_fasiClick(QObject*)
{
    if (query->IsEmpty() || id_corrente() == 0) {
        mostra_messaggio(0, QStringLiteral("fase inesistente"));
        return;
    }
    if (query->testo("situazione") != evafas_stato_inserita) {
        mostra_messaggio(0, QStringLiteral("fase in lavorazione non modificabile"));
        return;
    }
    const int id = id_corrente();
    {
        // The inner block destroys the dialog before the grid is reloaded.
        auto d = vcl::create_scoped_form<TVARIAFASI>(this);
        d->opc_id = id;
        d->ShowModal();
    }
    salva_id_fas = id;
    carica_fasi();
}

// ---------------------------------------------------------------------------
// Documents

void TEVAFAS::tool_documentiClick(QObject*)
{
    // Documents belong to the order and not to the phase, so every phase of it shows the same
    // list, in row order.
    const std::unique_ptr<TMyQuery_vx> q(
        vcl::query(nullptr, QStringLiteral("documenti"), ARC->arcdit,
                   QStringLiteral("select descrizione, pathname from opd where progressivo = :progressivo order by "
                                  "riga")));
    if (!q->apri({{"progressivo", progressivo}})) {
        mostra_messaggio(200, QStringLiteral("non esistono documenti collegati all'ordine"));
        return;
    }
    for (; !q->Eof(); q->Next()) {
        // A row without a path, or whose file can't be found, is passed over with no message, and
        // the loop goes on to the next document.
        const QString percorso = q->FieldByName(QStringLiteral("pathname"))->AsString();
        // The suite stores the path the Windows way ("c:\\documenti\\..."):
        // the file system is asked through the same mapping as everywhere.
        if (percorso.isEmpty() || !QFileInfo::exists(paths::native(percorso)))
            continue;
        // A stored path is data: it may open a document, never start a program.
        if (shellStartsProgram(percorso)) {
            mostra_messaggio(200,
                             QStringLiteral("il documento [") + percorso + QStringLiteral("] non è visualizzabile"));
            continue;
        }
        mostra_messaggio(
            100, QStringLiteral("Visualizza documento: ") + q->FieldByName(QStringLiteral("descrizione"))->AsString());
        esegui_file(percorso);
    }
}

// ---------------------------------------------------------------------------
// Notes

void TEVAFAS::tool_noteClick(QObject*)
{
    if (query->IsEmpty())
        return;
    const int id = id_corrente();
    QString valore;
    {
        // The annotation can be picked from the descriptions in the tdi table; the settings below
        // tell the dialog which table, code and field to use.
        auto d = vcl::create_scoped_form<TIMPALF>(this);
        d->v_form_caption = QStringLiteral("Descrizione sospensione");
        d->v_descrizione_caption = QStringLiteral("annotazioni");
        d->v_width_campo = 80;
        d->tipo_campo = QStringLiteral("alfa");
        d->visarc_table = QStringLiteral("tdi");
        d->visarc_visname = QStringLiteral("TDI");
        d->visarc_codice = QStringLiteral("codice");
        d->visarc_campo = QStringLiteral("descrizione");
        d->valore_passato = QString();
        d->ShowModal();
        // Escape leaves before the update, so the stored note and the grid stay as they are.
        if (d->premuto_escape)
            return;
        valore = d->valore_passato.toString();
    }
    const QString note = query->testo("note_consuntivo");
    // A note is no progress report: no record is written.
    ARC->arcdit->ExecSQL(
        QStringLiteral("update opc set note_consuntivo = :note where id = :id"),
        {{"note", note.trimmed().isEmpty() ? valore : note + QStringLiteral("\r") + valore}, {"id", id}});
    salva_id_fas = id;
    carica_fasi();
}

// An empty grid and a phase without notes are treated alike: both lead to the message that there
// are none.
void TEVAFAS::tool_visualizza_noteClick(QObject*)
{
    const QString note = query->IsEmpty() ? QString() : query->testo("note_consuntivo");
    mostra_messaggio(100, note.trimmed().isEmpty() ? QStringLiteral("non ci sono note memoprizzate") : note);
}

// ---------------------------------------------------------------------------
// The order behind a phase

void TEVAFAS::apri_ordine_fase()
{
    // A terminal on a typed id stays on the floor.
    if (fase_digitata() != 0 || query->IsEmpty())
        return;
    // A phase with a subcontractor leads to the supplier order generated from it, the lowest id if
    // there are several. When none exists yet, control falls through to the production order.
    if (!query->testo("frn_codice").isEmpty()) {
        const std::unique_ptr<TMyQuery_vx> q(vcl::query(
            nullptr, QStringLiteral("ordine_fornitore"), ARC->arcdit,
            QStringLiteral("select progressivo, riga from oar where documento_origine = 'produzione' and "
                           "doc_progressivo_origine = :progressivo and doc_riga_origine = :id order by id limit 1")));
        if (q->apri({{"progressivo", progressivo}, {"id", id_corrente()}})) {
            // The order row travels in this shared slot and not as an argument, so it has to be
            // set before GESORDA is started.
            ARC->passaggio.parametri_tra_programmi[29] = q->FieldByName(QStringLiteral("riga"))->AsInteger();
            ARC->esegui_programma(QStringLiteral("GESORDA"), q->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                                  true);
            return;
        }
    }
    ARC->esegui_programma(QStringLiteral("GESORDP"), progressivo, true);
}
