// TARC::mostra_task_dialog, the message service's task dialog; kept beside
// the message service rather than in the data module's own file.
#include "DMARC.h"

#include "SysUtils.h"
#include "FormKit.h"
#include "TTaskDialog.h"
#include "tipi_messaggio.h"

namespace {

// The look of the dialog for one group of messages. The texts are UTF-8 literals, turned into
// QString when the dialog is filled in; an empty one is handed to the dialog as it is.
struct aspetto_task_dialog {
    gruppo_task_dialog gruppo;
    const char* titolo;
    int pulsanti;
    vcl::TaskDialogIcon icona_pie;
    const char* testo_pie;
    const char* pulsante_esteso;
    const char* testo_esteso;
};

const aspetto_task_dialog kAspetti[] = {
    {gruppo_task_dialog::errore, "Errore", vcl::mbOK, vcl::tdiError, "Messaggio di errore", "Errore bloccante",
     "Prima di proseguire nell'esecuzione del programma\r\n"
     "indagare a fondo sulla causa dell'errore\r\n"
     "che potrebbe portare a pesanti conseguenze\r\n"
     "sulla coerenza dei dati inseriti nella procedura"},
    {gruppo_task_dialog::attenzione, "Attenzione", vcl::mbOK, vcl::tdiWarning, "Messaggio di allerta",
     "Messaggio esteso",
     "Prestare particolare attenzione a questi tipi di messaggio\r\n"
     "perché la loro sottovalutazione potrebbe portare a gravi\r\n"
     "conseguenze in fasi successive della procedura"},
    {gruppo_task_dialog::informazione, "Informazione", vcl::mbOK, vcl::tdiInformation, "Messaggio informativo", "", ""},
    {gruppo_task_dialog::conferma, "Conferma", vcl::mbYes | vcl::mbNo, vcl::tdiNone, "", "", ""},
};

// The first row of the message's group. Null covers both an unknown kind and a group without a
// row, so the caller needs one check.
const aspetto_task_dialog* aspetto_di(const tipo_messaggio* tipo)
{
    if (tipo)
        for (const aspetto_task_dialog& a : kAspetti)
            if (a.gruppo == tipo->gruppo)
                return &a;
    return nullptr;
}

// "a;b;c": the text before each ";" is an option; what follows is trimmed
// before it is cut again, and a non-empty rest is the last option.
QStringList opzioni_da_testo(const QString& opzioni)
{
    // "a; b ;c" gives "a", "b " and "c": the trim works on the rest, so a blank before a ";"
    // stays. "a;;b" gives an empty second option, which still counts in the numbering.
    QStringList elenco;
    QString resto = opzioni;
    for (qsizetype p = resto.indexOf(u';'); p >= 0; p = resto.indexOf(u';')) {
        elenco << resto.left(p);
        resto = vcl::Trim(resto.mid(p + 1));
    }
    if (!resto.isEmpty())
        elenco << resto;
    return elenco;
}

// Returns the chosen option counted from 1, or 0 when the dialog ends without OK.
int scelta_opzione(vcl::TTaskDialog& dialogo, const QString& testo, int predefinito, const QString& opzioni)
{
    dialogo.set_AllowCancel(false);
    dialogo.set_Caption(QStringLiteral("Selezione tipo operazione"));
    dialogo.set_Text(testo);
    dialogo.set_CommonButtons(vcl::mbOK);
    for (const QString& opzione : opzioni_da_testo(opzioni))
        dialogo.add_RadioButton(opzione);
    // Callers count options from 1, the dialog from 0: a default of 2 selects button 1, and button
    // 1 comes back as 2.
    dialogo.set_DefaultRadioButton(predefinito - 1);
    if (dialogo.Execute() != vcl::mrOk)
        return 0;
    return dialogo.RadioButton() + 1;
}

int messaggio_task_dialog(vcl::TTaskDialog& dialogo, int tipo, const QString& testo)
{
    const tipo_messaggio* t = cerca_tipo_messaggio(tipo);
    const aspetto_task_dialog* a = aspetto_di(t);
    // A null kind has a null look too, so past this check t can be used.
    if (!a)
        return 0;
    dialogo.set_Caption(QString::fromUtf8(a->titolo));
    dialogo.set_Text(testo);
    dialogo.set_CommonButtons(a->pulsanti);
    dialogo.set_DefaultButton(t->predefinito);
    dialogo.set_FooterIcon(a->icona_pie);
    dialogo.set_FooterText(QString::fromUtf8(a->testo_pie));
    dialogo.set_ExpandButtonCaption(QString::fromUtf8(a->pulsante_esteso));
    dialogo.set_ExpandedText(QString::fromUtf8(a->testo_esteso));
    const int risultato = dialogo.Execute();
    // Only a question reports which button was pressed; a plain notice gives 0 however it was
    // closed.
    return e_domanda(*t) ? risultato : 0;
}

} // namespace

// With options the kind is ignored; without them predefinito is ignored, and the default button
// comes from the table of message kinds.
int TARC::mostra_task_dialog(int tipo, const QString& testo, int predefinito, const QString& opzioni)
{
    vcl::TTaskDialog dialogo(vcl::modal_owner());
    dialogo.set_MainIcon(vcl::tdiApplication);
    if (!opzioni.isEmpty())
        return scelta_opzione(dialogo, testo, predefinito, opzioni);
    return messaggio_task_dialog(dialogo, tipo, testo);
}
