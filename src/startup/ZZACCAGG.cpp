/*
 * Checks a login on one system connection and can change the password of whoever logged in.
 * verifica_accesso clears the state of the previous attempt, turns away forbidden users and then
 * tries the connection; texts for the user collect in f_risposta until mostra_risposta shows them.
 * Credentials stay on the connection after destruction only if chiama_programma_successivo was
 * called after the last check.
 */
#include "ZZACCAGG.h"

#include <QDateTime>

#include "Exception.h"
#include "MessageBox.h"
#include "confronto_versioni.h"
#include "query_vx.h"

QString istruzione_nuova_password(const QString& versione_server)
{
    // MariaDB is tested by name because its numbers mislead: "10.4.8-MariaDB" is not before 5.7
    // but still takes password(:pwd). "5.6.40" takes it by number, "8.0.21" gets the plain form.
    const bool mariadb = versione_server.contains(QStringLiteral("mariadb"), Qt::CaseInsensitive);
    if (mariadb || versione_precedente(versione_server, 5, 7))
        return QStringLiteral("set password = password(:pwd);");
    return QStringLiteral("set password = :pwd;");
}

TACCAGG::TACCAGG(TMyConnection_vx* arc) : accesso_comune(arc)
{
    // The text for the server at hand is chosen when the statement runs.
    password_mysql = nuova_query(istruzione_nuova_password(QString()));
}

TACCAGG::~TACCAGG()
{
    if (prosegui_torvalen || !connessione_sistema())
        return;
    connessione_sistema()->Disconnect();
    // A virtual call in a destructor runs this class's version, so it is this connection that is
    // emptied.
    memorizza_credenziali(QString(), QString());
}

void TACCAGG::memorizza_credenziali(const QString& utente, const QString& password)
{
    connessione_sistema()->set_Username(utente);
    connessione_sistema()->set_Password(password);
}

bool TACCAGG::assegna_parametri_programma()
{
    proponi_utente(false);
    return false;
}

bool TACCAGG::verifica_accesso(const QString& utente_interfaccia, const QString& password_interfaccia,
                               const QString& codice_cliente_cloud)
{
    // Withdraws an earlier handover, so a failed new attempt is cleaned up by the destructor.
    prosegui_torvalen = false;
    f_risposta.clear();
    if (!controlla_utenti_vietati(utente_interfaccia))
        return false;
    return prova_connessione_arc(utente_interfaccia, password_interfaccia, codice_cliente_cloud);
}

bool TACCAGG::prova_connessione_arc(const QString& utente_interfaccia, const QString& password_interfaccia,
                                    const QString& codice_cliente_cloud)
{
    try {
        return connetti_e_controlla(utente_interfaccia, password_interfaccia,
                                    codice_cliente_cloud.isEmpty() ? nullptr : &codice_cliente_cloud);
    } catch (const std::exception&) {
        f_risposta = testo_connessione_fallita();
        return false;
    }
}

void TACCAGG::mostra_risposta()
{
    if (!f_risposta.isEmpty())
        vcl::message_box(f_risposta);
}

void TACCAGG::disconnessione() { connessione_sistema()->Disconnect(); }

void TACCAGG::cambio_password(const QString& nuova_password)
{
    if (f_utente_vx.isEmpty())
        cambia_password_mysql(nuova_password);
    else
        cambia_password_utente(nuova_password);
}

void TACCAGG::cambia_password_mysql(const QString& nuova_password)
{
    // The value travels as a parameter, never as part of the text.
    password_mysql->SQL().set_Text(istruzione_nuova_password(versione_db()));
    password_mysql->ParamByName(QStringLiteral("pwd"))->set_AsString(nuova_password);
    password_mysql->ExecSQL();
}

void TACCAGG::cambia_password_utente(const QString& nuova_password)
{
    // Closed first, so that Open reads the row for the code set here and not an earlier user's.
    query_utn->Close();
    query_utn->ParamByName(QStringLiteral("codice"))->set_AsString(f_utente_vx);
    query_utn->Open();
    // Editing no row would insert one without a user code.
    if (query_utn->IsEmpty())
        throw vcl::Exception(QStringLiteral("utente inesistente: ") + f_utente_vx);
    query_utn->Edit();
    // The column takes the result of testo_md5, not the typed text; the change date goes in with
    // the same Post, so the two are stored together.
    query_utn->FieldByName(QStringLiteral("codice_accesso"))->set_AsString(testo_md5(nuova_password));
    query_utn->FieldByName(QStringLiteral("data_modifica_password"))->set_AsDateTime(QDateTime::currentDateTime());
    query_utn->Post();
}
