/*
 * Builds a dialog over the header record of the movement screen that called it, with a description
 * to edit and origin, totals and linked numbers to read. CreateComponents lays out the controls
 * with no data source, FormCreate applies the visibility setting to the amounts, and FormShow
 * binds everything to the caller's data source, so form_chiamante and its table must exist by
 * then. The buttons read their numbers from that shared record through intero_testata and pass
 * them to ARC, which runs the matching program. Typed text lives only in the caller's record:
 * Escape cancels it there, while the confirm button just closes.
 */
#include "QVGESMOV01.h"

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "QVGESMOV.h"
#include "tasto_invio.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "visibilita_valori.h"

TGESMOV01::TGESMOV01(QWidget* owner) : TFORMBASE(owner) {}

// The controls are bound to the caller's header at the show.
void TGESMOV01::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("dati extra testata movimento"));
    resize(640, 420);
    using vcl::componente;
    using vcl::componente_dati;
    // Makes a disabled numeric field for one header column. The data source stays null because
    // form_chiamante is not used before FormShow; a field added with this helper must also join
    // the list there, or it stays unbound.
    const auto numero = [](QWidget* p, const char* nome, const char* campo, QRect r) {
        auto* n = componente_dati<trzdbnumericedit_vx>(p, QLatin1String(nome), nullptr, QLatin1String(campo), r);
        n->set_DisplayFormat(QStringLiteral("0"));
        ARC->disabilita_campo(n);
        return n;
    };
    componente<vcl::TRzLabel>(this, QStringLiteral("Label_descrizione"), {8, 40, 90, 20},
                              QStringLiteral("descrizione"));
    // The one data control here that is not passed to disabilita_campo, so the description is what
    // the user can change.
    v_descrizione = componente_dati<trzdbmemo_vx>(this, QStringLiteral("v_descrizione"), nullptr,
                                                  QStringLiteral("descrizione"), {100, 40, 520, 80});
    v_importo_totale_documento_euro_label = componente<vcl::TRzLabel>(
        this, QStringLiteral("v_importo_totale_documento_euro_label"), {8, 132, 140, 20},
        QStringLiteral("totale documento euro"));
    v_importo_totale_documento_euro = numero(this, "v_importo_totale_documento_euro", "importo_totale_documento_euro",
                                             {150, 130, 130, 22});
    v_importo_totale_spese_euro_label = componente<vcl::TRzLabel>(
        this, QStringLiteral("v_importo_totale_spese_euro_label"), {300, 132, 120, 20},
        QStringLiteral("totale spese euro"));
    v_importo_totale_spese_euro = numero(this, "v_importo_totale_spese_euro", "importo_totale_spese_euro",
                                         {422, 130, 130, 22});
    // The two amounts replace the helper's "0" format with the session's amount mask; the document
    // and row numbers keep "0" and show no decimals.
    for (trzdbnumericedit_vx* t : {v_importo_totale_documento_euro, v_importo_totale_spese_euro})
        t->set_DisplayFormat(ARC->formati.maschera_importo);

    v_ordine_produzione = componente<vcl::TRzGroupBox>(this, QStringLiteral("v_ordine_produzione"), {8, 164, 300, 60},
                                                       QStringLiteral("ordine produzione"));
    // The group box is the parent, so the rectangle is relative to it: {8, 24} inside a box placed
    // at {8, 164} lands at 16, 188 on the form.
    v_opt_progressivo = numero(v_ordine_produzione, "v_opt_progressivo", "opt_progressivo", {8, 24, 110, 22});
    v_produzione = componente<vcl::TRzBitBtn>(v_ordine_produzione, QStringLiteral("v_produzione"), {124, 22, 168, 26},
                                              QStringLiteral("esegue gestione ordine produzione "));
    v_scarico_componenti = componente<vcl::TRzGroupBox>(this, QStringLiteral("v_scarico_componenti"),
                                                        {320, 164, 300, 60}, QStringLiteral("scarico componenti"));
    v_progressivo_componenti = numero(v_scarico_componenti, "v_progressivo_componenti", "progressivo_collegato_dsb",
                                      {8, 24, 110, 22});
    v_componenti = componente<vcl::TRzBitBtn>(v_scarico_componenti, QStringLiteral("v_componenti"), {124, 22, 168, 26},
                                              QStringLiteral("esegue gestione movimento di scarico dei componenti"));

    v_documento_di_origine = componente<vcl::TRzGroupBox>(this, QStringLiteral("v_documento_di_origine"),
                                                          {8, 232, 612, 120}, QStringLiteral("documento di origine"));
    QWidget* g = v_documento_di_origine;
    v_documento_origine = componente_dati<trzdbedit_vx>(g, QStringLiteral("v_documento_origine"), nullptr,
                                                        QStringLiteral("documento_origine"), {8, 24, 250, 22});
    ARC->disabilita_campo(v_documento_origine);
    // Of these four origin numbers only doc_progressivo_origine is used to open the document; the
    // row and detail numbers are for reading.
    v_doc_progressivo_origine = numero(g, "v_doc_progressivo_origine", "doc_progressivo_origine", {264, 24, 110, 22});
    v_doc_riga_origine = numero(g, "v_doc_riga_origine", "doc_riga_origine", {380, 24, 70, 22});
    v_doc_riga_dettaglio_origine = numero(g, "v_doc_riga_dettaglio_origine", "doc_riga_dettaglio_origine",
                                          {456, 24, 70, 22});
    v_doc_riga_dettaglio_ult_origine = numero(g, "v_doc_riga_dettaglio_ult_origine", "doc_riga_dettaglio_ult_origine",
                                              {532, 24, 70, 22});
    v_gestione_collegato = componente<vcl::TRzBitBtn>(
        g, QStringLiteral("v_gestione_collegato"), {8, 56, 400, 26},
        QStringLiteral("esegue programma di gestione del documento che ha originato la partita"));

    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {8, 364, 120, 28},
                                            QStringLiteral("Conferma"));
    bottone_ctrl_shift = v_conferma;
    v_produzione->OnClick = [this](QObject* s) { v_produzioneClick(s); };
    v_componenti->OnClick = [this](QObject* s) { v_componentiClick(s); };
    v_gestione_collegato->OnClick = [this](QObject* s) { v_gestione_collegatoClick(s); };
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TGESMOV01::FormCreate()
{
    TFORMBASE::FormCreate();
    // Each label goes in with its amount, so the visibility setting treats the pair alike.
    applica_visibilita_valori({v_importo_totale_documento_euro_label, v_importo_totale_documento_euro,
                               v_importo_totale_spese_euro_label, v_importo_totale_spese_euro});
}

void TGESMOV01::FormShow()
{
    TFORMBASE::FormShow();
    TDataSource* testata = form_chiamante->tabella_ds;
    v_descrizione->set_DataSource(testata);
    v_documento_origine->set_DataSource(testata);
    for (trzdbnumericedit_vx* n : {v_importo_totale_documento_euro, v_importo_totale_spese_euro, v_opt_progressivo,
                                   v_progressivo_componenti, v_doc_progressivo_origine, v_doc_riga_origine,
                                   v_doc_riga_dettaglio_origine, v_doc_riga_dettaglio_ult_origine})
        n->set_DataSource(testata);
    // A missing field counts as an empty one and disables the button, so a click reaches
    // gestione_documento_origine only when there is an origin to look up.
    const TField* origine = form_chiamante->tabella->FindField(QStringLiteral("documento_origine"));
    v_gestione_collegato->setEnabled(origine && !origine->AsString().isEmpty());
    v_produzione->setEnabled(intero_testata("opt_progressivo") != 0);
}

// Reads a header number with one fallback: a missing field and a null both give 0, which callers
// such as the production order button take as "no document".
int TGESMOV01::intero_testata(const char* campo) const
{
    const TField* f = form_chiamante->tabella->FindField(QLatin1String(campo));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

void TGESMOV01::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Keeps only Shift, Ctrl and Alt, so the keypad flag Qt adds to the keypad's Enter does not
    // spoil the exact comparisons below.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Cancels the caller's whole pending edit, including header changes made before this dialog
    // opened. The key is not cleared, so the base class still handles Escape afterwards.
    if (key == Qt::Key_Escape && m == Qt::NoModifier)
        form_chiamante->tabella->Cancel();
    // Ctrl+Enter moves the focus to the confirm button without pressing it. Zeroing the key and
    // returning keep the base class from handling the same Enter again.
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier) {
        key = 0;
        assegna_fuoco_controllo(v_conferma);
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

void TGESMOV01::v_produzioneClick(QObject*)
{
    ARC->esegui_programma(QStringLiteral("GESORDP"), intero_testata("opt_progressivo"), true);
}

void TGESMOV01::v_componentiClick(QObject*)
{
    ARC->esegui_programma(QStringLiteral("GESMOV"), intero_testata("progressivo_collegato_dsb"), true);
}

void TGESMOV01::v_gestione_collegatoClick(QObject*) { gestione_documento_origine(); }

// Chooses by the origin code. With an origin of origine_movimenti_magazzino and number 125,
// nothing is opened and the message ends by telling the user to note 125 and edit it from the
// movement program itself; another origin is opened in its own program.
void TGESMOV01::gestione_documento_origine()
{
    const QString origine = form_chiamante->tabella->FieldByName(QStringLiteral("documento_origine"))->AsString();
    const int numero = intero_testata("doc_progressivo_origine");
    if (origine == origine_movimenti_magazzino) {
        mostra_messaggio(0,
                         QStringLiteral("non è possibile gestire il documento collegato\rperchè il programma è già "
                                        "in esecuzione\r\rannotare il numero progressivo: ") +
                             QString::number(numero) +
                             QStringLiteral("\re moficare il documento direttamente da questo programma"));
        return;
    }
    // An origin with no program assigned gives an empty name, and the click then does nothing.
    const QString programma_documento = programma_origine(origine);
    if (!programma_documento.isEmpty())
        ARC->esegui_programma(programma_documento, numero, true);
}

// Neither posts nor cancels, so the typed description stays pending until the movement screen
// stores or drops its header.
void TGESMOV01::v_confermaClick(QObject*) { Close(); }

void inizializza_QVGESMOV01() { vcl::register_form<TGESMOV01>(QStringLiteral("TGESMOV01")); }
