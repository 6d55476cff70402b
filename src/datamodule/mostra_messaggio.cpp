/*
 * Turns a message kind and its text into a dialog and a numeric answer. mostra_messaggio looks the
 * kind up, picks one of three presentations from the session's settings and words the text for it.
 * The matching risposta_ function then shows the dialog and maps its result to the number
 * returned. The two modern presentations share one wording, the classic one has its own.
 */
#include "mostra_messaggio.h"

#include <QGuiApplication>

#include "DMARC.h"
#include "Exception.h"
#include "MessageBox.h"
#include "FormKit.h"
#include "SysUtils.h"
#include "tipi_messaggio.h"
#include "tmessaggio_proprio.h"

namespace {

enum class presentazione { classica, task_dialog, form_propria };

const QString kVersioneModerna = QStringLiteral("Windows 8 o superiore");

// Without the data module the session values keep their start values,
// which give the classic presentation.
presentazione scegli_presentazione(int tipo, bool finestra_propria)
{
    // Kind 400 is caught before finestra_propria is looked at, so it goes classic even when the
    // caller asks for the own form: risposta_classica is where mrYesToAll becomes 2.
    if (!ARC || ARC->programma.versione_windows != kVersioneModerna || tipo == 400)
        return presentazione::classica;
    if (finestra_propria || ARC->aspetto.modalita_touch)
        return presentazione::form_propria;
    return presentazione::task_dialog;
}

QString testo_campo(const QString& campo, bool parentesi) { return parentesi ? u'[' + campo + u']' : campo; }

// The wording of the kind. The modern presentations put a field name in
// brackets and break the delete confirmation with "\r\n".
QString testo_messaggio(int tipo, const QString& testo, bool moderna)
{
    switch (tipo) {
    case 1: return QStringLiteral("codice inesistente\r") + testo;
    case 2:
        return QStringLiteral("il valore utilizzato per il campo\r") + testo_campo(testo, moderna) +
            QStringLiteral("\rnon è consentito");
    case 3: return QStringLiteral("l'utente non ha il livello necessario per modificare il campo\r") + testo;
    // Kind 4 passes true, so its field name stands in brackets in the classic presentation too,
    // unlike kind 2.
    case 4:
        return QStringLiteral("il valore utilizzato per il campo\r") + testo_campo(testo, true) +
            QStringLiteral("\rnon è corretto");
    case 201: return QStringLiteral("raggiunto l'inizio dell'archivio");
    case 202: return QStringLiteral("raggiunta la fine dell'archivio");
    case 303: return QStringLiteral("memorizzare le variazioni effettuate?");
    case 301: {
        const QString a_capo = moderna ? QStringLiteral("\r\n") : QStringLiteral("\r");
        // A code gets an empty line above it: "A1" in the classic presentation gives the question,
        // "\r\r" and "A1". A blank text adds no second break.
        const QString riga_vuota = vcl::Trim(testo).isEmpty() ? QString() : a_capo;
        return QStringLiteral("conferma cancellazione del codice") + a_capo + riga_vuota + testo;
    }
    default: return testo;
    }
}

int risposta_classica(const tipo_messaggio& t, const QString& testo)
{
    const int r = vcl::message_dlg(testo, t.tipo_classico, t.pulsanti, t.predefinito);
    if (t.tipo == 400)
        return r == vcl::mrYes ? 1 : (r == vcl::mrYesToAll ? 2 : 0);
    // && binds tighter than ?:, so this reads (question and Yes) ? 1 : 0, and a notice gives 0
    // whichever button closed it.
    return e_domanda(t) && r == vcl::mrYes ? 1 : 0;
}

int risposta_task_dialog(const tipo_messaggio& t, const QString& testo)
{
    const int r = TARC::mostra_task_dialog(t.tipo, testo, 1, QString());
    return e_domanda(t) && r == vcl::mrYes ? 1 : 0;
}

int risposta_form_propria(const tipo_messaggio& t, const QString& testo)
{
    const auto form = vcl::scoped(crea_messaggio_proprio(vcl::modal_owner()));
    // messaggio points into the object that `form` owns, so risultato has to be read before this
    // scope ends.
    auto* messaggio = dynamic_cast<tmessaggio_proprio*>(form.get());
    if (!messaggio)
        throw vcl::Exception(QStringLiteral("la finestra dei messaggi non è una TMESSAGGIO"));
    // Text and kind are set before ShowModal, which returns only once the user has answered.
    messaggio->imposta_testo(testo);
    messaggio->tipo = qint16(t.tipo);
    form->ShowModal();
    return messaggio->risultato;
}

} // namespace

int mostra_messaggio(int tipo, const QString& testo, bool finestra_propria)
{
    const tipo_messaggio* t = cerca_tipo_messaggio(tipo);
    if (!t)
        return 0;
    // The normal arrow for the time of the message, however it ends.
    const vcl::cursore_temporaneo cursore(Qt::ArrowCursor);
    switch (scegli_presentazione(tipo, finestra_propria)) {
    case presentazione::classica: return risposta_classica(*t, testo_messaggio(tipo, testo, false));
    case presentazione::task_dialog: return risposta_task_dialog(*t, testo_messaggio(tipo, testo, true));
    case presentazione::form_propria: return risposta_form_propria(*t, testo_messaggio(tipo, testo, true));
    }
    return 0;
}
