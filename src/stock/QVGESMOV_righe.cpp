// The rows of a stock movement: the article (a supplier's own code
// accepted, only "fiscale" articles), the deposit, the quantity checked
// against the deposit's stock, the price proposed by the causal, the
// discounts and the amounts in both currencies, the sign rule that gives a
// row its stock effect, what storing and deleting a row bring along, and
// the grid's keys that start a barcode (read by trighe_movimento).
#include "QVGESMOV.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <exception>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVARCVEN.h"
#include "QVARFACQ.h"
#include "QVIMPALF.h"
#include "QVSCELTM.h"
#include "QVVISLSA.h"
#include "QVVISLSV.h"
#include "TControlLook.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "archivi_riga.h"
#include "documento_movimento.h"
#include "campo_sessione.h"
#include "codice_obbligato.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_collegata.h"
#include "righe_movimento.h"
#include "tnon_conformita.h"
#include "trzdbgrid_vx.h"
#include "TRzPanel.h"
#include "ZZCERCA_PREZZO.h"

namespace {

// The answer of the zero quantity question that lets the row go on; any other answer refuses it.
constexpr int gesmov_righe_si = 1;

// Compared as a whole with the header's documento_origine; on a match, storing or deleting a row
// also corrects the quantity through aggiorna_quantita_disposta.
const QString gesmov_giro_materiale = QStringLiteral("ordini produzione giro m.p.");

// Keeps only Shift, Ctrl and Alt, so the key handlers can compare with ==. Qt also reports the
// numeric keypad as a modifier, and with it left in, a plain key pressed there would not equal
// NoModifier.
Qt::KeyboardModifiers gesmov_modificatori(Qt::KeyboardModifiers shift)
{
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// Red below zero, lime above, yellow at zero: the colours the figures
// always had.
QColor gesmov_colore_esistenza(double valore)
{
    // Exact comparisons with zero, so the caller rounds first: -0.0000001 at 6 decimals is 0 and
    // shows yellow, not red.
    if (valore < 0)
        return QColor(255, 0, 0);
    if (valore > 0)
        return colori_griglia::lime();
    return colori_griglia::giallo();
}

} // namespace

// ---------------------------------------------------------------------------
// Small helpers

QString TGESMOV::deposito_riga() const
{
    // The row's own deposit wins over the header's. Stock figures, price search and lot choice all
    // ask here, so they agree on the deposit even before the row has one.
    const QString deposito = tabella_righe->testo("tma_codice");
    return deposito.isEmpty() ? tabella->testo("tma_codice") : deposito;
}

// A rate of zero or not filled in counts as 1, which also keeps the division in v_importoExit from
// dividing by zero.
double TGESMOV::cambio_testata() const
{
    const double cambio = tabella->numero("cambio");
    return cambio == 0 ? 1 : cambio;
}

// Most fields work in pairs: OnEnter remembers the value, OnExit compares with it and recalculates
// only if it has changed. The codes remember their text for variato(), the numbers use
// variato_importo. That one member serves quantity, price, discount and amounts, because each
// OnEnter overwrites it for the field that has the focus.
void TGESMOV::collega_eventi_righe()
{
    for (trzdbedit_vx* campo : {v_art_codice, v_tma_codice_righe, v_tsm_codice, v_tsm_codice_art})
        campo->OnEnter = [this](QObject* s) { ricorda_testo(s); };
    v_art_codice->OnExit = [this](QObject* s) { v_art_codiceExit(s); };
    v_art_codice->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { v_art_codiceKeyDown(s, k, m); };
    v_tma_codice_righe->OnExit = [this](QObject* s) { v_tma_codice_righeExit(s); };
    // Both fields share the handlers, which look at `quantita` and not at the sender. Leaving
    // v_quantita_prelevata with the quantity unchanged therefore does not overwrite the figure
    // typed there.
    for (trzdbnumericedit_vx* campo : {v_quantita, v_quantita_prelevata}) {
        campo->OnEnter = [this](QObject* s) { v_quantitaEnter(s); };
        campo->OnExit = [this](QObject* s) { v_quantitaExit(s); };
    }
    v_prezzo->OnEnter = [this](QObject* s) { v_prezzoEnter(s); };
    v_prezzo->OnExit = [this](QObject* s) { v_prezzoExit(s); };
    v_prezzo->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { v_prezzoKeyDown(s, k, m); };
    for (trzdbedit_vx* campo : {v_tsm_codice, v_tsm_codice_art}) {
        campo->OnExit = [this](QObject* s) { v_scontoExit(s); };
        campo->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { v_scontoKeyDown(s, k, m); };
    }
    v_importo_sconto->OnEnter = [this](QObject* s) { v_importo_scontoEnter(s); };
    v_importo_sconto->OnExit = [this](QObject* s) { v_importo_scontoExit(s); };
    for (trzdbnumericedit_vx* campo : {v_importo, v_importo_spese}) {
        campo->OnEnter = [this](QObject* s) { v_importoEnter(s); };
        campo->OnExit = [this](QObject* s) { v_importoExit(s); };
    }
}

// ---------------------------------------------------------------------------
// Old values

void TGESMOV::riga_nuova()
{
    TGESDOC::riga_nuova();
    righe->azzera();
}

// The stored values are kept before they can change. before_post_righe, after_post_righe and the
// delete handlers read them back through memorizzata() to work out differences and to tell the
// other archives what the row was.
void TGESMOV::riga_gia_presente()
{
    TGESDOC::riga_gia_presente();
    righe->memorizza();
}

// ---------------------------------------------------------------------------
// Row checks

void TGESMOV::controllo_campi_righe()
{
    // Each check may end in an abort, so the first that refuses stops the rest and the row is not
    // stored. The article comes before the quantity, so the zero question is asked only for an
    // article already accepted.
    TGESDOC::controllo_campi_righe();
    controllo_articolo(true);
    controllo_deposito_righe(true);
    controllo_quantita_zero();
    controllo_sconto(true);
    controllo_sconto_articolo(true);
}

// The same lookups as the row checks, but with `blocco` false: they refresh the descriptions for
// the row shown and leave out the refusal of articles that are not "fiscale". Without the article
// field there is nothing to fill yet.
void TGESMOV::visualizza_descrizioni_righe()
{
    TGESDOC::visualizza_descrizioni_righe();
    if (!v_art_codice)
        return;
    controllo_articolo(false);
    controllo_sconto(false);
    controllo_sconto_articolo(false);
}

void TGESMOV::controllo_edit_righe()
{
    TGESDOC::controllo_edit_righe();
    if (generazione_in_corso())
        return;
    // Setting controllo_cancella_edit to false is how the edit is refused. The return matters too:
    // the linked movement is looked for only when the row may be changed.
    if (documento->bloccato()) {
        controllo_cancella_edit = false;
        return;
    }
    collegata->cerca();
}

void TGESMOV::controllo_cancella_righe()
{
    TGESDOC::controllo_cancella_righe();
    // When the base has already refused the deletion, nothing more is asked, so the user does not
    // get a second message for the same row.
    if (generazione_in_corso() || !controllo_cancella_edit)
        return;
    if (documento->cancellazione_bloccata()) {
        controllo_cancella_edit = false;
        return;
    }
    // The base checks a row twice on its way out: its linked movement is
    // looked for, and told, once.
    collegata->cerca_per_riga();
}

// Besides checking the code it leaves `art` open on the article, and the quantity handlers read
// their settings from there: barcode weight, lots, the coefficient. With `controllo` on it also
// reloads the stock figures. The article's type is tested only with `blocco`, and an article not
// found skips that test because there is no record to read.
void TGESMOV::controllo_articolo(bool blocco)
{
    controllo_codice_obbligato(*this, controllo, false, tabella_controllo_art, v_art_codice, blocco, tab_control_righe,
                               tab_pagina_righe, tabella_righe, righe->fornitore_codici());
    art->apri({{"codice", v_art_codice->Text()}});
    if (controllo)
        apri_esistenze(v_art_codice->Text(), deposito_riga());
    if (!blocco || art->IsEmpty() ||
        art->FieldByName(QStringLiteral("tipo_articolo"))->AsString() == QStringLiteral("fiscale"))
        return;
    mostra_messaggio(0,
                     QStringLiteral("il tipo articolo deve assere \"fiscale\" per poter essere gestito a magazzino"));
    fuoco_campo_rifiutato(v_art_codice);
    vcl::Abort();
}

void TGESMOV::controllo_deposito_righe(bool blocco)
{
    controllo_codice_obbligato(*this, controllo, false, tabella_controllo_tma_righe, v_tma_codice_righe, blocco,
                               tab_control_righe, tab_pagina_righe, tabella_righe);
}

void TGESMOV::controllo_sconto(bool blocco)
{
    controllo_codice_obbligato(*this, controllo, true, tabella_controllo_tsm, v_tsm_codice, blocco, tab_control_righe,
                               tab_pagina_righe, tabella_righe);
}

void TGESMOV::controllo_sconto_articolo(bool blocco)
{
    controllo_codice_obbligato(*this, controllo, true, tabella_controllo_tsm_art, v_tsm_codice_art, blocco,
                               tab_control_righe, tab_pagina_righe, tabella_righe);
}

// Zero is judged at 4 decimals, so 0.00003 also raises the question. A refusal puts the focus back
// on the quantity and aborts, which stops the storing of the row or the rest of v_quantitaExit.
void TGESMOV::controllo_quantita_zero()
{
    if (!controllo || arrotonda(4, tabella_righe->numero("quantita")) != 0)
        return;
    if (mostra_messaggio(304, QStringLiteral("la quantità del movimento è zero\rsi vuole proseguire comunque?")) ==
        gesmov_righe_si)
        return;
    fuoco_campo_rifiutato(v_quantita);
    vcl::Abort();
}

// Only a warning: the row goes on whatever the figures. With 5 in stock and 3 in the row at entry,
// up to 8 passes without a message and 9 gives one. It relies on variato_importo still holding the
// quantity set by v_quantitaEnter, so it must run before another field's OnEnter replaces it.
void TGESMOV::controllo_esistenza_riga()
{
    if (tmo->testo("controllo_esistenza") != si || tmo->testo("esistenza") != QStringLiteral("decrementa") ||
        !esistenza_deposito->Active())
        return;
    // The row's own quantity at entry is still in the stock figure.
    const double esistenza = esistenza_deposito->numero("esistenza");
    if (tabella_righe->numero("quantita") <= esistenza + variato_importo)
        return;
    mostra_messaggio(200,
                     QStringLiteral("l'esistenza dell'articolo [") +
                         vcl::FormatFloat(ARC->formati.maschera_quantita, esistenza) +
                         QStringLiteral("] nel deposito [") + deposito_riga() +
                         QStringLiteral("] è inferiore alla quantità dell'articolo nel movimento"));
}

// ---------------------------------------------------------------------------
// Stock figures

void TGESMOV::apri_esistenze(const QString& art_codice, const QString& tma_codice)
{
    // The first figure is for the article in one deposit, the second for the article alone. The
    // colours depend on both, so they are set again after each opening.
    esistenza_deposito->apri({{"codice", art_codice}, {"codice1", tma_codice}});
    esistenza_totale->apri({{"codice", art_codice}});
    colora_esistenze();
}

void TGESMOV::colora_esistenze()
{
    for (const auto& [campo, q] :
         {std::pair{v_esistenza_deposito, esistenza_deposito}, std::pair{v_esistenza_totale, esistenza_totale}}) {
        // All three colours are set alike, so the figure keeps its meaning whether the field is
        // read-only, focused or neither.
        const QColor colore = gesmov_colore_esistenza(arrotonda(6, q->numero("esistenza")));
        campo->set_Color(colore);
        campo->set_ReadOnlyColor(colore);
        campo->set_FocusColor(colore);
        campo->set_DisplayFormat(ARC->formati.maschera_quantita);
    }
}

void TGESMOV::assegna_dataset()
{
    TGESDOC::assegna_dataset();
    esistenza_deposito_ds->set_DataSet(esistenza_deposito);
    esistenza_totale_ds->set_DataSet(esistenza_totale);
}

void TGESMOV::annulla_dataset()
{
    TGESDOC::annulla_dataset();
    esistenza_deposito_ds->set_DataSet(nullptr);
    esistenza_totale_ds->set_DataSet(nullptr);
}

// ---------------------------------------------------------------------------
// Price and amounts

void TGESMOV::calcola_prezzo_proposto()
{
    QDate data_prezzo = tabella->data("data_documento");
    if (!data_prezzo.isValid())
        data_prezzo = tabella->data("data_registrazione");
    const QString cfg_tipo = tabella->testo("cfg_tipo");
    // A list of the other side has no rows for this counterpart: its last
    // price stands in.
    QString tipo_prezzo = tmo->testo("prezzo_proposto");
    // Example: a causal with "listino acquisto" on a movement of a "C" counterpart, or of none,
    // searches "ultimo prezzo acquisto" instead.
    if (tipo_prezzo == QStringLiteral("listino acquisto") && cfg_tipo != QStringLiteral("F"))
        tipo_prezzo = QStringLiteral("ultimo prezzo acquisto");
    else if (tipo_prezzo == QStringLiteral("listino vendita") && cfg_tipo != QStringLiteral("C"))
        tipo_prezzo = QStringLiteral("ultimo prezzo vendita");
    double prezzo = 0;
    QString tsm_codice, tsm_codice_art;
    cerca_prezzi->cerca_prezzo(cfg_tipo, tabella->testo("cfg_codice"), QString(), tipo_prezzo, v_art_codice->Text(),
                               deposito_riga(), tabella_righe->numero("quantita"), prezzo, tsm_codice, tsm_codice_art,
                               data_prezzo, tabella->testo("tva_codice"), cambio_testata(), cifre_decimali_prezzo_acq,
                               QString(), 1, QString(), QString(), 0, 0, true);
    if (ARC->dataset_in_modifica(tabella_righe)) {
        tabella_righe->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(prezzo);
        tabella_righe->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(tsm_codice);
        tabella_righe->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(tsm_codice_art);
    }
    // The codes written above did not pass through their fields' OnExit, so their descriptions are
    // refreshed here, without refusing anything.
    controllo_sconto(false);
    controllo_sconto_articolo(false);
    calcola_importo_riga();
}

void TGESMOV::calcola_importo_riga()
{
    QString tum_codice;
    ARC->unita_misura_articolo(tabella_righe->testo("art_codice"), tum_codice);
    // The two amounts go in with the row's present values and come back through the same
    // variables; the tax and net figures are needed only by the call and are dropped.
    double importo = tabella_righe->numero("importo");
    double importo_euro = tabella_righe->numero("importo_euro");
    double imposta = 0, imposta_valuta = 0, netto = 0;
    ARC->calcola_importi_riga(sconto_imponibile_lordo, QStringLiteral("no"), tum_codice,
                              tabella_righe->numero("quantita"), tabella_righe->numero("prezzo"), cambio_testata(),
                              tabella_righe->numero("importo_sconto"), QString(), tabella_righe->testo("tsm_codice"),
                              tabella_righe->testo("tsm_codice_art"), importo, importo_euro, imposta, imposta_valuta,
                              netto, false);
    // A row that is only being looked at is not written.
    if (!ARC->dataset_in_modifica(tabella_righe))
        return;
    tabella_righe->FieldByName(QStringLiteral("importo"))->set_AsFloat(importo);
    tabella_righe->FieldByName(QStringLiteral("importo_euro"))->set_AsFloat(importo_euro);
}

// A row without quantity keeps no price: 0.00003 at 4 decimals is zero, so a price of 12.50 is
// cleared. The amount is then recalculated and its field released, since without a price it is
// typed by hand.
void TGESMOV::azzera_prezzo()
{
    if (arrotonda(4, tabella_righe->numero("quantita")) != 0 || tabella_righe->numero("prezzo") == 0)
        return;
    righe->scrivi("prezzo", 0.0);
    calcola_importo_riga();
    abilita_importo();
}

// A percentage has nothing to work on without a price, so both codes are blanked. It is called
// after azzera_prezzo wherever both run, because that may have just cleared the price: quantity 0,
// price 12.50 and a discount end with all three empty. The typed importo_sconto is not touched.
void TGESMOV::azzera_sconti()
{
    if (!controllo || tabella_righe->numero("prezzo") != 0)
        return;
    for (const char* campo : {"tsm_codice", "tsm_codice_art"}) {
        if (tabella_righe->testo(campo).isEmpty())
            continue;
        righe->scrivi(campo, QString());
        calcola_importo_riga();
    }
}

// With a price the amount is computed only; without one it is typed.
void TGESMOV::abilita_importo()
{
    if (tabella_righe->numero("prezzo") != 0) {
        ARC->disabilita_campo(v_importo);
        return;
    }
    // Outside the rows the field is left as it is; it may be closed above but not opened.
    if (parte_attiva != parte::righe)
        return;
    if (ARC->visibilita_importi() == QStringLiteral("visualizza"))
        ARC->disabilita_campo(v_importo);
    else
        ARC->abilita_campo(v_importo, false);
}

// ---------------------------------------------------------------------------
// The grid and the row panel

void TGESMOV::v_griglia_righeEnter(QObject* sender)
{
    TGESDOC::v_griglia_righeEnter(sender);
    stati_bottoni_righe();
    // The header's codes are closed while the rows have the focus, since prices, deposits and
    // stock effect of the rows depend on them.
    abilita_codici_testata(false);
    abilita_importo();
    const bool con_articolo = riga_corrente() != 0 && !tabella_righe->testo("art_codice").isEmpty();
    // The list buttons need a causal that raises both stock and value; the supplier's ones also
    // need a header with an "F" counterpart and its code.
    const bool carico = tmo->testo("esistenza") == QStringLiteral("incrementa") &&
        tmo->testo("valorizzazione") == QStringLiteral("incrementa");
    v_listini_vendita->setEnabled(con_articolo && carico);
    const bool fornitore = con_articolo && carico && tabella->testo("cfg_tipo") == QStringLiteral("F") &&
        !tabella->testo("cfg_codice").isEmpty();
    v_listino_fornitore->setEnabled(fornitore);
    v_codice_fornitore->setEnabled(fornitore);
    stati_bottoni_strumenti();
}

void TGESMOV::v_griglia_righeExit(QObject* sender)
{
    TGESDOC::v_griglia_righeExit(sender);
    for (vcl::TRzBitBtn* b : {v_commesse, v_conto_terzi, v_codice_fornitore, v_lettore, v_listini_vendita,
                              v_listino_fornitore, v_lotti, v_spese_accessorie})
        b->setEnabled(false);
}

// Only empty fields are filled, so a value already in the row stays. The decimals start at 4
// because the article, which sets them, is not known yet; v_art_codiceExit replaces them.
void TGESMOV::valori_nuova_riga()
{
    for (const char* campo : {"tma_codice", "cms_codice", "tipologia"})
        if (tabella_righe->testo(campo).isEmpty() && !tabella->testo(campo).isEmpty())
            righe->scrivi(campo, tabella->testo(campo));
    cifre_decimali_quantita = 4;
}

void TGESMOV::pannello_righeEnter(QObject* sender)
{
    TGESDOC::pannello_righeEnter(sender);
    if (riga_corrente() == 0)
        return;
    if (tmo->testo("registro_imbottigliamento") == si)
        ARC->abilita_campo(v_quantita_prelevata, false);
    else
        ARC->disabilita_campo(v_quantita_prelevata);
    // The chosen lot and the waiting non-conformity belong to one row; left in place they would
    // pass to the next one.
    codice_lotto_matricola_singolo.clear();
    archivi->non_conformita_in_attesa(0, QString());
    abilita_importo();
    if (esiste_righe)
        cifre_decimali_quantita = ARC->decimali_unita_misura(tabella_righe->testo("art_codice"), QString());
    else
        valori_nuova_riga();
}

// Sets the header's deposit on a row being inserted, whether or not the field is empty, unlike
// valori_nuova_riga.
void TGESMOV::pannello_griglia_righeExit(QObject* sender)
{
    TGESDOC::pannello_griglia_righeExit(sender);
    if (!esiste_righe && controllo && tabella_righe->State() == dsInsert)
        righe->scrivi("tma_codice", tabella->testo("tma_codice"));
}

void TGESMOV::memorizza_riga()
{
    {
        // no_scroll is held while the row is checked and written and gets its earlier value back
        // also when a check aborts. In that case the line that moves the focus to the grid is
        // never reached, and the focus stays where the check put it.
        const QScopedValueRollback senza_scroll(no_scroll, true);
        if (tabella_righe->editing()) {
            controllo_campi_righe();
            scrivi_record_righe();
        }
    }
    // Put off until the event loop runs again, because this can be called from the OnExit of the
    // article field, in the middle of a change of focus. With `this` as context nothing fires if
    // the form is gone by then.
    QTimer::singleShot(0, this, [this] { v_griglia_righe->setFocus(Qt::OtherFocusReason); });
}

void TGESMOV::rileggi_totali()
{
    // Refreshing is limited to browse state, as in any other the header holds values not yet
    // stored.
    if (tabella->Active() && tabella->State() == dsBrowse)
        tabella->Refresh();
}

// ---------------------------------------------------------------------------
// The row fields

void TGESMOV::v_art_codiceExit(QObject*)
{
    controllo_articolo(true);
    righe->restituisci_barcode();
    if (!controllo)
        return;
    if (variato(v_art_codice)) {
        calcola_prezzo_proposto();
        cifre_decimali_quantita = ARC->decimali_unita_misura(v_art_codice->Text(), QString());
    }
    if (esiste_righe)
        return;
    righe->avvisa_articolo_doppio(v_art_codice->Text());
    // The quantity a barcode carries fills the row, which is then stored.
    const double quantita = righe->quantita_barcode();
    if (quantita == 0 || !righe->scrivi("quantita", quantita))
        return;
    // Searched again even if done above: the quantity has only now been written, and it takes part
    // in the price search.
    calcola_prezzo_proposto();
    calcola_importo_riga();
    memorizza_riga();
}

void TGESMOV::v_art_codiceKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers m = gesmov_modificatori(shift);
    if (key == Qt::Key_F8 && m == Qt::AltModifier) {
        // Setting the key to zero marks it as used, so it is not handled again after the dialog.
        key = 0;
        assegna_non_conformita();
        return;
    }
    if (key == Qt::Key_F9 && m == Qt::NoModifier && !tabella->testo("cfg_codice").isEmpty()) {
        key = 0;
        articolo_per_codice_parte();
    }
}

void TGESMOV::articolo_per_codice_parte()
{
    const QString tipo = tabella->testo("cfg_tipo");
    QString scelto;
    if (tipo == QStringLiteral("F")) {
        auto d = vcl::create_scoped_form<TARFACQ>(nullptr);
        d->frn_codice = tabella->testo("cfg_codice");
        d->codice_articolo_fornitore = v_art_codice->Text();
        d->ShowModal();
        scelto = d->art_codice;
    } else if (tipo == QStringLiteral("C")) {
        auto d = vcl::create_scoped_form<TARCVEN>(nullptr);
        d->cli_codice = tabella->testo("cfg_codice");
        d->codice_articolo_cliente = v_art_codice->Text();
        d->ShowModal();
        scelto = d->art_codice;
    }
    // A dialog closed without a choice gives an empty code and the row keeps its article. The same
    // holds for a counterpart type other than "F" and "C", which opens no dialog.
    if (!scelto.isEmpty())
        righe->scrivi("art_codice", scelto);
}

void TGESMOV::assegna_non_conformita()
{
    if (!nca)
        return;
    nca->f_art_codice = v_art_codice->Text();
    nca->f_progressivo = 0;
    nca->f_tnc_codice.clear();
    // A new row is not stored yet and has no place to point to, so the origin goes blank. The
    // number handed to `archivi` waits there until after_post_righe calls
    // crea_azione_non_conformita.
    nca->f_documento_origine = esiste_righe ? origine_movimenti_magazzino : QString();
    nca->f_doc_progressivo_origine = esiste_righe ? progressivo_testata() : 0;
    nca->f_doc_riga_origine = esiste_righe ? riga_corrente() : 0;
    nca->assegna_nct();
    // Called before the test for zero on purpose: with nothing chosen it passes 0, which replaces
    // a choice made earlier on the same row.
    archivi->non_conformita_in_attesa(nca->f_progressivo, nca->f_tac_codice);
    if (nca->f_progressivo == 0)
        return;
    if (ARC->dataset_in_modifica(tabella_righe)) {
        tabella_righe->FieldByName(QStringLiteral("art_codice"))->set_AsString(nca->f_art_codice);
        tabella_righe->FieldByName(QStringLiteral("quantita"))->set_AsFloat(nca->f_quantita_non_conforme);
    }
}

void TGESMOV::v_tma_codice_righeExit(QObject*) { controllo_deposito_righe(true); }

void TGESMOV::v_quantitaEnter(QObject*)
{
    // Taken before the barcode weight is written, so that v_quantitaExit sees the weight as a
    // change: entry 0, weight 1.25, and the amount is recalculated.
    variato_importo = arrotonda(4, tabella_righe->numero("quantita"));
    if (art->Active() && !art->IsEmpty() &&
        art->FieldByName(QStringLiteral("codice_barre_peso"))->AsString() != QStringLiteral("no") &&
        ARC->quantita_peso_barcode != 0)
        righe->scrivi("quantita", ARC->quantita_peso_barcode);
}

// The order matters. The zero check may abort; the quantity is then rounded to the article's
// decimals (1.239 at 2 gives 1.24), and a zero quantity clears price and discounts. Only after
// that is it compared with the value at entry to decide on stock warning, price and amount. The
// lot choice comes last because it may change the quantity itself.
void TGESMOV::v_quantitaExit(QObject*)
{
    controllo_quantita_zero();
    const double quantita = tabella_righe->numero("quantita");
    if (controllo && arrotonda(cifre_decimali_quantita, quantita) != quantita)
        righe->scrivi("quantita", arrotonda(cifre_decimali_quantita, quantita));
    azzera_prezzo();
    azzera_sconti();
    if (controllo && arrotonda(4, tabella_righe->numero("quantita")) != variato_importo) {
        controllo_esistenza_riga();
        // Both the article and the causal must ask for it: 10 pieces with a coefficient of 0.75
        // give a quantita_prelevata of 7.5.
        if (!art->IsEmpty() && art->FieldByName(QStringLiteral("registro_commercializzazione"))->AsString() == si &&
            tmo->testo("registro_imbottigliamento") == si)
            righe->scrivi("quantita_prelevata",
                          tabella_righe->numero("quantita") *
                              art->FieldByName(QStringLiteral("coefficiente_commercializzazio"))->AsFloat());
        // Only with this setting does a new quantity call for a new price search; otherwise the
        // row keeps the price it has.
        if (listini_scaglioni == si)
            calcola_prezzo_proposto();
        calcola_importo_riga();
    }
    if (controllo && !esiste_righe && !art->IsEmpty() && lotti == si &&
        art->FieldByName(QStringLiteral("lotti"))->AsString() == si && gestione_lotto_singolo == si)
        scelta_lotto_singolo();
}

// The lot is kept in the form until pannello_righeEnter clears it, so a second visit to the
// quantity starts from the earlier choice. The dialog can also give back a different quantity, and
// only then are price and amount looked at again.
void TGESMOV::scelta_lotto_singolo()
{
    auto d = vcl::create_scoped_form<TSCELTM>(nullptr);
    d->art_codice = v_art_codice->Text();
    d->quantita = tabella_righe->numero("quantita");
    d->lotto = codice_lotto_matricola_singolo;
    d->tma_codice = deposito_riga();
    d->tmo_codice = tabella->testo("tmo_codice");
    d->cifre_decimali_quantita = cifre_decimali_quantita;
    d->ShowModal();
    if (d->lotto != codice_lotto_matricola_singolo)
        codice_lotto_matricola_singolo = d->lotto;
    if (d->quantita == tabella_righe->numero("quantita"))
        return;
    righe->scrivi("quantita", d->quantita);
    azzera_prezzo();
    calcola_importo_riga();
}

void TGESMOV::v_prezzoEnter(QObject*)
{
    // Remembered before the proposal, so a price proposed here counts as a change on exit. A price
    // is proposed only for a row with a quantity and without a price, so one already typed is not
    // replaced.
    variato_importo = arrotonda(ARC->formati.decimali_prezzo_acq, tabella_righe->numero("prezzo"));
    if (tabella_righe->numero("quantita") == 0 || tabella_righe->numero("prezzo") != 0)
        return;
    calcola_prezzo_proposto();
    calcola_importo_riga();
}

void TGESMOV::v_prezzoExit(QObject*)
{
    if (!controllo)
        return;
    const double prezzo = tabella_righe->numero("prezzo");
    if (arrotonda(cifre_decimali_prezzo_acq, prezzo) != prezzo)
        righe->scrivi("prezzo", arrotonda(cifre_decimali_prezzo_acq, prezzo));
    abilita_importo();
    azzera_prezzo();
    azzera_sconti();
    // An unchanged price skips the calculation; passing through the field does not rewrite the
    // amount.
    if (arrotonda(ARC->formati.decimali_prezzo_acq, tabella_righe->numero("prezzo")) != variato_importo)
        calcola_importo_riga();
}

void TGESMOV::v_prezzoKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    if (gesmov_modificatori(shift) != Qt::ControlModifier)
        return;
    if (key == Qt::Key_F9) {
        key = 0;
        listini_acquisto();
    } else if (key == Qt::Key_F10) {
        key = 0;
        listini_vendita(false);
    }
}

// A failure of the purchase lists is told and leaves the row as it was.
void TGESMOV::listini_acquisto()
{
    // The order must match the list of field names in the catch below, which puts the values back
    // by position.
    const QVariantList prima{tabella_righe->numero("prezzo"), tabella_righe->testo("tsm_codice"),
                             tabella_righe->testo("tsm_codice_art"), tabella_righe->numero("importo"),
                             tabella_righe->numero("importo_euro")};
    try {
        auto d = vcl::create_scoped_form<TVISLSA>(nullptr);
        d->art_codice = v_art_codice->Text();
        d->data_validita = ARC->data_ora_corrente().date();
        d->modificabile = true;
        d->ShowModal();
        if (d->modificato && ARC->dataset_in_modifica(tabella_righe)) {
            tabella_righe->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(d->prezzo);
            tabella_righe->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(d->tsm_codice_art);
            tabella_righe->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(QString());
            controllo_sconto(false);
        }
        calcola_importo_riga();
    } catch (const vcl::EAbort&) {
        throw;
    } catch (...) {
        const QString errore = vcl::exception_message(std::current_exception());
        if (tabella_righe->editing()) {
            int i = 0;
            for (const char* campo : {"prezzo", "tsm_codice", "tsm_codice_art", "importo", "importo_euro"})
                tabella_righe->FieldByName(QLatin1String(campo))->set_Value(prima[i++]);
        }
        mostra_messaggio(0, errore);
    }
}

// With `aggiorna` (F5) the lists are updated from the row's price and the
// row stays as it is; without, a price chosen there comes into the row.
void TGESMOV::listini_vendita(bool aggiorna)
{
    auto d = vcl::create_scoped_form<TVISLSV>(nullptr);
    d->art_codice = v_art_codice->Text();
    d->data_validita = ARC->data_ora_corrente().date();
    d->prezzo = tabella_righe->numero("prezzo");
    d->cifre_decimali_prezzo = cifre_decimali_prezzo_acq;
    d->tsm_codice = tabella_righe->testo("tsm_codice");
    d->tsm_codice_art = tabella_righe->testo("tsm_codice_art");
    d->sconto_imponibile_lordo = sconto_imponibile_lordo;
    d->aggiorna = aggiorna;
    // The two uses exclude each other: when updating the lists nothing can be chosen, and when
    // choosing the lists are not updated. Only price and tsm_codice_art come back; the row keeps
    // its tsm_codice.
    d->modificabile = !aggiorna;
    d->ShowModal();
    if (aggiorna || !d->modificato || !ARC->dataset_in_modifica(tabella_righe))
        return;
    tabella_righe->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(d->prezzo);
    tabella_righe->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(d->tsm_codice_art);
    calcola_importo_riga();
}

void TGESMOV::v_scontoExit(QObject* sender)
{
    // First the discounts without a price are blanked, then the code left in the field is checked,
    // so a code about to vanish is not refused.
    azzera_sconti();
    if (sender == v_tsm_codice)
        controllo_sconto(true);
    else
        controllo_sconto_articolo(true);
    if (variato(qobject_cast<QWidget*>(sender)))
        calcola_importo_riga();
}

void TGESMOV::v_scontoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (key != Qt::Key_F5 || gesmov_modificatori(shift) != Qt::ControlModifier)
        return;
    key = 0;
    auto* campo = qobject_cast<vcl::TRzEdit*>(sender);
    ARC->apri_sconti_percentuali(campo);
    // Moving on makes the field lose the focus, and v_scontoExit then checks the chosen code and
    // recalculates the amount.
    focusNextChild();
}

void TGESMOV::v_importo_scontoEnter(QObject*)
{
    variato_importo = arrotonda(ARC->formati.decimali_importo, tabella_righe->numero("importo_sconto"));
}

void TGESMOV::v_importo_scontoExit(QObject*)
{
    // A disabled field can still get this event, as disabling it takes the focus away; that is no
    // typing by the user.
    if (!v_importo_sconto->isEnabled() || !controllo)
        return;
    azzera_sconti();
    if (arrotonda(ARC->formati.decimali_importo, tabella_righe->numero("importo_sconto")) != variato_importo)
        calcola_importo_riga();
}

void TGESMOV::v_importoEnter(QObject* sender)
{
    const char* campo = sender == v_importo_spese ? "importo_spese" : "importo";
    variato_importo = arrotonda(ARC->formati.decimali_importo, tabella_righe->numero(campo));
}

// A typed amount gives its account-currency twin at the header's rate.
void TGESMOV::v_importoExit(QObject* sender)
{
    if (!controllo)
        return;
    const bool spese = sender == v_importo_spese;
    const char* campo = spese ? "importo_spese" : "importo";
    const double valore = tabella_righe->numero(campo);
    const double arrotondato = arrotonda(quint16(ARC->decimali_importo_documento), valore);
    if (arrotondato != valore)
        righe->scrivi(campo, arrotondato);
    // Compared at 2 decimals: going from 10.001 to 10.004 leaves the other amount alone. Otherwise
    // 110.00 at a rate of 1.10 gives 100.00.
    if (arrotonda(2, arrotondato) == arrotonda(2, variato_importo))
        return;
    righe->scrivi(spese ? "importo_spese_euro" : "importo_euro",
                  arrotonda(ARC->formati.decimali_importo, arrotondato / cambio_testata()));
}

// ---------------------------------------------------------------------------
// Storing and deleting a row

void TGESMOV::before_post_righe()
{
    TGESDOC::before_post_righe();
    azzera_prezzo();
    azzera_sconti();
    const QString esistenza = tmo->testo("esistenza");
    const double quantita = tabella_righe->numero("quantita");
    TField* entrate = tabella_righe->FieldByName(QStringLiteral("quantita_entrate"));
    TField* uscite = tabella_righe->FieldByName(QStringLiteral("quantita_uscite"));
    if (esistenza == QStringLiteral("incrementa")) {
        entrate->set_AsFloat(quantita);
        uscite->set_AsFloat(0);
    } else if (esistenza == QStringLiteral("decrementa")) {
        entrate->set_AsFloat(0);
        uscite->set_AsFloat(quantita);
    } else if (esistenza == QStringLiteral("ignora")) {
        entrate->set_AsFloat(0);
        uscite->set_AsFloat(0);
    }
    if (!tabella_righe->testo("art_codice").isEmpty() && tabella_righe->testo("tma_codice").isEmpty())
        tabella_righe->FieldByName(QStringLiteral("tma_codice"))->set_AsString(tabella->testo("tma_codice"));
    if (tabella->testo("documento_origine") == gesmov_giro_materiale)
        aggiorna_quantita_disposta(righe->memorizzata().quantita - quantita);
}

void TGESMOV::after_post_righe()
{
    // The next row starts without this one's barcode.
    ARC->codici.barcode_trovato = false;
    ARC->codici.quantita_barcode = 0;
    ARC->codici.barcode_somma_quantita = false;
    evasione_ordini_riga();
    const auto& vecchia = righe->memorizzata();
    // An existing row hands over its old values, so the archives can move from those to the new
    // ones. A new row creates its records, except during a generation.
    if (esiste_righe)
        archivi->riallinea({vecchia.art_codice, vecchia.tma_codice, vecchia.cms_codice, vecchia.tipologia,
                            vecchia.quantita, vecchia.importo_euro, vecchia.spese_euro});
    else if (!generazione_in_corso())
        archivi->crea();
    archivi->crea_azione_non_conformita();
    if (collegata->progressivo() != 0)
        collegata->segui({vecchia.art_codice, vecchia.quantita, vecchia.importo}, false);
    // Storing the row has changed the stock, so the figures are read again; before_post_righe has
    // made sure that a row with an article has taken the header's deposit if its own was empty.
    apri_esistenze(v_art_codice->Text(), tabella_righe->testo("tma_codice"));
    if (tmo->testo("aggiorna_listini") != QStringLiteral("nessuno") &&
        tabella->testo("cfg_tipo") == QStringLiteral("F") && !tabella->testo("cfg_codice").isEmpty() &&
        tabella_righe->numero("prezzo") != 0)
        aggiorna_listino_fornitore();
    TGESDOC::after_post_righe();
    rileggi_totali();
}

void TGESMOV::before_delete_righe()
{
    TGESDOC::before_delete_righe();
    // Remembers the row while it can still be read: after_delete_righe runs when the record is
    // gone and has only these values to tell the linked movement what was removed.
    riga_gia_presente();
    storna_ordini_riga();
    if (nca) {
        nca->f_documento_origine = origine_movimenti_magazzino;
        // The key comes from the row's own fields, which is possible only before the deletion.
        nca->f_doc_progressivo_origine = int(tabella_righe->numero("progressivo"));
        nca->f_doc_riga_origine = int(tabella_righe->numero("riga"));
        nca->cancella_ncr();
    }
    if (tabella->testo("documento_origine") == gesmov_giro_materiale)
        aggiorna_quantita_disposta(righe->memorizzata().quantita);
}

void TGESMOV::after_delete_righe()
{
    if (collegata->progressivo() != 0) {
        const auto& vecchia = righe->memorizzata();
        // The final true tells the linked movement that the row was deleted; after_post_righe
        // passes false for a change.
        collegata->segui({vecchia.art_codice, vecchia.quantita, vecchia.importo}, true);
    }
    TGESDOC::after_delete_righe();
    rileggi_totali();
}

// ---------------------------------------------------------------------------
// Barcodes typed in the grid

void TGESMOV::v_griglia_righeKeyPress(QObject* sender, QChar& key)
{
    // From the space to "z": Enter and Esc, below 32, and accented letters, above 122, go straight
    // to the base. A key that starts a barcode is blanked, so the grid does not also take it as
    // typed text.
    if (key.unicode() >= 32 && key.unicode() <= 122 && righe->leggi_barcode(key)) {
        key = QChar();
        return;
    }
    TGESDOC::v_griglia_righeKeyPress(sender, key);
}

// ---------------------------------------------------------------------------
// The row buttons follow the state of the rows.

void TGESMOV::abilitazioni_righe()
{
    TGESDOC::abilitazioni_righe();
    stati_bottoni_righe();
}
