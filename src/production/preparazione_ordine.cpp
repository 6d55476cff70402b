// The block is the only way a caller hands a new order to the screen: it is
// read once at the show, applied when the key panel starts the order, and
// emptied then, save the type and variant that the header's entry applies
// again with the type's defaults.
#include "preparazione_ordine.h"

#include "DMARC.h"
#include "QVGESORDP.h"
#include "TField.h"
#include "ZZLIBRERIE_lotti.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The slots of the block are variants, and a Null one becomes the empty value of its type, so a
// slot the caller did not fill reads the same as one passed empty.
QString preparazione_testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
int preparazione_intero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
double preparazione_reale(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
QDate preparazione_data(const QVariant& v)
{
    if (v.isNull())
        return {};
    // A caller may pass a date with its time, of which only the day is kept. A Null slot has
    // already given an invalid date, which `prepara_ordine_nuovo` recognises and does not write.
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

} // namespace

// The screen is held by reference, so it must outlive this object.
tpreparazione_ordine::tpreparazione_ordine(TGESORDP& ordine) : f(ordine) {}

// ---------------------------------------------------------------------------
// The parameter block

void tpreparazione_ordine::leggi_parametri()
{
    const auto& s = ARC->passaggio.parametri_tra_programmi;
    // Cleared before slot 0 is tested, so that opening the screen without a block leaves nothing
    // from an earlier one.
    svuota_parametri();
    svuota_tipo_passato();
    f.progressivo_allegati = 0;
    if (s[0].isNull())
        return;
    f.art_codice_gesven = s[0].toString();
    quantita_gesven = preparazione_reale(s[1]);
    // Slot 2 is kept twice: as the customer order to write on the new one, and in the screen's
    // `progressivo_allegati`, which is tested once the order is stored to decide whether it
    // becomes `primo_progressivo`.
    progressivo_gesven_ovr = f.progressivo_allegati = preparazione_intero(s[2]);
    riga_gesven = preparazione_intero(s[3]);
    data_consegna_gesven = preparazione_data(s[4]);
    note_gesven = preparazione_testo(s[5]);
    note_interne_gesven = preparazione_testo(s[6]);
    formula_gesven = preparazione_testo(s[7]);
    cms_gesven = preparazione_testo(s[8]);
    cmt_gesven = preparazione_testo(s[9]);
    documento_origine_gesven = preparazione_testo(s[10]);
    doc_progressivo_origine_gesven = preparazione_intero(s[11]);
    doc_riga_origine_gesven = preparazione_intero(s[12]);
    art_codice_semilavorato_gesven = preparazione_testo(s[13]);
    tipo_esplosione_gesven = preparazione_testo(s[14]);
    lot_codice_finito = preparazione_testo(s[15]);
    // Slots 16 and 18 name the article and the order at the top of the tree. Neither clearing
    // method resets them: the type's defaults look at `progressivo_finito` again on the header's
    // entry, after the rest of the block has been emptied.
    f.codice_finito = preparazione_testo(s[16]);
    tma_codice_finiti_passato = preparazione_testo(s[17]);
    f.progressivo_finito = preparazione_intero(s[18]);
    f.top_codice = preparazione_testo(s[19]);
    tvr_codice_passato = preparazione_testo(s[20]);
    art_codice_variante_passato = preparazione_testo(s[21]);
    data_inizio_lavorazione_passato = preparazione_data(s[22]);
    // Makes `applica_tipo_passato` prefer the block's type to the company's, until
    // `svuota_tipo_passato` resets it.
    tipo_da_ripassare = true;
}

void tpreparazione_ordine::svuota_parametri()
{
    // Null, not an empty string, is what tells `prepara_ordine_nuovo` that no caller has prepared
    // the order.
    f.art_codice_gesven = QVariant();
    quantita_gesven = 0;
    progressivo_gesven_ovr = riga_gesven = 0;
    data_consegna_gesven = QDate();
    note_gesven.clear();
    note_interne_gesven.clear();
    formula_gesven.clear();
    cms_gesven.clear();
    cmt_gesven.clear();
    documento_origine_gesven.clear();
    doc_progressivo_origine_gesven = doc_riga_origine_gesven = 0;
    art_codice_semilavorato_gesven.clear();
    lot_codice_finito.clear();
    data_inizio_lavorazione_passato = QDate();
}

// Kept apart from `svuota_parametri` because these values live longer: they are used in the first
// pass and again on the header's entry, and are dropped after that.
void tpreparazione_ordine::svuota_tipo_passato()
{
    f.top_codice.clear();
    tvr_codice_passato.clear();
    art_codice_variante_passato.clear();
    tipo_esplosione_gesven.clear();
    tma_codice_finiti_passato.clear();
    tipo_da_ripassare = false;
}

// ---------------------------------------------------------------------------
// A new order

void tpreparazione_ordine::prepara_ordine_nuovo()
{
    const bool preparato = !f.art_codice_gesven.isNull();
    f.scrivi("top_codice", !f.top_codice.isEmpty() ? f.top_codice : f.top_codice_precedente);
    f.controllo_top(false);
    // The defaults must be in place before the supplier step further down, which reads the
    // `avanzamento_fasi` written here. The block's own values are written afterwards.
    valori_da_tipo();
    f.scrivi("data_documento", f.data_documento);
    if (preparato) {
        f.scrivi("art_codice", f.art_codice_gesven.toString());
        f.scrivi("progressivo_semilavorato", doc_progressivo_origine_gesven);
        f.scrivi("art_codice_semilavorato", art_codice_semilavorato_gesven);
        f.scrivi("formula", formula_gesven);
        f.scrivi("lot_codice", lot_codice_finito);
        f.scrivi("art_codice_finito", f.codice_finito);
        f.scrivi("progressivo_finito", f.progressivo_finito);
    }
    // Runs after the article has been written, because the supplier step that follows takes
    // `frn_codice` from the `art_finiti` row.
    f.tabella_controllo(true, f.art_finiti, f.v_art_codice_finiti, false, f.tab_control_testata, f.tab_generale,
                        f.tabella);
    // Made at the article's supplier when the order does not follow its phases.
    if (f.campo("avanzamento_fasi") == QLatin1String("no") && f.art_finiti->Active() && !f.art_finiti->IsEmpty() &&
        !f.campo("art_codice").isEmpty()) {
        f.scrivi("frn_codice", f.art_finiti->FieldByName(QStringLiteral("frn_codice"))->AsString());
        f.tabella_controllo(true, f.frn, f.v_frn_codice, false, f.tab_control_testata, f.tab_generale, f.tabella);
        // A supplier with a third-party deposit of its own has the materials taken from there, in
        // place of the deposit that the type or the company gave. Without one the earlier deposit
        // stays.
        const QString terzi = f.frn->Active() && !f.frn->IsEmpty()
            ? f.frn->FieldByName(QStringLiteral("tma_codice_conto_terzi"))->AsString()
            : QString();
        if (!terzi.isEmpty() && !f.campo("frn_codice").isEmpty())
            f.scrivi("tma_codice_materie_prime", terzi);
    }
    if (preparato) {
        f.scrivi("quantita", quantita_gesven);
        f.scrivi("ovr_progressivo", progressivo_gesven_ovr);
        f.scrivi("ovr_riga", riga_gesven);
        // The dates are written only when the block brought them, so a missing one does not
        // overwrite what the field already holds.
        if (data_consegna_gesven.isValid())
            f.scrivi("data_consegna", data_consegna_gesven);
        f.scrivi("descrizione", note_gesven + QStringLiteral("\r\r") + note_interne_gesven);
        f.scrivi("cms_codice", cms_gesven);
        f.scrivi("tipologia", cmt_gesven);
        f.scrivi("documento_origine", documento_origine_gesven);
        f.scrivi("doc_progressivo_origine", doc_progressivo_origine_gesven);
        f.scrivi("doc_riga_origine", doc_riga_origine_gesven);
        if (data_inizio_lavorazione_passato.isValid())
            f.scrivi("data_inizio_lavorazione", data_inizio_lavorazione_passato);
    }
    f.descrivi_movimenti();
    // The next new order starts empty; the type, the variant, the explosion
    // kind and the deposit stay for the header's entry, which applies the
    // type again.
    svuota_parametri();
}

void tpreparazione_ordine::applica_tipo_passato()
{
    // Without a block both are empty, and an empty `tvr_codice` is what later lets the
    // registration ask for a variant.
    f.tvr_codice = tvr_codice_passato;
    f.art_codice_variante = art_codice_variante_passato;
    // The final type's defaults win; what it leaves empty keeps the first
    // pass's value.
    f.scrivi("top_codice",
             tipo_da_ripassare && !f.top_codice.isEmpty() ? f.top_codice
                                                          : impostazione_ditta(QStringLiteral("top_codice")));
    f.controllo_top(false);
    valori_da_tipo();
    // Cleared last, since `valori_da_tipo` still reads the block's explosion kind and deposit.
    // From here on a further entry applies the company's type.
    svuota_tipo_passato();
}

// ---------------------------------------------------------------------------
// The type's defaults

void tpreparazione_ordine::valori_da_tipo()
{
    // Its callers run it only while the screen checks its fields.
    if (!ARC->dataset_in_modifica(f.tabella))
        return;
    if (f.leggi_tipo()) {
        const auto t = [this](const char* nome) { return f.top->FieldByName(QLatin1String(nome))->AsString(); };
        f.scrivi("serie_documento", t("serie_documento"));
        f.scrivi("avanzamento_fasi", t("avanzamento_fasi"));
        // Phases out of sequence have a meaning only where the phases are followed; otherwise the
        // field is forced to 'no', whatever the type says.
        f.scrivi("fasi_non_sequenziali",
                 t("avanzamento_fasi") == TFORMBASE::si ? t("fasi_non_sequenziali") : QStringLiteral("no"));
        f.scrivi("tipo_esplosione", t("tipo_esplosione"));
        // A code the type leaves empty is not written. If the first pass set deposit 01 and the
        // final type has none, 01 remains.
        for (const char* nome : {"tmo_codice_finiti", "tmo_codice_materie_prime", "tma_codice_materie_prime"})
            if (!t(nome).isEmpty())
                f.scrivi(nome, t(nome));
        // A sub-order keeps the deposit its parent gave it.
        if (!t("tma_codice_finiti").isEmpty() && f.progressivo_finito == 0)
            f.scrivi("tma_codice_finiti", t("tma_codice_finiti"));
    } else {
        f.scrivi("serie_documento", QString());
        f.scrivi("avanzamento_fasi", impostazione_ditta(QStringLiteral("avanzamento_fasi")));
        f.scrivi("fasi_non_sequenziali", QStringLiteral("no"));
        // Without a type, the explosion kind and the finished-goods deposit passed by the caller
        // come before the company's.
        f.scrivi("tipo_esplosione", !tipo_esplosione_gesven.isEmpty() ? tipo_esplosione_gesven : tipo_esplosione);
        f.scrivi("tmo_codice_finiti", f.tmo_codice_finiti);
        f.scrivi("tma_codice_finiti",
                 !tma_codice_finiti_passato.isEmpty() ? tma_codice_finiti_passato : f.tma_codice_finiti);
        f.scrivi("tmo_codice_materie_prime", f.tmo_codice_materie_prime);
        f.scrivi("tma_codice_materie_prime", f.tma_codice_materie_prime);
    }
    // Placed after both branches because each may write the raw-material deposit: the supplier's
    // third-party deposit has to replace it, not be replaced.
    if (!f.campo("frn_codice").isEmpty() && f.frn->apri({{"codice", f.campo("frn_codice")}})) {
        const QString terzi = f.frn->FieldByName(QStringLiteral("tma_codice_conto_terzi"))->AsString();
        if (!terzi.isEmpty())
            f.scrivi("tma_codice_materie_prime", terzi);
    }
    // Kept as the order's own rule: an empty raw-material deposit takes the
    // finished-goods default too.
    const QString finiti = !tma_codice_finiti_passato.isEmpty() ? tma_codice_finiti_passato : f.tma_codice_finiti;
    // Fills only what is still empty. With no deposit from the type and 05 passed in slot 17, the
    // finished goods go to 05, and so do the materials if they have none.
    if (f.campo("tma_codice_finiti").isEmpty())
        f.scrivi("tma_codice_finiti", finiti);
    if (f.campo("tma_codice_materie_prime").isEmpty())
        f.scrivi("tma_codice_materie_prime", finiti);
    f.descrivi_movimenti();
}

// ---------------------------------------------------------------------------
// The reservation: the row's stock, or the batches the batch service
// allocates for it, held as its prepared quantity

void tpreparazione_ordine::approntamento_riga()
{
    TMyQuery_vx* righe = f.tabella_righe;
    if (!righe->Active() || righe->IsEmpty())
        return;
    const auto riga = [righe](const char* nome) { return righe->FieldByName(QLatin1String(nome)); };
    const int progressivo = riga("progressivo")->AsInteger();
    const int numero_riga = riga("riga")->AsInteger();
    const QString articolo = riga("art_codice")->AsString();
    // What is left to take: a row of 10 with 4 already fulfilled prepares 6. For an article
    // without batches this whole residue is recorded as prepared.
    const double da_approntare = riga("quantita")->AsFloat() - riga("quantita_evasa")->AsFloat();
    double approntata = da_approntare;
    // The rows' query carries the article's batch flag.
    if (riga("lotti")->AsString() == TFORMBASE::si) {
        dati_movimenti_lotti d;
        // The kind, order and row written here are what the sum below filters on, and what the
        // registration uses to find a row's prepared batches. They must change together.
        d.origine = QVariantList{QStringLiteral("ordine produzione"), progressivo, numero_riga, 0};
        d.quantita = da_approntare;
        d.descrizione = QStringLiteral("APPRONTATO");
        d.data_documento = d.data_registrazione = f.tabella->FieldByName(QStringLiteral("data_documento"))->AsDate();
        d.esistenza = QStringLiteral("approntato");
        d.tma_codice = riga("tma_codice")->AsString();
        d.art_codice = articolo;
        d.numero_documento = f.numero("numero_documento");
        crea_movimenti_lotti(d);
        // What the batches hold, which may fall short of the row.
        const auto ltm = db::query(ARC->arcdit,
                                   QStringLiteral("select coalesce(sum(quantita), 0) from ltm "
                                                  "where documento_origine = 'ordine produzione' "
                                                  "and doc_progressivo_origine = :progressivo and "
                                                  "doc_riga_origine = :riga"));
        // Read after the movements have been created, so it counts what was really allocated: if 6
        // are wanted and the batches give 4, the row is prepared for 4; with no movement the
        // coalesce gives 0.
        ltm->apri({{"progressivo", progressivo}, {"riga", numero_riga}});
        approntata = ltm->Fields(0)->AsFloat();
    }
    // The update goes straight to `opr`, past the open rows' query, so the record must be reloaded
    // to show it. Reloading just that record keeps the position the callers' loops depend on.
    ARC->arcdit->ExecSQL(QStringLiteral("update opr set quantita_approntata = :approntata where progressivo = "
                                        ":progressivo and riga = :riga"),
                         {{"approntata", approntata}, {"progressivo", progressivo}, {"riga", numero_riga}});
    righe->RefreshRecord();
}

void tpreparazione_ordine::approntamento_righe_esplose()
{
    // The explosion reserves stock by quantity; a batch-managed row needs
    // its batches too, or its prepared quantity would hold none.
    TMyQuery_vx* righe = f.tabella_righe;
    if (impostazione_ditta(QStringLiteral("assegnazione_produzione")) != TFORMBASE::si || !righe->Active())
        return;
    // Moves the current row as it goes, because `approntamento_riga` works on the row the query
    // stands on. Rows without batches are passed over.
    for (righe->First(); !righe->Eof(); righe->Next())
        if (righe->FieldByName(QStringLiteral("lotti"))->AsString() == TFORMBASE::si)
            approntamento_riga();
}

void tpreparazione_ordine::approntamento_globale()
{
    TMyQuery_vx* righe = f.tabella_righe;
    for (righe->First(); !righe->Eof(); righe->Next())
        approntamento_riga();
    righe->First();
    mostra_messaggio(100,
                     QStringLiteral("approntamento eseguito\r\n\r\nl'eventuale storno dell'approntamento\r\nva "
                                    "eseguito con il programma ASSAPPOP\r\nsettando a 0 (zero) la quantità "
                                    "approntata"));
}
