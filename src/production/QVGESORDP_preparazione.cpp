// The production-order screen's type restriction, the parameter block of a
// caller, a new order's preparation, the type check and the type's defaults.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "Exception.h"
#include "tasto_invio.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "campo_sessione.h"
#include "codice_obbligato.h"
#include "collegamento_archivio.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The user's code reaches the restricted texts through a session variable
// set by a bound statement: the base takes every parameter of the header
// query for a key field, so a second one there would break its keys.
const QString gesordp_utente_tipi = QStringLiteral("@utn_codice");

void gesordp_imposta_utente(TMyConnection_vx* connessione)
{
    connessione->ExecSQL(QStringLiteral("set @utn_codice = :utn_codice"),
                         {{"utn_codice", ARC->sessione.utente_attivo}});
}

// "select progressivo from opt where progressivo > 0 order by ..." limited
// to the orders of the user's types.
QString gesordp_navigazione_ristretta(const QString& testo, const QString& tabella)
{
    const qsizetype dove = testo.indexOf(QStringLiteral("where progressivo"), 0, Qt::CaseInsensitive);
    if (dove < 0)
        return testo;
    const qsizetype ordine = testo.indexOf(QStringLiteral("order by "), dove, Qt::CaseInsensitive);
    const QString condizioni = ordine < 0 ? testo.mid(dove) : testo.mid(dove, ordine - dove);
    const QString coda = ordine < 0 ? QString() : testo.mid(ordine);
    return testo.left(dove) + QStringLiteral("left join utntop on utntop.utn_codice = ") + gesordp_utente_tipi +
        QStringLiteral(" and utntop.top_codice = ") + tabella + QStringLiteral(".top_codice ") + condizioni.trimmed() +
        QStringLiteral(" and utntop.top_codice is not null ") + coda;
}

QString gesordp_testo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
int gesordp_intero(const QVariant& v) { return v.isNull() ? 0 : v.toInt(); }
double gesordp_reale(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
QDate gesordp_data(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.userType() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

} // namespace

// ---------------------------------------------------------------------------
// The type restriction

bool TGESORDP::tipi_utente() const { return utntop && utntop->Active() && !utntop->IsEmpty(); }

void TGESORDP::restrizione_tipi()
{
    gesordp_imposta_utente(ARC->arcdit);
    const QString testo = tabella->SQL().Text();
    const QString riga = QStringLiteral("where opt.progressivo = :progressivo");
    const qsizetype dove = testo.indexOf(riga);
    if (dove < 0)
        return;
    tabella->SQL().set_Text(testo.left(dove) + QStringLiteral(" left join utntop on utntop.utn_codice = ") +
                            gesordp_utente_tipi + QStringLiteral(" and utntop.top_codice = opt.top_codice") +
                            QStringLiteral(" where opt.progressivo = :progressivo and utntop.top_codice = "
                                           "opt.top_codice ") +
                            QStringLiteral(" and utntop.top_codice is not null"));
}

void TGESORDP::prepara_query_navigazione()
{
    TGESDOC::prepara_query_navigazione();
    if (!tipi_utente())
        return;
    for (TMyQuery_vx* q : {tabella_primo, tabella_ultimo, tabella_successivo, tabella_precedente})
        if (q)
            q->SQL().set_Text(gesordp_navigazione_ristretta(q->SQL().Text(), QStringLiteral("opt")));
}

// ---------------------------------------------------------------------------
// The parameter block

void TGESORDP::leggi_parametri()
{
    const auto& s = ARC->passaggio.parametri_tra_programmi;
    svuota_parametri();
    svuota_tipo_passato();
    progressivo_allegati = 0;
    if (s[0].isNull())
        return;
    art_codice_gesven = s[0].toString();
    quantita_gesven = gesordp_reale(s[1]);
    progressivo_gesven_ovr = progressivo_allegati = gesordp_intero(s[2]);
    riga_gesven = gesordp_intero(s[3]);
    data_consegna_gesven = gesordp_data(s[4]);
    note_gesven = gesordp_testo(s[5]);
    note_interne_gesven = gesordp_testo(s[6]);
    formula_gesven = gesordp_testo(s[7]);
    cms_gesven = gesordp_testo(s[8]);
    cmt_gesven = gesordp_testo(s[9]);
    documento_origine_gesven = gesordp_testo(s[10]);
    doc_progressivo_origine_gesven = gesordp_intero(s[11]);
    doc_riga_origine_gesven = gesordp_intero(s[12]);
    art_codice_semilavorato_gesven = gesordp_testo(s[13]);
    tipo_esplosione_gesven = gesordp_testo(s[14]);
    lot_codice_finito = gesordp_testo(s[15]);
    codice_finito = gesordp_testo(s[16]);
    tma_codice_finiti_passato = gesordp_testo(s[17]);
    progressivo_finito = gesordp_intero(s[18]);
    top_codice = gesordp_testo(s[19]);
    tvr_codice_passato = gesordp_testo(s[20]);
    art_codice_variante_passato = gesordp_testo(s[21]);
    data_inizio_lavorazione_passato = gesordp_data(s[22]);
    tipo_da_ripassare = true;
}

void TGESORDP::svuota_parametri()
{
    art_codice_gesven = QVariant();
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

void TGESORDP::svuota_tipo_passato()
{
    top_codice.clear();
    tvr_codice_passato.clear();
    art_codice_variante_passato.clear();
    tipo_esplosione_gesven.clear();
    tma_codice_finiti_passato.clear();
    tipo_da_ripassare = false;
}

// ---------------------------------------------------------------------------
// The key panel and a new order

void TGESORDP::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // An order started by hand is no sub-order.
    if (parte_attiva == parte::codice &&
        (key == Qt::Key_Insert || (vcl::tasto_invio(key) && !(shift & Qt::ShiftModifier)))) {
        codice_finito.clear();
        progressivo_finito = 0;
    }
    if (tasto_reso(key, shift))
        return;
    if (key == Qt::Key_F6 && shift == Qt::NoModifier && parte_attiva == parte::griglia_righe) {
        key = 0;
        cruscotto_articolo();
        return;
    }
    TGESDOC::FormKeyDown(key, shift);
}

void TGESORDP::pannello_codiceenter(QObject* sender)
{
    // Again on each entry: a connection made anew has lost its variables.
    if (tipi_utente())
        gesordp_imposta_utente(ARC->arcdit);
    TGESDOC::pannello_codiceenter(sender);
    abilita(tool_documenti_allegati, true);
    if (impostazione_ditta(QStringLiteral("usa_top_codice")) != QLatin1String("no"))
        ARC->abilita_campo(v_top_codice, false);
    const bool mostrato = tabella->Active() && !tabella->IsEmpty() && tabella->State() == dsBrowse;
    if (mostrato)
        abilita_testata_per_stato();
    abilita_chiusura_ordine(mostrato);
    // A prepared article starts its order at once.
    if (!art_codice_gesven.isNull())
        nuovo_record(Qt::Key_Return, Qt::NoModifier);
}

void TGESORDP::pannello_codiceexit(QObject* sender)
{
    TGESDOC::pannello_codiceexit(sender);
    abilita(tool_documenti_allegati, false);
    abilita_chiusura_ordine(false);
    if (esiste)
        ARC->disabilita_campo(v_top_codice);
}

void TGESORDP::documento_nuovo()
{
    TGESDOC::documento_nuovo();
    svuota_vecchi_valori();
    // A return taken for an order left unstored is not the next one's.
    progressivo_rma = 0;
    if (controllo && ARC->dataset_in_modifica(tabella))
        prepara_ordine_nuovo();
}

void TGESORDP::prepara_ordine_nuovo()
{
    const bool preparato = !art_codice_gesven.isNull();
    scrivi("top_codice", !top_codice.isEmpty() ? top_codice : top_codice_precedente);
    controllo_top(false);
    valori_da_tipo();
    scrivi("data_documento", data_documento);
    if (preparato) {
        scrivi("art_codice", art_codice_gesven.toString());
        scrivi("progressivo_semilavorato", doc_progressivo_origine_gesven);
        scrivi("art_codice_semilavorato", art_codice_semilavorato_gesven);
        scrivi("formula", formula_gesven);
        scrivi("lot_codice", lot_codice_finito);
        scrivi("art_codice_finito", codice_finito);
        scrivi("progressivo_finito", progressivo_finito);
    }
    tabella_controllo(true, art_finiti, v_art_codice_finiti, false, tab_control_testata, tab_generale, tabella);
    // Made at the article's supplier when the order does not follow its phases.
    if (campo("avanzamento_fasi") == QLatin1String("no") && art_finiti->Active() && !art_finiti->IsEmpty() &&
        !campo("art_codice").isEmpty()) {
        scrivi("frn_codice", art_finiti->FieldByName(QStringLiteral("frn_codice"))->AsString());
        tabella_controllo(true, frn, v_frn_codice, false, tab_control_testata, tab_generale, tabella);
        const QString terzi = frn->Active() && !frn->IsEmpty()
            ? frn->FieldByName(QStringLiteral("tma_codice_conto_terzi"))->AsString()
            : QString();
        if (!terzi.isEmpty() && !campo("frn_codice").isEmpty())
            scrivi("tma_codice_materie_prime", terzi);
    }
    if (preparato) {
        scrivi("quantita", quantita_gesven);
        scrivi("ovr_progressivo", progressivo_gesven_ovr);
        scrivi("ovr_riga", riga_gesven);
        if (data_consegna_gesven.isValid())
            scrivi("data_consegna", data_consegna_gesven);
        scrivi("descrizione", note_gesven + QStringLiteral("\r\r") + note_interne_gesven);
        scrivi("cms_codice", cms_gesven);
        scrivi("tipologia", cmt_gesven);
        scrivi("documento_origine", documento_origine_gesven);
        scrivi("doc_progressivo_origine", doc_progressivo_origine_gesven);
        scrivi("doc_riga_origine", doc_riga_origine_gesven);
        if (data_inizio_lavorazione_passato.isValid())
            scrivi("data_inizio_lavorazione", data_inizio_lavorazione_passato);
    }
    descrivi_movimenti();
    // The next new order starts empty; the type, the variant, the explosion
    // kind and the deposit stay for the header's entry, which applies the
    // type again.
    svuota_parametri();
}

void TGESORDP::pannello_campienter(QObject* sender)
{
    TGESDOC::pannello_campienter(sender);
    abilita_comandi();
    abilita_storno_evasione(true);
    numero_documento = numero_documento_precedente = 0;
    data_precedente = QDate();
    if (ordine_nuovo() && controllo) {
        tvr_codice = tvr_codice_passato;
        art_codice_variante = art_codice_variante_passato;
        // The final type's defaults win; what it leaves empty keeps the
        // first pass's value.
        scrivi("top_codice",
               tipo_da_ripassare && !top_codice.isEmpty() ? top_codice
                                                          : impostazione_ditta(QStringLiteral("top_codice")));
        controllo_top(false);
        valori_da_tipo();
        svuota_tipo_passato();
    }
    abilita_testata_per_stato();
    abilita_ingresso_testata();
}

// ---------------------------------------------------------------------------
// The type

void TGESORDP::v_top_codiceEnter(QObject*)
{
    variato_stringa = v_top_codice->Text();
    // A field out of the tab order is passed over, as Tab would.
    if (!ARC->abilita_campo(v_top_codice, true)) {
        focusNextChild();
        return;
    }
    // A user with allowed types looks up only those.
    if (tipi_utente()) {
        imposta_lookup(
            v_top_codice,
            {QStringLiteral("arc.arcdit"), QStringLiteral("top"), QStringLiteral("TOPUTN"), QStringLiteral("GESTOP")});
        visarc_filtro_01 = ARC->sessione.utente_attivo;
    } else {
        imposta_lookup_ditta(v_top_codice, "top", "TOP", "GESTOP");
    }
}

void TGESORDP::v_top_codiceExit(QObject*)
{
    // The user filter is this field's alone.
    visarc_filtro_01.clear();
    controllo_top(true);
    if (controllo && v_top_codice->Text() != variato_stringa)
        valori_da_tipo();
}

bool TGESORDP::leggi_tipo()
{
    const QString tipo = campo("top_codice");
    return !tipo.isEmpty() && top->apri({{"codice", tipo}});
}

void TGESORDP::controllo_top(bool blocco)
{
    const QString tipo = campo("top_codice");
    if (tipo.isEmpty()) {
        if (top->Active())
            top->Close();
        if (blocco && controllo && ordine_nuovo() &&
            impostazione_ditta(QStringLiteral("usa_top_codice")) == TFORMBASE::si)
            mostra_messaggio(200,
                             QStringLiteral("in anagrafica ditta è stato impostato l'utilizzo del codice "
                                            "documento"));
        return;
    }
    tabella_controllo(false, top, v_top_codice, blocco, tab_control, tab_pagina1, tabella);
    if (!blocco || !controllo || !tipi_utente())
        return;
    bool ammesso = false;
    for (utntop->First(); !utntop->Eof() && !ammesso; utntop->Next())
        ammesso = utntop->FieldByName(QStringLiteral("top_codice"))->AsString() == tipo;
    if (ammesso)
        return;
    mostra_messaggio(0, QStringLiteral("codice documento non utilizzabile dall'utente"));
    if (parte_attiva == parte::campi)
        fuoco_campo_rifiutato(v_top_codice);
    else
        abilita_codice();
    vcl::Abort();
}

void TGESORDP::valori_da_tipo()
{
    if (!controllo || !ARC->dataset_in_modifica(tabella))
        return;
    if (leggi_tipo()) {
        const auto t = [this](const char* nome) { return top->FieldByName(QLatin1String(nome))->AsString(); };
        scrivi("serie_documento", t("serie_documento"));
        scrivi("avanzamento_fasi", t("avanzamento_fasi"));
        scrivi("fasi_non_sequenziali",
               t("avanzamento_fasi") == TFORMBASE::si ? t("fasi_non_sequenziali") : QStringLiteral("no"));
        scrivi("tipo_esplosione", t("tipo_esplosione"));
        for (const char* nome : {"tmo_codice_finiti", "tmo_codice_materie_prime", "tma_codice_materie_prime"})
            if (!t(nome).isEmpty())
                scrivi(nome, t(nome));
        // A sub-order keeps the deposit its parent gave it.
        if (!t("tma_codice_finiti").isEmpty() && progressivo_finito == 0)
            scrivi("tma_codice_finiti", t("tma_codice_finiti"));
    } else {
        scrivi("serie_documento", QString());
        scrivi("avanzamento_fasi", impostazione_ditta(QStringLiteral("avanzamento_fasi")));
        scrivi("fasi_non_sequenziali", QStringLiteral("no"));
        scrivi("tipo_esplosione", !tipo_esplosione_gesven.isEmpty() ? tipo_esplosione_gesven : tipo_esplosione);
        scrivi("tmo_codice_finiti", tmo_codice_finiti);
        scrivi("tma_codice_finiti",
               !tma_codice_finiti_passato.isEmpty() ? tma_codice_finiti_passato : tma_codice_finiti);
        scrivi("tmo_codice_materie_prime", tmo_codice_materie_prime);
        scrivi("tma_codice_materie_prime", tma_codice_materie_prime);
    }
    if (!campo("frn_codice").isEmpty() && frn->apri({{"codice", campo("frn_codice")}})) {
        const QString terzi = frn->FieldByName(QStringLiteral("tma_codice_conto_terzi"))->AsString();
        if (!terzi.isEmpty())
            scrivi("tma_codice_materie_prime", terzi);
    }
    // Kept as the order's own rule: an empty raw-material deposit takes the
    // finished-goods default too.
    const QString finiti = !tma_codice_finiti_passato.isEmpty() ? tma_codice_finiti_passato : tma_codice_finiti;
    if (campo("tma_codice_finiti").isEmpty())
        scrivi("tma_codice_finiti", finiti);
    if (campo("tma_codice_materie_prime").isEmpty())
        scrivi("tma_codice_materie_prime", finiti);
    descrivi_movimenti();
}

void TGESORDP::descrivi_movimenti()
{
    tabella_controllo(true, tmo_finiti, v_tmo_codice_finiti, false, tab_control_testata, tab_generale, tabella);
    tabella_controllo(true, tma_finiti, v_tma_codice_finiti, false, tab_control_testata, tab_generale, tabella);
    tabella_controllo(true, tmo_materie_prime, v_tmo_codice_materie_prime, false, tab_control_testata, tab_generale,
                      tabella);
    tabella_controllo(true, tma_materie_prime, v_tma_codice_materie_prime, false, tab_control_testata, tab_generale,
                      tabella);
}
