// The production-order screen's fields while typing: the document date
// and number, the header's movement kinds and deposits, the batch, the
// finished and component quantities, the prepared quantity and F9's
// per-piece quantity; the old values kept as a document or row is
// entered; the stock displays' colours and the rows grid's; F9 on the
// finished article and the capacity scheduler of the order.
#include "QVGESORDP.h"

#include <cmath>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVDATCONFAS.h"
#include "ZZLOTTO_NUMERICO.h"
#include "collegamento_archivio.h"
#include "TColumn.h"
#include "TControlLook.h"
#include "TDBGridModel.h"
#include "ausili_prezzi.h"
#include "TDataSet.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzNumericEdit.h"
#include "codice_obbligato.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "registrazione_ordine.h"
#include "trzdbgrid_vx.h"

namespace {

// Entering the number, leaving it and abandoning the header all name this one counter. If one of
// them used another text, a number taken from one counter would be given back to a different one.
const QString contatore_ordini = QStringLiteral("ORDINI PRODUZIONE");

// The sign of the stock picks the colour: -3 gives red, 0 yellow and 12.5 lime. The comparison is
// exact, so a stock of 0.001 already counts as positive.
QColor colore_esistenza(double valore)
{
    if (valore < 0)
        return Qt::red;
    return valore == 0 ? colori_griglia::giallo() : colori_griglia::lime();
}

} // namespace

// Attaches the screen's handlers to its controls. Lambdas bound inside the loops capture the
// control and its query by value, because the loop variables are gone by the time an event fires.
void TGESORDP::collega_campi()
{
    v_data_documento->OnExit = [this](QObject*) { v_data_documentoExit(); };
    v_numero_documento->OnEnter = [this](QObject*) { v_numero_documentoEnter(); };
    v_numero_documento->OnExit = [this](QObject*) { v_numero_documentoExit(); };
    // The quantity found on entry is kept in variato_importo, rounded to 4 decimals.
    // v_quantita_finitiExit rounds the typed value the same way and compares the two to tell
    // whether the user changed it.
    v_quantita_finiti->OnEnter = [this](QObject*) { variato_importo = arrotonda(4, v_quantita_finiti->Value()); };
    v_quantita_finiti->OnExit = [this](QObject*) { v_quantita_finitiExit(); };
    v_quantita_materie_prime->OnExit = [this](QObject*) { v_quantita_materie_primeExit(); };
    // The read-only quantities check the component's quantity too. A refusal
    // sends the focus to the row's quantity, the one field that can mend it,
    // and lets the move go: held on a read-only field, every way out would
    // be refused again.
    for (trzdbnumericedit_vx* sola_lettura : {v_quantita_evasa_finiti, v_quantita_ordini_fornitore, v_quantita_scarto,
                                              v_quantita_evasa_materie_prime, v_quantita_spedita})
        sola_lettura->OnExit = [this](QObject*) {
            // By the time EAbort arrives here ferma_campo has already moved the focus, so only the
            // interruption is swallowed. Any other exception, such as a failure in the dataset,
            // still goes on to the caller.
            try {
                v_quantita_materie_primeExit();
            } catch (const vcl::EAbort&) {
            }
        };
    v_art_codice_materie_prime->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_F8 && m == Qt::AltModifier) {
            // Zeroing the key marks it as used, so Alt+F8 is not handled a second time as an
            // ordinary F8.
            k = 0;
            collega_non_conformita();
        }
    };
    v_quantita_materie_prime->OnKeyDown = [this](QObject*, int& k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_F9 && m == Qt::NoModifier)
            quantita_per_pezzo();
    };
    v_quantita_approntata->OnExit = [this](QObject*) { v_quantita_approntataExit(); };
    v_art_codice_materie_prime->OnExit = [this](QObject*) { v_art_codice_materie_primeExit(); };
    v_griglia_righe->OnDblClick = [this](QObject*) { v_griglia_righeDblClick(); };
    // The handler already on the field is copied before it is replaced, then called for each key
    // other than plain F9. Without the copy, the assignment below would lose whatever that handler
    // does.
    const auto tasto_finito = v_art_codice_finiti->OnKeyDown;
    v_art_codice_finiti->OnKeyDown = [this, tasto_finito](QObject* s, int& k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_F9 && m == Qt::NoModifier) {
            k = 0;
            v_visequClick(s);
            return;
        }
        if (tasto_finito)
            tasto_finito(s, k, m);
    };
    imposta_lookup_ditta(v_lot_codice, "lot", "LOT", "GESLOT");
    v_lot_codice->OnEnter = [this](QObject*) { v_lot_codiceEnter(); };
    v_datconfas->OnClick = [this](QObject*) { v_datconfasClick(); };
    // Each code is paired with the query that looks it up, so one handler serves the two movement
    // kinds and the two deposits. A wrong pairing would check a code against another field's
    // query.
    for (auto [codice, query] : {std::pair{v_tmo_codice_finiti, tmo_finiti}, std::pair{v_tma_codice_finiti, tma_finiti},
                                 std::pair{v_tmo_codice_materie_prime, tmo_materie_prime},
                                 std::pair{v_tma_codice_materie_prime, tma_materie_prime}})
        codice->OnExit = [this, codice, query](QObject*) { controllo_movimento_deposito(codice, query); };
    crea_esistenze();
    v_data_consegna_ovr->OnClick = [this](QObject*) { v_data_consegna_ovrClick(); };
    // The colour follows the text itself, so whatever writes to one of these displays recolours it
    // without having to call colora_esistenza.
    for (trzedit_vx* e :
         {v_esistenza_deposito_finito, v_esistenza_totale_finito, v_esistenza_principale_finito,
          v_esistenza_deposito_materia_prima, v_esistenza_totale_materia_prima, v_esistenza_principale_materia_prima})
        e->OnChange = [this, e](QObject*) { colora_esistenza(e); };
}

void TGESORDP::v_griglia_righeEnter(QObject* sender)
{
    TGESDOC::v_griglia_righeEnter(sender);
    abilita_ingresso_righe();
}

void TGESORDP::v_griglia_righeExit(QObject* sender)
{
    TGESDOC::v_griglia_righeExit(sender);
    esci_griglia_righe();
}

void TGESORDP::pannello_righeEnter(QObject* sender)
{
    TGESDOC::pannello_righeEnter(sender);
    deposito_riga_nuova();
}

// The order's own colours go in first and the base class then receives the same structure, so
// whatever the base class sets there has the last word over colori_riga.
void TGESORDP::v_griglia_righeCellColors(int row, int data_col, const vcl::TColumn* column,
                                         vcl::TCellColors& colori) const
{
    colori_riga(row, column, colori);
    TGESDOC::v_griglia_righeCellColors(row, data_col, column, colori);
}

// Refuses a field after its message has been shown. It does not return: Abort throws EAbort, and
// the exit handlers count on that to skip their remaining checks and writes. A new caller must not
// put code after it that has to run.
void TGESORDP::ferma_campo(QWidget* campo_rifiutato)
{
    // The general page comes to the front before the focus is moved, because a control on a hidden
    // page cannot take the focus.
    tab_control_testata->set_ActivePage(tab_generale);
    fuoco_campo_rifiutato(campo_rifiutato);
    vcl::Abort();
}

// ---------------------------------------------------------------------------
// Date and number

void TGESORDP::v_data_documentoExit()
{
    // With controllo off the exit checks nothing, not even a missing date. The other exit checks
    // on number and quantities begin with the same test.
    if (!controllo)
        return;
    const TField* data = tabella->FieldByName(QStringLiteral("data_documento"));
    if (data->IsNull()) {
        mostra_messaggio(2, QStringLiteral("data documento"));
        ferma_campo(v_data_documento);
    }
    // A future date is only told: orders are planned ahead too.
    if (ARC->dataset_in_modifica(tabella) && data->AsDateTime().date() > ARC->data_ora_corrente().date())
        mostra_messaggio(0, QStringLiteral("data superiore a quella attuale"));
}

void TGESORDP::v_numero_documentoEnter()
{
    progressivo_campo_enter(ARC->arcdit, tabella, QStringLiteral("numero_documento"), v_numero_documento,
                            contatore_ordini, campo("serie_documento"), data_ordine());
}

void TGESORDP::v_numero_documentoExit()
{
    if (!controllo)
        return;
    const double numero_ordine = v_numero_documento->Value();
    if (numero_ordine == 0) {
        mostra_messaggio(2, QStringLiteral("numero documento"));
        ferma_campo(v_numero_documento);
    }
    // A true answer means the number is refused. The check stands before progressivo_campo_exit,
    // and ferma_campo throws, so a refused number never reaches the step that deals with the
    // counter.
    if (ARC->controlla_numerazione(QStringLiteral("opt"), campo("serie_documento"), QString(), data_ordine(),
                                   numero_ordine, int(numero("progressivo")), 0))
        ferma_campo(v_numero_documento);
    progressivo_campo_exit(ARC->arcdit, tabella, QStringLiteral("numero_documento"), v_numero_documento,
                           contatore_ordini, campo("serie_documento"), data_ordine());
}

void TGESORDP::refresh()
{
    // The header abandoned: the number it took goes back to the counter.
    if (parte_attiva == parte::campi && progressivo_cnt != 0) {
        // Series and date are read from the header here, before the base class refreshes the
        // screen, so that the number goes back under the same series and date it was taken with.
        ARC->ripristina_progressivo(ARC->arcdit, contatore_ordini, campo("serie_documento"), data_ordine(),
                                    progressivo_cnt);
        // Clearing the number keeps a second refresh from giving the same one back twice.
        progressivo_cnt = 0;
    }
    TGESDOC::refresh();
}

// With the header closed the result is a null QDate rather than an error, so callers can ask for
// the date at any moment.
QDate TGESORDP::data_ordine() const
{
    return tabella->Active() ? tabella->FieldByName(QStringLiteral("data_documento"))->AsDateTime().date() : QDate();
}

// ---------------------------------------------------------------------------
// Movement kinds and deposits, the batch, the capacity scheduler

void TGESORDP::controllo_movimento_deposito(trzdbedit_vx* codice, TMyQuery_vx* query)
{
    // An empty code is not accepted either.
    tabella_controllo(false, query, codice, true, tab_control_testata, tab_generale, tabella);
    // Among the four codes only the finished article's deposit leads to new stock figures here;
    // the other three leave the displays as they are.
    if (codice == v_tma_codice_finiti)
        aggiorna_esistenze_finito();
}

// The filter is set at every entry into the batch field, so it follows the article the header
// holds at that moment and not the one it held at the previous visit.
void TGESORDP::v_lot_codiceEnter() { visarc_filtro_01 = campo("art_codice"); }

void TGESORDP::lotto_numerico_finito()
{
    if (controllo)
        lotto_numerico(v_lot_codice);
}

void TGESORDP::v_datconfasClick()
{
    auto pianificatore = vcl::create_scoped_form<TDATCONFAS>(this);
    // The order's number must be set before ShowModal, which does not return until the window is
    // closed. The scoped form is then destroyed at the end of the handler.
    pianificatore->progressivo = int(numero("progressivo"));
    pianificatore->ShowModal();
}

// ---------------------------------------------------------------------------
// Quantities

void TGESORDP::v_quantita_finitiExit()
{
    if (!controllo)
        return;
    const double quantita = v_quantita_finiti->Value();
    if (quantita == 0) {
        mostra_messaggio(2, QStringLiteral("quantità"));
        ferma_campo(v_quantita_finiti);
    }
    // Both sides are rounded to 4 decimals, so noise beyond them is no change: with 10 on entry,
    // 10.00001 counts as untouched and 10.001 as changed.
    const bool variata = arrotonda(4, quantita) != variato_importo;
    if (esiste && variata) {
        bool movimentato = campo("situazione") == QLatin1String("evaso");
        // A fulfilled order is refused without asking the database. Otherwise the phases are read
        // only when the order tracks their progress, and a single started or completed phase is
        // enough, hence the limit of one row.
        if (!movimentato && campo("avanzamento_fasi") == si) {
            auto fasi = db::query(ARC->arcdit,
                                  QStringLiteral("select id from opc where progressivo = :progressivo "
                                                 "and situazione in ('iniziata', 'completata') limit 1"));
            movimentato = fasi->apri({{"progressivo", numero("progressivo")}});
        }
        if (movimentato) {
            mostra_messaggio(0,
                             QStringLiteral("non è possibile modificare la quantità perché l'ordine è già stato "
                                            "movimentato"));
            ferma_campo(v_quantita_finiti);
        }
    }
    // From here on the rounded figure is the one that counts. With 2 decimals 10.126 becomes
    // 10.13, is written back and is then compared with the completed quantity; a value already in
    // the right form is not written again.
    const double arrotondata = arrotonda(cifre_decimali_quantita_finiti, quantita);
    if (arrotondata != quantita)
        scrivi("quantita", arrotondata);
    if (arrotondata < numero("quantita_evasa")) {
        mostra_messaggio(0, QStringLiteral("la quantità non può essere inferiore alla quantità evasa"));
        ferma_campo(v_quantita_finiti);
    }
    if (esiste) {
        // This test runs even when the quantity was not changed. The aggregate returns a row in
        // every case and coalesce turns a missing maximum into 0, so an order with no open phase
        // passes without a special case.
        auto aperta = db::query(ARC->arcdit,
                                QStringLiteral("select coalesce(max(quantita_iniziata), 0) q from opc "
                                               "where progressivo = :progressivo and situazione = "
                                               "'iniziata'"));
        aperta->apri({{"progressivo", numero("progressivo")}});
        if (arrotondata < aperta->numero("q")) {
            mostra_messaggio(0,
                             QStringLiteral("la quantità non può essere inferiore alla quantità iniziata della "
                                            "fase aperta"));
            ferma_campo(v_quantita_finiti);
        }
    }
}

// Checks the component quantity of the current row. It reads the dataset and not the control that
// was left, because the read-only quantity fields call it too.
void TGESORDP::v_quantita_materie_primeExit()
{
    if (!controllo || !tabella_righe->Active())
        return;
    const double quantita = tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat();
    // A zero is allowed, but only if the user confirms it with answer 1. For other quantities the
    // question is not asked, since the second half of the condition is not evaluated.
    if (quantita == 0 && mostra_messaggio(304, QStringLiteral("la quantità della materia prima è zero")) != 1)
        ferma_campo(v_quantita_materie_prime);
    const double arrotondata = arrotonda(cifre_decimali_quantita_materie_prime, quantita);
    // The rounded value is written only while the row is being edited or inserted. The handler can
    // also run on a row that is merely being looked at, where a write would be refused.
    if (arrotondata != quantita && ARC->dataset_in_modifica(tabella_righe))
        tabella_righe->FieldByName(QStringLiteral("quantita"))->set_AsFloat(arrotondata);
    if (arrotondata < tabella_righe->FieldByName(QStringLiteral("quantita_evasa"))->AsFloat()) {
        mostra_messaggio(0, QStringLiteral("la quantità non può essere inferiore alla quantità utilizzata"));
        ferma_campo(v_quantita_materie_prime);
    }
    // The header is never stored with 0, so rows come under a quantity.
    const double finiti = numero("quantita");
    if (finiti == 0)
        return;
    // Tells when the quantity per finished piece cannot be expressed with the component's
    // decimals. With 2 decimals and 10 pieces, 25 gives 2.5 and is silent, while 3 pieces and 10
    // give 3.333333 against 3.33 and bring the message. Comparing at 6 decimals hides
    // floating-point noise, and the quantity is kept either way.
    const double per_pezzo = arrotondata / finiti;
    if (arrotonda(6, arrotonda(cifre_decimali_quantita_materie_prime, per_pezzo)) != arrotonda(6, per_pezzo))
        mostra_messaggio(0,
                         QStringLiteral("la quantità inserita non è un multiplo della quantità dell'articolo da "
                                        "produrre"));
}

void TGESORDP::v_quantita_approntataExit()
{
    if (!controllo || !tabella_righe->Active())
        return;
    const auto q = [this](const char* nome) { return tabella_righe->FieldByName(QLatin1String(nome))->AsFloat(); };
    // What may be prepared is what is still to be used. With 10 required and 4 already used the
    // residual is 6, so 6 is accepted and 7 refused.
    if (q("quantita_approntata") > q("quantita") - q("quantita_evasa")) {
        mostra_messaggio(0, QStringLiteral("quantità superiore al residuo da utilizzare per la produzione"));
        ferma_campo(v_quantita_approntata);
    }
}

// Turns a per-piece quantity typed in the row into the row's total: 2.5 typed on an order for 10
// pieces becomes 25. A row in browse state is left alone, because its field cannot be written.
void TGESORDP::quantita_per_pezzo()
{
    if (!tabella_righe->Active() || tabella_righe->State() == dsBrowse)
        return;
    const double totale = arrotonda(cifre_decimali_quantita_materie_prime,
                                    v_quantita_materie_prime->Value() * numero("quantita"));
    tabella_righe->FieldByName(QStringLiteral("quantita"))->set_AsFloat(totale);
}

// ---------------------------------------------------------------------------
// The values kept for the posting's comparisons

void TGESORDP::documento_esistente()
{
    TGESDOC::documento_esistente();
    // A return is taken for a new order only.
    progressivo_rma = 0;
    // The header's values are remembered once the base class has dealt with the existing document.
    // svuota_vecchi_valori is the counterpart that forgets them, so one order's values are not
    // compared with another's.
    registrazione_ordine->ricorda_testata();
}

void TGESORDP::svuota_vecchi_valori() { registrazione_ordine->dimentica_testata(); }

void TGESORDP::riga_gia_presente()
{
    TGESDOC::riga_gia_presente();
    registrazione_ordine->ricorda_riga();
}

void TGESORDP::deposito_riga_nuova()
{
    // Only a row being inserted takes the deposit from the header. An existing row keeps its own,
    // which may differ from the header's.
    if (tabella_righe->State() != dsInsert)
        return;
    tabella_righe->FieldByName(QStringLiteral("tma_codice"))->set_AsString(campo("tma_codice_materie_prime"));
    controllo_deposito_riga(false);
}

void TGESORDP::riga_nuova()
{
    TGESDOC::riga_nuova();
    // A new row has no earlier values, so those kept by riga_gia_presente for the previous row are
    // dropped; left in place, they would be taken for this row's.
    registrazione_ordine->dimentica_riga();
}

// ---------------------------------------------------------------------------
// Colours

void TGESORDP::colora_esistenza(trzedit_vx* esistenza)
{
    // The display shows thousands separators, which the reader refuses.
    double valore = 0;
    // Dropping the dots turns a shown 1.234,50 into 1234,50, which can be read. The sign survives,
    // so a negative stock still turns red; a text that is no number gets the plain window colour.
    const bool ok = vcl::TryStrToFloat(esistenza->Text().remove(u'.').trimmed(), valore);
    esistenza->set_Color(ok ? colore_esistenza(valore) : vcl::clWindow());
    // The focus colour is set to the same value, otherwise the stock's colour would vanish as soon
    // as the display took the focus.
    esistenza->set_FocusColor(esistenza->Color());
}

// Picks the background of one cell from the column's name and the values of the row being painted.
// When no condition holds, colori is left as it came.
void TGESORDP::colori_riga(int riga, const vcl::TColumn* colonna, vcl::TCellColors& colori) const
{
    if (!colonna || !tabella_righe->Active())
        return;
    // Values are read by row index and not from the current record, because the grid paints many
    // rows while the dataset stays on one. A field absent from the query gives an empty value,
    // which reads as an empty text or 0 and so does not stop the painting.
    const auto valore = [this, riga](const char* nome) {
        const TField* f = tabella_righe->FindField(QLatin1String(nome));
        return f ? tabella_righe->value_at(riga, f->Index()) : QVariant();
    };
    const auto testo = [&valore](const char* nome) { return valore(nome).toString().trimmed(); };
    const QString nome = colonna->FieldName();
    QColor sfondo;
    if (nome == QLatin1String("tma_codice")) {
        const QString stato = testo("situazione");
        // While a row is being inserted the deposit column gets no colour on any row. At other
        // times only open rows, not yet used or used in part, are marked.
        if (tabella_righe->State() != dsInsert &&
            (stato == QLatin1String("inserito") || stato == QLatin1String("evaso parziale"))) {
            // The first match wins: a row with both oar and rda set to yes shows the colour of
            // oar.
            if (testo("oar") == si)
                sfondo = colori_griglia::acqua();
            else if (testo("rda") == si)
                sfondo = colori_griglia::lime();
            else if (testo("rda") == QLatin1String("autorizzata"))
                sfondo = Qt::magenta;
        }
    } else if (nome == QLatin1String("art_codice")) {
        // The tests run by precedence. A row with a picked article stays red even if it also has a
        // non-conformity or a standard article, and yellow appears only when the three tests
        // before it fail.
        if (!testo("art_codice_prelevato").isEmpty())
            sfondo = Qt::red;
        else if (testo("nca") == si)
            sfondo = colori_griglia::acqua();
        else if (!testo("art_codice_standard").isEmpty())
            sfondo = Qt::magenta;
        else if (testo("esiste_dsb").isEmpty())
            sfondo = colori_griglia::giallo();
    } else if (nome == QLatin1String("quantita_evasa")) {
        if (valore("quantita_prelevata").toDouble() != 0)
            sfondo = Qt::red;
    } else if (nome == QLatin1String("sequenza")) {
        if (valore("id_semilavorato").toDouble() != 0)
            sfondo = colori_griglia::acqua();
    }
    // A default QColor is invalid and stands for no colour chosen. The text is forced to black
    // together with the background, so that it stays readable on these bright colours whatever the
    // grid's own text colour is.
    if (sfondo.isValid()) {
        colori.background = sfondo;
        colori.foreground = Qt::black;
    }
}

// ---------------------------------------------------------------------------
// The rows grid's double click and F6, the customer order's delivery date

void TGESORDP::v_griglia_righeDblClick()
{
    if (!tabella_righe->Active() || tabella_righe->IsEmpty())
        return;
    // The sub-order is found through its origin, that is this order's number together with the
    // row's. Both are needed, since row numbers repeat from one order to another.
    auto sotto = db::query(ARC->arcdit,
                           QStringLiteral("select progressivo from opt where documento_origine = 'ordine "
                                          "produzione' and doc_progressivo_origine = :progressivo and "
                                          "doc_riga_origine = :riga limit 1"));
    if (sotto->apri({{"progressivo", numero("progressivo")},
                     {"riga", tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger()}})) {
        ARC->esegui_programma(QStringLiteral("GESORDP"), sotto->numero("progressivo"), true);
        return;
    }
    // No order was found for the row, and the message tells the two cases apart: a semi-finished
    // article whose order does not exist, or an article that is not semi-finished at all.
    mostra_messaggio(200,
                     tabella_righe->FieldByName(QStringLiteral("semilavorato"))->AsString() == si
                         ? QStringLiteral("non esiste l'ordine di produzione del semilavorato")
                         : QStringLiteral("l'articolo non è un semilavorato"));
}

void TGESORDP::cruscotto_articolo()
{
    if (tabella_righe->Active() && !tabella_righe->IsEmpty())
        ARC->esegui_programma(QStringLiteral("CRUART"),
                              tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), false);
}

void TGESORDP::v_data_consegna_ovrClick()
{
    auto riga = db::query(ARC->arcdit,
                          QStringLiteral("select id, data_consegna from ovr where progressivo = "
                                         ":progressivo and riga = :riga"));
    // Without a customer order row behind this order there is nothing to update, and the command
    // ends silently.
    if (!riga->apri({{"progressivo", numero("doc_progressivo_origine")}, {"riga", numero("doc_riga_origine")}}))
        return;
    const QDate attuale = riga->FieldByName(QStringLiteral("data_consegna"))->AsDateTime().date();
    if (mostra_messaggio(300,
                         QStringLiteral("data consegna ordine cliente attuale ") +
                             attuale.toString(QStringLiteral("dd/MM/yyyy")) + u'\r' +
                             QStringLiteral("conferma aggiornamento data consegna")) != 1)
        return;
    // The statement acts directly on the customer order's row, by the id just read, so the change
    // does not wait for the production order to be stored.
    auto aggiorna = db::query(ARC->arcdit, QStringLiteral("update ovr set data_consegna = :data where id = :id"));
    const TField* consegna = tabella->FieldByName(QStringLiteral("data_consegna"));
    // An empty delivery date is passed as null and empties the customer's date as well. Reading it
    // as a date would write a made-up day instead.
    if (consegna->IsNull())
        aggiorna->ParamByName(QStringLiteral("data"))->Clear();
    else
        aggiorna->ParamByName(QStringLiteral("data"))->set_AsDate(consegna->AsDateTime().date());
    aggiorna->ParamByName(QStringLiteral("id"))->set_AsInteger(riga->FieldByName(QStringLiteral("id"))->AsInteger());
    aggiorna->ExecSQL();
}
