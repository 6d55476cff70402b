// TFORMBASE's access log and the checks that may refuse to open a screen.
#include "QVFORMBASE.h"

#include <QDateTime>

#include "DMARC.h"
#include "FormKit.h"
#include "QVIMPALF.h"
#include "SysUtils.h"
#include "TField.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// The description of a module: the registry row whose code is its number.
QString descrizione_modulo(qint32 modulo)
{
    // A number with no registry row gives an empty string, so a refusal message built from it is
    // still shown, only without the description.
    if (!ARC->prg->apri({{"codice", QString::number(modulo)}}))
        return QString();
    return ARC->prg->FieldByName(QStringLiteral("descrizione"))->AsString();
}

// True when abp holds a row for the active user and the given code. The column prg_codice takes
// two kinds of code, a program name or a module number written as text, so the same test serves
// both levels.
bool riga_abp(const QString& prg_codice)
{
    return ARC->abp->apri({{"utn_codice", ARC->sessione.utente_attivo}, {"prg_codice", prg_codice}});
}

} // namespace

// Every parameter is assigned on each call because acp is one query object kept in ARC and used
// again for each record. The user and company come from the session, the program from this screen.
void TFORMBASE::registra_accesso(const QString& accesso)
{
    TMyQuery_vx* acp = ARC->acp;
    acp->ParamByName(QStringLiteral("dit_codice"))->set_AsString(ARC->sessione.ditta_attiva);
    acp->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    acp->ParamByName(QStringLiteral("prg_codice"))->set_AsString(programma);
    acp->ParamByName(QStringLiteral("data_ora"))->set_AsDateTime(QDateTime::currentDateTime());
    acp->ParamByName(QStringLiteral("accesso"))->set_AsString(accesso);
    acp->ExecSQL();
}

// The refusal takes effect through esegui_form, which controlla_accessi reads between one check
// and the next. The result is always true and the checks below ignore it.
bool TFORMBASE::accesso_rifiutato(const QString& testo)
{
    mostra_messaggio(0, testo);
    esegui_form = false;
    return true;
}

// The checks run from the program's own password to the group rules, and each later one starts
// only while esegui_form is still true. Since a check refuses at most once, the user sees one
// refusal message at most.
void TFORMBASE::controlla_accessi()
{
    // The row is written before any check, so an attempt that is then refused is logged as well.
    if (ARC->comportamento.registra_accessi == si)
        registra_accesso(QStringLiteral("inizio"));
    controllo_password();
    if (esegui_form)
        controllo_supervisore();
    if (esegui_form)
        controllo_abilitazioni();
    if (esegui_form)
        controllo_gruppi();
}

void TFORMBASE::controllo_password()
{
    // The program passwords stay as they are stored: the suite's other
    // programs read the same column.
    const QString codice_accesso = metadato("codice_accesso");
    // A program without a stored password opens with no prompt.
    if (codice_accesso.isEmpty())
        return;
    auto dialogo = vcl::create_scoped_form<TIMPALF>(nullptr);
    dialogo->v_form_caption = QStringLiteral("Programma protetto da password");
    dialogo->v_descrizione_caption = QStringLiteral("password accesso");
    dialogo->v_width_campo = 20;
    // The dialog hands the typed text back in this same field, so it starts empty.
    dialogo->valore_passato = QString();
    dialogo->tipo_campo = QStringLiteral("alfa");
    dialogo->campo_password = true;
    dialogo->ShowModal();
    // The comparison is exact, upper and lower case included. Confirming an empty field also
    // fails, because codice_accesso is known not to be empty here.
    if (dialogo->premuto_escape || dialogo->valore_passato.toString() != codice_accesso)
        accesso_rifiutato(QStringLiteral("password errata"));
}

// Supervisors pass at once, and maintainers pass for the listed programs. For everybody else only
// a standard record of module 0 is closed.
void TFORMBASE::controllo_supervisore()
{
    if (ARC->sessione.utente_supervisore)
        return;
    static const QStringList di_sistema{
        QStringLiteral("gesdit"),   QStringLiteral("gesdit01"), QStringLiteral("gesdit02"), QStringLiteral("gesdit03"),
        QStringLiteral("gesdit04"), QStringLiteral("gesdit05"), QStringLiteral("gesese"),   QStringLiteral("gespgp"),
        QStringLiteral("gesprg"),   QStringLiteral("gesmnu")};
    // The list is in lower case, hence toLower: "GESDIT01" matches "gesdit01". This exemption
    // covers the present check alone; the enabling rows and the groups are still examined
    // afterwards.
    if (impostazione_utente(QStringLiteral("manutentore")) == si && di_sistema.contains(programma.toLower()))
        return;
    if (modulo == 0 && metadato("record_standard") == si)
        accesso_rifiutato(QStringLiteral("solo gli utenti supervisori possono accedere al programma\r") +
                          metadato("codice") + QStringLiteral(" : ") + metadato("descrizione"));
}

void TFORMBASE::controllo_abilitazioni()
{
    // Any mode but these two checks nothing: the suite's unrestricted users.
    const QString modalita = impostazione_utente(QStringLiteral("modalita_abilitazione_programmi"));
    // abp stores the module in a text column, next to the program names.
    const QString numero_modulo = QString::number(modulo);
    // Here a row in abp forbids. The module is looked up first, so when both the module and the
    // program have a row the message names the module.
    if (modalita == QStringLiteral("disabilita")) {
        if (riga_abp(numero_modulo))
            accesso_rifiutato(QStringLiteral("l'utente non è autorizzato ad accedere al \r") +
                              descrizione_modulo(modulo));
        else if (riga_abp(programma))
            accesso_rifiutato(QStringLiteral("l'utente non è autorizzato ad accedere al programma ") + programma);
    } else if (modalita == QStringLiteral("abilita")) {
        // Here a row in abp permits, and either one is enough: with modulo 12, a row "12" opens
        // all the programs of that module without a row for each. A user with neither row is
        // refused.
        if (!riga_abp(programma) && !riga_abp(numero_modulo))
            accesso_rifiutato(QStringLiteral("l'utente non è autorizzato ad accedere al \r") +
                              descrizione_modulo(modulo) + u'\r' + QStringLiteral("e al programma ") + programma);
    }
}

// A program can belong to a standard group and to a custom one. The standard group is examined
// first, and the first match ends the method.
void TFORMBASE::controllo_gruppi()
{
    const QString standard = metadato("gruppo_accesso_standard");
    // The setting name is built from the group: "importi_vendite" equal to "nascondi" closes the
    // programs whose standard group is "vendite". A program with no standard group matches none of
    // the four.
    for (const char* gruppo : {"archivi", "vendite", "acquisti", "magazzino"})
        if (impostazione_utente(QStringLiteral("importi_") + QLatin1String(gruppo)) == QStringLiteral("nascondi") &&
            standard == QLatin1String(gruppo))
            return void(accesso_rifiutato(QStringLiteral("programma non eseguibile dall'utente\r\nperché non "
                                                         "abilitatato all'esecuzione del programma (gruppo standard ") +
                                          standard + u')'));

    const QString personalizzato = metadato("gruppo_accesso_personalizzato");
    // In these settings si means closed, not allowed: "terzo_gruppo_accesso" set to si refuses a
    // program whose custom group is "terzo gruppo".
    for (const char* ordine : {"primo", "secondo", "terzo", "quarto", "quinto", "sesto"})
        if (impostazione_utente(QLatin1String(ordine) + QStringLiteral("_gruppo_accesso")) == si &&
            personalizzato == QLatin1String(ordine) + QStringLiteral(" gruppo"))
            return void(accesso_rifiutato(QStringLiteral("programma non eseguibile dall'utente\r\nperché non "
                                                         "abilitatato all'esecuzione del programma (gruppo "
                                                         "personalizzato ") +
                                          personalizzato + u')'));
}
