#pragma once
// The bare way of the benches that record a program's statements through
// the connection's before-statement event: the record file (per statement
// its connection, 0 system, 1 company, 2 work, and its bytes) read first,
// then replayed statement by statement on three Connector/C connections,
// commits and rollbacks where they were recorded. Prints
// "c=<seconds> statements=<n>".
#include <QByteArray>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mysql.h>
#include <utility>
#include <vector>

#include "connessione_nuda.h"

inline void esegui_registrata(MYSQL* c, const QByteArray& sql)
{
    if (mysql_real_query(c, sql.constData(), sql.size()) != 0) {
        std::fprintf(stderr, "%s\n%s\n", mysql_error(c), sql.constData());
        std::exit(1);
    }
    do {
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
    } while (mysql_next_result(c) == 0);
}

inline int ripeti_registro(const QString& database, const QString& registro)
{
    QFile file(registro);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // Read first: the loop times the statements only.
    QDataStream ingresso(&file);
    std::vector<std::pair<qint32, QByteArray>> istruzioni;
    while (!ingresso.atEnd()) {
        qint32 connessione = 0;
        QByteArray testo;
        ingresso >> connessione >> testo;
        istruzioni.emplace_back(connessione, std::move(testo));
    }
    MYSQL* connessioni[] = {collega(QStringLiteral("arc")), collega(database),
                            collega(QStringLiteral("arc_ordinamento"))};
    QElapsedTimer tempo;
    tempo.start();
    for (const auto& [connessione, testo] : istruzioni) {
        if (testo == "COMMIT")
            mysql_commit(connessioni[connessione]);
        else if (testo == "ROLLBACK")
            mysql_rollback(connessioni[connessione]);
        else
            esegui_registrata(connessioni[connessione], testo);
    }
    std::printf("c=%.3f statements=%d\n", tempo.nsecsElapsed() / 1e9, int(istruzioni.size()));
    for (MYSQL* c : connessioni)
        mysql_close(c);
    return 0;
}
