// Numbers drawn by one client process, three ways: a document-number counter
// of cnt through the data module, a named sequence through its procedure, and
// the bare statement "UPDATE ... SET n = LAST_INSERT_ID(n + 1)" that both rest
// on, sent straight through Connector/C.
//   vx_bench_counters prepare            (fresh databases arc_bench_cnt, arc_bench_cnt_d)
//   vx_bench_counters cnt|seq|bare <n> [file]   (draws n numbers; cnt and seq
//   write them to the file, one a line)
// The cnt way is a document engine's: a transaction, the counter moved on
// under its lock, the commit.
// Connection from VX_TEST_DB_*.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <mysql.h>

#include "DMARC.h"
#include "query_vx.h"

namespace {

// The prepare way drops and rebuilds two databases: one holds prs, the bare row and the script's
// procedure, the other the cnt row. The drawing ways work on what it left, so it has to run before
// them. The bare way uses a client connection of its own, while cnt and seq share one data module
// and differ only in the call made inside the loop. Nothing resets the counters between runs, so a
// second run goes on from the last number of the first. No time is taken here; whoever starts the
// process measures it.
const QString kSistema = QStringLiteral("arc_bench_cnt");
const QString kDitta = QStringLiteral("arc_bench_cnt_d");

// No default database is chosen, so a statement either names its database or follows a USE. The
// caller owns the handle and closes it.
MYSQL* collega()
{
    MYSQL* m = mysql_init(nullptr);
    // Options count only if they are set before the connection is made.
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, qgetenv("VX_TEST_DB_HOST"), qgetenv("VX_TEST_DB_USER"), qgetenv("VX_TEST_DB_PASSWORD"),
                            nullptr, qEnvironmentVariable("VX_TEST_DB_PORT").toUInt(), nullptr,
                            CLIENT_MULTI_STATEMENTS)) {
        std::fprintf(stderr, "connect: %s\n", mysql_error(m));
        std::exit(1);
    }
    return m;
}

void esegui(MYSQL* m, const QString& sql)
{
    const QByteArray t = sql.toUtf8();
    if (mysql_real_query(m, t.constData(), t.size()) != 0) {
        std::fprintf(stderr, "%s\n%s\n", mysql_error(m), t.constData());
        std::exit(1);
    }
    // On a multi-statement connection each result has to be taken before the next query is sent,
    // or the client library reports commands out of sync. A statement without rows gives a null
    // result, and there is nothing to free.
    do {
        if (MYSQL_RES* r = mysql_store_result(m))
            mysql_free_result(r);
    } while (mysql_next_result(m) == 0);
}

void prepara()
{
    MYSQL* m = collega();
    for (const QString& db : {kSistema, kDitta}) {
        esegui(m, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(db));
        esegui(m, QStringLiteral("CREATE DATABASE `%1`").arg(db));
    }
    esegui(m,
           QStringLiteral("CREATE TABLE `%1`.prs (codice VARCHAR(80) NOT NULL, codice_ditta VARCHAR(4) NOT NULL "
                          "DEFAULT '', valore BIGINT NOT NULL DEFAULT 0, PRIMARY KEY (codice, codice_ditta))")
               .arg(kSistema));
    esegui(m, QStringLiteral("CREATE TABLE `%1`.bare (id INT PRIMARY KEY, n BIGINT NOT NULL)").arg(kSistema));
    esegui(m, QStringLiteral("INSERT INTO `%1`.bare VALUES (1, 0)").arg(kSistema));
    esegui(m,
           QStringLiteral("CREATE TABLE `%1`.cnt (id INT AUTO_INCREMENT NOT NULL PRIMARY KEY, anno VARCHAR(4) "
                          "DEFAULT '', tipo VARCHAR(40) DEFAULT '', sottotipo VARCHAR(10) DEFAULT '', progressivo "
                          "DECIMAL(18,0), data_aggiornamento DATE, UNIQUE KEY CNT_CODICE (anno, tipo, sottotipo))")
               .arg(kDitta));
    // This row has to match what con_modulo asks for: type BENCH, an empty subtype and a date in
    // 2024. With progressivo at 0, the first number drawn is 1.
    esegui(m,
           QStringLiteral("INSERT INTO `%1`.cnt (anno, tipo, sottotipo, progressivo) VALUES ('2024', 'BENCH', '', 0)")
               .arg(kDitta));
    QFile f(QStringLiteral(VX_SOURCE_DIR "/sql/stored_procedure_arc_mysql/P_OTTIENI_VALORE_GENERATORE.sql"));
    if (!f.open(QIODevice::ReadOnly))
        std::exit(1);
    // The script is sent with this database current, so names it leaves unqualified are created
    // here.
    esegui(m, QStringLiteral("USE `%1`").arg(kSistema));
    // The script's statements are parted by '#', which lets a procedure body keep its own
    // semicolons; a '#' inside a statement would cut it in two. Blank pieces are skipped because
    // the server rejects an empty query.
    for (const QString& s : QString::fromUtf8(f.readAll()).split(u'#'))
        if (!s.trimmed().isEmpty())
            esegui(m, s.trimmed());
    mysql_close(m);
}

void nudo(int n)
{
    MYSQL* m = collega();
    // LAST_INSERT_ID(expr) stores the new value and also returns it with the reply, so
    // mysql_insert_id reads the number without a second query. The row starts at 0 and the first
    // draw gives 1, so a 0 means that no row was updated.
    const QByteArray sql =
        QStringLiteral("UPDATE `%1`.bare SET n = LAST_INSERT_ID(n + 1) WHERE id = 1").arg(kSistema).toUtf8();
    for (int i = 0; i < n; ++i)
        if (mysql_real_query(m, sql.constData(), sql.size()) != 0 || mysql_insert_id(m) == 0)
            std::exit(1);
    mysql_close(m);
}

void con_modulo(bool contatore, int n, const QString& uscita)
{
    QFile file(uscita);
    // Opened before the change of folder below, so a relative path is taken from the caller's
    // folder, and a path that can't be written ends the run before any number is drawn.
    if (!uscita.isEmpty() && !file.open(QIODevice::WriteOnly | QIODevice::Text))
        std::exit(1);
    // The numbers are gathered in memory and written once after the loop, which keeps disk writes
    // out of the draws.
    QByteArray numeri;
    QTemporaryDir cartella;
    QDir::setCurrent(cartella.path()); // no vx.cfg: the bootstrap's defaults
    TARC modulo;
    // Both connections go to the same server with the same user; only the database differs.
    for (auto [c, db] : {std::pair{modulo.arc, kSistema}, std::pair{modulo.arcdit, kDitta}}) {
        c->set_Server(qEnvironmentVariable("VX_TEST_DB_HOST"));
        c->set_Port(qEnvironmentVariable("VX_TEST_DB_PORT").toInt());
        c->set_Username(qEnvironmentVariable("VX_TEST_DB_USER"));
        c->set_Password(qEnvironmentVariable("VX_TEST_DB_PASSWORD"));
        c->set_Database(db);
    }
    modulo.sessione.ditta_attiva = QStringLiteral("B1");
    for (int i = 0; i < n; ++i) {
        qint64 numero = 0;
        if (contatore) {
            double p = 0;
            // One transaction per number, so each draw pays for its own commit.
            modulo.inizia_transazione(QStringLiteral("no"));
            modulo.verifica_progressivo(modulo.arcdit, QStringLiteral("BENCH"), QString(), QDate(2024, 1, 1), p, true,
                                        false);
            modulo.conferma_transazione(QStringLiteral("numerazione non completata"));
            // A double holds whole numbers exactly up to 2^53, so the cast loses nothing below
            // that.
            numero = qint64(p);
        } else {
            numero = modulo.prossimo_progressivo(modulo.arcdit, QStringLiteral("bench_progressivo"));
        }
        numeri += QByteArray::number(numero) + '\n';
    }
    file.write(numeri);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv); // the data module makes its menus
    const QString modo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // A missing or non-numeric count becomes 0: the loop draws nothing and the program still ends
    // with 0.
    const int n = argc > 2 ? std::atoi(argv[2]) : 0;
    if (modo == QLatin1String("prepare"))
        prepara();
    else if (modo == QLatin1String("bare"))
        nudo(n);
    else if (modo == QLatin1String("cnt") || modo == QLatin1String("seq"))
        con_modulo(modo == QLatin1String("cnt"), n, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    else {
        std::fprintf(stderr, "usage: vx_bench_counters prepare|cnt|seq|bare <n> [file]\n");
        return 2;
    }
    return 0;
}
