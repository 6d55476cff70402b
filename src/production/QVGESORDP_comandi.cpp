// The production-order screen's smaller commands: the customer order and
// the multi-level analysis by program code, a row's untouched purchase
// requests cancelled, the order's cost, the picking list, the attached
// files, the labels and the internal message about the order; their
// enabling, and the before-post rules on the phases and the batch.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVDISORDP.h"
#include "QVGESDAV.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzToolButton.h"
#include "ZZTOTORDP.h"
#include "ausili_prezzi.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

// Hooks the smaller commands to their buttons and keeps the buttons' enabling in step with the
// header and row on display. Much of it hangs on ordine_mostrato(), where 0 stands for "no stored
// order": abilita_comandi turns it into disabled buttons, and several handlers pass it on as the
// key of the program or form they open. A header scroll reaches abilita_comandi and the finished
// article's stock, a row scroll the purchase-request button and the component's stock. The scroll
// and state handlers run the base class first and stop there until passi_collegati is set. The
// last two methods bring header fields into line with the phase check box and the article.
void TGESORDP::collega_comandi()
{
    v_ordine_cliente->OnClick = [this](QObject* s) { v_ordine_clienteClick(s); };
    v_analisi->OnClick = [this](QObject* s) { v_analisiClick(s); };
    v_annulla_rda->OnClick = [this](QObject* s) { v_annulla_rdaClick(s); };
    v_totalizza->OnClick = [this](QObject* s) { v_totalizzaClick(s); };
    tool_distinta->OnClick = [this](QObject* s) { tool_distintaClick(s); };
    tool_documenti_allegati->OnClick = [this](QObject* s) { tool_documenti_allegatiClick(s); };
    tool_etiart->OnClick = [this](QObject* s) { tool_etiartClick(s); };
    tool_invio_messaggio->OnClick = [this](QObject* s) { tool_invio_messaggioClick(s); };
    v_tma_codice->OnExit = [this](QObject*) { controllo_deposito_riga(true); };
    collega_equivalenti();
    collega_richieste();
    collega_reso();
}

void TGESORDP::tabellaAfterScroll(TDataSet* dataset)
{
    TGESDOC::tabellaAfterScroll(dataset);
    // Until the screen's own steps are linked, just the base behaviour runs; the buttons and stock
    // queries added here are left alone.
    if (!passi_collegati)
        return;
    abilita_comandi();
    aggiorna_esistenze_finito();
}

void TGESORDP::tabella_righeafterscroll(TDataSet* dataset)
{
    TGESDOC::tabella_righeafterscroll(dataset);
    if (!passi_collegati)
        return;
    abilita_annulla_rda();
    righe_scorse();
}

void TGESORDP::tabella_dsstatechange(QObject* sender)
{
    TGESDOC::tabella_dsstatechange(sender);
    if (!passi_collegati)
        return;
    // The argument is true in browse state alone, so going into insert or edit withdraws the
    // command and posting or cancelling gives it back.
    abilita_storno_evasione(tabella->State() == dsBrowse);
    stato_testata_cambiato();
}

void TGESORDP::v_bottone_nuovoClick(QObject* sender)
{
    // Both remembered values are emptied before the base class starts the new record, so code that
    // runs during the insert does not meet those of the previous order.
    codice_finito.clear();
    progressivo_finito = 0;
    TGESDOC::v_bottone_nuovoClick(sender);
}

// Gives 0 for a closed or empty header and for a record being inserted. An order in edit still
// gives its number, because dsEdit is not excluded.
int TGESORDP::ordine_mostrato() const
{
    // A new order has no number of its own until it is posted.
    if (!tabella->Active() || tabella->IsEmpty() || tabella->State() == dsInsert)
        return 0;
    return int(numero("progressivo"));
}

void TGESORDP::abilita_comandi()
{
    const int ordine = ordine_mostrato();
    // The picking list also needs a part other than parte::codice to be active; the next two
    // buttons depend on the order alone.
    abilita(tool_distinta, parte_attiva != parte::codice && ordine != 0);
    abilita(v_totalizza, ordine != 0);
    abilita(v_analisi, ordine != 0);
    abilita_annulla_rda();
}

bool TGESORDP::riga_con_rda()
{
    if (ordine_mostrato() == 0 || !tabella_righe->Active() || tabella_righe->IsEmpty())
        return false;
    // Asks the database at each call, which means one small select per row scroll; "limit 1" is
    // enough because only existence matters. Requests in whatever situation count, so the button
    // is also enabled for processed ones, and the click is what refuses them.
    auto rda = db::query(ARC->arcdit,
                         QStringLiteral("select id from rda where tipo_richiesta = 'ordini produzione' and "
                                        "ovr_progressivo = :progressivo and ovr_riga = :riga limit 1"));
    return rda->apri({{"progressivo", tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger()},
                      {"riga", tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger()}});
}

void TGESORDP::abilita_annulla_rda() { abilita(v_annulla_rda, riga_con_rda()); }

void TGESORDP::v_ordine_clienteClick(QObject*)
{
    // The key is the header's ovr_progressivo, the linked customer order, and not the number of
    // the production order shown.
    ARC->esegui_programma(QStringLiteral("GESORDV"), int(numero("ovr_progressivo")), true);
}

void TGESORDP::v_analisiClick(QObject*) { ARC->esegui_programma(QStringLiteral("ANAORDP"), ordine_mostrato(), true); }

void TGESORDP::v_annulla_rdaClick(QObject*)
{
    // The button's state dates from the last refresh, so the requests are looked for again before
    // anything is deleted.
    if (!riga_con_rda())
        return;
    const int progressivo = tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    const int riga = tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    // Supplier-order rows of the row are not this command's.
    auto richieste = db::query(ARC->arcdit,
                               QStringLiteral("select progressivo from rda where tipo_richiesta = 'ordini produzione' "
                                              "and ovr_progressivo = :progressivo and ovr_riga = :riga order by "
                                              "progressivo"));
    richieste->apri({{"progressivo", progressivo}, {"riga", riga}});
    auto richiesta = db::query(ARC->arcdit,
                               QStringLiteral("select situazione from rda where progressivo = :progressivo"));
    auto cancella = db::query(ARC->arcdit, QStringLiteral("delete from rda where progressivo = :progressivo"));
    for (richieste->First(); !richieste->Eof(); richieste->Next()) {
        const int numero_rda = richieste->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        // Read again: another user may have processed it meanwhile.
        if (!richiesta->apri({{"progressivo", numero_rda}}))
            continue;
        // An empty situazione is what lets a request be deleted. With three requests whose
        // situazione is empty, filled and empty, the first and third are deleted and the second is
        // reported and kept, with one message for each. A request that has vanished since the list
        // was read is skipped silently just above.
        const QString situazione = richiesta->testo("situazione");
        if (!situazione.isEmpty()) {
            mostra_messaggio(200,
                             QStringLiteral("la RDA è stata movimentata [situazione: ") + situazione +
                                 QStringLiteral("]") + QStringLiteral("e non è annullabile"));
            continue;
        }
        cancella->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(numero_rda);
        cancella->ExecSQL();
        mostra_messaggio(100, QStringLiteral("richiesta d'acquisto annullata"));
    }
    // The rows are refreshed before the button is worked out again. If a request was refused,
    // riga_con_rda still finds it and the button stays enabled.
    tabella_righe->Refresh();
    abilita_annulla_rda();
}

void TGESORDP::v_totalizzaClick(QObject*)
{
    double totale = 0, lavorazione = 0;
    // Fills both amounts by reference. Material cost is not returned but derived below as total
    // less processing: a total of 150 with 40 of processing shows 110 of material.
    totale_ordine_produzione(*ARC, ordine_mostrato(), totale, lavorazione);
    const auto importo = [](double valore) { return vcl::FormatFloat(ARC->formati.maschera_importo, valore); };
    mostra_messaggio(100,
                     QStringLiteral("costo materiale: ") + importo(totale - lavorazione) + u'\r' +
                         QStringLiteral("costo lavorazione: ") + importo(lavorazione) + u'\r' + u'\r' +
                         QStringLiteral("costo totale: ") + importo(totale));
}

void TGESORDP::tool_distintaClick(QObject*)
{
    auto distinta = vcl::create_scoped_form<TDISORDP>(this);
    distinta->codice = ordine_mostrato();
    // esegui_form is looked at after codice has been given; when it is false the form is not
    // shown.
    if (distinta->esegui_form)
        distinta->ShowModal();
}

void TGESORDP::tool_documenti_allegatiClick(QObject*)
{
    const int ordine = ordine_mostrato();
    if (ordine == 0)
        return;
    auto allegati = vcl::create_scoped_form<TGESDAV>(this);
    // The attachments are tied to the order by its number, row 0 and the document type text, so
    // these are set before the form is shown.
    allegati->progressivo = ordine;
    allegati->riga_origine = 0;
    allegati->tipo_documento = QStringLiteral("ordine produzione");
    allegati->art_codice = campo("art_codice");
    allegati->ShowModal();
}

void TGESORDP::tool_etiartClick(QObject*)
{
    // ETIART is launched with an empty key and gets its data through these shared slots: article,
    // quantity and a zero. They have to be filled before the launch.
    ARC->passaggio.parametri_tra_programmi[0] = campo("art_codice");
    ARC->passaggio.parametri_tra_programmi[1] = numero("quantita");
    ARC->passaggio.parametri_tra_programmi[2] = 0;
    ARC->esegui_programma(QStringLiteral("ETIART"), QString(), true);
}

void TGESORDP::tool_invio_messaggioClick(QObject* sender)
{
    // The message is reserved for order types whose messaggio_interattivo is yes; otherwise, or
    // when the type cannot be read, the click does nothing.
    if (!leggi_tipo() || top->FieldByName(QStringLiteral("messaggio_interattivo"))->AsString() != TFORMBASE::si)
        return;
    messaggio_interattivo_modulo_documento = QStringLiteral("produzione");
    messaggio_interattivo_tipo_documento = QStringLiteral("ordine [") + ARC->sessione.ditta_attiva + u']';
    messaggio_interattivo_progressivo_documento = ordine_mostrato();
    // Spelled with a small c, this is a different method from the one running: C++ tells them
    // apart by case, so there is no recursion. It is called last, once the three document fields
    // are filled.
    tool_invio_messaggioclick(sender);
}

void TGESORDP::fasi_non_sequenziali_da_check()
{
    // Without phase progress the flag is forced to "no"; with the box checked, the value already
    // in the record stands.
    if (!v_avanzamento_fasi->Checked())
        scrivi("fasi_non_sequenziali", QStringLiteral("no"));
}

void TGESORDP::lotto_finito_da_articolo()
{
    // The order of the tests matters: an empty article runs no query, and the lotti field is read
    // only after apri has found the article. An empty, unknown or non-batch article therefore ends
    // with lot_codice cleared.
    const bool lotti = !campo("art_codice").isEmpty() && art_finiti->apri({{"codice", campo("art_codice")}}) &&
        art_finiti->FieldByName(QStringLiteral("lotti"))->AsString() == TFORMBASE::si;
    if (!lotti)
        scrivi("lot_codice", QString());
}
