// Storing and deleting archive records: the final field checks, the post,
// the delete chain with its confirmation, and the edit and delete checks.
// The steps that reach linked companies stand in QVGESARC_multiaziendale.cpp.
#include "QVGESARC.h"

#include <QDate>
#include <QDateTime>
#include <QScopedValueRollback>

#include "DMARC.h"
#include "Exception.h"
#include "FormatFloat.h"
#include "TField.h"
#include "TParams.h"
#include "TRzToolButton.h"
#include "campo_sessione.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// 1 is the message service's Yes.
constexpr int risposta_si = 1;

// A key value as the confirmation shows it: dates as dates, numbers as
// numbers, anything else as its text.
QString testo_valore_chiave(const TField* campo)
{
    const QVariant v = campo->Value();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The time of day is dropped, so a date-time key reads like a plain date.
    case QMetaType::QDateTime: return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double: return vcl::FloatToStr(v.toDouble());
    default: return campo->AsString();
    }
}

// Sets the two flags of a run of final checks for its length, also when a
// check aborts it.
class controlli_in_uscita {
public:
    // Raises only the first flag; memorizza raises controllo_campi_in_corso itself on every pass,
    // and the destructor lowers both.
    controlli_in_uscita() { ARC->comportamento.controllo_in_uscita = true; }
    ~controlli_in_uscita()
    {
        ARC->comportamento.controllo_in_uscita = false;
        controllo_campi_in_corso = false;
    }
    // A copy would lower the flags when destroyed, while the checks were still running.
    controlli_in_uscita(const controlli_in_uscita&) = delete;
    controlli_in_uscita& operator=(const controlli_in_uscita&) = delete;
};

} // namespace

// ---------------------------------------------------------------------------
// Storing

void TGESARC::memorizza()
{
    // Storing works only from the record's own fields, not from rows, iva or detail.
    if (!tool_f8->isEnabled() || (parte_attiva != parte::campi && parte_attiva != parte::campi_extra))
        return;
    {
        controlli_in_uscita guardia;
        do {
            // Set to true before each pass, so the loop ends unless that pass's checks leave it
            // false, in which case all of them run again. A check that throws leaves through the
            // guard and nothing is stored.
            ARC->archivio.controllo_concluso = true;
            controllo_campi_in_corso = true;
            controllo_campi();
            controllo_campi_in_corso = false;
        } while (!ARC->archivio.controllo_concluso);
    }
    // Stands outside the guard's block, so both flags are already down when the post runs.
    scrivi_record();
    if (uscita_forzata_esc)
        Close();
}

void TGESARC::scrivi_record()
{
    // no_scroll returns to its earlier value even when the post throws.
    const QScopedValueRollback senza_scroll(no_scroll, true);
    tabella->Post();
}

void TGESARC::before_post()
{
    if (inserisci_progressivo) {
        const TField* progressivo = tabella->FindField(QStringLiteral("progressivo"));
        // A table without this field passes; a zero number stops the store and returns the user to
        // the key.
        if (progressivo && progressivo->AsInteger() == 0) {
            mostra_messaggio(0, QStringLiteral("il progressivo dell'archivio è 0 e non verrà memorizzato"));
            abilita_codice();
            vcl::Abort();
        }
    }
    if (campi_chiave == 0 || chiave.isEmpty())
        return;
    if (campi_chiave == 1) {
        // codice takes the key from the record being stored: a bare value for one field, a list in
        // the order of the names in chiave for several. With no key it stays as it was.
        codice = tabella->FieldByName(chiave)->Value();
        return;
    }
    QVariantList valori;
    for (const QString& nome : lista_da_testo(chiave))
        valori << tabella->FieldByName(nome)->Value();
    codice = valori;
}

void TGESARC::after_post()
{
    // Kept so that the linked program, started last, is told whether this store was an update or
    // an insert.
    esisteva_prima_di_memorizzare = esiste;
    if (tabella->ParamCount() == 1 && tabella->Params(0)->Name() == QStringLiteral("progressivo")) {
        progressivo_autoinc = tabella->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        // Reopens the table on the number just stored, so the steps below read the row through its
        // own key.
        apri_query_valori(tabella, {QStringLiteral("progressivo")}, progressivo_autoinc);
    }
    // The other companies come first; an exception there keeps the linked program from starting.
    propaga_memorizzazione();
    avvia_programma_collegato(esisteva_prima_di_memorizzare);
}

void TGESARC::before_delete() {}

void TGESARC::after_delete() {}

// ---------------------------------------------------------------------------
// Deleting

QString TGESARC::testo_conferma_cancellazione() const
{
    QString testo;
    // Each key field gets its own brackets: values 12 and A give "[12][A]".
    for (const QString& nome : lista_da_testo(chiave))
        testo += u'[' + testo_valore_chiave(tabella->FieldByName(nome)) + u']';
    return testo;
}

void TGESARC::cancella()
{
    if (!tool_f9->isEnabled())
        return;
    if (impostazione_utente(QStringLiteral("disattiva_cancellazione")) == si) {
        mostra_messaggio(200, QStringLiteral("l'utente non è abilitato alla cancellazione"));
        return;
    }
    if (parte_attiva == parte::campi || parte_attiva == parte::campi_extra) {
        try {
            if (mostra_messaggio(301, testo_conferma_cancellazione()) == risposta_si) {
                // Starts true; a step that lowers it makes the later ones be skipped.
                ok_cancellazione = true;
                bool rifiutata_dal_controllo = false;
                // Rows and iva go before the record, so with rows present the permission check has
                // to come first; otherwise a refusal in cancella_record would arrive after they
                // were deleted. Without rows, that later check is the only one.
                if (tabella_righe->Active() && !tabella_righe->IsEmpty()) {
                    controllo_cancella();
                    if (!controllo_cancella_edit) {
                        ok_cancellazione = false;
                        // Tells a refusal by the check from a step that failed, so the message
                        // below appears only for the latter.
                        rifiutata_dal_controllo = true;
                    }
                }
                if (ok_cancellazione)
                    cancella_tutte_righe();
                if (ok_cancellazione)
                    cancella_tutta_iva();
                if (ok_cancellazione) {
                    cancella_record();
                    controllo = false;
                }
                if (!ok_cancellazione && !rifiutata_dal_controllo)
                    mostra_messaggio(0, QStringLiteral("record non cancellato"));
            }
        } catch (...) {
            // An abort from controllo_cancella passes here too, so the key is reopened on every
            // way out once the question is asked.
            abilita_codice();
            throw;
        }
        abilita_codice();
        return;
    }
    // Entry fields and grid of the same part lead to the same delete; any other part does nothing.
    if (parte_attiva == parte::righe || parte_attiva == parte::griglia_righe)
        conferma_cancellazione_dettaglio(tabella_righe, QString(), &TGESARC::cancella_righe);
    else if (parte_attiva == parte::iva || parte_attiva == parte::griglia_iva)
        conferma_cancellazione_dettaglio(tabella_iva, QString(), &TGESARC::cancella_iva);
    else if (parte_attiva == parte::dettaglio || parte_attiva == parte::griglia_dettaglio)
        conferma_cancellazione_dettaglio(tabella_dettaglio, QStringLiteral("riga_dettaglio"),
                                         &TGESARC::cancella_dettaglio);
}

// "progressivo: P    riga: R" (and "    dettaglio: D" for the detail).
void TGESARC::conferma_cancellazione_dettaglio(TMyQuery_vx* dati, const QString& extra, void (TGESARC::*azione)())
{
    QString testo = QStringLiteral("progressivo: ") + dati->FieldByName(QStringLiteral("progressivo"))->AsString() +
        QStringLiteral("    riga: ") + dati->FieldByName(QStringLiteral("riga"))->AsString();
    if (!extra.isEmpty())
        testo += QStringLiteral("    dettaglio: ") + dati->FieldByName(extra)->AsString();
    // Any answer but Yes leaves the data untouched.
    if (mostra_messaggio(301, testo) == risposta_si)
        (this->*azione)();
}

void TGESARC::cancella_record()
{
    // Asked again even if cancella already did, since this is the check that guards the record
    // itself. The historic year aborts from inside it, so the test below sees only a withheld
    // permission.
    controllo_cancella();
    if (!controllo_cancella_edit) {
        tabella->Cancel();
        return;
    }
    cancella_record_condiviso();
    visualizza_descrizioni();
}

void TGESARC::controllo_edit()
{
    if (!consenti_modifica) {
        // Lowered before the abort, so code that catches the exception still finds the refusal
        // recorded.
        controllo_cancella_edit = false;
        tabella->Cancel();
        vcl::Abort();
    }
    controllo_cancella_edit = true;
    if (ARC->esercizio.esercizio_storico_attivo) {
        mostra_messaggio(0, QStringLiteral("non si possono effettuare modifiche nell'esercizio storico"));
        controllo_cancella_edit = false;
        tabella->Cancel();
        vcl::Abort();
    }
}

void TGESARC::controllo_cancella()
{
    // A withheld permission returns normally with the flag false, so callers must test it; only
    // the historic year aborts. controllo_edit differs: it aborts in both cases and cancels the
    // pending edit.
    controllo_cancella_edit = consenti_cancellazione;
    if (ARC->esercizio.esercizio_storico_attivo) {
        mostra_messaggio(0, QStringLiteral("non si possono effettuare cancellazioni nell'esercizio storico"));
        controllo_cancella_edit = false;
        vcl::Abort();
    }
}
