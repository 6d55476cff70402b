// Times an archive screen's moves on one table: First, <steps> times PgDn,
// then Last, each reading the key and then the record.
//   vx_bench_navigazione <database> <table> <key fields, "k0" or "k0,k1"> <steps>
// The server comes from VX_BENCH_DB_HOST / _PORT / _USER / _PASSWORD.
// Prints "moves=<s>" (the moves alone) and the key reached last.
#include <QElapsedTimer>
#include <QObject>
#include <cstdio>

#include "FieldConvert.h"
#include "TApplication.h"
#include "navigazione_archivio.h"
#include "query_vx.h"

namespace {

QString chiave_mostrata(TMyQuery& tabella, const QStringList& chiave)
{
    QStringList valori;
    for (const QString& k : chiave)
        valori << db::variant_text(tabella.FieldByName(k)->Value());
    return valori.join(u',');
}

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: vx_bench_navigazione <database> <table> <key fields> <steps>\n");
        return 2;
    }
    const QString tabella_nome = QString::fromLocal8Bit(argv[2]);
    const QStringList chiave = QString::fromLocal8Bit(argv[3]).split(u',');
    const int passi = QString::fromLocal8Bit(argv[4]).toInt();

    TMyConnection_vx connessione;
    connessione.set_Server(qEnvironmentVariable("VX_BENCH_DB_HOST"));
    connessione.set_Port(qEnvironmentVariable("VX_BENCH_DB_PORT").toInt());
    connessione.set_Username(qEnvironmentVariable("VX_BENCH_DB_USER"));
    connessione.set_Password(qEnvironmentVariable("VX_BENCH_DB_PASSWORD"));
    connessione.set_Database(QString::fromLocal8Bit(argv[1]));
    connessione.Connect();

    QObject proprietario;
    TMyQuery_vx tabella;
    tabella.set_Connection(&connessione);
    QStringList condizioni;
    for (const QString& k : chiave)
        condizioni << k + QStringLiteral(" = :") + k;
    tabella.SQL().set_Text(QStringLiteral("select * from ") + tabella_nome + QStringLiteral(" where ") +
                           condizioni.join(QStringLiteral(" and ")));
    definizione_navigazione definizione;
    definizione.tabella = tabella_nome;
    definizione.chiave = chiave_dalla_tabella(&connessione, tabella_nome, chiave);
    const query_navigazione query = crea_query_navigazione(&proprietario, &connessione);
    scrivi_query_navigazione(definizione, query);

    QElapsedTimer tempo;
    tempo.start();
    apri_estremo(query.primo, &tabella);
    for (int i = 0; i < passi; ++i)
        if (apri_vicino(query.successivo, &tabella, chiave.size() > 1, 202) != esito_navigazione::aperto)
            return 1;
    const QString dopo_i_passi = chiave_mostrata(tabella, chiave);
    apri_estremo(query.ultimo, &tabella);
    const double secondi = tempo.nsecsElapsed() / 1e9;
    std::printf("moves=%.3f after PgDn %s, last %s\n", secondi, qPrintable(dopo_i_passi),
                qPrintable(chiave_mostrata(tabella, chiave)));
    return 0;
}
