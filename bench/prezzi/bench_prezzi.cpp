// Prices rows of sales documents as a document screen does: "listino
// vendita" searches over customers, articles and quantities (list rows,
// breaks, personal conditions, contracts, promotions), then "ultimo prezzo
// cliente" searches over the invoice rows.
//   vx_bench_prezzi <company database> <list searches> <last-price searches>
//                   <customers> <articles>
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD. Prints
// "listino=<seconds> ultimo=<seconds> sum=<sum of the prices>".
#include <QElapsedTimer>
#include <cstdio>

#include "DMARC.h"
#include "TApplication.h"
#include "TField.h"
#include "ZZCERCA_PREZZO.h"
#include "modulo_bench.h"
#include "query_vx.h"

namespace {

// The company's search orders as the year choice loads them.
void ordini_ricerca(TARC& modulo)
{
    const auto dit05 = db::query(modulo.arc, QStringLiteral("select * from dit05 where codice = 'B1'"));
    dit05->Open();
    const std::pair<QStringList*, QString> liste[] = {{&modulo.codici.ordine_ricerca_cls, QStringLiteral("cls")},
                                                      {&modulo.codici.ordine_ricerca_pca, QStringLiteral("pca")},
                                                      {&modulo.codici.ordine_ricerca_fls, QStringLiteral("fls")}};
    for (const auto& [lista, sigla] : liste)
        for (int i = 1; i <= 11; ++i)
            if (const TField* f = dit05->FindField(
                    QStringLiteral("ordine_ricerca_%1_%2").arg(sigla).arg(i, 2, 10, QChar(u'0'))))
                *lista << f->AsString();
}

QString codice(QChar lettera, int n, int cifre)
{
    return lettera + QStringLiteral("%1").arg(n, cifre, 10, QChar(u'0'));
}

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: vx_bench_prezzi <company database> <list searches> <last-price searches> "
                     "<customers> <articles>\n");
        return 2;
    }
    modulo_bench banco(QString::fromLocal8Bit(argv[1]));
    TARC* modulo = banco.modulo.get();
    modulo->formati.divisa_di_conto = QStringLiteral("EUR");
    modulo->formati.decimali_importo = 2;
    ordini_ricerca(*modulo);
    const int listini = QString::fromLocal8Bit(argv[2]).toInt();
    const int ultimi = QString::fromLocal8Bit(argv[3]).toInt();
    const int clienti = QString::fromLocal8Bit(argv[4]).toInt();
    const int articoli = QString::fromLocal8Bit(argv[5]).toInt();

    TCERCA_PREZZO motore(modulo->arc, modulo->arcdit);
    double somma = 0;
    const auto cerca = [&](const QString& tipo, int i, double& sconto) {
        double prezzo = 0;
        QString tsm, tsm_art;
        motore.cerca_prezzo(QStringLiteral("C"), codice(u'C', 1 + i % clienti, 5), QString(), tipo,
                            codice(u'A', 1 + (i * 7919) % articoli, 6), QString(), 1 + i % 15, prezzo, tsm, tsm_art,
                            QDate(2024, 6, 1), QStringLiteral("EUR"), 1, 2, QString(), 1, QString(), QString(), sconto,
                            true, 0, 0, true);
        somma += prezzo + sconto;
    };
    QElapsedTimer tempo;
    tempo.start();
    for (int i = 0; i < listini; ++i) {
        double sconto = 0;
        cerca(QStringLiteral("listino vendita"), i, sconto);
    }
    const double listino = tempo.nsecsElapsed() / 1e9;
    tempo.restart();
    for (int i = 0; i < ultimi; ++i) {
        double sconto = 0;
        cerca(QStringLiteral("ultimo prezzo cliente"), i, sconto);
    }
    const double ultimo = tempo.nsecsElapsed() / 1e9;
    std::printf("listino=%.3f ultimo=%.3f sum=%.6f\n", listino, ultimo, somma);
    return 0;
}
