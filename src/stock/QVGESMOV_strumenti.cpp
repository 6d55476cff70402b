// The screen's side of its tools: the tool buttons, wired to the tools
// object that runs them, their states, and the row steps the tools call.
// The supplier's price list after a stored row stays here: it follows the
// row, not a button.
#include "QVGESMOV.h"

#include <functional>

#include "DMARC.h"
#include "FormKit.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "ZZLIBRERIE_listini.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "strumenti_movimento.h"
#include "tacquisizione_lettore.h"
#include "tnon_conformita.h"
#include "tprogramma_etichette.h"

// Builds the tool buttons, ties each one to an action on a single tools object, and enables them
// according to the part of the screen in use. collega_bottoni_strumenti has to run first: it
// creates the object that the click handlers call and some of the buttons that
// stati_bottoni_strumenti then switches. The supplier price list is worked out here from the
// current row, the header and the causal. The short steps near the end give the tools the active
// part of the screen and the number of the last stored row.
void TGESMOV::collega_bottoni_strumenti()
{
    // The handlers capture the screen and read this member at each click, so the object must exist
    // as long as the buttons can be pressed.
    strumenti = std::make_unique<tstrumenti_movimento>(*this);
    // The buttons stand in a column with a step of 28 and a height of 26, which leaves a gap of 2.
    // Slot 12 gives a top of 4 + 12 * 28 = 340.
    tool_etiart = vcl::componente<vcl::TRzBitBtn>(tab_pannello_bottoni_nuovi_extra, QStringLiteral("tool_etiart"),
                                                  {4, 4 + 12 * 28, 148, 26}, QStringLiteral("etichette"));
    // Without a focus policy a click leaves the focus in the field or grid being edited.
    tool_etiart->setFocusPolicy(Qt::NoFocus);
    tool_etiart->setEnabled(false);
    // Member function pointers and lambdas both fit this one signature. The action is moved into
    // the handler because the local table below is gone by the time of a click.
    const auto strumento = [this](vcl::TRzBitBtn* bottone, std::function<void(tstrumenti_movimento&)> azione) {
        bottone->OnClick = [this, azione = std::move(azione)](QObject*) { azione(*strumenti); };
    };
    strumento(tool_etiart, &tstrumenti_movimento::etichette);
    // The first member is a reference to the screen's own pointer, so the loop fills the fields
    // themselves and not copies. Titles hold accented letters and are read as UTF-8.
    const struct {
        vcl::TRzBitBtn*& bottone;
        const char* nome;
        const char* titolo;
        std::function<void(tstrumenti_movimento&)> azione;
    } bottoni[] = {
        {v_non_conformita, "v_non_conformita", "crea non conformità", &tstrumenti_movimento::non_conformita},
        {tool_assegna_immagine, "tool_assegna_immagine", "assegna immagine", &tstrumenti_movimento::assegna_immagine},
        {tool_visualizza_immagine, "tool_visualizza_immagine", "visualizza immagine",
         &tstrumenti_movimento::visualizza_immagine},
        {SpeedButton1, "SpeedButton1", "cruscotto articolo",
         [](tstrumenti_movimento& t) { t.programma_articolo(QStringLiteral("CRUART")); }},
        {SpeedButton2, "SpeedButton2", "scheda articolo",
         [](tstrumenti_movimento& t) { t.programma_articolo(QStringLiteral("SCHART")); }},
    };
    // Continues one slot below the label button: 368 for the first entry, 480 for the fifth.
    int y = 4 + 13 * 28;
    for (const auto& b : bottoni) {
        b.bottone = vcl::componente<vcl::TRzBitBtn>(tab_pannello_bottoni_nuovi_extra, QLatin1String(b.nome),
                                                    {4, y, 148, 26}, QString::fromUtf8(b.titolo));
        b.bottone->setFocusPolicy(Qt::NoFocus);
        strumento(b.bottone, b.azione);
        y += 28;
    }
    // Stays off until stati_bottoni_strumenti finds a current row and nca set. That method leaves
    // the other four buttons of the table alone.
    v_non_conformita->setEnabled(false);
    strumento(v_spese_accessorie, &tstrumenti_movimento::spese_accessorie);
    v_listini_vendita->OnClick = [this](QObject*) { listini_vendita(true); };
    v_listino_fornitore->OnClick = [this](QObject*) { aggiorna_listino_fornitore(); };
    strumento(v_codice_fornitore, &tstrumenti_movimento::codice_articolo_fornitore);
    strumento(v_lettore, &tstrumenti_movimento::lettore);
    strumento(v_modula, &tstrumenti_movimento::modula);
    strumento(v_stampa_carico, &tstrumenti_movimento::stampa_carico);
}

void TGESMOV::stati_bottoni_strumenti()
{
    const bool griglia = parte_attiva == parte::griglia_righe;
    // Being on the grid is not enough: row 0 means no current row, and a causal whose
    // valorizzazione is "ignora" keeps this button off on a stored row too.
    v_spese_accessorie->setEnabled(griglia && riga_corrente() != 0 && valorizzazione != QStringLiteral("ignora"));
    v_lettore->setEnabled(griglia && acquisizione_lettore_disponibile());
    tool_etiart->setEnabled(griglia && riga_corrente() != 0 && programma_etichette_disponibile());
    v_non_conformita->setEnabled(griglia && riga_corrente() != 0 && nca);
}

// ---------------------------------------------------------------------------
// Price lists

void TGESMOV::aggiorna_listino_fornitore()
{
    if (assegna_spese_trasporto)
        return;
    const QString frn_codice = tabella->testo("cfg_codice");
    auto frn = db::query(ARC->arcdit, QStringLiteral("select tla_codice from frn where codice = :codice"));
    frn->apri({{"codice", frn_codice}});
    dati_listini_documento d;
    d.frn_codice = frn_codice;
    d.art_codice = tabella_righe->testo("art_codice");
    d.tsm_codice = tabella_righe->testo("tsm_codice");
    d.tsm_codice_art = tabella_righe->testo("tsm_codice_art");
    d.prezzo = d.costo = tabella_righe->numero("prezzo");
    d.data_listino = tabella->data("data_registrazione");
    // A code not found in frn leaves the list code empty instead of reading a field from an empty
    // result.
    d.tla_codice = frn->IsEmpty() ? QString() : frn->FieldByName(QStringLiteral("tla_codice"))->AsString();
    d.aggiorna_listini_acquisti = tmo->testo("aggiorna_listini");
    d.aggiorna_listini_vendita = tmo->testo("aggiorna_listini_vendita");
    d.usa_prezzo_lordo_listini_vendita = tmo->testo("usa_prezzo_lordo_listini_vendita");
    // The update stands on the left of the test, so it runs whatever the causal says. The causal's
    // setting only decides whether a list program opens afterwards.
    if (!aggiorna_listini_documento(d) || tmo->testo("esegui_gestione_listini_acquisto") != si)
        return;
    // GESFLS takes its parameters from the shared slots, which must be filled before the call,
    // while GESLSA receives its key as an argument. Any other type opens nothing.
    if (d.tipo_aggiornamento == QStringLiteral("fls")) {
        ARC->passaggio.parametri_tra_programmi[0] = QStringLiteral("F");
        ARC->passaggio.parametri_tra_programmi[1] = frn_codice;
        ARC->passaggio.parametri_tra_programmi[2] = d.art_codice;
        ARC->esegui_programma(QStringLiteral("GESFLS"), QVariant(), true);
    } else if (d.tipo_aggiornamento == QStringLiteral("lsa")) {
        ARC->esegui_programma(QStringLiteral("GESLSA"), QVariantList{d.art_codice, d.tla_codice, d.data_listino}, true);
    }
}

// ---------------------------------------------------------------------------
// The row steps of the tools

void TGESMOV::righe_da_programma(bool inizio)
{
    // Only the closing call, with inizio false, sets the part that stati_bottoni_strumenti asks
    // for. It also turns F8 off whatever the user's restriction.
    parte_attiva = inizio ? parte::righe : parte::griglia_righe;
    tool_f8->setEnabled(inizio && !restrizione_utente());
}

// The query is opened again at each call with the current header number, and a document for which
// it finds nothing gives 0.
int TGESMOV::ultima_riga_memorizzata()
{
    return query_presenti_righe->apri({{"progressivo", progressivo_testata()}})
        ? query_presenti_righe->FieldByName(QStringLiteral("ultima_riga"))->AsInteger()
        : 0;
}

// ---------------------------------------------------------------------------
// The goods-receipt print

void TGESMOV::stato_stampa_carico()
{
    v_stampa_carico->setEnabled(tabella->testo("tipo_documento") == QStringLiteral("carico mercatino") &&
                                tabella->testo("cfg_tipo") == QStringLiteral("F"));
}
