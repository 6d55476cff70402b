/*
 * Checks a login on the shared system connection and keeps the accepted credentials in
 * parametri_connessione. verifica_accesso resets the last attempt, refuses forbidden users and
 * then connects; gia_loggato looks for other sessions of the same user. If the login is not handed
 * over, destruction empties the credentials but closes no connection, which is the job of
 * disconnessione.
 */
#include "ZZACCESSO.h"

#include "MessageBox.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"

TACCESSO::TACCESSO() : accesso_comune(parametri_connessione.connessione_arc)
{
    // A session with no database selected has a null db; "<>" gives null for it, so it is not
    // counted.
    utenti = nuova_query(QStringLiteral("select user from information_schema.processlist where user = :user\n"
                                        "and db <> :db_arc and db <> :db_arc_ordinamento"));
}

TACCESSO::~TACCESSO()
{
    if (prosegui_torvalen)
        return;
    parametri_connessione.utente_database.clear();
    parametri_connessione.password_database.clear();
}

void TACCESSO::memorizza_credenziali(const QString& utente, const QString& password)
{
    parametri_connessione.utente_database = utente;
    parametri_connessione.password_database = password;
}

bool TACCESSO::assegna_parametri_programma() { return proponi_utente(true); }

bool TACCESSO::verifica_accesso(const QString& utente_interfaccia, const QString& password_interfaccia)
{
    // Without this reset, a handover from an earlier attempt would keep the destructor from
    // emptying the credentials.
    prosegui_torvalen = false;
    f_risposta.clear();
    if (!controlla_utenti_vietati(utente_interfaccia))
        return false;
    return prova_connessione_arc(utente_interfaccia, password_interfaccia);
}

bool TACCESSO::prova_connessione_arc(const QString& utente_interfaccia, const QString& password_interfaccia)
{
    try {
        return connetti_e_controlla(utente_interfaccia, password_interfaccia,
                                    &parametri_connessione.codice_cliente_cloud);
    } catch (const std::exception&) {
        f_risposta = testo_connessione_fallita();
        vcl::message_box(f_risposta);
        return false;
    }
}

void TACCESSO::mostra_risposta(bool risultato, const QString& utente_interfaccia)
{
    if (!f_risposta.isEmpty())
        vcl::message_box(f_risposta);
}

// Leaves out sessions on the system and work databases, so the login's own connection there does
// not count; one session of the user on a third database is enough for true.
bool TACCESSO::gia_loggato()
{
    const TMyConnection_vx* lavoro = parametri_connessione.connessione_arcsor;
    utenti->Close();
    utenti->ParamByName(QStringLiteral("user"))->set_AsString(f_utente_vx);
    utenti->ParamByName(QStringLiteral("db_arc"))->set_AsString(connessione_sistema()->Database());
    // Before the work connection exists, its database name is worked out from the customer code.
    utenti->ParamByName(QStringLiteral("db_arc_ordinamento"))
        ->set_AsString(lavoro ? lavoro->Database() : nome_database_lavoro(parametri_connessione.codice_cliente_cloud));
    utenti->Open();
    const bool collegato = !utenti->IsEmpty();
    utenti->Close();
    if (collegato) {
        f_risposta = QStringLiteral("l'utente è già collegato e non può essere utilizzato");
        vcl::message_box(f_risposta);
    }
    return collegato;
}

void TACCESSO::disconnessione()
{
    // The work connection may not have been created yet.
    if (parametri_connessione.connessione_arcsor)
        parametri_connessione.connessione_arcsor->Disconnect();
    if (connessione_sistema())
        connessione_sistema()->Disconnect();
}
