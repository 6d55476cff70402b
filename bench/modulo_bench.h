#pragma once
// What the benches on their private server share: the data module of user
// BENCH and company B1 (year 2024) with its system connection on `arc` and
// its company connection on the bench database, both from
// VX_BENCH_DB_HOST / _PORT / _USER / _PASSWORD, working in a scratch folder
// so that it reads no configuration of its own.
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "DMARC.h"
#include "TParams.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"

struct modulo_bench {
    QTemporaryDir cartella;
    std::unique_ptr<TARC> modulo;

    explicit modulo_bench(const QString& ditta)
    {
        QDir::setCurrent(cartella.path());
        mostra_login_suite = nullptr;
        modulo = std::make_unique<TARC>();
        modulo->sessione.utente_attivo = QStringLiteral("BENCH");
        modulo->sessione.ditta_attiva = QStringLiteral("B1");
        modulo->esercizio.esercizio_attivo = QStringLiteral("2024");
        collega(modulo->arc, QStringLiteral("arc"));
        collega(modulo->arcdit, ditta);
        apri_su(modulo->utn, QStringLiteral("BENCH"));
        apri_su(modulo->dit, QStringLiteral("B1"));
    }

    static void collega(TMyConnection* c, const QString& database)
    {
        c->set_Server(qEnvironmentVariable("VX_BENCH_DB_HOST"));
        c->set_Port(qEnvironmentVariable("VX_BENCH_DB_PORT").toInt());
        c->set_Username(qEnvironmentVariable("VX_BENCH_DB_USER"));
        c->set_Password(qEnvironmentVariable("VX_BENCH_DB_PASSWORD"));
        c->set_Database(database);
        c->Connect();
    }
    static void apri_su(TMyQuery* q, const QString& codice)
    {
        q->Close();
        q->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
        q->Open();
    }
};
