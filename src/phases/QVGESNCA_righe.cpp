// The action rows of a non-conformity: their checks against the type, the
// amount, the origin a caller handed over, the closed document's rows, and
// the buttons that open the arrival document and a row's origin in their
// programs.
#include <QScopedValueRollback>
#include <array>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVGESNCA.h"
#include "QVVISNCA.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "codice_obbligato.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The origins of a non-conformity's rows and the programs that keep them;
// `con_riga` false: the program takes no row to show.
struct origine_nca {
    const char* origine;
    const char* programma;
    bool con_riga;
};

// The first column is compared as exact text with the documento_origine stored on a row, so its
// spelling must follow the stored values. A new origin needs a line here before apri_origine can
// open it.
constexpr std::array<origine_nca, 9> origini_nca{{
    {"ddt acq", "GESDDTA", true},
    {"fattura acq", "GESFATA", true},
    {"ddt clienti acq", "GESDDTC", true},
    {"preventivo acq", "GESPREA", true},
    {"ordine acq", "GESORDA", true},
    {"ddt fornitori ven", "GESDDTF", true},
    {"movimenti magazzino", "GESMOV", true},
    {"rda", "GESRDA", false},
    {"produzione", "GESORDP", true},
}};

// Returns nullptr for a text that is not in the table, an empty one included. The pointer looks
// into the constant array, so it stays valid after the call and nobody has to free it.
const origine_nca* gesnca_origine(const QString& documento)
{
    for (const origine_nca& o : origini_nca)
        if (documento == QLatin1String(o.origine))
            return &o;
    return nullptr;
}

const QString gesnca_chiusa = QStringLiteral("la non conformità è chiusa");

} // namespace

// ---------------------------------------------------------------------------
// Row hooks

void TGESNCA::riga_nuova()
{
    TGESDOC::riga_nuova();
    // Off until abilitazioni_righe finds a row at rest that has an origin.
    v_documento_origine_bottone->setEnabled(false);
    // The writes below need a row being inserted, and the base hook may have ended without one.
    if (tabella_righe->State() != dsInsert)
        return;
    tabella_righe->FieldByName(QStringLiteral("data_registrazione"))->set_AsDate(ARC->data_ora_corrente().date());
    // Only the first new row takes the origin handed over.
    if (!origine_ricevuta)
        return;
    tabella_righe->FieldByName(QStringLiteral("documento_origine"))->set_AsString(origine_ricevuta->documento);
    tabella_righe->FieldByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(origine_ricevuta->progressivo);
    tabella_righe->FieldByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(origine_ricevuta->riga);
    // Cleared after the three fields are copied, so a second new row starts with its date alone.
    origine_ricevuta.reset();
}

void TGESNCA::riga_gia_presente()
{
    TGESDOC::riga_gia_presente();
    v_documento_origine_bottone->setEnabled(false);
}

void TGESNCA::controllo_campi_righe()
{
    TGESDOC::controllo_campi_righe();
    // With `controllo` off an empty date passes. With it on, the page is brought to the front
    // before the focus moves to its field, and Abort leaves the method before the action is
    // checked.
    if (controllo && tabella_righe->FieldByName(QStringLiteral("data_registrazione"))->IsNull()) {
        mostra_messaggio(2, QStringLiteral("data registrazione"));
        tab_control_righe->set_ActivePage(tab_pagina_righe);
        fuoco_campo_rifiutato(v_data_registrazione_righe);
        vcl::Abort();
    }
    controllo_azione(true);
}

void TGESNCA::visualizza_descrizioni_righe()
{
    TGESDOC::visualizza_descrizioni_righe();
    // Refreshes the action's description without blocking, and does nothing while the control does
    // not exist.
    if (v_tac_codice)
        controllo_azione(false);
}

// The action must exist and be one the header's type allows.
void TGESNCA::controllo_azione(bool blocco)
{
    codice_obbligato(false, tac, v_tac_codice, blocco, tab_pagina_righe, tabella_righe);
    // The check against the type goes on only for a blocking call with `controllo` on and an
    // action that `tac` has found. A missing or unknown code is left to codice_obbligato above.
    if (!blocco || !controllo || !tac->Active() || tac->IsEmpty())
        return;
    tncac->Close();
    tncac->ParamByName(QStringLiteral("tnc_codice"))->set_AsString(testo("tnc_codice"));
    tncac->ParamByName(QStringLiteral("tac_codice"))->set_AsString(v_tac_codice->Text());
    tncac->Open();
    // The answer is taken before the query is closed, because a closed query can no longer tell
    // whether it found the pair of type and action.
    const bool prevista = !tncac->IsEmpty();
    tncac->Close();
    if (prevista)
        return;
    mostra_messaggio(0, QStringLiteral("azione non prevista per la causale utilizzata"));
    tab_control_righe->set_ActivePage(tab_pagina_righe);
    fuoco_campo_rifiutato(v_tac_codice);
    vcl::Abort();
}

// A closed non-conformity's rows may still change: the user is only told.
void TGESNCA::controllo_edit_righe()
{
    TGESDOC::controllo_edit_righe();
    // controllo_cancella_edit stays as the base left it, so the edit goes on after the message. If
    // the base has already refused, no second message appears.
    if (controllo_cancella_edit && chiusa())
        mostra_messaggio(0, gesnca_chiusa);
}

// The base asks before a delete and again as it deletes: the question of a
// closed document is asked once per delete.
void TGESNCA::cancella_righe()
{
    // Both values return to what they were however the base leaves, by a return or by an exception
    // such as the one Abort raises. A flag left on would make a later check reuse an old answer.
    const QScopedValueRollback in_corso(cancellazione_righe_in_corso, true);
    // Empty means not asked yet, which differs from a stored false, the user's refusal.
    const QScopedValueRollback risposta(risposta_cancellazione, std::optional<bool>());
    TGESDOC::cancella_righe();
}

void TGESNCA::controllo_cancella_righe()
{
    TGESDOC::controllo_cancella_righe();
    if (!controllo_cancella_edit || !chiusa())
        return;
    bool consentita = false;
    // During one delete the first call asks and stores, say, true; the second finds the answer and
    // asks nothing. Called outside cancella_righe, the method asks each time and stores nothing.
    if (cancellazione_righe_in_corso && risposta_cancellazione) {
        consentita = *risposta_cancellazione;
    } else {
        // Only a result of 1 counts as consent; any other one stops the delete.
        consentita = mostra_messaggio(304, gesnca_chiusa + QStringLiteral("\r\nconfermare la cancellazione")) == 1;
        if (cancellazione_righe_in_corso)
            risposta_cancellazione = consentita;
    }
    if (!consentita)
        controllo_cancella_edit = false;
}

void TGESNCA::abilitazioni_righe()
{
    TGESDOC::abilitazioni_righe();
    // A row being inserted or edited is not in dsBrowse, so its origin cannot be opened until it
    // is saved or cancelled.
    const bool con_origine = tabella_righe->Active() && !tabella_righe->IsEmpty() &&
        tabella_righe->State() == dsBrowse &&
        !tabella_righe->FieldByName(QStringLiteral("documento_origine"))->AsString().isEmpty();
    v_documento_origine_bottone->setEnabled(parte_attiva == parte::griglia_righe && con_origine);
}

void TGESNCA::calcola_importo()
{
    // The amount comes from the two edits, not from the fields: price 2.5 and quantity 4 give 10
    // before rounding. Outside an edit nothing is written.
    if (!ARC->dataset_in_modifica(tabella_righe))
        return;
    tabella_righe->FieldByName(QStringLiteral("importo"))
        ->set_AsFloat(arrotonda_importo(v_prezzo->Value() * v_quantita->Value()));
}

// ---------------------------------------------------------------------------
// The origin documents

void TGESNCA::apri_origine(const QString& documento, int progressivo, int riga)
{
    const origine_nca* o = gesnca_origine(documento);
    if (!o)
        return;
    // The slot is written on each opening. After "ddt acq" with row 3, opening "rda" puts an empty
    // value there, so row 3 is not left for a program that takes none.
    ARC->passaggio.parametri_tra_programmi[29] = o->con_riga ? QVariant(riga) : QVariant();
    ARC->esegui_programma(QLatin1String(o->programma), progressivo, true);
}

void TGESNCA::v_ricerca_documentoClick(QObject*)
{
    auto d = vcl::create_scoped_form<TVISNCA>(this);
    d->art_codice = testo("art_codice");
    d->frn_codice = testo("frn_codice");
    d->ShowModal();
    // Without a chosen document, or with the record not being edited, the header keeps its values.
    if (d->documento_origine.isEmpty() || !ARC->dataset_in_modifica(tabella))
        return;
    // The supplier is written and checked only when the choice changes it, and before the three
    // origin fields.
    if (d->frn_codice != testo("frn_codice")) {
        scrivi("frn_codice", d->frn_codice);
        controllo_fornitore(false);
    }
    scrivi("documento_origine", d->documento_origine);
    scrivi("doc_progressivo_origine", d->doc_progressivo_origine);
    scrivi("doc_riga_origine", d->doc_riga_origine);
    abilitazioni();
}

// Only the arrival documents have a program here.
void TGESNCA::v_gestione_documentoClick(QObject*)
{
    const QString documento = testo("documento_origine");
    if (documento != QLatin1String("ddt acq") && documento != QLatin1String("fattura acq"))
        return;
    apri_origine(documento, numero("doc_progressivo_origine"), numero("doc_riga_origine"));
}

void TGESNCA::v_documento_origine_bottoneClick(QObject*)
{
    if (!tabella_righe->Active() || tabella_righe->IsEmpty())
        return;
    apri_origine(tabella_righe->FieldByName(QStringLiteral("documento_origine"))->AsString(),
                 tabella_righe->FieldByName(QStringLiteral("doc_progressivo_origine"))->AsInteger(),
                 tabella_righe->FieldByName(QStringLiteral("doc_riga_origine"))->AsInteger());
}
