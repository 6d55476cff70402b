#pragma once
// The database bootstrap: the one record of connection settings shared by
// the whole program, and the routines that give the system, work and company
// connections their server, port, credentials and database names.
#include <QString>
#include <functional>

class TMyConnection_vx;

struct tparametri_connessione {
    QString server;
    QString server_porta;
    QString utente_database;
    QString password_database;
    QString cartella_documenti;
    QString ultimo_utente_login;
    // "si": a touch workstation (the data module's modalita_touch).
    QString modalita_touch;
    QString codice_cliente_cloud;
    QString codice_ditta;
    bool login_cloud_eseguito = false;
    TMyConnection_vx* connessione_arc = nullptr;
    TMyConnection_vx* connessione_arcsor = nullptr;
    TMyConnection_vx* connessione_arcdit = nullptr;
    TMyConnection_vx* connessione_registro = nullptr;
};

extern tparametri_connessione parametri_connessione;

// Shows the suite login window modally (the login unit installs it). While
// none is installed the cloud login of the bootstrap is skipped.
extern std::function<void()> mostra_login_suite;

// Names of the suite's databases.
QString nome_database_sistema(const QString& codice_cliente_cloud);
QString nome_database_lavoro(const QString& codice_cliente_cloud);
QString nome_database_ditta(const QString& codice_ditta);

// Sets up the three connections from vx.cfg of the current folder; opens
// none. `utente` and `password` win when both are given.
void imposta_connessioni(TMyConnection_vx* arc, TMyConnection_vx* arcsor, TMyConnection_vx* arcdit,
                         const QString& utente, const QString& password);

// Points `connessione` at the database of parametri_connessione.codice_ditta.
void imposta_database_ditta(TMyConnection_vx* connessione);
