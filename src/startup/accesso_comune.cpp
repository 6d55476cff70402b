/*
 * Carries the steps of a login: it proposes a user name, opens the database session, compares the
 * password with the user's row in `utn`, and checks the server version and the maintenance block.
 * The session is opened with a database password common to the users, while the one typed is
 * compared only as an MD5 text. One query on `utn` is shared by the password check and the column
 * reads, which run it again when it stands on another user. The constructor only prepares queries;
 * they are opened by the steps that need them.
 */
#include "accesso_comune.h"

#include <QCryptographicHash>
#include <QDir>

#include "MessageBox.h"
#include "SysUtils.h"
#include "TIniFile.h"
#include "TextFile.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "confronto_versioni.h"
#include "impostazioni_installazione.h"
#include "nome_utente_sistema.h"
#include "paths.h"
#include "query_vx.h"

namespace {

const QString kFileUltimoUtente = QStringLiteral(".\\ultimo_utente");

// Cuts everything up to and including the space character, so tabs and line ends go as well;
// leading blanks stay. A text of blanks only becomes empty.
QString senza_spazi_finali(const QString& testo)
{
    qsizetype fine = testo.size();
    while (fine > 0 && testo.at(fine - 1) <= u' ')
        --fine;
    return testo.left(fine);
}

QString prima_riga(const QString& file)
{
    vcl::TextFileReader lettore(file);
    return lettore.ReadLn();
}

} // namespace

// The result is 32 lower-case hex digits over the UTF-8 bytes. It is compared as text with
// codice_accesso, so a change of case or encoding here would refuse every stored password.
QString testo_md5(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString rifiuto_versione_database(const QString& versione)
{
    // An empty result means the version is accepted. The limit is the same for both servers;
    // "mariadb" in the version text changes only the advice.
    if (!versione_precedente(versione, 5, 5))
        return QString();
    const QString consiglio = versione.toLower().contains(QStringLiteral("mariadb"))
        ? QStringLiteral("aggiornare almeno alla 10.x.xx (Windows) o alla versione 5.5.xx (Linux)")
        : QStringLiteral("aggiornare almeno alla 5.5.xx");
    return QStringLiteral("versione database: ") + versione + QStringLiteral(" non supportata") + u'\r' + consiglio;
}

accesso_comune::accesso_comune(TMyConnection_vx* connessione) : connessione_(connessione)
{
    versione_database = nuova_query(QStringLiteral("select @@version versione"));
    query_utn = nuova_query(QStringLiteral("select * from utn where codice = :codice"));
    qvx = nuova_query(QStringLiteral("select * from qvx where codice = 'G'"));
    // Takes its text from `qvx`, which must therefore be created first.
    user = nuova_query(qvx->SQL().Text());
    f_versione = QStringLiteral("TORVALEN");
}

accesso_comune::~accesso_comune() = default;

std::unique_ptr<TMyQuery_vx> accesso_comune::nuova_query(const QString& testo) const
{
    auto query = std::make_unique<TMyQuery_vx>();
    query->set_Connection(connessione_);
    query->SQL().set_Text(testo);
    return query;
}

QString accesso_comune::testo_connessione_fallita() { return QStringLiteral("impossibile collegarsi al database"); }

bool accesso_comune::proponi_utente(bool ultimo_utente)
{
    utente_sistema = vcl::Trim(nome_utente_sistema());
    // Eight characters, the length to which the generated audit triggers cut the login name too.
    QString candidato = utente_sistema.left(8);
    bool risultato = false;
    // Both the caller's wish and the setting "si" are needed. The result is then true even if the
    // file is missing, in which case the system user remains the proposal.
    if (ultimo_utente && parametri_connessione.ultimo_utente_login == QStringLiteral("si")) {
        risultato = true;
        if (paths::file_exists(kFileUltimoUtente))
            candidato = prima_riga(kFileUltimoUtente);
    }
    // A name of several words gives its first.
    const qsizetype spazio = candidato.indexOf(u' ');
    // The space kept by the cut is removed by Trim below: "ufficio vendite" has it at 7, the first
    // 8 characters are "ufficio ", and the proposal is "UFFICIO".
    if (spazio >= 0)
        candidato = candidato.left(spazio + 1);
    f_utente_interfaccia = vcl::Trim(candidato.toUpper());
    return risultato;
}

// Shows the refusal itself, so the caller has only to stop on false.
bool accesso_comune::controlla_utenti_vietati(const QString& utente_login)
{
    if (utente_login == QStringLiteral("VELM") || utente_login == QStringLiteral("root")) {
        vcl::message_box(QStringLiteral("utente non consentito"));
        return false;
    }
    return true;
}

bool accesso_comune::connetti_e_controlla(const QString& utente, const QString& password, const QString* suffisso)
{
    const QString password_mysql = password_database_utenti();
    memorizza_credenziali(utente, password_mysql);
    if (utente.isEmpty() || password_mysql.isEmpty())
        return false;
    TMyConnection_vx* c = connessione_;
    // A session opened under other credentials is not the user's.
    if (c->Connected() && (c->Username() != utente || c->Password() != password_mysql))
        c->Disconnect();
    c->set_Username(utente);
    c->set_Password(password_mysql);
    // A null pointer leaves the connection's suffix as it is; an empty text is passed on.
    if (suffisso)
        c->set_suffisso(*suffisso);
    // A failed connection is not caught here: the error reaches the caller, and false is left for
    // missing credentials or a refused user.
    c->Connect();

    query_utn->Close();
    query_utn->ParamByName(QStringLiteral("codice"))->set_AsString(utente);
    query_utn->Open();
    // The row is tested first, since without one there is no codice_accesso to compare.
    const bool accettato = !query_utn->IsEmpty() &&
        query_utn->FieldByName(QStringLiteral("codice_accesso"))->AsString() == testo_md5(password);
    // The shared database password opened the session: a refused user keeps none.
    if (!accettato)
        c->Disconnect();
    return accettato;
}

bool accesso_comune::setta_utente(const QString& utente_interfaccia, const QString& password_interfaccia)
{
    f_conferma = false;
    memorizza_credenziali(utente_interfaccia, password_interfaccia);
    return false;
}

// Puts query_utn on the row of f_utente_vx. While it is open for that user it is reused, so a
// change made to the row on the server shows only after the query has been closed.
void accesso_comune::accesso_utente()
{
    TParam* codice = query_utn->ParamByName(QStringLiteral("codice"));
    // Open for another user (the password check leaves it so): read again.
    if (query_utn->Active() && codice->AsString() == f_utente_vx)
        return;
    query_utn->Close();
    codice->set_AsString(f_utente_vx);
    query_utn->Open();
}

// Answers "no" when there is no user or no row. For codice_accesso this also works as a refusal,
// because "no" can never equal an MD5 text of 32 digits.
QString accesso_comune::colonna_utente(const QString& colonna)
{
    if (f_utente_vx.isEmpty())
        return QStringLiteral("no");
    accesso_utente();
    if (query_utn->IsEmpty())
        return QStringLiteral("no");
    return query_utn->FieldByName(colonna)->AsString();
}

QString accesso_comune::salta_password() { return colonna_utente(QStringLiteral("salta_password")); }

QString accesso_comune::codice_accesso_utente() { return colonna_utente(QStringLiteral("codice_accesso")); }

void accesso_comune::ricorda_ultimo_utente(bool ricorda)
{
    vcl::TIniFile cfg(QDir::currentPath() + QStringLiteral("\\vx.cfg"));
    // The same section and key that the connection setup reads. The settings record in memory is
    // not changed, so proponi_utente follows the new choice only after vx.cfg has been read again.
    cfg.WriteString(QStringLiteral("funzioni varie"), QStringLiteral("ultimo_utente_login"),
                    ricorda ? QStringLiteral("si") : QStringLiteral("no"));
}

QString accesso_comune::versione_db()
{
    // Closed before and after, so each call asks the server the connection is on at that moment.
    versione_database->Close();
    versione_database->Open();
    const QString versione = versione_database->FieldByName(QStringLiteral("versione"))->AsString();
    versione_database->Close();
    return versione;
}

QString accesso_comune::controllo_versione_database()
{
    const QString rifiuto = rifiuto_versione_database(versione_db());
    if (!rifiuto.isEmpty())
        vcl::message_box(rifiuto);
    return rifiuto;
}

bool accesso_comune::controllo_manutenzione()
{
    // Opened on the first call and left open: later calls judge by the row already read.
    if (!qvx->Active())
        qvx->Open();
    const QString blocco = qvx->FieldByName(QStringLiteral("utn_codice_manutenzione"))->AsString();
    // The user named in the block may still enter, so f_utente_interfaccia must be set before this
    // check.
    if (blocco.isEmpty() || blocco == f_utente_interfaccia)
        return true;
    vcl::message_box(QStringLiteral("il programma è in manutenzione a cura dell'utente ") + blocco + u'\r' +
                     QStringLiteral("non è possibile accedere fino al termine dell'operazione"));
    return false;
}

bool accesso_comune::password_controllo(const QString& utente_interfaccia, const QString& password_interfaccia)
{
    // The system user logs in as his own user code without a password; an
    // unknown system user matches nothing.
    const QString sistema = senza_spazi_finali(nome_utente_sistema().toLower());
    if (!sistema.isEmpty() && sistema == senza_spazi_finali(utente_interfaccia.toLower()))
        return true;
    // Reads the row of f_utente_vx, not of the `utente_interfaccia` argument, so the user must
    // have been stored before the call.
    return codice_accesso_utente() == testo_md5(password_interfaccia);
}
