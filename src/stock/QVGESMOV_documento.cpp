// The life of a stock movement document: opened new or existing, storing
// with the defaults it leaves for the next one, and the origin document;
// the locks and the header's changes carried to the rows are
// tdocumento_movimento's.
#include "QVGESMOV.h"

#include <exception>

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "campo_sessione.h"
#include "documento_movimento.h"
#include "strumenti_movimento.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

// ---------------------------------------------------------------------------
// The key panel

void TGESMOV::v_progressivoEnter(QObject* sender)
{
    TGESDOC::v_progressivoEnter(sender);
    visarc_filtro_01 = tma_codice_agente;
}

void TGESMOV::pannello_codiceenter(QObject* sender)
{
    // A document entered new and now stored generates its movements once.
    if (!esiste_documento && esiste && int(v_progressivo->Value()) != 0) {
        crea_movimento_collegato();
        if (stampa_immediata_etichette == si)
            strumenti->stampa_etichette(0);
    }
    // With a document number present the header codes are switched on here; pannello_campienter
    // switches them off again.
    if (int(v_progressivo->Value()) != 0)
        abilita_codici_testata(true);
    TGESDOC::pannello_codiceenter(sender);
}

void TGESMOV::pannello_codiceexit(QObject* sender)
{
    TGESDOC::pannello_codiceexit(sender);
    v_stampa_carico->setEnabled(false);
    // The base's exit opens the document and sets controllo and esiste; when it refuses, nothing
    // below may run on a document that isn't there.
    if (!controllo)
        return;
    // The user is being sent back to the number, so the field is enabled again and no document is
    // set up.
    if (torna_progressivo) {
        ARC->abilita_campo(v_progressivo, false);
        return;
    }
    sconto_imponibile_lordo = QStringLiteral("no");
    if (esiste)
        documento_esistente_aperto();
    else
        documento_nuovo_aperto();
    v_immagine_articolo->setEnabled(false);
    v_immagini_documento->setEnabled(false);
}

void TGESMOV::documento_esistente_aperto()
{
    // The document's currency gives the decimals for purchase prices and amounts; they are
    // replaced only when its record is found.
    if (tva->apri({{"codice", tabella->testo("tva_codice")}})) {
        cifre_decimali_prezzo_acq = quint16(tva->FieldByName(QStringLiteral("decimali_prezzo_acq"))->AsInteger());
        ARC->decimali_importo_documento = tva->FieldByName(QStringLiteral("decimali_importo"))->AsInteger();
    }
    tmo->apri({{"codice", tabella->testo("tmo_codice")}});
    // The settings of the movement's tmo record are copied to members that other parts read:
    // stati_bottoni_righe uses commesse and conto_terzi, and the extra data dialog uses
    // valorizzazione.
    valorizzazione = tmo->testo("valorizzazione");
    commesse = tmo->testo("commesse");
    conto_terzi = tmo->testo("conto_terzi");
    lotti = tmo->testo("lotti");
    documento->memorizza();
}

void TGESMOV::documento_nuovo_aperto()
{
    // The defaults can be written only while the header is in edit or insert. Code and date are
    // those before_post kept from the last new document, so a series of similar movements needs
    // less typing.
    if (ARC->dataset_in_modifica(tabella)) {
        tabella->FieldByName(QStringLiteral("tmo_codice"))->set_AsString(tmo_codice);
        // Follows the assignment of tmo_codice, so the header already has its code when this runs.
        assegna_dati_causale();
        tabella->FieldByName(QStringLiteral("data_registrazione"))->set_AsDate(data_registrazione.date());
        tabella->FieldByName(QStringLiteral("tva_codice"))->set_AsString(ARC->formati.divisa_di_conto);
        tabella->FieldByName(QStringLiteral("ese_codice"))->set_AsString(ARC->esercizio.esercizio_attivo);
        // The currency proposed is the accounting one, hence a rate of 1; pannello_campienter
        // keeps the rate disabled on new documents.
        tabella->FieldByName(QStringLiteral("cambio"))->set_AsFloat(1);
        visualizza_descrizioni();
    }
    documento->azzera();
    // Fixed starting decimals, 6 for purchase prices and 2 for amounts, where an existing document
    // takes them from its currency.
    cifre_decimali_prezzo_acq = 6;
    ARC->decimali_importo_documento = 2;
}

// ---------------------------------------------------------------------------
// The header fields

void TGESMOV::pannello_campienter(QObject* sender)
{
    TGESDOC::pannello_campienter(sender);
    abilita_codici_testata(false);
    // Runs after the base has prepared the panel, so that an agent's deposit stays locked.
    if (!tma_codice_agente.isEmpty())
        ARC->disabilita_campo(v_tma_codice);
    if (!esiste)
        ARC->disabilita_campo(v_cambio);
    v_modula->setEnabled(ARC->modula_attivo());
}

void TGESMOV::pannello_campiexit(QObject* sender)
{
    TGESDOC::pannello_campiexit(sender);
    v_modula->setEnabled(false);
}

void TGESMOV::abilitazioni() { v_gestione_collegato->setEnabled(!tabella->testo("documento_origine").isEmpty()); }

// ---------------------------------------------------------------------------
// Locks

void TGESMOV::controllo_edit()
{
    TGESDOC::controllo_edit();
    // The base's verdict comes first and this can only turn it into a refusal. Documents being
    // generated skip the lock test.
    if (!generazione_in_corso() && documento->bloccato())
        controllo_cancella_edit = false;
}

// A delete asks once: the base checks again before the header goes.
void TGESMOV::cancella()
{
    // The base's delete is handed over as a callback, so tdocumento_movimento has control over
    // when it runs.
    documento->cancellazione([this] { TGESDOC::cancella(); });
}

void TGESMOV::controllo_cancella()
{
    TGESDOC::controllo_cancella();
    if (documento->cancellazione_bloccata())
        controllo_cancella_edit = false;
}

void TGESMOV::cancella_record()
{
    // The number is kept before the base removes the record, after which the header can no longer
    // supply it.
    codice = int(tabella->numero("progressivo"));
    TGESDOC::cancella_record();
}

// ---------------------------------------------------------------------------
// Storing

void TGESMOV::before_post()
{
    TGESDOC::before_post();
    // Only a new document entered by hand leaves its code and date for the next one; changes to
    // old documents and generated ones don't alter the defaults.
    if (!esiste && !generazione_in_corso()) {
        tmo_codice = tabella->testo("tmo_codice");
        data_registrazione = QDateTime(tabella->data("data_registrazione"), ARC->data_ora_corrente().time());
    }
    // These adjustments come before the record is written, so they are stored by the same post.
    pulisci_deposito_collegato();
    pulisci_intestatario();
    controllo_cambio();
}

void TGESMOV::after_post()
{
    // The base's step runs also when the propagation fails; its error is
    // told after it.
    std::exception_ptr errore;
    if (esiste) {
        try {
            // Only a document that already existed has header changes to carry to its rows.
            documento->propaga();
        } catch (...) {
            errore = std::current_exception();
        }
    }
    if (tabella_righe->Active())
        tabella_righe->First();
    TGESDOC::after_post();
    // Memorised after propaga, which still finds the state kept at the opening; from here the
    // stored header is the new reference for the next change.
    documento->memorizza();
    if (errore)
        std::rethrow_exception(errore);
}

// ---------------------------------------------------------------------------
// The origin document

void TGESMOV::v_gestione_collegatoClick(QObject*) { gestione_documento_origine(); }

void TGESMOV::gestione_documento_origine()
{
    const QString origine = tabella->testo("documento_origine");
    const int numero_origine = int(tabella->numero("doc_progressivo_origine"));
    const TField* riga = tabella_righe->Active() && !tabella_righe->IsEmpty()
        ? tabella_righe->FindField(QStringLiteral("doc_riga_origine"))
        : nullptr;
    // Slot 29 hands the origin row to the program opened below; 0 stands for no current row or no
    // such field.
    ARC->passaggio.parametri_tra_programmi[29] = riga ? riga->AsInteger() : 0;
    if (origine == origine_movimenti_magazzino) {
        mostra_messaggio(0,
                         QStringLiteral("il documento deriva dal movimento di magazzino: ") +
                             QString::number(numero_origine) +
                             QStringLiteral("\rmoficarlo direttamente da questo programma"));
        return;
    }
    // The comparison covers the first 15 characters, the length of the text itself, so origins
    // with something added after it match too.
    if (origine.left(15) == QStringLiteral("vendita negozio")) {
        mostra_messaggio(0,
                         QStringLiteral("il documento deriva da una vendita negozio e non è possibile eseguire la "
                                        "sua gestione diretta"));
        return;
    }
    const QString programma_documento = programma_origine(origine);
    // An origin with no program of its own gives an empty name, and the button then does nothing.
    if (!programma_documento.isEmpty())
        ARC->esegui_programma(programma_documento, numero_origine, false);
}
