// The production-order screen's two article fields when left: the article
// to produce with its batch, supplier and bill check, the component with
// its bill line's deposit, kind and cost.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZPRZINV.h"
#include "ZZTIPINV.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "codice_obbligato.h"
#include "mostra_messaggio.h"
#include "tnon_conformita.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

// Reacts to the user leaving the two article fields of the order, filling in what depends on the
// article, and prices the components. Each exit first runs tabella_controllo, goes on only if
// controllo is set and an article was found, and compares the text with variato_stringa so that
// defaults are not applied again to an unchanged code. Both rely on distinta_valida, which looks
// for one bill line valid on the order date: a null start or end date leaves that side open, and
// an empty figlio accepts any component. Costs go through prezzo_articolo, whichever overload is
// called.
bool TGESORDP::distinta_valida(const QString& padre, const QString& figlio) const
{
    auto dsb = db::query(ARC->arcdit,
                         QStringLiteral("select id, tma_codice from dsb where art_codice_padre = :padre and "
                                        "(:figlio = '' or art_codice_figlio = :figlio) and (data_inizio is null or "
                                        "data_inizio <= :data) and (data_fine is null or data_fine >= :data) limit 1"));
    return dsb->apri({{"padre", padre}, {"figlio", figlio}, {"data", data_ordine()}});
}

void TGESORDP::v_art_codice_finitiExit()
{
    abilita(v_visequ, false);
    tabella_controllo(false, art_finiti, v_art_codice_finiti, true, tab_control_testata, tab_generale, tabella);
    // Runs before the check below, so the stock shown is refreshed for an unknown article too.
    aggiorna_esistenze_finito();
    // An unknown article has kept the focus with its own message.
    if (!controllo || art_finiti->testo("codice").isEmpty())
        return;
    abilita_lotto();
    const QString articolo = v_art_codice_finiti->Text();
    const QString tipo = art_finiti->testo("tipo_articolo");
    // Only a warning here, the exit continues; the component field is stricter and can refuse such
    // an article.
    if (tipo != QLatin1String("fiscale"))
        mostra_messaggio(200, QStringLiteral("il tipo articolo non è [fiscale]"));
    cifre_decimali_quantita_finiti = ARC->decimali_unita_misura(art_finiti->testo("codice"), QString());
    // Leaving the field without a change must not draw another batch code or overwrite a supplier
    // chosen by hand.
    if (articolo != variato_stringa) {
        QString lotto;
        auto movimento = db::query(ARC->arcdit, QStringLiteral("select lotti from tmo where codice = :codice"));
        // A batch code is created only when both the article and the order's movement are
        // batch-managed; a movement code that is not found counts as not managed.
        const bool lotti_movimento = movimento->apri({{"codice", campo("tmo_codice_finiti")}}) &&
            movimento->testo("lotti") == si;
        if (art_finiti->testo("lotti") == si && lotti_movimento)
            ARC->nuovo_codice_lotto(QStringLiteral("FORN"), articolo, data_ordine(), 1, data_ordine(), lotto);
        // Written even when no code was created, which clears the batch of the previous article.
        scrivi("lot_codice", lotto);
        if (campo("avanzamento_fasi") == QLatin1String("no")) {
            scrivi("frn_codice", art_finiti->testo("frn_codice"));
            // Loads frn for the supplier just written; the next statement reads the supplier's
            // deposit from it.
            tabella_controllo(true, frn, v_frn_codice, false, tab_control_testata, tab_generale, tabella);
            const QString terzi = campo("frn_codice").isEmpty() ? QString() : frn->testo("tma_codice_conto_terzi");
            // A supplier without its own deposit leaves the materials deposit already on the
            // order.
            if (!terzi.isEmpty()) {
                scrivi("tma_codice_materie_prime", terzi);
                tabella_controllo(false, tma_materie_prime, v_tma_codice_materie_prime, false, tab_control_testata,
                                  tab_generale, tabella);
            }
        }
    }
    // Told on every exit: an order may still be stored without a bill.
    if (!distinta_valida(articolo, QString()))
        mostra_messaggio(0, QStringLiteral("l'articolo è privo di distinta base oppure fuori validità"));
}

void TGESORDP::v_art_codice_materie_primeExit()
{
    tabella_controllo(false, art_materie_prime, v_art_codice_materie_prime, true, nullptr, nullptr, tabella_righe);
    aggiorna_esistenze_materia_prima();
    if (!controllo || art_materie_prime->testo("codice").isEmpty())
        return;
    // Set before the unchanged test, so the decimals fit this component even when nothing else has
    // to be done.
    cifre_decimali_quantita_materie_prime = ARC->decimali_unita_misura(art_materie_prime->testo("codice"), QString());
    const QString componente = v_art_codice_materie_prime->Text();
    if (componente == variato_stringa)
        return;
    const auto riga = [this](const char* nome) { return tabella_righe->FieldByName(QLatin1String(nome)); };
    riga("assistenza_tecnica")
        ->set_AsString(art_materie_prime->testo("tcn_codice").isEmpty() ? QStringLiteral("no") : si);
    // Stock is already prepared for the old article, so the code may not change. Cancel drops the
    // row's pending edits, including the assistenza_tecnica value just set, before the focus goes
    // back and Abort ends the exit.
    if (riga("quantita_approntata")->AsFloat() != 0) {
        mostra_messaggio(200, QStringLiteral("non è possibile variare il codice articolo perché è stato approntato"));
        tabella_righe->Cancel();
        fuoco_campo_rifiutato(v_art_codice_materie_prime);
        vcl::Abort();
    }
    // The same date window as distinta_valida, but limited to lines that name a deposit, so a line
    // with an empty one never blanks the row's deposit.
    auto linea = db::query(ARC->arcdit,
                           QStringLiteral("select tma_codice from dsb where art_codice_padre = :padre and "
                                          "art_codice_figlio = :figlio and (data_inizio is null or data_inizio <= "
                                          ":data) and (data_fine is null or data_fine >= :data) and tma_codice <> '' "
                                          "limit 1"));
    if (linea->apri({{"padre", campo("art_codice")}, {"figlio", componente}, {"data", data_ordine()}})) {
        riga("tma_codice")->set_AsString(linea->testo("tma_codice"));
        // Comes after the new deposit code is in the row, since it checks what the row holds.
        controllo_deposito_riga(false);
    }
    // A component with a valid bill of its own is marked as semi-finished.
    riga("semilavorato")->set_AsString(distinta_valida(componente, QString()) ? si : QStringLiteral("no"));
    if (!campo("frn_codice").isEmpty() && art_materie_prime->testo("tipo_articolo") != QLatin1String("fiscale")) {
        // Kept as the users know it.
        mostra_messaggio(0, QStringLiteral("il tipo articolo deve assere \"fiscale\" per ordini in conto lavorazione"));
        // During an explosion the message is shown but the row is kept: an Abort here would cut
        // the explosion short. Typed by hand, the article is refused.
        if (!esplosione) {
            fuoco_campo_rifiutato(v_art_codice_materie_prime);
            vcl::Abort();
        }
    }
    // An order with a supplier gets no cost here, whatever the company setting says.
    if (impostazione_ditta(QStringLiteral("assegna_costo_gesordp")) == si && campo("frn_codice").isEmpty())
        riga("costo_unitario")->set_AsFloat(costo_componente());
}

double TGESORDP::costo_componente() { return prezzo_componente(QStringLiteral("costo")); }

double TGESORDP::prezzo_componente(const QString& contesto)
{
    return prezzo_articolo(tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), contesto);
}

// For an article given by code; the overload without arguments prices the current row's component.
double TGESORDP::costo_componente(const QString& articolo)
{
    return prezzo_articolo(articolo, QStringLiteral("costo"));
}

// Tries the purchase price first and falls back to the inventory value when that is 0. The result
// is net of two discounts and rounded to the purchase price decimals.
double TGESORDP::prezzo_articolo(const QString& articolo, const QString& contesto)
{
    double prezzo = 0;
    QString tsm_codice_art, tsm_codice;
    prezzo_acquisto_articolo(articolo, contesto, prezzo, tsm_codice_art, tsm_codice);
    if (prezzo == 0) {
        QString tipo = tipinv->tipo_inventario(QStringLiteral("produzione"), articolo);
        przinv->przinv(articolo, campo("tma_codice_materie_prime"), tipo, ARC->esercizio.esercizio_attivo,
                       ARC->data_ora_corrente().date(), 0, prezzo, QStringLiteral("no"),
                       impostazione_ditta(QStringLiteral("inventario_raggruppato")) == si);
        // The discount codes belong to the purchase price that was not found, so they must not
        // reduce the inventory value.
        tsm_codice_art.clear();
        tsm_codice.clear();
    }
    // Each factor is a percentage still to pay, hence the division by 100 * 100. A price of 50
    // with factors 90 and 95 gives 50 * 90 * 95 / 10000 = 42.75. Rounding comes last, on the
    // discounted price.
    return arrotonda(quint16(ARC->formati.decimali_prezzo_acq),
                     prezzo * ARC->percentuale_totale_sconto(tsm_codice_art) *
                         ARC->percentuale_totale_sconto(tsm_codice) / 10000);
}

// Alt+F8 on the component: a non-conformity linked to the stored row.
void TGESORDP::collega_non_conformita()
{
    if (!nca)
        return;
    // The link is made by progressivo and row number, so the row has to be stored first.
    if (tabella_righe->State() == dsInsert || !esiste_righe) {
        mostra_messaggio(200, QStringLiteral("la funzione è attiva solamente per le righe già esistenti"));
        return;
    }
    // These fields are the input of assegna_nct and must be set before it. The type and origin
    // module are cleared so that nothing from an earlier call remains.
    nca->f_art_codice = tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString();
    nca->f_tnc_codice.clear();
    nca->f_modulo_origine.clear();
    nca->f_documento_origine = QStringLiteral("produzione");
    nca->f_doc_progressivo_origine = tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    nca->f_doc_riga_origine = tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    nca->assegna_nct();
    // A progressivo of 0 means nothing was linked, so the values remembered from an earlier link
    // are cleared as well.
    if (nca->f_progressivo == 0) {
        progressivo_nca = 0;
        tac_codice_nca.clear();
        return;
    }
    progressivo_nca = nca->f_progressivo;
    tac_codice_nca = nca->f_tac_codice;
    // The article may come back different. It is copied only while the row is being edited,
    // because a VCL dataset refuses a field change outside edit or insert.
    if (ARC->dataset_in_modifica(tabella_righe))
        tabella_righe->FieldByName(QStringLiteral("art_codice"))->set_AsString(nca->f_art_codice);
}

void TGESORDP::visualizza_descrizioni_righe()
{
    TGESDOC::visualizza_descrizioni_righe();
    // The component field may not exist yet, or the rows may be closed, when the base class
    // refreshes its descriptions.
    if (!v_art_codice_materie_prime || !tabella_righe->Active())
        return;
    tabella_controllo(true, art_materie_prime, v_art_codice_materie_prime, false, nullptr, nullptr, tabella_righe);
    controllo_deposito_riga(false);
}
