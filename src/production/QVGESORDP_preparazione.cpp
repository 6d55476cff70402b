// The production-order screen's type restriction, its key panel and header
// entry, and the type check; the parameter block, a new order's preparation
// and the type's defaults in their own unit (preparazione_ordine).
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
#include "preparazione_ordine.h"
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
        preparazione_ordine->prepara_ordine_nuovo();
}

void TGESORDP::pannello_campienter(QObject* sender)
{
    TGESDOC::pannello_campienter(sender);
    abilita_comandi();
    abilita_storno_evasione(true);
    numero_documento = numero_documento_precedente = 0;
    data_precedente = QDate();
    if (ordine_nuovo() && controllo)
        preparazione_ordine->applica_tipo_passato();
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
        preparazione_ordine->valori_da_tipo();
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

void TGESORDP::descrivi_movimenti()
{
    tabella_controllo(true, tmo_finiti, v_tmo_codice_finiti, false, tab_control_testata, tab_generale, tabella);
    tabella_controllo(true, tma_finiti, v_tma_codice_finiti, false, tab_control_testata, tab_generale, tabella);
    tabella_controllo(true, tmo_materie_prime, v_tmo_codice_materie_prime, false, tab_control_testata, tab_generale,
                      tabella);
    tabella_controllo(true, tma_materie_prime, v_tma_codice_materie_prime, false, tab_control_testata, tab_generale,
                      tabella);
}
